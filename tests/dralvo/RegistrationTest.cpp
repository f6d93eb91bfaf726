// What the library's units register, and what each component publishes.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "rtl/objects/TypeInfo.h"
#include "rtl/packages/Units.h"

namespace {

TEST(Registration, EveryComponentClassIsRegisteredWithItsPublishedProperties) {
  struct Row {
    const char* cls;
    std::vector<const char*> props;
  };
  const Row rows[] = {
      {"TDVSession", {"SessionName", "KeepConnections"}},
      {"TDVDatabase",
       {"DatabaseName", "SessionName", "RemoteDatabase", "ServerType", "Params", "ParamsFileName", "KeepConnection",
        "LoginPrompt", "DesignOptions", "Connected"}},
      {"TDVQuery", {"DatabaseName", "SessionName", "UpdateObject", "Active", "SQL", "Params"}},
      {"TDVMacroQuery", {"SQL", "Params", "Macros"}},
      {"TDVStoredProc", {"DatabaseName", "StoredProcName", "Params"}},
      {"TDVTable", {"TableName", "IndexName", "IndexFieldNames", "MasterFields", "MasterSource", "UpdateObject"}},
      {"TDVUpdateSQL", {"RefreshSQL", "ModifySQL", "InsertSQL", "DeleteSQL"}},
      {"TDVScript", {"DatabaseName", "SessionName", "SQL"}},
      {"TDVMonitor", {"Active"}},
      {"TDVSQLBaseServer", {"DatabaseName", "SessionName"}},
      {"TDataSource", {"DataSet"}},
  };
  for (const Row& r : rows) {
    const rtl::TClass* cls = rtl::FindClass(r.cls);
    ASSERT_NE(cls, nullptr) << r.cls;
    EXPECT_TRUE(cls->CanCreate()) << r.cls;
    for (const char* p : r.props) EXPECT_NE(cls->FindProperty(p), nullptr) << r.cls << "." << p;
  }
  EXPECT_GE(rtl::UnitUseCount("Dvengine"), 1);
  EXPECT_GE(rtl::UnitUseCount("Dvcsbsrv"), 1);
  EXPECT_GE(rtl::UnitUseCount("Db"), 1);
}

TEST(Registration, DefaultsOfANewDatabase) {
  dvtest::TestForm form;
  auto* db = new dralvo::TDVDatabase(form.root.get());
  EXPECT_EQ(db->ServerType(), dralvo::GetDefServerType());
  EXPECT_TRUE(db->KeepConnection());
  EXPECT_TRUE(db->LoginPrompt());
  EXPECT_FALSE(db->Connected());
  EXPECT_EQ(db->DesignOptions(), 0u);
  const rtl::TPropInfo* options = dralvo::TDVDatabase::StaticClass().FindProperty("DesignOptions");
  options->SetOrd(*db, dralvo::ddoIsDefaultDatabase | dralvo::ddoStoreConnected);
  EXPECT_EQ(db->DesignOptions(), 3u);
  EXPECT_EQ(options->Type->EnumNames.size(), 2u);
  dralvo::SetDefServerType(dralvo::TDVServerType::stPostgreSQL);
  auto* pg = new dralvo::TDVDatabase(form.root.get());
  dralvo::SetDefServerType(dralvo::TDVServerType::stSQLite);
  EXPECT_EQ(pg->ServerType(), dralvo::TDVServerType::stPostgreSQL);
  rtl::TStringList params{"USER NAME=ann", "PASSWORD=x"};
  pg->SetParams(&params);
  EXPECT_EQ(pg->Params()->Values("user name"), "ann");
}

TEST(Registration, ProcedureAndOwnerSupportFollowTheServerType) {
  dvtest::TempDir dir;
  dvtest::MakeSQLiteFile(dir.File("s.db"), "create table t(a);");
  dvtest::TestForm form;
  auto* lite = form.AddDatabase("Lite", dralvo::TDVServerType::stSQLite, dir.File("s.db"));
  form.AddDatabase("Pg", dralvo::TDVServerType::stPostgreSQL, "");
  auto* sp = new dralvo::TDVStoredProc(form.root.get());
  EXPECT_FALSE(sp->DescriptionsAvailable());  // no database yet
  EXPECT_FALSE(sp->IsObjOwnerSupported());
  sp->SetDatabaseName("Pg");
  EXPECT_TRUE(sp->DescriptionsAvailable());
  EXPECT_TRUE(sp->IsObjOwnerSupported());
  sp->SetDatabaseName("lite");
  EXPECT_EQ(sp->FindDatabase(), lite);
  EXPECT_FALSE(sp->DescriptionsAvailable());
  EXPECT_FALSE(sp->IsObjOwnerSupported());
  sp->SetStoredProcName("anything");
  try {
    sp->Prepare();
    FAIL();
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("SQLite"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(sp->Prepared());
  EXPECT_EQ(sp->GetParamsCount(), 0);
  EXPECT_EQ(sp->GetDBSession(), dralvo::Session());
  sp->SetSessionName("NoSuchSession");
  EXPECT_THROW(sp->GetDBSession(), rtl::EDatabaseError);
  EXPECT_EQ(sp->FindDatabase(), nullptr);
}

TEST(ConnectErrors, PasswordsNeverShowInMessages) {
  // Nothing listens on port 1: the attempt fails at once, server or not.
  dvtest::TestForm form;
  const std::string targets[] = {"postgresql://bob:TopSecret99@127.0.0.1:1/shop",
                                 "host=127.0.0.1 port=1 dbname=shop password='Top Secret99'",
                                 "host=127.0.0.1 port=1 password=TopSecret99 dbname=shop"};
  for (const std::string& t : targets) {
    auto* db = form.AddDatabase("", dralvo::TDVServerType::stPostgreSQL, t);
    try {
      db->Open();
      FAIL() << t;
    } catch (const rtl::EDatabaseError& e) {
      EXPECT_NE(e.Message().find("PostgreSQL"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("127.0.0.1"), std::string::npos) << e.Message();
      EXPECT_EQ(e.Message().find("Secret99"), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
