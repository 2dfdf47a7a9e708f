/*
 * Publishes the scene's session holder as the app's instance and copies the session's name, id and
 * coins into those shared profile labels that are present.
 */
#include "session_lobby/game_controller.h"

#include "common/app_instance.h"
#include "engine/engine.h"

namespace Quorvanta {

GameController* GameController::Instance(engine::Engine& engine) {
  return common::instance<GameController>(engine);
}

void GameController::awake() {
  // A record set by the scene wins; the shared one only fills the gap.
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
  common::set_instance(engine(), this);
}

void GameController::OnProfile() {
  if (!CurrentPackage) return;
  const Manager& s = *CurrentPackage;
  ProfileLabels& labels = engine().shared<ProfileLabels>();
  if (labels.ProfileName) labels.ProfileName->set_text(s.Name);
  if (labels.ProfileID) labels.ProfileID->set_text("ID :" + s.Id);
  if (labels.Wallet) labels.Wallet->set_text(s.Wallet);
  if (labels.NameTxt) labels.NameTxt->set_text(s.Name);
}

}  // namespace Quorvanta
