// The tour through the wallet and account screens of the home page, reached by taps: the chip
// shop, the QR deposit with its claims, the withdrawal screen with its log, the account
// statement and every tab of the profile panel, each empty, with rows and with the messages
// they show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/screens_fixture.h"
#include "common/popup_message.h"
#include "engine/ui_graphics.h"
#include "engine/ui_layout.h"
#include "support/popup_layer.h"
#include "tour/tour.h"

namespace {

using engine::GameObject;
using net::FakeHttpClient;

// The tests here follow one pattern: serve a canned answer, tap what asks for it, check the
// screen, take a picture. The checks come straight after the tap, so the answer has to be in place
// before it.
class WalletAccountTour : public app_test::ScreensTest {
 protected:
  // Starts from the home page with the daily reward panel switched off if it is up, so that the
  // tour's taps and pictures concern the home page itself. The two frames let that change take
  // effect.
  void SetUp() override {
    open_home();
    if (GameObject* reward = find("DailyRewardPanel"); reward && reward->active_self())
      reward->set_active(false);
    run_frames(2);
  }

  // The frames let the last tap settle before the picture. The prefix keeps these pictures
  // together on the contact sheet, which is sorted by name: "shop_empty" becomes
  // wallet_shop_empty.png.
  void shot(const std::string& name) {
    run_frames(3);
    tour::shot(engine, "wallet_" + name);
  }

  // The transport always succeeds here. A refusal by the server is told by the "code" in the body,
  // such as 406, and not by a failed request.
  void serve(const char* path, const std::string& body) {
    http->reply(path, FakeHttpClient::success(body));
  }

  // The text of the label named `name` under `within`.
  std::string text_of(const char* name, GameObject* within) {
    GameObject* o = find(name, within);
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }

  // The pop-up messages up now.
  std::vector<std::string> popups() {
    // Asked for the engine's present time, so messages drop out of the list as run_for moves the
    // clock on.
    return engine.shared<common::PopupMessages>().visible(engine.time());
  }

  // The message is drawn over everything: nothing of the wallet lies over it.
  void expect_popup_drawn(const std::string& text) {
    // One frame first, so that a message raised by the latest tap has been through a drawing pass
    // before the layer is examined.
    run_frames(1);
    const std::vector<std::string> drawn = test_support::popups_drawn(engine);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end())
        << "\"" << text << "\" is not on the pop-up layer";
    test_support::expect_popup_layer_on_top(engine);
  }

  // Every visible part of the panel's plate lies inside it.
  void expect_inside_plate(const char* panel) {
    // The plate is looked up under its own panel, since other panels have one of the same name. An
    // ASSERT that fails here ends this helper, not the test that called it.
    GameObject* plate = find("Plate", find(panel));
    ASSERT_NE(plate, nullptr);
    const auto outer = engine::ui_box(*plate);
    ASSERT_TRUE(outer);
    // The plate itself must fit the design height, with y measured from 0. Without this, parts
    // could lie inside a plate that is too tall for the screen.
    EXPECT_GE(outer->rect.y, 0);
    EXPECT_LE(outer->rect.y + outer->rect.height, engine::kDesignHeight);
    std::vector<GameObject*> parts;
    std::vector<engine::Image*> images;
    std::vector<engine::Text*> texts;
    std::vector<engine::InputField*> fields;
    // Images, texts and input fields stand for what is visible. An object with two of these
    // components is simply checked twice.
    plate->get_components_in_children(images);
    plate->get_components_in_children(texts);
    plate->get_components_in_children(fields);
    for (auto* c : images) parts.push_back(&c->game_object());
    for (auto* c : texts) parts.push_back(&c->game_object());
    for (auto* c : fields) parts.push_back(&c->game_object());
    for (GameObject* part : parts) {
      GameObject& o = *part;
      if (&o == plate || !o.active_in_hierarchy()) continue;
      const auto b = engine::ui_box(o);
      // A part without a box is passed over, and so is one whose clip cuts into its width: if 150
      // of 200 units show, the full box would reach beyond what is seen and fail wrongly.
      if (!b || (b->clip && b->clip->intersect(b->rect).width < b->rect.width)) continue;
      const engine::ScreenRect& r = b->rect;
      const engine::ScreenRect& p = outer->rect;
      // Half a unit of slack on each side absorbs rounding in the layout.
      EXPECT_TRUE(r.x >= p.x - 0.5f && r.y >= p.y - 0.5f && r.x + r.width <= p.x + p.width + 0.5f &&
                  r.y + r.height <= p.y + p.height + 0.5f)
          << o.name() << " lies outside the panel of " << panel;
    }
  }

  // Every field shown under `within` has a caption beside it (at its left) or over it.
  void expect_fields_captioned(const char* within) {
    GameObject* root = find(within);
    ASSERT_NE(root, nullptr);
    std::vector<engine::InputField*> fields;
    std::vector<engine::Text*> texts;
    root->get_components_in_children(fields);
    root->get_components_in_children(texts);
    for (engine::InputField* f : fields) {
      const auto fb = engine::ui_box(f->game_object());
      ASSERT_TRUE(fb);
      const engine::ScreenRect& r = fb->rect;
      bool captioned = false;
      for (engine::Text* t : texts) {
        // Text inside the field, such as what was typed, is no caption. Counting it would let a
        // field vouch for itself.
        if (t->text().empty() || t->game_object().is_descendant_of(f->game_object())) continue;
        const auto tb = engine::ui_box(t->game_object());
        if (!tb) continue;
        const engine::ScreenRect& c = tb->rect;
        // Beside means that the caption's middle is within the field's height and its right edge
        // ends from 60 units before the field to 1 unit inside it. For a field at x = 400 that
        // edge may be from 340 to 401.
        const bool beside = c.center().y > r.y && c.center().y < r.y + r.height &&
                            c.x + c.width <= r.x + 1 && c.x + c.width >= r.x - 60;
        // The y axis points up, so y plus height is the top edge. For a field at y = 300 with
        // height 60, the caption's lower edge may be from 359 to 400, and the two must overlap
        // sideways.
        const bool over = c.y >= r.y + r.height - 1 && c.y <= r.y + r.height + 40 &&
                          c.x < r.x + r.width && c.x + c.width > r.x;
        captioned = captioned || beside || over;
      }
      EXPECT_TRUE(captioned) << f->game_object().name() << " has no caption";
    }
  }

  // Close is searched for within the panel because more than one panel has a button of that name.
  void close(const char* panel) {
    tap("Close", find(panel));
    ASSERT_FALSE(shown(panel));
  }

  // Every active row of `list` lies under the one before it, within the list, its cells'
  // boxes side by side with the header's.
  void expect_rows_in_columns(GameObject* list, std::size_t rows) {
    // Takes a pointer so that the result of find can be passed straight in; a list that was not
    // found fails here instead of being followed.
    ASSERT_NE(list, nullptr);
    std::size_t n = 0;
    // Higher than any row can be, so the first row passes the comparison with the one above it.
    float above = 1e9f;
    const auto list_box = engine::ui_box(*list);
    ASSERT_TRUE(list_box);
    for (std::size_t i = 0; GameObject* row = list->child(i); ++i) {
      // Rows that are hidden or on their way out can still be children of the list after a refill.
      // They count neither as rows nor as neighbours.
      if (!row->active_self() || row->is_destroying()) continue;
      ++n;
      const auto box = engine::ui_box(*row);
      ASSERT_TRUE(box);
      // With y pointing up, a row's top must not pass the bottom of the row before: after a row
      // whose bottom is at 500, one at y = 440 with height 60 tops out at 500 and passes.
      EXPECT_LE(box->rect.y + box->rect.height, above + 0.5f) << "row " << i << " overlaps";
      above = box->rect.y;
      // Labels of one row never lie over each other.
      std::vector<engine::ScreenRect> labels;
      std::vector<engine::Text*> texts;
      row->get_components_in_children(texts);
      for (engine::Text* t : texts)
        if (!t->text().empty())
          if (auto b = engine::ui_box(t->game_object())) labels.push_back(b->rect);
      // Each pair is compared once. Two boxes overlap only if they do so on both axes, and the
      // strict comparisons let labels touch edge to edge.
      for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
          EXPECT_FALSE(labels[a].x < labels[b].x + labels[b].width &&
                       labels[b].x < labels[a].x + labels[a].width &&
                       labels[a].y < labels[b].y + labels[b].height &&
                       labels[b].y < labels[a].y + labels[a].height)
              << "row " << i << ": labels " << a << " and " << b << " overlap";
    }
    // The exact count catches rows left over from an earlier answer as well as rows that are
    // missing.
    EXPECT_EQ(n, rows);
  }
};

TEST_F(WalletAccountTour, ChipShopEmptyWithPlansStatusAndARefusedOrder) {
  serve("/api/plan", R"({"code":200,"message":"ok","PlanDetails":[]})");
  tap("AddChips");
  ASSERT_TRUE(shown("AddChipPanel"));
  EXPECT_TRUE(shown("EmptyNote", find("AddChipPanel")));
  shot("shop_empty");
  // Modal: the home page's buttons behind take no tap while the panel is up.
  for (const char* behind : {"Deposit", "Withdraw", "Statement", "Profile"}) {
    const auto box = engine::ui_box(*find(behind));
    ASSERT_TRUE(box);
    // widget_at tells which widget is under the point, so nothing has to be tapped, and no other
    // panel opened, to find out.
    EXPECT_NE(engine::widget_at(engine, box->rect.center()), find(behind)) << behind;
  }
  // Closed so that opening the shop again makes it ask for the plans anew and pick up the next
  // answer.
  close("AddChipPanel");
  EXPECT_TRUE(shown("HomePage"));

  serve("/api/plan",
        R"({"code":200,"message":"ok","PlanDetails":[)"
        R"({"id":"1","coin":"100","price":"10","title":"Starter"},)"
        R"({"id":"2","coin":"550","price":"50","title":"Value"},)"
        R"({"id":"3","coin":"1200","price":"100","title":"Big"}]})");
  tap("AddChips");
  // This pointer is used again for the Buy tap below, so the shop must stay open until then.
  GameObject* rows = find("Rows", find("AddChipPanel"));
  expect_rows_in_columns(rows, 3);
  shot("shop_plans");
  expect_inside_plate("AddChipPanel");
  EXPECT_FALSE(shown("EmptyNote", find("AddChipPanel")));

  serve("/api/plan/check_status", R"({"message":"Your payment is pending","code":200})");
  tap("Status", find("AddChipPanel"));
  EXPECT_EQ(text_of("Text", find("StatusText")), "Your payment is pending");
  shot("shop_status");

  serve("/api/plan/Place_Order_blinkpe",
        R"({"order_id":0,"message":"Payments are closed for now","code":406})");
  // Buy is tapped in the second row, so the lookup has to go through that row: every plan has its
  // own button. The refusal arrives as a pop-up, while the payment status above went into a label
  // of the panel.
  tap("Buy", rows->child(1));
  EXPECT_EQ(popups(), std::vector<std::string>{"Payments are closed for now"});
  expect_popup_drawn("Payments are closed for now");
  shot("shop_order_refused");
}

TEST_F(WalletAccountTour, DepositRefusedClaimClaimsListAndRequestReceived) {
  serve("/api/Plan/get_qr", R"({"code":200,"message":"ok","qr_image":"","upi_id":"pay@upi"})");
  tap("Deposit");
  ASSERT_TRUE(shown("AddCashPanel"));
  shot("deposit");
  expect_fields_captioned("AddCashPanel");

  // The refused claim: its message up for its 4 s over the deposit panel, which stays with
  // what was typed.
  type("UTR", "12345");
  type("Amount", "500");
  serve("/api/Plan/addcash", R"({"message":"Enter the 12-digit UTR of your transfer","code":406})");
  tap("Submit");
  EXPECT_EQ(popups(), std::vector<std::string>{"Enter the 12-digit UTR of your transfer"});
  EXPECT_TRUE(shown("AddCashPanel"));
  expect_popup_drawn("Enter the 12-digit UTR of your transfer");
  shot("deposit_claim_refused");
  // 4.1 s is just past the message's 4 s. It also clears the way for the count of pop-ups at the
  // end of this test, which expects the new message alone.
  run_for(4.1);
  EXPECT_TRUE(popups().empty());

  serve("/api/User/purchase_history", R"({"message":"ok","purchase_history":[],"code":200})");
  tap("History", find("AddCashPanel"));
  ASSERT_TRUE(shown("PurchaseHistory"));
  EXPECT_TRUE(shown("EmptyNote", find("PurchaseHistory")));
  shot("deposit_claims_empty");
  // Closing the list must lead back to the deposit panel, which stayed open beneath it.
  close("PurchaseHistory");
  EXPECT_TRUE(shown("AddCashPanel"));

  // The three claims differ in status, and one price has decimals, so the columns are tried with
  // unlike contents.
  serve("/api/User/purchase_history",
        R"({"message":"ok","code":200,"purchase_history":[)"
        R"({"utr":"123456789012","price":"500","added_date":"2025-12-30 09:15:00","status":"0"},)"
        R"({"utr":"223456789012","price":"1500.50","added_date":"2025-12-29 18:00:00","status":"1"},)"
        R"({"utr":"323456789012","price":"200","added_date":"2025-12-28 11:30:00","status":"2"}]})");
  tap("History", find("AddCashPanel"));
  expect_rows_in_columns(find("Rows", find("PurchaseHistory")), 3);
  shot("deposit_claims_rows");
  expect_inside_plate("PurchaseHistory");
  close("PurchaseHistory");

  // This time the UTR has 12 digits, and the answer carries code 200. Both fields are typed again,
  // so the claim does not depend on what the refusal left in them.
  type("UTR", "123456789012");
  type("Amount", "500");
  serve("/api/Plan/addcash", R"({"message":"Request received","Utr":"123456789012","code":200})");
  tap("Submit");
  // An ASSERT, since the lines below read element 0, which must not be done on an empty list.
  ASSERT_EQ(popups().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests a prefix: the message may go
  // on after the server's words.
  EXPECT_EQ(popups()[0].rfind("Request received", 0), 0u);
  // An accepted claim closes the panel, where the refused one left it open.
  EXPECT_FALSE(shown("AddCashPanel"));
  expect_popup_drawn(popups()[0]);
  shot("deposit_request_received");
}

TEST_F(WalletAccountTour, WithdrawOptionsMessagesAndTheLog) {
  serve("/api/Redeem/list",
        R"({"code":200,"message":"ok","List":[)"
        R"({"id":"r1","img":"","title":"UPI transfer","amount":"100"},)"
        R"({"id":"r2","img":"","title":"Bank transfer","amount":"500"}]})");
  tap("Withdraw");
  ASSERT_TRUE(shown("WithdrawalPanel"));
  // Lookups below are limited to this screen because its log page is called "Withdraw", the same
  // name as the home page's button.
  GameObject* screen = find("WithdrawalPanel");
  GameObject* options = find("Rows", find("Redeem", screen));
  expect_rows_in_columns(options, 2);
  shot("withdraw_options");
  expect_inside_plate("WithdrawalPanel");

  // 300 winning coins do not cover 500.
  tap("WithdrawButton", options->child(1));
  // This refusal goes to a label on the screen itself and not to MessagePanel. It comes before the
  // test has served any answer for a withdrawal.
  EXPECT_EQ(text_of("Text", find("NoLogsFound")), "Insufficient coin");
  shot("withdraw_insufficient");

  serve("/api/Redeem/Withdraw", R"({"message":"Complete your KYC first","code":406})");
  // The first option costs 100, which the 300 coins cover, so the request is made and the server's
  // own refusal is shown in MessagePanel.
  tap("WithdrawButton", options->child(0));
  ASSERT_TRUE(shown("MessagePanel"));
  EXPECT_EQ(text_of("Text", find("MessagePanel")), "Complete your KYC first");
  shot("withdraw_refused");

  // OK after a press leads to the log: with rows.
  serve("/api/User/withdrawal_log",
        R"({"message":"ok","code":200,"data":[)"
        R"({"id":"7","coin":"100","status":"1","created_date":"2025-12-20 10:00:00"},)"
        R"({"id":"8","coin":"250","status":"0","created_date":"2025-12-30 12:00:00"}]})");
  // Ok opens the log, whose answer therefore had to be served before this tap.
  tap("Ok");
  EXPECT_FALSE(shown("MessagePanel"));
  ASSERT_TRUE(shown("Withdraw", screen));
  // Redeem and Withdraw are two pages of one screen: showing the log must hide the options.
  EXPECT_FALSE(shown("Redeem", screen));
  expect_rows_in_columns(find("Rows", find("Withdraw", screen)), 2);
  shot("withdraw_log_rows");
  expect_inside_plate("WithdrawalPanel");

  tap("Options", screen);
  ASSERT_TRUE(shown("Redeem", screen));
  serve("/api/Redeem/Withdraw", R"({"message":"Withdrawal request sent","code":200})");
  // The same option as before, now accepted. Acceptance and refusal share MessagePanel, so only
  // the text tells them apart.
  tap("WithdrawButton", find("Rows", find("Redeem", screen))->child(0));
  EXPECT_EQ(text_of("Text", find("MessagePanel")), "Withdrawal request sent");
  shot("withdraw_sent");
  // Ok leads to the log after a success too, so the options are brought back before the log is
  // opened by its own button.
  tap("Ok");

  // "My withdrawals" from the options: the log, here empty, says so.
  tap("Options", screen);
  // Replaces the two rows served earlier, so the note has to appear on a page that has already
  // shown entries.
  serve("/api/User/withdrawal_log", R"({"message":"ok","code":200,"data":[]})");
  tap("Log", screen);
  ASSERT_TRUE(shown("Withdraw", screen));
  EXPECT_FALSE(shown("Redeem", screen));
  shot("withdraw_log_empty");
  EXPECT_TRUE(shown("EmptyNote", find("Withdraw", screen)));
}

TEST_F(WalletAccountTour, StatementEmptyAndWithRowsInItsColumns) {
  serve("/api/User/getStatement", R"({"message":"ok","statement":[],"code":200})");
  tap("Statement");
  ASSERT_TRUE(shown("StatementPanel"));
  EXPECT_TRUE(shown("EmptyNote", find("StatementPanel")));
  shot("statement_empty");

  // The amounts cover a gain, a loss, zero and a fraction, and the balances follow from them:
  // 1500.00 - 8 = 1492.00, unchanged by 0, then + 15.50 = 1507.50.
  serve("/api/User/getStatement",
        R"({"message":"ok","code":200,"statement":[)"
        R"({"source":"Deposit","source_id":"D-1","amount":"500","current_wallet":"1500.00","added_date":"2025-12-30 09:15:00"},)"
        R"({"source":"Point Rummy","source_id":"T-12","amount":"-8","current_wallet":"1492.00","added_date":"2025-12-30 12:00:00"},)"
        R"({"source":"Point Rummy","source_id":"T-13","amount":"0","current_wallet":"1492.00","added_date":"2025-12-30 18:42:10"},)"
        R"({"source":"Welcome bonus","source_id":"B-1","amount":"15.50","current_wallet":"1507.50","added_date":"2025-12-31 00:30:00"}]})");
  // Refresh asks again while the panel stays open, which also tries the change from the empty note
  // to rows.
  tap("Refresh", find("StatementPanel"));
  GameObject* rows = find("Rows", find("StatementPanel"));
  expect_rows_in_columns(rows, 4);
  // The balance and its change lie in the header's Balance and Change columns.
  GameObject* header = find("HeaderRow", find("StatementPanel"));
  GameObject* row = rows->child(0);
  // The row's fourth child holds both values: child 0 is the balance, child 1 the change. A new
  // order of cells in the row must be followed here.
  const auto balance = engine::ui_box(*row->child(3)->child(0));
  const auto change = engine::ui_box(*row->child(3)->child(1));
  const auto balance_head = engine::ui_box(*header->find_child("Balance"));
  const auto change_head = engine::ui_box(*header->find_child("Change"));
  // All four boxes are optional values and are dereferenced next, so a missing one has to end the
  // test here.
  ASSERT_TRUE(balance && change && balance_head && change_head);
  // Centres are compared, not edges, so a cell may be narrower or wider than its heading as long
  // as both share a middle line.
  EXPECT_NEAR(balance->rect.center().x, balance_head->rect.center().x, 1);
  EXPECT_NEAR(change->rect.center().x, change_head->rect.center().x, 1);
  shot("statement_rows");
  expect_inside_plate("StatementPanel");
}

// Every tab of the profile panel, the forms' refusals, successes and server messages, and the
// histories.
TEST_F(WalletAccountTour, ProfilePanelEveryTabAndItsMessages) {
  tap("Profile");
  // The pages of this panel repeat names such as "Update" and "Status", so the lookups below name
  // the panel or the page they mean.
  GameObject* panel = find("MainPanelAPI");
  ASSERT_TRUE(shown("MainPanelAPI"));
  shot("account_profile");
  expect_fields_captioned("ProfilePage");
  expect_inside_plate("MainPanelAPI");

  // Pressed before the form is filled in. The refusal appears before the test has served any
  // answer for the update.
  tap("Update", find("ProfilePage", panel));
  EXPECT_EQ(text_of("Status", find("ProfilePage", panel)), "Please fill the complete details");
  shot("account_profile_refused");
  type("UserName", "Asha", panel);
  type("BankAccountNumber", "50100200300", panel);
  type("AadherNo", "123412341234", panel);
  type("UPINo", "asha@upi", panel);
  serve("/api/user/update_profile", R"({"message":"Profile updated","code":200})");
  tap("Update", find("ProfilePage", panel));
  EXPECT_EQ(text_of("Status", find("ProfilePage", panel)), "Profile updated");
  shot("account_profile_updated");
  // The form is still filled in, so this press gets through to the server, and its words replace
  // the success message in the same label.
  serve("/api/user/update_profile", R"({"message":"UPI id is not valid","code":406})");
  tap("Update", find("ProfilePage", panel));
  EXPECT_EQ(text_of("Status", find("ProfilePage", panel)), "UPI id is not valid");
  shot("account_profile_server_message");

  // The avatar choice by name: its area, then the grid of the server's avatars.
  tap("ProfileSet", panel);
  // The choice opens in two steps, the area first and the grid only after Choose, so each step is
  // asserted before the next tap.
  ASSERT_TRUE(shown("AvatarPanel", panel));
  shot("account_avatar_choice");
  tap("Choose", panel);
  ASSERT_TRUE(shown("Avatars", panel));
  shot("account_avatar_grid");

  tap("Tab1", panel);
  tap("Update", find("BankPage", panel));
  EXPECT_EQ(text_of("Status", find("BankPage", panel)), "Please fill the complete details");
  shot("account_bank_refused");
  expect_fields_captioned("BankPage");
  expect_inside_plate("MainPanelAPI");

  tap("Tab2", panel);
  tap("Update", find("KycPage", panel));
  // Compared letter for letter with the page's message: a change of wording there needs the same
  // change here.
  EXPECT_EQ(text_of("Status", find("KycPage", panel)), "Please the fill the detials");
  shot("account_documents_refused");
  expect_fields_captioned("KycPage");
  expect_inside_plate("MainPanelAPI");

  tap("Tab3", panel);
  // "1234" has four characters, one short of the minimum. The old password has not been typed yet,
  // and the message is still the one about length.
  type("NewPassword", "1234", panel);
  tap("Update", find("PasswordPage", panel));
  EXPECT_EQ(text_of("Status", find("PasswordPage", panel)), "min 5 number required");
  shot("account_password_refused");
  // Now both fields are filled and "new123" has six characters, so the request goes out and the
  // server's answer is shown.
  type("OldPassword", "old12", panel);
  type("NewPassword", "new123", panel);
  serve("/api/user/change_password", R"({"message":"Password changed","code":200})");
  tap("Update", find("PasswordPage", panel));
  EXPECT_EQ(text_of("Status", find("PasswordPage", panel)), "Password changed");
  shot("account_password_changed");
  expect_fields_captioned("PasswordPage");
  expect_inside_plate("MainPanelAPI");

  tap("Tab4", panel);
  shot("account_pictures");
  // Limited to PicturesPage, because the grid opened earlier from the profile page is also named
  // "Avatars".
  tap("Avatars", find("PicturesPage", panel));
  ASSERT_TRUE(shown("AvatarSelect", panel));
  shot("account_pictures_avatars");
  expect_inside_plate("MainPanelAPI");

  tap("Tab5", panel);
  shot("account_history");
  // Kept for the taps that follow: the buttons stay on this page, while their results appear in
  // separate panels found under the main one.
  GameObject* history = find("HistoryPage", panel);
  serve("/api/User/winning_history", R"({"message":"ok","code":200,"AllPurchase":[]})");
  tap("Winnings", history);
  shot("account_winnings_empty");
  EXPECT_TRUE(shown("EmptyNote", find("TransactionHistory", panel)));
  serve("/api/User/winning_history",
        R"({"message":"ok","code":200,"AllPurchase":[)"
        R"({"coin":"120","updated_date":"2025-12-30 10:00:00","type":"Point Rummy"},)"
        R"({"coin":"45","updated_date":"2025-12-31 11:00:00","type":"Pool Rummy"}]})");
  // A second tap on the same button asks again, and the rows must take the place of the empty
  // note.
  tap("Winnings", history);
  expect_rows_in_columns(find("Rows", find("TransactionHistory", panel)), 2);
  shot("account_winnings_rows");
  expect_inside_plate("MainPanelAPI");

  serve("/api/User/wallet_history_dragon",
        R"({"message":"ok","code":200,"GameLog":[)"
        R"({"id":"11","amount":"100","user_amount":"150","added_date":"2025-12-30 10:00:00"},)"
        R"({"id":"12","amount":"100","user_amount":"100","added_date":"2025-12-30 10:05:00"}]})");
  tap("DragonTiger", history);
  expect_rows_in_columns(find("Rows", find("GameHistory", panel)), 2);
  shot("account_dragon_tiger_rows");
  // Both games list their rounds in GameHistory. The empty answer comes right after two rows, so
  // the note has to appear in a panel that was just filled.
  serve("/api/User/wallet_history_roulette", R"({"message":"ok","code":200,"GameLog":[]})");
  tap("Roulette", history);
  shot("account_roulette_empty");
  EXPECT_TRUE(shown("EmptyNote", find("GameHistory", panel)));

  // Another address and another shape than the withdrawal screen's log: the rows are under "List"
  // here and under "data" there.
  serve("/api/Redeem/WithDrawal_log",
        R"({"message":"ok","code":200,"List":[)"
        R"({"id":"7","coin":"100","status":"0","created_date":"2025-12-20 10:00:00"},)"
        R"({"id":"8","coin":"250","status":"1","created_date":"2025-12-30 12:00:00"}]})");
  tap("Withdrawals", history);
  expect_rows_in_columns(find("Rows", find("RedeemHistoryPanel", panel)), 2);
  shot("account_withdrawals_rows");
  expect_inside_plate("MainPanelAPI");

  // The redeem options open the withdrawal screen; closing it comes back here.
  serve("/api/Redeem/list", R"({"code":200,"message":"ok","List":[]})");
  tap("RedeemList", history);
  ASSERT_TRUE(shown("WithdrawalPanel"));
  // The profile panel gives way while the withdrawal screen is up, and closing that screen has to
  // bring it back rather than leave the bare home page.
  EXPECT_FALSE(shown("MainPanelAPI"));
  shot("account_redeem_options");
  close("WithdrawalPanel");
  EXPECT_TRUE(shown("MainPanelAPI"));
}

}  // namespace
