#include "engine/log.h"

#include <cctype>
#include <cstdio>
#include <regex>

namespace engine::log {
namespace {

Capture* g_capture = nullptr;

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
  if (g_capture) {
    g_capture->lines_.push_back(std::move(line));
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string redact_secrets(std::string_view text) {
  // Keys whose values are never shown: JSON ("token":"..."), form (token=...) and header
  // (Token: ...) spellings.
  static const std::regex kSecret(
      R"re((["']?(?:token|tokenlogin|mytoken|password|pass|new_password|old_password|confirm_password|otp)["']?\s*[:=]\s*)("[^"]*"|[^&,\s}]+))re",
      std::regex::icase);
  if (text.find_first_of(":=") == std::string_view::npos) return std::string(text);
  return std::regex_replace(std::string(text), kSecret, "$1<redacted>");
}

Capture::Capture() : outer_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = outer_; }

bool Capture::contains(std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine::log
