#include "MariaDbTarget.h"

#include "UriParts.h"
#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("MariaDB: the remote database " + what +
                            " (expected mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH)");
}

std::string Decode(const std::string& s, const char* part) {
  std::string out;
  if (!UndoPercentEscapes(s, out)) Bad(std::string("has a broken %-escape in its ") + part);
  return out;
}

void ReadHostPort(const std::string& hostPort, TMariaDbTarget& t) {
  std::string host, port;
  if (!SplitHostPort(hostPort, host, port)) Bad("has an unclosed '[' in its host");
  t.Host = Decode(host, "host");
  if (!port.empty() && !ReadPort(port, t.Port)) Bad("has a port that is no number from 1 to 65535: '" + port + "'");
}

void ReadQuery(const std::string& query, TMariaDbTarget& t) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string item = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    start = amp == std::string::npos ? query.size() + 1 : amp + 1;
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : Decode(item.substr(eq + 1), key.c_str());
    if (rtl::SameText(key, "socket"))
      t.Socket = value;
    else
      Bad("has an unknown option '" + key + "'");
  }
}

}  // namespace

TMariaDbTarget ParseMariaDbTarget(const std::string& text) {
  TMariaDbTarget t;
  std::string rest = rtl::Trim(text);
  size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    std::string name = rest.substr(0, scheme);
    if (!rtl::SameText(name, "mariadb") && !rtl::SameText(name, "mysql")) Bad("has the unknown scheme '" + name + "'");
    rest = rest.substr(scheme + 3);
  }
  if (size_t q = rest.find('?'); q != std::string::npos) {
    ReadQuery(rest.substr(q + 1), t);
    rest = rest.substr(0, q);
  }
  size_t slash = rest.find('/');
  if (scheme == std::string::npos && slash == std::string::npos) {
    t.Database = rest;  // a bare database name on the local server
    return t;
  }
  std::string authority = rest.substr(0, slash);
  t.Database = slash == std::string::npos ? "" : Decode(rest.substr(slash + 1), "database");
  if (size_t at = authority.rfind('@'); at != std::string::npos) {
    std::string userInfo = authority.substr(0, at);
    authority = authority.substr(at + 1);
    size_t colon = userInfo.find(':');
    t.User = Decode(userInfo.substr(0, colon), "user");
    if (colon != std::string::npos) t.Password = Decode(userInfo.substr(colon + 1), "password");
  }
  ReadHostPort(authority, t);
  return t;
}

}  // namespace dralvo
