#include "session_lobby/session_scenes.h"

#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/new_audio_manager.h"

namespace Quorvanta {

namespace {

using engine::GameObject;
using engine::Ref;

// The screens are laid out on a 1920 x 1080 canvas; positions are from its centre.
constexpr engine::Vec2 kScreen{1920, 1080};
constexpr engine::Vec2 kFieldSize{600, 80};
constexpr engine::Vec2 kButtonSize{300, 80};
constexpr engine::Vec2 kLinkSize{260, 50};
constexpr engine::Vec2 kLabelSize{800, 60};
constexpr engine::Color kWhite{1, 1, 1, 1};

GameObject& place(GameObject& obj, engine::Vec2 at, engine::Vec2 size) {
  obj.set_anchored_position(at);
  obj.set_size(size);
  return obj;
}

GameObject& panel(engine::Engine& e, GameObject& parent, const char* name, bool shown,
                  engine::Vec2 size = kScreen) {
  GameObject& obj = place(e.create_object(name, &parent), {0, 0}, size);
  obj.set_active(shown);
  return obj;
}

engine::Text& label(engine::Engine& e, GameObject& parent, const char* name, std::string text,
                    engine::Vec2 at, bool rich = false) {
  GameObject& obj = place(e.create_object(name, &parent), at, kLabelSize);
  auto& t = obj.add_component<engine::Text>();
  t.set_text(std::move(text));
  t.set_rich(rich);
  t.set_color(kWhite);
  return t;
}

engine::InputField& field(engine::Engine& e, GameObject& parent, const char* name,
                          engine::Vec2 at, engine::ContentType type, int limit = 0) {
  GameObject& obj = place(e.create_object(name, &parent), at, kFieldSize);
  auto& f = obj.add_component<engine::InputField>();
  f.set_content_type(type);
  f.set_character_limit(limit);
  return f;
}

engine::Button& button(engine::Engine& e, GameObject& parent, const char* name,
                       std::string caption, engine::Vec2 at, engine::Vec2 size = kButtonSize) {
  GameObject& obj = place(e.create_object(name, &parent), at, size);
  obj.add_component<engine::Image>();
  auto& b = obj.add_component<engine::Button>();
  label(e, obj, "Text", std::move(caption), {0, 0}).game_object().set_size(size);
  return b;
}

// A form message: hidden until a form shows a text in it.
Ref<GameObject> message(engine::Engine& e, GameObject& parent, const char* name,
                        engine::Vec2 at) {
  engine::Text& t = label(e, parent, name, "", at);
  t.game_object().set_active(false);
  return Ref<GameObject>(t.game_object());
}

// Switches from one sub-panel of the login screen to another.
void switch_on_click(engine::Button& b, GameObject& from, GameObject& to) {
  b.on_click().connect([hide = Ref<GameObject>(from), show = Ref<GameObject>(to)] {
    if (hide) hide->set_active(false);
    if (show) show->set_active(true);
  });
}

template <class Op>
void call_on_click(engine::Button& b, HomePageAPIManager& manager, Op op) {
  b.on_click().connect([m = Ref<HomePageAPIManager>(manager), op] {
    if (m) (m.get()->*op)();
  });
}

void build_loading_canvas(engine::Engine& e, GameObject& root, LoadingHome& loading) {
  GameObject& canvas = panel(e, root, "LoaderCanvas", true);
  canvas.add_component<engine::Canvas>().set_sorting_order(10);
  GameObject& bar = place(e.create_object("LoadingSlider", &canvas), {0, -400}, {1200, 30});
  loading.slider = Ref<engine::Slider>(bar.add_component<engine::Slider>());
  GameObject& logo = place(e.create_object("AppLogo", &canvas), {0, 100}, {400, 400});
  loading.applogo = Ref<engine::Image>(logo.add_component<engine::Image>());
  GameObject& dynamic_logo = place(e.create_object("DynamicAppLogo", &canvas), {0, 100}, {400, 400});
  loading.dynamicapplogo = Ref<engine::Image>(dynamic_logo.add_component<engine::Image>());
  dynamic_logo.set_active(false);
  loading.copyright = Ref<engine::Text>(label(e, canvas, "Copyright", "", {0, -480}, true));
  loading.loaderCanvas = Ref<GameObject>(canvas);
}

void build_login_panel(engine::Engine& e, GameObject& login_screen, HomePageAPIManager& m,
                       OtpManager& otp) {
  // Login.
  GameObject& log_in = panel(e, login_screen, "LogInPnl", true, {900, 900});
  label(e, log_in, "Title", "Login", {0, 350});
  auto& mobile = field(e, log_in, "MobileInputfield", {0, 200}, engine::ContentType::kPhoneNumber, 10);
  auto& password = field(e, log_in, "PasswordInputfield", {0, 100}, engine::ContentType::kPassword);
  call_on_click(button(e, log_in, "LoginButton", "Login", {0, -20}), m,
                &HomePageAPIManager::OnClickLogIn);
  engine::Button& open_sign_up = button(e, log_in, "OpenSignUpButton", "Sign up", {-170, -120});
  engine::Button& open_forgot =
      button(e, log_in, "OpenForgotButton", "Forgot password?", {170, -120});
  m.LogInDetail = {Ref<engine::InputField>(password), Ref<engine::InputField>(mobile),
                   message(e, log_in, "LogInMgs", {0, 290}), Ref<GameObject>(log_in)};
  struct Link {
    const char* name;
    const char* caption;
    void (HomePageAPIManager::*op)();
  };
  const Link links[] = {
      {"PrivacyButton", "Privacy policy", &HomePageAPIManager::HyperlinkopenPrivacy},
      {"TermsButton", "Terms", &HomePageAPIManager::HyperlinkopenTerms},
      {"RefundButton", "Refund policy", &HomePageAPIManager::Hyperlinkopenrefundpolicy},
      {"ContactButton", "Contact us", &HomePageAPIManager::HyperlinkopenContactus},
      {"CancelationButton", "Refund and cancellation",
       &HomePageAPIManager::HyperlinkopenRefundAndCancelationPolicy},
      {"DeleteAccountButton", "Delete account", &HomePageAPIManager::OnClickDeleteAcc},
  };
  float x = -3 * kLinkSize.x + kLinkSize.x / 2;
  for (const Link& link : links) {
    call_on_click(button(e, log_in, link.name, link.caption, {x, -380}, kLinkSize), m, link.op);
    x += kLinkSize.x;
  }

  // Sign-up and its code panel share one message, so that it shows on either.
  GameObject& sign_up_area = panel(e, login_screen, "SignUpArea", true, {900, 900});
  GameObject& sign_up = panel(e, sign_up_area, "SignUpPnl", false, {900, 800});
  label(e, sign_up, "Title", "Sign up", {0, 350});
  auto& name = field(e, sign_up, "NameInputfield", {0, 240}, engine::ContentType::kName);
  auto& sign_up_mobile =
      field(e, sign_up, "MobileInputfield", {0, 140}, engine::ContentType::kPhoneNumber, 10);
  auto& sign_up_password =
      field(e, sign_up, "PasswordInputfield", {0, 40}, engine::ContentType::kPassword);
  auto& referral = field(e, sign_up, "ReferralCodeInputfield", {0, -60}, engine::ContentType::kAlphanumeric);
  GameObject& toggle = place(e.create_object("_Toggle", &sign_up), {-250, -150}, {60, 60});
  call_on_click(button(e, sign_up, "SignUpButton", "Send code", {0, -250}), m,
                &HomePageAPIManager::OnClickSignUp);
  engine::Button& back_from_sign_up =
      button(e, sign_up, "BackToLoginButton", "Back to login", {0, -350});

  GameObject& code_panel = panel(e, sign_up_area, "OtpPanel", false, {900, 800});
  label(e, code_panel, "Title", "Enter the code sent to", {0, 300});
  engine::Text& sent_to = label(e, code_panel, "MobileNo", "", {0, 220}, true);
  auto& code = field(e, code_panel, "OTPCodeInputfield", {0, 100}, engine::ContentType::kIntegerNumber);
  call_on_click(button(e, code_panel, "OtpButton", "Confirm", {0, -20}), m,
                &HomePageAPIManager::OnClickOtp);
  otp.OtpDetail.OTPCodeInputfield = Ref<engine::InputField>(code);
  otp.OtpDetail.MobileNo = Ref<engine::Text>(sent_to);
  otp.OtpDetail.Mgs = message(e, code_panel, "OtpMgs", {0, -120});

  m.SignUpDetail = {Ref<engine::InputField>(sign_up_password),
                    Ref<engine::InputField>(sign_up_mobile),
                    Ref<engine::InputField>(name),
                    Ref<engine::InputField>(referral),
                    message(e, sign_up_area, "SignUpMgs", {0, 420}),
                    Ref<engine::Toggle>(toggle.add_component<engine::Toggle>()),
                    Ref<GameObject>(code_panel),
                    Ref<GameObject>(sign_up)};

  // Forgotten password.
  GameObject& forgot = panel(e, login_screen, "ForgotPanel", false, {900, 600});
  label(e, forgot, "Title", "Forgot password", {0, 200});
  auto& forgot_mobile =
      field(e, forgot, "ForgotMobileInputfield", {0, 80}, engine::ContentType::kPhoneNumber, 10);
  button(e, forgot, "ForgotButton", "Send", {0, -40})
      .on_click()
      .connect([mgr = Ref<HomePageAPIManager>(m), f = Ref<engine::InputField>(forgot_mobile)] {
        if (mgr) mgr->forgotpassword(f.get());
      });
  engine::Button& back_from_forgot = button(e, forgot, "ForgotBackButton", "Back", {0, -140});
  m.forgotpanel = Ref<GameObject>(forgot);
  m.login = Ref<GameObject>(log_in);

  switch_on_click(open_sign_up, log_in, sign_up);
  switch_on_click(open_forgot, log_in, forgot);
  switch_on_click(back_from_sign_up, sign_up, log_in);
  switch_on_click(back_from_forgot, forgot, log_in);
  // Each of these buttons pops the panel it opens.
  for (auto [b, p] : {std::pair{&open_sign_up, &sign_up}, std::pair{&open_forgot, &forgot},
                      std::pair{&back_from_sign_up, &log_in}, std::pair{&back_from_forgot, &log_in}}) {
    m.buttons.emplace_back(*b);
    m.panels.emplace_back(*p);
  }
}

void build_home_page(engine::Engine& e, GameObject& home, HomePageAPIManager& m) {
  m.username = Ref<engine::Text>(label(e, home, "UserName", "", {-500, 450}));
  m.userID = Ref<engine::Text>(label(e, home, "UserID", "", {-500, 390}));
  m.usercoins = Ref<engine::Text>(label(e, home, "UserCoins", "", {500, 450}));
  m.mobiletext = Ref<engine::Text>(label(e, home, "MobileText", "", {-500, 330}, true));
  GameObject& pic = place(e.create_object("ProfilePic", &home), {-850, 420}, {120, 120});
  m.profilepic = Ref<engine::Image>(pic.add_component<engine::Image>());
  GameObject& pic2 = place(e.create_object("ProfilePic2", &home), {-700, 0}, {240, 240});
  m.profilepic2 = Ref<engine::Image>(pic2.add_component<engine::Image>());
  pic2.set_active(false);  // the profile area's picture, shown with its panel
  GameObject& profile = panel(e, home, "ProfileFields", false, {900, 700});
  m.entername = Ref<engine::InputField>(field(e, profile, "entername", {0, 200}, engine::ContentType::kName));
  m.bankaccountnumber = Ref<engine::InputField>(
      field(e, profile, "bankaccountnumber", {0, 100}, engine::ContentType::kIntegerNumber));
  m.adhaarnumber = Ref<engine::InputField>(
      field(e, profile, "adhaarnumber", {0, 0}, engine::ContentType::kIntegerNumber));
  m.UPInumber = Ref<engine::InputField>(field(e, profile, "UPInumber", {0, -100}, engine::ContentType::kStandard));
  m.phonenumber = Ref<engine::InputField>(
      field(e, profile, "phonenumber", {0, -200}, engine::ContentType::kPhoneNumber, 10));
  GameObject& music = place(e.create_object("MusicToggle", &home), {850, 450}, {80, 80});
  auto& music_toggle = music.add_component<engine::Toggle>();
  m.toggle = Ref<engine::Toggle>(music_toggle);
  music_toggle.on_value_changed().connect(
      [mgr = Ref<HomePageAPIManager>(m), t = Ref<engine::Toggle>(music_toggle)](bool) {
        if (mgr && t) mgr->adioplaypause(*t);
      });
  call_on_click(button(e, home, "LogoutButton", "Log out", {800, -460}), m,
                &HomePageAPIManager::logout);
}

}  // namespace

void build_loader_scene(engine::Engine& e, GameObject& root) {
  // The run's kept objects: InternetCheck is there before the home scene's bar starts.
  GameObject& kept = e.create_object("LoadingInstance", &root);
  kept.add_component<LoadingInstance>();
  e.create_object("InternetCheck", &kept).add_component<InternetCheck>();
  GameObject& music = e.create_object("NewAudioManager", &kept);
  auto& player = music.add_component<NewAudioManager>();
  player.bgAudio = Ref<engine::AudioSource>(music.add_component<engine::AudioSource>());
  player.bgClip = engine::AudioClip{"bg"};

  GameObject& canvas = panel(e, root, "Canvas", true);
  canvas.add_component<engine::Canvas>();
  GameObject& bar = place(e.create_object("Slider_OBj", &canvas), {0, -400}, {1200, 30});
  auto& controller = e.create_object("SceneController", &root).add_component<SceneController>();
  controller.Slider_OBj = Ref<engine::Slider>(bar.add_component<engine::Slider>());
}

HomeScene build_home_scene(engine::Engine& e, GameObject& root) {
  HomeScene home;
  home.root = &root;
  // A run started here has no loader before it: the home scene carries its own copy, which
  // removes itself when the run already has one.
  e.create_object("InternetCheck", &root).add_component<InternetCheck>();
  auto& loading = e.create_object("LoadingHome", &root).add_component<LoadingHome>();
  auto& otp = e.create_object("OtpManager", &root).add_component<OtpManager>();
  auto& manager = e.create_object("HomePageAPIManager", &root).add_component<HomePageAPIManager>();
  home.loading = Ref<LoadingHome>(loading);
  home.otp = Ref<OtpManager>(otp);
  home.manager = Ref<HomePageAPIManager>(manager);

  build_loading_canvas(e, root, loading);

  GameObject& canvas = panel(e, root, "LoginCanvas", false);
  canvas.add_component<engine::Canvas>();
  loading.loginCanvas = Ref<GameObject>(canvas);
  GameObject& banner = panel(e, canvas, "Banner", false, {1920, 300});
  banner.add_component<engine::Image>();
  loading.banner = Ref<GameObject>(banner);

  // The login screen shows until the state check has answered, so that a server that does
  // not answer still leaves a form to try again with.
  GameObject& login_screen = panel(e, canvas, "LoginPanel", true);
  build_login_panel(e, login_screen, manager, otp);
  GameObject& home_page = panel(e, canvas, "HomePage", false);
  build_home_page(e, home_page, manager);
  GameObject& restricted = panel(e, canvas, "Restrictpanelopen", false);
  restricted.add_component<engine::Image>();
  label(e, restricted, "Text", "This service is not available right now.", {0, 0});

  manager.loginpanel = Ref<GameObject>(login_screen);
  manager.homepage = Ref<GameObject>(home_page);
  manager.Restrictpanelopen = Ref<GameObject>(restricted);
  home.login_canvas = Ref<GameObject>(canvas);
  home.login_panel = manager.loginpanel;
  home.home_page = manager.homepage;
  home.restrict_panel = manager.Restrictpanelopen;

  for (const auto& part : e.shared<HomeSceneParts>().builders) {
    try {
      part(e, home);
    } catch (const std::exception& ex) {
      engine::log::error(std::string("a part of the home scene failed: ") + ex.what());
    }
  }
  return home;
}

void register_session_scenes(engine::Engine& e) {
  e.register_scene(kLoaderScene, build_loader_scene);
  for (const char* name : {"Main", kHomeScene})
    e.register_scene(name, [](engine::Engine& en, GameObject& root) { build_home_scene(en, root); });
}

}  // namespace Quorvanta
