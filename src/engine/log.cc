#include "engine/log.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/stores.h"

namespace engine::log {
namespace fs = std::filesystem;
namespace {

Capture* g_capture = nullptr;
Tap* g_tap = nullptr;

struct Terminal {
  std::FILE* out = stderr;
  Level lowest = Level::kDebug;
};
Terminal g_terminal;

// The log file. Lines are written whole and flushed, so a crash loses none of the trace.
class LogFile {
 public:
  std::optional<std::string> open(const fs::path& path, std::uintmax_t rotate_at) {
    std::lock_guard lock(mutex_);
    close_locked();
    std::error_code ec;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
      fs::create_directories(folder, ec);
      if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
      ::chmod(folder.c_str(), 0700);
    }
    path_ = path;
    rotate_at_ = rotate_at;
    return reopen_locked();
  }

  void close() {
    std::lock_guard lock(mutex_);
    close_locked();
  }

  void append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    if (size_ > 0 && size_ + line.size() + 1 > rotate_at_) rotate_locked();
    if (!file_) return;
    if (std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF)
      size_ += line.size() + 1;
    std::fflush(file_);
  }

 private:
  std::optional<std::string> reopen_locked() {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return "cannot open " + path_.string();
    ::chmod(path_.c_str(), 0600);
    std::error_code ec;
    size_ = fs::file_size(path_, ec);
    if (ec) size_ = 0;
    return std::nullopt;
  }

  void rotate_locked() {
    std::fclose(file_);
    file_ = nullptr;
    fs::path old = path_;
    old += ".1";
    std::error_code ec;
    fs::rename(path_, old, ec);
    // When the rename fails the file grows on; losing the trace would be worse.
    (void)reopen_locked();
  }

  void close_locked() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  fs::path path_;
  std::uintmax_t rotate_at_ = kRotateBytes;
  std::uintmax_t size_ = 0;
};

LogFile& log_file() {
  static LogFile* file = new LogFile;  // never destroyed: lines may come from late tear-downs
  return *file;
}

const char* prefix(Level level) {
  switch (level) {
    case Level::kDebug: return "";
    case Level::kWarning: return "warning: ";
    case Level::kError: return "error: ";
  }
  return "";
}

}  // namespace

void write(Level level, std::string_view text) {
  std::string line = prefix(level);
  line += redact_secrets(text);
  if (g_tap) g_tap->see_(line);
  log_file().append(line);
  if (g_capture) {
    g_capture->lines_.push_back(std::move(line));
    return;
  }
  if (g_terminal.out && level >= g_terminal.lowest)
    std::fprintf(g_terminal.out, "%s\n", line.c_str());
}

std::optional<std::string> open_file(const fs::path& file, std::uintmax_t rotate_at) {
  return log_file().open(file, rotate_at);
}

void close_file() { log_file().close(); }

std::optional<fs::path> default_file(const std::function<const char*(const char*)>& getenv) {
  auto env = [&](const char* name) -> const char* {
    return getenv ? getenv(name) : std::getenv(name);
  };
  constexpr const char* kFileName = "rummy.log";
  // Relative XDG values are to be ignored, as the base-directory rules say.
  if (const char* xdg = env("XDG_STATE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / kConfigFolderName / kFileName;
  if (const char* home = env("HOME"); home && *home)
    return fs::path(home) / ".local" / "state" / kConfigFolderName / kFileName;
  return std::nullopt;
}

void set_terminal(std::FILE* out, Level lowest) { g_terminal = {out, lowest}; }

namespace {

// Keys whose values are never shown, in JSON ("token":"..."), form (token=...) and header
// (Token: ...) spellings, compared without regard to case.
constexpr std::string_view kSecretKeys[] = {
    "token",        "tokenlogin",   "mytoken",          "password", "pass",
    "new_password", "old_password", "confirm_password", "otp"};

bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool is_quote(char c) { return c == '"' || c == '\''; }

bool same_letters(std::string_view text, std::size_t at, std::string_view key) {
  if (text.size() - at < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != key[i]) return false;
  return true;
}

// Skips an optional quote, plain or backslashed (JSON inside a JSON text).
std::size_t skip_quote(std::string_view text, std::size_t i) {
  if (i + 1 < text.size() && text[i] == '\\' && is_quote(text[i + 1])) return i + 2;
  if (i < text.size() && is_quote(text[i])) return i + 1;
  return i;
}

std::size_t skip_spaces(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Where the value of a secret key that starts at `at` begins, or npos when none starts there.
std::size_t secret_value_start(std::string_view text, std::size_t at) {
  if (at > 0 && is_word(text[at - 1])) return std::string_view::npos;
  const std::size_t k = skip_quote(text, at);
  for (std::string_view key : kSecretKeys) {
    if (!same_letters(text, k, key)) continue;
    std::size_t i = k + key.size();
    if (i < text.size() && is_word(text[i])) continue;  // only a whole word is a key
    i = skip_spaces(text, skip_quote(text, i));
    if (i >= text.size() || (text[i] != ':' && text[i] != '=')) continue;
    return skip_spaces(text, i + 1);
  }
  return std::string_view::npos;
}

// The end of the value that starts at `i`: a quoted text (plain or backslashed) or a bare word
// up to the next separator. Returns `i` when there is no value.
std::size_t secret_value_end(std::string_view text, std::size_t i) {
  const std::size_t n = text.size();
  if (i + 1 < n && text[i] == '\\' && text[i + 1] == '"') {
    for (std::size_t j = i + 2; j + 1 < n; ++j) {
      if (text[j] != '\\') continue;
      if (text[j + 1] == '"') return j + 2;
      ++j;  // an escaped character inside the escaped text
    }
    return n;
  }
  if (i < n && text[i] == '"') {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (text[j] == '\\')
        ++j;
      else if (text[j] == '"')
        return j + 1;
    }
    return n;
  }
  std::size_t j = i;
  while (j < n && !std::isspace(static_cast<unsigned char>(text[j])) &&
         std::string_view("&,}\"\\").find(text[j]) == std::string_view::npos)
    ++j;
  return j;
}

}  // namespace

std::string redact_secrets(std::string_view text) {
  std::string out;
  if (text.find_first_of(":=") == std::string_view::npos) return std::string(text);
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t value = secret_value_start(text, i);
    if (value != std::string_view::npos) {
      const std::size_t end = secret_value_end(text, value);
      if (end > value) {
        out.append(text.substr(i, value - i));
        out += "<redacted>";
        i = end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

Capture::Capture() : outer_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = outer_; }

Tap::Tap(std::function<void(std::string_view)> see) : see_(std::move(see)), outer_(g_tap) {
  g_tap = this;
}
Tap::~Tap() { g_tap = outer_; }

bool Capture::contains(std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine::log
