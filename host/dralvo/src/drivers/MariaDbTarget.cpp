#include "MariaDbTarget.h"

#include <cstdlib>

#include "../ConnectionText.h"
#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("MariaDB: the remote database " + what +
                            " (expected mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH)");
}

unsigned Number(const std::string& s, unsigned low, unsigned high, const char* what) {
  char* end = nullptr;
  unsigned long v = s.empty() || s[0] == '-' ? 0 : std::strtoul(s.c_str(), &end, 10);
  if (s.empty() || end == nullptr || *end != 0 || v < low || v > high)
    Bad(std::string("has a ") + what + " that is no number from " + std::to_string(low) + " to " +
        std::to_string(high) + ": '" + s + "'");
  return static_cast<unsigned>(v);
}

}  // namespace

TMariaDbTarget ParseMariaDbTarget(const std::string& text) {
  TMariaDbTarget t;
  std::string url = rtl::Trim(text);
  // Without a scheme: HOST[:PORT]/DATABASE, or a database name on the local
  // server; either may have a query. Both read as the URL would.
  if (ConnectionFormOf(url) != TConnectionForm::MariaDbUrl) {
    const bool named = url.substr(0, url.find('?')).find('/') == std::string::npos;
    url = (named ? "mariadb:///" : "mariadb://") + url;
  }
  const TConnectionText read = ReadConnectionText(url);
  if (!read.Error.empty()) Bad(read.Error);
  for (const TConnectionItem& item : read.Items) {
    if (item.Key == "user")
      t.User = item.Value;
    else if (item.Key == "password")
      t.Password = item.Value;
    else if (item.Key == "host")
      t.Host = item.Value;
    else if (item.Key == "port")
      t.Port = Number(item.Value, 1, 65535, "port");
    else if (item.Key == "database")
      t.Database = item.Value;
    else if (item.Key == "socket")
      t.Socket = item.Value;
    else
      Bad("has an unknown option '" + item.Key + "'");
  }
  return t;
}

}  // namespace dralvo
