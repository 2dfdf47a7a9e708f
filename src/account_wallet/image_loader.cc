#include "account_wallet/image_loader.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "account_wallet/session_refresh.h"
#include "account_wallet/ui_control.h"
#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "session_lobby/rest_request.h"
#include "session_lobby/stored_keys.h"

namespace account_wallet {

void ImageLoader::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Quorvanta::Manager>();
}

void ImageLoader::LoadImage() {
  engine::Ref<ImageLoader> self(this);
  pick_from_gallery(engine(), engine::Ref<engine::Component>(this), [self](const std::string& path) {
    auto texture = load_picked_file(path);
    if (!self || !texture) return;
    std::shared_ptr<const engine::Texture> picture = share(std::move(*texture.value));
    engine::Sprite sprite = engine::Sprite::whole(picture, {0.5f, 0.5f});
    if (self->imageUI) self->imageUI->set_sprite(sprite);
    if (self->profileimg) self->profileimg->set_sprite(sprite);
    self->Texture2d = picture;
    self->CurrentPackage->Avatar_Img = png_base64(*picture);
    self->OnAvatarUpdate(picture);
  });
}

void ImageLoader::LoadImageforAdhaar() { pick_document(Document::kAadhaar); }
void ImageLoader::LoadImageforpan() { pick_document(Document::kPan); }
void ImageLoader::LoadImageforpassbook() { pick_document(Document::kPassbook); }

void ImageLoader::pick_document(Document which) {
  engine::Ref<ImageLoader> self(this);
  pick_from_gallery(engine(), engine::Ref<engine::Component>(this),
                    [self, which](const std::string& path) {
                      auto texture = load_picked_file(path);
                      if (!self || !texture) return;
                      std::shared_ptr<const engine::Texture> picture =
                          share(std::move(*texture.value));
                      if (self->img) self->img->set_texture(picture);
                      self->Texture2d = picture;
                      switch (which) {
                        case Document::kAadhaar: self->OnAdhaarUpdate(picture); break;
                        case Document::kPan: self->OnPanUpate(picture); break;
                        case Document::kPassbook: self->OnPassBookUpdate(picture); break;
                      }
                    });
}

void ImageLoader::avatarclose() {
  if (avatarpanel) avatarpanel->set_active(false);
}

void ImageLoader::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message));
}

void ImageLoader::OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D) {
  start_step(PostAvatar(std::move(texture2D), CurrentPackage->Name, CurrentPackage->Mobile));
}

void ImageLoader::OnAdhaarUpdate(std::shared_ptr<const engine::Texture> texture2D) {
  if (texture2D) CurrentPackage->adhar_card_outputimg = png_base64(*texture2D);
  start_step(PostAdhaar(std::move(texture2D)));
}

void ImageLoader::OnPanUpate(std::shared_ptr<const engine::Texture> texture2D) {
  if (texture2D) CurrentPackage->Pan_imOutput = png_base64(*texture2D);
  start_step(PostPan(std::move(texture2D)));
}

void ImageLoader::OnPassBookUpdate(std::shared_ptr<const engine::Texture> texture2D) {
  if (texture2D) CurrentPackage->passbook_imgoutput = png_base64(*texture2D);
  start_step(PostPassbook(std::move(texture2D)));
}

engine::Task<> ImageLoader::PostAvatar(std::shared_ptr<const engine::Texture> texture2d,
                                       std::string Name, std::string Phone) {
  engine::Ref<ImageLoader> self(this);
  std::string text = texture2d ? png_base64(*texture2d) : std::string();
  auto result = co_await post_profile_picture(&engine(), std::move(Name), std::move(Phone),
                                              std::move(text));
  if (!self || !result.ok()) co_return;
  if (result.reply->code == 200) {
    showtoastmessage(kUpdated);
    avatarclose();
  } else {
    showtoastmessage(result.reply->message);
  }
}

engine::Task<> ImageLoader::PostAdhaar(std::shared_ptr<const engine::Texture> texture2d) {
  std::string text = texture2d ? png_base64(*texture2d) : std::string();
  co_await post_document(Document::kAadhaar, std::move(text));
}

engine::Task<> ImageLoader::PostPan(std::shared_ptr<const engine::Texture> texture2d) {
  std::string text = texture2d ? png_base64(*texture2d) : std::string();
  co_await post_document(Document::kPan, std::move(text));
}

engine::Task<> ImageLoader::PostPassbook(std::shared_ptr<const engine::Texture> texture2d) {
  std::string text = texture2d ? png_base64(*texture2d) : std::string();
  co_await post_document(Document::kPassbook, std::move(text));
}

engine::Task<> ImageLoader::post_document(Document which, std::string base64) {
  engine::Ref<ImageLoader> self(this);
  const Quorvanta::Manager& s = *CurrentPackage;
  Quorvanta::RestRequest request;
  if (which == Document::kPassbook) {
    request.path = "api/user/update_bank_details";
    request.form.add("ifsc_code", s.ifsc_code)
        .add("acc_holder_name", s.acc_holder_name)
        .add("bank_name", s.bank_name)
        .add("acc_no", s.acc_no)
        .add_user_id()
        .add_token()
        .add("passbook_img", std::move(base64));
  } else {
    // A new picture of one document goes with what the session holds of the other.
    const bool aadhaar = which == Document::kAadhaar;
    request.path = "api/user/update_kyc";
    request.form.add_user_id()
        .add_token()
        .add("aadhar_no", s.adhar_card_no)
        .add("aadhar_img", aadhaar ? base64 : s.adhar_card_img)
        .add("pan_img", aadhaar ? s.Pan_img : base64)
        .add("pan_no", s.Pan_no);
  }
  net::HttpResult transfer = co_await Quorvanta::send_rest(&engine(), std::move(request));
  if (!self || !transfer.ok()) co_return;
  const std::string mobile =
      Quorvanta::read_stored_identity(engine().shared<engine::Platform>()).mobile;
  co_await updateCurrentPackage(mobile);
}

engine::Task<> ImageLoader::updateCurrentPackage(std::string Id) {
  engine::Ref<ImageLoader> self(this);
  engine::log::debug("Login");
  engine::log::debug("RES_Check + API-Call + profile");
  auto result = co_await post_session_refresh(&engine());
  if (!self || !result.ok()) co_return;
  if (result.reply->code != 200) {
    engine::log::debug("error" + result.transfer.error);
    co_return;
  }
  const std::string token =
      Quorvanta::read_stored_identity(engine().shared<engine::Platform>()).token;
  fill_after_upload(*CurrentPackage, *result.reply, Id, token);
}

}  // namespace account_wallet
