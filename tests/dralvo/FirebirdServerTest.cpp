// The Firebird driver over the network, on the private server of the test
// run (tools/with-firebird.sh): the URL's forms, and each failure to
// connect saying what and where without the password.
#include <gtest/gtest.h>

#include "FirebirdFixtures.h"
#include "Fixture.h"
#include "SilentPort.h"
#include "dralvo/Database.h"
#include "dralvo/Session.h"

namespace {

using dralvo::TDVServerType;

std::string HostPort() { return dvtest::FirebirdEnv("DV_FIREBIRD_HOST") + ":" + dvtest::FirebirdEnv("DV_FIREBIRD_PORT"); }

// An alias the server knows, an absolute path after a second slash, and
// the account from the database's parameters instead of the URL.
TEST(FirebirdServer, AliasPathAndAccountFromParams) {
  DV_REQUIRE_FIREBIRD();
  dvtest::FirebirdServerDatabase made(dvtest::UniqueName("net"));
  dvtest::FirebirdAttachment(made.target, false).Run({"create table \"Net Items\"(id int not null primary key)"});
  dvtest::TestForm form;
  auto* byAlias = form.AddDatabase("ByAlias", TDVServerType::stFirebird, dvtest::FirebirdEnv("DV_FIREBIRD_URL"));
  EXPECT_EQ(dvtest::OpenError(byAlias), "<connected>");
  auto* byPath = form.AddDatabase("ByPath", TDVServerType::stFirebird, "firebird://" + HostPort() + "/" + made.path);
  byPath->Params()->Add("USER NAME=" + dvtest::FirebirdEnv("DV_FIREBIRD_USER"));
  byPath->Params()->Add("PASSWORD=" + dvtest::FirebirdEnv("DV_FIREBIRD_PASSWORD"));
  rtl::TStringList names;
  dralvo::Session()->GetTableNames("ByPath", "", false, &names);
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"\"Net Items\""}));
}

TEST(FirebirdServer, EachFailureSaysWhatAndWhereAndNeverThePassword) {
  DV_REQUIRE_FIREBIRD();
  dvtest::TestForm form;
  const std::string user = dvtest::FirebirdEnv("DV_FIREBIRD_USER");
  struct Case {
    std::string remote, params, expected;
  };
  dvtest::SilentPort silent;
  const std::string silentAt = "127.0.0.1:" + std::to_string(silent.Port());
  const Case cases[] = {
      {"firebird://u:Secret1@127.0.0.1:1/x", "", "Firebird: cannot connect to 'firebird://u:****@127.0.0.1:1/x'"},
      {"firebird://u:Secret2@" + silentAt + "/x", "CONNECT TIMEOUT=2", "(no answer from " + silentAt + " within 2 s)"},
      {"firebird://" + user + ":Secret3@" + HostPort() + "/dvtest", "PASSWORD=Secret4", "user name and password"},
      {"firebird://" + user + ":p@ss/w:rd@" + HostPort() + "/dvtest", "", "user name and password"},
      {"firebird://" + user + ":" + dvtest::FirebirdEnv("DV_FIREBIRD_PASSWORD") + "@" + HostPort() + "/no_such_alias",
       "", "no_such_alias"},
      {"firebird://u:Secret5@h:99999/x", "", "port that is no number from 1 to 65535"},
      {"firebird://u:secret%4@h/x", "", "broken %-escape in its password"},
      {"firebird://u:Secret6@h", "", "names no database"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto* db = form.AddDatabase("Db" + std::to_string(++n), TDVServerType::stFirebird, c.remote);
    if (!c.params.empty()) db->Params()->Add(c.params);
    const std::string message = dvtest::OpenError(db);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    for (const char* secret : {"Secret", "secret", "p@ss", "w:rd"}) EXPECT_EQ(message.find(secret), std::string::npos) << message;
    EXPECT_EQ(message.find(dvtest::FirebirdEnv("DV_FIREBIRD_PASSWORD")), std::string::npos) << message;
  }
}

}  // namespace
