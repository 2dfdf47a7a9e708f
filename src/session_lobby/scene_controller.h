#pragma once
// The loader: the app's first scene puts the API access token into the session record and
// loads "Main" asynchronously, showing the load's progress on its bar. LoadingInstance keeps
// its object, and whatever the scene put under it, alive for the whole run.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_slider.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class SceneController : public engine::ComponentOf<SceneController> {
 public:
  engine::Ref<engine::Slider> Slider_OBj;  // may read absent
  Manager* CurrentPackage = nullptr;       // the app's record when left unset

  // Loads `sceneName` by the same progress road as the start.
  void LoadScene(std::string sceneName);

  static constexpr const char* kFirstScene = "Main";

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Task<> load_with_bar(std::string scene_name);
};

class LoadingInstance : public engine::ComponentOf<LoadingInstance> {
 public:
  // The run's kept instance, or nullptr.
  static LoadingInstance* instance(engine::Engine& engine);

  bool load = true;  // nothing reads it

 protected:
  void start() override;
};

}  // namespace Quorvanta
