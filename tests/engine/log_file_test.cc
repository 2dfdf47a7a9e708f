// Where the log's lines go: every line to the log file in the user's state folder, rotated at
// a size; to the terminal only warnings and errors unless it is set to show all. The state
// folder of these tests is a fresh temporary folder, never the real home.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/log_scan.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
namespace log = engine::log;

std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> lines_of(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::vector<std::string> out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    out.push_back(line);
  }
  return out;
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rummy-log-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    state_ = pattern;
    if (const char* old = std::getenv("XDG_STATE_HOME")) old_state_ = old;
    ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
    terminal_ = std::tmpfile();
    ASSERT_NE(terminal_, nullptr);
  }
  void TearDown() override {
    log::close_file();
    log::set_terminal(stderr, log::Level::kDebug);
    test_log::capture();  // the program's capture again, if a test let it go
    if (terminal_) std::fclose(terminal_);
    if (old_state_) {
      ::setenv("XDG_STATE_HOME", old_state_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    std::error_code ec;
    fs::remove_all(state_, ec);
  }

  // Lines then reach the terminal as in the client: no test capture takes them first. The
  // program's scan for secrets still sees every line through its tap.
  void without_capture() { test_log::capture_slot().reset(); }

  void write_a_session() {
    log::debug("RES_Check + POST api/User/login fields: mobile, password, token");
    log::debug("Vibration Is Work.........");
    log::warning("slow frame");
    log::error("Error: HTTP 502");
  }

  fs::path state_;
  std::optional<std::string> old_state_;
  std::FILE* terminal_ = nullptr;
};

TEST_F(LogFileTest, TheFileIsInTheUsersStateFolder) {
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
    std::optional<fs::path> file;
  };
  const Case cases[] = {
      {"XDG_STATE_HOME", "/s", "/h", fs::path("/s/rummy-client/rummy.log")},
      {"relative XDG_STATE_HOME", "s", "/h", fs::path("/h/.local/state/rummy-client/rummy.log")},
      {"empty XDG_STATE_HOME", "", "/h", fs::path("/h/.local/state/rummy-client/rummy.log")},
      {"neither", nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = log::default_file([&](const char* name) -> const char* {
      return std::string(name) == "XDG_STATE_HOME" ? c.xdg
             : std::string(name) == "HOME"         ? c.home
                                                   : nullptr;
    });
    EXPECT_EQ(file, c.file);
  }
  EXPECT_EQ(log::default_file(), state_ / "rummy-client" / "rummy.log");
}

TEST_F(LogFileTest, TheFileGetsTheTraceAndTheTerminalOnlyWarningsAndErrors) {
  const fs::path file = *log::default_file();
  ASSERT_EQ(log::open_file(file), std::nullopt);
  without_capture();
  std::vector<std::string> tapped;
  {
    log::Tap tap([&](std::string_view line) { tapped.emplace_back(line); });
    log::set_terminal(terminal_, log::Level::kWarning);
    write_a_session();
  }
  const std::vector<std::string> all = {
      "RES_Check + POST api/User/login fields: mobile, password, token",
      "Vibration Is Work.........", "warning: slow frame", "error: Error: HTTP 502"};
  EXPECT_EQ(lines_of(file), all);
  EXPECT_EQ(lines_of(terminal_), (std::vector<std::string>{all[2], all[3]}));
  EXPECT_EQ(tapped, all) << "a tap sees every line, whatever the sinks";

  // Only the user reads the folder and the file.
  struct stat st {};
  ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, VerboseShowsEveryLineOnTheTerminalAndACaptureStillTakesThemAll) {
  const fs::path file = *log::default_file();
  ASSERT_EQ(log::open_file(file), std::nullopt);
  {
    // Captured: the capture has every line in place of the terminal; the file has them too.
    log::Capture capture;
    log::set_terminal(terminal_, log::Level::kWarning);
    write_a_session();
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(lines_of(terminal_).empty());
  }
  without_capture();
  log::set_terminal(terminal_, log::Level::kDebug);
  write_a_session();
  EXPECT_EQ(lines_of(terminal_).size(), 4u);
  EXPECT_EQ(lines_of(file).size(), 8u);
}

TEST_F(LogFileTest, TheFileRotatesAtItsSizeKeepingOneOldFile) {
  const fs::path file = state_ / "rummy-client" / "rummy.log";
  const fs::path old = state_ / "rummy-client" / "rummy.log.1";
  constexpr std::uintmax_t kSize = 200;
  ASSERT_EQ(log::open_file(file, kSize), std::nullopt);
  // 20 bytes a line with its line break: ten fill a file, the eleventh starts a new one.
  const auto line = [](int i) {
    char text[32];
    std::snprintf(text, sizeof text, "trace line %08d", i);
    return std::string(text);
  };
  for (int i = 0; i < 10; ++i) log::debug(line(i));
  EXPECT_EQ(fs::file_size(file), kSize);
  EXPECT_FALSE(fs::exists(old));
  log::debug(line(10));
  EXPECT_EQ(lines_of(file), std::vector<std::string>{line(10)});
  ASSERT_TRUE(fs::exists(old));
  EXPECT_EQ(lines_of(old).front(), line(0));

  // Reopened, the file goes on from its size; the next rotation replaces the old file.
  log::close_file();
  ASSERT_EQ(log::open_file(file, kSize), std::nullopt);
  for (int i = 11; i < 25; ++i) log::debug(line(i));
  EXPECT_EQ(lines_of(old).front(), line(10));
  EXPECT_EQ(lines_of(old).size(), 10u);
  EXPECT_EQ(lines_of(file), (std::vector<std::string>{line(20), line(21), line(22), line(23),
                                                      line(24)}));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) files.push_back(entry.path());
  EXPECT_EQ(files.size(), 2u) << "one old file is kept, no more";
}

TEST_F(LogFileTest, AFileThatCannotBeMadeSaysWhy) {
  const fs::path blocked = state_ / "not-a-folder";
  std::ofstream(blocked) << "x";
  const auto why = log::open_file(blocked / "rummy.log");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("not-a-folder"), std::string::npos) << *why;
  log::debug("goes nowhere but the capture");
}

}  // namespace
