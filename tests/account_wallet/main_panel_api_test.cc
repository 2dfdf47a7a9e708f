/*
 * Drives the account panel's forms through the same calls its buttons would make and looks at what
 * goes out over a fake HTTP client, what the status labels show and what ends up in the session.
 * Each test follows one path: register a reply, fill the fields, submit, run frames until the
 * transfer has ended, then compare. The panel is built under the fixture's scene root and the
 * engine clock moves only when a test runs frames or seconds, so message timers can be checked on
 * both sides of their limit. Replies have to be registered before the frames that carry the
 * transfer.
 */
#include "account_wallet/main_panel_api.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/picture_rules.h"
#include "account_wallet/profile_panel.h"
#include "common/secret_values.h"

namespace account_test {
namespace {

using account_wallet::MainPanelAPI;

// Holds the built panel and the helpers that type into its forms. The helpers only set fields and
// pictures; nothing is submitted until a test calls one of the panel's On... methods, so a test
// can alter a field in between.
class MainPanelTest : public AccountTest {
 public:
  MainPanelTest() { built = account_wallet::build_profile_panel(engine.scene_root()); }

  MainPanelAPI& panel() { return *built.panel; }

  // Takes the texts in the order name, bank, Aadhaar, UPI, phone, which differs from the order in
  // which the form sends them. All five are plain strings, so two swapped arguments would compile
  // and show up only as a wrong field value.
  void fill_profile(std::string name, std::string bank, std::string aadhaar, std::string upi,
                    std::string phone) {
    auto& f = panel().UpdateProfileDetial;
    f.UserName->set_text(std::move(name));
    f.BankAccountNumber->set_text(std::move(bank));
    f.AadherNo->set_text(std::move(aadhaar));
    f.UPINo->set_text(std::move(upi));
    f.PhoneDetails->set_text(std::move(phone));
  }
  // With false the passbook picture is left as it was, not removed. A test that reuses the panel
  // must therefore reset Texture2d itself before it counts on the picture being absent.
  void fill_bank(bool with_passbook = true) {
    auto& f = panel().BankDetial;
    f.IFSC->set_text(kIfsc);
    f.AccountHolderName->set_text("Asha K");
    f.BankAccountNumber->set_text(kAccount);
    f.BankName->set_text("HDFC");
    // The texture is set directly instead of through the gallery, so the picker's Path does not
    // change here, unlike in pick_document.
    if (with_passbook) built.passbook_picker->Texture2d = account_wallet::share(picture(3, 2, 10));
  }
  void pick_document(account_wallet::UiControl& document, const engine::Texture& t,
                     const std::string& name) {
    // The picker's answer has to be in place before OpenGallery asks for it.
    pick_next(t, name);
    document.OpenGallery();
  }
  // The two pictures differ in size and shade (4x3 with 20, 5x2 with 200), so a test that compares
  // pixels notices if the Aadhaar and PAN pictures change places.
  void fill_kyc(bool aadhaar_picture, bool pan_picture) {
    panel().KYCDetial.InputPandetails->set_text(kPan);
    panel().KYCDetial.InputAadherdetails->set_text(kAadhaar);
    if (aadhaar_picture) pick_document(*built.aadhaar_picker, picture(4, 3, 20), "a.png");
    if (pan_picture) pick_document(*built.pan_picker, picture(5, 2, 200), "p.png");
  }
  void fill_password(std::string old_pw, std::string new_pw) {
    panel().UpdatePassword.OldPassword->set_text(std::move(old_pw));
    panel().UpdatePassword.NewPassword->set_text(std::move(new_pw));
  }

  account_wallet::ProfilePanel built;
};

// Submits all four forms before running any frames, so their transfers are under way together and
// each must still carry only its own fields.
TEST_F(MainPanelTest, EachFormSendsItsFieldsInOrder) {
  http->reply("/api/user/update_profile", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/user/update_bank_details", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/user/update_kyc", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/user/change_password", net::FakeHttpClient::success(ok_reply()));
  fill_profile("Asha", "HDFC 5010", kAadhaar, "asha@upi", "9876543210");
  panel().OnUpdateProfileDetial();
  fill_bank();
  panel().OnUpdate_bank_details();
  fill_kyc(true, true);
  panel().OnUpdate_kyc();
  fill_password(test_values::kPassword, "newpass1");
  panel().OnChange_password();
  run_frames(2);

  // names is the full list of field names in sending order, repeats included. values holds just
  // the pairs worth comparing as plain text; the pictures are left out because they have to be
  // decoded first.
  struct Row {
    const char* path;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const std::string token = test_values::kUserToken;
  // The order differs from form to form: the profile and KYC forms begin with user_id and token,
  // while the bank form puts them after the account fields. The passbook picture has no entry
  // under values and is compared after the loop.
  const Row rows[] = {
      {"/api/user/update_profile",
       {"user_id", "token", "name", "adhar_card", "bank_detail", "upi", "mobile"},
       {{"user_id", "77"}, {"token", token}, {"name", "Asha"}, {"adhar_card", kAadhaar},
        {"bank_detail", "HDFC 5010"}, {"upi", "asha@upi"}, {"mobile", "9876543210"}}},
      {"/api/user/update_bank_details",
       {"ifsc_code", "acc_holder_name", "bank_name", "acc_no", "user_id", "token", "passbook_img"},
       {{"ifsc_code", kIfsc}, {"acc_holder_name", "Asha K"}, {"bank_name", "HDFC"},
        {"acc_no", kAccount}, {"user_id", "77"}, {"token", token}}},
      {"/api/user/update_kyc",
       {"user_id", "token", "aadhar_no", "aadhar_img", "pan_img", "pan_no", "token"},
       {{"aadhar_no", kAadhaar}, {"pan_no", kPan}, {"token", token}}},
      {"/api/user/change_password", {"user_id", "token", "old_password", "new_password"},
       {{"old_password", test_values::kPassword}, {"new_password", "newpass1"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    auto sent = http->requests_to(row.path);
    // Must stop the test on failure, because the lines below read sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(names_of(sent[0].fields), row.names);
    for (const auto& [name, value] : row.values) EXPECT_EQ(field(sent[0].fields, name), value);
    ASSERT_FALSE(sent[0].headers.empty());
    EXPECT_EQ(sent[0].headers[0].name, "Token");
    EXPECT_EQ(sent[0].headers[0].value, test_values::kApiToken);
  }
  // The KYC token goes twice; both pictures and the passbook arrive as PNG.
  auto kyc = http->requests_to("/api/user/update_kyc")[0].fields;
  // Index 1 counts from zero and so means the second token; the loop above compared the first one.
  EXPECT_EQ(field(kyc, "token", 1), token);
  // Compares decoded pixels rather than encoded text, so the check does not depend on how the PNG
  // encoder happens to pack the same picture.
  const engine::Texture aadhaar = decode_field(field(kyc, "aadhar_img"));
  const engine::Texture pan = decode_field(field(kyc, "pan_img"));
  EXPECT_EQ(aadhaar.pixels, picture(4, 3, 20).pixels);
  EXPECT_EQ(pan.pixels, picture(5, 2, 200).pixels);
  auto bank = http->requests_to("/api/user/update_bank_details")[0].fields;
  EXPECT_EQ(decode_field(field(bank, "passbook_img")).pixels, picture(3, 2, 10).pixels);
  // The pictures are handed to the log check in the encoded form in which they were sent, since
  // that is how a logged field would look.
  expect_clean_log({kAadhaar, kPan, kAccount, kIfsc, field(kyc, "aadhar_img"),
                    field(kyc, "pan_img"), field(bank, "passbook_img"), "newpass1"});
}

// A refused form sends nothing and shows its text in red; the bank form's refusal stays.
TEST_F(MainPanelTest, RefusalsShowTheirTextAndGoOnTheirOwnTimer) {
  // fill and submit are kept apart so that the loop can reset the shared panel before filling it.
  // status returns a reference, because the loop reads the same label again after time has passed
  // and finally clears it.
  struct Row {
    const char* what;
    std::function<void(MainPanelTest&)> fill;
    std::function<void(MainPanelAPI&)> submit;
    std::function<engine::Text&(MainPanelAPI&)> status;
    std::string text;
    double check_at;     // seconds after the refusal
    bool still_shown;
  };
  // Each row leaves out one required thing and is otherwise complete, so the refusal can only come
  // from that gap. The KYC form appears twice because either picture alone must not be enough. The
  // password row uses four characters, one short of the minimum in its message.
  const Row rows[] = {
      {"profile without a UPI id",
       [](MainPanelTest& t) { t.fill_profile("Asha", "b", kAadhaar, "", "1"); },
       [](MainPanelAPI& p) { p.OnUpdateProfileDetial(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.UpdateProfileDetial.Status; },
       "Please fill the complete details", 3.0, false},
      {"bank without an IFSC code",
       [](MainPanelTest& t) {
         t.fill_bank();
         t.panel().BankDetial.IFSC->set_text("");
       },
       [](MainPanelAPI& p) { p.OnUpdate_bank_details(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.BankDetial.Status; },
       "Please fill the complete details", 10.0, true},
      {"bank without a passbook picture", [](MainPanelTest& t) { t.fill_bank(false); },
       [](MainPanelAPI& p) { p.OnUpdate_bank_details(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.BankDetial.Status; },
       "Please fill the complete details", 10.0, true},
      {"KYC with only the Aadhaar picture", [](MainPanelTest& t) { t.fill_kyc(true, false); },
       [](MainPanelAPI& p) { p.OnUpdate_kyc(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.KYCDetial.Status; },
       "Please the fill the detials", 3.0, false},
      {"KYC with only the PAN picture", [](MainPanelTest& t) { t.fill_kyc(false, true); },
       [](MainPanelAPI& p) { p.OnUpdate_kyc(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.KYCDetial.Status; },
       "Please the fill the detials", 3.0, false},
      {"password of four characters", [](MainPanelTest& t) { t.fill_password("old", "abcd"); },
       [](MainPanelAPI& p) { p.OnChange_password(); },
       [](MainPanelAPI& p) -> engine::Text& { return *p.UpdatePassword.Status; },
       "min 5 number required", 3.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    http->clear_requests();
    // All rows share one panel, so pictures from an earlier row would survive. Without this the
    // row with only the PAN picture would still have the Aadhaar path picked in the row before it,
    // and the bank row without a passbook would find the earlier texture.
    built.aadhaar_picker->Path.clear();
    built.pan_picker->Path.clear();
    built.passbook_picker->Texture2d = nullptr;
    row.fill(*this);
    row.submit(panel());
    engine::Text& status = row.status(panel());
    EXPECT_EQ(status.text(), row.text);
    EXPECT_EQ(status.color(), panel().Red);
    // Looks just before and just after the limit. For check_at 3.0 the text must still be there at
    // 2.9 s and be gone at 3.1 s; for the bank rows it is there at 9.9 s and still there at 10.1
    // s.
    run_for(row.check_at - 0.1);
    EXPECT_EQ(status.text(), row.text);
    run_for(0.2);
    EXPECT_EQ(status.text(), row.still_shown ? row.text : "");
    EXPECT_TRUE(http->requests().empty());
    // The bank refusal does not go away by itself, and the two bank rows expect the same text on
    // the same label. Clearing it by hand keeps the second row from passing on the message of the
    // first.
    status.set_text("");
  }
}

// The accepting side of the limits above: five characters are enough where four were refused, and
// an empty mobile number does not stop the profile form, although an empty UPI id does. The old
// password is empty here too and is left to the server to judge.
TEST_F(MainPanelTest, PasswordOfFiveCharactersAndProfileWithoutMobileAreSent) {
  http->reply("/api/user/change_password", net::FakeHttpClient::success(ok_reply("changed")));
  http->reply("/api/user/update_profile", net::FakeHttpClient::success(ok_reply("saved")));
  fill_password("", "abcde");
  panel().OnChange_password();
  fill_profile("Asha", "b-1", kAadhaar, "asha@upi", "");
  panel().OnUpdateProfileDetial();
  run_frames(2);
  ASSERT_EQ(http->requests_to("/api/user/change_password").size(), 1u);
  ASSERT_EQ(http->requests_to("/api/user/update_profile").size(), 1u);
  EXPECT_EQ(field(http->requests_to("/api/user/update_profile")[0].fields, "mobile"), "");
  // After a 200 the new password replaces the one in the session and the input is emptied. The
  // preferences must not get a Password entry, so the value lives in memory only.
  EXPECT_EQ(session().Password, "abcde");
  EXPECT_EQ(panel().UpdatePassword.NewPassword->text(), "");
  EXPECT_EQ(panel().UpdatePassword.Status->text(), "changed");
  EXPECT_EQ(panel().UpdatePassword.Status->color(), panel().green);
  EXPECT_FALSE(platform().preferences->has_key("Password"));
}

// What a reply does to each form: green and the session written on 200, red and nothing
// written otherwise; the message goes 2 s (profile) or 3 s after the transfer.
TEST_F(MainPanelTest, RepliesColourTheMessageAndWriteTheSessionOnlyOn200) {
  struct Row {
    int code;
    bool written;
  };
  // The same panel and session go through both rows, the accepted reply first.
  for (const Row row : {Row{200, true}, Row{406, false}}) {
    SCOPED_TRACE(row.code);
    // Written again in each pass. By the time of the 406 row the session would otherwise hold the
    // values stored by the 200 row, which equal the ones typed again, and an unwanted write could
    // not be told from no write.
    session().acc_no = "old-acc";
    session().adhar_card_no = "old-aadhaar";
    session().Pan_no = "old-pan";
    session().ifsc_code = "old-ifsc";
    const std::string reply = ok_reply(row.code == 200 ? "ok" : "refused", row.code);
    for (const char* path : {"/api/user/update_profile", "/api/user/update_bank_details",
                             "/api/user/update_kyc"})
      http->reply(path, net::FakeHttpClient::success(reply));
    fill_profile("Asha R", "bank-detail", kAadhaar, "asha@upi", "1");
    panel().OnUpdateProfileDetial();
    fill_bank();
    panel().OnUpdate_bank_details();
    fill_kyc(true, true);
    panel().OnUpdate_kyc();
    run_frames(2);

    // One colour is expected on all three labels, because the same reply is registered for the
    // three paths.
    const engine::Color colour = row.written ? panel().green : panel().Red;
    for (engine::Text* status : {panel().UpdateProfileDetial.Status.get(),
                                 panel().BankDetial.Status.get(), panel().KYCDetial.Status.get()}) {
      EXPECT_EQ(status->text(), row.written ? "ok" : "refused");
      EXPECT_EQ(status->color(), colour);
    }
    if (row.written) {
      EXPECT_EQ(session().Name, "Asha R");
      EXPECT_EQ(session().bank_detail_field, "bank-detail");
      EXPECT_EQ(session().upi_id, "asha@upi");
      // The Aadhaar number has its own field; acc_no holds the bank account.
      EXPECT_EQ(session().adhar_card_no, kAadhaar);
      EXPECT_EQ(session().acc_no, kAccount);
      EXPECT_EQ(session().ifsc_code, kIfsc);
      EXPECT_EQ(session().Pan_no, kPan);
      // The session keeps the uploaded pictures in their encoded form, so they are decoded before
      // comparing. The three sizes and shades differ, which shows that each one landed in its own
      // field.
      EXPECT_EQ(decode_field(session().Pan_img).pixels, picture(5, 2, 200).pixels);
      EXPECT_EQ(decode_field(session().adhar_card_img).pixels, picture(4, 3, 20).pixels);
      EXPECT_EQ(decode_field(session().passbook_img).pixels, picture(3, 2, 10).pixels);
      // An accepted form is emptied, its picked path included.
      EXPECT_EQ(panel().BankDetial.IFSC->text(), "");
      EXPECT_EQ(built.passbook_picker->Path, "");
      EXPECT_EQ(panel().KYCDetial.InputPandetails->text(), "");
    } else {
      EXPECT_EQ(session().acc_no, "old-acc");
      EXPECT_EQ(session().adhar_card_no, "old-aadhaar");
      EXPECT_EQ(session().Pan_no, "old-pan");
      EXPECT_EQ(session().ifsc_code, "old-ifsc");
      // A refused form keeps what was typed, so the player can correct it and submit again.
      EXPECT_EQ(panel().BankDetial.IFSC->text(), kIfsc);
    }
    // Measured from the end of the two frames above, the checks fall at 1.9 s, 2.1 s and 3.1 s. At
    // 2.1 s the profile message is gone while the bank message is still up, which proves that the
    // two delays differ.
    run_for(1.9);
    EXPECT_NE(panel().UpdateProfileDetial.Status->text(), "");
    run_for(0.2);
    EXPECT_EQ(panel().UpdateProfileDetial.Status->text(), "");
    EXPECT_NE(panel().BankDetial.Status->text(), "");
    run_for(1.0);
    EXPECT_EQ(panel().BankDetial.Status->text(), "");
    EXPECT_EQ(panel().KYCDetial.Status->text(), "");
  }
}

// Code 411 on the profile form does two things: the server's message is shown in red, and the home
// scene is loaded a little later. The test starts from another scene, so that arriving in
// OPTHomePage is a real change.
TEST_F(MainPanelTest, ProfileForm411SendsThePlayerHome) {
  http->reply("/api/user/update_profile",
              net::FakeHttpClient::success(ok_reply("session expired", 411)));
  engine.load_scene("Rummy_13");
  run_frames(1);
  // Kept across the scene load, to see the message the reply left.
  auto& kept = engine.create_object("Kept");
  engine.dont_destroy_on_load(kept);
  // Replaces the handles to the panel from the constructor, which was built under the scene root
  // before the load.
  built = account_wallet::build_profile_panel(kept);
  fill_profile("Asha", "b", kAadhaar, "u", "");
  panel().OnUpdateProfileDetial();
  run_frames(1);
  // Read after a single frame, before the scene change is checked two frames later.
  EXPECT_EQ(panel().UpdateProfileDetial.Status->text(), "session expired");
  EXPECT_EQ(panel().UpdateProfileDetial.Status->color(), panel().Red);
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_EQ(session().Id, "77");  // the automatic login there ends the session
}

// A transfer that never reached the server leaves the profile label blank, with no error text of
// its own. The password form gets the same 411 that sends the profile form home, but only shows
// its message.
TEST_F(MainPanelTest, AFailedTransferShowsNothingAndTheOtherFormsDoNotCheckTheCode) {
  http->reply("/api/user/update_profile",
              net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  http->reply("/api/user/change_password", net::FakeHttpClient::success(ok_reply("no", 411)));
  engine.load_scene("Rummy_13");
  run_frames(1);
  // Built again after the load, under the root of the new scene.
  built = account_wallet::build_profile_panel(engine.scene_root());
  fill_profile("Asha", "b", kAadhaar, "u", "");
  panel().OnUpdateProfileDetial();
  fill_password("", "abcdef");
  panel().OnChange_password();
  // Three frames in all, as many as the 411 test above needs to reach the home scene, so staying
  // in Rummy_13 is not just a matter of looking too early.
  run_frames(3);
  EXPECT_EQ(panel().UpdateProfileDetial.Status->text(), "");
  EXPECT_EQ(panel().UpdatePassword.Status->text(), "no");
  EXPECT_EQ(engine.active_scene_name(), "Rummy_13");
}

// Panels and ClickEffect are parallel lists indexed by page number. Every page is looked at, so a
// second page left visible or highlighted would fail as well as a missing one.
TEST_F(MainPanelTest, TabsShowOnePageAndItsHighlight) {
  panel().ClickProfie(account_wallet::kKycPage);
  for (int i = 0; i < account_wallet::kPageCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(panel().Panels[i]->active_self(), i == account_wallet::kKycPage);
    EXPECT_EQ(panel().ClickEffect[i]->enabled(), i == account_wallet::kKycPage);
  }
  panel().ClickProfie(99);  // no such page: all hidden, nothing breaks
  EXPECT_FALSE(panel().Panels[account_wallet::kKycPage]->active_self());
}

// The session values are copied when a panel starts, so a number set afterwards does not reach a
// panel that is already running. The test therefore changes the session first and then builds a
// fresh panel.
TEST_F(MainPanelTest, StartCopiesTheSessionAndShowsThePicture) {
  serve_picture("data/post/me.png", picture(2, 2, 90));
  session().Mobile = "9123456780";
  // Removes the constructor's panel and gives the engine a frame to finish with it, so that only
  // the new one answers the checks below.
  engine.scene_root().find_child("MainPanelAPI")->destroy();
  run_frames(1);
  // Drops whatever the first panel requested; the count of one picture download below is then the
  // new panel's alone.
  http->clear_requests();
  built = account_wallet::build_profile_panel(engine.scene_root());
  run_frames(2);
  EXPECT_EQ(panel().Id, "77");
  EXPECT_EQ(panel().Fcm, "fcm-1");
  EXPECT_EQ(panel().App_Version, "7");
  EXPECT_EQ(panel().UpdateProfileDetial.PhoneDetails->text(), "9123456780");
  ASSERT_TRUE(panel().Profile_Img->sprite());
  // This picture is anchored at its corner, whereas the pictures set by an upload are anchored at
  // the centre.
  EXPECT_EQ(panel().Profile_Img->sprite()->pivot.x, 0);
  EXPECT_EQ(http->requests_to("/data/post/me.png").size(), 1u);
  EXPECT_TRUE(test_log::any_contains(log_lines(), "Res_Check_Profile_URL "));
  EXPECT_TRUE(test_log::any_contains(log_lines(), "DownloadImage In "));
}

}  // namespace
}  // namespace account_test
