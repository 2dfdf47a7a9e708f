/*
 * Plays both plan listings, the shop and the older button list, against scripted HTTP replies and
 * a URL opener that records what it is given. A test sets its replies first, then starts a
 * listing, which the shop does when its object becomes active and the older list does through
 * OnPlan(). Frames must then run before rows or requests are read. Placing an order stores its id,
 * and a later status check sends that id, so the two calls are tested in that order.
 */
#include "account_wallet/add_chips.h"
#include "account_wallet/plan_api.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "common/backend.h"
#include "common/popup_message.h"
#include "wallet_rows.h"

namespace account_test {
namespace {

using account_wallet::AddChips;
using net::FakeHttpClient;

// Ids, coins and prices all differ from each other and from the row indexes 0 and 1, so a request
// that sent an index or a coin amount as plan_id would not match the expected "12".
constexpr const char* kTwoPlans =
    R"({"code":200,"message":"ok","PlanDetails":[)"
    R"({"id":"11","coin":"100","price":"99","title":"Small"},)"
    R"({"id":"12","coin":"500","price":"449","title":"Big"}]})";

// The scene is built by make_shop() rather than by a constructor, so a test can set its replies
// and the API base before the shop exists. press_row() depends on content_, so make_shop() has to
// come first.
class ShopTest : public AccountTest {
 protected:
  // The shop inactive, with its row container and a plan row template whose child 2 is a
  // button holding the price label.
  AddChips& make_shop() {
    auto& object = engine.create_object("AddChips");
    // Inactive before the component is added, so the first opening is the one a test makes with
    // open().
    object.set_active(false);
    auto& shop = object.add_component<AddChips>();
    content_ = &engine.create_object("Content", &object);
    // Three cells: column 1 is read back as the coins and column 2 as the price. The button goes
    // on cell 2 itself, next to the label child that row_template() made there.
    auto& row = row_template(engine, object, 3);
    row.child(2)->add_component<engine::Button>();
    shop.content = engine::Ref<engine::GameObject>(content_);
    shop.prefab = engine::Ref<engine::GameObject>(&row);
    // The status box starts hidden, so finding it active after checkstatus() shows that the status
    // reply opened it.
    auto& box = engine.create_object("StatusText", &object);
    engine.create_object("Label", &box).add_component<engine::Text>();
    box.set_active(false);
    shop.statustext = engine::Ref<engine::GameObject>(&box);
    return shop;
  }
  // The frames give the reply time to arrive and the rows time to be built before a test reads
  // them.
  void open(AddChips& shop) {
    shop.game_object().set_active(true);
    run_frames(3);
  }
  void close(AddChips& shop) {
    shop.game_object().set_active(false);
    run_frames(1);
  }
  // The index counts the children of content_ as they stand, including any that column() leaves
  // out because they are inactive or being destroyed.
  void press_row(std::size_t i) {
    content_->child(i)->child(2)->get_component<engine::Button>()->press();
    run_frames(3);
  }
  // The cast is unchecked: it relies on the fixture's platform holding a RecordingUrlOpener.
  engine::RecordingUrlOpener& opener() {
    return static_cast<engine::RecordingUrlOpener&>(*platform().url_opener);
  }
  // Returns copies of the texts, so a list taken before an order can be compared with one taken
  // after it.
  std::vector<std::string> popups() {
    std::vector<std::string> out;
    for (const auto& m : engine.shared<common::PopupMessages>().recent()) out.push_back(m.text);
    return out;
  }

  engine::GameObject* content_ = nullptr;
};

TEST_F(ShopTest, EveryOpeningShowsOneRowPerPlanAndEachRowOrdersItsOwnPlan) {
  http->reply("/api/plan", FakeHttpClient::success(kTwoPlans));
  http->reply("/api/plan/Place_Order_blinkpe",
              FakeHttpClient::success(
                  R"({"order_id":5,"intent_url":"https://pay.test.invalid/o/5?t=x","code":200})"));
  AddChips& shop = make_shop();
  // Three openings here and one below make four listings of two plans. If an opening kept the rows
  // of the one before, the columns would hold up to eight entries instead of two.
  for (int opening = 0; opening < 3; ++opening) {
    open(shop);
    close(shop);
  }
  open(shop);
  EXPECT_EQ(column(*content_, 1), (std::vector<std::string>{"100", "500"}));
  EXPECT_EQ(column(*content_, 2), (std::vector<std::string>{"99", "449"}));
  // Checked apart from the columns, because column() skips rows that are being destroyed and so
  // would not reveal old entries left in this list.
  EXPECT_EQ(shop.tableobjects.size(), 2u);
  EXPECT_EQ(field(http->requests_to("/api/plan").at(0).fields, "user_id"), "77");

  // The last row of the last opening: plan 12.
  std::size_t last = content_->child_count() - 1;
  // Plan 12 is the second entry, so this fails if the rows share the first plan or send their
  // position.
  press_row(last);
  const auto orders = http->requests_to("/api/plan/Place_Order_blinkpe");
  // Exactly one order after four openings shows that press handlers did not pile up. Being an
  // ASSERT, it also stops the test before orders[0] could index an empty list.
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(names_of(orders[0].fields), (std::vector<std::string>{"user_id", "token", "plan_id"}));
  EXPECT_EQ(field(orders[0].fields, "plan_id"), "12");
  EXPECT_EQ(opener().opened(), (std::vector<std::string>{"https://pay.test.invalid/o/5?t=x"}));

  // The status names that order.
  http->reply("/api/plan/check_status",
              FakeHttpClient::success(R"({"message":"Payment pending","code":200})"));
  // The order reply carried order_id as the JSON number 5, and the check sends it back as the form
  // text "5".
  shop.checkstatus();
  run_frames(3);
  EXPECT_EQ(field(http->requests_to("/api/plan/check_status").at(0).fields, "order_id"), "5");
  EXPECT_TRUE(shop.statustext->active_self());
  EXPECT_EQ(box_text(*shop.statustext), "Payment pending");
}

// An accepted listing without plans makes no rows. The status check is still sent when nothing was
// ordered, with "0" as the order id.
TEST_F(ShopTest, EmptyPlanListShowsAnEmptyShopAndStatusBeforeAnyOrderNamesZero) {
  http->reply("/api/plan", FakeHttpClient::success(R"({"code":200,"PlanDetails":[]})"));
  http->reply("/api/plan/check_status", FakeHttpClient::success(R"({"message":"none"})"));
  AddChips& shop = make_shop();
  open(shop);
  EXPECT_TRUE(column(*content_, 1).empty());
  shop.checkstatus();
  run_frames(3);
  EXPECT_EQ(field(http->requests_to("/api/plan/check_status").at(0).fields, "order_id"), "0");
}

TEST_F(ShopTest, ApiBaseWithZulkOrdersThroughUpiWithAnEmptyExtra) {
  // Set before the shop opens. The "zulk" in the base switches the row's press from the blinkpe
  // path to the upi path. Replies are matched by path, so the changed host does not affect them.
  engine.shared<common::Backend>().settings.api_base = "https://rummyzulk.test.invalid/";
  http->reply("/api/plan", FakeHttpClient::success(kTwoPlans));
  // This path's reply holds its address in "Intent", where the blinkpe reply uses "intent_url".
  http->reply("/api/plan/Place_Order_upi",
              FakeHttpClient::success(
                  R"({"order_id":9,"Intent":"upi://pay?pa=shop@bank&am=99","code":200})"));
  http->reply("/api/plan/check_status", FakeHttpClient::success(R"({"message":"ok"})"));
  AddChips& shop = make_shop();
  open(shop);
  press_row(0);
  ASSERT_TRUE(http->requests_to("/api/plan/Place_Order_blinkpe").empty());
  const auto orders = http->requests_to("/api/plan/Place_Order_upi");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(names_of(orders[0].fields),
            (std::vector<std::string>{"user_id", "token", "plan_id", "extra"}));
  // The list of names above proves that the field is sent; this line then fixes its value as
  // empty.
  EXPECT_EQ(field(orders[0].fields, "extra"), "");
  EXPECT_EQ(opener().opened(), (std::vector<std::string>{"upi://pay?pa=shop@bank&am=99"}));
  // The status check names the UPI order, the last one placed.
  shop.checkstatus();
  run_frames(3);
  EXPECT_EQ(field(http->requests_to("/api/plan/check_status").at(0).fields, "order_id"), "9");
}

// Orders the server does not accept, or whose address is not a payment address, open nothing.
TEST_F(ShopTest, OrdersThatOpenNothing) {
  // One order reply and the popup it should cause. The reply also serves as the trace text that
  // names a failing case.
  struct Case {
    const char* reply;
    const char* popup;  // "" for none
  };
  // The first three show the server's message: two by their code, the third because a 200 came
  // with an empty address. The others are accepted orders whose address is refused without a
  // popup, the last one for the space in it. The javascript entry needs the j delimiter because
  // its text contains a bracket followed by a quote, which would end a plain raw string.
  const Case cases[] = {
      {R"({"code":406,"message":"Limit reached","Intent":"upi://pay?pa=x"})", "Limit reached"},
      {R"({"code":500,"message":"Try later","Intent":"upi://pay?pa=x"})", "Try later"},
      {R"({"code":200,"message":"No address","Intent":""})", "No address"},
      {R"({"code":200,"message":"ok","Intent":"file:///etc/passwd"})", ""},
      {R"({"code":200,"message":"ok","Intent":"intent://scan#Intent;end"})", ""},
      {R"j({"code":200,"message":"ok","Intent":"javascript:alert(1)"})j", ""},
      {R"({"code":200,"message":"ok","Intent":"content://x/y"})", ""},
      {R"({"code":200,"message":"ok","Intent":"upi://pay?pa=a b"})", ""},
  };
  engine.shared<common::Backend>().settings.api_base = "https://zulk.test.invalid/";
  http->reply("/api/plan", FakeHttpClient::success(kTwoPlans));
  AddChips& shop = make_shop();
  open(shop);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Messages add up over the cases, so each pass compares with the count taken just before its
    // own order.
    const std::size_t shown = popups().size();
    // Queued for one request, so a case cannot be answered with the reply of the case before it.
    http->reply_once("/api/plan/Place_Order_upi", FakeHttpClient::success(c.reply));
    // Called directly instead of through a row, so the plan id plays no part in what a case
    // expects.
    shop.RummyZulkPlaceOrder("11");
    run_frames(3);
    // The opener's record also adds up, so this covers the earlier cases as well.
    EXPECT_TRUE(opener().opened().empty());
    const auto now = popups();
    // Tests the first character: "" begins with the terminator, so it counts as no popup and the
    // number of messages must stay the same.
    if (*c.popup) {
      ASSERT_EQ(now.size(), shown + 1);
      EXPECT_EQ(now.back(), c.popup);
    } else {
      EXPECT_EQ(now.size(), shown);
    }
  }
}

TEST_F(ShopTest, UnopenedAddressesGoToTheErrorLogWithoutTheirQuery) {
  http->reply("/api/plan/Place_Order_blinkpe",
              FakeHttpClient::success(
                  R"({"order_id":3,"intent_url":"https://pay.test.invalid/p?secret=abc","code":200})"));
  AddChips& shop = make_shop();
  open(shop);
  // The opener reports that no application takes the address, which is the failure that has to be
  // logged.
  opener().script({engine::UrlOpenResult::Kind::kNoHandler, ""});
  shop.PlaceOrder("11");
  run_frames(3);
  const auto lines = log_lines();
  bool named = false;
  // No line may contain the query, but one line is enough to name the address. The search for the
  // address would also match a longer one ending in "?secret=abc", so the first check is the one
  // that rules the query out.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("secret=abc"), std::string::npos) << line;
    named |= line.find("No application can handle this intent. URL: https://pay.test.invalid/p") !=
             std::string::npos;
  }
  EXPECT_TRUE(named);
}

TEST_F(ShopTest, PaymentAddressSchemes) {
  EXPECT_TRUE(account_wallet::is_payment_address("https://pay.test.invalid/x"));
  EXPECT_TRUE(account_wallet::is_payment_address("HTTP://pay.test.invalid/x"));
  EXPECT_TRUE(account_wallet::is_payment_address("upi://pay?pa=a@b&am=1"));
  // A known scheme is not enough: "upi:" has nothing after it, and the last entry is https with a
  // line break in its host.
  for (const char* bad : {"", "upi:", "mailto:a@b", "sms:?body=x", "data:text/html,x", "noscheme",
                          "https://a\n.test"})
    EXPECT_FALSE(account_wallet::is_payment_address(bad)) << bad;
}

// --- the older list ---

class OlderPlanTest : public AccountTest {
 protected:
  // The row has two cells, title and price, and its button sits on cell 0, unlike the shop's. The
  // panel starts hidden, so its state tells an accepted listing, which opens it, from a refused
  // one.
  OlderPlanTest() {
    auto& object = engine.create_object("PlanAPI");
    plans = &object.add_component<account_wallet::PlanAPI>();
    parent = &engine.create_object("Parent", &object);
    auto& button = row_template(engine, object, 2);
    button.child(0)->add_component<engine::Button>();
    plans->PlanDetail.Prefab = engine::Ref<engine::GameObject>(&button);
    plans->PlanDetail.Parent = engine::Ref<engine::GameObject>(parent);
    panel = &engine.create_object("AddChipPanel");
    panel->set_active(false);
    plans->AddChipPanel = engine::Ref<engine::GameObject>(panel);
  }
  account_wallet::PlanAPI* plans = nullptr;
  engine::GameObject* parent = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(OlderPlanTest, ButtonsNamedAfterPlansWithDollarPricesRecordThePlanWhenPressed) {
  http->reply("/api/Plan", FakeHttpClient::success(kTwoPlans));
  plans->OnPlan();
  run_frames(3);
  plans->OnPlan();  // a second listing replaces the first
  run_frames(3);
  EXPECT_TRUE(panel->active_self());
  EXPECT_TRUE(plans->PlanDetail.IsPlan);
  // Two entries after two listings, not four. The ASSERT also guards the indexing of Planlist
  // below.
  ASSERT_EQ(plans->PlanDetail.Planlist.size(), 2u);
  EXPECT_EQ(plans->PlanDetail.Planlist[0]->name(), "11");
  EXPECT_EQ(column(*parent, 0), (std::vector<std::string>{"Small", "Big"}));
  EXPECT_EQ(column(*parent, 1), (std::vector<std::string>{"$ 99", "$ 449"}));
  EXPECT_EQ(plans->UrlPlan, std::string(kApiBase) + "api/Plan");

  // No frames run after the press, so the plan id must be in the session by the time press()
  // returns.
  plans->PlanDetail.Planlist[1]->child(0)->get_component<engine::Button>()->press();
  EXPECT_EQ(session().plan_id, "12");
}

TEST_F(OlderPlanTest, RefusedListingIsAskedAgainThreeTimesTwoSecondsApart) {
  http->reply("/api/Plan", FakeHttpClient::success(R"({"code":500,"message":"busy"})"));
  plans->OnPlan();
  run_frames(3);
  EXPECT_EQ(http->requests_to("/api/Plan").size(), 1u);
  // At 1.9 seconds the retry is not yet due; 0.2 more passes the two-second mark and makes the
  // second request.
  run_for(1.9);
  EXPECT_EQ(http->requests_to("/api/Plan").size(), 1u);
  run_for(0.2);
  EXPECT_EQ(http->requests_to("/api/Plan").size(), 2u);
  // Ten seconds would leave room for five more requests at this spacing, but the count stops at
  // four: the first and three retries.
  run_for(10);
  EXPECT_EQ(http->requests_to("/api/Plan").size(), 4u);
  EXPECT_FALSE(panel->active_self());
  EXPECT_FALSE(plans->PlanDetail.IsPlan);
}

}  // namespace
}  // namespace account_test
