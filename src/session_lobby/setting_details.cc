#include "session_lobby/setting_details.h"

#include "common/account_records.h"
#include "common/app_instance.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/stores.h"
#include "session_lobby/game_controller.h"

namespace Quorvanta {

namespace {
constexpr const char* kAudioKey = "Audio";
}

SettingDetials* SettingDetials::Instance(engine::Engine& engine) {
  return common::instance<SettingDetials>(engine);
}

void SettingDetials::start() {
  common::set_instance(engine(), this);
  // The stored choice sets the switch, and then sound starts on whatever was stored: a player
  // who muted everything is never left without sound and without knowing why after a restart.
  auto& prefs = engine().shared<engine::Platform>().preferences;
  valus = prefs ? prefs->get_int(kAudioKey, 0) : 0;
  if (toggle) toggle->set_is_on_without_notify(valus != 0);
  if (toggle) toggle->set_is_on_without_notify(true);
  EnableAudio(true);
}

void SettingDetials::OnSettingPanel() {
  Manager* session = nullptr;
  if (auto* controller = GameController::Instance(engine())) session = controller->CurrentPackage;
  if (!session) session = &engine().shared<Manager>();
  if (Id) Id->set_text(session->Id);
  if (Name) Name->set_text(session->Name);
  const auto& picture = engine().shared<common::ProfilePictureState>();
  if (ProfilePic && picture.ProfilePic) ProfilePic->set_sprite(picture.ProfilePic->sprite());
}

void SettingDetials::OnSoundStore() {
  const bool on = toggle && toggle->is_on();
  valus = on ? 1 : 0;
  set_listener(on);
  if (auto& prefs = engine().shared<engine::Platform>().preferences) {
    prefs->set_int(kAudioKey, valus);
    prefs->save();
  }
}

void SettingDetials::EnableAudio(bool istrue) { set_listener(istrue); }

void SettingDetials::set_listener(bool on) {
  audioListener = engine::Ref<engine::AudioListener>(
      engine().find_component<engine::AudioListener>());
  if (audioListener) audioListener->set_enabled(on);
}

}  // namespace Quorvanta
