#pragma once
// One log capture for the whole test program, and the check that no secret ever reached the
// log. Every test program registers LogScanEnvironment (CMake adds
// tests/support/each_program/log_scan_environment.cc to each); it sees every line through an
// engine::log::Tap, also the lines that a test's own Capture takes. Tests that look at log
// lines may read them from test_log::capture() after a mark.
//
// Besides the exact test secrets, the scan refuses what looks like a document number or a
// picture whatever its value: a PAN, an IFSC code, an Aadhaar number, Base64 PNG or JPEG data.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/secret_values.h"
#include "engine/log.h"

namespace test_log {

inline std::unique_ptr<engine::log::Capture>& capture_slot() {
  static std::unique_ptr<engine::log::Capture> slot;
  return slot;
}

inline engine::log::Capture& capture() {
  auto& slot = capture_slot();
  if (!slot) slot = std::make_unique<engine::log::Capture>();
  return *slot;
}

// Lines written since `mark` (a size of capture().lines() taken earlier).
inline std::vector<std::string> lines_since(std::size_t mark) {
  const auto& all = capture().lines();
  if (mark > all.size()) mark = all.size();
  return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
}

inline bool any_contains(const std::vector<std::string>& lines, const std::string& needle) {
  for (const auto& l : lines)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

// Shapes of secrets whatever their value.
inline const std::vector<std::regex>& secret_shapes() {
  static const std::vector<std::regex> shapes = {
      std::regex(R"((^|[^A-Za-z0-9])[A-Z]{5}[0-9]{4}[A-Z]([^A-Za-z0-9]|$))"),    // PAN
      std::regex(R"((^|[^A-Za-z0-9])[A-Z]{4}0[A-Z0-9]{6}([^A-Za-z0-9]|$))"),     // IFSC
      std::regex(R"((^|[^0-9])[2-9][0-9]{3} ?[0-9]{4} ?[0-9]{4}([^0-9]|$))"),   // Aadhaar
      std::regex(R"(iVBORw0KGgo|/9j/4)"),                                         // PNG, JPEG
      std::regex(R"([A-Za-z0-9+/]{256})"),                                        // long Base64
  };
  return shapes;
}

inline bool has_secret(const std::string& line) {
  for (const auto& secret : test_values::all_secrets())
    if (line.find(secret) != std::string::npos) return true;
  for (const auto& shape : secret_shapes())
    if (std::regex_search(line, shape)) return true;
  return false;
}

// The lines that carry one of the test secrets, or something shaped like a secret.
inline std::vector<std::string> secret_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const auto& line : lines)
    if (has_secret(line)) found.push_back(line);
  return found;
}

// `line` with every test secret and secret shape blanked, for a failure message.
inline std::string masked(std::string line) {
  for (const auto& secret : test_values::all_secrets())
    for (auto at = line.find(secret); at != std::string::npos; at = line.find(secret))
      line.replace(at, secret.size(), "<secret>");
  for (const auto& shape : secret_shapes()) line = std::regex_replace(line, shape, "<secret>");
  return line;
}

class LogScanEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    capture();
    tap_ = std::make_unique<engine::log::Tap>([this](std::string_view line) {
      std::string text(line);
      if (has_secret(text)) leaked_.push_back(std::move(text));
    });
  }
  void TearDown() override {
    tap_.reset();
    for (const auto& line : leaked_) ADD_FAILURE() << "a secret reached the log: " << masked(line);
    capture_slot().reset();
  }

 private:
  std::unique_ptr<engine::log::Tap> tap_;
  std::vector<std::string> leaked_;
};

}  // namespace test_log
