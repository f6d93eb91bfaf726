// Passwords never reach what dvdesigner prints, in any of the forms a
// connection can carry one; the files themselves keep what the user stored.
#include <string>

#include "DesignerFixture.h"
#include "rtl/system/SysUtils.h"

namespace designertest {
namespace {

constexpr const char* kSecret = "S3cret";

// The example module with its database on a PostgreSQL target that nothing
// answers (port 1 refuses at once) and the given parameter lines.
std::string ModuleOnServer(const std::string& target, const std::string& params = "") {
  return "object ShopModule: TDataModule\n"
         "  object ShopDatabase: TDVDatabase\n"
         "    DatabaseName = 'shop'\n"
         "    LoginPrompt = False\n" +
         params + "    RemoteDatabase = '" + target +
         "'\n"
         "    ServerType = stPostgreSQL\n"
         "  end\n"
         "  object OrdersQuery: TDVQuery\n"
         "    DatabaseName = 'shop'\n"
         "    UpdateObject = OrdersUpdate\n"
         "    SQL.Strings = (\n"
         "      'select * from orders')\n"
         "  end\n"
         "  object OrdersUpdate: TDVUpdateSQL\n"
         "  end\n"
         "end\n";
}

TEST_F(DesignerTest, ConnectionTargetsAreShownWithoutTheirPassword) {
  const char* targets[] = {
      "postgresql://dv:S3cret@127.0.0.1:1/shopdb",
      "host=127.0.0.1 port=1 user=dv password=S3cret dbname=shopdb",
      "host=127.0.0.1 port=1 PASSWORD = ''S3cret x'' dbname=shopdb",
      "host=127.0.0.1 port=1 password=''S3\\''cret x'' dbname=shopdb",  // an escaped quote inside the value
      "postgresql://dv:S3cret@[::1:5432/shopdb",  // malformed: the server library quotes it
      "postgresql://127.0.0.1:1/shopdb?user=dv&password=S3cret",
  };
  for (const char* target : targets) {
    WriteModule(ModuleOnServer(target));
    auto r = Designer({"updatesql", "Shop.dfm", "OrdersUpdate", "--table-fields"});
    EXPECT_EQ(r.ExitCode, 1) << target;
    EXPECT_NE(r.Err.find("Connecting to database shop ("), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("****"), std::string::npos) << r.Err;
    // No part of the secret shows, not even its tail.
    EXPECT_EQ(r.Err.find("cret"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.find("cret"), std::string::npos) << r.Out;
  }
}

TEST_F(DesignerTest, ShowMasksPasswordsButTheModuleKeepsThem) {
  WriteModule(ModuleOnServer("postgresql://dv:S3cret@127.0.0.1:1/shopdb",
                             "    Params.Strings = (\n      'USER NAME=dv'\n      'password=S3cret and more')\n"));
  const std::string stored = Module();
  auto r = Designer({"show", "Shop.dfm"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Out.find("'USER NAME=dv'"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("'password=****')"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("RemoteDatabase = 'postgresql://dv:****@127.0.0.1:1/shopdb'"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find(kSecret), std::string::npos) << r.Out;
  EXPECT_EQ(Module(), stored);
}

// The Structure view's caption is what the window and its pictures show too.
TEST_F(DesignerTest, StructureCaptionsMaskPasswords) {
  for (const char* target : {"postgresql://dv:S3cret@db.example:5432/shop",
                             "host=db.example password=S3cret dbname=shop",
                             // Firebird's URL ends the password at its last '@'.
                             "firebird://dv:p@S3cret/x@db.example:3050//srv/shop.fdb"}) {
    WriteModule(ModuleOnServer(target));
    auto r = Designer({"structure", "Shop.dfm"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("(PostgreSQL | "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("****"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find(kSecret), std::string::npos) << r.Out;
  }
}

TEST_F(DesignerTest, SettingsListMasksPasswordsButTheFileKeepsThem) {
  const std::string ini = dir_.File("dralvo.ini");
  const std::string text =
      "[TDVDatabase_Params]\nUSER NAME=dv\nPASSWORD=S3cret with blanks\n"
      "[RecentDatabases]\nItem00=postgresql://dv:S3cret@db.example/shop\nItem01=shop.db\n";
  rtl::WriteFileAtomic(ini, text);
  auto r = Designer({"settings"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Out.find("  PASSWORD=****\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("  USER NAME=dv\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("  1. postgresql://dv:****@db.example/shop\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("  2. shop.db\n"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find(kSecret), std::string::npos) << r.Out;
  EXPECT_EQ(rtl::ReadFileToString(ini), text);
}

}  // namespace
}  // namespace designertest
