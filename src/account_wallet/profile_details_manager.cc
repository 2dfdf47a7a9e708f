/*
 * Fills a small player header from the session record and ties its toggle to the music player.
 * awake sets CurrentPackage first because setuserdetails and find_music both read it; the texts
 * are set at once, while the picture arrives later through a download step.
 */
#include "account_wallet/profile_details_manager.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "common/format_number.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace account_wallet {

void ProfileDetailsManager::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Quorvanta::Manager>();
  setuserdetails();
  find_music();
}

void ProfileDetailsManager::setuserdetails() {
  Quorvanta::Manager& s = *CurrentPackage;
  engine::log::debug(s.Name + " name");
  if (username) username->set_text(s.Name);
  if (userID) userID->set_text("ID: " + s.Id);
  if (userCoins) userCoins->set_text(FormatNumber(s.Wallet));
  // Changes the session as well as the header: code that reads profilepic from the same record,
  // such as ProfileDetails::clickprofile, then gets ImgId.
  s.profilepic = s.ImgId;
  start_step(DownloadImage(s.ImgId, profileimage));
}

void ProfileDetailsManager::find_music() {
  if (auto* music = Quorvanta::NewAudioManager::instance(engine()))
    audiomanager = engine::Ref<Quorvanta::NewAudioManager>(*music);
  // On means the music is off.
  if (audiomanager && toggle) toggle->set_is_on(!CurrentPackage->isSound);
}

void ProfileDetailsManager::adioplaypause(const engine::Toggle& btn) {
  if (audiomanager) audiomanager->togglemusic(btn);
}

std::string ProfileDetailsManager::FormatNumber(const std::string& number) {
  return common::FormatNumber(number);
}

engine::Task<> ProfileDetailsManager::DownloadImage(std::string ProfileAvatar,
                                                    engine::Ref<engine::Image> img) {
  std::optional<engine::Sprite> sprite =
      co_await download_post_picture(&engine(), std::move(ProfileAvatar));
  // No picture, or an image gone by now, leaves the header as it was.
  if (sprite && img) img->set_sprite(*sprite);
}

}  // namespace account_wallet
