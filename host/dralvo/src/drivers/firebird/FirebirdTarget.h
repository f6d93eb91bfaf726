#pragma once
// Where a Firebird connection goes, read from the remote database text: a
// bare file path for the embedded engine (no server process), or
// firebird://USER:PASSWORD@HOST[:PORT]/DATABASE for a server, DATABASE an
// alias the server knows or, with a leading slash, an absolute path
// (firebird://u:p@db.example:3050//srv/data/shop.fdb). User and password
// are %-escaped; the last "@" ends them, so a password may hold a raw "@".
#include <string>

namespace dralvo {

struct TFirebirdTarget {
  std::string Host;      // empty: the embedded engine opens Database itself
  unsigned Port = 0;     // 0: the server's default (3050)
  std::string User;
  std::string Password;
  std::string Database;  // a file path, or on a server an alias or a path

  bool Embedded() const { return Host.empty(); }
  // What the client library attaches to: the path, or host/port:database.
  std::string AttachString() const;
  // host:port, for messages.
  std::string Where() const;
};

// Raises EDatabaseError saying what is wrong (never the password) when the
// text is no such form.
TFirebirdTarget ParseFirebirdTarget(const std::string& text);

}  // namespace dralvo
