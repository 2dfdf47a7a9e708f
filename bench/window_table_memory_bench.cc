// Resident memory of the client at a table in play, headless or with the window: the real app
// signs the test server's demo player in through the login form, sits at a Point table with the
// server's bots and plays on until its hand is dealt, then reads VmRSS and VmHWM from
// /proc/self/status. bench/memory runs it against a test server of its own.
//
//   window_table_memory_bench --settings config/local.json [--window] [--seconds 40]
//
// Prints one line: "table memory (headless|window): VmRSS N kB, VmHWM N kB"; exits 1 when the
// hand was not dealt in time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/typed_sign_in.h"
#include "common/deployment_settings.h"
#include "engine/engine.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_table/table_connection.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"
#include "window/window.h"

namespace {

std::string status_line(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return line.substr(line.find_first_not_of(" \t", std::strlen(key)));
  return "?";
}

bool dealt(engine::Engine& e) {
  engine::GameObject* object = e.find("TableConnection");
  auto* table = object ? object->get_component<rummy_table::TableConnection>() : nullptr;
  rummy_hand::HandManager* hand = table ? table->hand() : nullptr;
  return hand && hand->canplay && hand->spawnedCards.size() >= 13;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settings_path;
  bool with_window = false;
  double limit = 40;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") with_window = true;
    else if (arg == "--settings" && i + 1 < argc) settings_path = argv[++i];
    else if (arg == "--seconds" && i + 1 < argc) limit = std::strtod(argv[++i], nullptr);
  }
  const common::SettingsLoad load = common::load_deployment_settings(settings_path);
  if (!load.ok()) {
    std::fprintf(stderr, "settings: %s\n", load.error.c_str());
    return 2;
  }
  app::App app(*load.settings);
  engine::Engine& e = app.engine();
  std::unique_ptr<window::Window> win;
  if (with_window) {
    std::string error;
    win = window::Window::open("Rummy", 1280, 720, &error);
    if (!win) {
      std::fprintf(stderr, "no window: %s\n", error.c_str());
      return 2;
    }
  }
  std::fprintf(stderr, "memory: app made%s: VmRSS %s\n", win ? " with its window" : "",
               status_line("VmRSS:").c_str());
  e.create_object("TypedSignIn").add_component<app::TypedSignIn>("9000000001", "demo12345");
  e.load_scene("SampleScene");

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  bool at_table = false;
  while (Clock::now() - start < std::chrono::duration<double>(limit)) {
    std::this_thread::sleep_until(last + std::chrono::milliseconds(16));
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (win) {
      if (!win->step(e, dt)) break;
    } else {
      e.frame(dt);
    }
    // Signed in: a two-seat Point table at the smallest stake, as the lobby hands it over.
    if (!at_table && !e.shared<Quorvanta::Manager>().Token.empty() &&
        e.active_scene_name() == "Main") {
      auto& handoff = e.shared<Quorvanta::RummyScriptable>();
      handoff.no_of_players = "2";
      handoff.boot_value = "10";
      std::fprintf(stderr, "memory: signed in at the home page: VmRSS %s\n",
                   status_line("VmRSS:").c_str());
      e.load_scene("Rummy_13");
      at_table = true;
    }
    if (at_table && dealt(e)) {
      // A few more seconds of play, so that the table is as a player sees it.
      const auto settle = Clock::now();
      while (Clock::now() - settle < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        if (win)
          win->step(e, 1.0 / 60);
        else
          e.frame(1.0 / 60);
      }
      std::printf("table memory (%s): VmRSS %s, VmHWM %s\n", win ? "window" : "headless",
                  status_line("VmRSS:").c_str(), status_line("VmHWM:").c_str());
      return 0;
    }
  }
  std::fprintf(stderr, "the hand was not dealt within %g s (scene \"%s\")\n", limit,
               e.active_scene_name().c_str());
  return 1;
}
