/*
 * Checks how a wallet statement becomes rows: the date text on its own first, then the whole panel
 * fed by scripted replies. The panel asks for its statement when it starts and again at each
 * OnStatement(), and a new listing replaces the rows of the old one. Replies must therefore be set
 * before the first frames run.
 */
#include "account_wallet/statement_controller.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/money_text.h"
#include "account_wallet/row_list.h"
#include "wallet_rows.h"

namespace account_test {
namespace {

using account_wallet::StatementController;
using net::FakeHttpClient;

TEST(StatementDate, TwoLinesOfDayMonthYearAndTwelveHourTime) {
  struct Case {
    const char* input;
    const char* shown;
  };
  // Hours go from 24 to 12: 14 becomes 02 PM, 00 becomes 12 AM, 12 stays 12 PM, and the seconds
  // are dropped. The 29th of February is accepted for 2000, which divides by 400, but not for
  // 1900, which divides only by 100. Fields need their full width, so "2024-3-5" is returned
  // unchanged.
  const Case cases[] = {
      {"2024-03-05 14:07:09", "05-Mar-24\n02.07 PM"},
      {"2024-12-31 00:30:00", "31-Dec-24\n12.30 AM"},
      {"2024-06-01 12:00:00", "01-Jun-24\n12.00 PM"},
      {"2024-06-01 11:59:00", "01-Jun-24\n11.59 AM"},
      {"2024-02-29 23:59:59", "29-Feb-24\n11.59 PM"},
      {"2000-02-29 01:00:00", "29-Feb-00\n01.00 AM"},
      // Not dates in the pattern: shown as they came.
      {"2023-02-29 10:00:00", "2023-02-29 10:00:00"},
      {"1900-02-29 10:00:00", "1900-02-29 10:00:00"},
      {"2024-13-01 10:00:00", "2024-13-01 10:00:00"},
      {"2024-04-31 10:00:00", "2024-04-31 10:00:00"},
      {"2024-03-05 24:00:00", "2024-03-05 24:00:00"},
      {"2024-03-05T14:07:09", "2024-03-05T14:07:09"},
      {"2024-3-5 14:07:09", "2024-3-5 14:07:09"},
      {"2024-03-05 14:07", "2024-03-05 14:07"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StatementController::FormatDateTime(c.input), c.shown);
}

TEST(StatementDate, MonthAbbreviations) {
  EXPECT_EQ(account_wallet::GetMonthAbbreviation(1), "Jan");
  EXPECT_EQ(account_wallet::GetMonthAbbreviation(9), "Sep");
  EXPECT_EQ(account_wallet::GetMonthAbbreviation(12), "Dec");
  // Months count from 1, so 0 and 13 are the nearest values outside the range and give an empty
  // text.
  EXPECT_EQ(account_wallet::GetMonthAbbreviation(0), "");
  EXPECT_EQ(account_wallet::GetMonthAbbreviation(13), "");
}

// The panel is active from the start, so the first run_frames() triggers a listing without a call
// to OnStatement().
class StatementTest : public AccountTest {
 protected:
  StatementTest() {
    auto& panel = engine.create_object("Statement");
    controller = &panel.add_component<StatementController>();
    rows = &engine.create_object("Rows", &panel);
    auto& row = row_template(engine, panel, 5);
    // A second label on cell 3: sub-index 0 holds the current wallet and sub-index 1 the signed
    // amount.
    engine.create_object("Amount", row.child(3)).add_component<engine::Text>();
    controller->statementDetail.Prefab = engine::Ref<engine::GameObject>(&row);
    controller->statementDetail.Parent = engine::Ref<engine::GameObject>(rows);
  }
  StatementController* controller = nullptr;
  engine::GameObject* rows = nullptr;
};

// Builds an accepted reply with one entry per amount. Amounts are pasted between quotes without
// escaping, so they must not contain quotes or backslashes. An empty list gives "statement":[].
std::string statement_of(const std::vector<std::string>& amounts) {
  std::string body = R"({"code":200,"message":"ok","statement":[)";
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    if (i) body += ",";
    body += R"({"source":"game","source_id":"g)" + std::to_string(i) +
            R"(","current_wallet":"1000","added_date":"2024-03-05 14:07:09","amount":")" +
            amounts[i] + R"("})";
  }
  return body + "]}";
}

TEST_F(StatementTest, SignedAmountsWithTheirColoursAndRowsThatCannotBeRead) {
  http->reply("/api/User/getStatement",
              FakeHttpClient::success(statement_of({"25", "-25", "0", "12.50", "100.00", "abc"})));
  run_frames(4);  // the panel lists when it starts
  // The shown numbers count from 1, while the row objects are named from 0: the row showing "6" is
  // named "5", as checked below.
  EXPECT_EQ(column(*rows, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(column(*rows, 2), (std::vector<std::string>{"g0", "g1", "g2", "g3", "g4", "g5"}));
  EXPECT_EQ(column(*rows, 3, 0)[0], "1000");
  // Trailing zeros go, so "12.50" shows as +12.5 and "100.00" as +100. The unreadable "abc" keeps
  // its text and takes the colour of a zero amount, and its row is still listed.
  EXPECT_EQ(column(*rows, 3, 1),
            (std::vector<std::string>{" ( +25 )", " ( -25 )", " ( 0 )", " ( +12.5 )", " ( +100 )",
                                      " ( abc )"}));
  EXPECT_EQ(column(*rows, 4)[0], "05-Mar-24\n02.07 PM");
  const engine::Color yellow = account_wallet::kStatementZero;
  const engine::Color expected[] = {account_wallet::kGreen, account_wallet::kRed, yellow,
                                    account_wallet::kGreen, account_wallet::kGreen, yellow};
  for (std::size_t i = 0; i < 6; ++i) {
    const engine::Color c = label_of(*rows->child(i), 3, 1)->color();
    EXPECT_EQ(c, expected[i]) << "row " << i;
  }
  EXPECT_EQ(rows->child(5)->name(), "5");
  EXPECT_TRUE(controller->statementDetail.IsStatement);
}

TEST_F(StatementTest, RefreshLeavesOnlyTheNewRowsAndAFailedOneLeavesThePanelEmpty) {
  http->reply("/api/User/getStatement", FakeHttpClient::success(statement_of({"1", "2", "3"})));
  run_frames(4);
  // The new reply has one entry, so the expected single row shows both that the three old rows
  // went and that the second of the two replies did not add its row to the first's.
  http->reply("/api/User/getStatement", FakeHttpClient::success(statement_of({"7"})));
  controller->OnStatement();
  controller->OnStatement();  // two refreshes whose replies both arrive
  run_frames(4);
  EXPECT_EQ(column(*rows, 3, 1), (std::vector<std::string>{" ( +7 )"}));

  http->reply("/api/User/getStatement",
              FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  // The row from the last good listing must not stay on screen when the request fails.
  controller->OnStatement();
  run_frames(4);
  EXPECT_TRUE(column(*rows, 0).empty());
}

TEST_F(StatementTest, EmptyStatementLeavesThePanelEmptyAndMarksTheListing) {
  http->reply("/api/User/getStatement", FakeHttpClient::success(statement_of({})));
  run_frames(4);
  EXPECT_TRUE(column(*rows, 0).empty());
  // An empty list that the server accepted still counts as a listing.
  EXPECT_TRUE(controller->statementDetail.IsStatement);
  EXPECT_EQ(names_of(http->requests_to("/api/User/getStatement").at(0).fields),
            (std::vector<std::string>{"user_id", "token"}));
}

}  // namespace
}  // namespace account_test
