/*
 * Runs helper programs as child processes and uses one of them, Xvfb, as a private X screen whose
 * windows can be found, read as pixels and sent input. Child forks, execs and polls waitpid for
 * the end; run() and XDisplay build on it. XDisplay::start learns the display number through a
 * pipe, then opens the Xlib connection that find_window and grab share. A WindowPlace is a
 * snapshot: grab reads that rectangle even if the window has moved.
 */
#include "x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace xwindow {

using namespace std::chrono;

std::unique_ptr<Child> Child::start(const std::vector<std::string>& argv,
                                    const std::vector<std::string>& env, const std::string& log,
                                    int stdout_fd, int keep_fd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The environment is made before the fork: the child only execs.
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('='));
    // An inherited variable is dropped when env sets the same name. The '=' belongs to the match:
    // adding DISPLAY=:5 drops DISPLAY=:0 but keeps DISPLAYX=1.
    if (std::none_of(env.begin(), env.end(),
                     [&](const std::string& add) { return add.rfind(name + "=", 0) == 0; }))
      vars.push_back(var);
  }
  vars.insert(vars.end(), env.begin(), env.end());
  std::vector<char*> envp;
  // envp points into the strings of vars, so vars must not change from here on.
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    int out = stdout_fd;
    int log_fd = -1;
    if (!log.empty()) log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0) out = log_fd;
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (log_fd >= 0) dup2(log_fd, STDERR_FILENO);
    // Only the standard streams and the one asked for stay open.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keep_fd) close(fd);
    setpgid(0, 0);  // its own group: a stop reaches what it starts itself
    execvpe(args[0], args.data(), envp.data());
    // Reached only when the exec failed. _exit skips the exit handlers and stdio buffers copied
    // from the parent.
    _exit(127);
  }
  // Set on both sides of the fork, so the group exists whichever runs first and stop() can signal
  // it.
  setpgid(pid, pid);
  return std::unique_ptr<Child>(new Child(pid));
}

Child::~Child() { stop(); }

bool Child::running() {
  if (ended_) return false;
  int status = 0;
  // Success reaps the process and frees its pid for reuse, so ended_ bars later waits and signals.
  // Death by signal 9 gives exit code 137.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return !ended_;
}

void Child::stop() {
  if (!running()) return;
  kill(-pid_, SIGTERM);
  const auto limit = steady_clock::now() + seconds(3);
  while (running() && steady_clock::now() < limit) std::this_thread::sleep_for(milliseconds(20));
  if (running()) {
    kill(-pid_, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this wait has no limit. The status is dropped: exit_code()
    // stays -1.
    waitpid(pid_, &status, 0);
    ended_ = true;
  }
}

int run(const std::vector<std::string>& argv, milliseconds limit) {
  auto child = Child::start(argv, {}, "");
  if (!child) return -1;
  const auto until = steady_clock::now() + limit;
  while (child->running()) {
    if (steady_clock::now() > until) {
      child->stop();
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  return child->exit_code();
}

std::optional<std::string> read_line(int fd, steady_clock::time_point limit) {
  std::string line;
  for (;;) {
    // Worked out anew for each byte, so the limit covers the whole line, not each wait.
    const auto left = duration_cast<milliseconds>(limit - steady_clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char c = 0;
    // Reading single bytes leaves whatever follows the newline in fd. End of file gives none, even
    // after part of a line.
    if (read(fd, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

std::unique_ptr<XDisplay> XDisplay::start(int width, int height, const std::string& log,
                                          std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return nullptr;
  }
  std::unique_ptr<XDisplay> d(new XDisplay);
  // -displayfd: Xvfb takes a free display number and writes it once it accepts clients.
  d->server_ = Child::start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                             std::to_string(width) + "x" + std::to_string(height) + "x24",
                             "-nolisten", "tcp", "-noreset"},
                            {}, log, -1, fds[1]);
  // Must come before the read: with this copy of the write end open, an Xvfb that dies early would
  // cause no end of file, only the full 15-second wait.
  close(fds[1]);
  std::optional<std::string> number;
  if (d->server_) number = read_line(fds[0], steady_clock::now() + seconds(15));
  close(fds[0]);
  if (!number || number->empty()) {
    if (d->server_) d->server_->stop();
    const bool ran = d->server_ && d->server_->exit_code() != 127;
    *why = ran ? "Xvfb did not start (see " + log + ")" : "Xvfb is not installed";
    return nullptr;
  }
  d->name_ = ":" + *number;
  d->display_ = XOpenDisplay(d->name_.c_str());
  if (!d->display_) {
    *why = "cannot open the display " + d->name_;
    return nullptr;
  }
  return d;
}

XDisplay::~XDisplay() {
  // Closed while the server still runs, because Xlib by default exits the whole process when it
  // loses its server.
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
  server_.reset();
}

std::optional<WindowPlace> XDisplay::find_window(const std::string& title, milliseconds limit) {
  Display* dpy = static_cast<Display*>(display_);
  const auto until = steady_clock::now() + limit;
  do {
    Window root_return = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    std::optional<WindowPlace> found;
    // Lists only the root's direct children, so their x and y are already screen coordinates.
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(dpy, children[i], &name) && name) {
          if (title == name && XGetWindowAttributes(dpy, children[i], &a) &&
              a.map_state == IsViewable)
            found = WindowPlace{children[i], a.x, a.y, a.width, a.height};
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(milliseconds(50));
  } while (steady_clock::now() < until);
  return std::nullopt;
}

engine::Texture XDisplay::grab(const WindowPlace& w) {
  Display* dpy = static_cast<Display*>(display_);
  engine::Texture t = engine::Texture::filled(w.width, w.height, 0, 0, 0, 255);
  // The root's pixels where the window lies: what the display shows, nothing the client says.
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), w.x, w.y, static_cast<unsigned>(w.width),
                            static_cast<unsigned>(w.height), AllPlanes, ZPixmap);
  if (!image) return t;
  // Shifts the mask down to bit 0, then scales to 0..255. Mask 0xf800 gives shift 11 and mask 31,
  // so a field of 16 becomes 16 * 255 / 31 = 131.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
  };
  for (int y = 0; y < w.height; ++y) {
    for (int x = 0; x < w.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // At width 100, x 3 and y 2 start at byte 812. The fourth byte keeps what filled() put
      // there.
      std::uint8_t* out = &t.pixels[(static_cast<std::size_t>(y) * w.width + x) * 4];
      out[0] = static_cast<std::uint8_t>(channel(p, image->red_mask));
      out[1] = static_cast<std::uint8_t>(channel(p, image->green_mask));
      out[2] = static_cast<std::uint8_t>(channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return t;
}

bool XDisplay::xdotool(const std::vector<std::string>& args) {
  // Going through env sets DISPLAY for xdotool alone, not for this process.
  std::vector<std::string> argv{"env", "DISPLAY=" + name_, "xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, seconds(20)) == 0;
}

}  // namespace xwindow
