#pragma once
// The holder of the session record for components that have no reference of their own
// (subsystem 4 reaches the record as GameController::Instance(engine)->CurrentPackage). The
// GameController of the current scene makes itself the app's Instance when it wakes.
//
// OnProfile writes the player's name, id and coins into the profile object's labels. That
// object belongs to the account screens, which are built on top of this folder, so they
// publish its four labels here (ProfileLabels) when their instance wakes.

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"

namespace engine {
class Engine;
}

namespace Quorvanta {

// The labels of the current profile object: engine.shared<ProfileLabels>(). Any of them may
// read absent.
struct ProfileLabels {
  engine::Ref<engine::Text> ProfileName;
  engine::Ref<engine::Text> ProfileID;
  engine::Ref<engine::Text> Wallet;
  engine::Ref<engine::Text> NameTxt;
};

class GameController : public engine::ComponentOf<GameController> {
 public:
  // The GameController of the current scene, or nullptr.
  static GameController* Instance(engine::Engine& engine);

  // The session record (not owned). A scene may set it; left unset it is the app's record.
  Manager* CurrentPackage = nullptr;

  // Name, "ID :" + Id, Wallet and Name into the profile object's four labels.
  void OnProfile();

 protected:
  void awake() override;
};

}  // namespace Quorvanta
