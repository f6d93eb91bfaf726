// dvdesigner on a module whose database is on the MariaDB server of the test
// run: the editor generates and saves, check holds and then finds the drift,
// the Structure view and the value lists work, and a server that cannot be
// reached (or refuses the password) gets a clear error that never shows the
// password, with the module left as it was.
#include <string>

#include "DesignerFixture.h"
#include "MariaDbFixtures.h"

namespace designertest {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string ModuleOn(const std::string& remote) {
  return "object ShopModule: TDataModule\n"
         "  object ShopDatabase: TDVDatabase\n"
         "    DatabaseName = 'shop'\n"
         "    LoginPrompt = False\n"
         "    RemoteDatabase = '" + remote + "'\n"
         "    ServerType = stMariaDB\n"
         "  end\n"
         "  object OrdersQuery: TDVQuery\n"
         "    DatabaseName = 'shop'\n"
         "    UpdateObject = OrdersUpdate\n"
         "    SQL.Strings = (\n"
         "      'select * from `Order Lines`')\n"
         "  end\n"
         "  object OrdersUpdate: TDVUpdateSQL\n"
         "  end\n"
         "  object LinesTable: TDVTable\n"
         "    DatabaseName = 'shop'\n"
         "  end\n"
         "  object PurgeQuery: TDVQuery\n"
         "    DatabaseName = 'shop'\n"
         "    SQL.Strings = (\n"
         "      'delete from notes returning id')\n"
         "  end\n"
         "end\n";
}

class MariaDbCommands : public DesignerTest {
 protected:
  void SetUp() override {
    DV_REQUIRE_MARIADB();
    DesignerTest::SetUp();
    server_ = std::make_unique<dvtest::MariaDbDatabase>(
        "create table `Order Lines`(`Order` int not null, line int not null, qty int, primary key (`Order`, line));"
        "create table notes(id int);");
  }
  std::unique_ptr<dvtest::MariaDbDatabase> server_;
};

// data reads in a read-only transaction: a statement that would change
// rows is refused by the server, and nothing changes.
TEST_F(MariaDbCommands, DataPrintsRecordsAndChangesNothing) {
  WriteModule(ModuleOn(server_->Url()));
  server_->Run("insert into `Order Lines` values (1, 1, null), (1, 2, 5); insert into notes values (7);");
  auto rows = Designer({"data", "Shop.dfm", "OrdersQuery", "--limit", "1"});
  EXPECT_EQ(rows.ExitCode, 0) << rows.Err;
  EXPECT_EQ(rows.Out, "Order\tline\tqty\n1\t1\t\n");
  auto purge = Designer({"data", "Shop.dfm", "PurgeQuery"});
  EXPECT_EQ(purge.ExitCode, 1) << purge.Out;
  EXPECT_TRUE(Has(purge.Err, "READ ONLY")) << purge.Err;
  MYSQL* conn = dvtest::MariaDbConnect(server_->Name());
  ASSERT_NE(conn, nullptr);
  ASSERT_EQ(mysql_query(conn, "select count(*) from notes"), 0) << mysql_error(conn);
  MYSQL_RES* res = mysql_store_result(conn);
  EXPECT_EQ(std::string(mysql_fetch_row(res)[0]), "1");
  mysql_free_result(res);
  mysql_close(conn);
}

TEST_F(MariaDbCommands, GenerateCheckStructureAndValues) {
  WriteModule(ModuleOn(server_->Url()));
  const std::string password = dvtest::MariaDbEnv("DV_MARIADB_PASSWORD");
  auto gen = Designer({"updatesql", "Shop.dfm", "OrdersUpdate", "--table", "`Order Lines`", "--table-fields",
                       "--primary-keys", "--generate", "--print", "--save"});
  ASSERT_EQ(gen.ExitCode, 0) << gen.Err;
  EXPECT_TRUE(Has(gen.Out, "update `Order Lines`\nset\n  `Order` = :\"Order\",\n  line = :line,\n  qty = :qty\n"
                           "where\n  `Order` = :\"OLD_Order\" and\n  line = :OLD_line\n"))
      << gen.Out;
  EXPECT_FALSE(Has(gen.Err + gen.Out, password));

  auto check = Designer({"check", "Shop.dfm"});
  EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
  EXPECT_EQ(check.Out, "");
  EXPECT_TRUE(Has(check.Err, "Checked 1 module, 1 update object, 4 statements: 0 findings\n")) << check.Err;

  auto tree = Designer({"structure", "Shop.dfm"});
  EXPECT_EQ(tree.ExitCode, 0) << tree.Err;
  EXPECT_TRUE(Has(tree.Out, "MariaDB | mariadb://" + dvtest::MariaDbEnv("DV_MARIADB_USER") + ":****@")) << tree.Out;
  EXPECT_FALSE(Has(tree.Out, password)) << tree.Out;

  auto values = Designer({"values", "Shop.dfm", "LinesTable", "TableName"});
  EXPECT_EQ(values.ExitCode, 0) << values.Err;
  EXPECT_EQ(values.Out, "notes\nOrder Lines\n");

  const std::string saved = Module();
  server_->Run("alter table `Order Lines` rename column qty to quantity");
  check = Designer({"check", "Shop.dfm"});
  EXPECT_EQ(check.ExitCode, 1) << check.Out << check.Err;
  EXPECT_TRUE(Has(check.Out, "OrdersUpdate.ModifySQL: column qty does not exist in table `Order Lines`")) << check.Out;
  EXPECT_EQ(Module(), saved);
}

TEST_F(MariaDbCommands, UnreachableServerAndWrongPasswordLeaveTheModuleAlone) {
  const std::string user = dvtest::MariaDbEnv("DV_MARIADB_USER");
  for (const std::string& remote :
       {std::string("mariadb://dv:S3cret@127.0.0.1:1/") + server_->Name(),
        "mariadb://" + user + ":S3cret@127.0.0.1:" + dvtest::MariaDbEnv("DV_MARIADB_PORT") + "/" + server_->Name()}) {
    WriteModule(ModuleOn(remote));
    const std::string before = Module();
    auto gen = Designer({"updatesql", "Shop.dfm", "OrdersUpdate", "--table-fields", "--generate", "--save"});
    EXPECT_EQ(gen.ExitCode, 1) << gen.Err;
    EXPECT_TRUE(Has(gen.Err, "MariaDB: cannot connect to 'mariadb://")) << gen.Err;
    auto check = Designer({"check", "Shop.dfm"});
    EXPECT_EQ(check.ExitCode, 2) << check.Out << check.Err;
    EXPECT_TRUE(Has(check.Out, "cannot connect to its database shop")) << check.Out;
    for (const std::string& text : {gen.Out, gen.Err, check.Out, check.Err}) EXPECT_FALSE(Has(text, "S3cret")) << text;
    EXPECT_EQ(Module(), before);
  }
}

}  // namespace
}  // namespace designertest
