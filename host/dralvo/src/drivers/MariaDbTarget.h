#pragma once
// Where a MariaDB connection goes: read from the remote database text
// mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH (or mysql://, or
// HOST[:PORT]/DATABASE, or a bare database name on the local server).
#include <string>

namespace dralvo {

struct TMariaDbTarget {
  std::string Host;      // empty: the local server
  unsigned Port = 0;     // 0: the client library's default
  std::string Socket;    // a local socket path, from ?socket=
  std::string User;
  std::string Password;
  std::string Database;
};

// Raises EDatabaseError saying what is wrong (never the password) when the
// text is no such form.
TMariaDbTarget ParseMariaDbTarget(const std::string& text);

}  // namespace dralvo
