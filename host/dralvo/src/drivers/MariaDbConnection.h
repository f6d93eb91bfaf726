#pragma once
// The MariaDB (and MySQL) driver, through the MariaDB client library.
// Statements with parameters are prepared and run with the parameters bound
// (the binary protocol); every wait on the server is bounded: connecting,
// each read and write, lock waits and a statement's run time.
#include <functional>
#include <string>
#include <vector>

#include "Driver.h"
#include "MariaDbTarget.h"

struct st_mysql;

namespace dralvo {

class TMariaDbCursor;

class TMariaDbConnection : public TDVConnection {
 public:
  // Target: mariadb://USER:PASSWORD@HOST:PORT/DATABASE?socket=PATH; user
  // and password given apart win over the target's.
  explicit TMariaDbConnection(const TDVConnectParams& params);
  ~TMariaDbConnection() override;

  TDVResult Execute(const std::string& sql, const std::vector<db::TValue>& params) override;
  void StartReadOnly() override;
  std::unique_ptr<TDVCursor> OpenCursor(const std::string& sql, const std::vector<db::TValue>& params,
                                        std::shared_ptr<TDVInterrupt> interrupt) override;
  std::vector<TDVColumnDesc> Describe(const std::string& sql) override;
  std::string PrepareOnly(const std::string& sql) override;
  std::string ServerVersion() override;

  // Double quotes for names and strings without backslash escapes as
  // sql_mode says (ANSI_QUOTES, NO_BACKSLASH_ESCAPES).
  sql::LexicalRules Lexis() const override;

  bool SupportsSchemas() const override { return true; }
  bool SupportsStoredProcs() const override { return true; }
  void GetTableNames(const std::string& pattern, bool systemTables, std::vector<std::string>& names) override;
  void GetFieldNames(const TDVTableRef& table, std::vector<std::string>& names) override;
  void GetIndexColumns(const TDVTableRef& table, std::vector<TDVIndexColumn>& rows) override;
  void GetStoredProcNames(std::vector<std::string>& names) override;
  void GetNotNullColumns(const TDVTableRef& table, std::vector<std::string>& names) override;
  void GetPrimaryKeyColumns(const TDVTableRef& table, std::vector<std::string>& names) override;
  std::string WhyNotRolledBack(const std::string& name) override;

 protected:
  std::vector<std::string> ReservedWords() override;
  // Backticks, or double quotes while sql_mode has ANSI_QUOTES.
  char QuoteChar() const override { return ansiQuotes_ ? '"' : '`'; }
  bool LookupTable(const std::string& schema, const std::string& name, TDVTableRef& ref) override;
  bool LookupStoredProc(const std::string& schema, const std::string& name, TDVProcDesc& desc) override;

 private:
  friend class TMariaDbCursor;
  // Lets the cursor streaming on this connection read its rows ahead, so
  // that another statement can run.
  void ParkStream();
  // Asks the server, on a connection of its own, to stop what this
  // connection runs now (to be called from any thread).
  std::function<void()> StopRunning() const;
  // sql_mode and lower_case_table_names of the session.
  void ReadSessionModes();
  [[noreturn]] void Fail(const std::string& message, unsigned errorNumber) const;
  // A statement without parameters, through the text protocol.
  TDVResult Query(const std::string& sql);
  // The current result of the text protocol.
  TDVResult StoredResult();
  std::vector<std::string> Column(const std::string& sql, const std::vector<db::TValue>& params);

  TMariaDbTarget target_;  // with the user and password given apart
  TDVWaitLimits waits_;
  st_mysql* conn_ = nullptr;
  TMariaDbCursor* streaming_ = nullptr;  // the cursor whose rows the server is sending
  bool ansiQuotes_ = false;
  bool noBackslashEscapes_ = false;
  bool caseBlindTables_ = false;
};

}  // namespace dralvo
