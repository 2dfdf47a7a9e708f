// Every line this test program writes is captured and scanned for secrets at the end.
#include "common/log_scan.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kLogScan =
    ::testing::AddGlobalTestEnvironment(new test_log::LogScanEnvironment);
}  // namespace
