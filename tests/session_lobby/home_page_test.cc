// The home page: the profile fetch and what it fills, the update notice, the policy texts,
// the restricted panel, and the welcome-bonus days with their collection.

#include <gtest/gtest.h>

#include "common/popup_message.h"
#include "session_lobby/home_page_fixture.h"

namespace {

using Quorvanta::SetHomePageDetails;
using test_support::bonus_reply;
using test_support::code_reply;
using test_support::kCollectPath;
using test_support::kProfilePath;
using test_support::kWelcomePath;

// A profile reply: the player's row, and the KYC and bank rows when asked for.
std::string profile_reply(bool kyc, bool bank, const std::string& setting = "") {
  // The row's token, "row-token", differs on purpose from the stored one, so a test can tell which
  // of them the session took.
  std::string body =
      R"({"message":"Profile","code":200,"notification_image":"banner7.png",)"
      R"("user_data":[{"id":"77","name":"Asha","wallet":"2500","bonus_wallet":"5",)"
      R"("winning_wallet":"30","unutilized_wallet":"1","profile_pic":"p77.png","upi":"asha@upi",)"
      R"("referral_code":"REF77","token":"row-token"}],)";
  // A missing row is sent as an empty list, not left out, so the page has to cope with a list that
  // has no first entry.
  body += kyc ? R"("user_kyc":[{"pan_no":"PAN77","pan_img":"pan77.png","aadhar_no":"1111",)"
                R"("aadhar_img":"aad77.png"}],)"
              : R"("user_kyc":[],)";
  body += bank ? R"("user_bank_details":[{"bank_name":"Demo Bank","ifsc_code":"DEMO0001",)"
                 R"("acc_holder_name":"Asha","acc_no":"12345","passbook_img":"pb77.png"}],)"
               : R"("user_bank_details":[],)";
  // The extra text is placed inside the "setting" object after its last member, so it must begin
  // with a comma. Left empty, the object simply closes and the JSON stays valid.
  body += R"("avatar":[],"setting":{"share_text":"Join me","referral_link":"https://r.invalid/77")" +
          setting + "}}";
  return body;
}

class HomePageTest : public test_support::HomePageTest {};

TEST_F(HomePageTest, ProfileFetchGoesOutWithTheSessionIdentityAndTheAppVersion) {
  // Set before the page is shown, because the page's fetch reads the version as it goes out.
  platform().device.app_version = "1.4";
  show_home(profile_reply(true, true));
  const auto fetches = sent(kProfilePath);
  ASSERT_EQ(fetches.size(), 2u);  // the state check, then the page's own fetch
  EXPECT_EQ(fields_of(fetches[1]),
            (std::vector<std::pair<std::string, std::string>>{{"fcm", ""},
                                                              {"app_version", "1.4"},
                                                              {"id", "77"},
                                                              {"token", test_values::kUserToken}}));
}

TEST_F(HomePageTest, HomeFillOnATableOfReplies) {
  struct Case {
    const char* name;
    bool kyc, bank;
  };
  const Case cases[] = {{"KYC and bank rows", true, true},
                        {"no KYC row", false, true},
                        {"no bank row", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the session held before: kept wherever the reply has no row for it.
    session().bank_name = "Old Bank";
    // Left empty where the other bank values are not, so that the IFSC field must read empty when
    // the reply has no bank row.
    session().ifsc_code = "";
    session().acc_no = "999";
    session().Pan_no = "OLDPAN";
    session().adhar_card_no = "0000";
    session().upi_id = "old@upi";
    // Empty, so that without a KYC row there is no PAN picture name and therefore nothing to
    // download.
    session().Pan_img = "";
    session().adhar_card_img = "";
    session().Password = "kept-in-memory";
    session().passbook_img = "";
    store_identity("9876543210");  // after the visit's state check: no automatic login
    show_home(profile_reply(c.kyc, c.bank));

    EXPECT_EQ(session().Name, "Asha");
    EXPECT_EQ(session().Wallet, "2500");
    EXPECT_EQ(session().Token, test_values::kStoredToken);  // the stored one, not the row's
    EXPECT_EQ(session().Mobile, "9876543210");
    EXPECT_EQ(session().Password, "kept-in-memory");
    EXPECT_EQ(session().referral_code, "REF77");
    EXPECT_EQ(session().notification_banner, "banner7.png");
    EXPECT_EQ(session().share_text, "Join me");
    EXPECT_EQ(session().profilepic, "p77.png");
    EXPECT_EQ(session().bank_name, c.bank ? "Demo Bank" : "Old Bank");
    // The rule for every row is the same: with the row, the reply's value; without it, the old
    // one. So a reply without bank details does not wipe "999".
    EXPECT_EQ(session().acc_no, c.bank ? "12345" : "999");
    EXPECT_EQ(session().Pan_no, c.kyc ? "PAN77" : "OLDPAN");
    // The UPI id stands in the player's row, which every reply here has, yet the session takes it
    // only when there is a KYC row. Without one, old@upi stays.
    EXPECT_EQ(session().upi_id, c.kyc ? "asha@upi" : "old@upi");
    EXPECT_EQ(session().Pan_img, c.kyc ? "pan77.png" : "");
    EXPECT_EQ(session().adhar_card_img, "");  // the home fill leaves the Aadhaar picture

    EXPECT_EQ(label_text("UserName"), "Asha");
    EXPECT_EQ(label_text("UserID"), "ID: 77");
    // The label shortens thousands: 2500 is shown as 2.5k, while the session keeps the full
    // number.
    EXPECT_EQ(label_text("UserCoins"), "2.5k");
    EXPECT_EQ(details().entername->text(), "Asha");
    EXPECT_EQ(details().phonenumber->text(), "9876543210");
    EXPECT_EQ(details().IFSCCode->text(), c.bank ? "DEMO0001" : "");
    EXPECT_EQ(details().PanNumber->text(), c.kyc ? "PAN77" : "OLDPAN");
    EXPECT_EQ(sent("/uploads/images/banner7.png").size(), 1u);
    EXPECT_EQ(session().passbook_img, "");  // the home fill leaves the passbook picture
    EXPECT_EQ(sent("/data/post/pan77.png").size(), c.kyc ? 1u : 0u);
    EXPECT_FALSE(object("Restrictpanelopen").active_self());

    // The counts above are totals, so the request list is emptied for the next case. The stored
    // identity is deleted before the visit, or the scene would log in by itself and not stop at
    // the login panel.
    http->clear_requests();
    Quorvanta::delete_stored_keys(platform());
    visit();  // a fresh page for the next case
  }
}

TEST_F(HomePageTest, UpdateNoticeComparesTheVersionsAsDecimalNumbers) {
  struct Case {
    const char* server;
    const char* own;
    bool shown;
  };
  // As decimal numbers 1.10 equals 1.1, which is below 1.9, so no notice appears. 1.2.3 and the
  // empty text are not decimal numbers and give no notice either, whatever the app's own version
  // is.
  const Case cases[] = {{"1.5", "1.4", true}, {"1.4", "1.4", false}, {"1.10", "1.9", false},
                        {"2", "1.9", true},    {"1.2.3", "1.0", false}, {"", "1.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " vs " + c.own);
    EXPECT_EQ(SetHomePageDetails::newer_version(c.server, c.own), c.shown);
  }
  platform().device.app_version = "1.4";
  show_home(profile_reply(false, false, R"(,"app_version":"1.5")"));
  EXPECT_TRUE(object("UpdateApp").active_self());
  ASSERT_TRUE(press("UpdateButton"));
  // The button opens the service's base address, not one taken from the reply.
  EXPECT_EQ(urls->opened().back(), kApiBase);
}

TEST_F(HomePageTest, PolicyTextsLoseTheirParagraphTagsInEitherCase) {
  // Only the paragraph tags go; other markup such as <b> stays for the label to show.
  EXPECT_EQ(SetHomePageDetails::without_paragraph_tags("<P>Hi <b>x</b></p>"), "Hi <b>x</b>");
  show_home(profile_reply(false, false,
                          R"(,"contact_us":"<p>Mail us</P>","terms":"<P>Hi <b>x</b></p>",)"
                          R"("privacy_policy":"<p>A</p><p>B</p>","help_support":"<pre>h</pre>")"));
  // The opening and closing tags differ in case here, and both are removed. Nothing is put in
  // their place, so two paragraphs join to "AB", and <pre> stays even though it begins like a
  // paragraph tag.
  EXPECT_EQ(label_text("ContactUsText"), "Mail us");
  EXPECT_EQ(label_text("TermsText"), "Hi <b>x</b>");
  EXPECT_EQ(label_text("PrivacyText"), "AB");
  EXPECT_EQ(label_text("HelpText"), "<pre>h</pre>");
}

TEST_F(HomePageTest, RestrictedOrRefusedFetchLeavesTheSessionAsItWas) {
  struct Case {
    int code;
    bool restricted;
  };
  // Code 100 is the one that opens the restricted panel. The other two leave it closed, and none
  // of the three touches the name.
  for (const Case c : {Case{100, true}, Case{406, false}, Case{411, false}}) {
    SCOPED_TRACE(c.code);
    session().Name = "Before";
    show_home(code_reply(c.code, "no"));
    EXPECT_EQ(object("Restrictpanelopen").active_self(), c.restricted);
    EXPECT_EQ(session().Name, "Before");
    EXPECT_EQ(engine.active_scene_name(), Quorvanta::kHomeScene);  // 411 is not handled here
    // The bonus is asked for only once a profile reply has been accepted, so after these codes no
    // such request may be found.
    EXPECT_TRUE(sent(kWelcomePath).empty());
    http->clear_requests();
    visit();
  }
}

// Reads the reward rows by child position: 0 holds the collected mark, 1 the coins, 2 the title.
// Moving a child within the row breaks these helpers even if the page looks the same.
class WelcomeBonusTest : public test_support::HomePageTest {
 protected:
  // Returns plain pointers to the rows as they are now. The list is rebuilt when the panel is
  // opened again, so call this afresh after each opening.
  std::vector<engine::GameObject*> rows() {
    std::vector<engine::GameObject*> out;
    engine::GameObject& content = object("DailyRewardContent");
    for (std::size_t i = 0; i < content.child_count(); ++i) out.push_back(content.child(i));
    return out;
  }
  static bool marked(engine::GameObject* row) { return row->child(0)->child(0)->active_self(); }
  static std::string title(engine::GameObject* row) {
    return row->child(2)->get_component<engine::Text>()->text();
  }
  static std::string coins(engine::GameObject* row) {
    return row->child(1)->child(0)->get_component<engine::Text>()->text();
  }
};

TEST_F(WelcomeBonusTest, SevenDaysWithTheCollectedMarksRebuiltNotAppended) {
  http->reply(kWelcomePath, net::FakeHttpClient::success(bonus_reply(7, 3)));
  store_identity();  // the home fill takes the stored token
  show_home();
  ASSERT_EQ(sent(kWelcomePath).size(), 1u);
  EXPECT_EQ(fields_of(sent(kWelcomePath)[0]),
            (std::vector<std::pair<std::string, std::string>>{{"user_id", "77"},
                                                              {"token", test_values::kStoredToken}}));
  EXPECT_TRUE(shown("DailyRewardPanel"));
  // The first pass looks at the list from the page's own opening, the second at the one after the
  // button was pressed. If rows were appended, the second pass would find 14.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto r = rows();
    ASSERT_EQ(r.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(title(r[i]), "Day " + std::to_string(i + 1));
      EXPECT_EQ(coins(r[i]), std::to_string(10 * (i + 1)));
      // With 3 days collected, rows 0, 1 and 2 carry the mark, and row 3, titled "Day 4", is the
      // first without it.
      EXPECT_EQ(marked(r[i]), i < 3) << i;
    }
    EXPECT_EQ(details().dailyrewardlist.size(), 7u);
    ASSERT_TRUE(press("WelcomeBonusButton"));
    run_frames(2);
  }
}

TEST_F(WelcomeBonusTest, CollectedTodayIsNotOfferedAgainUntilTheNextDay) {
  http->reply(kCollectPath,
              net::FakeHttpClient::success(R"({"message":"10 coins added","coin":"10","code":200})"));
  show_home();
  ASSERT_TRUE(shown("DailyRewardPanel"));
  // The clock stands at noon, but the date is kept with its time set to midnight, so two visits on
  // one day give the same text.
  EXPECT_EQ(session().lastcollectedrewarddate, "2024-03-05 00:00:00");
  ASSERT_TRUE(press("CollectButton"));
  run_frames(1);
  EXPECT_TRUE(session().dailyrewardcollected);
  EXPECT_FALSE(shown("DailyRewardPanel"));
  EXPECT_EQ(engine.shared<common::PopupMessages>().recent().back().text, "10 coins added");

  visit();  // back from a table, the same day
  show_home();
  // The bonus is fetched on the second visit too; what the collected flag holds back is the panel
  // opening by itself.
  EXPECT_EQ(sent(kWelcomePath).size(), 2u);
  EXPECT_FALSE(shown("DailyRewardPanel"));
  ASSERT_TRUE(press("WelcomeBonusButton"));  // the button still opens it
  run_frames(2);
  EXPECT_TRUE(shown("DailyRewardPanel"));

  // Five seconds past midnight, about twelve hours after the first visit. The offer therefore
  // follows the calendar day and does not wait for 24 hours.
  clock->set({2024, 3, 6, 0, 0, 5});
  visit();
  show_home();
  EXPECT_TRUE(shown("DailyRewardPanel"));
  // The new day also clears the flag; if it stayed set, the next day's reward would count as
  // collected already.
  EXPECT_FALSE(session().dailyrewardcollected);
  EXPECT_EQ(session().lastcollectedrewarddate, "2024-03-06 00:00:00");
}

TEST_F(WelcomeBonusTest, RefusedOrFailedCollectionStaysUncollected) {
  struct Case {
    const char* name;
    net::HttpResult result;
    bool popup;
  };
  // Both cases leave the reward uncollected and differ in the popup: a refusal shows the server's
  // message, while a lost connection has none to show.
  const Case cases[] = {
      {"refused", net::FakeHttpClient::success(code_reply(406, "Already collected")), true},
      {"no connection", net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError), false},
  };
  show_home();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(press("WelcomeBonusButton"));
    run_frames(2);
    ASSERT_TRUE(shown("DailyRewardPanel"));
    // Popups from earlier cases stay in the list, so the check is on how many were added: one for
    // the refusal, none for the failure.
    const std::size_t popups = engine.shared<common::PopupMessages>().recent().size();
    http->reply_once(kCollectPath, c.result);
    ASSERT_TRUE(press("CollectButton"));
    run_frames(1);
    EXPECT_FALSE(session().dailyrewardcollected);
    // The panel closes whether or not the collection worked, so each case opens it again with the
    // button.
    EXPECT_FALSE(shown("DailyRewardPanel"));
    EXPECT_EQ(engine.shared<common::PopupMessages>().recent().size(), popups + (c.popup ? 1 : 0));
  }
  // The clock has not moved, so this is still the same day. The offer comes back because the
  // collected flag was not set.
  visit();  // the next visit offers it again
  show_home();
  EXPECT_TRUE(shown("DailyRewardPanel"));
}

}  // namespace
