/*
 * Builds the loader scene and the home scene in code: it creates the objects, places them, adds
 * their components and connects clicks to component methods. build_home_scene runs its builders in
 * a fixed order, because each one leaves references that a later one needs. The login and home
 * page builders fill the HomePageAPIManager, the details builder takes over its widgets, and the
 * menu builder takes the reward panel from the details. Click handlers reach their targets through
 * captured Refs. register_session_scenes gives the builders to the engine under their scene names.
 */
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
#include "engine/ui_kit.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "session_lobby/game_module.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/set_home_page_details.h"
#include "session_lobby/new_audio_manager.h"
#include "session_lobby/setting_details.h"
#include "session_lobby/share_app.h"

namespace Quorvanta {

namespace {

using engine::GameObject;
using engine::Ref;

// The screens are laid out on a 1920 x 1080 canvas; positions are from its centre.
constexpr engine::Vec2 kScreen{1920, 1080};
// The size that field gives a new input; captioned replaces it with kFormField for the ones in a
// form.
constexpr engine::Vec2 kFieldSize{600, 80};
constexpr engine::Vec2 kButtonSize{300, 80};
constexpr engine::Vec2 kLinkSize{260, 50};
constexpr engine::Vec2 kLabelSize{800, 60};
constexpr float kButtonFontMax = 32;  // button captions: readable, not shouting
constexpr float kLabelFont = 28;      // as the wallet's and the lobby's labels
// The home page's account forms: under the tab row, over the lower part of the page.
constexpr engine::Vec2 kFormSize{1300, 720};
constexpr float kTabRow = 300;
// A form 720 high and centred at -110 spans -470 to 250. The tab row, 90 high at 300, starts at
// 255, so 5 units stay between them. Changing one of these numbers means checking the others.
constexpr float kFormCentre = -110;
// In a form's body: a caption at the left of each field, the fields one under the other.
constexpr float kCaptionX = -440, kFieldX = 40;
// With these widths a caption centred at -440 ends at -275 and a field centred at 40 starts at
// -260, so the two columns are 15 apart. Widening either one makes them overlap.
constexpr engine::Vec2 kCaptionSize{330, 60};
constexpr engine::Vec2 kFormField{600, 72};
// Fields are 72 high, so a step of 86 leaves 14 between two rows.
constexpr float kFirstField = 170, kFieldStep = 86;
// The login screen's panels are narrower.
constexpr float kLoginCaptionX = -360, kLoginFieldX = 150;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.05f, 0.05f, 0.1f, 1};       // captions on the white buttons
constexpr engine::Color kPanel{0.14f, 0.18f, 0.3f, 1};  // panel backgrounds
constexpr engine::Color kTile{0.22f, 0.28f, 0.45f, 1};     // the day rows
constexpr engine::Color kMark{0.2f, 0.8f, 0.3f, 1};        // a collected day, the chosen tab
// The centre of a panel that stays under the header strip (the top 170 of the screen).
constexpr float kUnderHeader = -95;
namespace kit = engine::kit;

// Returns the object it was given, so that creating and placing can be written as one expression.
GameObject& place(GameObject& obj, engine::Vec2 at, engine::Vec2 size) {
  obj.set_anchored_position(at);
  obj.set_size(size);
  return obj;
}

// Creates a centred container, as large as the screen unless a size is given. It draws nothing
// itself: callers add an Image or a kit plate where a background is wanted. `shown` is only the
// starting state.
GameObject& panel(engine::Engine& e, GameObject& parent, const char* name, bool shown,
                  engine::Vec2 size = kScreen) {
  GameObject& obj = place(e.create_object(name, &parent), {0, 0}, size);
  obj.set_active(shown);
  return obj;
}

// The text box is 800 x 60 whatever the text is. Callers that have less room shrink it afterwards
// through game_object().set_size, as the header labels and the button captions do.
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

// The login forms pass {0, 0} as the place, because captioned sets the final position and size
// right after.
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
  // The smallest of three limits wins. On a 300 x 80 button "Login" gets 32, as 0.4 x 80 is 32 and
  // the width would allow 270 / 3.1 = 87. "Forgot password?" has 16 characters, so the width
  // limits it to 270 / 9.92, about 27. Counting an empty caption as one character avoids a
  // division by zero.
  const float font = std::min({kButtonFontMax, size.y * 0.4f, 0.9f * size.x / (0.62f * chars)});
  // The caption is moved away here, so its length has to be read before this line.
  engine::Text& text = label(e, obj, "Text", std::move(caption), {0, 0});
  // label made the box 800 wide; it is cut to the button's size so that the text does not reach
  // over its neighbours.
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
  // The two panels are tested separately: if one is gone, the other is still switched.
  b.on_click().connect([hide = Ref<GameObject>(from), show = Ref<GameObject>(to)] {
    if (hide) hide->set_active(false);
    if (show) show->set_active(true);
  });
}

// Op is a pointer to a HomePageAPIManager method without arguments. A method that needs one, such
// as forgotpassword, has to be connected by hand.
template <class Op>
void call_on_click(engine::Button& b, HomePageAPIManager& manager, Op op) {
  b.on_click().connect([m = Ref<HomePageAPIManager>(manager), op] {
    if (m) (m.get()->*op)();
  });
}

// Lays a field of a form at the right of its caption, on the row at `y`.
void captioned(GameObject& field_object, const char* caption, float y, float caption_x = kCaptionX,
               float field_x = kFieldX) {
  field_object.set_anchored_position({field_x, y});
  field_object.set_size(kFormField);
  // The caption becomes a child of the field's parent, so the field must already sit in its final
  // form when this is called. It is named after the field: "Bankname" gets "BanknameCaption".
  kit::label(*field_object.parent(), field_object.name() + "Caption", caption, {caption_x, y},
             kCaptionSize, kit::look::kBody, kit::look::kText, engine::TextAnchor::kMiddleLeft);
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
  // The second logo has the same place and size as the painted one and starts hidden, so at first
  // only the painted one shows.
  GameObject& dynamic_logo = place(e.create_object("DynamicAppLogo", &canvas), {0, 100}, {400, 400});
  loading.dynamicapplogo = Ref<engine::Image>(dynamic_logo.add_component<engine::Image>());
  dynamic_logo.set_active(false);
  loading.copyright = Ref<engine::Text>(label(e, canvas, "Copyright", "", {0, -480}, true));
  loading.loaderCanvas = Ref<GameObject>(canvas);
}

// Builds the login, sign-up, code and forgotten-password panels under the login screen; of these
// only the login form starts shown. It fills LogInDetail and SignUpDetail of the manager and
// OtpDetail of the code holder, then wires the buttons that lead from one panel to another. The
// wiring comes last because it needs all four panels to exist.
void build_login_panel(engine::Engine& e, GameObject& login_screen, HomePageAPIManager& m,
                       OtpManager& otp) {
  // Login.
  GameObject& log_in = panel(e, login_screen, "LogInPnl", true, {1100, 640});
  // Raised by 60, the 640-high form spans -260 to 380, which leaves more room at the foot for the
  // row of web links.
  log_in.set_anchored_position({0, 60});
  kit::panel_on(log_in, "Login", {1100, 640}, false).title->game_object().set_name("Title");
  auto& mobile = field(e, log_in, "MobileInputfield", {0, 0}, engine::ContentType::kPhoneNumber, 10);
  // The login columns: a caption 330 wide at -360 spans -525 to -195, and a field 600 wide at 150
  // spans -150 to 450. Both stay inside the panel's half width of 550.
  captioned(mobile.game_object(), "Mobile number", 110, kLoginCaptionX, kLoginFieldX);
  auto& password = field(e, log_in, "PasswordInputfield", {0, 0}, engine::ContentType::kPassword);
  captioned(password.game_object(), "Password", 20, kLoginCaptionX, kLoginFieldX);
  call_on_click(button(e, log_in, "LoginButton", "Login", {0, -90}), m,
                &HomePageAPIManager::OnClickLogIn);
  engine::Button& open_sign_up = button(e, log_in, "OpenSignUpButton", "Sign up", {-170, -200});
  engine::Button& open_forgot =
      button(e, log_in, "OpenForgotButton", "Forgot password?", {170, -200});
  // Filled by position, with the password before the mobile number. Both are InputField
  // references, so a swapped pair would still compile.
  m.LogInDetail = {Ref<engine::InputField>(password), Ref<engine::InputField>(mobile),
                   message(e, log_in, "LogInMgs", {0, 195}), Ref<GameObject>(log_in)};
  m.LogInDetail.Mgs->set_size({1000, 56});
  // Pure red on the panel reads at heading size.
  m.LogInDetail.Mgs->get_component<engine::Text>()->set_font_size(kit::look::kHeading);
  struct Link {
    const char* name;
    const char* caption;
    void (HomePageAPIManager::*op)();
  };
  const Link links[] = {
      {"PrivacyButton", "Privacy", &HomePageAPIManager::HyperlinkopenPrivacy},
      {"TermsButton", "Terms", &HomePageAPIManager::HyperlinkopenTerms},
      {"RefundButton", "Refunds", &HomePageAPIManager::Hyperlinkopenrefundpolicy},
      {"ContactButton", "Contact us", &HomePageAPIManager::HyperlinkopenContactus},
      {"CancelationButton", "Cancellation",
       &HomePageAPIManager::HyperlinkopenRefundAndCancelationPolicy},
      {"DeleteAccountButton", "Delete account", &HomePageAPIManager::OnClickDeleteAcc},
  };
  // The web pages, in a row at the foot of the login screen.
  std::vector<GameObject*> link_buttons;
  for (const Link& link : links) {
    // The place is provisional: lay_row below positions the six buttons together once they have
    // all been collected.
    engine::Button& b = kit::button(login_screen, link.name, link.caption, {0, 0});
    call_on_click(b, m, link.op);
    link_buttons.push_back(&b.game_object());
  }
  // The 36 is half the button height of 72, so the row's lower edge stands one margin above the
  // screen's edge at -540. Six buttons of 290 take 1740 of the 1920 units, which leaves 180 for
  // gaps and sides.
  kit::lay_row(link_buttons, {0, -540 + kit::look::kMargin + 36}, {290, 72}, 16);

  // Sign-up and its code panel share one message, so that it shows on either.
  constexpr engine::Vec2 kSignUpSize{1100, 860};
  // The area itself stays active and draws nothing. The shared message is its child, beside the
  // two panels rather than inside one, so hiding either panel leaves the message free to show.
  GameObject& sign_up_area = panel(e, login_screen, "SignUpArea", true, kSignUpSize);
  GameObject& sign_up = panel(e, sign_up_area, "SignUpPnl", false, kSignUpSize);
  kit::panel_on(sign_up, "Sign up", kSignUpSize, false).title->game_object().set_name("Title");
  auto& name = field(e, sign_up, "NameInputfield", {0, 0}, engine::ContentType::kName);
  captioned(name.game_object(), "Name", 190, kLoginCaptionX, kLoginFieldX);
  auto& sign_up_mobile =
      field(e, sign_up, "MobileInputfield", {0, 0}, engine::ContentType::kPhoneNumber, 10);
  captioned(sign_up_mobile.game_object(), "Mobile number", 100, kLoginCaptionX, kLoginFieldX);
  auto& sign_up_password =
      field(e, sign_up, "PasswordInputfield", {0, 0}, engine::ContentType::kPassword);
  captioned(sign_up_password.game_object(), "Password", 10, kLoginCaptionX, kLoginFieldX);
  auto& referral =
      field(e, sign_up, "ReferralCodeInputfield", {0, 0}, engine::ContentType::kAlphanumeric);
  captioned(referral.game_object(), "Referral code", -80, kLoginCaptionX, kLoginFieldX);
  // Read by nothing: kept hidden.
  GameObject& toggle = place(e.create_object("_Toggle", &sign_up), {-250, -150}, {60, 60});
  toggle.set_active(false);
  call_on_click(button(e, sign_up, "SignUpButton", "Send code", {0, -200}), m,
                &HomePageAPIManager::OnClickSignUp);
  engine::Button& back_from_sign_up =
      button(e, sign_up, "BackToLoginButton", "Back to login", {0, -310});

  GameObject& code_panel = panel(e, sign_up_area, "OtpPanel", false, kSignUpSize);
  kit::panel_on(code_panel, "Enter the code sent to", kSignUpSize, false)
      .title->game_object()
      .set_name("Title");
  // Empty until SetMobileNumber writes the number; it then completes the sentence begun by the
  // panel's title.
  engine::Text& sent_to = label(e, code_panel, "MobileNo", "", {0, 190}, true);
  auto& code =
      field(e, code_panel, "OTPCodeInputfield", {0, 0}, engine::ContentType::kIntegerNumber);
  captioned(code.game_object(), "Code", 90, kLoginCaptionX, kLoginFieldX);
  call_on_click(button(e, code_panel, "OtpButton", "Confirm", {0, -30}), m,
                &HomePageAPIManager::OnClickOtp);
  engine::Button& back_from_code = button(e, code_panel, "OtpBackButton", "Back", {0, -260});
  // This panel has no mobile field of its own, so OtpDetail.MobileInputfield stays absent.
  otp.OtpDetail.OTPCodeInputfield = Ref<engine::InputField>(code);
  otp.OtpDetail.MobileNo = Ref<engine::Text>(sent_to);
  otp.OtpDetail.Mgs = message(e, code_panel, "OtpMgs", {0, -140});
  otp.OtpDetail.Mgs->set_size({1000, 56});
  // Pure red on the panel reads at heading size.
  otp.OtpDetail.Mgs->get_component<engine::Text>()->set_font_size(kit::look::kHeading);

  // Filled by position: password, mobile, name and referral code share one type, so their order
  // here must follow the struct's. The message is created at this point, after both panels, which
  // makes it the area's last child and so draws it over them.
  m.SignUpDetail = {Ref<engine::InputField>(sign_up_password),
                    Ref<engine::InputField>(sign_up_mobile),
                    Ref<engine::InputField>(name),
                    Ref<engine::InputField>(referral),
                    message(e, sign_up_area, "SignUpMgs", {0, 285}),
                    Ref<engine::Toggle>(toggle.add_component<engine::Toggle>()),
                    Ref<GameObject>(code_panel),
                    Ref<GameObject>(sign_up)};
  m.SignUpDetail.Mgs->set_size({1000, 56});
  // Pure red on the panel reads at heading size.
  m.SignUpDetail.Mgs->get_component<engine::Text>()->set_font_size(kit::look::kHeading);

  // Forgotten password.
  GameObject& forgot = panel(e, login_screen, "ForgotPanel", false, {1100, 560});
  kit::panel_on(forgot, "Forgot password", {1100, 560}, false).title->game_object().set_name("Title");
  auto& forgot_mobile =
      field(e, forgot, "ForgotMobileInputfield", {0, 0}, engine::ContentType::kPhoneNumber, 10);
  captioned(forgot_mobile.game_object(), "Mobile number", 80, kLoginCaptionX, kLoginFieldX);
  // Connected by hand because forgotpassword takes the input field as its argument, which
  // call_on_click cannot pass.
  button(e, forgot, "ForgotButton", "Send", {0, -50})
      .on_click()
      .connect([mgr = Ref<HomePageAPIManager>(m), f = Ref<engine::InputField>(forgot_mobile)] {
        if (mgr) mgr->forgotpassword(f.get());
      });
  engine::Button& back_from_forgot = button(e, forgot, "ForgotBackButton", "Back", {0, -160});
  m.forgotpanel = Ref<GameObject>(forgot);
  m.login = Ref<GameObject>(log_in);

  // The first panel is hidden and the second shown. Login leads to sign-up and to the forgotten
  // password, and both lead back to it; the code panel goes back to sign-up, so the player can
  // correct the number there.
  switch_on_click(open_sign_up, log_in, sign_up);
  switch_on_click(open_forgot, log_in, forgot);
  switch_on_click(back_from_sign_up, sign_up, log_in);
  switch_on_click(back_from_forgot, forgot, log_in);
  switch_on_click(back_from_code, code_panel, sign_up);
  // Each of these buttons pops the panel it opens.
  for (auto [b, p] : {std::pair{&open_sign_up, &sign_up}, std::pair{&open_forgot, &forgot},
                      std::pair{&back_from_sign_up, &log_in}, std::pair{&back_from_forgot, &log_in}}) {
    // buttons and panels are parallel lists: entry i of one belongs to entry i of the other, so
    // both must grow together. The code panel's Back button is left out and only switches.
    m.buttons.emplace_back(*b);
    m.panels.emplace_back(*p);
  }
}

// Creates the header labels, the pictures, the profile fields, the music toggle and the logout
// button, and stores them in the manager. It has to run before build_home_page_details, which
// copies these references and moves the fields.
void build_home_page(engine::Engine& e, GameObject& home, HomePageAPIManager& m) {
  // The header strip: name and id at the left, the stored number beside them, coins right.
  m.username = Ref<engine::Text>(label(e, home, "UserName", "", {-500, 450}));
  m.userID = Ref<engine::Text>(label(e, home, "UserID", "", {-500, 390}));
  m.usercoins = Ref<engine::Text>(label(e, home, "UserCoins", "", {500, 450}));
  m.mobiletext = Ref<engine::Text>(label(e, home, "MobileText", "", {-50, 390}, true));
  // At the default width of 800 the id at -500 would span -900 to -100. It would then cross the
  // picture, which ends at -790, and the stored number beside it. At 400 it spans -700 to -300 and
  // the number starts at -250.
  for (auto* t : {&m.username, &m.userID, &m.usercoins, &m.mobiletext})
    (*t)->game_object().set_size({400, 56});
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
  // Moved into the profile form when the account area is built.
  GameObject& profile = panel(e, home, "ProfileFieldsHolder", false, {900, 700});
  m.entername = Ref<engine::InputField>(field(e, profile, "entername", {0, 200}, engine::ContentType::kName));
  m.bankaccountnumber = Ref<engine::InputField>(
      field(e, profile, "bankaccountnumber", {0, 100}, engine::ContentType::kIntegerNumber));
  m.adhaarnumber = Ref<engine::InputField>(
      field(e, profile, "adhaarnumber", {0, 0}, engine::ContentType::kIntegerNumber));
  m.UPInumber = Ref<engine::InputField>(field(e, profile, "UPInumber", {0, -100}, engine::ContentType::kStandard));
  m.phonenumber = Ref<engine::InputField>(
      field(e, profile, "phonenumber", {0, -200}, engine::ContentType::kPhoneNumber, 10));
  GameObject& music = place(e.create_object("MusicToggle", &home), {850, 450}, {120, 120});
  auto& music_toggle = music.add_component<engine::Toggle>();
  m.toggle = Ref<engine::Toggle>(music_toggle);
  // Its face is the client's own speaker, crossed out while the music is off.
  music.add_component<engine::Image>().set_sprite(engine::Sprite::painted("sound"));
  // The signal's bool is ignored: adioplaypause is given the toggle itself and can read the state
  // from it.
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
  // Must be at least 1, since update divides by it.
  int columns = 1;

 protected:
  // Runs on every frame, so the rows close up by themselves after one is cloned, hidden or
  // destroyed, and nobody has to ask for a new layout. Positions set on a row from elsewhere do
  // not last, because the next update overwrites them.
  void update() override {
    GameObject& holder = game_object();
    int n = 0;
    for (std::size_t i = 0; i < holder.child_count(); ++i) {
      GameObject* row = holder.child(i);
      // A row that is being destroyed can still be among the children. Counting it, or a hidden
      // one, would leave a gap in the layout.
      if (!row || !row->active_self() || row->is_destroying()) continue;
      row->set_anchored_position(
          {first.x + step.x * static_cast<float>(n % columns),
           first.y - step.y * static_cast<float>(n / columns)});
      ++n;
    }
  }
};

// A modal panel of the home scene: its plate under the header strip, its dimmer over the whole
// screen, taking the taps behind it.
kit::Panel menu_panel(GameObject& parent, const char* name, const char* title, engine::Vec2 size) {
  // The plate is moved down to clear the header strip, whose lower edge is at 540 - 170 = 370. The
  // tallest plate asked for here is 820 high and so spans -505 to 315.
  kit::Panel p = kit::panel(parent, name, title, size);
  p.plate->set_anchored_position({0, kUnderHeader});
  return p;
}

// The last sibling is drawn over the others; an object without a parent is left as it is.
// build_home_scene calls this for the pop-ups in list order, so a later name ends up above an
// earlier one: AccountTabs over the four forms, for instance.
void bring_to_front(GameObject& obj) {
  if (GameObject* parent = obj.parent()) obj.set_sibling_index(parent->child_count() - 1);
}

// A form's message over its own background, both hidden until the form shows a text: at the
// top of the form, on black, where its red or green reads.
std::pair<Ref<GameObject>, Ref<GameObject>> form_message(engine::Engine& e, GameObject& form,
                                                         const char* name) {
  // 30 is half the bar's height of 60, so its upper edge meets the form's upper edge whatever the
  // form's size.
  const float y = form.size().y / 2 - 30;
  // The background is created before the text, so that the text lies over it. The pair is returned
  // in the same order, background first.
  GameObject& bg = place(e.create_object(std::string(name) + "BG", &form), {0, y},
                         {form.size().x, 60});
  bg.add_component<engine::Image>().set_color({0, 0, 0, 1});
  bg.set_active(false);
  Ref<GameObject> text = message(e, form, name, {0, y});
  text->set_size({form.size().x - 2 * kit::look::kMargin, 56});
  return {Ref<GameObject>(bg), text};
}

// Unlike field, this takes no place or size, only the row's y: captioned puts the input and its
// caption into the standard form columns.
engine::InputField& form_field(engine::Engine& e, GameObject& form, const char* name,
                               const char* caption, float y, engine::ContentType type) {
  GameObject& obj = e.create_object(name, &form);
  auto& f = obj.add_component<engine::InputField>();
  f.set_content_type(type);
  captioned(obj, caption, y);
  return f;
}

void hide_on_click(engine::Button& b, GameObject& target) {
  b.on_click().connect([t = Ref<GameObject>(target)] {
    if (t) t->set_active(false);
  });
}

// The same helper as call_on_click, for SetHomePageDetails: op is a pointer to one of its methods
// without arguments.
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
  // Only the mark itself is hidden, not its holder, so switching this one object on is enough to
  // show a day as collected.
  mark.set_active(false);
  GameObject& coin_holder = e.create_object("Coins", &row);
  label(e, coin_holder, "CoinText", "", {0, -40}, true).game_object().set_size({200, 60});
  label(e, row, "DayTitle", "", {0, 100}, true).game_object().set_size({200, 60});
  row.set_active(false);
  return row;
}

// Adds SetHomePageDetails to the home page and builds what it works on: the banner, the update
// notice, the policies, the welcome bonus, the account forms with their tabs, the settings and the
// avatar notice. build_home_page must have run first, since the manager's references are read
// here. The returned component later supplies the reward panel to build_main_menu.
SetHomePageDetails& build_home_page_details(engine::Engine& e, GameObject& home,
                                            HomePageAPIManager& m, GameObject& restricted) {
  auto& d = home.add_component<SetHomePageDetails>();
  // These references point at the manager's own widgets, not at copies, so a text set through one
  // component is what the other one sees.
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

  kit::Panel update = menu_panel(home, "UpdateApp", "Update", {900, 420});
  kit::label(*update.body, "Text", "A new version of the app is available.", {0, 60}, {800, 60});
  details_on_click(kit::button(*update.body, "UpdateButton", "Update", {-160, -80}), d,
                   &SetHomePageDetails::openupdateurl);
  // Later only hides the notice; nothing is stored here about the choice.
  hide_on_click(kit::button(*update.body, "UpdateLaterButton", "Later", {160, -80}), *update.root);
  d.updateapp = Ref<GameObject>(*update.root);

  kit::Panel policies = menu_panel(home, "Policies", "Policies", {1600, 820});
  policies.close->game_object().set_name("PoliciesCloseButton");
  struct Policy {
    const char* name;
    const char* caption;
    Ref<engine::Text> SetHomePageDetails::*text;
  };
  // The last column names the member of SetHomePageDetails that receives the text label, so a new
  // policy needs a row here and a member there.
  const Policy policy_texts[] = {{"ContactUsText", "Contact us", &SetHomePageDetails::contactus},
                                 {"TermsText", "Terms", &SetHomePageDetails::terms},
                                 {"PrivacyText", "Privacy policy", &SetHomePageDetails::privacy},
                                 {"HelpText", "Help and support", &SetHomePageDetails::help}};
  const float body_w = policies.body->size().x;
  // Each entry takes 170 units: a caption 56 high at py, then a text 84 high centred 75 lower,
  // which ends 117 below py. The first caption is centred 30 below the body's upper edge, so four
  // entries need 30 + 3 x 170 + 117 = 657 of its height.
  float py = policies.body->size().y / 2 - 30;
  for (const Policy& policy : policy_texts) {
    kit::label(*policies.body, std::string(policy.name) + "Caption", policy.caption, {0, py},
               {body_w, 56}, kit::look::kHeading, kit::look::kText, engine::TextAnchor::kMiddleLeft);
    engine::Text& t = kit::label(*policies.body, policy.name, "", {0, py - 75}, {body_w, 84},
                                 kit::look::kSmall, kit::look::kMuted,
                                 engine::TextAnchor::kUpperLeft);
    t.set_rich(true);
    d.*policy.text = Ref<engine::Text>(t);
    py -= 170;
  }
  engine::Button& open_policies = button(e, home, "PoliciesButton", "Policies", {-800, -460});
  open_policies.on_click().connect([p = Ref<GameObject>(*policies.root)] {
    if (p) p->set_active(true);
  });

  // The welcome-bonus days.
  kit::Panel reward = menu_panel(home, "DailyRewardPanel", "Welcome bonus", {1600, 620});
  reward.close->game_object().set_name("RewardCloseButton");
  GameObject& days =
      place(e.create_object("DailyRewardContent", reward.body), {0, 50}, {1500, 280});
  auto& day_layout = days.add_component<RowLayout>();
  // Seven columns 210 apart run from -630 to 630, centred in the panel, with 10 between rows 200
  // wide. step.y is 0, so this layout is meant for a single line: an eighth row would land on the
  // first.
  day_layout.first = {-630, 0};
  day_layout.step = {210, 0};
  day_layout.columns = 7;
  // The template lives outside the laid-out content, under a holder that is switched off, so it is
  // neither shown nor counted by RowLayout as a day.
  GameObject& templates = e.create_object("Templates", reward.plate);
  templates.set_active(false);
  d.dailyrewardprefab = Ref<GameObject>(day_row_template(e, templates));
  d.dailyrewadcontent = Ref<GameObject>(days);
  d.dailyrewardpanel = Ref<GameObject>(*reward.root);
  // Half the button's height above the body's lower edge, so that the button stands on that edge
  // whatever size the panel has.
  const float reward_bottom = -reward.body->size().y / 2 + kit::look::kButton.y / 2;
  details_on_click(kit::button(*reward.body, "CollectButton", "Collect", {0, reward_bottom}), d,
                   &SetHomePageDetails::collectreward);
  // Two similar names with different wiring: the home page's button runs OnClickCollectReward,
  // while the Collect button inside the panel runs collectreward.
  details_on_click(button(e, home, "WelcomeBonusButton", "Welcome bonus", {-450, -460}), d,
                   &SetHomePageDetails::OnClickCollectReward);

  // The account area: four tabs over the form of the chosen one.
  struct Form {
    const char* name;
    const char* title;
  };
  // The order is shared by everything that follows: entry i gives form_panels[i], tab i,
  // Panels[i], ClickEffect[i] and the argument of ClickProfie. Documents is 2 in all of them, so a
  // reordering has to be made in the tab names and captions too.
  const Form form_names[] = {{"ProfileFields", "Profile details"},
                             {"BankFields", "Bank details"},
                             {"KycFields", "Documents"},
                             {"PasswordFields", "Change password"}};
  kit::Panel form_panels[4];
  for (int i = 0; i < 4; ++i) {
    form_panels[i] = kit::panel(home, form_names[i].name, form_names[i].title, kFormSize);
    form_panels[i].plate->set_anchored_position({0, kFormCentre});
    form_panels[i].close->game_object().set_name("FormCloseButton");
  }
  // Closing a form leaves no tab lit.
  auto unlit_on_close = [](kit::Panel& form, GameObject& effect) {
    // Only the strip's Image is switched off and its object stays active, the same state in which
    // the tab loop below creates it.
    form.close->on_click().connect([lit = Ref<GameObject>(effect)] {
      if (lit)
        if (auto* image = lit->get_component<engine::Image>()) image->set_enabled(false);
    });
  };
  GameObject& profile = *form_panels[0].body;
  GameObject& bank = *form_panels[1].body;
  GameObject& kyc = *form_panels[2].body;
  GameObject& password = *form_panels[3].body;
  // The profile fields were made with the home page; they move into their form.
  struct Moved {
    Ref<engine::InputField> HomePageAPIManager::*field;
    const char* caption;
  };
  // Top to bottom order of the form. The members belong to the manager, and the details component
  // already holds references to the same five fields.
  const Moved profile_fields[] = {{&HomePageAPIManager::entername, "Name"},
                                  {&HomePageAPIManager::bankaccountnumber, "Bank account no."},
                                  {&HomePageAPIManager::adhaarnumber, "Aadhaar no."},
                                  {&HomePageAPIManager::UPInumber, "UPI id"},
                                  {&HomePageAPIManager::phonenumber, "Phone"}};
  float fy = kFirstField;
  for (const Moved& moved : profile_fields) {
    if (auto& f = m.*moved.field) {
      // The move has to come before captioned, which attaches the caption to the field's current
      // parent. The other way round, the captions would stay in the old holder and go when it is
      // destroyed below.
      f->game_object().set_parent(&profile, false);
      captioned(f->game_object(), moved.caption, fy);
    }
    // Stepped even when a field is absent, so the others keep their rows: 170, 84, -2, -88 and
    // -174.
    fy -= kFieldStep;
  }
  // Destroyed only after the fields have left it, since it would otherwise take them along.
  if (GameObject* old = home.find_child("ProfileFieldsHolder")) old->destroy();
  d.Bankname = Ref<engine::InputField>(
      form_field(e, bank, "Bankname", "Bank name", kFirstField, engine::ContentType::kStandard));
  d.AccountHoldername = Ref<engine::InputField>(form_field(
      e, bank, "AccountHoldername", "Account holder", kFirstField - kFieldStep,
      engine::ContentType::kName));
  d.AccountNumber = Ref<engine::InputField>(form_field(
      e, bank, "AccountNumber", "Account no.", kFirstField - 2 * kFieldStep,
      engine::ContentType::kIntegerNumber));
  d.IFSCCode = Ref<engine::InputField>(form_field(e, bank, "IFSCCode", "IFSC code",
                                                  kFirstField - 3 * kFieldStep,
                                                  engine::ContentType::kAlphanumeric));
  // Stands to the right of the bank fields: they end at 40 + 300 = 340, and the picture starts at
  // 480 - 100 = 380.
  GameObject& passbook = place(e.create_object("passbookimg", &bank), {480, 40}, {200, 200});
  d.passbookimg = Ref<engine::RawImage>(passbook.add_component<engine::RawImage>());
  d.PanNumber = Ref<engine::InputField>(form_field(e, kyc, "PanNumber", "PAN no.", kFirstField,
                                                   engine::ContentType::kAlphanumeric));
  d.AdhaarNo = Ref<engine::InputField>(form_field(e, kyc, "AdhaarNo", "Aadhaar no.",
                                                  kFirstField - kFieldStep,
                                                  engine::ContentType::kIntegerNumber));
  // The two document pictures stand side by side, 120 apart, under the second field. That field is
  // centred at 84 and ends at 48; the pictures, 150 high at -40, start at 35.
  GameObject& pan_pic = place(e.create_object("panimg", &kyc), {-160, -40}, {200, 150});
  d.panimg = Ref<engine::RawImage>(pan_pic.add_component<engine::RawImage>());
  GameObject& aadhaar_pic = place(e.create_object("adhaarimg", &kyc), {160, -40}, {200, 150});
  d.adhaarimg = Ref<engine::RawImage>(aadhaar_pic.add_component<engine::RawImage>());
  d.oldpassword = Ref<engine::InputField>(form_field(e, password, "oldpassword", "Old password",
                                                     kFirstField, engine::ContentType::kPassword));
  d.newpassword = Ref<engine::InputField>(form_field(e, password, "newpassword", "New password",
                                                     kFirstField - kFieldStep,
                                                     engine::ContentType::kPassword));

  // form_message returns the background first and the text second, and each tie has to name its
  // members in that order. Both have the same type, so the compiler would not notice a swap.
  std::tie(d.UpadteBGProfile, d.UpdateProfileDetial) = form_message(e, profile, "UpdateProfileDetial");
  std::tie(d.UpdateBGImage, d.UpdateBankDetial) = form_message(e, bank, "UpdateBankDetial");
  std::tie(d.UpdateBGKYCImg, d.updatekycdetail) = form_message(e, kyc, "updatekycdetail");
  std::tie(d.UpdateBGPassImg, d.UpdatePassword) = form_message(e, password, "UpdatePassword");
  // Taken from the profile form but used for all four, which works because they are all built with
  // kFormSize.
  const float save_y = -profile.size().y / 2 + kit::look::kButton.y / 2;
  details_on_click(kit::button(profile, "UpdateProfileButton", "Save", {0, save_y}), d,
                   &SetHomePageDetails::updateprofiledetails);
  details_on_click(kit::button(bank, "UpdateBankButton", "Save", {0, save_y}), d,
                   &SetHomePageDetails::OnUpdate_bank_details);
  details_on_click(kit::button(kyc, "UpdateKycButton", "Save", {0, save_y}), d,
                   &SetHomePageDetails::OnUpdate_kyc);
  details_on_click(kit::button(password, "UpdatePasswordButton", "Save", {0, save_y}), d,
                   &SetHomePageDetails::OnUpdate_Password);

  // The tabs stay over the open form's dimmer, so the player switches forms with them; the
  // chosen one is lit.
  GameObject& tab_row = place(e.create_object("AccountTabs", &home), {0, kTabRow}, {1240, 90});
  const char* tabs[] = {"ProfileTab", "BankTab", "KycTab", "PasswordTab"};
  const char* captions[] = {"Profile", "Bank", "Documents", "Password"};
  for (int i = 0; i < 4; ++i) {
    // The tabs are centred at -465, -155, 155 and 465. At 300 wide they are 10 apart and reach
    // from -615 to 615, inside the row's width of 1240.
    engine::Button& tab =
        button(e, tab_row, tabs[i], captions[i], {-465.0f + 310 * i, 0}, {300, 80});
    // A strip 10 high centred at -34 spans -39 to -29, so it lies just inside the lower edge of
    // the 80-high tab.
    GameObject& effect = place(e.create_object(std::string(tabs[i]) + "Effect", &tab.game_object()),
                               {0, -34}, {280, 10});
    auto& lit = effect.add_component<engine::Image>();
    lit.set_color(kMark);
    lit.set_enabled(false);
    // i is captured by value, so each tab keeps its own number after the loop has moved on.
    tab.on_click().connect([h = Ref<SetHomePageDetails>(d), i] {
      if (h) h->ClickProfie(i);
    });
    unlit_on_close(form_panels[i], effect);
    // Both lists grow by one on each pass, so entry i of each belongs to tab i.
    d.Panels.emplace_back(*form_panels[i].root);
    d.ClickEffect.emplace_back(effect);
  }

  // The settings: who is signed in, and the switch for every sound.
  kit::Panel settings = menu_panel(home, "SettingPanel", "Settings", {1100, 560});
  auto& setting = settings.root->add_component<SettingDetials>();
  GameObject& setting_pic =
      place(e.create_object("ProfilePic", settings.body), {-400, 40}, {200, 200});
  setting.ProfilePic = Ref<engine::Image>(setting_pic.add_component<engine::Image>());
  setting.ProfilePic->set_sprite(engine::Sprite::painted("mask"));
  using engine::TextAnchor;
  kit::label(*settings.body, "IdCaption", "ID", {-130, 110}, {200, 56}, kit::look::kBody,
             kit::look::kMuted, TextAnchor::kMiddleLeft);
  setting.Id = Ref<engine::Text>(kit::label(*settings.body, "Id", "", {250, 110}, {500, 56},
                                            kit::look::kBody, kit::look::kText,
                                            TextAnchor::kMiddleLeft));
  kit::label(*settings.body, "NameCaption", "Name", {-130, 40}, {200, 56}, kit::look::kBody,
             kit::look::kMuted, TextAnchor::kMiddleLeft);
  setting.Name = Ref<engine::Text>(kit::label(*settings.body, "Name", "", {250, 40}, {500, 56},
                                              kit::look::kBody, kit::look::kText,
                                              TextAnchor::kMiddleLeft));
  kit::label(*settings.body, "SoundCaption", "All sounds", {-130, -110}, {300, 56},
             kit::look::kBody, kit::look::kText, TextAnchor::kMiddleLeft);
  GameObject& sound = place(e.create_object("SoundToggle", settings.body), {110, -110}, {120, 120});
  auto& sound_toggle = sound.add_component<engine::Toggle>();
  setting.toggle = Ref<engine::Toggle>(sound_toggle);
  // The new value is not passed on, because OnSoundStore takes no argument; the component holds
  // the toggle itself in setting.toggle, assigned just above.
  sound_toggle.on_value_changed().connect([s = Ref<SettingDetials>(setting)](bool) {
    if (s) s->OnSoundStore();
  });
  button(e, home, "SettingsButton", "Settings", {450, -460})
      .on_click()
      .connect([s = Ref<SettingDetials>(setting), p = Ref<GameObject>(*settings.root)] {
        // OnSettingPanel is called before the panel is switched on, so whatever it sets is in
        // place when the panel shows.
        if (s) s->OnSettingPanel();
        if (p) p->set_active(true);
      });

  GameObject& avatar_done = panel(e, home, "AvatarUpdatedSuccess", false, {600, 120});
  label(e, avatar_done, "Text", "Your avatar is updated.", {0, 0});
  d.AvatarUpdatedSuccess = Ref<GameObject>(avatar_done);
  return d;
}

// The main menu: the game buttons, the menu panels and the bet game's canvases.
MainController& build_main_menu(engine::Engine& e, GameObject& root, GameObject& login_canvas,
                                GameObject& home, SetHomePageDetails& details) {
  // The menu controller and the game module sit directly under the scene's root, not on the login
  // canvas, so hiding that canvas does not switch them off.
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
  // The order of the entries only decides the place on the page; the index is handed unchanged to
  // the button's Mainpanel.
  const Game games[] = {
      {"PointRummyButton", "Point Rummy", 8},
      {"PoolRummyButton", "Pool Rummy", 23},
      {"DealsRummyButton", "Deals Rummy", 22},
      {"LudoButton", "Ludo", 29},
      {"TeenPattiButton", "Teen Patti", 12},
      {"PokerButton", "Poker", 17},
  };
  // Six buttons 290 apart run from -725 to 725. At 270 wide they leave 20 between them and reach
  // from -860 to 860, inside the screen's half width of 960.
  float x = -725;
  for (const Game& g : games) {
    engine::Button& b = button(e, home, g.name, g.caption, {x, -250}, {270, 160});
    auto& game = b.game_object().add_component<Mainpanel>();
    game.Index = g.index;
    // Under the game's name, inside its button.
    GameObject& notice = kit::label(b.game_object(), "ComingSoon", "Coming soon", {0, -52},
                                    {250, 44}, kit::look::kSmall, kInk)
                             .game_object();
    notice.set_active(false);
    game.comingsoon = Ref<GameObject>(notice);
    x += 290;
  }

  // This panel, CanvasWin, Share and History are children of the login canvas, created after the
  // home page, and so lie over its buttons.
  GameObject& coming_soon = panel(e, login_canvas, "ComingSoonPanel", false, {700, 200});
  coming_soon.add_component<engine::Image>().set_color(kPanel);
  label(e, coming_soon, "Text", "Coming soon", {0, 0});
  menu.ComingSoonPanel = Ref<GameObject>(coming_soon);

  // Starts hidden and hides AddPanel and PanelBack with it, so showing either of them needs this
  // object switched on as well.
  GameObject& canvas_win = panel(e, login_canvas, "CanvasWin", false);
  menu.CanvasWin = Ref<GameObject>(canvas_win);
  // The menu's panels lie under the header, whose name and coins stay whole behind the dimmer.
  kit::Panel add = menu_panel(canvas_win, "AddPanel", "Add", {1500, 820});
  GameObject& rows = place(e.create_object("AddRows", add.body), {0, 0}, add.body->size());
  auto& row_layout = rows.add_component<RowLayout>();
  // Five columns at -540, -270, 0, 270 and 540. With a template of 240 x 110 this leaves 30
  // between columns and 20 between lines.
  row_layout.first = {-540, 195};
  row_layout.step = {270, 130};
  row_layout.columns = 5;
  // As with the reward days, the template stays in a switched-off holder outside the laid-out
  // rows, so it takes no place among them.
  GameObject& templates = e.create_object("Templates", add.plate);
  templates.set_active(false);
  GameObject& row = place(e.create_object("PrefabCoin", &templates), {0, 0}, {240, 110});
  row.add_component<engine::Image>().set_color(kit::look::kRow);
  kit::label(row, "Text", "Chips", {0, 0}, {216, 90});
  menu.AddPanel = Ref<GameObject>(*add.root);
  menu.AddMoneyDetail.PrefabCoin = Ref<GameObject>(row);
  menu.AddMoneyDetail.Parent = Ref<GameObject>(rows);
  add.close->game_object().set_name("AddBackButton");
  add.close->on_click().connect([c = Ref<MainController>(menu)] {
    if (c) c->OnAddPanelBack();
  });

  kit::Panel share = menu_panel(login_canvas, "SharePanel", "Share", {1100, 600});
  auto& sharing = share.root->add_component<ShareApp>();
  struct ShareWay {
    const char* name;
    const char* caption;
    void (ShareApp::*op)();
  };
  // Caption and method are paired by row: Message runs ShareLinkViaWhatsApp and Social runs
  // ShareLinkViaFacebook.
  const ShareWay ways[] = {{"ShareMessaging", "Message", &ShareApp::ShareLinkViaWhatsApp},
                           {"ShareSocial", "Social", &ShareApp::ShareLinkViaFacebook},
                           {"ShareEmail", "E-mail", &ShareApp::ShareLinkViaEmail},
                           {"ShareSms", "SMS", &ShareApp::ShareViaSMS}};
  std::vector<GameObject*> share_buttons;
  for (const ShareWay& way : ways) {
    engine::Button& b = kit::button(*share.body, way.name, way.caption, {0, 0});
    // The method pointer is copied into the handler. A reference to `way` would dangle, since the
    // table ends with this function while the button lives on.
    b.on_click().connect([a = Ref<ShareApp>(sharing), op = way.op] {
      if (a) (a.get()->*op)();
    });
    share_buttons.push_back(&b.game_object());
  }
  // Four buttons of 230 take 920 of the panel's 1100 units.
  kit::lay_row(share_buttons, {0, 0}, {230, 90}, kit::look::kMargin);
  kit::label(*share.body, "ShareCaption", "Invite your friends", {0, 150}, {900, 60},
             kit::look::kHeading);

  kit::Panel history = menu_panel(login_canvas, "HistoryPanel", "History", {1500, 820});
  kit::label(*history.body, "Empty", "Nothing here yet", {0, 0}, {900, 60});
  for (kit::Panel* p : {&share, &history}) p->close->game_object().set_name("CloseButton");
  menu.MainPanelDetial.Share = Ref<GameObject>(*share.root);
  menu.MainPanelDetial.History = Ref<GameObject>(*history.root);
  // The very panel that the home page details own, not a second one. This is why the details have
  // to be built before the menu.
  menu.MainPanelDetial.DailyBonus = details.dailyrewardpanel;

  // Each name serves three purposes: the object's name, the button's caption and the argument of
  // OnAddShopPanel. Changing a caption here therefore also changes what the controller receives.
  const char* menu_panels[] = {"Add", "Shop", "Share", "History"};
  // The buttons stand at 150, 60, -30 and -120. The last one ends at -160, just above the game
  // buttons, whose upper edge is at -250 + 80 = -170.
  float y = 150;
  for (const char* name : menu_panels) {
    button(e, home, (std::string(name) + "MenuButton").c_str(), name, {820, y}, {240, 80})
        .on_click()
        .connect([c = Ref<MainController>(menu), n = std::string(name),
                  title = Ref<engine::Text>(*add.title)] {
          // Without a controller nothing would open the panel, so its title is left alone too.
          if (!c) return;
          // One panel serves both names; its title says which one it is.
          if (title && (n == "Add" || n == "Shop")) title->set_text(n);
          // Called after the title is set, so the panel already bears the right name if this call
          // shows it.
          c->OnAddShopPanel(n);
        });
    y -= 90;
  }

  // The bet game runs inside the home scene; only its canvases are switched here.
  GameObject& gameplay_canvas = panel(e, root, "CanvasGameplay", false);
  // Hidden inside a canvas that is hidden as well; both must be switched on before the game shows.
  GameObject& gameplay = panel(e, gameplay_canvas, "Gameplay", false);
  menu.CanvasGameplay = Ref<GameObject>(gameplay_canvas);
  menu.Gameplay = Ref<GameObject>(gameplay);
  menu.CanvasLogin = Ref<GameObject>(login_canvas);
  // LogOutPanel is the home page itself, so switching it acts on the whole page and not on a
  // log-out dialog.
  menu.LogOutPanel = Ref<GameObject>(home);
  GameObject& back = panel(e, canvas_win, "PanelBack", false, {700, 300});
  menu.BackDetail.PanelBack = Ref<GameObject>(back);
  // The next four are bare objects without components: at this point the controller can only
  // switch them on and off.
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

// Builds the app's first scene: the objects kept for the whole run, a canvas with the progress
// bar, and the SceneController that moves the bar and loads the next scene.
void build_loader_scene(engine::Engine& e, GameObject& root) {
  // The run's kept objects: InternetCheck is there before the home scene's bar starts.
  GameObject& kept = e.create_object("LoadingInstance", &root);
  // InternetCheck and the music player are children of this object, so they are kept with it when
  // LoadingInstance keeps it, and they go with it when a later copy destroys itself.
  kept.add_component<LoadingInstance>();
  e.create_object("InternetCheck", &kept).add_component<InternetCheck>();
  GameObject& music = e.create_object("NewAudioManager", &kept);
  auto& player = music.add_component<NewAudioManager>();
  // The player does nothing while bgAudio is absent, so the source is added and assigned together
  // with it.
  player.bgAudio = Ref<engine::AudioSource>(music.add_component<engine::AudioSource>());
  player.bgClip = engine::AudioClip{"bg"};

  GameObject& canvas = panel(e, root, "Canvas", true);
  canvas.add_component<engine::Canvas>();
  GameObject& bar = place(e.create_object("Slider_OBj", &canvas), {0, -400}, {1200, 30});
  auto& controller = e.create_object("SceneController", &root).add_component<SceneController>();
  // awake sets the bar's range only if Slider_OBj is present, so it has to be assigned before the
  // controller wakes.
  controller.Slider_OBj = Ref<engine::Slider>(bar.add_component<engine::Slider>());
}

// Builds the whole home scene under `root` and returns references to its main parts. Everything is
// created up front, and panels are later only shown or hidden. The order of the calls matters,
// both for the references they pass on and because a later child is drawn over an earlier one.
HomeScene build_home_scene(engine::Engine& e, GameObject& root) {
  HomeScene home;
  home.root = &root;
  // A run started here has no loader before it: the home scene carries its own copy, which
  // removes itself when the run already has one.
  e.create_object("InternetCheck", &root).add_component<InternetCheck>();
  // These three components exist before any screen is built, because the builders below store
  // their widgets in them.
  auto& loading = e.create_object("LoadingHome", &root).add_component<LoadingHome>();
  auto& otp = e.create_object("OtpManager", &root).add_component<OtpManager>();
  auto& manager = e.create_object("HomePageAPIManager", &root).add_component<HomePageAPIManager>();
  home.loading = Ref<LoadingHome>(loading);
  home.otp = Ref<OtpManager>(otp);
  home.manager = Ref<HomePageAPIManager>(manager);

  build_loading_canvas(e, root, loading);

  // Starts hidden while the loader canvas starts shown; LoadingHome gets a reference to both.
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

  // Needs the fields made by build_home_page and the restricted panel, so it comes after both; the
  // menu in turn needs the details returned here.
  SetHomePageDetails& details = build_home_page_details(e, home_page, manager, restricted);
  home.menu = Ref<MainController>(build_main_menu(e, root, canvas, home_page, details));
  // The home page's pop-ups cover its buttons.
  for (const char* name : {"ProfileFields", "BankFields", "KycFields", "PasswordFields",
                           "AccountTabs", "Policies", "SettingPanel",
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

  // The registered parts run last, when the references in `home` have been set and the built-in
  // screens can be looked up and extended.
  for (const auto& part : e.shared<HomeSceneParts>().builders) {
    try {
      // Each part has its own try, so one that throws is logged and the next ones still run.
      // Objects it created before failing stay in the scene. Only exceptions derived from
      // std::exception are caught; any other leaves this function.
      part(e, home);
    } catch (const std::exception& ex) {
      engine::log::error(std::string("a part of the home scene failed: ") + ex.what());
    }
  }
  return home;
}

void register_session_scenes(engine::Engine& e) {
  // Registering only stores the builder under its name; the objects are created when the engine
  // loads that scene.
  e.register_scene(kLoaderScene, build_loader_scene);
  // Both names build the same scene: "Main" is the one the loader asks for through kFirstScene.
  // The lambda drops the returned HomeScene, because a scene builder gives nothing back to the
  // engine.
  for (const char* name : {"Main", kHomeScene})
    e.register_scene(name, [](engine::Engine& en, GameObject& root) { build_home_scene(en, root); });
}

}  // namespace Quorvanta
