#pragma once
// The MariaDB (and MySQL) driver, through the MariaDB client library.
// Statements with parameters are prepared and run with the parameters bound
// (the binary protocol); every wait on the server is bounded: connecting,
// each read and write, lock waits and a statement's run time.
#include <string>
#include <vector>

#include "MariaDbTarget.h"
#include "dralvo/Driver.h"

struct st_mysql;

namespace dralvo {

class TMariaDbConnection : public TDVConnection {
 public:
  // Target: mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH; user
  // and password given apart win over the target's.
  explicit TMariaDbConnection(const TDVConnectParams& params);
  ~TMariaDbConnection() override;

  TDVServerType ServerType() const override { return TDVServerType::stMariaDB; }
  std::string Target() const override { return shownTarget_; }
  std::string ParamMarker(int) const override { return "?"; }
  std::string QuoteName(const std::string& name) const override;

  TDVResult Execute(const std::string& sql, const std::vector<db::TValue>& params) override;
  std::vector<TDVColumnDesc> Describe(const std::string& sql) override;
  std::string PrepareOnly(const std::string& sql) override;

  bool SupportsSchemas() const override { return true; }
  bool SupportsStoredProcs() const override { return true; }
  bool FindTable(const std::string& name, TDVTableRef& ref) override;
  void GetTableNames(const std::string& pattern, bool systemTables, std::vector<std::string>& names) override;
  void GetFieldNames(const TDVTableRef& table, std::vector<std::string>& names) override;
  void GetIndexColumns(const TDVTableRef& table, std::vector<TDVIndexColumn>& rows) override;
  void GetStoredProcNames(std::vector<std::string>& names) override;
  bool DescribeStoredProc(const std::string& name, TDVProcDesc& desc) override;
  void GetNotNullColumns(const TDVTableRef& table, std::vector<std::string>& names) override;
  void GetPrimaryKeyColumns(const TDVTableRef& table, std::vector<std::string>& names) override;

  // Whether the session reads "..." as a name (sql_mode ANSI_QUOTES).
  bool AnsiQuotes() const { return ansiQuotes_; }
  // Whether table names are compared ignoring case (lower_case_table_names).
  bool CaseBlindTables() const { return caseBlindTables_; }

 protected:
  std::vector<std::string> ReservedWords() override;
  // Bare names keep their case; tables may compare without it.
  bool FoldsToLower() const override { return false; }
  char QuoteChar() const override { return ansiQuotes_ ? '"' : '`'; }

 private:
  // sql_mode and lower_case_table_names of the session.
  void ReadSessionModes();
  [[noreturn]] void Fail(const std::string& message, unsigned errorNumber) const;
  // A statement without parameters, through the text protocol.
  TDVResult Query(const std::string& sql);
  // The current result of the text protocol.
  TDVResult StoredResult();
  std::vector<std::string> Column(const std::string& sql, const std::vector<db::TValue>& params);
  bool FindInSchema(const std::string& schema, const std::string& name, TDVTableRef& ref);

  st_mysql* conn_ = nullptr;
  std::string shownTarget_;
  unsigned lockWaitSeconds_ = 10;
  bool ansiQuotes_ = false;
  bool caseBlindTables_ = false;
};

}  // namespace dralvo
