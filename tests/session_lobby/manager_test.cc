/*
 * Checks what a new session record holds and which of its fields empty_for_logout clears. Both
 * tests walk one table that pairs the name of each text field with a pointer to it, so a single
 * loop can fill or check them all and report a failure by name. A text field missing from that
 * table is checked by neither test, so a new one has to be added there and, if logout clears it,
 * to the list of emptied names as well.
 */
#include "session_lobby/manager.h"

#include <gtest/gtest.h>

#include <set>

#include "session_lobby/session_fill.h"

namespace {

using Quorvanta::Manager;

// Every text field of the record with its name, in declared order.
std::vector<std::pair<const char*, std::string Manager::*>> text_fields() {
  // The macro takes the name and the pointer from one spelling: F(Name) becomes {"Name",
  // &Manager::Name}. Case matters, as App_version and app_version are two different fields.
  return {
#define F(x) {#x, &Manager::x}
      F(Name), F(Id), F(profilepic), F(Wallet), F(Bonus_wallet), F(winning_wallet),
      F(unutilized_wallet), F(Token), F(TokenLogIn), F(Gameid), F(ImgId), F(Fcm),
      F(App_version), F(Register), F(Password), F(Mobile), F(Otp_id), F(Referral),
      F(referral_code), F(plan_id), F(currency), F(Avatar_Img), F(bank_name), F(ifsc_code),
      F(acc_holder_name), F(acc_no), F(passbook_img), F(passbook_imgoutput), F(min_redeem),
      F(referral_amount), F(contact_us), F(terms), F(privacy_policy), F(help_support),
      F(game_for_private), F(app_version), F(joining_amount), F(whats_no), F(bonus),
      F(payment_gateway), F(symbol), F(razor_api_key), F(cashfree_client_id), F(cashfree_stage),
      F(paytm_mercent_id), F(payumoney_key), F(share_text), F(bank_detail_field),
      F(adhar_card_field), F(adhar_card_img), F(adhar_card_outputimg), F(adhar_card_no),
      F(Pan_no), F(Pan_img), F(Pan_imOutput), F(upi_field), F(referral_link), F(referral_id),
      F(app_message), F(upi_merchant_id), F(upi_secret_key), F(admin_commission), F(upi_id),
      F(extra_spinner), F(notification_banner), F(lastcollectedrewarddate),
#undef F
  };
}

TEST(Manager, NewRecordDefaults) {
  const Manager m;
  for (const auto& [name, field] : text_fields()) {
    SCOPED_TRACE(name);
    // The name is wrapped in std::string because == between two character pointers would compare
    // addresses and not text.
    const std::string expected = std::string(name) == "Register"   ? "register"
                                 : std::string(name) == "currency" ? "usdt"
                                                                   : "";
    EXPECT_EQ(m.*field, expected);
  }
  EXPECT_TRUE(m.isSound);
  EXPECT_TRUE(m.avatarimg.empty());
  EXPECT_FALSE(m.dailyrewardcollected);
  EXPECT_FALSE(m.IsInternet);
  EXPECT_EQ(m.Time_remaining, 0);
  EXPECT_EQ(m.BetPlaceIndex, 0);
  EXPECT_EQ(m.Coin, 0);
}

TEST(Manager, LogoutEmptiesThePlayersDataAndKeepsTheRest) {
  // The spellings must match the table above exactly. A name that matches no field leaves the real
  // field among those expected to survive, and the loop then fails on it.
  const std::set<std::string> emptied = {
      "Name",        "Id",          "bonus",          "Bonus_wallet",      "winning_wallet",
      "unutilized_wallet", "Token", "profilepic",     "Wallet",            "ImgId",
      "Fcm",         "App_version", "Password",       "Mobile",            "Avatar_Img",
      "bank_name",   "ifsc_code",   "acc_holder_name", "acc_no",           "passbook_img",
      "bank_detail_field", "adhar_card_no", "Pan_no", "upi_id",            "Pan_img",
      "Pan_imOutput", "adhar_card_img", "adhar_card_outputimg", "lastcollectedrewarddate"};
  // A set drops duplicates, so a name entered twice would bring the size below 29 and stop the
  // test here.
  ASSERT_EQ(emptied.size(), 29u);

  Manager m;
  // Each field gets a value of its own, such as "v-Wallet", so a cleared field and one overwritten
  // from another field both show up.
  for (const auto& [name, field] : text_fields()) m.*field = std::string("v-") + name;
  // These values differ from the defaults of a new record, so a logout that simply replaced the
  // record with a fresh one would fail the checks on isSound, avatarimg and BetPlaceIndex.
  m.isSound = false;
  m.avatarimg = {"a1.png", "a2.png"};
  m.BetPlaceIndex = 3;
  m.dailyrewardcollected = true;

  Quorvanta::empty_for_logout(m);

  for (const auto& [name, field] : text_fields()) {
    SCOPED_TRACE(name);
    if (emptied.count(name)) {
      EXPECT_EQ(m.*field, "");
    } else {
      EXPECT_EQ(m.*field, std::string("v-") + name);  // TokenLogIn, Otp_id, share_text, ...
    }
  }
  EXPECT_FALSE(m.dailyrewardcollected);
  EXPECT_FALSE(m.isSound);
  EXPECT_EQ(m.avatarimg, (std::vector<std::string>{"a1.png", "a2.png"}));
  EXPECT_EQ(m.BetPlaceIndex, 3);
}

}  // namespace
