#include "MariaDbTarget.h"

#include <cstdlib>

#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("MariaDB: the remote database " + what +
                            " (expected mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH)");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes undone, so that a password may hold ":", "@" or "/".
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

unsigned Number(const std::string& s, unsigned low, unsigned high, const char* what) {
  char* end = nullptr;
  unsigned long v = s.empty() || s[0] == '-' ? 0 : std::strtoul(s.c_str(), &end, 10);
  if (s.empty() || end == nullptr || *end != 0 || v < low || v > high)
    Bad(std::string("has a ") + what + " that is no number from " + std::to_string(low) + " to " +
        std::to_string(high) + ": '" + s + "'");
  return static_cast<unsigned>(v);
}

void ReadHostPort(const std::string& hostPort, TMariaDbTarget& t) {
  std::string host = hostPort, port;
  if (!host.empty() && host[0] == '[') {  // [IPv6]:port
    size_t close = host.find(']');
    if (close == std::string::npos) Bad("has an unclosed '[' in its host");
    port = close + 1 < host.size() && host[close + 1] == ':' ? host.substr(close + 2) : "";
    host = host.substr(1, close - 1);
  } else if (size_t colon = host.rfind(':'); colon != std::string::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  t.Host = Decode(host, "host");
  if (!port.empty()) t.Port = Number(port, 1, 65535, "port");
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
