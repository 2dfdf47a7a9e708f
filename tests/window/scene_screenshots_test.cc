// A screenshot of every registered scene, and of a dealt hand, written into the build folder's
// screenshots/ so a person can look at them; each must be a readable PNG that shows something.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/app.h"
#include "app/screens_fixture.h"
#include "engine/png_codec.h"
#include "rummy_hand/hand_fixture.h"
#include "support/offline_settings.h"
#include "window/offscreen.h"

namespace {

common::DeploymentSettings local_settings() {
  return test_support::offline_settings(std::string(128, 'a'));
}

// The folder is a macro set by the build. Creating it again when it exists is no error, so every
// caller can ask for a path without any setup.
std::filesystem::path screenshot_dir() {
  std::filesystem::path dir = RUMMY_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

// Reads a written screenshot back; the number of distinct colours in it (0: unreadable).
std::size_t colours_in(const std::filesystem::path& file, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto png = engine::decode_png(bytes);
  // A file that does not decode or has the wrong size counts as 0 colours, so the callers' minimum
  // also checks the dimensions.
  if (!png.value || png.value->width != width || png.value->height != height) return 0;
  std::set<std::uint32_t> seen;
  const auto& px = png.value->pixels;
  // Looks at every seventh pixel, four bytes each, and stops at 1000 colours, far above any
  // minimum asked for. Neither 1280 nor 1920 divides by 7, so the sampled columns shift from row
  // to row.
  for (std::size_t i = 0; i + 3 < px.size() && seen.size() < 1000; i += 4 * 7)
    seen.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  return seen.size();
}

TEST(SceneScreenshots, EveryRegisteredSceneIsWrittenToAPng) {
  app::App app(local_settings());
  const std::vector<std::string> names = app.engine().scene_names();
  // Without this an empty list would pass, as the loop would check nothing.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    app.engine().load_scene(name);
    // One simulated second, so the picture shows the scene after its start and not its very first
    // frame.
    for (int i = 0; i < 60; ++i) app.engine().frame(1.0 / 60);
    const std::filesystem::path file = screenshot_dir() / ("scene_" + name + ".png");
    // The result holds a message on failure and is empty on success.
    const auto error = window::write_screenshot(app.engine(), file.string(), 1280, 720);
    ASSERT_FALSE(error) << *error;
    EXPECT_GT(colours_in(file, 1280, 720), 8u) << "more than a blank screen";
  }
}

class DealtHandScreenshot : public rummy_hand::testing::HandFixture {};

TEST_F(DealtHandScreenshot, IsWrittenAtTheDesignSize) {
  deal({"rp2", "rp3", "rp4", "bl5", "bl6", "bl7", "rs9", "bp2", "bp3", "jkr1", "bp5", "bpk",
        "rsq"},
       "rs5");
  ASSERT_TRUE(gm().canplay);
  run_for(1);
  const std::filesystem::path file = screenshot_dir() / "dealt_hand.png";
  const auto error = window::write_screenshot(engine, file.string());
  ASSERT_FALSE(error) << *error;
  // No size was passed above, so this also pins the default to 1920 x 1080; another size would
  // count as 0.
  EXPECT_GT(colours_in(file, 1920, 1080), 30u);
}

TEST(Screenshot, AnUnwritablePathOrSizeIsReportedNotCrashed) {
  engine::Engine engine;
  EXPECT_TRUE(window::write_screenshot(engine, "/nonexistent-folder/x.png"));
  // The folder is writable here, so the zero width alone must cause the error, and no file may be
  // left behind.
  EXPECT_TRUE(window::write_screenshot(engine, (screenshot_dir() / "never.png").string(), 0, 10));
  EXPECT_FALSE(std::filesystem::exists(screenshot_dir() / "never.png"));
}

}  // namespace

namespace {

// The home page's panels, each opened by its button: one screenshot each.
class PanelScreenshots : public app_test::ScreensTest {};

TEST_F(PanelScreenshots, EachPanelOfTheHomePageIsWrittenToAPng) {
  open_home();
  // If open, this panel would be drawn into the home picture and the ones after it.
  if (find("DailyRewardPanel")->active_self()) find("DailyRewardPanel")->set_active(false);
  auto shoot = [this](const std::string& name) {
    const std::filesystem::path file = screenshot_dir() / ("panel_" + name + ".png");
    const auto error = window::write_screenshot(engine, file.string(), 1280, 720);
    // A failed ASSERT leaves only this lambda, so the remaining panels are still tried.
    ASSERT_FALSE(error) << *error;
    EXPECT_GT(colours_in(file, 1280, 720), 8u);
  };
  shoot("home");
  struct Case {
    const char* button;
    const char* panel;
  };
  for (const Case& c : {Case{"AddChips", "AddChipPanel"}, Case{"Deposit", "AddCashPanel"},
                        Case{"Withdraw", "WithdrawalPanel"}, Case{"Statement", "StatementPanel"},
                        Case{"Profile", "MainPanelAPI"}}) {
    SCOPED_TRACE(c.button);
    tap(c.button);
    shoot(c.panel);
    // Closed directly, then given a frame, so the next picture does not include this panel.
    find(c.panel)->set_active(false);
    run_frames(1);
  }
  // The loop closed the profile panel after its picture, so it is opened again for its pages Tab1
  // to Tab5.
  tap("Profile");
  for (int i = 1; i < 6; ++i) {
    tap(("Tab" + std::to_string(i)).c_str(), find("MainPanelAPI"));
    shoot("MainPanelAPI_page" + std::to_string(i));
  }
}

}  // namespace
