// The client's entry point. Headless: it runs from the loader (or the chosen scene) for a
// while on the real network and prints what the screen shows.
//
//   rummy --settings config/local.json [--scene NAME] [--seconds 3] [--store DIR]
//         [--sign-in MOBILE PASSWORD]
//
// --store keeps the preferences and the signed-in identity in DIR instead of the user's
// configuration folder. --sign-in types the number and the password into the login form once
// it shows, and presses Login.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/typed_sign_in.h"
#include "common/deployment_settings.h"
#include "engine/platform.h"
#include "session_lobby/session_scenes.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: rummy [--settings FILE] [--scene NAME] [--seconds S] [--store DIR]\n"
               "             [--sign-in MOBILE PASSWORD]\n");
  return 2;
}

struct SignIn {
  std::string mobile, password;
};

}  // namespace

int main(int argc, char** argv) {
  std::string settings_path, scene = Quorvanta::kLoaderScene, store;
  std::optional<SignIn> sign_in;
  double seconds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--settings") {
      settings_path = argv[++i];
    } else if (arg == "--scene") {
      scene = argv[++i];
    } else if (arg == "--seconds") {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (arg == "--store") {
      store = argv[++i];
    } else if (arg == "--sign-in") {
      if (i + 2 >= argc) return usage();
      sign_in = SignIn{argv[i + 1], argv[i + 2]};
      i += 2;
    } else {
      return usage();
    }
  }

  const common::SettingsLoad load = common::load_deployment_settings(settings_path);
  if (!load.ok()) {
    std::fprintf(stderr, "rummy: settings: %s\n", load.error.c_str());
    return 2;
  }
  app::App app(*load.settings, /*use_user_stores=*/store.empty());
  if (!store.empty()) app.engine().shared<engine::Platform>().use_config_folder(store);
  if (!app.engine().has_scene(scene)) {
    std::fprintf(stderr, "rummy: no scene named \"%s\"\n", scene.c_str());
    return 2;
  }
  std::printf("rummy client: REST API %s, game server %s\n", load.settings->api_base.c_str(),
              load.settings->socket_url.c_str());
  if (sign_in)
    app.engine().create_object("TypedSignIn").add_component<app::TypedSignIn>(sign_in->mobile,
                                                                           sign_in->password);
  app.engine().load_scene(scene);
  app.run_for(seconds);
  std::printf("%s\n", app::describe_screen(app.engine()).c_str());
  return 0;
}
