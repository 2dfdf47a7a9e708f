/*
 * Starts the app by preparing the session record and the bar in awake, then loading the first
 * scene from start. The load runs as a coroutine that moves the bar once per frame until it is
 * done. LoadingInstance works apart from this: its first copy is kept and later ones destroy
 * themselves.
 */
#include "session_lobby/scene_controller.h"

#include <algorithm>

#include "common/app_instance.h"
#include "common/backend.h"

namespace Quorvanta {

void SceneController::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
  if (Slider_OBj) {
    Slider_OBj->set_max_value(1);
    Slider_OBj->set_value(0);
  }
  CurrentPackage->TokenLogIn = engine().shared<common::Backend>().settings.api_access_token;
}

void SceneController::start() { LoadScene(kFirstScene); }

void SceneController::LoadScene(std::string sceneName) {
  start_step(load_with_bar(std::move(sceneName)));
}

engine::Task<> SceneController::load_with_bar(std::string scene_name) {
  std::shared_ptr<engine::SceneLoad> load = engine().load_scene_async(std::move(scene_name));
  // The engine reports 0.9 once the scene is loaded and waits to be activated.
  while (!load->is_done) {
    // A progress of 0.45 gives 0.45 / 0.9 = 0.5, half the bar; the clamp holds anything above 0.9
    // at full.
    if (Slider_OBj) Slider_OBj->set_value(std::clamp(load->progress / 0.9f, 0.0f, 1.0f));
    co_await engine::next_frame();
  }
}

LoadingInstance* LoadingInstance::instance(engine::Engine& engine) {
  return common::instance<LoadingInstance>(engine);
}

void LoadingInstance::start() {
  LoadingInstance* current = instance(engine());
  if (current && current != this) {
    game_object().destroy();
    return;
  }
  common::set_instance(engine(), this);
  engine().dont_destroy_on_load(game_object());
}

}  // namespace Quorvanta
