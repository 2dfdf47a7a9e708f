#pragma once
// The memory rule of the picture downloads: when the process's paged memory is above 1 GiB,
// ask the platform for a garbage collection.

#include "engine/engine.h"

namespace common {

// True when a collection was requested.
bool apply_memory_rule(engine::Engine& engine);

}  // namespace common
