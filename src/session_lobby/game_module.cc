/*
 * Downloads player pictures and banners, sends the bet game's cancel request and builds place-bet
 * addresses. GameModule starts its network work as coroutine steps, and these check their target
 * widgets only after the wait. The player's picture also passes through the shared
 * ProfilePictureState, which the caller sets before asking for the download. UrlManager turns a
 * control's index into an address and empties the message labels, once at the press and again two
 * seconds later.
 */
#include "session_lobby/game_module.h"

#include "common/account_records.h"
#include "common/app_instance.h"
#include "common/backend.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

GameModule* GameModule::Instance(engine::Engine& engine) {
  return common::instance<GameModule>(engine);
}

void GameModule::awake() {
  common::set_instance(engine(), this);
  MainController = engine::Ref<engine::GameObject>(&game_object());
}

void GameModule::OnGetActiveGame() {
  // This only switches the object on; nothing in this class switches it off again.
  if (SocketdDetail.SocketController) SocketdDetail.SocketController->set_active(true);
}

void GameModule::OnCancelBet() { start_step(PostCancelBet()); }

void GameModule::DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img) {
  start_step(download_image(std::move(ProfileAvatar), img));
}

void GameModule::DownloadImageBanner(std::string ProfileAvatar, engine::Ref<engine::Image> img) {
  start_step(download_banner(std::move(ProfileAvatar), img));
}

engine::Task<> GameModule::PostCancelBet() {
  RestRequest request{"api/DragonTiger/cancel_bet"};
  request.failure_line = "error";
  net::HttpResult result = co_await send_rest(&engine(), std::move(request));
  // The reply's text is not logged: only that it came.
  if (result.ok()) engine::log::debug("Response: cancel bet " + std::to_string(result.status));
}

engine::Task<> GameModule::download_image(std::string ProfileAvatar,
                                          engine::Ref<engine::Image> img) {
  common::PictureResult pic =
      co_await common::download_picture(&engine(), "data/post/", ProfileAvatar);
  if (pic.ok()) {
    engine::log::debug("DownloadImage In ");
    auto& state = engine().shared<common::ProfilePictureState>();
    // The flag is read after the download, so what counts is its value when the picture arrives,
    // not when it was asked for.
    if (state.IsProfileImage) {
      engine::log::debug(" DownloadImage In out");
      // The widget may have been destroyed during the download, hence the check here rather than
      // before the request.
      if (img) img->set_sprite(pic.sprite);
      state.sSprite = pic.sprite;
      // The test comes before the decrement, so a count of n lets n + 1 pictures through. With
      // CountImage 1, the first picture lowers it to 0 and the flag stays; the second finds 0,
      // clears the flag and leaves -1; a third is dropped until the flag is set again.
      if (state.CountImage == 0) state.IsProfileImage = false;
      state.CountImage -= 1;
      if (state.img_Sprite) state.img_Sprite->set_sprite(pic.sprite);
      if (state.WithdrawalProfile) state.WithdrawalProfile->set_sprite(pic.sprite);
    }
  } else if (!pic.no_picture) {
    engine::log::debug("Error: " + pic.error);
  }
  // The memory rule ran with the download; the request is released a frame later.
  co_await engine::next_frame();
}

engine::Task<> GameModule::download_banner(std::string ProfileAvatar,
                                           engine::Ref<engine::Image> img) {
  common::PictureOptions options;
  options.memory_rule = false;
  common::PictureResult pic =
      co_await common::download_picture(&engine(), "uploads/banner/", ProfileAvatar, options);
  if (pic.ok() && img) img->set_sprite(pic.sprite);
}

UrlManager* UrlManager::Instance(engine::Engine& engine) {
  return common::instance<UrlManager>(engine);
}

void UrlManager::awake() { common::set_instance(engine(), this); }

// An index outside the list and an empty slot both give nullptr, so callers test one result.
engine::GameObject* UrlManager::message(int index) const {
  if (index < 0 || index >= static_cast<int>(Mgs.size())) return nullptr;
  return Mgs[index].get();
}

namespace {
void empty_label(engine::GameObject* object) {
  if (!object) return;
  if (auto* label = object->get_component_in_children<engine::Text>(true)) label->set_text("");
}
}  // namespace

void UrlManager::OnUrlManagerBet(int index) {
  empty_label(message(index));
  const std::string& base = engine().shared<common::Backend>().settings.api_base;
  switch (index) {
    case 0:
      UrlBetPlace = base + "api/SevenUp/place_bet";
      engine::log::debug("Url" + UrlBetPlace);
      break;
    case 1:
      UrlBetPlace = base + "api/AnderBahar/place_bet";
      engine::log::debug("Url" + UrlBetPlace);
      break;
    case 2:
      UrlBetPlace = base + "api/baccarat/place_bet";
      engine::log::debug("Url" + UrlBetPlace);
      break;
    case 13:
      UrlBetPlace = base + "api/DragonTiger/place_bet";
      if (auto* shown = message(13)) shown->set_active(true);
      break;
    default:
      // Index 3, a negative index or one above 22 matches nothing in this switch, so UrlBetPlace
      // keeps the address of the previous call.
      if ((index >= 4 && index <= 12) || (index >= 14 && index <= 22)) UrlBetPlace = base + "api/";
      break;
  }
  // A control whose index has no message object leaves the last one touched in place.
  if (auto* touched = message(index)) Mgss = engine::Ref<engine::GameObject>(touched);
  // The delayed call empties the label of every message object, not just the one for this index.
  engine().invoke(2.0, [this] { ClearMgs(); }, engine::Ref<engine::Component>(this));
}

void UrlManager::ClearMgs() {
  for (auto& m : Mgs) empty_label(m.get());
}

void GameProfileDragon::awake() {
  engine::GameObject& self = game_object();
  // The references are found by position: the picture on the object itself, then children 0 to 2.
  // Reordering the children changes which widget each field holds.
  ProfileImage = engine::Ref<engine::Image>(self.get_component<engine::Image>());
  engine::GameObject* first = self.child(0);
  engine::GameObject* second = self.child(1);
  engine::GameObject* third = self.child(2);
  if (first) Profilename = engine::Ref<engine::Text>(first->get_component<engine::Text>());
  // The wallet label sits on the second child, or on the first when there is only one.
  engine::GameObject* wallet = second ? second : first;
  if (wallet) Wallet = engine::Ref<engine::Text>(wallet->get_component<engine::Text>());
  if (third) AvatarFlick = engine::Ref<engine::Image>(third->get_component<engine::Image>());
}

}  // namespace Quorvanta
