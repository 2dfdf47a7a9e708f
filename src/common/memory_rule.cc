/*
 * Asks the platform for a garbage collection once paged memory exceeds kPictureMemoryLimit;
 * without a memory service or a reading it returns false.
 */
#include "common/memory_rule.h"

#include "common/picture_download.h"
#include "engine/platform.h"

namespace common {

bool apply_memory_rule(engine::Engine& engine) {
  engine::Platform& platform = engine.shared<engine::Platform>();
  if (!platform.memory) return false;
  std::optional<std::uint64_t> bytes = platform.memory->paged_memory_bytes();
  if (!bytes || *bytes <= kPictureMemoryLimit) return false;
  platform.memory->request_gc();
  return true;
}

}  // namespace common
