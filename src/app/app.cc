#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>
#include <vector>

#include "account_wallet/account_scenes.h"
#include "common/backend.h"
#include "common/popup_message.h"
#include "engine/desktop_url_opener.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sprite_renderer.h"
#include "engine/stores.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "net/http_beast_client.h"
#include "net/socketio_client.h"
#include "rummy_table/table_scene.h"
#include "session_lobby/lobby_scenes.h"
#include "session_lobby/manager.h"
#include "session_lobby/session_scenes.h"

namespace app {

App::App(const common::DeploymentSettings& settings, bool use_user_stores) {
  auto& backend = engine_.shared<common::Backend>();
  backend.settings = settings;
  net::HttpOptions options;
  options.allow_plain_http = settings.allow_plain_http;
  options.extra_ca_file = settings.extra_ca_file;
  backend.http = std::make_shared<net::BeastHttpClient>(net_, options);
  if (!settings.socket_url.empty()) {
    net::SocketIoOptions socket_options;
    socket_options.extra_ca_file = settings.extra_ca_file;
    backend.make_socket = [this, url = settings.socket_url,
                           socket_options](const std::string& namespace_name) {
      return net::make_own_socket(net_, url, namespace_name, socket_options);
    };
  }
  engine_.add_poller([this] { net_.poll(); });
  engine_.set_wall_clock(std::make_shared<engine::SystemWallClock>());

  if (use_user_stores) {
    engine_.shared<engine::Platform>().url_opener = std::make_shared<engine::DesktopUrlOpener>();
    if (auto folder = engine::user_config_folder())
      engine_.shared<engine::Platform>().use_config_folder(*folder);
    else
      engine::log::warning("no configuration folder: settings are kept for this run only");
  }

  // The session record carries the API access token for every request's header, as the
  // loader puts it there at start.
  engine_.shared<Quorvanta::Manager>().TokenLogIn = settings.api_access_token;
  register_scenes(engine_);
}

App::~App() {
  // Requests still in flight are cancelled before the engine they report to goes.
  engine_.shared<common::Backend>().http.reset();
}

void App::run_for(double seconds, double fps) {
  // The real clock: each frame gets the time that really passed, and the loop waits out the
  // rest of a frame's share so the network has time to answer.
  using Clock = std::chrono::steady_clock;
  const auto frame_time = std::chrono::duration<double>(1.0 / fps);
  const auto start = Clock::now();
  auto last = start;
  while (!engine_.quit_requested() &&
         Clock::now() - start < std::chrono::duration<double>(seconds)) {
    const auto next = last + std::chrono::duration_cast<Clock::duration>(frame_time);
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    engine_.frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

void register_scenes(engine::Engine& engine) {
  // The loader, the first visit of the home scene ("Main") and every return to it.
  Quorvanta::register_session_scenes(engine);
  Quorvanta::register_lobby_scenes(engine);
  rummy_table::register_table_scenes(engine);
  // The profile object and the profile panel in every build of the home scene.
  account_wallet::add_account_scene_parts(engine);
  // The pop-up messages of every scene are drawn over all of them.
  common::install_popup_layer(engine);
}

namespace {

void walk(engine::GameObject& obj, std::vector<std::string>& texts,
          std::vector<std::string>& buttons, int& sprites) {
  if (!obj.active_in_hierarchy()) return;
  if (auto* text = obj.get_component<engine::Text>(); text && text->enabled() &&
                                                     !text->text().empty())
    texts.push_back(text->text());
  if (auto* button = obj.get_component<engine::Button>(); button && button->enabled())
    buttons.push_back(obj.name());
  if (auto* sprite = obj.get_component<engine::SpriteRenderer>(); sprite && sprite->enabled())
    ++sprites;
  for (std::size_t i = 0; i < obj.child_count(); ++i)
    walk(*obj.child(i), texts, buttons, sprites);
}

std::string join(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (const auto& s : items) {
    if (!out.empty()) out += ", ";
    out += "\"" + s + "\"";
  }
  return out;
}

}  // namespace

std::string describe_screen(engine::Engine& engine) {
  std::vector<std::string> texts, buttons;
  int sprites = 0;
  walk(engine.persistent_root(), texts, buttons, sprites);
  walk(engine.scene_root(), texts, buttons, sprites);
  std::ostringstream out;
  out << "scene \"" << engine.active_scene_name() << "\" at " << engine.time() << " s: "
      << sprites << " pictures; texts: " << join(texts) << "; buttons: " << join(buttons);
  return out.str();
}

}  // namespace app
