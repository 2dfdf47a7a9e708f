/*
 * Fetches the account statement and shows it as rows cloned from a template. start and the refresh
 * control both go through OnStatement, which clears the rows at once and starts post_statement;
 * when the reply arrives, that coroutine stores it and calls add_row for its entries. The row
 * objects are tracked in statementDetail.statement, which clear_rows uses to destroy them.
 */
#include "account_wallet/statement_controller.h"

#include "account_wallet/money_text.h"
#include "account_wallet/row_list.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

void StatementController::start() { OnStatement(); }

void StatementController::OnStatement() {
  clear_rows();
  start_step(post_statement());
}

std::string StatementController::FormatDateTime(const std::string& inputDateTime) {
  return format_date_time(inputDateTime).value_or(inputDateTime);
}

void StatementController::clear_rows() {
  // Row objects are destroyed only while IsStatement is set, but the vector is emptied regardless.
  // post_statement therefore sets the flag before it clears; otherwise rows could stay on screen
  // with nothing tracking them.
  if (statementDetail.IsStatement)
    for (auto& row : statementDetail.statement)
      if (row) row->destroy();
  statementDetail.statement.clear();
}

engine::Task<> StatementController::post_statement() {
  Quorvanta::RestRequest request{"api/User/getStatement"};
  request.form.add_user_id().add_token();
  request.check_invalid = true;
  auto result = co_await Quorvanta::post_rest<StatementOutputs>(&engine(), std::move(request));
  // A failed request leaves the list empty, as OnStatement has already removed the rows, while
  // statementOutput keeps the last good reply.
  if (!result.ok()) co_return;
  statementOutput = std::move(*result.reply);
  // A second refresh whose reply lands after this one's would otherwise add its rows to
  // these: each reply shows only its own.
  statementDetail.IsStatement = true;
  clear_rows();
  for (std::size_t i = 0; i < statementOutput.statement.size(); ++i)
    add_row(i, statementOutput.statement[i]);
  statementDetail.IsStatement = true;
}

void StatementController::add_row(std::size_t i, const Statement& entry) {
  engine::GameObject& row = clone_row(engine(), statementDetail.Prefab, statementDetail.Parent.get());
  row.set_name(std::to_string(i));
  statementDetail.go = engine::Ref<engine::GameObject>(&row);
  statementDetail.statement.emplace_back(&row);

  // The running number starts at 1 while the object's name starts at 0: the first entry is named
  // "0" and shows 1.
  set_row_label(row, 0, std::to_string(i + 1));
  set_row_label(row, 1, entry.source);
  set_row_label(row, 2, entry.source_id);
  if (engine::Text* balance = row_label(row, 3, 0)) balance->set_text(entry.current_wallet);
  if (engine::Text* amount = row_label(row, 3, 1)) {
    const std::optional<float> a = parse_amount(entry.amount);
    if (!a) {
      // Shown as it came rather than dropping the row or the rest of the statement.
      engine::log::debug("RES_Check + statement row " + std::to_string(i) +
                         ": amount is not a number");
      amount->set_text(" ( " + entry.amount + " )");
      amount->set_color(kStatementZero);
    } else {
      amount->set_text(*a > 0 ? " ( +" + plain_number(*a) + " )" : " ( " + plain_number(*a) + " )");
      // Exactly zero is neither green nor red and takes the same colour as an amount that could
      // not be parsed.
      amount->set_color(*a > 0 ? kGreen : *a < 0 ? kRed : kStatementZero);
    }
  }
  set_row_label(row, 4, FormatDateTime(entry.added_date));
}

}  // namespace account_wallet
