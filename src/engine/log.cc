#include "engine/log.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>

namespace engine::log {
namespace {

Capture* g_capture = nullptr;
Tap* g_tap = nullptr;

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
  if (g_capture) {
    g_capture->lines_.push_back(std::move(line));
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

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
