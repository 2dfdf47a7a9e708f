#pragma once
// The home page: when it first shows in a visit it fetches the player's profile, refreshes
// the session record from it and fills the page (name, id, coins, the update notice, the
// banner, the policy texts, the account forms), then offers the welcome-bonus days once a
// day. The page's own account forms (profile, bank, documents, password) post the same
// requests as the profile panel and write what the server accepted into the session.
//
// A document or passbook field of the session holds either the server's file name or a
// picture prepared for upload (Base64 PNG); the page shows the latter from its own bytes and
// downloads only the former.

#include <string>
#include <vector>

#include "common/account_records.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/home_page_records.h"
#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class SetHomePageDetails : public engine::ComponentOf<SetHomePageDetails> {
 public:
  Manager* CurrentPackage = nullptr;  // the app's record when left unset

  // Scene references; any may read absent.
  engine::Ref<engine::Text> username, userID, usercoins;
  engine::Ref<engine::Image> bannerimg;
  engine::Ref<engine::GameObject> updateapp;
  engine::Ref<engine::Text> contactus, terms, privacy, help;
  engine::Ref<engine::GameObject> dailyrewardpanel;
  engine::Ref<engine::GameObject> dailyrewadcontent;
  // A day row: child 0's child 0 is the collected mark, child 1's child 0 the coin label,
  // child 2 the title label.
  engine::Ref<engine::GameObject> dailyrewardprefab;
  std::vector<engine::Ref<engine::GameObject>> dailyrewardlist;  // the rows of the last build
  engine::Ref<engine::GameObject> Restrictpanelopen;

  // The account area: tab j shows Panels[j] and lights the image of ClickEffect[j].
  std::vector<engine::Ref<engine::GameObject>> Panels;
  std::vector<engine::Ref<engine::GameObject>> ClickEffect;
  engine::Ref<engine::InputField> entername, bankaccountnumber, adhaarnumber, UPInumber,
      phonenumber;
  engine::Ref<engine::GameObject> UpdateProfileDetial, UpadteBGProfile;
  engine::Ref<engine::InputField> Bankname, AccountHoldername, AccountNumber, IFSCCode;
  engine::Ref<engine::RawImage> passbookimg;
  engine::Ref<engine::GameObject> UpdateBankDetial, UpdateBGImage;
  engine::Ref<engine::InputField> PanNumber, AdhaarNo;
  engine::Ref<engine::RawImage> panimg, adhaarimg;
  engine::Ref<engine::GameObject> updatekycdetail, UpdateBGKYCImg;
  engine::Ref<engine::InputField> oldpassword, newpassword;
  engine::Ref<engine::GameObject> UpdatePassword, UpdateBGPassImg;
  engine::Ref<engine::GameObject> AvatarUpdatedSuccess;

  // --- bound to the home page's controls ---
  void OnClickCollectReward();
  void collectreward();
  void openupdateurl();
  void showtoastmessage(std::string message);
  void ClickProfie(int Index);
  void updateprofiledetails();
  void OnUpdate_bank_details();
  void OnUpdate_kyc();
  void OnUpdate_Password();
  void close();   // the profile form's message
  void Close();   // the bank form's message
  void close2();  // the bank form's message too
  void close3();  // the document form's message
  void ClosePass();
  void OnAvatarUpdatedSuccess();
  void CloseAvatarSuccessPanel();

  // The form fills from the session record; the profile fetch runs them too.
  void setprofiledetails();
  void setBankdetails();
  void setKYCdetails();

  // "<P>Hi <b>x</b></p>" -> "Hi <b>x</b>": paragraph tags go, in either case.
  static std::string without_paragraph_tags(const std::string& text);
  // The server's version is strictly greater, both read as decimal numbers; false when
  // either is not one.
  static bool newer_version(const std::string& server, const std::string& own);

  static constexpr const char* kFillComplete = "Please fill the complete details";
  static constexpr const char* kKycFill = "Please the fill the detials";

 protected:
  void awake() override;
  void start() override;

 private:
  Manager& session() { return *CurrentPackage; }
  void fill_home_texts();
  void build_day_rows(const WelcomBonusRoot& reply);
  void show_form_message(const engine::Ref<engine::GameObject>& background,
                         const engine::Ref<engine::GameObject>& message, const std::string& text,
                         bool ok);
  void show_picture(const engine::Ref<engine::RawImage>& image, const std::string& field);
  void after(double delay, void (SetHomePageDetails::*op)());

  engine::Task<> profile_fetch();
  // Steps 1 to 5 of the welcome-bonus check; the rows are shown when `always` or not yet
  // collected today.
  engine::Task<> welcome_bonus(bool always);
  engine::Task<> collect_request();
  engine::Task<> download_into(engine::Ref<engine::RawImage> image, std::string file_name);
  engine::Task<> banner(std::string file_name);
  engine::Task<> profile_request(std::string name, std::string aadhaar, std::string account,
                                 std::string upi, std::string mobile);
  engine::Task<> bank_request(std::string ifsc, std::string holder, std::string bank,
                              std::string account);
  engine::Task<> kyc_request(std::string aadhaar, std::string pan);
  engine::Task<> password_request(std::string old_password, std::string new_password);
};

}  // namespace Quorvanta
