#pragma once
// The debug log. Lines go to stderr unless a test captures them. The system writes its own
// prefixes ("RES_Check + ", "RES_Value + ") into the text; this layer adds only the level.
//
// Nothing secret may reach a log line: callers never pass header values, tokens, passwords or
// picture data, and redact_secrets() is the last guard for text that came from elsewhere.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { kDebug, kWarning, kError };

void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::kDebug, text); }
inline void warning(std::string_view text) { write(Level::kWarning, text); }
inline void error(std::string_view text) { write(Level::kError, text); }

// Blanks out the values of keys that carry secrets ("Token", "token", "password", ...) in JSON,
// form or header text.
std::string redact_secrets(std::string_view text);

// While alive, every line written goes into this capture (and not to stderr). Captures nest;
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
