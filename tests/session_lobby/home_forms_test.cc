// The home page's account forms: tabs, fills, each form's checks, bodies, colours and hide
// delays, the profile form's 411, and pictures that the session holds as Base64.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base64.h"
#include "session_lobby/home_page_fixture.h"
#include "support/test_pictures.h"

namespace {

using test_support::code_reply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Pure red and pure green with full alpha. The tests compare the whole colour, so a slightly
// different shade or a faded label would fail.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

class HomeFormsTest : public test_support::HomePageTest {
 protected:
  // The order matters. The base set-up visits the scene with no stored identity, so the login
  // panel stays up; the identity is stored only afterwards. The page's own profile fetch is
  // answered with 406, which fills nothing, and the test then sets the identity that each form
  // must send.
  void SetUp() override {
    test_support::HomePageTest::SetUp();
    store_identity("9876543210");
    show_home(test_support::code_reply(406, "not now"));  // the page up, the session untouched
    session().Id = "77";
    session().Token = test_values::kUserToken;
  }
  // Fills every form at once, so that a test can empty one value and be sure that nothing else is
  // missing. The three picture names go into the session and not into a field, because the bank
  // and document forms take them from there.
  void fill_all() {
    auto& d = details();
    type(d.entername, "Asha");
    type(d.bankaccountnumber, "12345");
    type(d.adhaarnumber, "1111");
    type(d.UPInumber, "asha@upi");
    type(d.phonenumber, "9876543210");
    type(d.IFSCCode, "DEMO0001");
    type(d.AccountNumber, "12345");
    type(d.AccountHoldername, "Asha");
    type(d.Bankname, "Demo Bank");
    type(d.PanNumber, "PAN77");
    type(d.AdhaarNo, "1111");
    type(d.oldpassword, "old-pass");
    type(d.newpassword, "n");
    session().passbook_img = "pb77.png";
    session().Pan_img = "pan77.png";
    session().adhar_card_img = "aad77.png";
  }

  // Message and background are held as pointers to members, not as references. They are applied to
  // details() at the time of use, so the same table works on whichever page component is current.
  struct Form {
    const char* name;
    const char* button;
    const char* path;
    engine::Ref<engine::GameObject> Quorvanta::SetHomePageDetails::*message;
    engine::Ref<engine::GameObject> Quorvanta::SetHomePageDetails::*background;
  };
  // The position in this list is the form number used by the tables below: 0 profile, 1 bank, 2
  // documents, 3 password. A new form goes at the end, or those numbers would point at the wrong
  // rows.
  static std::vector<Form> forms() {
    using D = Quorvanta::SetHomePageDetails;
    return {{"profile", "UpdateProfileButton", "/api/user/update_profile", &D::UpdateProfileDetial,
             &D::UpadteBGProfile},
            {"bank", "UpdateBankButton", "/api/user/update_bank_details", &D::UpdateBankDetial,
             &D::UpdateBGImage},
            {"kyc", "UpdateKycButton", "/api/user/update_kyc", &D::updatekycdetail,
             &D::UpdateBGKYCImg},
            {"password", "UpdatePasswordButton", "/api/user/change_password", &D::UpdatePassword,
             &D::UpdateBGPassImg}};
  }
  // Presses a form's button with its tab open.
  void submit(const Form& f) {
    auto* b = object(f.button).get_component<engine::Button>();
    // Finds the panel by asking which one contains the button, so the helper does not depend on
    // the order of the tabs. Panels already open stay open.
    for (const auto& panel : details().Panels) {
      if (b->game_object().is_descendant_of(*panel)) panel->set_active(true);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and would then fail on its
    // own checks.
    ASSERT_TRUE(b->press()) << f.button;
  }
  bool up(const engine::Ref<engine::GameObject>& obj) { return obj && obj->active_self(); }
};

TEST_F(HomeFormsTest, EachFormSendsItsFieldsInOrder) {
  fill_all();
  // Pairs in a vector, not a map, since both order and repeats count. The document form sends its
  // token twice, as the second field and again as the last, and a map would hide that.
  const std::pair<std::size_t, Fields> expected[] = {
      {0, {{"user_id", "77"}, {"token", test_values::kUserToken}, {"name", "Asha"},
           {"adhar_card", "1111"}, {"bank_detail", "12345"}, {"upi", "asha@upi"},
           {"mobile", "9876543210"}}},
      {1, {{"ifsc_code", "DEMO0001"}, {"acc_holder_name", "Asha"}, {"bank_name", "Demo Bank"},
           {"acc_no", "12345"}, {"user_id", "77"}, {"token", test_values::kUserToken},
           {"passbook_img", "pb77.png"}}},
      {2, {{"user_id", "77"}, {"token", test_values::kUserToken}, {"aadhar_no", "1111"},
           {"aadhar_img", "aad77.png"}, {"pan_img", "pan77.png"}, {"pan_no", "PAN77"},
           {"token", test_values::kUserToken}}},
      {3, {{"old_password", "old-pass"}, {"new_password", "n"}, {"user_id", "77"},
           {"token", test_values::kUserToken}}},
  };
  for (const auto& [i, fields] : expected) {
    const Form f = forms()[i];
    SCOPED_TRACE(f.name);
    submit(f);
    ASSERT_EQ(sent(f.path).size(), 1u);
    EXPECT_EQ(fields_of(sent(f.path)[0]), fields);
    EXPECT_EQ(sent(f.path)[0].headers.at(0).value, test_values::kApiToken);
  }
}

TEST_F(HomeFormsTest, MissingFieldsOrPicturesAreRefusedInRedForThreeSeconds) {
  // Each case starts from complete forms and empties one value through spoil, so the refusal has a
  // single cause.
  struct Case {
    const char* name;
    std::size_t form;
    std::function<void()> spoil;
    const char* text;
  };
  const Case cases[] = {
      {"profile without UPI", 0, [this] { type(details().UPInumber, ""); },
       "Please fill the complete details"},
      {"bank without passbook picture", 1, [this] { session().passbook_img = ""; },
       "Please fill the complete details"},
      {"bank without IFSC", 1, [this] { type(details().IFSCCode, ""); },
       "Please fill the complete details"},
      {"documents without PAN picture", 2, [this] { session().Pan_img = ""; },
       "Please the fill the detials"},
      {"documents without Aadhaar number", 2,
       [this] { type(details().AdhaarNo, ""); }, "Please the fill the detials"},
      {"password without the old one", 3,
       [this] { type(details().oldpassword, ""); },
       "Please fill the complete details"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilling puts back what the case before emptied; it must come before spoil(), or the gap
    // would be filled again.
    fill_all();
    c.spoil();
    const Form f = forms()[c.form];
    submit(f);
    const auto& mgs = details().*f.message;
    EXPECT_TRUE(up(details().*f.background));
    EXPECT_EQ(message(mgs), c.text);
    EXPECT_EQ(message_color(mgs), kRed);
    // Checked at 2.95 seconds and again at 3.00, so that a delay that is clearly shorter or longer
    // than three seconds fails.
    run_for(2.95);
    EXPECT_TRUE(up(mgs));
    run_for(0.05);
    EXPECT_FALSE(up(mgs));
    EXPECT_FALSE(up(details().*f.background));
    // The check is made on the page, so an incomplete form sends no request to its path.
    EXPECT_TRUE(sent(f.path).empty());
  }
}

TEST_F(HomeFormsTest, ServerAnswersShowGreenOrRedAndHideAfterEachFormsDelay) {
  struct Case {
    std::size_t form;
    int code;
    double message_hides, background_hides;  // seconds after the reply
  };
  // In seven of the eight rows message and background go together. The exception is a refused
  // document form: its message hides after 2 seconds and its background after 5, so for 3 seconds
  // the background stands alone.
  const Case cases[] = {
      {0, 200, 2, 2}, {0, 406, 2, 2}, {1, 200, 3, 3}, {1, 406, 3, 3},
      {2, 200, 2, 2}, {2, 406, 2, 5}, {3, 200, 3, 3}, {3, 406, 3, 3},
  };
  for (const Case& c : cases) {
    const Form f = forms()[c.form];
    SCOPED_TRACE(std::string(f.name) + " " + std::to_string(c.code));
    fill_all();
    // The old values differ from what the fields hold, so the test can see whether an answer
    // changed the session.
    session().Name = "Before";
    session().ifsc_code = "OLD";
    session().Pan_no = "OLD";
    session().Password = "old-pass";
    // The reply is built from a code and a message only, so a new value in the session must come
    // from what was typed.
    http->reply_once(f.path, net::FakeHttpClient::success(code_reply(c.code, "Answer")));
    submit(f);
    run_frames(1);
    const auto& mgs = details().*f.message;
    EXPECT_EQ(message(mgs), "Answer");
    EXPECT_EQ(message_color(mgs), c.code == 200 ? kGreen : kRed);
    // On 200 the form's typed value is copied into the session; on 406 the session keeps what it
    // had, although the field still shows the new text.
    const bool ok = c.code == 200;
    switch (c.form) {
      case 0: EXPECT_EQ(session().Name, ok ? "Asha" : "Before"); break;
      case 1: EXPECT_EQ(session().ifsc_code, ok ? "DEMO0001" : "OLD"); break;
      case 2: EXPECT_EQ(session().Pan_no, ok ? "PAN77" : "OLD"); break;
      case 3: EXPECT_EQ(session().Password, ok ? "n" : "old-pass"); break;
    }
    run_for(c.message_hides - 0.05);
    EXPECT_TRUE(up(mgs));
    run_for(0.05);
    EXPECT_FALSE(up(mgs));
    // True only for the refused document form, where 5 is greater than 2. The next wait is then 5
    // - 2 = 3 seconds; for the other rows it is zero.
    EXPECT_EQ(up(details().*f.background), c.background_hides > c.message_hides);
    run_for(c.background_hides - c.message_hides);
    EXPECT_FALSE(up(details().*f.background));
    run_for(3);  // the document form hides once more
  }
}

TEST_F(HomeFormsTest, FailedTransferShowsNothingAndHidesAfterTheWait) {
  fill_all();
  for (const Form& f : forms()) {
    SCOPED_TRACE(f.name);
    http->reply_once(f.path, net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
    submit(f);
    run_frames(1);
    EXPECT_FALSE(up(details().*f.message));
    // A little longer than three seconds, so that a hide still pending from this form does not
    // fall into the next one.
    run_for(3.1);
  }
  // The new password "n" was sent but not confirmed, so it must not have reached the session.
  EXPECT_EQ(session().Password, "");
}

TEST_F(HomeFormsTest, ProfileForm411ShowsTheMessageThenReturnsHome) {
  fill_all();
  http->reply_once("/api/user/update_profile",
                   net::FakeHttpClient::success(code_reply(411, "Session expired")));
  // Taken before the form is sent. The reference turns empty when the page is destroyed, whereas a
  // later details() call would find the page of the newly loaded scene.
  const engine::Ref<Quorvanta::SetHomePageDetails> page(details());
  std::string seen;
  engine::Color colour;
  submit(forms()[0]);
  // Delayed calls run after the reply is applied and before the frame's scene load.
  engine.invoke(0, [&] {
    if (!page) return;
    seen = message(page->UpdateProfileDetial);
    colour = message_color(page->UpdateProfileDetial);
  });
  run_frames(1);
  EXPECT_EQ(seen, "Session expired");
  EXPECT_EQ(colour, kRed);
  run_frames(3);
  EXPECT_FALSE(page);  // "OPTHomePage" was loaded again
  EXPECT_EQ(engine.active_scene_name(), Quorvanta::kHomeScene);
  EXPECT_EQ(session().Name, "");  // untouched by the 411 itself: it was never set
}

TEST_F(HomeFormsTest, TabsSwitchAndRefillFromTheSession) {
  http->reply_once("/api/user/update_profile",
                   net::FakeHttpClient::success(code_reply(200, "Saved")));
  fill_all();
  // Traced: "Asha Rao" is sent and, on 200, becomes the session's name. "typed over" is then
  // entered but not sent, so each tab press must bring "Asha Rao" back into the field.
  type(details().entername, "Asha Rao");
  submit(forms()[0]);
  run_frames(1);
  ASSERT_EQ(session().Name, "Asha Rao");
  type(details().entername, "typed over");
  // Every tab is opened once and each press leads to a different one. Exactly one panel and one
  // highlight may be on after each press, both with the same index.
  for (int i : {1, 0, 3, 2}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(press((std::vector<const char*>{"ProfileTab", "BankTab", "KycTab", "PasswordTab"})[i]));
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(details().Panels[j]->active_self(), i == j);
      EXPECT_EQ(details().ClickEffect[j]->get_component<engine::Image>()->enabled(), i == j);
    }
    EXPECT_EQ(details().entername->text(), "Asha Rao");
    EXPECT_EQ(label_text("UserName"), "Asha Rao");
  }
  // An index outside 0 to 3 matches no panel, so all four are switched off and none is left open.
  details().ClickProfie(9);  // no such tab: every panel hidden, nothing breaks
  for (int j = 0; j < 4; ++j) EXPECT_FALSE(details().Panels[j]->active_self());
}

TEST_F(HomeFormsTest, PicturesHeldAsBase64AreShownFromTheirBytesNotDownloaded) {
  // The pictures are 3, 4 and 5 wide, so each width tells which source ended up on which image. A
  // PNG and a JPEG are held as Base64, and the third is a file name.
  const std::string png = test_pictures::png(3, 2, {0, 200, 0});
  session().passbook_img = engine::base64_encode(png);
  session().Pan_img = "pan77.png";
  session().adhar_card_img = engine::base64_encode(test_pictures::jpeg(4, 4, {9, 9, 9}));
  http->reply("/data/post/pan77.png", net::FakeHttpClient::success(test_pictures::png(5, 5, {})));
  // Opening the bank tab fills all three pictures, including the PAN and Aadhaar ones that belong
  // to the documents.
  details().ClickProfie(1);
  run_frames(2);
  ASSERT_NE(details().passbookimg->texture(), nullptr);
  EXPECT_EQ(details().passbookimg->texture()->width, 3);
  ASSERT_NE(details().adhaarimg->texture(), nullptr);
  EXPECT_EQ(details().adhaarimg->texture()->width, 4);
  ASSERT_NE(details().panimg->texture(), nullptr);
  EXPECT_EQ(details().panimg->texture()->width, 5);
  // Only the server's file name went out as a download.
  std::size_t downloads = 0;
  // Counts GET requests only, since the home page's form requests are posts and would blur the
  // number. A Base64 text wrongly taken for a file name would raise it above one.
  for (const auto& r : http->requests())
    if (r.method == "GET") ++downloads;
  EXPECT_EQ(downloads, 1u);
  EXPECT_EQ(sent("/data/post/pan77.png").size(), 1u);
}

TEST_F(HomeFormsTest, AvatarNoticeHidesAfterFourSeconds) {
  details().OnAvatarUpdatedSuccess();
  EXPECT_TRUE(shown("AvatarUpdatedSuccess"));
  // Up at 3.95 seconds and down at 4.00, which holds the delay to four seconds.
  run_for(3.95);
  EXPECT_TRUE(shown("AvatarUpdatedSuccess"));
  run_for(0.05);
  EXPECT_FALSE(shown("AvatarUpdatedSuccess"));
}

}  // namespace
