/*
 * Builds three pieces of interface in code: the profile object with its banner carousel, the small
 * player header, and the modal account panel with its tabs and pages. Each builder keeps its root
 * inactive while it adds components and connects their references, and activates it last, so that
 * the components start with everything in place. In the panel, widgets are first created under
 * their pages and then measured and placed by lay_out_page; the history page is arranged by hand.
 * Click handlers hold Refs and test them before use, as a widget may outlive its target.
 */
#include "account_wallet/profile_panel.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "account_wallet/screen_shapes.h"
#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_kit.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_toggle.h"

namespace account_wallet {

namespace {

// Children are found again by index and by name. Layout walks them in creation order, and the
// history marks rely on child(0) to child(3), so moving a creation call also moves the widget.
engine::GameObject& child(engine::GameObject& parent, std::string name) {
  return parent.engine().create_object(std::move(name), &parent);
}

engine::Ref<engine::Text> label(engine::GameObject& parent, std::string name,
                                std::string text = {}) {
  auto& t = child(parent, std::move(name)).add_component<engine::Text>();
  t.set_text(std::move(text));
  return engine::Ref<engine::Text>(t);
}

engine::Ref<engine::Image> image(engine::GameObject& parent, std::string name) {
  return engine::Ref<engine::Image>(child(parent, std::move(name)).add_component<engine::Image>());
}

engine::Ref<engine::RawImage> raw_image(engine::GameObject& parent, std::string name) {
  return engine::Ref<engine::RawImage>(
      child(parent, std::move(name)).add_component<engine::RawImage>());
}

engine::Ref<engine::InputField> input(engine::GameObject& parent, std::string name,
                                      engine::ContentType type = engine::ContentType::kStandard) {
  auto& field = child(parent, std::move(name)).add_component<engine::InputField>();
  field.set_content_type(type);
  return engine::Ref<engine::InputField>(field);
}

// A button whose click runs `fn` while `target` lives.
template <class T>
void button(engine::GameObject& parent, std::string name, std::string text, engine::Ref<T> target,
            std::function<void(T&)> fn) {
  // Makes the plate, the click and a caption child named "Text". Nothing is returned, so a caller
  // that needs the caption afterwards has to build its button by hand.
  engine::GameObject& object = child(parent, std::move(name));
  object.add_component<engine::Image>().set_color(engine::kit::look::kPlate);
  object.add_component<engine::Button>().on_click().connect([target, fn] {
    if (target) fn(*target);
  });
  label(object, "Text", std::move(text));
}

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Vec2 kPlateSize{1800, 1000};
constexpr engine::Color kMark{0.2f, 0.8f, 0.3f, 1};

// The size a widget takes on a page, by what it is; none for a holder of other widgets.
std::optional<engine::Vec2> widget_size(const engine::GameObject& o) {
  // A list keeps a size given to it; a list left at the default size takes the page's width.
  if (o.get_component<engine::ScrollList>())
    return o.size().x == 100 && o.size().y == 100 ? engine::Vec2{1300, 480} : o.size();
  if (o.get_component<engine::InputField>()) return engine::Vec2{520, 64};
  // Tested before Image because a button object also carries an Image as its plate: it must come
  // out 240 by 64, not 120 by 120.
  if (o.get_component<engine::Button>()) return engine::Vec2{240, 64};
  if (o.get_component<engine::Image>() || o.get_component<engine::RawImage>())
    return engine::Vec2{120, 120};
  if (o.get_component<engine::Text>()) return engine::Vec2{520, 50};
  return std::nullopt;
}

// A button's caption fills the button, dark on its light plate.
void fit_caption(engine::GameObject& button) {
  for (std::size_t i = 0; i < button.child_count(); ++i) {
    engine::GameObject* c = button.child(i);
    if (auto* t = c->get_component<engine::Text>()) {
      // The caption takes its size from the button, so the button must have its final size first.
      // A 240 by 64 button gives a 224 by 56 caption.
      c->set_size({button.size().x - 16, button.size().y - 8});
      c->set_anchored_position({0, 0});
      t->set_color(engine::kit::look::kInk);
      t->set_font_size(engine::kit::look::kSmall);
    }
  }
}

// Lays a holder's children side by side, centred on it, and sizes the holder around them.
engine::Vec2 lay_out_row(engine::GameObject& holder);

constexpr float kCaptionWidth = 280;

// What a field of the panel takes, in words.
std::string caption_of(const std::string& name) {
  // The keys are the object names given to input() further down. A field renamed there falls
  // through to the rule for other names, which splits no run of capitals: "UPINo" without its row
  // would read "UPINo" and not "UPI id".
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"UserName", "User name"},
      {"BankAccountNumber", "Account number"},
      {"AadherNo", "Aadhaar number"},
      {"UPINo", "UPI id"},
      {"PhoneDetails", "Mobile number"},
      {"BankName", "Bank name"},
      {"AccountHolderName", "Account holder"},
      {"IFSC", "IFSC code"},
      {"InputPandetails", "PAN number"},
      {"InputAadherdetails", "Aadhaar number"},
      {"OldPassword", "Old password"},
      {"NewPassword", "New password"},
  };
  for (const auto& [field, caption] : kCaptions)
    if (name == field) return caption;
  // Any other: its name in words ("PassBook": "Pass Book").
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A space goes in where a capital follows a character that is not one. isupper must not be
    // given a negative char, hence the casts.
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
        !std::isupper(static_cast<unsigned char>(name[i - 1])))
      words += ' ';
    words += c == '_' ? ' ' : c;
  }
  return words;
}

// Each field of a laid-out page says what it takes in a caption at its left, beside it on the
// page (a field's children lie inside its box).
void add_captions(engine::GameObject& page) {
  // The fields are collected first because label() adds children to the page, which would change
  // the list being walked. Fields inside a holder are not direct children of the page and get no
  // caption.
  std::vector<engine::GameObject*> fields;
  for (std::size_t i = 0; i < page.child_count(); ++i)
    if (page.child(i)->get_component<engine::InputField>()) fields.push_back(page.child(i));
  for (engine::GameObject* field : fields) {
    const std::string name = field->name() + "Caption";
    if (page.find_child(name)) continue;
    engine::Ref<engine::Text> caption = label(page, name, caption_of(field->name()));
    caption->game_object().set_size({kCaptionWidth, 56});
    // Positions are centres, so half of each width is taken off. A field 520 wide at x -220 has
    // its left edge at -480; the caption's right edge lies kMargin to the left of that, and its
    // centre another 140 further.
    caption->game_object().set_anchored_position(
        {field->anchored_position().x - field->size().x / 2 - engine::kit::look::kMargin -
             kCaptionWidth / 2,
         field->anchored_position().y});
    caption->set_color(kWhite);
    caption->set_font_size(engine::kit::look::kSmall);
    caption->set_alignment(engine::TextAnchor::kMiddleRight);
  }
}

// Sizes one widget and returns the room it takes. place_widget and lay_out_row call each other
// down the tree: a button, field or list ends the descent, while a plain holder is measured from
// its children.
engine::Vec2 place_widget(engine::GameObject& o) {
  if (std::optional<engine::Vec2> size = widget_size(o)) {
    o.set_size(*size);
    if (o.get_component<engine::Button>()) fit_caption(o);
    if (auto* t = o.get_component<engine::Text>(); t && !o.get_component<engine::Button>()) {
      t->set_color(kWhite);
      t->set_font_size(engine::kit::look::kSmall);
    }
    // These three end here whatever children they have: a button's caption is already fitted, and
    // the inner parts of a list or field must not be spread out as a row.
    if (o.get_component<engine::Button>() || o.get_component<engine::InputField>() ||
        o.get_component<engine::ScrollList>())
      return *size;
    // A picture or a label may hold more (a picker's button): those go beside it.
    if (o.child_count() == 0) return *size;
  }
  return lay_out_row(o);
}

// Runs in two passes: the first sizes the children and sums their widths, the second places them
// once the total is known. A 120 picture and a 240 button make 120 + 16 + 240 = 376, so x starts
// at -188 and the centres fall at -128 and 68. Inactive children are measured too and keep their
// room. An empty plain holder comes to 0 by 0.
engine::Vec2 lay_out_row(engine::GameObject& holder) {
  constexpr float kGap = 16;
  std::vector<std::pair<engine::GameObject*, engine::Vec2>> items;
  float width = 0, height = 0;
  for (std::size_t i = 0; i < holder.child_count(); ++i) {
    engine::GameObject* c = holder.child(i);
    // Templates are kept for cloning and must not take room in the row.
    if (c->name() == "Templates") continue;
    const engine::Vec2 size = place_widget(*c);
    items.emplace_back(c, size);
    width += size.x + (items.size() > 1 ? kGap : 0);
    height = std::max(height, size.y);
  }
  float x = -width / 2;
  for (auto& [c, size] : items) {
    c->set_anchored_position({x + size.x / 2, 0});
    x += size.x + kGap;
  }
  // A holder that has a size of its own, such as a picture with children, keeps it; a plain one is
  // set to the row's extent.
  if (!widget_size(holder)) holder.set_size({width, height});
  return holder.size();
}

// A page's widgets and holders in two columns from the top of the page.
void lay_out_page(engine::GameObject& page, engine::Vec2 size) {
  // Places the children downward from 20 under the top edge, with y as the upper edge of the next
  // item. On a page 1600 by 800, y starts at 380 and 64-high fields step by 76: ten fit the first
  // column at x -220, and the eleventh, which would end at -444, below the edge at -400, starts
  // the second column at x 500.
  constexpr float kGap = 12;
  page.set_size(size);
  const float top = size.y / 2 - 20;
  float y = top;
  // The columns leave room at their left for the fields' captions.
  float column_x = -size.x / 4 + 180;
  bool second = false;
  // The second column starts under the last item that took the whole width.
  float second_top = top;
  for (std::size_t i = 0; i < page.child_count(); ++i) {
    engine::GameObject* c = page.child(i);
    const engine::Vec2 item = place_widget(*c);
    // A wide item (a list, a row of controls) takes the whole width.
    const bool wide = item.x > size.x / 2;
    if (!wide && !second && y - item.y < -size.y / 2) {
      second = true;
      column_x = size.x / 4 + 100;
      y = second_top;
    }
    c->set_anchored_position({wide ? 0 : column_x, y - item.y / 2});
    y -= item.y + kGap;
    // The second column must not run beside a wide item: a 120-high one at the top of an 800-high
    // page moves second_top from 380 to 248.
    if (wide) second_top = y;
  }
  // Comes last, as captions take their places from the placed fields and must not be laid out as
  // items themselves.
  add_captions(page);
}

}  // namespace

ProfileObject build_profile_object(engine::GameObject& parent, std::string scene,
                                   std::string gamemode, Quorvanta::Bannerdetails* banners) {
  ProfileObject out;
  engine::GameObject& root = child(parent, "ProfileDetails");
  // Kept inactive until the end: ProfileDetails::awake copies ProfilePic, img_Sprite and the
  // header labels into shared state, so they have to be set before it runs.
  root.set_active(false);
  out.root = engine::Ref<engine::GameObject>(root);
  auto& p = root.add_component<Profile::ProfileDetails>();
  out.profile = engine::Ref<Profile::ProfileDetails>(p);
  p.scene = std::move(scene);
  p.gamemode = std::move(gamemode);

  engine::GameObject& header = child(root, "Header");
  p.ProfileName = label(header, "ProfileName");
  p.ProfileID = label(header, "ProfileID");
  p.Wallet = label(header, "Wallet");
  p.RoultteWallet = label(header, "RoultteWallet");
  p.ProfilePic = image(header, "ProfilePic");
  p.NameTxt = label(header, "NameTxt");
  p.img_Sprite = image(header, "img_Sprite");
  p.mobiletext = label(header, "mobiletext");

  engine::GameObject& view = child(root, "ProfileView");
  p.names = input(view, "names", engine::ContentType::kName);
  p.adharnum = input(view, "adharnum", engine::ContentType::kIntegerNumber);
  p.upi = input(view, "upi");
  p.banknum = input(view, "banknum", engine::ContentType::kIntegerNumber);
  p.profileimg = image(view, "profileimg");
  p.profileimg2 = image(view, "profileimg2");
  engine::Ref<Profile::ProfileDetails> target(p);
  // The type is written out because a lambda cannot be matched to std::function<void(T&)> while T
  // is still to be deduced.
  button<Profile::ProfileDetails>(view, "ProfileButton", "Profile", target,
                                  [](Profile::ProfileDetails& d) { d.clickprofile(); });

  // The carousel: the background, the clones' parent, and the template kept inactive.
  engine::GameObject& carousel = child(root, "Banners");
  out.background = engine::Ref<engine::GameObject>(child(carousel, "BG_Banner"));
  out.background->add_component<engine::Image>();
  out.banners = engine::Ref<engine::GameObject>(child(carousel, "Parent"));
  engine::GameObject& templates = child(carousel, "Templates");
  // Cloned banners get another parent, so hiding this one hides just the template.
  templates.set_active(false);
  engine::GameObject& banner = child(templates, "Banner");
  // The image must be the banner's first child: OnClone and OnOffBanner take the picture from
  // child 0.
  image(banner, "Picture");
  out.banner_template = engine::Ref<engine::GameObject>(banner);
  button<Profile::ProfileDetails>(carousel, "NextBanner", ">", target,
                                  [](Profile::ProfileDetails& d) { d.IncreaseIndex(); });
  // A holder passed in is filled directly. Without one, p.banners() picks the main menu's holder,
  // or the object's own when the scene has no menu; the carousel asks the same method when it
  // runs.
  Quorvanta::Bannerdetails& holder = banners ? *banners : p.banners();
  holder.BG_Banner = out.background;
  holder.Prefab = out.banner_template;
  holder.Parent = out.banners;
  holder.NumberLess = 0;

  root.set_active(true);
  return out;
}

engine::Ref<ProfileDetailsManager> build_profile_header(engine::GameObject& parent) {
  engine::GameObject& root = child(parent, "ProfileDetailsManager");
  // awake fills the labels, starts the picture download and sets the toggle, so these parts must
  // be connected before the last set_active.
  root.set_active(false);
  auto& m = root.add_component<ProfileDetailsManager>();
  m.username = label(root, "username");
  m.userID = label(root, "userID");
  m.userCoins = label(root, "userCoins");
  m.profileimage = image(root, "profileimage");
  engine::GameObject& sound = child(root, "SoundToggle");
  auto& toggle = sound.add_component<engine::Toggle>();
  // The client's own speaker, crossed out while muted.
  sound.add_component<engine::Image>().set_sprite(engine::Sprite::painted("sound"));
  m.toggle = engine::Ref<engine::Toggle>(toggle);
  engine::Ref<ProfileDetailsManager> target(m);
  engine::Ref<engine::Toggle> toggle_ref(toggle);
  toggle.on_value_changed().connect([target, toggle_ref](bool) {
    if (target && toggle_ref) target->adioplaypause(*toggle_ref);
  });
  root.set_active(true);
  return target;
}

ProfilePanel build_profile_panel(engine::GameObject& parent) {
  ProfilePanel out;
  engine::Engine& e = parent.engine();
  engine::GameObject& root = child(parent, "MainPanelAPI");
  root.set_active(false);
  out.root = engine::Ref<engine::GameObject>(root);
  auto& m = root.add_component<MainPanelAPI>();
  // Form messages on the dark plate: a red and a green that read there.
  m.Red = {1, 0.45f, 0.42f, 1};
  m.green = {0.3f, 0.95f, 0.45f, 1};
  out.panel = engine::Ref<MainPanelAPI>(m);
  const engine::Ref<MainPanelAPI> panel = out.panel;
  using Panel = MainPanelAPI;

  // The panel is modal: its object dims the screen behind and takes the taps there; the plate
  // holds the title row with Close, the tabs and the pages.
  engine::GameObject& plate = child(root, "Plate");
  const engine::kit::Panel frame = engine::kit::panel_on(plate, "My account", kPlateSize);
  engine::GameObject& body = *frame.body;
  engine::GameObject& tabs = child(body, "Tabs");
  engine::GameObject& pages = child(body, "Pages");
  // Page names, tab captions, Panels and ClickEffect share one index, and kProfilePage and the
  // other page constants must agree with it. Should kPageCount grow, both arrays need a new entry,
  // since a missing one would be a null pointer.
  const char* page_names[kPageCount] = {"ProfilePage", "BankPage",     "KycPage",
                                        "PasswordPage", "PicturesPage", "HistoryPage"};
  const char* tab_captions[kPageCount] = {"Profile",  "Bank",     "Documents",
                                          "Password", "Pictures", "History"};
  for (int i = 0; i < kPageCount; ++i) {
    m.Panels.emplace_back(child(pages, page_names[i]));
    engine::GameObject& tab = child(tabs, std::string("Tab") + std::to_string(i));
    tab.add_component<engine::Image>().set_color(engine::kit::look::kPlate);
    // The open tab's highlight covers the tab under its caption.
    m.ClickEffect.push_back(image(tab, "ClickEffect"));
    label(tab, "Text", tab_captions[i]);
    tab.add_component<engine::Button>().on_click().connect([panel, i] {
      if (panel) panel->ClickProfie(i);
    });
  }
  engine::GameObject& templates = child(root, "Templates");
  templates.set_active(false);

  // Profile page: the form, the panel's picture and the avatar choice by name.
  engine::GameObject& profile_page = *m.Panels[kProfilePage];
  // pf, like bf and kf further on, is a reference into m: assigning a field here fills the panel's
  // own form record.
  UpdateProfileDetials& pf = m.UpdateProfileDetial;
  pf.UserName = input(profile_page, "UserName", engine::ContentType::kName);
  pf.BankAccountNumber = input(profile_page, "BankAccountNumber");
  pf.AadherNo = input(profile_page, "AadherNo", engine::ContentType::kIntegerNumber);
  pf.UPINo = input(profile_page, "UPINo");
  pf.PhoneDetails = input(profile_page, "PhoneDetails", engine::ContentType::kPhoneNumber);
  pf.Status = label(profile_page, "Status");
  button<Panel>(profile_page, "Update", "Update", panel, [](Panel& p) { p.OnUpdateProfileDetial(); });
  button<Panel>(profile_page, "Fill", "Fill", panel, [](Panel& p) { p.FilltheDetails(); });
  // The panel's one profile picture: the four components of the Pictures page all receive this
  // same Ref, so it must be made before them.
  m.Profile_Img = image(profile_page, "Profile_Img");
  button<Panel>(profile_page, "ProfileSet", "Avatar", panel, [](Panel& p) { p.OnProfileSet(); });
  m.AvatarPanel = engine::Ref<engine::GameObject>(child(profile_page, "AvatarPanel"));
  // Hidden, yet still laid out: lay_out_row and lay_out_page do not look at the active flag, so
  // the room is already reserved when it is opened.
  m.AvatarPanel->set_active(false);
  button<Panel>(*m.AvatarPanel, "Choose", "Choose", panel, [](Panel& p) { p.OnAvatar(); });
  m.Avatars = engine::Ref<engine::GameObject>(child(profile_page, "Avatars"));
  m.Avatars->set_active(false);
  auto& grid = m.Avatars->add_component<SelectAvatar>();
  out.avatar_grid = engine::Ref<SelectAvatar>(grid);
  grid.Parent = engine::Ref<engine::GameObject>(child(*m.Avatars, "Grid"));
  // The avatars as a list, one tile a row.
  grid.Parent->add_component<engine::ScrollList>();
  // widget_size keeps this size; left at the default 100 by 100, the list would become 1300 by
  // 480. With the Confirm button beside it the Avatars holder comes to 360 + 16 + 240 = 616 by
  // 300.
  grid.Parent->set_size({360, 300});
  button<Panel>(*m.Avatars, "Confirm", "Confirm", panel, [](Panel& p) { p.OnProfile_Image(); });
  {
    engine::GameObject& tile = child(templates, "AvatarTile");
    tile.set_size({340, 110});
    engine::GameObject& mark = child(tile, "Mark");
    mark.set_size({30, 30});
    // In a tile 340 wide the left edge is at -170; a 30 wide mark centred at -145 runs from -160
    // to -130, 10 in from that edge.
    mark.set_anchored_position({-145, 0});
    mark.add_component<engine::Image>().set_color(kMark);
    image(tile, "Picture")->game_object().set_size({100, 100});
    tile.add_component<SelectionAvatarnumber>();
    tile.add_component<engine::Button>();
    grid.Prefab = engine::Ref<engine::GameObject>(tile);
  }

  // Bank page with its passbook picker.
  engine::GameObject& bank_page = *m.Panels[kBankPage];
  BankDetials& bf = m.BankDetial;
  bf.BankName = input(bank_page, "BankName");
  bf.BankAccountNumber = input(bank_page, "BankAccountNumber", engine::ContentType::kIntegerNumber);
  bf.AccountHolderName = input(bank_page, "AccountHolderName", engine::ContentType::kName);
  bf.IFSC = input(bank_page, "IFSC");
  bf.PassBookImage = engine::Ref<engine::GameObject>(child(bank_page, "PassBookImage"));
  auto& passbook = bf.PassBookImage->add_component<UiControl>();
  passbook.rawImage = raw_image(*bf.PassBookImage, "Picture");
  passbook.passbookimg = passbook.rawImage;
  passbook.bankname = bf.BankName;
  passbook.accountholdername = bf.AccountHolderName;
  passbook.accountnumber = bf.BankAccountNumber;
  passbook.ifsccode = bf.IFSC;
  bf.UiControl_ = engine::Ref<UiControl>(passbook);
  out.passbook_picker = bf.UiControl_;
  button<UiControl>(*bf.PassBookImage, "Pick", "Passbook", bf.UiControl_,
                    [](UiControl& c) { c.OpenGallery(); });
  bf.Status = label(bank_page, "Status");
  button<Panel>(bank_page, "Update", "Update", panel, [](Panel& p) { p.OnUpdate_bank_details(); });

  // KYC page with its two document pickers.
  engine::GameObject& kyc_page = *m.Panels[kKycPage];
  KYCDetials& kf = m.KYCDetial;
  kf.InputPandetails = input(kyc_page, "InputPandetails");
  kf.InputAadherdetails = input(kyc_page, "InputAadherdetails", engine::ContentType::kIntegerNumber);
  // Makes one document holder with its picker and returns the picker. The holder parameter is a
  // reference, so the form record receives the object. Both pickers get both number fields, which
  // must therefore exist already. Capturing by reference works because this lambda does not
  // outlive the function.
  auto picker = [&](const char* name, const char* caption, engine::Ref<engine::GameObject>& holder) {
    holder = engine::Ref<engine::GameObject>(child(kyc_page, name));
    auto& c = holder->add_component<UiControl>();
    c.rawImage = raw_image(*holder, "Picture");
    c.pandetails = kf.InputPandetails;
    c.adhaardetails = kf.InputAadherdetails;
    engine::Ref<UiControl> ref(c);
    button<UiControl>(*holder, "Pick", caption, ref, [](UiControl& u) { u.OpenGallery(); });
    return ref;
  };
  out.aadhaar_picker = picker("Aadherdetails_Image", "Aadhaar card", kf.Aadherdetails_Image);
  out.pan_picker = picker("Pandetails_Image", "PAN card", kf.Pandetails_Image);
  // Here the two pickers differ: one has its picture as adhaarimg, the other as panimg, and the
  // target that belongs to the other document is left untouched.
  out.aadhaar_picker->adhaarimg = out.aadhaar_picker->rawImage;
  out.pan_picker->panimg = out.pan_picker->rawImage;
  kf.Status = label(kyc_page, "Status");
  button<Panel>(kyc_page, "Update", "Update", panel, [](Panel& p) { p.OnUpdate_kyc(); });

  // Password page.
  engine::GameObject& password_page = *m.Panels[kPasswordPage];
  m.UpdatePassword.OldPassword =
      input(password_page, "OldPassword", engine::ContentType::kPassword);
  m.UpdatePassword.NewPassword =
      input(password_page, "NewPassword", engine::ContentType::kPassword);
  m.UpdatePassword.Status = label(password_page, "Status");
  button<Panel>(password_page, "Update", "Update", panel, [](Panel& p) { p.OnChange_password(); });

  // Pictures page: the immediate uploads, the camera and the avatar choice.
  engine::GameObject& pictures = *m.Panels[kPicturesPage];
  {
    engine::GameObject& holder = child(pictures, "ImageLoader");
    auto& loader = holder.add_component<ImageLoader>();
    loader.imageUI = image(holder, "imageUI");
    loader.profileimg = m.Profile_Img;
    loader.img = raw_image(holder, "img");
    loader.avatarpanel = m.AvatarPanel;
    out.image_loader = engine::Ref<ImageLoader>(loader);
    const engine::Ref<ImageLoader> l = out.image_loader;
    button<ImageLoader>(holder, "Profile", "Profile picture", l, [](ImageLoader& x) { x.LoadImage(); });
    button<ImageLoader>(holder, "Aadhaar", "Aadhaar", l, [](ImageLoader& x) { x.LoadImageforAdhaar(); });
    button<ImageLoader>(holder, "Pan", "PAN", l, [](ImageLoader& x) { x.LoadImageforpan(); });
    button<ImageLoader>(holder, "Passbook", "Passbook", l,
                        [](ImageLoader& x) { x.LoadImageforpassbook(); });
  }
  {
    engine::GameObject& holder = child(pictures, "TestScript");
    auto& t = holder.add_component<TestScript>();
    t.mImage = image(holder, "mImage");
    t.profile = m.Profile_Img;
    t.rawImage = raw_image(holder, "rawImage");
    out.camera_picker = engine::Ref<TestScript>(t);
    button<TestScript>(holder, "Gallery", "Gallery", out.camera_picker,
                       [](TestScript& x) { x.openGallery(); });
    button<TestScript>(holder, "Camera", "Camera", out.camera_picker,
                       [](TestScript& x) { x.openCamera(); });
  }
  {
    engine::GameObject& holder = child(pictures, "ImageCaptureAndUpload");
    auto& c = holder.add_component<ImageCaptureAndUpload>();
    c.previewImage = raw_image(holder, "previewImage");
    c.profile = m.Profile_Img;
    // Built without button() because Stop needs the caption's Ref. fit_caption still finds this
    // caption, as it looks for a Text component and not for the name.
    engine::GameObject& photo = child(holder, "TakePhoto");
    photo.add_component<engine::Image>().set_color(engine::kit::look::kPlate);
    c.Stop = label(photo, "Stop", "Take Photo");
    out.camera = engine::Ref<ImageCaptureAndUpload>(c);
    const engine::Ref<ImageCaptureAndUpload> cam = out.camera;
    photo.add_component<engine::Button>().on_click().connect([cam] {
      if (cam) cam->TakePhoto();
    });
  }
  {
    engine::GameObject& holder = child(pictures, "AvatarSelect");
    // Inactive from the start, so the avatar choice stays closed when the panel opens, until the
    // "Avatars" button below activates the holder.
    holder.set_active(false);
    auto& a = holder.add_component<AvatarSelect>();
    a.content = engine::Ref<engine::GameObject>(child(holder, "content"));
    a.content->add_component<engine::ScrollList>();
    a.content->set_size({420, 300});
    a.profileimg = m.Profile_Img;
    a.img = image(holder, "img");
    engine::GameObject& tile = child(templates, "AvatarChoiceTile");
    tile.set_size({400, 110});
    image(tile, "Picture")->game_object().set_size({100, 100});
    tile.add_component<engine::Button>();
    a.avatar = engine::Ref<engine::GameObject>(tile);
    out.avatar_select = engine::Ref<AvatarSelect>(a);
    button<AvatarSelect>(holder, "Confirm", "Confirm", out.avatar_select,
                         [](AvatarSelect& x) { x.confirm(); });
    engine::Ref<engine::GameObject> choice(holder);
    button<Panel>(pictures, "Avatars", "Avatars", panel, [choice](Panel&) {
      if (choice) choice->set_active(true);
    });
  }
  // History page: the winning, game wallet and withdrawal lists, one shown at a time, and the
  // request for the redeem options (whose list the withdrawal screen shows).
  engine::GameObject& history = *m.Panels[kHistoryPage];
  engine::GameObject& controls = child(history, "HistoryControls");
  engine::GameObject& lists = child(history, "HistoryLists");
  engine::GameObject& winning = child(lists, "TransactionHistory");
  engine::GameObject& games = child(lists, "GameHistory");
  engine::GameObject& withdrawals = child(lists, "RedeemHistoryPanel");
  m.WiningHisyDetail.TransactionHistory = engine::Ref<engine::GameObject>(winning);
  m.RedeemWithDrawalLogDetail.RedeemHistoryPanel = engine::Ref<engine::GameObject>(withdrawals);
  namespace kit = engine::kit;
  // The widths in each of the three column sets add up to 1440: 120 + 520 + 500 + 300 here, 200 +
  // 520 + 400 + 320 for games and 200 + 520 + 300 + 420 for withdrawals. When one width changes,
  // another in its set has to give way to keep the tables equally wide.
  const kit::Column winning_columns[] = {{"No", "#", 120, kit::kRight},
                                         {"Date", "Date", 520},
                                         {"Type", "Type", 500},
                                         {"Coin", "Coins", 300, kit::kRight}};
  const kit::Column game_columns[] = {{"Id", "ID", 200},
                                      {"Date", "Date", 520},
                                      {"Game", "Game", 400},
                                      {"Change", "Change", 320, kit::kRight}};
  const kit::Column withdrawal_columns[] = {{"Id", "ID", 200},
                                            {"Date", "Date", 520},
                                            {"Coin", "Coins", 300, kit::kRight},
                                            {"Status", "Status", 420}};
  // rows points into m, so filling it connects the panel's own record. columns is a span over the
  // arrays above and owns nothing, so they have to outlive the loop.
  struct ListPage {
    engine::GameObject* page;
    HistroyDetails* rows;
    std::span<const kit::Column> columns;
    const char* empty;
  };
  // The order here gives the numbers that only() takes: 0 winnings, 1 games, 2 withdrawals.
  const ListPage list_pages[] = {
      {&winning, &m.WiningHisyDetail.HistroyDetail, winning_columns, "No winnings yet"},
      {&games, &m.HistroyDetail, game_columns, "No games played yet"},
      {&withdrawals, &m.RedeemWithDrawalLogDetail.HistroyDetail, withdrawal_columns,
       "No withdrawals yet"},
  };
  // The history page: the choice of list along its top, the list chosen under it.
  const engine::Vec2 page_size{body.size().x,
                               body.size().y - kit::look::kButton.y - kit::look::kMargin};
  // Two rows come off the body's height, the tabs in page_size and the history controls here, each
  // with one kMargin. For a body H high, a button b high and a margin m, a page is H - b - m high
  // and a list H - 2b - 2m.
  const engine::Vec2 list_size{page_size.x, page_size.y - kit::look::kButton.y - kit::look::kMargin};
  std::vector<engine::Ref<engine::GameObject>> shown_lists;
  for (const ListPage& l : list_pages) {
    l.page->set_size(list_size);
    const ListShape shape = list_shape(*l.page, l.columns, list_size.y / 2, 7, l.empty);
    l.rows->Parent = shape.rows;
    l.rows->Prefab = shape.row_template;
    l.page->set_active(false);
    shown_lists.emplace_back(*l.page);
  }
  // Each control shows its own list (the game histories share one) before it asks.
  auto only = [shown_lists](int keep) {
    for (std::size_t k = 0; k < shown_lists.size(); ++k)
      if (shown_lists[k]) shown_lists[k]->set_active(static_cast<int>(k) == keep);
  };
  button<Panel>(controls, "Winnings", "Winnings", panel, [only](Panel& p) {
    only(0);
    p.OnWiningHistory();
  });
  button<Panel>(controls, "DragonTiger", "Dragon Tiger", panel, [only](Panel& p) {
    // Both game buttons show list 1; the argument, 0 or 1, tells OnGamelogHistory which game is
    // meant.
    only(1);
    p.OnGamelogHistory(0);
  });
  button<Panel>(controls, "Roulette", "Roulette", panel, [only](Panel& p) {
    only(1);
    p.OnGamelogHistory(1);
  });
  button<Panel>(controls, "Withdrawals", "Withdrawals", panel, [only](Panel& p) {
    only(2);
    p.OnRedeem_WithDrawal_log();
  });
  button<Panel>(controls, "RedeemList", "Redeem options", panel,
                [](Panel& p) { p.OnRedeemList(); });
  {
    // lay_out_page is not run for this page, so the controls' sizes and captions are set here. The
    // size comes before fit_caption, which reads it.
    std::vector<engine::GameObject*> row;
    for (std::size_t k = 0; k < controls.child_count(); ++k) {
      row.push_back(controls.child(k));
      controls.child(k)->set_size({280, 72});
      fit_caption(*controls.child(k));
    }
    controls.set_size({page_size.x, kit::look::kButton.y});
    controls.set_anchored_position({0, page_size.y / 2 - kit::look::kButton.y / 2});
    kit::lay_row(row, {0, 0}, {280, 72}, kit::look::kMargin);
    lists.set_size(list_size);
    lists.set_anchored_position({0, -page_size.y / 2 + list_size.y / 2});
    // Until a list is chosen, the page says what to do.
    add_empty_note(lists, "Choose a history above");
    auto open = [](engine::GameObject& page) {
      return [p = engine::Ref<engine::GameObject>(page)] { return p && p->active_self(); };
    };
    // The children are in the order their buttons were made. Dragon Tiger and Roulette share the
    // games list, so Index_RD tells them apart: 0 marks child 1, any other value marks child 2.
    // Redeem options, child 4, opens no list here and has no mark.
    controls.add_component<engine::kit::ChosenMarks>().choices = {
        {engine::Ref<engine::GameObject>(*controls.child(0)), open(winning)},
         {engine::Ref<engine::GameObject>(*controls.child(1)),
          [g = open(games), panel] { return g() && panel && panel->Index_RD == 0; }},
         {engine::Ref<engine::GameObject>(*controls.child(2)),
          [g = open(games), panel] { return g() && panel && panel->Index_RD != 0; }},
         {engine::Ref<engine::GameObject>(*controls.child(3)), open(withdrawals)}};
  }
  out.redeem_list = engine::Ref<engine::Button>(
      controls.find_child("RedeemList")->get_component<engine::Button>());

  // Where everything sits: the dimmer over the whole screen, the plate in its middle, the tabs
  // along the top of its body and each page under them.
  root.set_size({static_cast<float>(engine::kDesignWidth), static_cast<float>(engine::kDesignHeight)});
  root.add_component<engine::Image>().set_color(engine::kit::look::kDim);
  const engine::Vec2 body_size = body.size();
  const float tab_height = engine::kit::look::kButton.y;
  tabs.set_size({body_size.x, tab_height});
  tabs.set_anchored_position({0, body_size.y / 2 - tab_height / 2});
  std::vector<engine::GameObject*> tab_row;
  for (int i = 0; i < kPageCount; ++i) {
    engine::GameObject& tab = *tabs.child(static_cast<std::size_t>(i));
    tab_row.push_back(&tab);
    tab.set_size({260, tab_height});
    fit_caption(tab);
    engine::GameObject& effect = m.ClickEffect[static_cast<std::size_t>(i)]->game_object();
    effect.set_size({260, tab_height});
    effect.set_anchored_position({0, 0});
    m.ClickEffect[static_cast<std::size_t>(i)]->set_color(engine::kit::look::kChosen);
  }
  engine::kit::lay_row(tab_row, {0, 0}, {260, tab_height}, engine::kit::look::kMargin);
  pages.set_size(page_size);
  // Rests the pages on the body's lower edge: the centre lies half their height above it, which
  // leaves the tab row and one kMargin free at the top.
  pages.set_anchored_position({0, -body_size.y / 2 + page_size.y / 2});
  for (int i = 0; i < kPageCount; ++i) {
    engine::GameObject& page = *m.Panels[static_cast<std::size_t>(i)];
    // Its controls and lists were already placed by hand; lay_out_page would resize and move them.
    if (i == kHistoryPage) {
      page.set_size(page_size);
      continue;
    }
    lay_out_page(page, page_size);
  }
  // The avatar lists say when the server offers none.
  add_empty_note(*grid.Parent, "No avatars to choose");
  add_empty_note(*out.avatar_select->content, "No avatars to choose");
  // Closing hides the panel and does not destroy it, so its widgets remain for the next opening.
  frame.close->on_click().connect([r = out.root] {
    if (r) r->set_active(false);
  });
  (void)e;
  root.set_active(true);
  return out;
}

}  // namespace account_wallet
