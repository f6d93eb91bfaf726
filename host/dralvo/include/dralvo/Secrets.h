#pragma once
// Passwords kept out of everything the program shows: messages, progress
// lines, errors and listings. Settings and form files keep what the user
// stored; only their display goes through these functions.
#include <string>
#include <string_view>

namespace dralvo {

// The text with every password replaced by "****". A connection text is
// read the way its driver reads it, one rule per form (see
// ConnectionText.h: libpq's URI and keyword list, the MariaDB URL): the
// value its driver would take as the password is masked, whatever it holds
// (blanks, quotes, ";", "/", "?", "@", backslashes...), and so is the rest
// of a text that does not read as its form where a password may follow.
// Any other text (a message, a file name) is searched for the password of
// a URI's user information ("scheme://user:secret@host") and for "password="
// keys (quoted or not, blanks allowed around "="; the key in any letter
// case).
std::string MaskPasswords(std::string_view text);

// The text without its passwords, for what is stored on the user's behalf
// (the history of recent databases): a URL keeps its user without
// ":secret", a password key goes with its value and one separator, a text
// that does not read as its form ends where a password may follow;
// everything else (user, host, port, database) stays as written.
std::string StripPasswords(std::string_view text);

// One name=value entry of connection parameters as shown: the whole value
// of a PASSWORD entry is masked (it may hold blanks); any other entry goes
// through MaskPasswords, since a value may itself be a connection string.
std::string MaskPasswordParam(std::string_view entry);

}  // namespace dralvo
