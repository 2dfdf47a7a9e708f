/*
 * Picks a picture file from the gallery for a document form and fills that form from the session.
 * pick_from_gallery is the shared part: it opens the picker and calls back with a path only after
 * a successful pick. OpenGallery uses it to store path and picture on the component, while awake
 * separately copies the session's texts and document pictures into whichever fields are connected.
 */
#include "account_wallet/ui_control.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace account_wallet {

void pick_from_gallery(engine::Engine& engine, engine::Ref<engine::Component> owner,
                       std::function<void(const std::string& path)> picked) {
  engine::Platform& platform = engine.shared<engine::Platform>();
  if (!platform.permissions->has(engine::Permission::kReadExternalStorage)) {
    // Asked for, not waited for: the picker itself reports a missing permission.
    auto answer = platform.permissions->request(engine::Permission::kReadExternalStorage);
    (void)answer;
  }
  engine::PickRequest request;
  request.source = engine::PictureSource::kGallery;
  request.title = "Select an image";
  request.mime_type = "image/*";
  platform.picker->pick(request, [owner, picked = std::move(picked)](engine::PickResult result) {
    // Only a picked file reaches the callback. A refused permission is logged, and a cancel ends
    // quietly because it is the user's choice.
    switch (result.status) {
      case engine::PickResult::Status::kPermissionShouldBeAsked:
        engine::log::error("Permission should be asked");
        return;
      case engine::PickResult::Status::kDenied:
        engine::log::error("Permission denied");
        return;
      case engine::PickResult::Status::kCancelled:
        return;
      case engine::PickResult::Status::kPicked:
        // The owner is tested when the answer comes, not when the picker opens, since it may be
        // destroyed in between.
        if (result.path.empty() || !owner) return;
        picked(result.path);
        return;
    }
  });
}

void UiControl::awake() {
  // A record set before awake is kept; the shared one is only the fallback.
  if (!data) data = &engine().shared<Quorvanta::Manager>();
  const Quorvanta::Manager& s = *data;
  // The pickers keep what they upload as Base64 PNG text, so that is what is shown.
  const std::pair<const std::string*, engine::RawImage*> documents[] = {
      {&s.adhar_card_outputimg, adhaarimg.get()},
      {&s.Pan_imOutput, panimg.get()},
      {&s.passbook_imgoutput, passbookimg.get()},
  };
  for (const auto& [text, image] : documents) {
    // A missing image, an empty text or a text that yields no texture skips just that document and
    // leaves its picture as it was.
    if (!image || text->empty()) continue;
    if (auto texture = texture_from_base64(*text)) image->set_texture(std::move(texture));
  }
  if (bankname) bankname->set_text(s.bank_name);
  if (accountholdername) accountholdername->set_text(s.acc_holder_name);
  if (accountnumber) accountnumber->set_text(s.acc_no);
  if (ifsccode) ifsccode->set_text(s.ifsc_code);
  if (pandetails) pandetails->set_text(s.Pan_no);
  if (adhaardetails) adhaardetails->set_text(s.adhar_card_no);
}

void UiControl::OpenGallery() {
  engine::Ref<UiControl> self(this);
  pick_from_gallery(engine(), engine::Ref<engine::Component>(this), [self](const std::string& path) {
    if (!self) return;
    auto texture = load_picked_file(path);
    if (!texture) return;
    // Path and picture are replaced together, and only after the file has loaded, so a file that
    // cannot be read leaves the previous pick in place.
    self->Path = path;
    self->Texture2d = share(std::move(*texture.value));
    if (self->rawImage) self->rawImage->set_texture(self->Texture2d);
  });
}

}  // namespace account_wallet
