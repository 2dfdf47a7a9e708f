#include "session_lobby/set_home_page_details.h"

#include <charconv>
#include <regex>

#include "common/backend.h"
#include "common/format_number.h"
#include "common/picture_download.h"
#include "common/popup_message.h"
#include "engine/base64.h"
#include "engine/log.h"
#include "engine/picture_codec.h"
#include "engine/platform.h"
#include "engine/wall_clock.h"
#include "session_lobby/rest_request.h"
#include "session_lobby/session_fill.h"
#include "session_lobby/stored_keys.h"

namespace Quorvanta {

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

void set_shown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

std::string text_of(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

void set_field(const engine::Ref<engine::InputField>& field, std::string text) {
  if (field) field->set_text(std::move(text));
}

void set_label(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->set_text(std::move(text));
}

engine::Text* label_of(engine::GameObject* object) {
  return object ? object->get_component_in_children<engine::Text>(true) : nullptr;
}

std::optional<double> decimal_of(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

bool is_transfer_failure(const net::HttpResult& r) {
  return r.outcome == net::HttpOutcome::kConnectionError ||
         r.outcome == net::HttpOutcome::kProtocolError;
}

}  // namespace

std::string SetHomePageDetails::without_paragraph_tags(const std::string& text) {
  static const std::regex tags("</?p>", std::regex::icase);
  return std::regex_replace(text, tags, "");
}

bool SetHomePageDetails::newer_version(const std::string& server, const std::string& own) {
  const auto s = decimal_of(server);
  const auto o = decimal_of(own);
  return s && o && *s > *o;
}

void SetHomePageDetails::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
}

void SetHomePageDetails::start() { start_step(profile_fetch()); }

void SetHomePageDetails::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message), common::kPopupSeconds);
}

void SetHomePageDetails::after(double delay, void (SetHomePageDetails::*op)()) {
  const engine::Ref<SetHomePageDetails> self(this);
  engine().invoke(
      delay, [self, op] { (self.get()->*op)(); }, engine::Ref<engine::Component>(this));
}

// --- the profile fetch ---

engine::Task<> SetHomePageDetails::profile_fetch() {
  RestRequest request("api/User/profile");
  request.form.add("fcm", "")
      .add("app_version", engine().shared<engine::Platform>().device.app_version)
      .add_user_id("id")
      .add_token();
  request.reader = net::JsonReader::kLenient;
  auto result = co_await post_rest<newLogInOutputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  const newLogInOutputs reply = std::move(*result.reply);
  if (reply.code == 100) {
    set_shown(Restrictpanelopen, true);
    co_return;
  }
  if (reply.code != 200) {
    engine::log::debug("RES_Check + profile refused with code " + std::to_string(reply.code));
    co_return;
  }
  if (reply.user_data.empty()) co_return;
  const StoredIdentity stored = read_stored_identity(engine().shared<engine::Platform>());
  Manager& s = session();
  fill_from_home(s, reply, stored.mobile, stored.token);
  for (std::size_t i = 0; i < reply.user_data.size(); ++i) {
    if (newer_version(reply.setting.app_version,
                      engine().shared<engine::Platform>().device.app_version))
      set_shown(updateapp, true);
    fill_home_texts();
    setprofiledetails();
    setBankdetails();
    setKYCdetails();
    start_step(banner(s.notification_banner));
    start_step(welcome_bonus(false));
    set_label(contactus, without_paragraph_tags(reply.setting.contact_us));
    set_label(terms, without_paragraph_tags(reply.setting.terms));
    set_label(privacy, without_paragraph_tags(reply.setting.privacy_policy));
    set_label(help, without_paragraph_tags(reply.setting.help_support));
    set_shown(Restrictpanelopen, false);
  }
}

void SetHomePageDetails::fill_home_texts() {
  Manager& s = session();
  set_label(username, s.Name);
  set_label(userID, "ID: " + s.Id);
  set_label(usercoins, common::FormatNumber(s.Wallet));
  s.profilepic = s.ImgId;
}

engine::Task<> SetHomePageDetails::banner(std::string file_name) {
  common::PictureResult picture =
      co_await common::download_picture(&engine(), "uploads/images/", std::move(file_name));
  if (!picture.ok()) {
    if (!picture.no_picture) engine::log::debug("RES_Check + banner not shown: " + picture.error);
    co_return;
  }
  if (bannerimg) {
    bannerimg->set_sprite(std::move(picture.sprite));
    bannerimg->set_enabled(true);
  }
}

// --- the welcome bonus ---

void SetHomePageDetails::OnClickCollectReward() { start_step(welcome_bonus(true)); }

engine::Task<> SetHomePageDetails::welcome_bonus(bool always) {
  RestRequest request("api/User/welcome_bonus");
  request.form.add_user_id().add_token();
  auto result = co_await post_rest<WelcomBonusRoot>(&engine(), std::move(request));
  if (is_transfer_failure(result.transfer) || !result.ok()) co_return;
  const WelcomBonusRoot reply = std::move(*result.reply);
  Manager& s = session();
  const std::string today = engine().wall_clock().now().midnight().text();
  if (s.lastcollectedrewarddate.empty()) {
    s.lastcollectedrewarddate = today;
    build_day_rows(reply);
    co_return;
  }
  if (s.lastcollectedrewarddate != today) {
    s.dailyrewardcollected = false;
    s.lastcollectedrewarddate = today;
  }
  if (always || !s.dailyrewardcollected) build_day_rows(reply);
}

void SetHomePageDetails::build_day_rows(const WelcomBonusRoot& reply) {
  for (const auto& row : dailyrewardlist)
    if (row) row->destroy();
  dailyrewardlist.clear();
  if (dailyrewardprefab) {
    for (std::size_t i = 0; i < reply.welcome_bonus.size(); ++i) {
      engine::GameObject& row = engine().instantiate(*dailyrewardprefab, dailyrewadcontent.get());
      row.set_active(true);
      engine::GameObject* mark_holder = row.child(0);
      if (engine::GameObject* mark = mark_holder ? mark_holder->child(0) : nullptr)
        mark->set_active(static_cast<int>(i) < reply.collected_days);
      engine::GameObject* coin_holder = row.child(1);
      if (engine::Text* coin = label_of(coin_holder ? coin_holder->child(0) : nullptr))
        coin->set_text(reply.welcome_bonus[i].coin);
      if (engine::Text* title = label_of(row.child(2)))
        title->set_text("Day " + std::to_string(i + 1));
      dailyrewardlist.emplace_back(row);
    }
  }
  set_shown(dailyrewardpanel, true);
}

void SetHomePageDetails::collectreward() { start_step(collect_request()); }

engine::Task<> SetHomePageDetails::collect_request() {
  RestRequest request("api/User/collect_welcome_bonus");
  request.form.add_user_id().add_token();
  auto result = co_await post_rest<WelcomBonusCollectRoot>(&engine(), std::move(request));
  if (result.ok()) {
    // Only a collection the server accepted counts as today's: a refused one is offered again.
    if (result.reply->code == 200) session().dailyrewardcollected = true;
    showtoastmessage(result.reply->message);
  }
  set_shown(dailyrewardpanel, false);
}

void SetHomePageDetails::openupdateurl() {
  const std::string& base = engine().shared<common::Backend>().settings.api_base;
  // The host's root: the scheme and host of the API address, without its path.
  std::string root = base;
  const auto scheme = base.find("://");
  if (scheme != std::string::npos) {
    const auto slash = base.find('/', scheme + 3);
    root = slash == std::string::npos ? base + "/" : base.substr(0, slash + 1);
  }
  engine().shared<engine::Platform>().url_opener->open_url(root);
}

// --- the account area ---

void SetHomePageDetails::ClickProfie(int Index) {
  for (std::size_t j = 0; j < Panels.size(); ++j) {
    if (j < ClickEffect.size() && ClickEffect[j])
      if (auto* image = ClickEffect[j]->get_component<engine::Image>()) image->set_enabled(false);
    set_shown(Panels[j], false);
  }
  if (Index >= 0 && static_cast<std::size_t>(Index) < Panels.size()) {
    set_shown(Panels[Index], true);
    if (static_cast<std::size_t>(Index) < ClickEffect.size() && ClickEffect[Index])
      if (auto* image = ClickEffect[Index]->get_component<engine::Image>()) image->set_enabled(true);
  }
  fill_home_texts();
  setprofiledetails();
  setBankdetails();
  setKYCdetails();
}

void SetHomePageDetails::setprofiledetails() {
  const Manager& s = session();
  set_field(bankaccountnumber, s.acc_no);
  set_field(adhaarnumber, s.adhar_card_no);
  set_field(UPInumber, s.upi_id);
  set_field(phonenumber, read_stored_identity(engine().shared<engine::Platform>()).mobile);
  set_field(entername, s.Name);
}

void SetHomePageDetails::setBankdetails() {
  const Manager& s = session();
  set_field(IFSCCode, s.ifsc_code);
  set_field(AccountNumber, s.acc_no);
  set_field(AccountHoldername, s.acc_holder_name);
  set_field(Bankname, s.bank_name);
  if (!s.passbook_img.empty()) show_picture(passbookimg, s.passbook_img);
}

void SetHomePageDetails::setKYCdetails() {
  const Manager& s = session();
  set_field(PanNumber, s.Pan_no);
  set_field(AdhaarNo, s.adhar_card_no);
  if (!s.Pan_img.empty()) show_picture(panimg, s.Pan_img);
  if (!s.adhar_card_img.empty()) show_picture(adhaarimg, s.adhar_card_img);
}

void SetHomePageDetails::show_picture(const engine::Ref<engine::RawImage>& image,
                                      const std::string& field) {
  // A picture prepared for upload is shown from its own bytes; it is no file name of the
  // server's and must not become part of a download address.
  const auto bytes = engine::base64_decode(field);
  if (bytes && engine::sniff_picture(*bytes.value) != engine::PictureFormat::kUnknown) {
    auto texture = engine::decode_picture(*bytes.value);
    if (!texture) {
      engine::log::debug("RES_Check + a prepared picture could not be read: " + texture.error);
      return;
    }
    if (image)
      image->set_texture(std::make_shared<const engine::Texture>(std::move(*texture.value)));
    return;
  }
  start_step(download_into(image, field));
}

engine::Task<> SetHomePageDetails::download_into(engine::Ref<engine::RawImage> image,
                                                 std::string file_name) {
  common::PictureResult picture =
      co_await common::download_picture(&engine(), "data/post/", std::move(file_name));
  if (!picture.ok()) {
    if (!picture.no_picture) engine::log::debug("RES_Check + picture not shown: " + picture.error);
    co_return;
  }
  if (image) image->set_texture(picture.sprite->texture);
}

void SetHomePageDetails::show_form_message(const engine::Ref<engine::GameObject>& background,
                                           const engine::Ref<engine::GameObject>& message,
                                           const std::string& text, bool ok) {
  set_shown(background, true);
  set_shown(message, true);
  if (engine::Text* label = label_of(message.get())) {
    label->set_text(text);
    label->set_color(ok ? kGreen : kRed);
  }
}

void SetHomePageDetails::close() {
  set_shown(UpdateProfileDetial, false);
  set_shown(UpadteBGProfile, false);
}
void SetHomePageDetails::Close() {
  set_shown(UpdateBankDetial, false);
  set_shown(UpdateBGImage, false);
}
void SetHomePageDetails::close2() { Close(); }
void SetHomePageDetails::close3() {
  set_shown(updatekycdetail, false);
  set_shown(UpdateBGKYCImg, false);
}
void SetHomePageDetails::ClosePass() {
  set_shown(UpdatePassword, false);
  set_shown(UpdateBGPassImg, false);
}

void SetHomePageDetails::OnAvatarUpdatedSuccess() {
  set_shown(AvatarUpdatedSuccess, true);
  after(4, &SetHomePageDetails::CloseAvatarSuccessPanel);
}
void SetHomePageDetails::CloseAvatarSuccessPanel() { set_shown(AvatarUpdatedSuccess, false); }

void SetHomePageDetails::updateprofiledetails() {
  const std::string name = text_of(entername), account = text_of(bankaccountnumber),
                    aadhaar = text_of(adhaarnumber), upi = text_of(UPInumber);
  if (name.empty() || account.empty() || aadhaar.empty() || upi.empty()) {
    show_form_message(UpadteBGProfile, UpdateProfileDetial, kFillComplete, false);
    after(3, &SetHomePageDetails::close);
    return;
  }
  start_step(profile_request(name, aadhaar, account, upi, text_of(phonenumber)));
}

engine::Task<> SetHomePageDetails::profile_request(std::string name, std::string aadhaar,
                                                   std::string account, std::string upi,
                                                   std::string mobile) {
  RestRequest request("api/user/update_profile");
  request.form.add_user_id()
      .add_token()
      .add("name", name)
      .add("adhar_card", aadhaar)
      .add("bank_detail", account)
      .add("upi", upi)
      .add("mobile", mobile);
  request.check_invalid = true;
  auto result = co_await post_rest<common::UpdateProfileOutputs>(&engine(), std::move(request));
  if (result.ok()) {
    const bool ok = result.reply->code == 200;
    show_form_message(UpadteBGProfile, UpdateProfileDetial, result.reply->message, ok);
    if (ok) {
      Manager& s = session();
      s.Name = name;
      s.adhar_card_no = aadhaar;
      s.acc_no = account;
      s.upi_id = upi;
    }
  }
  co_await engine::seconds(2);
  close();
}

void SetHomePageDetails::OnUpdate_bank_details() {
  const std::string ifsc = text_of(IFSCCode), account = text_of(AccountNumber),
                    holder = text_of(AccountHoldername), bank = text_of(Bankname);
  if (ifsc.empty() || account.empty() || holder.empty() || bank.empty() ||
      session().passbook_img.empty()) {
    show_form_message(UpdateBGImage, UpdateBankDetial, kFillComplete, false);
    after(3, &SetHomePageDetails::Close);
    return;
  }
  start_step(bank_request(ifsc, holder, bank, account));
}

engine::Task<> SetHomePageDetails::bank_request(std::string ifsc, std::string holder,
                                                std::string bank, std::string account) {
  RestRequest request("api/user/update_bank_details");
  request.form.add("ifsc_code", ifsc)
      .add("acc_holder_name", holder)
      .add("bank_name", bank)
      .add("acc_no", account)
      .add_user_id()
      .add_token()
      .add("passbook_img", session().passbook_img);
  auto result = co_await post_rest<common::BankOutputs>(&engine(), std::move(request));
  if (result.ok()) {
    const bool ok = result.reply->code == 200;
    show_form_message(UpdateBGImage, UpdateBankDetial, result.reply->message, ok);
    if (ok) {
      Manager& s = session();
      s.ifsc_code = ifsc;
      s.acc_holder_name = holder;
      s.bank_name = bank;
      s.acc_no = account;
    }
  }
  co_await engine::seconds(3);
  Close();
}

void SetHomePageDetails::OnUpdate_kyc() {
  const std::string pan = text_of(PanNumber), aadhaar = text_of(AdhaarNo);
  if (pan.empty() || aadhaar.empty() || session().Pan_img.empty() ||
      session().adhar_card_img.empty()) {
    show_form_message(UpdateBGKYCImg, updatekycdetail, kKycFill, false);
    after(3, &SetHomePageDetails::close3);
    return;
  }
  start_step(kyc_request(aadhaar, pan));
}

engine::Task<> SetHomePageDetails::kyc_request(std::string aadhaar, std::string pan) {
  RestRequest request("api/user/update_kyc");
  request.form.add_user_id()
      .add_token()
      .add("aadhar_no", aadhaar)
      .add("aadhar_img", session().adhar_card_img)
      .add("pan_img", session().Pan_img)
      .add("pan_no", pan)
      .add_token();
  auto result = co_await post_rest<common::Update_kycOutputs>(&engine(), std::move(request));
  if (!result.ok()) {
    co_await engine::seconds(3);
    close3();
    co_return;
  }
  const bool ok = result.reply->code == 200;
  show_form_message(UpdateBGKYCImg, updatekycdetail, result.reply->message, ok);
  if (ok) {
    session().adhar_card_no = aadhaar;
    session().Pan_no = pan;
  }
  co_await engine::seconds(2);
  if (ok) {
    close3();
  } else {
    set_shown(updatekycdetail, false);
  }
  co_await engine::seconds(3);
  if (ok) {
    close3();
  } else {
    set_shown(UpdateBGKYCImg, false);
  }
}

void SetHomePageDetails::OnUpdate_Password() {
  const std::string old_password = text_of(oldpassword), new_password = text_of(newpassword);
  if (old_password.empty() || new_password.empty()) {
    show_form_message(UpdateBGPassImg, UpdatePassword, kFillComplete, false);
    after(3, &SetHomePageDetails::ClosePass);
    return;
  }
  start_step(password_request(old_password, new_password));
}

engine::Task<> SetHomePageDetails::password_request(std::string old_password,
                                                    std::string new_password) {
  RestRequest request("api/user/change_password");
  request.form.add("old_password", old_password)
      .add("new_password", new_password)
      .add_user_id()
      .add_token();
  auto result = co_await post_rest<common::BankOutputs>(&engine(), std::move(request));
  if (result.ok()) {
    const bool ok = result.reply->code == 200;
    show_form_message(UpdateBGPassImg, UpdatePassword, result.reply->message, ok);
    if (ok) session().Password = new_password;  // in memory only
  }
  co_await engine::seconds(3);
  ClosePass();
}

}  // namespace Quorvanta
