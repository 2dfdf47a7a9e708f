#pragma once
// One log capture for the whole test program, and the check that no secret ever reached it.
// Each test program registers LogScanEnvironment once; tests that look at log lines read
// them from test_log::capture() after a mark instead of nesting a capture of their own, so
// that every line of the run is scanned at the end.

#include <gtest/gtest.h>

#include <memory>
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

// The lines that carry one of the test secrets.
inline std::vector<std::string> secret_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const auto& line : lines)
    for (const auto& secret : test_values::all_secrets())
      if (line.find(secret) != std::string::npos) found.push_back(line);
  return found;
}

// `line` with every test secret blanked, for a failure message.
inline std::string masked(std::string line) {
  for (const auto& secret : test_values::all_secrets())
    for (auto at = line.find(secret); at != std::string::npos; at = line.find(secret))
      line.replace(at, secret.size(), "<secret>");
  return line;
}

class LogScanEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { capture(); }
  void TearDown() override {
    for (const auto& line : secret_lines(capture().lines()))
      ADD_FAILURE() << "a secret reached the log: " << masked(line);
    capture_slot().reset();
  }
};

}  // namespace test_log
