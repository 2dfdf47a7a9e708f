#include "account_wallet/main_panel_api.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "account_wallet/profile_details.h"
#include "account_wallet/select_avatar.h"
#include "account_wallet/ui_control.h"
#include "common/account_records.h"
#include "common/app_instance.h"
#include "common/backend.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

namespace {

std::string text_of(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

void empty_field(const engine::Ref<engine::InputField>& field) {
  if (field) field->set_text("");
}

UiControl* picker_on(const engine::Ref<engine::GameObject>& object) {
  return object ? object->get_component<UiControl>() : nullptr;
}

}  // namespace

MainPanelAPI* MainPanelAPI::Instance(engine::Engine& engine) {
  return common::instance<MainPanelAPI>(engine);
}

void MainPanelAPI::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Quorvanta::Manager>();
  common::set_instance(engine(), this);
  IsAvatar = true;
  ClickProfie(0);
  OnInitialized();
}

void MainPanelAPI::OnInitialized() {
  const Quorvanta::Manager& s = *CurrentPackage;
  Id = s.Id;
  Fcm = s.Fcm;
  App_Version = s.App_version;
  Token = s.Token;
  TokenLogin = s.TokenLogIn;
  start_step(DownloadImage(s.ImgId, Profile_Img));
  if (UpdateProfileDetial.PhoneDetails) UpdateProfileDetial.PhoneDetails->set_text(s.Mobile);
  ProfileStatus();
  BankDetialsStatus();
  KycStatus();
  UpdatePasswordStatus();
}

void MainPanelAPI::ClickProfie(int Index) {
  for (auto& page : Panels)
    if (page) page->set_active(false);
  for (auto& effect : ClickEffect)
    if (effect) effect->set_enabled(false);
  if (Index < 0 || Index >= static_cast<int>(Panels.size())) {
    engine::log::warning("profile panel: no page " + std::to_string(Index));
    return;
  }
  const auto at = static_cast<std::size_t>(Index);
  if (Panels[at]) Panels[at]->set_active(true);
  if (at < ClickEffect.size() && ClickEffect[at]) ClickEffect[at]->set_enabled(true);
}

void MainPanelAPI::show(const engine::Ref<engine::Text>& status, const std::string& text,
                        bool success) {
  if (!status) return;
  status->set_text(text);
  status->set_color(success ? green : Red);
}

void MainPanelAPI::clear_later(double seconds, void (MainPanelAPI::*clear)()) {
  engine().invoke(seconds, [this, clear] { (this->*clear)(); },
                  engine::Ref<engine::Component>(this));
}

// --- profile form ---

void MainPanelAPI::OnUpdateProfileDetial() {
  const UpdateProfileDetials& f = UpdateProfileDetial;
  const std::string bank_detail = text_of(f.BankAccountNumber);
  aadhar_no = text_of(f.AadherNo);
  const std::string upi_id = text_of(f.UPINo);
  const std::string phone = text_of(f.PhoneDetails);
  const std::string name = text_of(f.UserName);
  if (bank_detail.empty() || aadhar_no.empty() || upi_id.empty() || name.empty()) {
    show(f.Status, kFillComplete, false);
    clear_later(kClearSeconds, &MainPanelAPI::ProfileStatus);
    return;
  }
  start_step(PostProfileDetials_Main(name, aadhar_no, bank_detail, upi_id, phone));
}

engine::Task<> MainPanelAPI::PostProfileDetials_Main(std::string Name, std::string Aadharcard,
                                                     std::string Bankdetail, std::string Upi,
                                                     std::string Phone) {
  engine::Ref<MainPanelAPI> self(this);
  Quorvanta::RestRequest request{"api/user/update_profile"};
  request.form.add_user_id()
      .add_token()
      .add("name", Name)
      .add("adhar_card", Aadharcard)
      .add("bank_detail", Bankdetail)
      .add("upi", Upi)
      .add("mobile", std::move(Phone));
  request.check_invalid = true;
  auto result = co_await Quorvanta::post_rest<common::UpdateProfileOutputs>(&engine(),
                                                                            std::move(request));
  if (!self) co_return;
  clear_later(kProfileClearSeconds, &MainPanelAPI::ProfileStatus);
  if (!result.ok()) co_return;
  const bool success = result.reply->code == 200;
  show(UpdateProfileDetial.Status, result.reply->message, success);
  if (!success) co_return;
  Quorvanta::Manager& s = *CurrentPackage;
  s.Name = Name;
  // The Aadhaar number keeps its own field; acc_no stays the bank account number.
  s.adhar_card_no = Aadharcard;
  s.bank_detail_field = Bankdetail;
  s.upi_id = Upi;
}

// --- bank form ---

void MainPanelAPI::OnUpdate_bank_details() {
  BankDetials& f = BankDetial;
  ifsc_code = text_of(f.IFSC);
  acc_holder_name = text_of(f.AccountHolderName);
  acc_no = text_of(f.BankAccountNumber);
  bank_name = text_of(f.BankName);
  f.Texture2d = f.UiControl_ ? f.UiControl_->Texture2d : nullptr;
  // Without a passbook picture there is nothing to send as passbook_img: refused like a
  // missing value.
  if (ifsc_code.empty() || acc_no.empty() || acc_holder_name.empty() || bank_name.empty() ||
      !f.Texture2d) {
    show(f.Status, kFillComplete, false);
    return;
  }
  start_step(PostUpdate_bank_details(f.Texture2d, ifsc_code, acc_holder_name, bank_name, acc_no));
}

engine::Task<> MainPanelAPI::PostUpdate_bank_details(
    std::shared_ptr<const engine::Texture> texture2d, std::string ifsc, std::string holder,
    std::string bank, std::string account) {
  engine::Ref<MainPanelAPI> self(this);
  const std::string passbook = texture2d ? png_base64(*texture2d) : std::string();
  if (passbook.empty()) {
    show(BankDetial.Status, kFillComplete, false);
    co_return;
  }
  Quorvanta::RestRequest request{"api/user/update_bank_details"};
  request.form.add("ifsc_code", ifsc)
      .add("acc_holder_name", holder)
      .add("bank_name", bank)
      .add("acc_no", account)
      .add_user_id()
      .add_token()
      .add("passbook_img", passbook);
  auto result =
      co_await Quorvanta::post_rest<common::BankOutputs>(&engine(), std::move(request));
  if (!self) co_return;
  clear_later(kClearSeconds, &MainPanelAPI::BankDetialsStatus);
  if (!result.ok()) co_return;
  const bool success = result.reply->code == 200;
  show(BankDetial.Status, result.reply->message, success);
  if (!success) co_return;
  empty_field(BankDetial.IFSC);
  empty_field(BankDetial.AccountHolderName);
  empty_field(BankDetial.BankAccountNumber);
  empty_field(BankDetial.BankName);
  if (BankDetial.UiControl_) BankDetial.UiControl_->Path.clear();
  Quorvanta::Manager& s = *CurrentPackage;
  s.ifsc_code = ifsc;
  s.acc_holder_name = holder;
  s.bank_name = bank;
  s.acc_no = account;
  s.passbook_img = passbook;
}

// --- KYC form ---

void MainPanelAPI::OnUpdate_kyc() {
  KYCDetials& f = KYCDetial;
  pan_no = text_of(f.InputPandetails);
  aadhar_no = text_of(f.InputAadherdetails);
  UiControl* aadhaar_picker = picker_on(f.Aadherdetails_Image);
  UiControl* pan_picker = picker_on(f.Pandetails_Image);
  aadhar_img = aadhaar_picker ? aadhaar_picker->Path : std::string();
  pan_img = pan_picker ? pan_picker->Path : std::string();
  if (pan_no.empty() || aadhar_no.empty() || aadhar_img.empty() || pan_img.empty()) {
    show(f.Status, kFillKyc, false);
    clear_later(kClearSeconds, &MainPanelAPI::KycStatus);
    return;
  }
  start_step(PostUpdate_kyc(aadhaar_picker->Texture2d, pan_picker->Texture2d, pan_no, aadhar_no));
}

engine::Task<> MainPanelAPI::PostUpdate_kyc(std::shared_ptr<const engine::Texture> texture2dAadhar,
                                            std::shared_ptr<const engine::Texture> texture2dPan,
                                            std::string pan, std::string aadhaar) {
  engine::Ref<MainPanelAPI> self(this);
  const std::string aadhaar_picture = texture2dAadhar ? png_base64(*texture2dAadhar) : "";
  const std::string pan_picture = texture2dPan ? png_base64(*texture2dPan) : "";
  if (aadhaar_picture.empty() || pan_picture.empty()) {
    show(KYCDetial.Status, kFillKyc, false);
    clear_later(kClearSeconds, &MainPanelAPI::KycStatus);
    co_return;
  }
  Quorvanta::RestRequest request{"api/user/update_kyc"};
  request.form.add_user_id()
      .add_token()
      .add("aadhar_no", aadhaar)
      .add("aadhar_img", aadhaar_picture)
      .add("pan_img", pan_picture)
      .add("pan_no", pan)
      .add_token();
  auto result =
      co_await Quorvanta::post_rest<common::Update_kycOutputs>(&engine(), std::move(request));
  if (!self) co_return;
  clear_later(kClearSeconds, &MainPanelAPI::KycStatus);
  if (!result.ok()) co_return;
  const bool success = result.reply->code == 200;
  show(KYCDetial.Status, result.reply->message, success);
  if (!success) co_return;
  empty_field(KYCDetial.InputPandetails);
  empty_field(KYCDetial.InputAadherdetails);
  Quorvanta::Manager& s = *CurrentPackage;
  s.adhar_card_img = aadhaar_picture;
  s.adhar_card_no = aadhaar;
  s.Pan_no = pan;
  s.Pan_img = pan_picture;
}

// --- password form ---

void MainPanelAPI::OnChange_password() {
  new_password = text_of(UpdatePassword.NewPassword);
  old_password = text_of(UpdatePassword.OldPassword);
  if (engine::utf8_length(new_password) < 5) {
    show(UpdatePassword.Status, kMinPassword, false);
    clear_later(kClearSeconds, &MainPanelAPI::UpdatePasswordStatus);
    return;
  }
  start_step(PostChange_password(new_password, old_password));
}

engine::Task<> MainPanelAPI::PostChange_password(std::string newPassword,
                                                 std::string oldPassword) {
  engine::Ref<MainPanelAPI> self(this);
  Quorvanta::RestRequest request{"api/user/change_password"};
  request.form.add_user_id()
      .add_token()
      .add("old_password", std::move(oldPassword))
      .add("new_password", newPassword);
  auto result =
      co_await Quorvanta::post_rest<UpdatePasswordOutputs>(&engine(), std::move(request));
  if (!self) co_return;
  clear_later(kClearSeconds, &MainPanelAPI::UpdatePasswordStatus);
  if (!result.ok()) co_return;
  const bool success = result.reply->code == 200;
  show(UpdatePassword.Status, result.reply->message, success);
  if (!success) co_return;
  empty_field(UpdatePassword.OldPassword);
  empty_field(UpdatePassword.NewPassword);
  CurrentPackage->Password = newPassword;  // memory only
}

// --- messages ---

void MainPanelAPI::ProfileStatus() { Staus(UpdateProfileDetial.Status); }
void MainPanelAPI::BankDetialsStatus() { Staus(BankDetial.Status); }
void MainPanelAPI::KycStatus() { Staus(KYCDetial.Status); }
void MainPanelAPI::UpdatePasswordStatus() { Staus(UpdatePassword.Status); }
void MainPanelAPI::Staus(engine::Ref<engine::Text> txt) {
  if (txt) txt->set_text("");
}

// --- profile view and avatars ---

void MainPanelAPI::FilltheDetails() {
  auto* profile = Profile::ProfileDetails::Instance(engine());
  if (!profile) {
    engine::log::warning("profile form: no profile object in this scene, nothing filled");
    return;
  }
  if (profile->ProfileAPI.user_data.empty()) return;
  const Profile::UserDatum& row = profile->ProfileAPI.user_data[0];
  if (UpdateProfileDetial.BankAccountNumber)
    UpdateProfileDetial.BankAccountNumber->set_text(row.bank_detail);
  if (UpdateProfileDetial.AadherNo) UpdateProfileDetial.AadherNo->set_text(row.adhar_card);
  aadhar_no = row.adhar_card;
  if (UpdateProfileDetial.UPINo) UpdateProfileDetial.UPINo->set_text(row.upi);
  if (UpdateProfileDetial.UserName) UpdateProfileDetial.UserName->set_text(row.name);
}

void MainPanelAPI::OnAvatar() {
  if (AvatarPanel) AvatarPanel->set_active(false);
  if (Avatars) Avatars->set_active(true);
}

void MainPanelAPI::OnProfileSet() {
  if (AvatarPanel) AvatarPanel->set_active(IsAvatar);
  IsAvatar = !IsAvatar;
}

void MainPanelAPI::OnProfile_Image() {
  engine::log::debug("Image profile");
  SelectAvatar* grid = SelectAvatar::Instance(engine());
  if (!grid) {
    engine::log::warning("avatar: no avatar grid in this scene, nothing sent");
    return;
  }
  const int index = grid->IndexSelect;
  if (index < 0 || index >= static_cast<int>(grid->NameList.size())) {
    engine::log::warning("avatar: no avatar at the selected place, nothing sent");
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  std::shared_ptr<const engine::Texture> picture =
      at < grid->texture2Ds.size() ? grid->texture2Ds[at] : nullptr;
  start_step(SendTextureToAPI(std::move(picture), grid->NameList[at]));
}

engine::Task<> MainPanelAPI::SendTextureToAPI(std::shared_ptr<const engine::Texture> texture2D,
                                              std::string Name) {
  engine::Ref<MainPanelAPI> self(this);
  (void)texture2D;  // sent by name only
  const Quorvanta::Manager& s = *CurrentPackage;
  Quorvanta::RestRequest request{"api/user/update_profile"};
  request.form.add_user_id()
      .add_token()
      .add("name", s.Name)
      .add("mobile", s.Mobile)
      .add("avatar", std::move(Name));
  auto result = co_await Quorvanta::post_rest<AvatarOutput>(&engine(), std::move(request));
  if (!self || !result.ok() || result.reply->code != 200) co_return;
  if (Avatars) Avatars->set_active(false);
  auto* profile = Profile::ProfileDetails::Instance(engine());
  if (!profile) {
    engine::log::warning("avatar: no profile object in this scene, no refresh");
    co_return;
  }
  profile->picture().IsProfileImage = true;
  profile->picture().CountImage = 1;
  const Quorvanta::Manager& now = *CurrentPackage;
  start_step(profile->PostUserProfile(now.Id, now.Fcm, now.App_version, now.Token,
                                      now.TokenLogIn));
}

void MainPanelAPI::OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D) {
  start_step(PostAvatar(std::move(texture2D), CurrentPackage->Name, CurrentPackage->Mobile));
}

engine::Task<> MainPanelAPI::PostAvatar(std::shared_ptr<const engine::Texture> texture2d,
                                        std::string Name, std::string Phone) {
  std::string text = texture2d ? png_base64(*texture2d) : std::string();
  auto result = co_await post_profile_picture(&engine(), std::move(Name), std::move(Phone),
                                              std::move(text));
  (void)result;  // nothing is read or shown here
}

engine::Task<> MainPanelAPI::DownloadImage(std::string ProfileAvatar,
                                           engine::Ref<engine::Image> img) {
  std::optional<engine::Sprite> sprite =
      co_await download_post_picture(&engine(), std::move(ProfileAvatar));
  if (sprite && img) img->set_sprite(*sprite);
}

}  // namespace account_wallet
