#pragma once
// The running client: one engine with the deployment settings, the network and the platform
// wired in, and the scenes registered by name.
//
//   auto load = common::load_deployment_settings("config/local.json");
//   app::App app(*load.settings);
//   app.engine().load_scene("SampleScene");   // the loader: the app's first scene
//   app.run_for(3.0);                 // three real seconds of frames
//   std::puts(app::describe_screen(app.engine()).c_str());

#include <memory>
#include <string>

#include "common/deployment_settings.h"
#include "engine/engine.h"
#include "net/net_context.h"

namespace app {

class App {
 public:
  // `use_user_stores`: the real client: preferences and the signed-in identity in files in the
  // user's configuration folder, addresses opened on the desktop; off, the stores stay in
  // memory and opened addresses are only recorded (tests).
  explicit App(const common::DeploymentSettings& settings, bool use_user_stores = false);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  engine::Engine& engine() { return engine_; }
  net::NetContext& net() { return net_; }

  // Runs frames on the real clock, about `fps` a second, until `seconds` have passed or the
  // engine is asked to quit.
  void run_for(double seconds, double fps = 60);

 private:
  net::NetContext net_;
  engine::Engine engine_;  // after net_: its tear-down may still cancel requests
};

// Registers every scene the client has under its name.
void register_scenes(engine::Engine& engine);

// What a player would see now, as text: the scene, the texts on screen, the buttons shown and
// how many pictures are drawn.
std::string describe_screen(engine::Engine& engine);

}  // namespace app
