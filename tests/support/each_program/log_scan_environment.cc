// Linked into every test program: every line the program writes is scanned for secrets, and
// the program fails at its end if one was found.
#include "common/log_scan.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kLogScan =
    ::testing::AddGlobalTestEnvironment(new test_log::LogScanEnvironment);
}  // namespace
