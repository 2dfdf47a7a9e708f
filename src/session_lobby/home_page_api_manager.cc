/*
 * Runs the player's way in: the start-up check, automatic login, login, sign-up with a code,
 * forgotten password and logout. Button handlers validate the form and start a coroutine, which
 * posts the request, stores the reply and switches panels. The session record carries values
 * between steps: sign-up writes the name, mobile and password there, the code request adds its id,
 * and the registration reads them all back. On waking, the identity kept on the device decides
 * between the home page and the login panel. Short form messages share one timed clear that hides
 * them together.
 */
#include "session_lobby/home_page_api_manager.h"

#include "common/app_instance.h"
#include "common/backend.h"
#include "common/format_number.h"
#include "common/picture_download.h"
#include "common/popup_message.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/tween.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/otp_manager.h"
#include "session_lobby/rest_request.h"
#include "session_lobby/session_fill.h"
#include "session_lobby/stored_keys.h"

namespace Quorvanta {

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr double kPanelPopSeconds = 0.5;

// This helper and the four after it pass over a widget that is unset or gone, so the flows below
// need no checks of their own.
void set_shown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

// An unset field reads as empty text and so meets the same refusal as a blank one.
std::string text_of(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

void clear_field(const engine::Ref<engine::InputField>& field) {
  if (field) field->set_text("");
}

void set_label(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->set_text(std::move(text));
}

void set_field(const engine::Ref<engine::InputField>& field, std::string text) {
  if (field) field->set_text(std::move(text));
}

// The one profile request of the start-up: the state check sends an empty identity, the
// automatic login the stored one.
RestRequest profile_request(const std::string& user_id, const std::string& token) {
  RestRequest request("api/User/profile");
  request.form.add("fcm", "").add("app_version", "1").add("id", user_id).add("token", token);
  request.reader = net::JsonReader::kLenient;
  return request;
}

}  // namespace

HomePageAPIManager* HomePageAPIManager::Instance(engine::Engine& engine) {
  return common::instance<HomePageAPIManager>(engine);
}

void HomePageAPIManager::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
  if (NewAudioManager* music = engine().find_component<NewAudioManager>())
    audiomanager = engine::Ref<NewAudioManager>(*music);
  // The orientation is set on each wake from the active scene's name, so renaming "ColorVerticle"
  // would turn that scene to landscape.
  engine().shared<engine::Platform>().device.orientation =
      engine().active_scene_name() == "ColorVerticle" ? engine::ScreenOrientation::kPortrait
                                                      : engine::ScreenOrientation::kLandscapeLeft;
  if (audiomanager) {
    // The toggle means mute: it is on while isSound is false. Only the muted case touches the
    // music here; with sound on, just the toggle is brought into line.
    if (!session().isSound) {
      if (audiomanager->bgAudio) audiomanager->bgAudio->stop();
      if (toggle) toggle->set_is_on(true);
    } else if (toggle) {
      toggle->set_is_on(false);
    }
  }
  start_step(state_check());
  common::set_instance(engine(), this);
}

void HomePageAPIManager::adioplaypause(const engine::Toggle& btn) {
  if (audiomanager) audiomanager->togglemusic(btn);
}

void HomePageAPIManager::start() {
  engine().shared<engine::Platform>().device.sleep_timeout = engine::kSleepNever;
  const engine::Ref<HomePageAPIManager> self(this);
  // Buttons and panels are paired by index, and the loop ends with the shorter list, so a surplus
  // button gets no handler. An empty button slot is skipped without shifting the later pairs.
  for (std::size_t i = 0; i < buttons.size() && i < panels.size(); ++i) {
    if (!buttons[i]) continue;
    const engine::Ref<engine::GameObject> panel = panels[i];
    // The handler holds references rather than raw pointers: a click after this component is gone
    // does nothing, and AnimatePanel ignores a panel that is gone.
    buttons[i]->on_click().connect([self, panel] {
      if (self) self->AnimatePanel(panel.get());
    });
  }
}

bool HomePageAPIManager::connected() const {
  // Without an InternetCheck instance the answer is false, and then the login and sign-up buttons
  // send nothing and show no message.
  const InternetCheck* check = InternetCheck::Instance(engine());
  return check && check->IsConnection;
}

void HomePageAPIManager::show_form_message(const engine::Ref<engine::GameObject>& mgs,
                                           const std::string& text) {
  if (!mgs) return;
  mgs->set_active(true);
  if (auto* label = mgs->get_component_in_children<engine::Text>(true)) {
    label->set_text(text);
    label->set_color(kRed);
  }
  const engine::Ref<HomePageAPIManager> self(this);
  engine().invoke(
      kMessageSeconds, [self] { self->OnMgsClear(); }, engine::Ref<engine::Component>(this));
}

void HomePageAPIManager::OnMgsClear() {
  set_shown(LogInDetail.Mgs, false);
  set_shown(SignUpDetail.Mgs, false);
  // The code panel's message hides with the others, or it would stay up for good.
  if (OtpManager* otp = OtpManager::Instance(engine())) set_shown(otp->OtpDetail.Mgs, false);
}

void HomePageAPIManager::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message), common::kPopupSeconds);
}

void HomePageAPIManager::ShowHomePage() {
  set_shown(loginpanel, false);
  set_shown(homepage, true);
}

// --- start-up ---

engine::Task<> HomePageAPIManager::state_check() {
  auto result = co_await post_rest<newLogInOutputs>(&engine(), profile_request("", ""));
  if (!result.ok()) co_return;
  LogInOutput = std::move(*result.reply);
  // Code 100 ends the start-up here: the restriction panel opens, the session gets no API token
  // and neither the login panel nor the home page is switched.
  if (LogInOutput.code == 100) {
    set_shown(Restrictpanelopen, true);
    co_return;
  }
  // The token comes from the app's own settings, not from the reply, which only decides whether
  // start-up may go on.
  session().TokenLogIn = engine().shared<common::Backend>().settings.api_access_token;
  id = read_stored_identity(engine().shared<engine::Platform>()).mobile;
  set_label(mobiletext, id);
  // A stored mobile number is enough to show the home page at once, before updatedata has its
  // answer. If that answer is 411, logout brings the login panel back.
  if (!id.empty()) {
    start_step(updatedata(id));
    set_shown(loginpanel, false);
    set_shown(homepage, true);
  } else {
    set_shown(loginpanel, true);
    set_shown(homepage, false);
  }
}

// The number is taken by value because the coroutine still needs it after the wait, when the
// caller's string may have changed.
engine::Task<> HomePageAPIManager::updatedata(std::string stored_mobile) {
  const StoredIdentity stored = read_stored_identity(engine().shared<engine::Platform>());
  auto result =
      co_await post_rest<newLogInOutputs>(&engine(), profile_request(stored.id, stored.token));
  if (!result.ok()) co_return;
  LogInOutput = std::move(*result.reply);
  const int code = LogInOutput.code;
  // A 411 also reaches the message at the end, being neither 100 nor 200: logout first deletes the
  // stored keys and raises the login panel, then the code and the server's text appear on it.
  if (code == 411) logout();
  if (code == 100) set_shown(Restrictpanelopen, true);
  if (code == 200) {
    Manager& s = session();
    // The session is filled first because the labels and fields below read from it. Only the coins
    // label gets the formatted number; the session keeps its own text.
    fill_from_automatic_login(s, LogInOutput, stored_mobile, stored.token);
    set_label(username, s.Name);
    set_label(userID, "ID: " + s.Id);
    set_label(usercoins, common::FormatNumber(s.Wallet));
    s.profilepic = s.ImgId;
    start_step(show_profile_picture(s.ImgId));
    set_field(bankaccountnumber, s.acc_no);
    set_field(adhaarnumber, s.adhar_card_no);
    set_field(UPInumber, s.upi_id);
    set_field(phonenumber, stored_mobile);
    set_field(entername, s.Name);
  }
  if (code != 100 && code != 200)
    show_form_message(LogInDetail.Mgs,
                      std::to_string(code) + kCodeSeparator + LogInOutput.message);
}

engine::Task<> HomePageAPIManager::show_profile_picture(std::string file_name) {
  common::PictureResult picture =
      co_await common::download_picture(&engine(), "data/post/", std::move(file_name));
  // A failed download leaves both pictures as they were.
  if (!picture.ok()) co_return;
  if (profilepic) profilepic->set_sprite(picture.sprite);
  if (profilepic2) profilepic2->set_sprite(picture.sprite);
}

// --- login ---

void HomePageAPIManager::OnClickLogIn() {
  if (!connected()) return;
  const std::string mobile = text_of(LogInDetail.MobileInputfield);
  const std::string password = text_of(LogInDetail.PasswordInputfield);
  // The checks run in a fixed order and only the first failure is shown. Lengths count characters,
  // not bytes: a mobile of 9 characters with a password of 4 reports the mobile alone, and a
  // password of exactly 5 passes.
  if (mobile.empty() || password.empty()) {
    show_form_message(LogInDetail.Mgs, kFillCorrect);
  } else if (engine::utf8_length(mobile) != 10) {
    show_form_message(LogInDetail.Mgs, kFillComplete);
  } else if (engine::utf8_length(password) < 5) {
    show_form_message(LogInDetail.Mgs, kLoginPasswordShort);
  } else {
    start_step(login_request(mobile, password));
  }
}

engine::Task<> HomePageAPIManager::login_request(std::string mobile, std::string password) {
  RestRequest request("api/User/login");
  request.form.add("mobile", mobile).add("password", password);
  request.reader = net::JsonReader::kLenient;
  auto result = co_await post_rest<newLogInOutputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  LogInOutput = std::move(*result.reply);
  // A refused login returns before the fields are cleared, so the player can correct what was
  // typed.
  if (LogInOutput.code != 200) {
    show_form_message(LogInDetail.Mgs, std::to_string(LogInOutput.code) + kCodeSeparator +
                                           LogInOutput.message);
    co_return;
  }
  // A reply without a player row signs nobody in: no identity is stored for it.
  if (!LogInOutput.user_data.empty()) {
    Manager& s = session();
    // The order matters: store_identity saves the id and token from the session, so the session
    // must be filled from the reply first.
    fill_from_login(s, LogInOutput, mobile, password);
    ShowHomePage();
    store_identity(engine().shared<engine::Platform>(), mobile, s.Id, s.Token);
  }
  clear_field(LogInDetail.MobileInputfield);
  clear_field(LogInDetail.PasswordInputfield);
}

// --- sign-up ---

void HomePageAPIManager::OnClickSignUp() {
  Manager& s = session();
  // The form goes into the session before any check, even when offline or when the input is
  // refused. OnClickOtp later takes the name, mobile and password from there, not from the form.
  s.Mobile = text_of(SignUpDetail.MobileInputfield);
  s.Password = text_of(SignUpDetail.PasswordInputfield);
  s.Name = text_of(SignUpDetail.NameInputfield);
  s.Referral = text_of(SignUpDetail.ReferralCodeInputfield);
  if (!connected()) return;
  // Kept in a variable because it also picks the message. With a mobile of 9 characters and a
  // password of 4, the mobile message wins; the password message needs a mobile of 10.
  const bool mobile_ok = engine::utf8_length(s.Mobile) == 10;
  if (s.Name.empty() || s.Mobile.empty() || s.Password.empty()) {
    show_form_message(SignUpDetail.Mgs, kFillCorrect);
  } else if (mobile_ok && engine::utf8_length(s.Password) >= 5) {
    // The code panel is given the number before the request starts, so it is already set when a
    // 200 reply opens the panel.
    if (OtpManager* otp = OtpManager::Instance(engine())) otp->SetMobileNumber(s.Mobile);
    start_step(otp_request(s.Mobile, s.Register));
  } else {
    show_form_message(SignUpDetail.Mgs, mobile_ok ? kSignUpPasswordShort : kSignUpMobile);
  }
}

engine::Task<> HomePageAPIManager::otp_request(std::string mobile, std::string type) {
  RestRequest request("api/User/send_otp");
  request.form.add("mobile", mobile).add("type", type);
  auto result = co_await post_rest<OtpOutputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  const OtpOutputs reply = *result.reply;
  if (OtpManager* otp = OtpManager::Instance(engine())) otp->OtpOutput = reply;
  // The registration must send back the id that belongs to this code, so it is kept in the session
  // for OnClickOtp.
  session().Otp_id = std::to_string(reply.otp_id);
  if (reply.code == 200) {
    set_shown(SignUpDetail.OtpPanel, true);
    set_shown(SignUpDetail.SignUpPnl, false);
  } else {
    // Every code other than 200 shows this one text; the server's own message is not used.
    show_form_message(SignUpDetail.Mgs, kMobileExists);
  }
}

void HomePageAPIManager::OnClickOtp() {
  OtpManager* otp = OtpManager::Instance(engine());
  const std::string code = otp ? text_of(otp->OtpDetail.OTPCodeInputfield) : std::string();
  // Only the length is checked here; whether the code is right is for the server to say. Without
  // an OtpManager the code reads as empty and there is no label to write to, so the press does
  // nothing.
  if (engine::utf8_length(code) == 4) {
    const Manager& s = session();
    start_step(register_request(s.Name, s.Mobile, s.Password, code, s.Otp_id, s.Register));
  } else if (otp) {
    show_form_message(otp->OtpDetail.Mgs, kCodeWrong);
  }
}

engine::Task<> HomePageAPIManager::register_request(std::string name, std::string mobile,
                                                    std::string password, std::string otp,
                                                    std::string otp_id, std::string type) {
  RestRequest request("api/User/register");
  request.form.add("name", name)
      .add("mobile", mobile)
      .add("password", password)
      .add("type", type)
      .add("otp_id", otp_id)
      .add("otp", otp)
      .add("gender", "m");
  auto result = co_await post_rest<newSignUpOutputs>(&engine(), std::move(request));
  // A failed transfer is named to the player here, unlike in the other requests of this class,
  // which end silently. The check after it covers a transfer that succeeded but gave no usable
  // reply.
  if (!result.transfer.ok()) {
    show_form_message(SignUpDetail.Mgs, net::outcome_name(result.transfer.outcome));
    co_return;
  }
  if (!result.ok()) co_return;
  SignUpOutput = std::move(*result.reply);
  // A refused sign-up keeps the code panel up with the server's reason, so the player can
  // correct the code instead of being sent to log in with an account that does not exist.
  if (SignUpOutput.code != 200) {
    show_form_message(SignUpDetail.Mgs, SignUpOutput.message);
    co_return;
  }
  // Success leads to the login panel, not the home page: registering stores no identity, so the
  // player still has to log in. The form is emptied only now, so a refusal keeps its contents.
  set_shown(SignUpDetail.OtpPanel, false);
  set_shown(LogInDetail.LogInPnl, true);
  clear_field(SignUpDetail.ReferralCodeInputfield);
  clear_field(SignUpDetail.NameInputfield);
  clear_field(SignUpDetail.PasswordInputfield);
  clear_field(SignUpDetail.MobileInputfield);
}

// --- forgotten password and logout ---

void HomePageAPIManager::forgotpassword(engine::InputField* mobile_field) {
  // The text is read at the press and passed by value, so the request does not depend on the field
  // living on. A null field sends an empty number.
  start_step(forgot_request(mobile_field ? mobile_field->text() : std::string()));
}

engine::Task<> HomePageAPIManager::forgot_request(std::string mobile) {
  RestRequest request("api/User/forgot_password");
  request.form.add("mobile", mobile);
  request.reader = net::JsonReader::kLenient;
  auto result = co_await post_rest<messageprint>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  // Any reply that could be read shows its message and returns to the login view; no code is
  // looked at.
  showtoastmessage(result.reply->message);
  set_shown(forgotpanel, false);
  set_shown(login, true);
}

void HomePageAPIManager::logout() {
  // With the stored keys gone, the next start finds no mobile number and shows the login panel.
  // updatedata also comes through here when the server answers 411.
  delete_stored_keys(engine().shared<engine::Platform>());
  empty_for_logout(session());
  set_shown(loginpanel, true);
  set_shown(homepage, false);
}

// --- web pages and the panel pop ---

void HomePageAPIManager::open_page(const std::string& address) {
  // Callers join the base address and the page name directly, so the base settings must end with a
  // slash.
  engine().shared<engine::Platform>().url_opener->open_url(address);
}

void HomePageAPIManager::HyperlinkopenPrivacy() {
  open_page(engine().shared<common::Backend>().settings.website_url + "privacy-policy");
}
void HomePageAPIManager::HyperlinkopenTerms() {
  open_page(engine().shared<common::Backend>().settings.website_url + "terms-conditions");
}
void HomePageAPIManager::Hyperlinkopenrefundpolicy() {
  open_page(engine().shared<common::Backend>().settings.website_url + "refund-policy");
}
void HomePageAPIManager::HyperlinkopenContactus() {
  open_page(engine().shared<common::Backend>().settings.website_url + "contact-us");
}
void HomePageAPIManager::HyperlinkopenRefundAndCancelationPolicy() {
  open_page(engine().shared<common::Backend>().settings.website_url + "refund-policy.php");
}
void HomePageAPIManager::OnClickDeleteAcc() {
  // This page sits under the API's base address, while the other pages use the website's.
  open_page(engine().shared<common::Backend>().settings.api_base + "delete-account");
}

void HomePageAPIManager::AnimatePanel(engine::GameObject* panel) {
  // One flag serves all panels: while any panel is popping, a press for another is dropped, not
  // queued. The flag is cleared only when the tween finishes, half a second later.
  if (isAnimating || !panel) return;
  isAnimating = true;
  // The panel starts from zero size so that the tween has something to grow from. Only its scale
  // changes here; it is not activated.
  panel->set_local_scale({0, 0, 0});
  const engine::Ref<HomePageAPIManager> self(this);
  engine().tweens().scale_to(*panel, {1, 1, 1}, kPanelPopSeconds, engine::Ease::kOutBack, [self] {
    if (self) self->isAnimating = false;
  });
}

}  // namespace Quorvanta
