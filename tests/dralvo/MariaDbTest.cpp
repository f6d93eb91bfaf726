// The MariaDB driver on the server of the test run: connecting and its
// failures, the catalog with awkward names, keys, and the server's rules for
// names.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "MariaDbFixtures.h"
#include "SilentPort.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "dralvo/Database.h"
#include "dralvo/Result.h"
#include "dralvo/Servers.h"
#include "dralvo/Query.h"
#include "dralvo/Session.h"
#include "dralvo/UpdateCheck.h"
#include "dralvo/UpdateSQL.h"
#include "dralvo/StoredProc.h"
#include "db/Params.h"

namespace {

using dralvo::TDVServerType;

TEST(MariaDbConnecting, EachFailureSaysWhatAndWhereAndNeverThePassword) {
  DV_REQUIRE_MARIADB();
  dvtest::TestForm form;
  const std::string user = dvtest::MariaDbEnv("DV_MARIADB_USER"), port = dvtest::MariaDbEnv("DV_MARIADB_PORT");

  std::string refused = dvtest::OpenError(form.AddDatabase("Refused", TDVServerType::stMariaDB, "mariadb://u:Secret1@127.0.0.1:1/x"));
  EXPECT_NE(refused.find("MariaDB: cannot connect to 'mariadb://u:****@127.0.0.1:1/x'"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Secret1"), std::string::npos) << refused;

  dvtest::SilentPort silent;
  const std::string where = "127.0.0.1:" + std::to_string(silent.Port());
  auto* silentDb = form.AddDatabase("Silent", TDVServerType::stMariaDB, "mariadb://u:Secret2@" + where + "/x");
  silentDb->Params()->Add("CONNECT TIMEOUT=2");
  std::string timedOut = dvtest::OpenError(silentDb);
  EXPECT_NE(timedOut.find("no answer from " + where + " within 2 s"), std::string::npos) << timedOut;
  EXPECT_EQ(timedOut.find("Secret2"), std::string::npos) << timedOut;

  auto* wrong = form.AddDatabase("Wrong", TDVServerType::stMariaDB, "mariadb://" + user + ":Secret3@127.0.0.1:" + port + "/dvtest");
  wrong->Params()->SetValue("PASSWORD", "Secret4");
  std::string denied = dvtest::OpenError(wrong);
  EXPECT_NE(denied.find("Access denied"), std::string::npos) << denied;
  EXPECT_EQ(denied.find("Secret3"), std::string::npos) << denied;
  EXPECT_EQ(denied.find("Secret4"), std::string::npos) << denied;

  dvtest::MariaDbDatabase some("");
  std::string url = some.Url();
  std::string unknown = dvtest::OpenError(form.AddDatabase("Unknown", TDVServerType::stMariaDB, url + "_gone"));
  EXPECT_NE(unknown.find("Unknown database '" + some.Name() + "_gone'"), std::string::npos) << unknown;
  EXPECT_EQ(unknown.find(dvtest::MariaDbEnv("DV_MARIADB_PASSWORD")), std::string::npos) << unknown;

  std::string bad = dvtest::OpenError(form.AddDatabase("Bad", TDVServerType::stMariaDB, "mariadb://u:Secret5@h:99999/x"));
  EXPECT_NE(bad.find("port"), std::string::npos) << bad;
  EXPECT_EQ(bad.find("Secret5"), std::string::npos) << bad;

  EXPECT_EQ(dvtest::OpenError(form.AddDatabase("BySocket", TDVServerType::stMariaDB, some.SocketUrl())), "<connected>");
}

// A password holding ":", "@" and "/" travels %-escaped in the URL and is
// masked whole wherever the text is shown.
TEST(MariaDbConnecting, EscapedPasswordsAndTheSocketForm) {
  DV_REQUIRE_MARIADB();
  dvtest::MariaDbDatabase some("");
  const std::string user = dvtest::UniqueName("dvu");
  // Without a grant: such a user may connect, to no database.
  dvtest::MariaDbRun("create user '" + user + "'@'%' identified by 'p@ss:w/rd'");
  dvtest::TestForm form;
  const std::string hostPort = "127.0.0.1:" + dvtest::MariaDbEnv("DV_MARIADB_PORT");
  auto* escaped = form.AddDatabase("Escaped", TDVServerType::stMariaDB,
                                   "mariadb://" + user + ":p%40ss%3Aw%2Frd@" + hostPort + "/");
  EXPECT_EQ(dvtest::OpenError(escaped), "<connected>");
  auto* raw = form.AddDatabase("Raw", TDVServerType::stMariaDB, "mariadb://" + user + ":p@ss@" + hostPort + "/");
  std::string denied = dvtest::OpenError(raw);
  EXPECT_NE(denied.find("Access denied"), std::string::npos) << denied;
  EXPECT_EQ(denied.find("p@ss"), std::string::npos) << denied;
  std::string badEscape = dvtest::OpenError(form.AddDatabase("BadEscape", TDVServerType::stMariaDB, "mariadb://u:secret%4@h/x"));
  EXPECT_NE(badEscape.find("broken %-escape in its password"), std::string::npos) << badEscape;
  EXPECT_EQ(badEscape.find("secret"), std::string::npos) << badEscape;
  std::string option = dvtest::OpenError(form.AddDatabase("Option", TDVServerType::stMariaDB, some.SocketUrl() + "&ssl=1"));
  EXPECT_NE(option.find("unknown option 'ssl'"), std::string::npos) << option;
  escaped->Close();
  dvtest::MariaDbRun("drop user '" + user + "'@'%'");
}

const char* kTables =
    "create table `Order Lines`(`Order` int not null, `Line` int not null, qty int, `größe` text,"
    " primary key (`Order`, `Line`));"
    "create table Customers(id int not null primary key, Email varchar(80) not null, phone varchar(20),"
    " unique key by_email (Email), unique key by_phone (phone));"
    "create table loose(a int, b int, unique key ab (a, b));"
    "create table `select`(`from` int not null, `where` int not null, unique key fw (`from`, `where`));"
    "create view recent as select id from Customers;"
    "create procedure bump(inout v int) set v = v + 1;"
    "create function twice(x int) returns int deterministic return x * 2;";

class MariaDbCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    DV_REQUIRE_MARIADB();
    server_ = std::make_unique<dvtest::MariaDbDatabase>(kTables);
    db_ = form_.AddDatabase("MDB", TDVServerType::stMariaDB, server_->Url());
    db_->Params()->Add("LOCK TIMEOUT=1000");
    db_->Open();
  }
  void TearDown() override {
    if (db_ != nullptr) db_->Close();
  }
  std::vector<std::string> Indexes(const std::string& table) {
    std::unique_ptr<db::TDataSet> ds = db_->GetSchemaInfo(dralvo::TDVSchemaType::stIndexes, table);
    return ds == nullptr ? std::vector<std::string>{"<none>"} : dvtest::IndexRows(*ds);
  }
  std::unique_ptr<dvtest::MariaDbDatabase> server_;
  dvtest::TestForm form_;
  dralvo::TDVDatabase* db_ = nullptr;
};

TEST_F(MariaDbCatalog, TablesViewsColumnsAndRoutines) {
  rtl::TStringList names;
  dralvo::Session()->GetTableNames("MDB", "", false, &names);
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Customers", "loose", "Order Lines", "recent", "select"}));
  names.Clear();
  dralvo::Session()->GetFieldNames("MDB", "`Order Lines`", &names);
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Order", "Line", "qty", "größe"}));
  names.Clear();
  dralvo::Session()->GetStoredProcNames("MDB", &names);
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"bump", "twice"}));
}

TEST_F(MariaDbCatalog, FunctionsAndProceduresRun) {
  auto* sp = new dralvo::TDVStoredProc(form_.root.get());
  sp->SetDatabaseName("MDB");
  sp->SetStoredProcName("twice");
  sp->Prepare();
  ASSERT_EQ(sp->GetParamsCount(), 2);
  sp->ParamByName("x")->SetAsInteger(21);
  sp->ExecProc();
  EXPECT_EQ(sp->ParamByName("Result")->AsInteger(), 42);
  sp->SetStoredProcName("bump");
  sp->Prepare();
  sp->ParamByName("v")->SetAsInteger(1);
  sp->ExecProc();  // its status result is read, so the next statement runs
  EXPECT_EQ(db_->Execute("select twice(4)", nullptr).Rows[0][0].AsInteger(), 8);
}

TEST_F(MariaDbCatalog, KeysAreThePrimaryKeyElseAUniqueIndexOverColumnsThatCannotBeNull) {
  EXPECT_EQ(Indexes("Order Lines"), (std::vector<std::string>{"PRIMARY:Order:6", "PRIMARY:Line:6"}));
  // by_phone admits many rows without a phone: no key.
  EXPECT_EQ(Indexes("Customers"), (std::vector<std::string>{"PRIMARY:id:6", "by_email:Email:2", "by_phone:phone:-"}));
  EXPECT_EQ(Indexes("loose"), (std::vector<std::string>{"ab:a:-", "ab:b:-"}));
  EXPECT_EQ(Indexes("`select`"), (std::vector<std::string>{"fw:from:2", "fw:where:2"}));
}

TEST_F(MariaDbCatalog, TypedNamesAreMatchedAsThisServerMatchesThem) {
  auto columns = [&](const std::string& table) {
    std::unique_ptr<db::TDataSet> ds = db_->GetSchemaInfo(dralvo::TDVSchemaType::stColumns, table);
    std::string out = ds == nullptr ? "<none>" : "";
    for (; ds != nullptr && !ds->Eof(); ds->Next()) out += ds->FieldByName("COLUMN_NAME")->AsString() + " ";
    return out;
  };
  EXPECT_EQ(columns("Customers"), "id Email phone ");
  EXPECT_EQ(columns(server_->Name() + ".`Order Lines`"), "Order Line qty größe ");
  // lower_case_table_names = 0 on this server: the case of a table counts.
  EXPECT_EQ(columns("customers"), "<none>");
  EXPECT_EQ(Indexes("customers"), (std::vector<std::string>{"<none>"}));
  // Two tables differing only in case stay apart.
  server_->Run("create table customers(x int)");
  EXPECT_EQ(columns("customers"), "x ");
  EXPECT_EQ(columns("Customers"), "id Email phone ");
}

TEST_F(MariaDbCatalog, QuotesWithBackticksOrDoubleQuotesAsTheSessionReadsThem) {
  auto rules = db_->NameRules();
  EXPECT_EQ(db_->QuoteName("a`b"), "`a``b`");
  for (const char* bare : {"plain", "Mixed_Case", "größe", "name", "status", "data"})
    EXPECT_FALSE(rules->NeedsQuotes(bare)) << bare;
  for (const char* quoted : {"Order Lines", "2nd", "select", "FROM", "where", "a-b"})
    EXPECT_TRUE(rules->NeedsQuotes(quoted)) << quoted;
  db_->Execute("set session sql_mode = concat(@@sql_mode, ',ANSI_QUOTES')", nullptr);
  EXPECT_EQ(db_->QuoteName("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(db_->NameRules()->TableReference("Order Lines"), "\"Order Lines\"");
  EXPECT_EQ(dralvo::QuoteServerName(TDVServerType::stMariaDB, "a`b"), "`a``b`") << "the type's own quotes, offline";
}

// A table another session holds locked: preparing waits for no lock, so
// the check goes through; reading the table waits a bounded time (one
// second here), then says why.
TEST_F(MariaDbCatalog, ALockedTableIsCheckedButReadWithABoundedWait) {
  auto* query = new dralvo::TDVQuery(form_.root.get());
  query->SetDatabaseName("MDB");
  query->SQL()->SetText("select id, Email from Customers");
  auto* update = new dralvo::TDVUpdateSQL(form_.root.get());
  update->ModifySQL()->SetText("update Customers set Email = :Email where id = :OLD_id");
  update->DeleteSQL()->SetText("delete from Customers where id = :OLD_id");
  query->SetUpdateObject(update);
  dvtest::MariaDbLock lock(server_->Name(), "Customers");
  dralvo::TDVCheckResult checked = dralvo::CheckUpdateObject(*update);
  EXPECT_EQ(checked.Statements, 2);
  for (const auto& f : checked.Findings) ADD_FAILURE() << f.Statement << ": " << f.Problem << " " << f.ServerMessage;
  try {
    query->Open();
    ADD_FAILURE() << "read a locked table";
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Lock wait timeout exceeded"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("waited 1 s for a lock held by another session"), std::string::npos) << e.Message();
  }
}

// The list kept for when no server can be asked is exactly the words this
// server reads only quoted.
TEST_F(MariaDbCatalog, ShippedReservedWordsAreTheServersOwn) {
  auto connected = db_->NameRules();
  auto shipped = dralvo::ServerNameRules(TDVServerType::stMariaDB);
  dralvo::TDVResult keywords = db_->Execute("select word from information_schema.KEYWORDS", nullptr);
  int reserved = 0, bare = 0;
  for (const auto& row : keywords.Rows) {
    const std::string word = row[0].AsString();
    EXPECT_EQ(shipped->NeedsQuotes(word), connected->NeedsQuotes(word)) << word;
    (connected->NeedsQuotes(word) ? reserved : bare)++;
  }
  EXPECT_GT(reserved, 200);
  EXPECT_GT(bare, 300) << "most keywords may stand bare";
}

}  // namespace
