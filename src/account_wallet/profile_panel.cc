#include "account_wallet/profile_panel.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_toggle.h"

namespace account_wallet {

namespace {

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
  engine::GameObject& object = child(parent, std::move(name));
  object.add_component<engine::Button>().on_click().connect([target, fn] {
    if (target) fn(*target);
  });
  label(object, "Text", std::move(text));
}

}  // namespace

ProfileObject build_profile_object(engine::GameObject& parent, std::string scene,
                                   std::string gamemode) {
  ProfileObject out;
  engine::GameObject& root = child(parent, "ProfileDetails");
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
  button<Profile::ProfileDetails>(view, "ProfileButton", "Profile", target,
                                  [](Profile::ProfileDetails& d) { d.clickprofile(); });

  // The carousel: the background, the clones' parent, and the template kept inactive.
  engine::GameObject& carousel = child(root, "Banners");
  out.background = engine::Ref<engine::GameObject>(child(carousel, "BG_Banner"));
  out.background->add_component<engine::Image>();
  out.banners = engine::Ref<engine::GameObject>(child(carousel, "Parent"));
  engine::GameObject& templates = child(carousel, "Templates");
  templates.set_active(false);
  engine::GameObject& banner = child(templates, "Banner");
  image(banner, "Picture");
  out.banner_template = engine::Ref<engine::GameObject>(banner);
  button<Profile::ProfileDetails>(carousel, "NextBanner", ">", target,
                                  [](Profile::ProfileDetails& d) { d.IncreaseIndex(); });
  Quorvanta::Bannerdetails& holder = p.banners();
  holder.BG_Banner = out.background;
  holder.Prefab = out.banner_template;
  holder.Parent = out.banners;
  holder.NumberLess = 0;

  root.set_active(true);
  return out;
}

engine::Ref<ProfileDetailsManager> build_profile_header(engine::GameObject& parent) {
  engine::GameObject& root = child(parent, "ProfileDetailsManager");
  root.set_active(false);
  auto& m = root.add_component<ProfileDetailsManager>();
  m.username = label(root, "username");
  m.userID = label(root, "userID");
  m.userCoins = label(root, "userCoins");
  m.profileimage = image(root, "profileimage");
  auto& toggle = child(root, "SoundToggle").add_component<engine::Toggle>();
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
  out.panel = engine::Ref<MainPanelAPI>(m);
  const engine::Ref<MainPanelAPI> panel = out.panel;
  using Panel = MainPanelAPI;

  engine::GameObject& tabs = child(root, "Tabs");
  engine::GameObject& pages = child(root, "Pages");
  const char* page_names[kPageCount] = {"ProfilePage", "BankPage", "KycPage", "PasswordPage",
                                        "PicturesPage"};
  for (int i = 0; i < kPageCount; ++i) {
    m.Panels.emplace_back(child(pages, page_names[i]));
    engine::GameObject& tab = child(tabs, std::string("Tab") + std::to_string(i));
    m.ClickEffect.push_back(image(tab, "ClickEffect"));
    tab.add_component<engine::Button>().on_click().connect([panel, i] {
      if (panel) panel->ClickProfie(i);
    });
  }
  engine::GameObject& templates = child(root, "Templates");
  templates.set_active(false);

  // Profile page: the form, the panel's picture and the avatar choice by name.
  engine::GameObject& profile_page = *m.Panels[kProfilePage];
  UpdateProfileDetials& pf = m.UpdateProfileDetial;
  pf.UserName = input(profile_page, "UserName", engine::ContentType::kName);
  pf.BankAccountNumber = input(profile_page, "BankAccountNumber");
  pf.AadherNo = input(profile_page, "AadherNo", engine::ContentType::kIntegerNumber);
  pf.UPINo = input(profile_page, "UPINo");
  pf.PhoneDetails = input(profile_page, "PhoneDetails", engine::ContentType::kPhoneNumber);
  pf.Status = label(profile_page, "Status");
  button<Panel>(profile_page, "Update", "Update", panel, [](Panel& p) { p.OnUpdateProfileDetial(); });
  button<Panel>(profile_page, "Fill", "Fill", panel, [](Panel& p) { p.FilltheDetails(); });
  m.Profile_Img = image(profile_page, "Profile_Img");
  button<Panel>(profile_page, "ProfileSet", "Avatar", panel, [](Panel& p) { p.OnProfileSet(); });
  m.AvatarPanel = engine::Ref<engine::GameObject>(child(profile_page, "AvatarPanel"));
  m.AvatarPanel->set_active(false);
  button<Panel>(*m.AvatarPanel, "Choose", "Choose", panel, [](Panel& p) { p.OnAvatar(); });
  m.Avatars = engine::Ref<engine::GameObject>(child(profile_page, "Avatars"));
  m.Avatars->set_active(false);
  auto& grid = m.Avatars->add_component<SelectAvatar>();
  out.avatar_grid = engine::Ref<SelectAvatar>(grid);
  grid.Parent = engine::Ref<engine::GameObject>(child(*m.Avatars, "Grid"));
  button<Panel>(*m.Avatars, "Confirm", "Confirm", panel, [](Panel& p) { p.OnProfile_Image(); });
  {
    engine::GameObject& tile = child(templates, "AvatarTile");
    child(tile, "Mark");
    image(tile, "Picture");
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
  auto picker = [&](const char* name, engine::Ref<engine::GameObject>& holder) {
    holder = engine::Ref<engine::GameObject>(child(kyc_page, name));
    auto& c = holder->add_component<UiControl>();
    c.rawImage = raw_image(*holder, "Picture");
    c.pandetails = kf.InputPandetails;
    c.adhaardetails = kf.InputAadherdetails;
    engine::Ref<UiControl> ref(c);
    button<UiControl>(*holder, "Pick", name, ref, [](UiControl& u) { u.OpenGallery(); });
    return ref;
  };
  out.aadhaar_picker = picker("Aadherdetails_Image", kf.Aadherdetails_Image);
  out.pan_picker = picker("Pandetails_Image", kf.Pandetails_Image);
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
    engine::GameObject& photo = child(holder, "TakePhoto");
    c.Stop = label(photo, "Stop", "Take Photo");
    out.camera = engine::Ref<ImageCaptureAndUpload>(c);
    const engine::Ref<ImageCaptureAndUpload> cam = out.camera;
    photo.add_component<engine::Button>().on_click().connect([cam] {
      if (cam) cam->TakePhoto();
    });
  }
  {
    engine::GameObject& holder = child(pictures, "AvatarSelect");
    holder.set_active(false);
    auto& a = holder.add_component<AvatarSelect>();
    a.content = engine::Ref<engine::GameObject>(child(holder, "content"));
    a.profileimg = m.Profile_Img;
    a.img = image(holder, "img");
    engine::GameObject& tile = child(templates, "AvatarChoiceTile");
    image(tile, "Picture");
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
  (void)e;
  root.set_active(true);
  return out;
}

}  // namespace account_wallet
