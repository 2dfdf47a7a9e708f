#pragma once
// What the real-window test needs around the client: child processes (Xvfb, the test server,
// the client, xdotool), the X display's pixels and where the client's window lies on it.
//
//   auto x = XDisplay::start(1280, 720, &why);     // an Xvfb of its own; null: why not
//   auto win = x->find_window("Rummy", seconds(15));
//   engine::Texture shot = x->grab(*win);          // the window's pixels, RGBA
//   x->xdotool({"mousemove", "10", "20", "click", "1"});

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"

namespace xwindow {

// A process this test started; stopped (SIGTERM, then SIGKILL) when it goes.
class Child {
 public:
  // Runs `argv` with `env` ("NAME=value") added; its stdout and stderr go to `log` (a file
  // path; empty: inherited) unless `stdout_fd` is given. `keep_fd` stays open in the child.
  static std::unique_ptr<Child> start(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& env, const std::string& log,
                                      int stdout_fd = -1, int keep_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // False once it has ended (its exit code is then in exit_code()).
  bool running();
  int exit_code() const { return exit_code_; }
  void stop();

 private:
  explicit Child(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  bool ended_ = false;
  int exit_code_ = -1;
};

// Runs a program to its end; its exit code, or -1 when it could not run or took longer than
// `limit` (it is then killed).
int run(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

// A line of text read from `fd` until `limit` passes; none at the end or the limit.
std::optional<std::string> read_line(int fd, std::chrono::steady_clock::time_point limit);

struct WindowPlace {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

class XDisplay {
 public:
  // A fresh Xvfb screen of this size on a display number it picks itself. Null (and `why`
  // says why) when Xvfb is missing or does not start.
  static std::unique_ptr<XDisplay> start(int width, int height, const std::string& log,
                                         std::string* why);
  ~XDisplay();

  const std::string& name() const { return name_; }  // ":N", for DISPLAY
  // The mapped top-level window with this title, once it shows; none after `limit`.
  std::optional<WindowPlace> find_window(const std::string& title, std::chrono::milliseconds limit);
  // The screen's pixels inside the window (as the display shows them), RGBA, top row first.
  engine::Texture grab(const WindowPlace& window);
  // Runs xdotool on this display with these arguments; true when it succeeded.
  bool xdotool(const std::vector<std::string>& args);

 private:
  XDisplay() = default;
  std::unique_ptr<Child> server_;
  void* display_ = nullptr;  // Display*
  std::string name_;
};

}  // namespace xwindow
