/*
 * Tests the add-cash panel: the QR picture fetched on opening, the payment claim and the purchase
 * history. The fixture wires one AddCashManager by hand to bare inputs, an image and a row
 * template, and scripts a default QR reply. Waking the panel posts for the QR details and then
 * downloads the picture they name, while claims and the history start from the manager's button
 * methods. The last test needs no engine and checks the rule that tells an accepted claim from a
 * refused one.
 */
#include "account_wallet/add_cash_manager.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "common/popup_message.h"
#include "wallet_rows.h"

namespace account_test {
namespace {

using account_wallet::AddCashManager;
using net::FakeHttpClient;

// The .invalid ending is reserved and never resolves, so this address can lead to no real server.
constexpr const char* kQr = "https://cdn.test.invalid/qr/77.png";

class DepositTest : public AccountTest {
 protected:
  DepositTest() {
    panel_object = &engine.create_object("AddCashPanel");
    // Switched off before the manager is added, so that the manager wakes and asks for the QR only
    // when a test opens the panel.
    panel_object->set_active(false);
    manager = &panel_object->add_component<AddCashManager>();
    auto& qr = engine.create_object("QR", panel_object);
    manager->qrCodeImage = engine::Ref<engine::Image>(&qr.add_component<engine::Image>());
    manager->UTRinputfield = engine::Ref<engine::InputField>(
        &engine.create_object("UTR", panel_object).add_component<engine::InputField>());
    manager->Amountinputfield = engine::Ref<engine::InputField>(
        &engine.create_object("Amount", panel_object).add_component<engine::InputField>());
    // The history is not a child of the panel, so its visibility does not depend on the panel
    // being open.
    history = &engine.create_object("History");
    history->set_active(false);
    rows = &engine.create_object("Rows", history);
    manager->historypanel = engine::Ref<engine::GameObject>(history);
    manager->parent = engine::Ref<engine::GameObject>(rows);
    manager->purchaseinfoprefab =
        engine::Ref<engine::GameObject>(&row_template(engine, *history, 5));
    http->reply("/api/Plan/get_qr",
                FakeHttpClient::success(std::string(R"({"code":200,"qr_image":")") + kQr +
                                        R"(","upi_id":"shop@bank"})"));
  }
  // Types both texts, presses the button and runs enough frames for the reply to be handled. The
  // panel must be open.
  void claim(const std::string& utr, const std::string& amount) {
    manager->UTRinputfield->set_text(utr);
    manager->Amountinputfield->set_text(amount);
    manager->addcashbutton();
    run_frames(3);
  }
  // The newest popup's text, or an empty text when none has been shown.
  std::string last_popup() {
    const auto& recent = engine.shared<common::PopupMessages>().recent();
    return recent.empty() ? "" : recent.back().text;
  }

  engine::GameObject* panel_object = nullptr;
  AddCashManager* manager = nullptr;
  engine::GameObject* history = nullptr;
  engine::GameObject* rows = nullptr;
};

TEST_F(DepositTest, EveryOpeningFetchesTheQrPictureFromItsAddress) {
  http->reply(kQr, FakeHttpClient::success(png_bytes(picture(4, 4, 90))));
  for (int opening = 1; opening <= 2; ++opening) {
    panel_object->set_active(true);
    run_frames(5);
    // Closing is what makes the next set_active(true) a new opening; the request count must rise
    // by one each time round.
    panel_object->set_active(false);
    EXPECT_EQ(http->requests_to("/api/Plan/get_qr").size(), static_cast<std::size_t>(opening));
  }
  ASSERT_TRUE(manager->qrCodeImage->sprite().has_value());
  EXPECT_EQ(manager->qrresponse.upi_id, "shop@bank");
  const auto gets = http->requests_to("/qr/77.png");
  // Two openings give two downloads: the picture is not kept from the first one.
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].method, "GET");
  EXPECT_EQ(gets[0].url, kQr);
}

TEST_F(DepositTest, QrPictureFromAnAddressThatIsNotHttpIsNotFetched) {
  // Takes the place of the fixture's reply for the same address.
  http->reply("/api/Plan/get_qr",
              FakeHttpClient::success(R"({"code":200,"qr_image":"file:///etc/hosts"})"));
  panel_object->set_active(true);
  run_frames(5);
  EXPECT_FALSE(manager->qrCodeImage->sprite().has_value());
  // The QR details are asked for by POST and a picture by GET, so a list of POSTs alone proves
  // that no download was tried.
  for (const auto& r : http->requests()) EXPECT_EQ(r.method, "POST");
}

TEST_F(DepositTest, AcceptedClaimThanksEmptiesTheInputsAndHidesThePanel) {
  panel_object->set_active(true);
  http->reply("/api/Plan/addcash",
              FakeHttpClient::success(R"({"message":"Received","Utr":"1&price=999","code":200})"));
  // The typed text looks like a second form field. It must arrive whole as the utr value and leave
  // price at 500.
  claim("1&price=999", "500");
  const auto sent = http->requests_to("/api/Plan/addcash").at(0).fields;
  EXPECT_EQ(names_of(sent), (std::vector<std::string>{"utr", "user_id", "price", "token"}));
  EXPECT_EQ(field(sent, "utr"), "1&price=999");
  EXPECT_EQ(field(sent, "price"), "500");
  EXPECT_EQ(last_popup(), std::string("Received") + AddCashManager::kThanks);
  EXPECT_EQ(manager->UTRinputfield->text(), "");
  EXPECT_EQ(manager->Amountinputfield->text(), "");
  EXPECT_FALSE(panel_object->active_self());
  // Up for 4 s.
  const double shown = engine.shared<common::PopupMessages>().recent().back().seconds;
  EXPECT_DOUBLE_EQ(shown, 4.0);
}

TEST_F(DepositTest, EmptyClaimIsSentAsTypedAndARefusalKeepsWhatWasTyped) {
  panel_object->set_active(true);
  http->reply("/api/Plan/addcash",
              FakeHttpClient::success(R"({"message":"UTR already used","code":406})"));
  // Empty inputs are not stopped on the device; the server decides. Its refusal leaves the panel
  // open for the second claim.
  claim("", "");
  EXPECT_EQ(field(http->requests_to("/api/Plan/addcash").at(0).fields, "utr"), "");
  claim("123456789012", "250");
  EXPECT_EQ(last_popup(), "UTR already used");
  EXPECT_EQ(manager->UTRinputfield->text(), "123456789012");
  EXPECT_EQ(manager->Amountinputfield->text(), "250");
  EXPECT_TRUE(panel_object->active_self());
}

TEST_F(DepositTest, HistoryRowsNumberedInReplyOrderWithTheirStatusWords) {
  http->reply("/api/User/purchase_history",
              FakeHttpClient::success(
                  R"({"code":200,"purchase_history":[)"
                  R"({"utr":"u1","price":"10","added_date":"d1","status":"0"},)"
                  R"({"utr":"u2","price":"20","added_date":"d2","status":"1"},)"
                  R"({"utr":"u3","price":"30","added_date":"d3","status":"2"},)"
                  R"({"utr":"u4","price":"40","added_date":"d4","status":"3"},)"
                  R"({"utr":"u5","price":"50","added_date":"d5","status":""}]})"));
  panel_object->set_active(true);
  manager->purchaehistorybutton();
  run_frames(3);
  // With rows added instead of rebuilt, the columns below would hold ten entries, not five.
  manager->purchaehistorybutton();  // rebuilt, not added to
  run_frames(3);
  EXPECT_TRUE(history->active_self());
  // Numbers start at 1 here, while the winning history counts from 0.
  EXPECT_EQ(column(*rows, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(column(*rows, 1), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5"}));
  // Status 0, 1 and 2 have words; an unknown "3" and an empty status both give an empty label, and
  // the row is still shown.
  EXPECT_EQ(column(*rows, 4),
            (std::vector<std::string>{"Pending", "Successfull", "Rejected", "", ""}));
  const auto sent = http->requests_to("/api/User/purchase_history").at(0);
  EXPECT_EQ(names_of(sent.fields), (std::vector<std::string>{"user_id"}));
  // The form carries only the user id; the token travels in a header, so the headers are searched
  // for it.
  bool header = false;
  for (const auto& h : sent.headers) header |= h.name == "Token";
  EXPECT_TRUE(header);
}

TEST(ClaimVerdict, CodeDecidesAndAReplyWithoutOneNeedsTheUtr) {
  using account_wallet::claim_accepted;
  // The values are message, UTR and code, with 0 standing for a reply without a code. Code 200 is
  // enough even with no UTR, and 406 refuses even with one. Only at code 0 does the UTR decide:
  // "U1" accepts, empty refuses.
  EXPECT_TRUE(claim_accepted({"ok", "", 200}));
  EXPECT_TRUE(claim_accepted({"ok", "U1", 0}));
  EXPECT_FALSE(claim_accepted({"no", "", 0}));
  EXPECT_FALSE(claim_accepted({"no", "U1", 406}));
}

}  // namespace
}  // namespace account_test
