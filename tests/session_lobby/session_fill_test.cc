/*
 * Reads one sample login reply and checks how three functions copy it into the session record. The
 * fills for a login, an automatic login and the home page share the player's identity and
 * balances, but differ in where the token comes from and in which document, bank and reply-wide
 * fields they take. The tests start from a record full of old values, so a field that was left
 * alone can be told from one that was overwritten. A reply without a player row must change
 * nothing, and a logout must leave the record ready for another login.
 */
#include "session_lobby/session_fill.h"

#include <gtest/gtest.h>

#include "common/secret_values.h"
#include "net/json_record.h"
#include "session_lobby/login_records.h"

namespace {

using Quorvanta::Manager;
using Quorvanta::newLogInOutputs;

// A login reply as the server may write it: numbers where text is declared, and a quoted code.
const std::string kLoginReply = R"({
  "message": "Success",
  "user_data": [{"id": 77, "name": "Asha", "wallet": 12500.5, "bonus_wallet": "40",
                 "winning_wallet": 300, "unutilized_wallet": "0", "fcm": "f-1",
                 "app_version": 3, "profile_pic": "p77.png", "referral_code": "RC77",
                 "upi": "asha@upi", "token": ")" + test_values::kUserToken + R"(",
                 "password": ")" + test_values::kPassword + R"(", "spin_remaining": 2,
                 "unknown_key": {"x": 1}}],
  "user_kyc": [],
  "user_bank_details": [],
  "avatar": ["a1.png", "a2.png"],
  "setting": {"share_text": "Play!", "referral_link": "https://r.test.invalid/x",
              "min_redeem": 100},
  "notification_image": "banner.png",
  "code": "200"
})";

TEST(LoginReply, LenientReaderTakesNumbersForTextAndQuotedCode) {
  auto read = net::json_read_lenient<newLogInOutputs>(kLoginReply);
  ASSERT_TRUE(read) << read.error;
  const newLogInOutputs& r = read.value;
  EXPECT_EQ(r.code, 200);
  ASSERT_EQ(r.user_data.size(), 1u);
  // The reply holds the number 77 and the record declares text, so the lenient reader keeps it as
  // "77"; 12500.5 becomes "12500.5" in the same way. The quoted code "200" goes the other way and
  // becomes the number 200. The unknown_key in the player row is skipped without an error.
  EXPECT_EQ(r.user_data[0].id, "77");
  EXPECT_EQ(r.user_data[0].wallet, "12500.5");
  EXPECT_EQ(r.user_data[0].winning_wallet, "300");
  EXPECT_EQ(r.user_data[0].app_version, "3");
  EXPECT_EQ(r.setting.min_redeem, "100");
  EXPECT_EQ(r.avatar, (std::vector<std::string>{"a1.png", "a2.png"}));

  // The plain reader refuses the same text as a whole: nothing of it is applied.
  EXPECT_FALSE(net::json_read<newLogInOutputs>(kLoginReply));
  EXPECT_FALSE(net::json_read_lenient<newLogInOutputs>("<html>"));
  // Lenient stops at text that is no number: this code makes the whole read fail instead of
  // turning into 0.
  EXPECT_FALSE(net::json_read_lenient<newLogInOutputs>(R"({"code":"two hundred"})"));
}

// The player row and the reply-wide parts stay as in the sample, while the document and bank rows
// are replaced; passing {} means that the reply has no such row. The text is read anew for each
// call, so a test may change its copy freely. The result of the read is not checked here, as the
// reader's own test covers it.
newLogInOutputs reply_with(std::vector<Profile::UserKyc> kyc,
                           std::vector<Profile::UserBankDetail> bank) {
  newLogInOutputs r = net::json_read_lenient<newLogInOutputs>(kLoginReply).value;
  r.user_kyc = std::move(kyc);
  r.user_bank_details = std::move(bank);
  return r;
}

// Each detail gets a recognisable old value. With empty fields, a fill that wrongly copied an
// empty string over them would go unnoticed.
Manager with_old_details() {
  Manager m;
  m.bank_name = "old bank";
  m.ifsc_code = "old ifsc";
  m.acc_holder_name = "old holder";
  m.acc_no = "old acc";
  m.passbook_img = "old passbook";
  m.adhar_card_no = "old aadhaar";
  m.adhar_card_img = "old aadhaar img";
  m.Pan_no = "old pan";
  m.Pan_img = "old pan img";
  m.upi_id = "old upi";
  m.Password = "";
  return m;
}

// Holds after each of the three fills. Two values of the reply land in two fields each:
// bonus_wallet "40" in bonus and Bonus_wallet, and profile_pic in ImgId and profilepic.
void expect_identity_and_balances(const Manager& m) {
  EXPECT_EQ(m.Name, "Asha");
  EXPECT_EQ(m.Id, "77");
  EXPECT_EQ(m.Wallet, "12500.5");
  EXPECT_EQ(m.bonus, "40");
  EXPECT_EQ(m.Bonus_wallet, "40");
  EXPECT_EQ(m.winning_wallet, "300");
  EXPECT_EQ(m.unutilized_wallet, "0");
  EXPECT_EQ(m.Fcm, "f-1");
  EXPECT_EQ(m.App_version, "3");
  EXPECT_EQ(m.ImgId, "p77.png");
  EXPECT_EQ(m.profilepic, "p77.png");
}

void expect_old_details(const Manager& m) {
  // The expected values come from a second fresh record, so the old texts are written down in one
  // place only.
  const Manager old = with_old_details();
  EXPECT_EQ(m.bank_name, old.bank_name);
  EXPECT_EQ(m.ifsc_code, old.ifsc_code);
  EXPECT_EQ(m.acc_holder_name, old.acc_holder_name);
  EXPECT_EQ(m.acc_no, old.acc_no);
  EXPECT_EQ(m.passbook_img, old.passbook_img);
  EXPECT_EQ(m.adhar_card_no, old.adhar_card_no);
  EXPECT_EQ(m.adhar_card_img, old.adhar_card_img);
  EXPECT_EQ(m.Pan_no, old.Pan_no);
  EXPECT_EQ(m.Pan_img, old.Pan_img);
  EXPECT_EQ(m.upi_id, old.upi_id);
}

TEST(SessionFill, LoginWithoutKycOrBankRowsLeavesThoseFields) {
  Manager m = with_old_details();
  Quorvanta::fill_from_login(m, reply_with({}, {}), "9876543210", test_values::kPassword);
  expect_identity_and_balances(m);
  // The token is the one in the reply, while the mobile number is the argument passed in, as the
  // reply has none.
  EXPECT_EQ(m.Token, test_values::kUserToken);
  EXPECT_EQ(m.Mobile, "9876543210");
  EXPECT_EQ(m.Password, test_values::kPassword);
  expect_old_details(m);
  // The sample does carry a referral code, a share text and two avatar names. This fill leaves all
  // three alone, so they keep the empty defaults of the record.
  EXPECT_EQ(m.referral_code, "");
  EXPECT_EQ(m.share_text, "");
  EXPECT_TRUE(m.avatarimg.empty());
}

TEST(SessionFill, AutomaticLoginTakesStoredTokenPicturesAndAvatars) {
  Manager m = with_old_details();
  // A name that is not in the reply shows whether the list is replaced or added to; only a1.png
  // and a2.png may remain.
  m.avatarimg = {"stale.png"};
  Profile::UserKyc kyc;
  kyc.pan_img = "pan.png";
  kyc.aadhar_img = "aadhaar.png";
  // The document number is set on purpose, though this fill takes only the pictures from the row:
  // Pan_no must still be "old pan" at the end. The bank name in the next row plays the same part.
  kyc.pan_no = "PAN1";
  Profile::UserBankDetail bank;
  bank.passbook_img = "passbook.png";
  bank.bank_name = "New Bank";
  Quorvanta::fill_from_automatic_login(m, reply_with({kyc}, {bank}), "9000000001",
                                       test_values::kStoredToken);
  expect_identity_and_balances(m);
  // The stored token wins over the one in the reply, which is the reverse of the login fill.
  EXPECT_EQ(m.Token, test_values::kStoredToken);
  EXPECT_EQ(m.Mobile, "9000000001");
  EXPECT_EQ(m.Password, "");  // never stored, so never filled back
  EXPECT_EQ(m.passbook_img, "passbook.png");
  EXPECT_EQ(m.adhar_card_img, "aadhaar.png");
  EXPECT_EQ(m.Pan_img, "pan.png");
  EXPECT_EQ(m.bank_name, "old bank");
  EXPECT_EQ(m.Pan_no, "old pan");
  EXPECT_EQ(m.avatarimg, (std::vector<std::string>{"a1.png", "a2.png"}));
}

TEST(SessionFill, HomeFillWithKycRowButNoBankRow) {
  Manager m = with_old_details();
  Profile::UserKyc kyc;
  kyc.pan_img = "pan.png";
  kyc.aadhar_img = "aadhaar.png";
  kyc.pan_no = "PAN1";
  kyc.aadhar_no = "1234";
  Quorvanta::fill_from_home(m, reply_with({kyc}, {}), "9000000001", test_values::kStoredToken);
  expect_identity_and_balances(m);
  EXPECT_EQ(m.Token, test_values::kStoredToken);
  EXPECT_EQ(m.adhar_card_no, "1234");
  EXPECT_EQ(m.Pan_no, "PAN1");
  // The UPI id comes from the player row, but it is taken only when there is a kyc row as well.
  // The second half of this test has the same player row without one, and there the old id stays.
  EXPECT_EQ(m.upi_id, "asha@upi");
  EXPECT_EQ(m.Pan_img, "pan.png");
  EXPECT_EQ(m.adhar_card_img, "old aadhaar img");  // the home fill leaves that picture
  EXPECT_EQ(m.bank_name, "old bank");
  EXPECT_EQ(m.ifsc_code, "old ifsc");
  EXPECT_EQ(m.acc_holder_name, "old holder");
  EXPECT_EQ(m.acc_no, "old acc");
  EXPECT_EQ(m.referral_code, "RC77");
  EXPECT_EQ(m.notification_banner, "banner.png");
  EXPECT_EQ(m.share_text, "Play!");
  EXPECT_EQ(m.referral_link, "https://r.test.invalid/x");
  // The reply lists two avatars, but the home fill does not take them; of these three fills only
  // the automatic login does.
  EXPECT_TRUE(m.avatarimg.empty());

  // Without a kyc row the document numbers and the UPI id stay; a bank row fills the bank.
  Manager n = with_old_details();
  Profile::UserBankDetail bank;
  bank.bank_name = "New Bank";
  bank.ifsc_code = "NB0001";
  bank.acc_holder_name = "Asha";
  bank.acc_no = "42";
  bank.passbook_img = "pb.png";
  Quorvanta::fill_from_home(n, reply_with({}, {bank}), "9000000001", test_values::kStoredToken);
  EXPECT_EQ(n.bank_name, "New Bank");
  EXPECT_EQ(n.acc_no, "42");
  // The bank row has a passbook picture, and this fill leaves it out although it takes the bank
  // name and the account number from the same row.
  EXPECT_EQ(n.passbook_img, "old passbook");
  EXPECT_EQ(n.upi_id, "old upi");
  EXPECT_EQ(n.Pan_img, "old pan img");
}

TEST(SessionFill, AReplyWithoutAPlayerRowChangesNothing) {
  // Even the reply-wide parts (avatar names, banner, share text) come only with a player row.
  newLogInOutputs no_row = reply_with({Profile::UserKyc{}}, {Profile::UserBankDetail{}});
  no_row.user_data.clear();
  using Fill = void (*)(Manager&, const newLogInOutputs&);
  // The three functions take different extra arguments. Wrapping each in a lambda without captures
  // gives them one plain function pointer type, so a single loop can run them all.
  const std::pair<const char*, Fill> fills[] = {
      {"login",
       [](Manager& m, const newLogInOutputs& r) {
         Quorvanta::fill_from_login(m, r, "9000000002", test_values::kPassword);
       }},
      {"automatic login",
       [](Manager& m, const newLogInOutputs& r) {
         Quorvanta::fill_from_automatic_login(m, r, "9000000002", test_values::kStoredToken);
       }},
      {"home fill",
       [](Manager& m, const newLogInOutputs& r) {
         Quorvanta::fill_from_home(m, r, "9000000002", test_values::kStoredToken);
       }},
  };
  for (const auto& [what, fill] : fills) {
    SCOPED_TRACE(what);
    Manager m = with_old_details();
    m.Name = "old name";
    m.Token = "old token";
    // The fills are given a number ending in 2, so if one of them wrote the mobile number, the
    // check for this older one would fail.
    m.Mobile = "9000000001";
    m.avatarimg = {"old.png"};
    m.notification_banner = "old banner";
    m.share_text = "old share";
    m.referral_link = "old link";
    fill(m, no_row);
    EXPECT_EQ(m.Name, "old name");
    EXPECT_EQ(m.Token, "old token");
    EXPECT_EQ(m.Mobile, "9000000001");
    // The record starts with an empty password and the login fill is handed a real one, so an
    // empty field here shows that it was not stored.
    EXPECT_EQ(m.Password, "");
    EXPECT_EQ(m.avatarimg, std::vector<std::string>{"old.png"});
    EXPECT_EQ(m.notification_banner, "old banner");
    EXPECT_EQ(m.share_text, "old share");
    EXPECT_EQ(m.referral_link, "old link");
    expect_old_details(m);
  }
}

TEST(SessionFill, LogoutThenANewLoginWorks) {
  Manager m;
  m.TokenLogIn = test_values::kApiToken;
  Quorvanta::fill_from_login(m, reply_with({}, {}), "9876543210", test_values::kPassword);
  Quorvanta::empty_for_logout(m);
  EXPECT_EQ(m.Token, "");
  EXPECT_EQ(m.Password, "");
  // The API token is not part of what a logout clears, so requests after it still have a value for
  // their header.
  EXPECT_EQ(m.TokenLogIn, test_values::kApiToken);
  // The same reply is used again with another number and password. Id comes back from the reply
  // and Mobile from the new argument, which shows that the emptied record takes a second login in
  // full.
  Quorvanta::fill_from_login(m, reply_with({}, {}), "9876543211", "other-pass");
  EXPECT_EQ(m.Id, "77");
  EXPECT_EQ(m.Mobile, "9876543211");
}

}  // namespace
