// The client in a real window, as a player uses it: `rummy --window` on an Xvfb display of its
// own, against a test server of its own, driven only by X events (xdotool's clicks and
// typing) and checked only by the display's pixels. It signs in as the demo player, types a
// deposit claim's UTR and amount one right after the other, opens the Add chips screen, then
// joins a Point table, draws from the deck and discards on the open pile.
//
// Where things are drawn comes from a shadow: the same scenes run in this process (the same
// settings, the same server) and drawn off-screen at the window's size; a click goes to the
// middle of the shadow's object, and a step is seen when the window's pixels there look like
// the shadow's. The table's shadow is the bare table scene (it takes no seat); the cards
// dealt and drawn are found in the window's pixels themselves.
//
// Exits with 77 (the suite counts it as skipped, and says why) when no X server can start.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "account_wallet/add_chips.h"
#include "app/app.h"
#include "common/deployment_settings.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/png_codec.h"
#include "engine/ui_button.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "rummy_hand/hand_scene.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/home_page_api_manager.h"
#include "session_lobby/manager.h"
#include "session_lobby/session_scenes.h"
#include "support/offline_settings.h"
#include "support/testserver_control.h"
#include "window/letterbox.h"
#include "window/offscreen.h"
#include "x_display.h"

namespace {

using namespace std::chrono;
using engine::GameObject;
using engine::Texture;
using window::WindowRect;
namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr char kDemoMobile[] = "9000000001";
constexpr char kDemoPassword[] = "demo12345";

// Set by main() before the test runs.
xwindow::XDisplay* g_display = nullptr;
fs::path g_work;

// ------------------------------------------------------------ pixels

struct Rgb {
  int r, g, b;
};
Rgb at(const Texture& t, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
  return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]};
}

template <class Fn>
void each_pixel(const Texture& t, const WindowRect& r, Fn fn) {
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(t.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(t.height, static_cast<int>(r.y + r.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) fn(x, y, at(t, x, y));
}

// The share of the rectangle's pixels that two pictures of one size draw alike (within a
// tolerance for the two renderers' scaling).
double alike(const Texture& a, const Texture& b, const WindowRect& r) {
  int same = 0, all = 0;
  each_pixel(a, r, [&](int x, int y, Rgb p) {
    const Rgb q = at(b, x, y);
    ++all;
    same += std::abs(p.r - q.r) <= 48 && std::abs(p.g - q.g) <= 48 && std::abs(p.b - q.b) <= 48;
  });
  return all ? static_cast<double>(same) / all : 0;
}

// How alike two pictures draw the ink (text, lines) in a rectangle: of the pixels that stand
// out from `b`'s commonest colour there in either picture, the share that both draw alike.
// A field's text that differs by a few characters scores low here though most pixels agree.
struct InkMatch {
  double share = 1;   // of the ink, drawn alike by both
  int differing = 0;  // ink pixels drawn differently
};
InkMatch ink_match(const Texture& a, const Texture& b, const WindowRect& r) {
  std::map<int, int> colours;
  each_pixel(b, r,
             [&](int, int, Rgb p) { ++colours[(p.r / 16) << 8 | (p.g / 16) << 4 | p.b / 16]; });
  if (colours.empty()) return {0, 0};
  const int common = std::max_element(colours.begin(), colours.end(), [](auto& x, auto& y) {
                       return x.second < y.second;
                     })->first;
  const Rgb ground{((common >> 8) & 15) * 16 + 8, ((common >> 4) & 15) * 16 + 8,
                   (common & 15) * 16 + 8};
  auto stands_out = [&](Rgb p) {
    return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 150;
  };
  int both = 0, either = 0;
  each_pixel(b, r, [&](int x, int y, Rgb q) {
    const Rgb p = at(a, x, y);
    if (!stands_out(p) && !stands_out(q)) return;
    ++either;
    both += std::abs(p.r - q.r) <= 64 && std::abs(p.g - q.g) <= 64 && std::abs(p.b - q.b) <= 64;
  });
  return {either ? static_cast<double>(both) / either : 1, either - both};
}

// The share of pixels for which `pred` holds.
template <class Pred>
double share(const Texture& t, const WindowRect& r, Pred pred) {
  int n = 0, all = 0;
  each_pixel(t, r, [&](int, int, Rgb p) {
    ++all;
    n += pred(p) ? 1 : 0;
  });
  return all ? static_cast<double>(n) / all : 0;
}

// The share of pixels that differ clearly from the rectangle's first one: text, a picture.
double ink(const Texture& t, const WindowRect& r) {
  std::optional<Rgb> first;
  return share(t, r, [&](Rgb p) {
    if (!first) first = p;
    return std::abs(p.r - first->r) + std::abs(p.g - first->g) + std::abs(p.b - first->b) > 120;
  });
}

bool card_face(Rgb p) { return p.r > 215 && p.g > 215 && p.b > 215; }
bool felt(Rgb p) { return p.g > p.r + 20 && p.g > p.b + 10; }

// The smallest rectangle inside `within` holding every pixel that differs clearly between
// two pictures; `faces`: only where `b` shows a card's face there (clocks and labels beside
// the cards do not count).
std::optional<WindowRect> changed(const Texture& a, const Texture& b, const WindowRect& within,
                                  bool faces = false) {
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  each_pixel(a, within, [&](int x, int y, Rgb p) {
    const Rgb q = at(b, x, y);
    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 90) return;
    if (faces && !card_face(q)) return;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  });
  if (x1 < 0) return std::nullopt;
  return WindowRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
}

void save(const Texture& t, const std::string& name) {
  const fs::path dir = fs::path(RUMMY_SCREENSHOT_DIR) / "xwindow";
  fs::create_directories(dir);
  const auto png = engine::encode_png(t);
  if (!png.value) return;
  std::ofstream(dir / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.value->data()),
             static_cast<std::streamsize>(png.value->size()));
}

// ------------------------------------------------------------ the shadow

// The client's scenes in this process, drawn off-screen at the window's size.
class Shadow {
 public:
  Shadow(const common::DeploymentSettings& settings, const fs::path& store)
      : app_(settings), screen_(kWidth, kHeight) {
    app_.engine().shared<engine::Platform>().use_config_folder(store);
  }
  engine::Engine& engine() { return app_.engine(); }

  void frame() {
    app_.net().run_until([] { return false; }, milliseconds(3));
    engine().frame(1.0 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  bool until(const std::function<bool()>& done, milliseconds limit = seconds(20)) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
      if (steady_clock::now() > deadline) return false;
      frame();
    }
    return true;
  }
  const Texture& draw() {
    shot_ = screen_.draw(engine());
    return shot_;
  }
  const Texture& shot() const { return shot_; }

  GameObject* find(const char* name, GameObject* within = nullptr) {
    return within ? within->find_descendant(name) : engine().find_any(name);
  }
  bool shown(const char* name, GameObject* within = nullptr) {
    GameObject* o = find(name, within);
    return o && o->active_in_hierarchy();
  }
  // Where a UI object lies in the window (inside the list that clips it).
  std::optional<WindowRect> rect(const GameObject* o) {
    if (!o || !o->active_in_hierarchy()) return std::nullopt;
    const auto box = engine::ui_box(*o);
    if (!box) return std::nullopt;
    const engine::ScreenRect r = box->clip ? box->rect.intersect(*box->clip) : box->rect;
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return letterbox().to_window(r);
  }
  std::optional<WindowRect> rect(const char* name, GameObject* within = nullptr) {
    return rect(find(name, within));
  }
  // A world point as the window shows it.
  engine::Vec2 window_point(engine::Vec3 world) {
    const engine::Camera* camera = engine::find_main_camera(engine());
    return letterbox().design_to_window(camera ? engine::world_to_design(*camera, world)
                                               : engine::Vec2{});
  }
  // A press and release at the object's middle, as the window's feed gives them.
  bool tap(const GameObject* o) {
    const auto box = o && o->active_in_hierarchy() ? engine::ui_box(*o) : std::nullopt;
    if (!box) return false;
    const engine::Vec2 p = box->rect.center();
    engine().input().queue_mouse_down(p);
    engine().input().queue_touch(engine::TouchPhase::kBegan, p);
    frame();
    engine().input().queue_mouse_up(p);
    engine().input().queue_touch(engine::TouchPhase::kEnded, p);
    frames(3);
    return true;
  }
  bool tap(const char* name, GameObject* within = nullptr) { return tap(find(name, within)); }
  void type(engine::InputField& field, const std::string& text) {
    field.select();
    engine().input().queue_text(text);
    frames(2);
  }

  static window::Letterbox letterbox() { return window::Letterbox::fit(kWidth, kHeight); }

 private:
  app::App app_;
  window::Offscreen screen_;
  Texture shot_;
};

std::string px(float v) { return std::to_string(static_cast<int>(v)); }
engine::Vec2 middle(const WindowRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// ------------------------------------------------------------ the test

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_display, nullptr);
    for (const char* old :
         {"window-store", "shadow-store", "table-store", "client.log", "testserver.log"})
      fs::remove_all(g_work / old);
    start_server();
    if (HasFatalFailure()) return;
    // The client and the shadow read the same settings file and the same overrides.
    setenv("RUMMY_API_BASE", (server_->url() + "/").c_str(), 1);
    setenv("RUMMY_SOCKET_URL", server_->url().c_str(), 1);
    const auto load = common::load_deployment_settings(RUMMY_SOURCE_DIR "/config/local.json");
    ASSERT_TRUE(load.ok()) << load.error;
    settings_ = *load.settings;
    // A quick start and slow bots, so the table deals at once and the pile stays ours a while.
    ASSERT_EQ(
        server_->post("/game/settings", R"({"startSeconds":1,"thinkMs":6000,"seed":7})").status,
        200);

    client_ = xwindow::Child::start(
        {RUMMY_CLIENT, "--settings", RUMMY_SOURCE_DIR "/config/local.json", "--window", "--store",
         (g_work / "window-store").string(), "--seconds", "170"},
        {"DISPLAY=" + g_display->name(), "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
         "SDL_AUDIODRIVER=dummy"},
        (g_work / "client.log").string());
    ASSERT_TRUE(client_);
    window_ = g_display->find_window("Rummy", seconds(20));
    ASSERT_TRUE(window_) << "no window on " << g_display->name() << "; " << log("client.log");
    ASSERT_EQ(window_->width, kWidth);
    ASSERT_EQ(window_->height, kHeight);
  }
  void TearDown() override {
    if (HasFailure() && window_) save(grab(), "failed");
    client_.reset();
    server_process_.reset();
  }

  void start_server() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    server_process_ =
        xwindow::Child::start({"node", RUMMY_SOURCE_DIR "/testserver/server.js", "--port", "0",
                               "--control-port", "0", "--relay-port", "0"},
                              {}, (g_work / "testserver.log").string(), fds[1]);
    close(fds[1]);
    ASSERT_TRUE(server_process_);
    std::string url, relay, control;
    const auto limit = steady_clock::now() + seconds(20);
    while (auto line = xwindow::read_line(fds[0], limit)) {
      const auto space = line->find(' ');
      const std::string key = line->substr(0, space), value = line->substr(space + 1);
      if (key == "listening") url = value;
      if (key == "relay") relay = value;
      if (key == "control") {
        control = value;
        break;
      }
    }
    close(fds[0]);
    ASSERT_FALSE(control.empty()) << "the test server did not start: " << log("testserver.log");
    setenv("RUMMY_TESTSERVER_URL", url.c_str(), 1);
    setenv("RUMMY_TESTSERVER_RELAY", relay.c_str(), 1);
    setenv("RUMMY_TESTSERVER_CONTROL", control.c_str(), 1);
    server_ = testing_support::TestServer::from_env();
    ASSERT_TRUE(server_);
  }

  std::string log(const char* name) {
    std::ifstream in(g_work / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }

  Texture grab() { return g_display->grab(*window_); }

  // Polls the window's pixels until `seen` holds for them; the last picture is kept.
  bool see(const std::string& step, const std::function<bool(const Texture&)>& seen,
           milliseconds limit = seconds(20)) {
    const auto deadline = steady_clock::now() + limit;
    for (;;) {
      last_ = grab();
      if (seen(last_)) {
        save(last_, step);
        return true;
      }
      if (steady_clock::now() > deadline || !client_->running()) {
        save(last_, step + "-not-seen");
        return false;
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
  }
  // The window shows what the shadow drew in each of these rectangles. `exact`: its ink to a
  // few pixels (a field's text, where one character more or less is the fault to see; the
  // blinking caret is waited out).
  bool see_like(const std::string& step, const Shadow& shadow, const std::vector<WindowRect>& where,
                milliseconds limit = seconds(20), bool exact = false) {
    const bool seen = see(
        step,
        [&](const Texture& t) {
          for (const WindowRect& r : where) {
            const InkMatch ink = ink_match(t, shadow.shot(), r);
            if (alike(t, shadow.shot(), r) < 0.9 || ink.share < 0.9) return false;
            if (exact && ink.differing > 12) return false;
          }
          return true;
        },
        limit);
    std::printf("real window: %s %s, %s\n", step.c_str(), seen ? "seen" : "not seen",
                likeness(shadow, where).c_str());
    return seen;
  }
  std::string likeness(const Shadow& shadow, const std::vector<WindowRect>& where) {
    std::string out;
    for (const WindowRect& r : where) {
      const InkMatch ink = ink_match(last_, shadow.shot(), r);
      out += " " + std::to_string(alike(last_, shadow.shot(), r)).substr(0, 4) + "/" +
             std::to_string(ink.share).substr(0, 4) + "/" + std::to_string(ink.differing);
    }
    return "alike (pixels/ink/ink pixels differing):" + out;
  }

  // X events at window points.
  std::vector<std::string> move_to(engine::Vec2 p) {
    return {"mousemove", px(window_->x + p.x), px(window_->y + p.y)};
  }
  bool click(const WindowRect& r) {
    std::vector<std::string> args = move_to(middle(r));
    args.insert(args.end(), {"click", "1"});
    return g_display->xdotool(args);
  }
  // A click on each field and its text typed, with no pause between fields: one xdotool run,
  // its keys as key strokes ("type" would take the rest of the command as its text).
  bool type_into(const std::vector<std::pair<WindowRect, std::string>>& fields) {
    std::vector<std::string> args;
    for (const auto& [field, text] : fields) {
      const auto to = move_to(middle(field));
      args.insert(args.end(), to.begin(), to.end());
      args.insert(args.end(), {"click", "1", "key", "--delay", "1"});
      for (char c : text) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << "a key of its own name";
        args.emplace_back(1, c);
      }
    }
    return g_display->xdotool(args);
  }
  bool type_into(const WindowRect& field, const std::string& text) {
    return type_into({{field, text}});
  }
  bool drag(engine::Vec2 from, engine::Vec2 to) {
    std::vector<std::string> args = move_to(from);
    args.insert(args.end(), {"mousedown", "1", "sleep", "0.1"});
    for (int i = 1; i <= 5; ++i) {
      const float t = static_cast<float>(i) / 5;
      const auto step = move_to({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      args.insert(args.end(), step.begin(), step.end());
      args.insert(args.end(), {"sleep", "0.05"});
    }
    args.insert(args.end(), {"mouseup", "1"});
    return g_display->xdotool(args);
  }

  std::optional<testing_support::TestServer> server_;
  std::unique_ptr<xwindow::Child> server_process_, client_;
  std::optional<xwindow::WindowPlace> window_;
  common::DeploymentSettings settings_;
  Texture last_;
};

TEST_F(RealWindow, SignInWalletFormsAddChipsAndAPointTableDrawAndDiscard) {
  Shadow shadow(settings_, g_work / "shadow-store");

  // --- the login form, with nobody stored
  shadow.engine().load_scene(Quorvanta::kLoaderScene);
  Quorvanta::HomePageAPIManager* home = nullptr;
  ASSERT_TRUE(shadow.until([&] {
    home = Quorvanta::HomePageAPIManager::Instance(shadow.engine());
    return home && home->LogInDetail.LogInPnl &&
           home->LogInDetail.LogInPnl->active_in_hierarchy() &&
           home->LogInDetail.MobileInputfield && home->LogInDetail.MobileInputfield->can_interact();
  }));
  shadow.frames(90);  // the panel's pop-up
  engine::InputField& mobile = *home->LogInDetail.MobileInputfield;
  engine::InputField& password = *home->LogInDetail.PasswordInputfield;
  GameObject* login = shadow.find("LoginButton", home->LogInDetail.LogInPnl.get());
  shadow.draw();
  const auto mobile_at = shadow.rect(&mobile.game_object());
  const auto password_at = shadow.rect(&password.game_object());
  const auto login_at = shadow.rect(login);
  ASSERT_TRUE(mobile_at && password_at && login_at);
  ASSERT_TRUE(see_like("01-login-form", shadow, {*mobile_at, *password_at, *login_at}))
      << likeness(shadow, {*mobile_at, *password_at, *login_at});

  // Each field clicked and typed, its text seen before the next.
  shadow.type(mobile, kDemoMobile);
  shadow.draw();
  ASSERT_TRUE(type_into(*mobile_at, kDemoMobile));
  ASSERT_TRUE(see_like("02-login-mobile", shadow, {*mobile_at}, seconds(10), true))
      << likeness(shadow, {*mobile_at});
  shadow.type(password, kDemoPassword);
  shadow.draw();
  ASSERT_TRUE(type_into(*password_at, kDemoPassword));
  ASSERT_TRUE(see_like("02-login-password", shadow, {*mobile_at, *password_at}, seconds(10), true))
      << likeness(shadow, {*mobile_at, *password_at});

  // --- the home page
  ASSERT_TRUE(shadow.tap(login));
  ASSERT_TRUE(shadow.until([&] {
    return home->homepage && home->homepage->active_in_hierarchy() &&
           !shadow.engine().shared<Quorvanta::Manager>().Id.empty();
  }));
  shadow.frames(90);
  ASSERT_TRUE(click(*login_at));
  // The first visit may offer the welcome bonus's days over the page: closed like a player.
  if (shadow.shown("DailyRewardPanel")) {
    shadow.draw();
    const auto close = shadow.rect("RewardCloseButton");
    ASSERT_TRUE(close);
    ASSERT_TRUE(see_like("03-welcome-bonus", shadow, {*close})) << likeness(shadow, {*close});
    ASSERT_TRUE(shadow.tap("RewardCloseButton"));
    shadow.frames(60);
    ASSERT_TRUE(click(*close));
  }
  shadow.draw();
  const auto point_button = shadow.rect("PointRummyButton");
  const auto deposit_button = shadow.rect("Deposit");
  const auto chips_button = shadow.rect("AddChips");
  ASSERT_TRUE(point_button && deposit_button && chips_button);
  ASSERT_TRUE(see_like("04-home", shadow, {*point_button, *deposit_button, *chips_button}))
      << likeness(shadow, {*point_button, *deposit_button, *chips_button});

  // --- the deposit form: the UTR and the amount typed at once, each in its own field
  ASSERT_TRUE(shadow.tap("Deposit"));
  shadow.frames(60);
  GameObject* deposit = shadow.find("AddCashPanel");
  ASSERT_TRUE(deposit && deposit->active_in_hierarchy());
  auto* utr = shadow.find("UTR", deposit)->get_component<engine::InputField>();
  auto* amount = shadow.find("Amount", deposit)->get_component<engine::InputField>();
  ASSERT_TRUE(utr && amount);
  shadow.draw();
  const auto utr_at = shadow.rect(&utr->game_object());
  const auto amount_at = shadow.rect(&amount->game_object());
  const auto deposit_close = shadow.rect("Close", deposit);
  ASSERT_TRUE(utr_at && amount_at && deposit_close);
  ASSERT_TRUE(click(*deposit_button));
  ASSERT_TRUE(see_like("05-deposit-form", shadow, {*utr_at, *amount_at}))
      << likeness(shadow, {*utr_at, *amount_at});
  shadow.type(*utr, "12345678901");
  shadow.type(*amount, "2200");
  shadow.draw();
  // Typed one right after the other, faster than a frame: each field keeps its own text.
  ASSERT_TRUE(type_into({{*utr_at, "12345678901"}, {*amount_at, "2200"}}));
  ASSERT_TRUE(see_like("06-deposit-typed", shadow, {*utr_at, *amount_at}, seconds(10), true))
      << "the UTR and the amount each hold their own text; "
      << likeness(shadow, {*utr_at, *amount_at});
  ASSERT_TRUE(shadow.tap("Close", deposit));
  shadow.frames(60);
  shadow.draw();
  ASSERT_TRUE(click(*deposit_close));
  ASSERT_TRUE(see_like("06-deposit-closed", shadow, {*chips_button}))
      << likeness(shadow, {*chips_button});

  // --- Add chips: the server's three plans
  ASSERT_TRUE(shadow.tap("AddChips"));
  auto* chips = shadow.engine().find_component<account_wallet::AddChips>();
  ASSERT_NE(chips, nullptr);
  std::vector<GameObject*> plans;
  ASSERT_TRUE(shadow.until([&] {
    plans.clear();
    if (GameObject* rows = chips->content.get())
      for (std::size_t i = 0; i < rows->child_count(); ++i)
        if (rows->child(i)->active_self()) plans.push_back(rows->child(i));
    return plans.size() >= 3;
  }));
  shadow.frames(60);
  EXPECT_EQ(plans.size(), 3u);
  shadow.draw();
  std::vector<WindowRect> plan_rows;
  for (GameObject* row : plans)
    if (auto r = shadow.rect(row)) plan_rows.push_back(*r);
  ASSERT_EQ(plan_rows.size(), plans.size()) << "every plan row is on the screen";
  const auto chips_close = shadow.rect("Close", shadow.find("AddChipPanel"));
  ASSERT_TRUE(chips_close);
  ASSERT_TRUE(click(*chips_button));
  ASSERT_TRUE(see_like("07-add-chips", shadow, plan_rows)) << likeness(shadow, plan_rows);
  // Each row shows a plan, not an empty box.
  for (const WindowRect& r : plan_rows) EXPECT_GT(ink(last_, r), 0.02) << "a plan row is blank";
  ASSERT_TRUE(shadow.tap("Close", shadow.find("AddChipPanel")));
  shadow.frames(60);
  shadow.draw();
  ASSERT_TRUE(click(*chips_close));
  ASSERT_TRUE(see_like("07-add-chips-closed", shadow, {*point_button}))
      << likeness(shadow, {*point_button});

  // --- the Point lobby and a table
  ASSERT_TRUE(shadow.tap("PointRummyButton"));
  ASSERT_TRUE(shadow.until([&] { return shadow.engine().active_scene_name() == "Join_Table"; }));
  shadow.frames(60);
  shadow.draw();
  const auto players2 = shadow.rect("Players2");
  const auto play = shadow.rect("PlayButton");
  ASSERT_TRUE(players2 && play);
  ASSERT_TRUE(click(*point_button));
  ASSERT_TRUE(see_like("08-lobby", shadow, {*players2, *play}))
      << likeness(shadow, {*players2, *play});
  ASSERT_TRUE(shadow.tap("Players2"));
  ASSERT_TRUE(shadow.tap("PlayButton"));
  auto* lobby = shadow.engine().find_component<Quorvanta::APIManager>();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(shadow.until([&] { return !lobby->listofroom.empty() && lobby->listofroom[0]; }));
  shadow.frames(60);
  shadow.draw();
  GameObject* join = shadow.find("Join", lobby->listofroom[0].get());
  const auto join_at = shadow.rect(join);
  ASSERT_TRUE(join_at);
  ASSERT_TRUE(click(*players2));
  std::this_thread::sleep_for(milliseconds(100));
  ASSERT_TRUE(click(*play));
  ASSERT_TRUE(see_like("09-lobby-tables", shadow, {*join_at})) << likeness(shadow, {*join_at});
  ASSERT_TRUE(click(*join_at));

  // The table's places, from the bare table scene (no server: it takes no seat).
  Shadow table(test_support::offline_settings(settings_.api_access_token), g_work / "table-store");
  table.engine().load_scene("Rummy_13");
  table.frames(30);
  table.draw();
  GameObject* deck = table.find("placeholderCard");
  GameObject* pile = table.find("Discard_Area");
  GameObject* first_slot = table.find("CardPosition (0)");
  GameObject* last_slot = table.find("CardPosition (13)");
  ASSERT_TRUE(deck && pile && first_slot && last_slot);
  const engine::Vec2 deck_at = table.window_point(deck->position());
  const engine::Vec2 pile_at = table.window_point(pile->position());
  // The hand's band: from the first slot to the last one moved past the five gaps between
  // six groups, a card's height above and below; the pile: a card around its place.
  auto window_rect = [&](engine::Vec3 world_low_left, engine::Vec3 world_up_right) {
    const engine::Vec2 a = table.window_point(world_low_left);
    const engine::Vec2 b = table.window_point(world_up_right);
    const float x0 = std::clamp(std::min(a.x, b.x), 0.0f, static_cast<float>(kWidth));
    const float x1 = std::clamp(std::max(a.x, b.x), 0.0f, static_cast<float>(kWidth));
    const float y0 = std::clamp(std::min(a.y, b.y), 0.0f, static_cast<float>(kHeight));
    const float y1 = std::clamp(std::max(a.y, b.y), 0.0f, static_cast<float>(kHeight));
    return WindowRect{x0, y0, x1 - x0, y1 - y0};
  };
  using rummy_hand::kCardHeight;
  using rummy_hand::kCardWidth;
  const engine::Vec3 first = first_slot->position(), last = last_slot->position();
  const WindowRect band = window_rect({first.x - kCardWidth, first.y - kCardHeight, 0},
                                      {last.x + 5 + kCardWidth, first.y + kCardHeight, 0});
  const engine::Vec3 p = pile->position();
  const WindowRect pile_rect = window_rect({p.x - kCardWidth * 0.4f, p.y - kCardHeight * 0.4f, 0},
                                           {p.x + kCardWidth * 0.4f, p.y + kCardHeight * 0.4f, 0});
  const float card_h = band.height / 2;

  // The felt, then the dealt hand.
  ASSERT_TRUE(see("10-table", [&](const Texture& t) {
    return share(t, WindowRect{0, 0, kWidth, kHeight}, felt) > 0.4;
  })) << "the table's felt is green";
  Texture dealt;
  ASSERT_TRUE(see(
      "11-dealt",
      [&](const Texture& t) {
        const bool cards = share(t, band, card_face) > 0.1;
        const bool settled = cards && !dealt.pixels.empty() && !changed(dealt, t, band, true) &&
                             !changed(t, dealt, band, true);
        dealt = t;
        return settled;
      },
      seconds(30)))
      << "the hand's cards";

  // Draw from the deck: a fourteenth card comes to the hand.
  std::optional<WindowRect> drawn;
  Texture before_draw = dealt;
  for (int attempt = 0; attempt < 6 && !drawn; ++attempt) {
    ASSERT_TRUE(click(WindowRect{deck_at.x - 2, deck_at.y - 2, 4, 4}));
    Texture previous;
    see(
        "12-drawn",
        [&](const Texture& t) {
          const auto change = changed(before_draw, t, band, true);
          const bool settled =
              change && !previous.pixels.empty() && !changed(previous, t, band, true);
          previous = t;
          if (settled && share(t, *change, card_face) > 0.2) drawn = change;
          return drawn.has_value();
        },
        seconds(3));
  }
  ASSERT_TRUE(drawn) << "no card came from the deck";
  const Texture with_drawn = last_;

  // Discard it: dragged onto the open pile, the pile shows it and the hand is as dealt again.
  // The draw puts the card last: the right end of what changed, a little inside.
  const engine::Vec2 from{drawn->x + drawn->width - 0.2f * card_h, drawn->y + drawn->height / 2};
  ASSERT_TRUE(drag(from, pile_at));
  ASSERT_TRUE(see(
      "13-discarded",
      [&](const Texture& t) {
        const bool pile_changed = changed(with_drawn, t, pile_rect).has_value();
        const bool hand_back =
            !changed(before_draw, t, band, true) && !changed(t, before_draw, band, true);
        return pile_changed && hand_back && share(t, pile_rect, card_face) > 0.3;
      },
      seconds(10)))
      << "the discarded card on the open pile";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  g_work = fs::path(RUMMY_WORK_DIR);
  fs::create_directories(g_work);
  fs::remove_all(fs::path(RUMMY_SCREENSHOT_DIR) / "xwindow");
  std::string why;
  auto display = xwindow::XDisplay::start(kWidth, kHeight, (g_work / "xvfb.log").string(), &why);
  if (!display) {
    std::printf("SKIPPED: the real-window test needs an X server: %s\n", why.c_str());
    return 77;
  }
  if (!display->xdotool({"version"})) {
    std::printf("SKIPPED: the real-window test needs xdotool (scripts/setup installs it)\n");
    return 77;
  }
  g_display = display.get();
  // The shadows draw with SDL too, on surfaces of their own; no display of theirs.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int result = RUN_ALL_TESTS();
  g_display = nullptr;
  return result;
}
