#pragma once
// Passwords kept out of everything the program shows: messages, progress
// lines, errors and listings. Settings and form files keep what the user
// stored; only their display goes through these functions.
#include <string>
#include <string_view>

namespace dralvo {

// The text with every password replaced by "****": the password of a URI's
// user information ("scheme://user:secret@host"), and the value of a
// "password=" key in a connection string or a URI query (quoted or not,
// blanks allowed around "="; the key in any letter case).
std::string MaskPasswords(std::string_view text);

// The text without its passwords, for what is stored on the user's behalf
// (the history of recent databases): a URI keeps its user without ":secret",
// a "password=" key goes with its value and one separator; everything else
// (user, host, port, database) stays as written.
std::string StripPasswords(std::string_view text);

// One name=value entry of connection parameters as shown: the whole value
// of a PASSWORD entry is masked (it may hold blanks); any other entry goes
// through MaskPasswords, since a value may itself be a connection string.
std::string MaskPasswordParam(std::string_view entry);

}  // namespace dralvo
