// Asking for a remote database: a file chooser for SQLite (existing files
// only), a connection-string field for the servers.
#include "DialogLayout.h"
#include "dralvo-dialogs/Dlgs.h"
#include "rtl/objects/ClassBuilder.h"
#include "rtl/system/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

namespace dralvo {

namespace {
class TDVRemoteDatabaseDlg : public vcl::TForm {
  RTL_CLASS(TDVRemoteDatabaseDlg)
 public:
  explicit TDVRemoteDatabaseDlg(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetCaption("Database");
    vcl::DialogLook(*this, vcl::TFormBorderStyle::bsDialog, 400, 112);
    SetName("DVRemoteDatabaseDlg");
    lblConnection = Place<vcl::TLabel>(this, this, "lblConnection", 8, 10, 384, 13, "&Connection string:");
    edConnection = Place<vcl::TEdit>(this, this, "edConnection", 8, 26, 384, 21);
    lblConnection->SetFocusControl(edConnection);
    lblHint = Place<vcl::TLabel>(this, this, "lblHint", 8, 52, 384, 13, "");
    btOk = Place<vcl::TButton>(this, this, "btOk", 236, 79, 75, 25, "OK");
    btOk->SetDefault(true);
    btOk->SetModalResult(vcl::mrOk);
    btCancel = Place<vcl::TButton>(this, this, "btCancel", 317, 79, 75, 25, "Cancel");
    btCancel->SetCancel(true);
    btCancel->SetModalResult(vcl::mrCancel);
  }
  vcl::TLabel* lblConnection = nullptr;
  vcl::TEdit* edConnection = nullptr;
  vcl::TLabel* lblHint = nullptr;
  vcl::TButton* btOk = nullptr;
  vcl::TButton* btCancel = nullptr;
};

const rtl::TClass& TDVRemoteDatabaseDlg::StaticClass() {
  static const rtl::TClass cls =
      rtl::ClassBuilder<TDVRemoteDatabaseDlg>("TDVRemoteDatabaseDlg", &vcl::TForm::StaticClass()).Build();
  return cls;
}

std::string ChooseSQLiteFile(const std::string& value) {
  vcl::TOpenDialog dialog(nullptr);
  dialog.SetTitle("SQLite Database");
  dialog.SetFilter("SQLite databases (*.db;*.sqlite;*.sqlite3)|*.db;*.sqlite;*.sqlite3|All files (*)|*");
  dialog.SetOptions(vcl::ofFileMustExist | vcl::ofPathMustExist);
  dialog.SetFileName(value);
  dialog.SetInitialDir(rtl::ExtractFilePath(value));
  return dialog.Execute() ? dialog.FileName() : std::string();
}

// The forms each server's driver reads (the password in a URL is masked
// wherever the text is shown afterwards).
const char* ConnectionHint(TDVServerType type) {
  switch (type) {
    case TDVServerType::stMariaDB:
      return "mariadb://user:password@host:3306/db, or ...@localhost/db?socket=PATH";
    case TDVServerType::stFirebird:
      return "a database file, or firebird://user:password@host:3050/alias (or ...:3050//path/db.fdb)";
    case TDVServerType::stSQLite:
    case TDVServerType::stPostgreSQL:
      break;
  }
  return "postgresql://user@host:5432/db, key=value pairs, or host[:port]/db";
}

std::string AskConnectionString(TDVServerType type, const std::string& value) {
  auto dlg = std::make_unique<TDVRemoteDatabaseDlg>(vcl::Application());
  dlg->SetCaption(GetServerTypeName(type) + " Database");
  dlg->lblHint->SetCaption(ConnectionHint(type));
  dlg->edConnection->SetText(value);
  dlg->SetActiveControl(dlg->edConnection);
  return dlg->ShowModal() == vcl::mrOk ? rtl::Trim(dlg->edConnection->Text()) : std::string();
}
}  // namespace

std::string InputRemoteDatabaseValue(TDVServerType ServerType, const std::string& Value) {
  switch (ServerType) {
    case TDVServerType::stSQLite:
      return ChooseSQLiteFile(Value);
    case TDVServerType::stPostgreSQL:
    case TDVServerType::stMariaDB:
    case TDVServerType::stFirebird:  // a file or a server's URL: typed
      break;
  }
  return AskConnectionString(ServerType, Value);
}

}  // namespace dralvo
