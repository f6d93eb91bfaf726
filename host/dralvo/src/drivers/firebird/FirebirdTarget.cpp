#include "FirebirdTarget.h"

#include "../../ConnectionText.h"
#include "rtl/system/Exceptions.h"
#include "rtl/system/SysUtils.h"

namespace dralvo {

namespace {
constexpr unsigned kDefaultPort = 3050;

[[noreturn]] void Bad(const std::string& what) {
  throw rtl::EDatabaseError("Firebird: the remote database " + what +
                            " (expected a database file, or firebird://USER:PASSWORD@HOST[:PORT]/DATABASE)");
}

}  // namespace

// An IPv6 address is written in brackets.
std::string TFirebirdTarget::AttachString() const {
  if (Embedded()) return Database;
  const std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
  return host + "/" + std::to_string(Port != 0 ? Port : kDefaultPort) + ":" + Database;
}

std::string TFirebirdTarget::Where() const { return Host + ":" + std::to_string(Port != 0 ? Port : kDefaultPort); }

TFirebirdTarget ParseFirebirdTarget(const std::string& text) {
  TFirebirdTarget t;
  const std::string rest = rtl::Trim(text);
  if (rest.empty()) Bad("is empty");
  if (ConnectionFormOf(rest) != TConnectionForm::FirebirdUrl) {
    if (size_t scheme = rest.find("://"); scheme != std::string::npos)
      Bad("has the unknown scheme '" + rest.substr(0, scheme) + "'");
    t.Database = rest;  // a file for the embedded engine
    return t;
  }
  // Read as the masking of its password reads it: the last "@" ends the
  // user information, the host part holds none.
  const TConnectionText read = ReadConnectionText(rest);
  if (!read.Error.empty()) Bad(read.Error);
  for (const TConnectionItem& item : read.Items) {
    if (item.Key == "user") {
      t.User = item.Value;
    } else if (item.Key == "password") {
      t.Password = item.Value;
    } else if (item.Key == "host") {
      t.Host = item.Value;
    } else if (item.Key == "port") {
      if (!ReadPort(item.Value, t.Port)) Bad("has a port that is no number from 1 to 65535: '" + item.Value + "'");
    } else if (item.Key == "database") {
      t.Database = item.Value;
    }
  }
  if (t.Host.empty()) Bad("names no host");
  if (t.Database.empty()) Bad("names no database after the host");
  return t;
}

}  // namespace dralvo
