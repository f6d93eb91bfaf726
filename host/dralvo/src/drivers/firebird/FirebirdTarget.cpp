#include "FirebirdTarget.h"

#include "../UriParts.h"
#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {
constexpr unsigned kDefaultPort = 3050;
constexpr const char* kScheme = "firebird://";

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("Firebird: the remote database " + what +
                            " (expected a database file, or firebird://USER:PASSWORD@HOST[:PORT]/DATABASE)");
}

std::string Decode(const std::string& s, const char* part) {
  std::string out;
  if (!UndoPercentEscapes(s, out)) Bad(std::string("has a broken %-escape in its ") + part);
  return out;
}

void ReadHostPort(const std::string& hostPort, TFirebirdTarget& t) {
  std::string host, port;
  if (!SplitHostPort(hostPort, host, port)) Bad("has an unclosed '[' in its host");
  t.Host = Decode(host, "host");
  if (t.Host.empty()) Bad("names no host");
  if (!port.empty() && !ReadPort(port, t.Port)) Bad("has a port that is no number from 1 to 65535: '" + port + "'");
}
}  // namespace

// An IPv6 address is written in brackets.
std::string TFirebirdTarget::AttachString() const {
  if (Embedded()) return Database;
  const std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
  return host + "/" + std::to_string(Port != 0 ? Port : kDefaultPort) + ":" + Database;
}

std::string TFirebirdTarget::Where() const { return Host + ":" + std::to_string(Port != 0 ? Port : kDefaultPort); }

TFirebirdTarget ParseFirebirdTarget(const std::string& text) {
  TFirebirdTarget t;
  std::string rest = rtl::Trim(text);
  if (rest.empty()) Bad("is empty");
  size_t scheme = rest.find("://");
  if (scheme == std::string::npos) {
    t.Database = rest;  // a file for the embedded engine
    return t;
  }
  if (!rtl::SameText(rest.substr(0, scheme + 3), kScheme))
    Bad("has the unknown scheme '" + rest.substr(0, scheme) + "'");
  rest = rest.substr(scheme + 3);
  // The last "@" ends the user information; the host part holds none.
  if (size_t at = rest.rfind('@'); at != std::string::npos) {
    std::string userInfo = rest.substr(0, at);
    rest = rest.substr(at + 1);
    size_t colon = userInfo.find(':');
    t.User = Decode(userInfo.substr(0, colon), "user");
    if (colon != std::string::npos) t.Password = Decode(userInfo.substr(colon + 1), "password");
  }
  size_t slash = rest.find('/');
  if (slash == std::string::npos || slash + 1 == rest.size()) Bad("names no database after the host");
  ReadHostPort(rest.substr(0, slash), t);
  t.Database = Decode(rest.substr(slash + 1), "database");
  return t;
}

}  // namespace dralvo
