#pragma once
// A database's remote text read the way its driver reads it, one rule per
// form: libpq's URI (postgresql://, postgres://) and keyword = value list,
// the MariaDB URL (mariadb://, mysql://) and the Firebird URL (firebird://). The drivers connect with what
// this reads, and the masking of passwords (Secrets.cpp) masks what it
// reads as the password, so that what is shown and what connects never
// disagree.
//
// A URL's user information runs to the last "@" of the text: a password
// may hold "/", "?", "@" or blanks as they are (a "@" after the user
// information, in a path or a query, is written %40). %XX undoes an
// escape in every part of a URL.
#include <string>
#include <string_view>
#include <vector>

namespace dralvo {

enum class TConnectionForm {
  Plain,       // a file, HOST[:PORT]/DATABASE or a database name: no password
  PgUri,       // postgresql://USER:PASSWORD@HOST:PORT,.../DBNAME?KEY=VALUE&...
  PgKeywords,  // KEY=VALUE KEY='VALUE WITH BLANKS' ... (libpq's rules)
  MariaDbUrl,  // mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH
  FirebirdUrl, // firebird://USER:PASSWORD@HOST[:PORT]/DATABASE (all the rest, no query)
};

// One value of the text: the keyword its driver takes it under ("user",
// "password", "host", "port", "dbname", "socket", or the key as written),
// its value with escapes undone, and where it stands in the text.
struct TConnectionItem {
  std::string Key;
  std::string Value;
  size_t ItemBegin = 0;  // where the item starts: its key, or the ":" before a URL's password
  size_t ValueBegin = 0;
  size_t ValueEnd = 0;
};

struct TConnectionText {
  TConnectionForm Form = TConnectionForm::Plain;
  std::vector<TConnectionItem> Items;  // in the order of the text
  // Set when the text does not read as its form: what is wrong, as words
  // that follow a subject ("has a broken %-escape in its password"),
  // naming the part or the character where reading stopped, never quoting
  // the text.
  std::string Error;
  size_t ErrorAt = std::string_view::npos;  // the start of the item being read
};

// The form of the text, by its start (blanks around it ignored).
TConnectionForm ConnectionFormOf(std::string_view text);

// Reads the text by its form; a Plain text gives no items.
TConnectionText ReadConnectionText(std::string_view text);

// Host and port of one "HOST[:PORT]" or "[IPV6]:PORT", escapes not undone;
// false when a "[" is not closed.
bool SplitHostPort(std::string_view text, std::string_view& host, std::string_view& port);

// A port: decimal digits alone, from 1 to 65535; false for anything else.
bool ReadPort(const std::string& text, unsigned& port);

}  // namespace dralvo
