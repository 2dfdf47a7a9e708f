// The wallet screens against the real test server over loopback: the QR picture fetched from
// the address the server hands out, a claim refused and then accepted and listed, a
// withdrawal that shows in the log, and the statement read row by row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "account_wallet/add_cash_manager.h"
#include "account_wallet/add_chips.h"
#include "account_wallet/statement_controller.h"
#include "account_wallet/withdrawal_logs.h"
#include "common/backend.h"
#include "common/popup_message.h"
#include "common/secret_values.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "net/http_beast_client.h"
#include "net/net_context.h"
#include "session_lobby/manager.h"
#include "support/testserver_control.h"

namespace {

// Runs the wallet screens against a live test server, one fresh engine and network context per
// test. SetUp resets the server, points the shared backend at it and fills the session by hand, so
// no login screen is needed. Each test builds just the objects its component refers to, wires them
// in, calls the handler a button would call, and lets frames_until drive network and frames until
// the reply shows on screen.
class WalletServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    // Skipping returns from SetUp at once and keeps the test body from running, so the
    // dereferences of server_ below never meet an empty optional.
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    engine_.add_poller([this] { net_.poll(); });
    net::HttpOptions options;
    options.allow_plain_http = true;
    auto& backend = engine_.shared<common::Backend>();
    // url() comes without a trailing slash, as the "/pay/order" check further down also relies on.
    backend.settings.api_base = server_->url() + "/";
    backend.settings.allow_plain_http = true;
    backend.http = std::make_shared<net::BeastHttpClient>(net_, options);
    auto& session = engine_.shared<Quorvanta::Manager>();
    session.TokenLogIn = test_values::kApiToken;
    session.Id = "1001";
    session.Token = test_values::kUserToken;
    session.Mobile = "9000000001";
    session.winning_wallet = "1000";
    engine_.shared<engine::Platform>().memory = std::make_shared<engine::FixedMemory>(0);
  }

  // Each of up to 500 rounds gives the network at most 10 ms and then runs one frame, so a failing
  // wait ends after roughly five seconds plus frame time. The condition is tested before the first
  // round and again after the last, and several times between, so it must have no side effects.
  bool frames_until(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      net_.run_until(done, std::chrono::milliseconds(10));
      engine_.frame(1.0 / 60);
    }
    return done();
  }
  // A box with a label on its child 0.
  engine::GameObject& box(const char* name, engine::GameObject* parent) {
    auto& o = engine_.create_object(name, parent);
    engine_.create_object("Label", &o).add_component<engine::Text>();
    return o;
  }
  std::string last_popup() {
    const auto& recent = engine_.shared<common::PopupMessages>().recent();
    return recent.empty() ? "" : recent.back().text;
  }

  // Declared before engine_ and therefore destroyed after it: the HTTP client held by the engine's
  // shared backend refers to this context.
  net::NetContext net_;
  engine::Engine engine_;
  std::optional<testing_support::TestServer> server_;
};

TEST_F(WalletServerTest, QrPictureAndClaimsRoundTrip) {
  auto& panel = engine_.create_object("AddCash");
  // The panel stays off while its fields are wired, so the manager does not go live with unset
  // references.
  panel.set_active(false);
  auto& manager = panel.add_component<account_wallet::AddCashManager>();
  auto& image = engine_.create_object("QR", &panel).add_component<engine::Image>();
  manager.qrCodeImage = engine::Ref<engine::Image>(&image);
  auto& utr = engine_.create_object("UTR", &panel).add_component<engine::InputField>();
  auto& amount = engine_.create_object("Amount", &panel).add_component<engine::InputField>();
  manager.UTRinputfield = engine::Ref<engine::InputField>(&utr);
  manager.Amountinputfield = engine::Ref<engine::InputField>(&amount);
  auto& rows = engine_.create_object("Rows");
  manager.parent = engine::Ref<engine::GameObject>(&rows);

  panel.set_active(true);
  ASSERT_TRUE(frames_until([&] { return image.sprite().has_value(); }));

  utr.set_text("12345");
  // Pasted unescaped into a form body, this text would read as amount 1 plus a separate price
  // field. The refusal must leave it in the input exactly as typed.
  amount.set_text("1&price=999");
  manager.addcashbutton();
  ASSERT_TRUE(frames_until([&] { return !last_popup().empty(); }));
  EXPECT_EQ(last_popup(), "Enter the 12-digit UTR of your transfer");
  EXPECT_TRUE(panel.active_self());
  EXPECT_EQ(amount.text(), "1&price=999");

  utr.set_text("123456789012");
  amount.set_text("250");
  manager.addcashbutton();
  // The refusal is still the newest popup here, so waiting for a non-empty popup would pass at
  // once; the closing panel marks the second reply.
  ASSERT_TRUE(frames_until([&] { return !panel.active_self(); }));
  EXPECT_EQ(last_popup(), std::string("Request received") +
                              account_wallet::AddCashManager::kThanks);

  panel.set_active(true);
  manager.purchaehistorybutton();
  // One row, not two: the refused claim must leave no entry.
  ASSERT_TRUE(frames_until([&] { return rows.child_count() == 1; }));
  EXPECT_EQ(manager.historyResponse.purchase_history.at(0).utr, "123456789012");
  EXPECT_EQ(manager.historyResponse.purchase_history.at(0).status, "0");
}

TEST_F(WalletServerTest, PaymentPageOrderIsHandedToTheDeviceAndItsStatusRead) {
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  // Installed before the order is placed, so the address is recorded for the check instead of
  // being opened.
  engine_.shared<engine::Platform>().url_opener = opener;
  auto& object = engine_.create_object("Shop");
  auto& shop = object.add_component<account_wallet::AddChips>();
  shop.content = engine::Ref<engine::GameObject>(&engine_.create_object("Content", &object));
  shop.statustext = engine::Ref<engine::GameObject>(&box("Status", &object));
  // Hidden first, so that its becoming active can only mean the status was shown.
  shop.statustext->set_active(false);
  // The plans must have arrived before at(1) picks the second one, since at() throws on a short
  // list.
  ASSERT_TRUE(frames_until([&] { return shop.tableobjects.size() == 3; }));
  shop.PlaceOrder(shop.PlanDetails.PlanDetails.at(1).id);
  ASSERT_TRUE(frames_until([&] { return !opener->opened().empty(); }));
  EXPECT_EQ(opener->opened().at(0), server_->url() + "/pay/order?id=1");
  shop.checkstatus();
  ASSERT_TRUE(frames_until([&] { return shop.statustext->active_self(); }));
  EXPECT_EQ(shop.statustext->child(0)->get_component<engine::Text>()->text(),
            "Order 1 is waiting for its payment");
}

TEST_F(WalletServerTest, WithdrawalShowsInTheLog) {
  auto& object = engine_.create_object("Withdrawal");
  auto& screen = object.add_component<account_wallet::WithDrawalLogs>();
  auto& message = engine_.create_object("Message", &object);
  // The screen is given only Message and has to reach the text through this nesting, so the order
  // matters: Title is created first, Text second.
  auto& holder = engine_.create_object("Box", &message);
  engine_.create_object("Title", &holder).add_component<engine::Text>();
  auto& text = engine_.create_object("Text", &holder).add_component<engine::Text>();
  screen.Redeem_Detail.MessagePanel = engine::Ref<engine::GameObject>(&message);
  auto& log_rows = engine_.create_object("LogRows", &object);
  screen.WithDrawalLogsDetial.Parent = engine::Ref<engine::GameObject>(&log_rows);
  auto& option = engine_.create_object("Option", &object);
  auto& redeem = option.add_component<account_wallet::Redeem>();
  redeem.Redeem_Id = "1";
  // Within the winning_wallet of 1000 set in SetUp.
  redeem.amount = "100";
  engine_.frame(1.0 / 60);

  redeem.RedeemClick();
  ASSERT_TRUE(frames_until([&] { return !text.text().empty(); }));
  EXPECT_EQ(text.text(), "Your withdrawal request has been sent");
  screen.OnOk();  // Index_Ok is 1 after the press: the log
  ASSERT_TRUE(frames_until([&] { return log_rows.child_count() == 1; }));
  EXPECT_EQ(screen.WithDrawalLogsOutput.data.at(0).redeem_id, "1");
}

TEST_F(WalletServerTest, StatementRowsFromTheServer) {
  auto& panel = engine_.create_object("Statement");
  auto& controller = panel.add_component<account_wallet::StatementController>();
  auto& rows = engine_.create_object("Rows", &panel);
  // The panel is already active, but no frame has run yet, so the row parent is in place before
  // the first one.
  controller.statementDetail.Parent = engine::Ref<engine::GameObject>(&rows);
  ASSERT_TRUE(frames_until([&] { return rows.child_count() == 3; }));
  // Compared as text, so the trailing zero must survive.
  EXPECT_EQ(controller.statementOutput.statement.at(2).amount, "15.50");
}

}  // namespace
