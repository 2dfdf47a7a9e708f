#pragma once
// The debug log. The system writes its own prefixes ("RES_Check + ", "RES_Value + ") into the
// text; this layer adds only the level. Where a line goes:
//   - the log file, when one is open (every line, at every level; rotated at a size);
//   - the terminal (stderr), from the lowest level it is set to show: every line unless the
//     app sets it quieter (the client shows warnings and errors, or all with --verbose);
//     a test's Capture takes the lines in its place.
//
//   log::open_file(*log::default_file());    // $XDG_STATE_HOME/rummy-client/rummy.log
//   log::set_terminal(stderr, log::Level::kWarning);
//
// Nothing secret may reach a log line: callers never pass header values, tokens, passwords or
// picture data, and redact_secrets() is the last guard for text that came from elsewhere.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { kDebug, kWarning, kError };

void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::kDebug, text); }
inline void warning(std::string_view text) { write(Level::kWarning, text); }
inline void error(std::string_view text) { write(Level::kError, text); }

// The full log rotates once it holds this much: the file is renamed with ".1" added (replacing
// the older one) and a new file starts.
inline constexpr std::uintmax_t kRotateBytes = 1 << 20;

// Appends every line to `file` from now on (making its folder, mode 0700, when missing);
// replaces a file opened before. Returns why it cannot, or nothing.
std::optional<std::string> open_file(const std::filesystem::path& file,
                                     std::uintmax_t rotate_at = kRotateBytes);
void close_file();

// "rummy-client/rummy.log" under $XDG_STATE_HOME (when set to an absolute path) or under
// ~/.local/state ($HOME); none when neither is known. `getenv` is injectable for tests.
std::optional<std::filesystem::path> default_file(
    const std::function<const char*(const char*)>& getenv = nullptr);

// Where uncaptured lines go to be seen, and from which level on. Lines below `lowest` reach
// only the file. `out` is not owned; null shows nothing.
void set_terminal(std::FILE* out, Level lowest);

// Blanks out the values of keys that carry secrets ("Token", "token", "password", ...) in JSON,
// form or header text.
std::string redact_secrets(std::string_view text);

// While alive, every line written goes into this capture in place of the terminal (the file,
// when open, still gets it). Captures nest;
// the innermost one receives the lines.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view needle) const;
  void clear() { lines_.clear(); }

 private:
  friend void write(Level, std::string_view);
  std::vector<std::string> lines_;
  Capture* outer_;
};

// While alive, sees every line written, captured or not (the test programs' scan for secrets
// keeps one for the whole run). Taps nest like captures; only the innermost one sees.
class Tap {
 public:
  explicit Tap(std::function<void(std::string_view line)> see);
  ~Tap();
  Tap(const Tap&) = delete;
  Tap& operator=(const Tap&) = delete;

 private:
  friend void write(Level, std::string_view);
  std::function<void(std::string_view)> see_;
  Tap* outer_;
};

}  // namespace engine::log
