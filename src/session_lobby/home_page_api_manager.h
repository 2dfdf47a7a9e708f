#pragma once
// The controller of the login screen in the home scene: on every visit it checks whether the
// app may run (the state check), then either shows the login panel or signs the player in
// again from the stored identity (the automatic login, updatedata). Its buttons log in, sign
// up with a one-time code, ask for a forgotten password, log out and open the policy pages.
//
// A visit, in order: wake (screen orientation, the state check goes out, Instance), start
// (never sleep, the panel buttons wired to AnimatePanel); the state check's reply shows the
// restricted panel (100), the home page with the automatic login (a stored mobile number) or
// the login panel.
//
// Form messages are red, and OnMgsClear hides them 4 s later. The typed password lives only
// in the session record: it is never stored, logged or shown.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_toggle.h"
#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/new_audio_manager.h"

namespace Quorvanta {

class HomePageAPIManager : public engine::ComponentOf<HomePageAPIManager> {
 public:
  // The login form; any reference may read absent.
  struct newLogInDetails {
    engine::Ref<engine::InputField> PasswordInputfield;
    engine::Ref<engine::InputField> MobileInputfield;
    engine::Ref<engine::GameObject> Mgs;  // message object with a label
    engine::Ref<engine::GameObject> LogInPnl;
  };
  // The sign-up form.
  struct newSignUpDetails {
    engine::Ref<engine::InputField> PasswordInputfield;
    engine::Ref<engine::InputField> MobileInputfield;
    engine::Ref<engine::InputField> NameInputfield;
    engine::Ref<engine::InputField> ReferralCodeInputfield;
    engine::Ref<engine::GameObject> Mgs;
    engine::Ref<engine::Toggle> _Toggle;  // no rule reads it
    engine::Ref<engine::GameObject> OtpPanel;
    engine::Ref<engine::GameObject> SignUpPnl;
  };

  // The controller of the current home scene, or nullptr.
  static HomePageAPIManager* Instance(engine::Engine& engine);

  Manager* CurrentPackage = nullptr;  // the app's record when left unset
  newLogInOutputs LogInOutput;        // the last login or profile reply
  newSignUpOutputs SignUpOutput;      // the last register reply

  // Scene references; any may read absent.
  engine::Ref<engine::GameObject> homepage;
  engine::Ref<engine::GameObject> loginpanel;
  engine::Ref<engine::GameObject> Restrictpanelopen;
  engine::Ref<engine::GameObject> forgotpanel;
  engine::Ref<engine::GameObject> login;  // shown after a forgotten-password request
  std::string id;                         // the stored mobile number read at start-up
  engine::Ref<engine::Text> mobiletext;   // rich
  engine::Ref<NewAudioManager> audiomanager;  // the run's music player, when there is one
  engine::Ref<engine::Toggle> toggle;     // the music toggle; on means music off
  engine::Ref<engine::Text> username, userID, usercoins;
  engine::Ref<engine::Image> profilepic, profilepic2;
  engine::Ref<engine::InputField> entername, bankaccountnumber, adhaarnumber, UPInumber,
      phonenumber;
  // Button i animates panel i.
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<engine::Ref<engine::Button>> buttons;
  bool isAnimating = false;

  newLogInDetails LogInDetail;
  newSignUpDetails SignUpDetail;

  // --- bound to the login screen's controls ---
  // The music toggle: hands it to the music player, when there is one.
  void adioplaypause(const engine::Toggle& btn);
  void OnClickLogIn();
  void OnClickSignUp();
  void OnClickOtp();
  void forgotpassword(engine::InputField* mobile_field);
  void logout();
  void ShowHomePage();
  // Hides the login, sign-up and one-time-code messages.
  void OnMgsClear();
  void HyperlinkopenPrivacy();
  void HyperlinkopenTerms();
  void Hyperlinkopenrefundpolicy();
  void HyperlinkopenContactus();
  void HyperlinkopenRefundAndCancelationPolicy();
  void OnClickDeleteAcc();
  // Pops `panel` in from nothing over 0.5 s; ignored while one pops.
  void AnimatePanel(engine::GameObject* panel);
  void showtoastmessage(std::string message);

  // Texts of the forms.
  static constexpr const char* kFillCorrect = "Please fill correct details.";
  static constexpr const char* kFillComplete = "Please fill the complete details.";
  static constexpr const char* kLoginPasswordShort = "Enter min 5 digit required password";
  static constexpr const char* kSignUpMobile = "Please fill correct Mobile Number.";
  static constexpr const char* kSignUpPasswordShort =
      "The password does not contain the required minimum 5 characters.";
  static constexpr const char* kMobileExists = "Mobile Already Exist, Please Login";
  static constexpr const char* kCodeWrong = "Please fill the right details.";
  static constexpr const char* kCodeSeparator = " : Code : - : ";
  static constexpr double kMessageSeconds = 4;

 protected:
  void awake() override;
  void start() override;

 private:
  Manager& session() { return *CurrentPackage; }
  bool connected() const;
  void show_form_message(const engine::Ref<engine::GameObject>& mgs, const std::string& text);
  void open_page(const std::string& address);

  engine::Task<> state_check();
  engine::Task<> updatedata(std::string stored_mobile);
  engine::Task<> show_profile_picture(std::string file_name);
  engine::Task<> login_request(std::string mobile, std::string password);
  engine::Task<> otp_request(std::string mobile, std::string type);
  engine::Task<> register_request(std::string name, std::string mobile, std::string password,
                                  std::string otp, std::string otp_id, std::string type);
  engine::Task<> forgot_request(std::string mobile);
};

}  // namespace Quorvanta
