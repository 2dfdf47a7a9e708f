// The client's entry point. Headless: it runs the chosen scene for a while on the real network
// and prints what the screen shows.
//
//   rummy --settings config/local.json [--scene Rummy_13] [--seconds 3]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "common/deployment_settings.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: rummy [--settings FILE] [--scene NAME] [--seconds S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settings_path, scene = "Rummy_13";
  double seconds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--settings")
      settings_path = argv[++i];
    else if (arg == "--scene")
      scene = argv[++i];
    else if (arg == "--seconds")
      seconds = std::strtod(argv[++i], nullptr);
    else
      return usage();
  }

  const common::SettingsLoad load = common::load_deployment_settings(settings_path);
  if (!load.ok()) {
    std::fprintf(stderr, "rummy: settings: %s\n", load.error.c_str());
    return 2;
  }
  app::App app(*load.settings, /*use_user_stores=*/true);
  if (!app.engine().has_scene(scene)) {
    std::fprintf(stderr, "rummy: no scene named \"%s\"\n", scene.c_str());
    return 2;
  }
  std::printf("rummy client: REST API %s, game server %s\n", load.settings->api_base.c_str(),
              load.settings->socket_url.c_str());
  app.engine().load_scene(scene);
  app.run_for(seconds);
  std::printf("%s\n", app::describe_screen(app.engine()).c_str());
  return 0;
}
