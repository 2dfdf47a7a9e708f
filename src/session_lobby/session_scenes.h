#pragma once
// The scenes of the start-up, built in code:
//
//   "SampleScene"          the loader, the app's first scene: the loading bar of "Main" and the
//                          kept objects of the run (InternetCheck under LoadingInstance)
//   "Main", "OPTHomePage"  the home scene: the first-visit bar, the login screen (login,
//                          sign-up, one-time code, forgotten password), the home page with
//                          its account forms and welcome-bonus days, the main menu and the
//                          restricted panel; "Main" is its first visit, every return
//                          (a table, a lobby, a forced logout) loads "OPTHomePage"
//
// Other subsystems add their parts of the home scene (the account panels, the profile
// object) without this folder knowing them: the app puts a builder into
// engine.shared<HomeSceneParts>() before the first scene loads, and every build of the home
// scene runs the builders in order, after the login screen, the home page and the main menu
// exist and before any object wakes:
//
//   engine.shared<Quorvanta::HomeSceneParts>().builders.push_back(
//       [](engine::Engine& e, Quorvanta::HomeScene& home) {
//         auto& profile = e.create_object("ProfilePanel", home.login_canvas.get());
//         home.menu->MainPanelDetial.Profile = engine::Ref<engine::GameObject>(profile);
//       });

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "session_lobby/home_page_api_manager.h"
#include "session_lobby/loading_home.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/otp_manager.h"
#include "session_lobby/scene_controller.h"
#include "session_lobby/set_home_page_details.h"

namespace Quorvanta {

inline constexpr const char* kLoaderScene = "SampleScene";
inline constexpr const char* kHomeScene = "OPTHomePage";

// The objects of a home scene that other parts hang their objects on or read.
struct HomeScene {
  engine::GameObject* root = nullptr;               // the scene's root
  engine::Ref<engine::GameObject> login_canvas;     // "LoginCanvas": everything after the bar
  engine::Ref<engine::GameObject> login_panel;      // "LoginPanel" (loginpanel)
  engine::Ref<engine::GameObject> home_page;        // "HomePage" (homepage), hidden at first
  engine::Ref<engine::GameObject> restrict_panel;   // "Restrictpanelopen"
  engine::Ref<HomePageAPIManager> manager;
  engine::Ref<LoadingHome> loading;
  engine::Ref<OtpManager> otp;
  engine::Ref<SetHomePageDetails> details;  // on home_page
  engine::Ref<MainController> menu;         // its MainPanelDetial takes the account panels
};

struct HomeSceneParts {
  std::vector<std::function<void(engine::Engine&, HomeScene&)>> builders;
};

// "SampleScene", "Main" and "OPTHomePage".
void register_session_scenes(engine::Engine& engine);

void build_loader_scene(engine::Engine& engine, engine::GameObject& root);
// The home scene, with the parts of engine.shared<HomeSceneParts>().
HomeScene build_home_scene(engine::Engine& engine, engine::GameObject& root);

}  // namespace Quorvanta
