#include "dralvo/Secrets.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "ConnectionText.h"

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

namespace {
bool IsPasswordKey(const std::string& key) {
  return key.size() == kKey.size() && SameTextAt(key, 0, kKey);
}

// Where a connection text that does not read as its form may still hold a
// password: from where reading stopped, when a password key follows there,
// or when a keyword list stopped after a password (its value may have run
// on past a blank).
size_t UnreadSecretFrom(std::string_view text, const TConnectionText& read) {
  if (read.Error.empty()) return std::string_view::npos;
  for (size_t i = read.ErrorAt; i < text.size(); ++i)
    if (SameTextAt(text, i, kKey)) return read.ErrorAt;
  if (read.Form == TConnectionForm::PgKeywords)
    for (const TConnectionItem& item : read.Items)
      if (IsPasswordKey(item.Key)) return read.ErrorAt;
  return std::string_view::npos;
}

using TSpan = std::pair<size_t, size_t>;

// The text with each span replaced by `with`; spans that overlap go as one.
std::string Replaced(std::string_view text, std::vector<TSpan> spans, std::string_view with) {
  std::sort(spans.begin(), spans.end());
  std::string out;
  size_t at = 0;
  for (size_t i = 0; i < spans.size();) {
    const size_t b = spans[i].first;
    size_t e = spans[i].second;
    for (++i; i < spans.size() && spans[i].first <= e; ++i) e = std::max(e, spans[i].second);
    out.append(text.substr(at, b - at));
    out += with;
    at = e;
  }
  out.append(text.substr(at));
  return out;
}

// What a password item takes with it when it goes: a URL's ":secret"; a
// query item with one "&" (or the "?" of a query it was alone in); a
// keyword item with the blanks after it (before it, when it is the last).
TSpan RemovedSpan(std::string_view text, const TConnectionItem& item) {
  size_t b = item.ItemBegin, e = item.ValueEnd;
  if (text[b] == ':') return {b, e};
  if (b > 0 && (text[b - 1] == '?' || text[b - 1] == '&')) {
    if (e < text.size() && text[e] == '&') return {b, e + 1};
    return {b - 1, e};
  }
  while (e < text.size() && IsBlank(text[e])) ++e;
  if (e == text.size())
    while (b > 0 && IsBlank(text[b - 1])) --b;
  return {b, e};
}
}  // namespace

std::string MaskPasswords(std::string_view text) {
  const TConnectionText read = ReadConnectionText(text);
  if (read.Form == TConnectionForm::Plain) return ReplacePasswords(text, false);
  std::vector<TSpan> spans;
  for (const TConnectionItem& item : read.Items)
    if (IsPasswordKey(item.Key)) spans.emplace_back(item.ValueBegin, item.ValueEnd);
  if (size_t from = UnreadSecretFrom(text, read); from != std::string_view::npos) spans.emplace_back(from, text.size());
  return Replaced(text, spans, kMask);
}

std::string StripPasswords(std::string_view text) {
  const TConnectionText read = ReadConnectionText(text);
  if (read.Form == TConnectionForm::Plain) return ReplacePasswords(text, true);
  std::vector<TSpan> spans;
  for (const TConnectionItem& item : read.Items)
    if (IsPasswordKey(item.Key)) spans.push_back(RemovedSpan(text, item));
  const size_t unread = UnreadSecretFrom(text, read);
  if (unread != std::string_view::npos) spans.emplace_back(unread, text.size());
  std::string out = Replaced(text, spans, "");
  if (unread != std::string_view::npos)
    while (!out.empty() && IsBlank(out.back())) out.pop_back();
  return out;
}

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
