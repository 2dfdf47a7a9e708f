#pragma once
// The account statement: every movement of the player's wallet with its running number, source
// and reference, the balance after it with the signed amount beside it (green in, red out,
// yellow for nothing), and the time in two short lines.
//
// A row template has children 0 to 4; 0, 1, 2 and 4 hold a label on their first child, 3 holds
// the balance label on its first child and the amount label on its second.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace account_wallet {

struct Statement {
  std::string id, user_id, source, source_id, amount, admin_commission, current_wallet,
      added_date, isDeleted;
};
RUMMY_RECORD(Statement, id, user_id, source, source_id, amount, admin_commission, current_wallet,
             added_date, isDeleted)

struct StatementOutputs {
  std::string message;
  std::vector<Statement> statement;
  int code = 0;
};
RUMMY_RECORD(StatementOutputs, message, statement, code)

struct StatementDetails {
  engine::Ref<engine::GameObject> Prefab;
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> go;
  std::vector<engine::Ref<engine::GameObject>> statement;
  bool IsStatement = false;
};

inline constexpr engine::Color kStatementZero{1, 0.92156863f, 0.015686275f, 1};

class StatementController : public engine::ComponentOf<StatementController> {
 public:
  StatementDetails statementDetail;
  StatementOutputs statementOutput;
  Quorvanta::Manager* CurrentPackage = nullptr;  // not owned; unset: the app's record

  // Removes the rows shown and fetches the statement (also bound to a refresh control).
  void OnStatement();
  // The two-line date of a row; text that is not a date in the server's pattern is shown as it
  // came.
  static std::string FormatDateTime(const std::string& inputDateTime);

 protected:
  void start() override;

 private:
  engine::Task<> post_statement();
  void clear_rows();
  void add_row(std::size_t i, const Statement& entry);
};

}  // namespace account_wallet
