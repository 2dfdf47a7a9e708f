// The client's entry point. Headless: it runs from the loader (or the chosen scene) for a
// while on the real network and prints what the screen shows. With --window it shows the game
// in a desktop window until the player closes it (or --seconds pass); with --screenshot it runs
// headless and then writes the screen to a PNG, no display needed.
//
//   rummy --settings config/local.json [--scene NAME] [--seconds 3] [--store DIR]
//         [--sign-in MOBILE PASSWORD] [--window] [--screenshot FILE] [--verbose]
//
// The full log goes to a file in the user's state folder ($XDG_STATE_HOME/rummy-client/rummy.log,
// by default ~/.local/state/rummy-client/rummy.log, rotated at 1 MiB with one old file kept as
// rummy.log.1); the terminal shows only warnings and errors, and with --verbose every line.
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
#include "engine/log.h"
#include "engine/platform.h"
#include "session_lobby/session_scenes.h"
#ifdef RUMMY_WITH_SDL
#include "window/offscreen.h"
#include "window/sdl_audio.h"
#include "window/window.h"
#endif

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: rummy [--settings FILE] [--scene NAME] [--seconds S] [--store DIR]\n"
               "             [--sign-in MOBILE PASSWORD] [--window] [--screenshot FILE]\n"
               "             [--verbose]\n");
  return 2;
}

struct SignIn {
  std::string mobile, password;
};

// The log file takes every line; the terminal only what needs the user's eye, unless asked.
// Returns the file's path, or empty when no log is kept.
std::string set_up_log(bool verbose) {
  namespace log = engine::log;
  log::set_terminal(stderr, verbose ? log::Level::kDebug : log::Level::kWarning);
  const auto file = log::default_file();
  if (!file) {
    log::warning("no state folder (HOME is not set): the log is not kept");
    return {};
  }
  if (auto why = log::open_file(*file)) {
    log::warning("the log is not kept: " + *why);
    return {};
  }
  return file->string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string settings_path, scene = Quorvanta::kLoaderScene, store, screenshot;
  std::optional<SignIn> sign_in;
  double seconds = 3;
  bool seconds_given = false, want_window = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      want_window = true;
      continue;
    }
    if (arg == "--verbose") {
      verbose = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    if (arg == "--settings") {
      settings_path = argv[++i];
    } else if (arg == "--scene") {
      scene = argv[++i];
    } else if (arg == "--seconds") {
      seconds = std::strtod(argv[++i], nullptr);
      seconds_given = true;
    } else if (arg == "--store") {
      store = argv[++i];
    } else if (arg == "--screenshot") {
      screenshot = argv[++i];
    } else if (arg == "--sign-in") {
      if (i + 2 >= argc) return usage();
      sign_in = SignIn{argv[i + 1], argv[i + 2]};
      i += 2;
    } else {
      return usage();
    }
  }
#ifndef RUMMY_WITH_SDL
  if (!screenshot.empty()) {
    std::fprintf(stderr, "rummy: built without the window (SDL2): no screenshots\n");
    return 2;
  }
#endif

  const std::string log_file = set_up_log(verbose);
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
  if (!log_file.empty()) std::printf("rummy client: log in %s\n", log_file.c_str());
  if (sign_in)
    app.engine().create_object("TypedSignIn").add_component<app::TypedSignIn>(sign_in->mobile,
                                                                           sign_in->password);
  app.engine().load_scene(scene);

#ifdef RUMMY_WITH_SDL
  if (!screenshot.empty()) {
    app.run_for(seconds);
    if (auto error = window::write_screenshot(app.engine(), screenshot)) {
      std::fprintf(stderr, "rummy: screenshot: %s\n", error->c_str());
      return 1;
    }
    std::printf("rummy client: screenshot of \"%s\" after %g s written to %s\n",
                app.engine().active_scene_name().c_str(), seconds, screenshot.c_str());
    return 0;
  }
  if (want_window) {
    std::string error;
    if (auto win = window::Window::open("Rummy", 1280, 720, &error)) {
      std::printf("rummy client: window open (close it to quit)\n");
      std::string audio_error;
      if (auto audio = window::SdlAudio::open(&audio_error)) {
        engine::Engine& e = app.engine();
        e.shared<engine::Platform>().audio = audio;
        e.add_poller([&e, audio] { audio->set_heard(engine::audio_listener_on(e)); });
      } else {
        engine::log::warning("no sound device (" + audio_error + "): the game runs without sound");
      }
      win->run(app.engine(), seconds_given ? seconds : 0);
      std::printf("%s\n", app::describe_screen(app.engine()).c_str());
      return 0;
    }
    std::printf("rummy client: no window (%s); running headless\n", error.c_str());
  }
#else
  (void)seconds_given;
  if (want_window) std::printf("rummy client: built without the window (SDL2); running headless\n");
#endif
  app.run_for(seconds);
  std::printf("%s\n", app::describe_screen(app.engine()).c_str());
  return 0;
}
