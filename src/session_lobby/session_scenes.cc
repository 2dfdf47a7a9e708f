#include "session_lobby/session_scenes.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "session_lobby/game_module.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/set_home_page_details.h"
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
constexpr float kButtonFontMax = 32;  // button captions: readable, not shouting
constexpr float kLabelFont = 28;      // as the wallet's and the lobby's labels
constexpr engine::Vec2 kFormSize{1100, 700};  // the home page's account forms
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.05f, 0.05f, 0.1f, 1};       // captions on the white buttons
constexpr engine::Color kPanel{0.14f, 0.18f, 0.3f, 1};  // panel backgrounds
constexpr engine::Color kTile{0.22f, 0.28f, 0.45f, 1};     // the day rows
constexpr engine::Color kMark{0.2f, 0.8f, 0.3f, 1};        // a collected day, the chosen tab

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
  t.set_font_size(kLabelFont);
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
  // Large enough to read from the box's height, small enough that the caption stays on one
  // line inside it (about 0.62 of the size per character, with a margin).
  const float chars = static_cast<float>(std::max<std::size_t>(caption.size(), 1));
  const float font = std::min({kButtonFontMax, size.y * 0.4f, 0.9f * size.x / (0.62f * chars)});
  engine::Text& text = label(e, obj, "Text", std::move(caption), {0, 0});
  text.game_object().set_size(size);
  text.set_color(kInk);
  text.set_font_size(font);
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
  auto& logo_image = logo.add_component<engine::Image>();
  logo_image.set_sprite(engine::Sprite::painted("app_logo"));
  loading.applogo = Ref<engine::Image>(logo_image);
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
  // Until the player's picture comes, the frames show the client's painted person, as the
  // table's seats do; the downloaded picture replaces it.
  const engine::Sprite person = engine::Sprite::painted("mask");
  GameObject& pic = place(e.create_object("ProfilePic", &home), {-850, 420}, {120, 120});
  m.profilepic = Ref<engine::Image>(pic.add_component<engine::Image>());
  m.profilepic->set_sprite(person);
  GameObject& pic2 = place(e.create_object("ProfilePic2", &home), {-700, 0}, {240, 240});
  m.profilepic2 = Ref<engine::Image>(pic2.add_component<engine::Image>());
  m.profilepic2->set_sprite(person);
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
  // Its face is the client's own speaker, crossed out while the music is off.
  music.add_component<engine::Image>().set_sprite(engine::Sprite::painted("sound"));
  music_toggle.on_value_changed().connect(
      [mgr = Ref<HomePageAPIManager>(m), t = Ref<engine::Toggle>(music_toggle)](bool) {
        if (mgr && t) mgr->adioplaypause(*t);
      });
  call_on_click(button(e, home, "LogoutButton", "Log out", {800, -460}), m,
                &HomePageAPIManager::logout);
}

// Lays the active children of its object out in rows of `columns`, left to right and top to
// bottom, `step` apart, the first at `first`: the rows that the home page and the menu clone.
class RowLayout : public engine::ComponentOf<RowLayout> {
 public:
  engine::Vec2 first{0, 0};
  engine::Vec2 step{0, 0};
  int columns = 1;

 protected:
  void update() override {
    GameObject& holder = game_object();
    int n = 0;
    for (std::size_t i = 0; i < holder.child_count(); ++i) {
      GameObject* row = holder.child(i);
      if (!row || !row->active_self() || row->is_destroying()) continue;
      row->set_anchored_position(
          {first.x + step.x * static_cast<float>(n % columns),
           first.y - step.y * static_cast<float>(n / columns)});
      ++n;
    }
  }
};

void bring_to_front(GameObject& obj) {
  if (GameObject* parent = obj.parent()) obj.set_sibling_index(parent->child_count() - 1);
}

// A form's message over its own background, both hidden until the form shows a text.
std::pair<Ref<GameObject>, Ref<GameObject>> form_message(engine::Engine& e, GameObject& form,
                                                         const char* name) {
  GameObject& bg = place(e.create_object(std::string(name) + "BG", &form), {0, 300}, {900, 70});
  bg.add_component<engine::Image>().set_color(kPanel);
  bg.set_active(false);
  return {Ref<GameObject>(bg), message(e, form, name, {0, 300})};
}

void hide_on_click(engine::Button& b, GameObject& target) {
  b.on_click().connect([t = Ref<GameObject>(target)] {
    if (t) t->set_active(false);
  });
}

template <class Op>
void details_on_click(engine::Button& b, SetHomePageDetails& d, Op op) {
  b.on_click().connect([h = Ref<SetHomePageDetails>(d), op] {
    if (h) (h.get()->*op)();
  });
}

// A row of the welcome-bonus days: the collected mark, the coins and the title.
GameObject& day_row_template(engine::Engine& e, GameObject& parent) {
  GameObject& row = place(e.create_object("DayRow", &parent), {0, 0}, {200, 260});
  row.add_component<engine::Image>().set_color(kTile);
  GameObject& mark_holder = e.create_object("Collected", &row);
  GameObject& mark = place(e.create_object("Mark", &mark_holder), {0, 40}, {80, 80});
  mark.add_component<engine::Image>().set_color(kMark);
  mark.set_active(false);
  GameObject& coin_holder = e.create_object("Coins", &row);
  label(e, coin_holder, "CoinText", "", {0, -40}, true).game_object().set_size({200, 60});
  label(e, row, "DayTitle", "", {0, 100}, true).game_object().set_size({200, 60});
  row.set_active(false);
  return row;
}

SetHomePageDetails& build_home_page_details(engine::Engine& e, GameObject& home,
                                            HomePageAPIManager& m, GameObject& restricted) {
  auto& d = home.add_component<SetHomePageDetails>();
  d.username = m.username;
  d.userID = m.userID;
  d.usercoins = m.usercoins;
  d.Restrictpanelopen = Ref<GameObject>(restricted);
  d.entername = m.entername;
  d.bankaccountnumber = m.bankaccountnumber;
  d.adhaarnumber = m.adhaarnumber;
  d.UPInumber = m.UPInumber;
  d.phonenumber = m.phonenumber;

  GameObject& banner = place(e.create_object("HomeBanner", &home), {450, 330}, {700, 140});
  // Drawn once a banner picture has come.
  auto& banner_image = banner.add_component<engine::Image>();
  banner_image.set_enabled(false);
  d.bannerimg = Ref<engine::Image>(banner_image);

  GameObject& update = panel(e, home, "UpdateApp", false, {700, 300});
  update.add_component<engine::Image>().set_color(kPanel);
  label(e, update, "Text", "A new version of the app is available.", {0, 60});
  details_on_click(button(e, update, "UpdateButton", "Update", {-170, -60}), d,
                   &SetHomePageDetails::openupdateurl);
  hide_on_click(button(e, update, "UpdateLaterButton", "Later", {170, -60}), update);
  d.updateapp = Ref<GameObject>(update);

  GameObject& policies = panel(e, home, "Policies", false, {1400, 800});
  policies.add_component<engine::Image>().set_color(kPanel);
  d.contactus = Ref<engine::Text>(label(e, policies, "ContactUsText", "", {0, 300}, true));
  d.terms = Ref<engine::Text>(label(e, policies, "TermsText", "", {0, 100}, true));
  d.privacy = Ref<engine::Text>(label(e, policies, "PrivacyText", "", {0, -100}, true));
  d.help = Ref<engine::Text>(label(e, policies, "HelpText", "", {0, -300}, true));
  engine::Button& open_policies = button(e, home, "PoliciesButton", "Policies", {-800, -460});
  open_policies.on_click().connect([p = Ref<GameObject>(policies)] {
    if (p) p->set_active(true);
  });
  hide_on_click(button(e, policies, "PoliciesCloseButton", "Close", {0, -380}), policies);

  // The welcome-bonus days.
  GameObject& reward = panel(e, home, "DailyRewardPanel", false, {1600, 700});
  reward.add_component<engine::Image>().set_color(kPanel);
  label(e, reward, "Title", "Welcome bonus", {0, 300});
  GameObject& days = place(e.create_object("DailyRewardContent", &reward), {0, 0}, {1500, 300});
  auto& day_layout = days.add_component<RowLayout>();
  day_layout.first = {-630, 0};
  day_layout.step = {210, 0};
  day_layout.columns = 7;
  GameObject& templates = e.create_object("Templates", &reward);
  templates.set_active(false);
  d.dailyrewardprefab = Ref<GameObject>(day_row_template(e, templates));
  d.dailyrewadcontent = Ref<GameObject>(days);
  d.dailyrewardpanel = Ref<GameObject>(reward);
  details_on_click(button(e, reward, "CollectButton", "Collect", {0, -260}), d,
                   &SetHomePageDetails::collectreward);
  hide_on_click(button(e, reward, "RewardCloseButton", "Close", {600, 300}, kLinkSize), reward);
  details_on_click(button(e, home, "WelcomeBonusButton", "Welcome bonus", {-450, -460}), d,
                   &SetHomePageDetails::OnClickCollectReward);

  // The account area: four tabs, each with its form.
  GameObject& profile = *home.find_child("ProfileFields");
  GameObject& bank = panel(e, home, "BankFields", false, kFormSize);
  d.Bankname = Ref<engine::InputField>(field(e, bank, "Bankname", {0, 200}, engine::ContentType::kStandard));
  d.AccountHoldername = Ref<engine::InputField>(
      field(e, bank, "AccountHoldername", {0, 100}, engine::ContentType::kName));
  d.AccountNumber = Ref<engine::InputField>(
      field(e, bank, "AccountNumber", {0, 0}, engine::ContentType::kIntegerNumber));
  d.IFSCCode = Ref<engine::InputField>(
      field(e, bank, "IFSCCode", {0, -100}, engine::ContentType::kAlphanumeric));
  GameObject& passbook = place(e.create_object("passbookimg", &bank), {380, 0}, {200, 200});
  d.passbookimg = Ref<engine::RawImage>(passbook.add_component<engine::RawImage>());
  GameObject& kyc = panel(e, home, "KycFields", false, kFormSize);
  d.PanNumber = Ref<engine::InputField>(
      field(e, kyc, "PanNumber", {0, 200}, engine::ContentType::kAlphanumeric));
  d.AdhaarNo = Ref<engine::InputField>(
      field(e, kyc, "AdhaarNo", {0, 100}, engine::ContentType::kIntegerNumber));
  GameObject& pan_pic = place(e.create_object("panimg", &kyc), {-200, -60}, {200, 150});
  d.panimg = Ref<engine::RawImage>(pan_pic.add_component<engine::RawImage>());
  GameObject& aadhaar_pic = place(e.create_object("adhaarimg", &kyc), {200, -60}, {200, 150});
  d.adhaarimg = Ref<engine::RawImage>(aadhaar_pic.add_component<engine::RawImage>());
  GameObject& password = panel(e, home, "PasswordFields", false, kFormSize);
  d.oldpassword = Ref<engine::InputField>(
      field(e, password, "oldpassword", {0, 200}, engine::ContentType::kPassword));
  d.newpassword = Ref<engine::InputField>(
      field(e, password, "newpassword", {0, 100}, engine::ContentType::kPassword));

  std::tie(d.UpadteBGProfile, d.UpdateProfileDetial) = form_message(e, profile, "UpdateProfileDetial");
  std::tie(d.UpdateBGImage, d.UpdateBankDetial) = form_message(e, bank, "UpdateBankDetial");
  std::tie(d.UpdateBGKYCImg, d.updatekycdetail) = form_message(e, kyc, "updatekycdetail");
  std::tie(d.UpdateBGPassImg, d.UpdatePassword) = form_message(e, password, "UpdatePassword");
  details_on_click(button(e, profile, "UpdateProfileButton", "Save", {0, -300}), d,
                   &SetHomePageDetails::updateprofiledetails);
  details_on_click(button(e, bank, "UpdateBankButton", "Save", {0, -300}), d,
                   &SetHomePageDetails::OnUpdate_bank_details);
  details_on_click(button(e, kyc, "UpdateKycButton", "Save", {0, -300}), d,
                   &SetHomePageDetails::OnUpdate_kyc);
  details_on_click(button(e, password, "UpdatePasswordButton", "Save", {0, -300}), d,
                   &SetHomePageDetails::OnUpdate_Password);

  const char* tabs[] = {"ProfileTab", "BankTab", "KycTab", "PasswordTab"};
  const char* captions[] = {"Profile", "Bank", "Documents", "Password"};
  GameObject* forms[] = {&profile, &bank, &kyc, &password};
  for (int i = 0; i < 4; ++i) {
    engine::Button& tab = button(e, home, tabs[i], captions[i], {-450.0f + 300 * i, 220});
    GameObject& effect = place(e.create_object(std::string(tabs[i]) + "Effect", &tab.game_object()),
                               {0, -45}, {300, 10});
    auto& lit = effect.add_component<engine::Image>();
    lit.set_color(kMark);
    lit.set_enabled(false);
    tab.on_click().connect([h = Ref<SetHomePageDetails>(d), i] {
      if (h) h->ClickProfie(i);
    });
    forms[i]->set_anchored_position({0, -190});
    forms[i]->set_size(kFormSize);
    forms[i]->add_component<engine::Image>().set_color(kPanel);
    hide_on_click(button(e, *forms[i], "FormCloseButton", "Close", {450, -300}, {160, 60}),
                  *forms[i]);
    d.Panels.emplace_back(*forms[i]);
    d.ClickEffect.emplace_back(effect);
  }

  GameObject& avatar_done = panel(e, home, "AvatarUpdatedSuccess", false, {600, 120});
  label(e, avatar_done, "Text", "Your avatar is updated.", {0, 0});
  d.AvatarUpdatedSuccess = Ref<GameObject>(avatar_done);
  return d;
}

// The main menu: the game buttons, the menu panels and the bet game's canvases.
MainController& build_main_menu(engine::Engine& e, GameObject& root, GameObject& login_canvas,
                                GameObject& home, SetHomePageDetails& details) {
  auto& menu = e.create_object("MainController", &root).add_component<MainController>();
  GameObject& module_object = e.create_object("GameModule", &root);
  auto& module = module_object.add_component<GameModule>();
  GameObject& socket_controller = e.create_object("SocketController", &module_object);
  socket_controller.set_active(false);
  module.SocketdDetail.SocketController = Ref<GameObject>(socket_controller);

  struct Game {
    const char* name;
    const char* caption;
    int index;
  };
  const Game games[] = {
      {"PointRummyButton", "Point Rummy", 8},
      {"PoolRummyButton", "Pool Rummy", 23},
      {"DealsRummyButton", "Deals Rummy", 22},
      {"LudoButton", "Ludo", 29},
      {"TeenPattiButton", "Teen Patti", 12},
      {"PokerButton", "Poker", 17},
  };
  float x = -725;
  for (const Game& g : games) {
    engine::Button& b = button(e, home, g.name, g.caption, {x, -250}, {270, 160});
    auto& game = b.game_object().add_component<Mainpanel>();
    game.Index = g.index;
    GameObject& notice = place(e.create_object("ComingSoon", &b.game_object()), {0, 100}, {280, 60});
    notice.add_component<engine::Text>().set_text("Coming soon");
    notice.set_active(false);
    game.comingsoon = Ref<GameObject>(notice);
    x += 290;
  }

  GameObject& coming_soon = panel(e, login_canvas, "ComingSoonPanel", false, {700, 200});
  coming_soon.add_component<engine::Image>().set_color(kPanel);
  label(e, coming_soon, "Text", "Coming soon", {0, 0});
  menu.ComingSoonPanel = Ref<GameObject>(coming_soon);

  GameObject& canvas_win = panel(e, login_canvas, "CanvasWin", false);
  menu.CanvasWin = Ref<GameObject>(canvas_win);
  GameObject& add = panel(e, canvas_win, "AddPanel", false, {1400, 900});
  add.add_component<engine::Image>().set_color(kPanel);
  GameObject& rows = place(e.create_object("AddRows", &add), {0, 0}, {1300, 700});
  auto& row_layout = rows.add_component<RowLayout>();
  row_layout.first = {-520, 260};
  row_layout.step = {260, 130};
  row_layout.columns = 5;
  GameObject& templates = e.create_object("Templates", &add);
  templates.set_active(false);
  GameObject& row = place(e.create_object("PrefabCoin", &templates), {0, 0}, {300, 120});
  row.add_component<engine::Image>();
  label(e, row, "Text", "Chips", {0, 0}).game_object().set_size({300, 120});
  menu.AddPanel = Ref<GameObject>(add);
  menu.AddMoneyDetail.PrefabCoin = Ref<GameObject>(row);
  menu.AddMoneyDetail.Parent = Ref<GameObject>(rows);
  button(e, add, "AddBackButton", "Back", {600, 400}, kLinkSize)
      .on_click()
      .connect([c = Ref<MainController>(menu)] {
        if (c) c->OnAddPanelBack();
      });

  GameObject& share = panel(e, login_canvas, "SharePanel", false, {900, 600});
  GameObject& history = panel(e, login_canvas, "HistoryPanel", false, {1400, 900});
  for (GameObject* p : {&share, &history}) {
    p->add_component<engine::Image>().set_color(kPanel);
    hide_on_click(button(e, *p, "CloseButton", "Close", {0, -250}), *p);
  }
  menu.MainPanelDetial.Share = Ref<GameObject>(share);
  menu.MainPanelDetial.History = Ref<GameObject>(history);
  menu.MainPanelDetial.DailyBonus = details.dailyrewardpanel;

  const char* menu_panels[] = {"Add", "Shop", "Share", "History"};
  float y = 150;
  for (const char* name : menu_panels) {
    button(e, home, (std::string(name) + "MenuButton").c_str(), name, {820, y}, {240, 80})
        .on_click()
        .connect([c = Ref<MainController>(menu), n = std::string(name)] {
          if (c) c->OnAddShopPanel(n);
        });
    y -= 90;
  }

  // The bet game runs inside the home scene; only its canvases are switched here.
  GameObject& gameplay_canvas = panel(e, root, "CanvasGameplay", false);
  GameObject& gameplay = panel(e, gameplay_canvas, "Gameplay", false);
  menu.CanvasGameplay = Ref<GameObject>(gameplay_canvas);
  menu.Gameplay = Ref<GameObject>(gameplay);
  menu.CanvasLogin = Ref<GameObject>(login_canvas);
  menu.LogOutPanel = Ref<GameObject>(home);
  GameObject& back = panel(e, canvas_win, "PanelBack", false, {700, 300});
  menu.BackDetail.PanelBack = Ref<GameObject>(back);
  menu.TimerScript = Ref<GameObject>(e.create_object("TimerScript", &gameplay));
  menu.BetStop = Ref<GameObject>(e.create_object("BetStop", &gameplay));
  menu.WinNextStopDetail.StopPanel = Ref<GameObject>(e.create_object("StopPanel", &gameplay));
  menu.WinNextStopDetail.WaitingPanel = Ref<GameObject>(e.create_object("WaitingPanel", &gameplay));
  GameObject& own_picture = e.create_object("ThisProfileImage", &gameplay);
  module.GetActiveGameDetail.thisProfileImage =
      Ref<engine::Image>(own_picture.add_component<engine::Image>());
  return menu;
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
  // The header strip behind the player's name and coins.
  GameObject& banner = panel(e, canvas, "Banner", false, {1920, 170});
  banner.set_anchored_position({0, 455});
  banner.add_component<engine::Image>().set_color(kPanel);
  loading.banner = Ref<GameObject>(banner);

  // The login screen shows until the state check has answered, so that a server that does
  // not answer still leaves a form to try again with.
  GameObject& login_screen = panel(e, canvas, "LoginPanel", true);
  build_login_panel(e, login_screen, manager, otp);
  GameObject& home_page = panel(e, canvas, "HomePage", false);
  build_home_page(e, home_page, manager);
  GameObject& restricted = panel(e, canvas, "Restrictpanelopen", false);
  restricted.add_component<engine::Image>().set_color(kPanel);
  label(e, restricted, "Text", "This service is not available right now.", {0, 0});

  SetHomePageDetails& details = build_home_page_details(e, home_page, manager, restricted);
  home.menu = Ref<MainController>(build_main_menu(e, root, canvas, home_page, details));
  // The home page's pop-ups cover its buttons.
  for (const char* name : {"ProfileFields", "BankFields", "KycFields", "PasswordFields", "Policies",
                           "UpdateApp", "DailyRewardPanel", "AvatarUpdatedSuccess"})
    if (GameObject* popup = home_page.find_child(name)) bring_to_front(*popup);
  home.details = Ref<SetHomePageDetails>(details);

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
