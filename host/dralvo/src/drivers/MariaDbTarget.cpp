#include "MariaDbTarget.h"

#include "../ConnectionText.h"
#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("MariaDB: the remote database " + what +
                            " (expected mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH)");
}

}  // namespace

TMariaDbTarget ParseMariaDbTarget(const std::string& text) {
  TMariaDbTarget t;
  std::string url = rtl::Trim(text);
  // Without a scheme: HOST[:PORT]/DATABASE, or a database name on the local
  // server; either may have a query. Both read as the URL would.
  if (ConnectionFormOf(url) != TConnectionForm::MariaDbUrl) {
    if (size_t scheme = url.find("://"); scheme != std::string::npos)
      Bad("has the unknown scheme '" + url.substr(0, scheme) + "'");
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
    else if (item.Key == "port") {
      if (!ReadPort(item.Value, t.Port)) Bad("has a port that is no number from 1 to 65535: '" + item.Value + "'");
    } else if (item.Key == "database")
      t.Database = item.Value;
    else if (item.Key == "socket")
      t.Socket = item.Value;
    else
      Bad("has an unknown option '" + item.Key + "'");
  }
  return t;
}

}  // namespace dralvo
