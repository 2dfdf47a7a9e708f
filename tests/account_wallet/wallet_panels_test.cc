/*
 * Presses the buttons of the wallet that build_wallet_panels() makes, so the wiring between menu,
 * panels and rows is tested instead of a hand-made scene. Replies are set before the press that
 * opens the panel needing them.
 */
#include "account_wallet/wallet_panels.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "engine/ui_button.h"

namespace account_test {
namespace {

using net::FakeHttpClient;

class WalletPanelsTest : public AccountTest {
 protected:
  WalletPanelsTest() { wallet = account_wallet::build_wallet_panels(engine.scene_root()); }

  // False if the menu has no such child, if the child has no button, or if press() itself returns
  // false, so callers assert on it before looking at a panel.
  bool press(const char* name) {
    engine::GameObject* obj = wallet.menu->find_child(name);
    auto* b = obj ? obj->get_component<engine::Button>() : nullptr;
    return b && b->press();
  }

  account_wallet::WalletPanels wallet;
};

TEST_F(WalletPanelsTest, MenuOpensEachPanelAndCloseHidesIt) {
  run_frames(1);
  for (auto* panel : {&wallet.shop, &wallet.deposit, &wallet.withdrawal, &wallet.statement})
    EXPECT_FALSE((*panel)->active_self());
  http->reply("/api/plan", FakeHttpClient::success(
                               R"({"code":200,"PlanDetails":[{"id":"1","coin":"100","price":"9"}]})"));
  ASSERT_TRUE(press("AddChips"));
  run_frames(3);
  EXPECT_TRUE(wallet.shop->active_self());
  EXPECT_EQ(wallet.chips->tableobjects.size(), 1u);
  // Checked without running a frame: the panel must be hidden as soon as press() returns.
  wallet.shop->find_descendant("Close")->get_component<engine::Button>()->press();
  EXPECT_FALSE(wallet.shop->active_self());

  ASSERT_TRUE(press("Statement"));
  run_frames(3);
  EXPECT_EQ(http->requests_to("/api/User/getStatement").size(), 1u);
  ASSERT_TRUE(press("Deposit"));
  run_frames(3);
  EXPECT_EQ(http->requests_to("/api/Plan/get_qr").size(), 1u);
}

// A cloned option row's button runs its own Redeem, whose picture is the clone's.
TEST_F(WalletPanelsTest, WithdrawOptionRowsPressTheirOwnOption) {
  // The option below costs 50, so a winning balance of 10 makes its button refuse.
  session().winning_wallet = "10";
  http->reply("/api/Redeem/list",
              FakeHttpClient::success(
                  R"({"code":200,"List":[{"id":"r1","img":"","title":"UPI","amount":"50"}]})"));
  run_frames(1);
  ASSERT_TRUE(press("Withdraw"));
  run_frames(3);
  const auto& rows = wallet.withdrawals->Redeem_Detail.HistroyDetail.Clone;
  // One row is required before rows[0] is used.
  ASSERT_EQ(rows.size(), 1u);
  engine::GameObject* pick = rows[0]->child(2);
  auto* redeem = pick->get_component<account_wallet::Redeem>();
  ASSERT_NE(redeem, nullptr);
  EXPECT_EQ(redeem->redeem_Image.get(), rows[0]->child(0)->get_component<engine::Image>());
  // No frames follow, so the notice must come from the balance check made during the press, not
  // from a server reply.
  pick->get_component<engine::Button>()->press();
  auto* notice = wallet.withdrawals->WithDrawalLogsDetial.NoLogsFound.get();
  EXPECT_TRUE(notice->active_self());
  EXPECT_EQ(notice->child(0)->get_component<engine::Text>()->text(), "Insufficient coin");
}

}  // namespace
}  // namespace account_test
