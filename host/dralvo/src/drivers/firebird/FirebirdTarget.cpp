#include "FirebirdTarget.h"

#include <cstdlib>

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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes undone, so that a part may hold ":", "@", "/" or blanks.
std::string Decode(const std::string& s, const char* part) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    int hi = i + 2 < s.size() ? HexDigit(s[i + 1]) : -1, lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
    if (lo < 0) Bad(std::string("has a broken %-escape in its ") + part);
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

void ReadHostPort(const std::string& hostPort, TFirebirdTarget& t) {
  std::string host = hostPort, port;
  if (!host.empty() && host[0] == '[') {  // [IPv6]:port
    size_t close = host.find(']');
    if (close == std::string::npos) Bad("has an unclosed '[' in its host");
    port = close + 1 < host.size() && host[close + 1] == ':' ? host.substr(close + 2) : "";
    host = host.substr(0, close + 1);
  } else if (size_t colon = host.rfind(':'); colon != std::string::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  t.Host = Decode(host, "host");
  if (t.Host.empty() || t.Host == "[]") Bad("names no host");
  if (port.empty()) return;
  char* end = nullptr;
  unsigned long v = port[0] == '-' ? 0 : std::strtoul(port.c_str(), &end, 10);
  if (end == nullptr || *end != 0 || v < 1 || v > 65535)
    Bad("has a port that is no number from 1 to 65535: '" + port + "'");
  t.Port = static_cast<unsigned>(v);
}
}  // namespace

std::string TFirebirdTarget::AttachString() const {
  return Embedded() ? Database : Host + "/" + std::to_string(Port != 0 ? Port : kDefaultPort) + ":" + Database;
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
