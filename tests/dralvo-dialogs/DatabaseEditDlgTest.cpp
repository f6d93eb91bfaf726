// The database editor: what its accessors show and read back, its buttons,
// and "Test connection" against real servers, which never stores anything.
#include "DialogsSupport.h"
#include "FirebirdFixtures.h"
#include "MariaDbFixtures.h"
#include "dralvo/Hooks.h"
#include "vcl/Application.h"

namespace {

using dralvo::TDVDatabaseEditDlg;
using dralvo::TDVServerType;
using dlgtest::Press;

class DatabaseEditDlg : public dlgtest::SQLiteModule {
 protected:
  std::unique_ptr<TDVDatabaseEditDlg> dlg_ = std::make_unique<TDVDatabaseEditDlg>(vcl::Application(), 0);

  // Shows the dialog, presses "Test connection" and returns the one message.
  vcl::TMessageDlgInfo TestConnection() {
    dlgtest::TPerson person([](vcl::TForm& form) {
      Press(form, "btTestConnection");
      Press(form, "btCancel");
    });
    vcl::ScopedAutomation scope(person);
    EXPECT_EQ(dlg_->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(person.Messages.size(), 1u);
    return person.Messages.empty() ? vcl::TMessageDlgInfo{} : person.Messages.front();
  }
};

TEST_F(DatabaseEditDlg, ShowsAndReadsBackEveryValue) {
  EXPECT_EQ(dlg_->cbServerType->Items()->ToVector(), (std::vector<std::string>{"SQLite", "PostgreSQL", "MariaDB", "Firebird"}));
  dralvo::SetDefServerType(TDVServerType::stPostgreSQL);
  dlg_->LoadData(nullptr);
  dralvo::SetDefServerType(TDVServerType::stSQLite);
  EXPECT_EQ(dlg_->GetServerType(), TDVServerType::stPostgreSQL) << "a new database gets the library's default";
  EXPECT_TRUE(dlg_->GetKeepConnection());
  EXPECT_TRUE(dlg_->GetLoginPrompt());
  EXPECT_FALSE(dlg_->GetDefaultDatabase() || dlg_->GetStoreConnected());

  database_->SetKeepConnection(false);
  database_->SetDesignOptions(dralvo::ddoStoreConnected);
  database_->Params()->SetText("USER NAME=ann\nROLE=reader\n");
  dlg_->LoadData(database_);
  EXPECT_EQ(dlg_->GetDatabaseName(), database_->DatabaseName());
  EXPECT_EQ(dlg_->GetRemoteDatabase(), File());
  EXPECT_EQ(dlg_->GetServerType(), TDVServerType::stSQLite);
  EXPECT_FALSE(dlg_->GetKeepConnection());
  EXPECT_FALSE(dlg_->GetDefaultDatabase());
  EXPECT_TRUE(dlg_->GetStoreConnected());
  EXPECT_EQ(dlg_->GetParams()->Text(), "USER NAME=ann\nROLE=reader\n");

  rtl::TStringList history;
  history.SetText("/a.db\n/b.db\n");
  dlg_->SetRemoteDatabaseHistory(&history);
  EXPECT_EQ(dlg_->GetRemoteDatabase(), File()) << "the history does not replace the value shown";
  EXPECT_EQ(dlg_->cbRemoteDatabase->Items()->ToVector(), (std::vector<std::string>{"/a.db", "/b.db"}));

  // What a person does shows in the values read back.
  dlgtest::TPerson person([](vcl::TForm& form) {
    auto& dlg = static_cast<TDVDatabaseEditDlg&>(form);
    dlg.edDatabaseName->TypeText("Renamed");
    dlg.cbServerType->Choose(1);
    dlg.cbRemoteDatabase->Choose(1);
    dlg.cbLoginPrompt->Click();
    dlg.cbDefaultDatabase->Click();
    dlg.meParams->SelectAll();
    dlg.meParams->TypeText("PASSWORD=x\nUSER NAME=bo");
    Press(form, "btOk");
  });
  vcl::ScopedAutomation scope(person);
  ASSERT_EQ(dlg_->ShowModal(), vcl::mrOk);
  EXPECT_EQ(dlg_->GetDatabaseName(), "Renamed");
  EXPECT_EQ(dlg_->GetServerType(), TDVServerType::stPostgreSQL);
  EXPECT_EQ(dlg_->GetRemoteDatabase(), "/b.db");
  EXPECT_FALSE(dlg_->GetLoginPrompt());
  EXPECT_TRUE(dlg_->GetDefaultDatabase());
  EXPECT_EQ(dlg_->GetParams()->Text(), "PASSWORD=x\nUSER NAME=bo\n");
}

TEST_F(DatabaseEditDlg, ButtonsCallTheirHandlersAndWithoutOneAreDisabled) {
  EXPECT_FALSE(dlg_->btLoadDefaultParams->Enabled());
  EXPECT_FALSE(dlg_->btSaveDefaultParams->Enabled());
  EXPECT_FALSE(dlg_->btSaveDefaultSrvType->Enabled());
  EXPECT_FALSE(dlg_->btAddDefaultParams->Enabled());
  std::vector<std::string> calls;
  dlg_->SetOnLoadDefaultParamsClick([&](rtl::TObject* s) { calls.push_back("load " + rtl::As<vcl::TButton>(s)->Name()); });
  dlg_->SetOnSaveDefaultParamsClick([&](rtl::TObject*) { calls.push_back("save"); });
  dlg_->SetOnSaveDefaultSrvTypeClick([&](rtl::TObject*) { calls.push_back("type"); });
  dlg_->SetGetDefaultParams([](rtl::TStrings* list) { list->SetText("ROLE=admin\nTIMEOUT=5\n=odd\n"); });
  dlg_->meParams->Lines()->SetText("role=reader\n");
  dlgtest::TPerson person([](vcl::TForm& form) {
    for (const char* b : {"btLoadDefaultParams", "btSaveDefaultParams", "btSaveDefaultSrvType", "btAddDefaultParams"})
      Press(form, b);
    Press(form, "btCancel");
  });
  vcl::ScopedAutomation scope(person);
  dlg_->ShowModal();
  EXPECT_EQ(calls, (std::vector<std::string>{"load btLoadDefaultParams", "save", "type"}));
  EXPECT_EQ(dlg_->GetParams()->Text(), "role=reader\nTIMEOUT=5\n") << "only defaults whose names are missing";
}

TEST_F(DatabaseEditDlg, TestConnectionOnSQLiteFiles) {
  dlg_->LoadData(database_);
  const size_t databases = dralvo::Sessions().AllDatabases().size();
  vcl::TMessageDlgInfo ok = TestConnection();
  EXPECT_EQ(ok.Type, vcl::TMsgDlgType::mtInformation);
  EXPECT_NE(ok.Text.find(File()), std::string::npos) << ok.Text;

  dlg_->SetRemoteDatabase(dir_.File("missing.db"));
  vcl::TMessageDlgInfo missing = TestConnection();
  EXPECT_EQ(missing.Type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(missing.Text.find("missing.db"), std::string::npos) << missing.Text;
  EXPECT_FALSE(std::filesystem::exists(dir_.File("missing.db"))) << "no empty database is made";

  EXPECT_FALSE(database_->Connected()) << "the component is never the one connected";
  EXPECT_EQ(database_->RemoteDatabase(), File());
  EXPECT_EQ(dralvo::Sessions().AllDatabases().size(), databases) << "no database component was made";
}

TEST_F(DatabaseEditDlg, TestConnectionOnPostgreSQLMasksThePassword) {
  DV_REQUIRE_PG();
  dlg_->SetServerType(TDVServerType::stPostgreSQL);
  dlg_->SetRemoteDatabase("");  // the server of the environment
  dlg_->SetLoginPrompt(false);
  vcl::TMessageDlgInfo ok = TestConnection();
  EXPECT_EQ(ok.Type, vcl::TMsgDlgType::mtInformation) << ok.Text;

  const char* user = std::getenv("PGUSER");
  dlg_->meParams->Lines()->SetText(std::string("USER NAME=") + (user != nullptr ? user : "postgres") +
                                   "\nPASSWORD=Wrong_Secret_42\n");
  dlg_->SetRemoteDatabase("host=127.0.0.1 sslmode=disable password=Other_Secret_7");
  vcl::TMessageDlgInfo wrong = TestConnection();
  EXPECT_EQ(wrong.Type, vcl::TMsgDlgType::mtError);
  EXPECT_EQ(wrong.Text.find("Wrong_Secret_42"), std::string::npos) << wrong.Text;
  EXPECT_EQ(wrong.Text.find("Other_Secret_7"), std::string::npos) << wrong.Text;
  EXPECT_NE(wrong.Text.find("password"), std::string::npos) << "the server's own words: " << wrong.Text;

  dlg_->SetRemoteDatabase("127.0.0.1:1/nowhere");
  vcl::TMessageDlgInfo far = TestConnection();
  EXPECT_EQ(far.Type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(far.Text.find("127.0.0.1:1/nowhere"), std::string::npos) << far.Text;
}

TEST_F(DatabaseEditDlg, TestConnectionOnMariaDBMasksThePassword) {
  DV_REQUIRE_MARIADB();
  dvtest::MariaDbDatabase server("");
  dlg_->SetServerType(TDVServerType::stMariaDB);
  dlg_->SetRemoteDatabase(server.Url());
  dlg_->SetLoginPrompt(false);
  vcl::TMessageDlgInfo ok = TestConnection();
  EXPECT_EQ(ok.Type, vcl::TMsgDlgType::mtInformation) << ok.Text;
  EXPECT_NE(ok.Text.find("MariaDB"), std::string::npos) << ok.Text;
  EXPECT_EQ(ok.Text.find(dvtest::MariaDbEnv("DV_MARIADB_PASSWORD")), std::string::npos) << ok.Text;

  dlg_->meParams->Lines()->SetText("PASSWORD=Wrong_Secret_42\n");
  vcl::TMessageDlgInfo wrong = TestConnection();
  EXPECT_EQ(wrong.Type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(wrong.Text.find("Access denied"), std::string::npos) << wrong.Text;
  EXPECT_EQ(wrong.Text.find("Wrong_Secret_42"), std::string::npos) << wrong.Text;
  EXPECT_EQ(wrong.Text.find(dvtest::MariaDbEnv("DV_MARIADB_PASSWORD")), std::string::npos) << wrong.Text;
}

// A file of Firebird's embedded engine takes no account, so no login is
// asked for; a server's URL shows without its password.
TEST_F(DatabaseEditDlg, TestConnectionOnFirebirdAsksALoginOnlyForAServer) {
  const std::string file = dir_.File("shop.fdb");
  dvtest::FirebirdAttachment(file, true);
  int asked = 0;
  dralvo::SetLoginPromptHandler([&](const std::string&, std::string&, std::string&) {
    ++asked;
    return true;
  });
  dlg_->SetServerType(TDVServerType::stFirebird);
  dlg_->SetRemoteDatabase(file);
  dlg_->SetLoginPrompt(true);
  vcl::TMessageDlgInfo ok = TestConnection();
  EXPECT_EQ(ok.Type, vcl::TMsgDlgType::mtInformation) << ok.Text;
  EXPECT_NE(ok.Text.find("Firebird"), std::string::npos) << ok.Text;
  EXPECT_EQ(asked, 0);

  dlg_->SetRemoteDatabase("firebird://dv:Wrong/Secret@42@127.0.0.1:1/shop");
  vcl::TMessageDlgInfo refused = TestConnection();
  EXPECT_EQ(refused.Type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(refused.Text.find("firebird://dv:****@127.0.0.1:1/shop"), std::string::npos) << refused.Text;
  EXPECT_EQ(refused.Text.find("Secret"), std::string::npos) << refused.Text;
  EXPECT_EQ(asked, 1) << "a server asks";
  dralvo::SetLoginPromptHandler(nullptr);
}

}  // namespace
