#include "dralvo/Secrets.h"

#include <cctype>

namespace dralvo {

namespace {
constexpr std::string_view kMask = "****";
constexpr std::string_view kKey = "password";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool SameTextAt(std::string_view text, size_t at, std::string_view lowerWord) {
  if (at + lowerWord.size() > text.size()) return false;
  for (size_t i = 0; i < lowerWord.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != lowerWord[i]) return false;
  return true;
}

// Where the user information of a URI whose "://" ends at `from` stops with
// '@', or npos when there is none. It ends where the host part would begin,
// as a connection library reads it ('/' or '@'); a blank or a quote ends the
// URI within free text.
size_t UserInfoEnd(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (c == '@') return i;
    if (c == '/' || c == '"' || c == '\'' || IsBlank(c)) return std::string_view::npos;
  }
  return std::string_view::npos;
}

// A Firebird URL (firebird://USER:PASSWORD@HOST/DATABASE) ends its user
// information at its last '@', as its driver reads it, so that a password
// may hold '@' and '/'; the URL ends at a blank or a quote within free
// text. `from` is where "://" ends.
bool IsFirebirdUrl(std::string_view text, size_t from) {
  constexpr std::string_view kScheme = "firebird";
  const size_t start = from - 3;
  return start >= kScheme.size() && SameTextAt(text, start - kScheme.size(), kScheme) &&
         (start == kScheme.size() || !IsWordChar(text[start - kScheme.size() - 1]));
}

size_t FirebirdUserInfoEnd(std::string_view text, size_t from) {
  size_t at = std::string_view::npos;
  for (size_t i = from; i < text.size() && text[i] != '"' && text[i] != '\'' && !IsBlank(text[i]); ++i)
    if (text[i] == '@') at = i;
  return at;
}

// The end of a key's value starting at `v`: a quoted value runs to its
// closing quote (a backslash escapes the next character), a plain one to a
// blank, '&' of a URI query, or a quote or bracket of the text around it.
size_t ValueEnd(std::string_view text, size_t v) {
  if (v < text.size() && text[v] == '\'') {
    size_t i = v + 1;
    while (i < text.size() && text[i] != '\'') i += text[i] == '\\' ? 2 : 1;
    return std::min(i + 1, text.size());
  }
  size_t i = v;
  while (i < text.size() && !IsBlank(text[i]) && text[i] != '&' && text[i] != '"' && text[i] != '\'' &&
         text[i] != ')' && text[i] != ';')
    ++i;
  return i;
}

// When a "password" key starts at `at`: where its value starts.
size_t PasswordValueStart(std::string_view text, size_t at) {
  if (!SameTextAt(text, at, kKey) || (at > 0 && IsWordChar(text[at - 1]))) return std::string_view::npos;
  size_t i = at + kKey.size();
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == text.size() || text[i] != '=') return std::string_view::npos;
  ++i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}
}  // namespace

namespace {
// Drops a removed key's separator: what the text had before it when the key
// ended the text, else what follows it.
void DropSeparator(std::string& out, std::string_view text, size_t& i) {
  if (i < text.size() && (IsBlank(text[i]) || text[i] == '&')) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '&') ++i;
    return;
  }
  while (!out.empty() && (IsBlank(out.back()) || out.back() == '&')) out.pop_back();
  if (!out.empty() && out.back() == '?') out.pop_back();
}

// Every password of the text replaced by the mask, or removed with its key
// (and a URI's ':' before it) when `remove` is set.
std::string ReplacePasswords(std::string_view text, bool remove) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 3, "://") == 0) {
      out += "://";
      i += 3;
      size_t at = IsFirebirdUrl(text, i) ? FirebirdUserInfoEnd(text, i) : UserInfoEnd(text, i);
      if (at == std::string_view::npos) continue;
      size_t colon = text.substr(i, at - i).find(':');
      if (colon == std::string_view::npos) continue;
      out += text.substr(i, remove ? colon : colon + 1);
      if (!remove) out += kMask;
      i = at;  // '@' and the host follow as they are
      continue;
    }
    if (size_t v = PasswordValueStart(text, i); v != std::string_view::npos) {
      if (remove) {
        i = ValueEnd(text, v);
        DropSeparator(out, text, i);
        continue;
      }
      out += text.substr(i, v - i);
      out += kMask;
      i = ValueEnd(text, v);
      continue;
    }
    out += text[i++];
  }
  return out;
}
}  // namespace

std::string MaskPasswords(std::string_view text) { return ReplacePasswords(text, false); }

std::string StripPasswords(std::string_view text) { return ReplacePasswords(text, true); }

std::string MaskPasswordParam(std::string_view entry) {
  size_t eq = entry.find('=');
  if (eq != std::string_view::npos) {
    std::string_view name = entry.substr(0, eq);
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    if (name.size() == kKey.size() && SameTextAt(name, 0, kKey))
      return std::string(entry.substr(0, eq + 1)) + std::string(kMask);
  }
  return MaskPasswords(entry);
}

}  // namespace dralvo
