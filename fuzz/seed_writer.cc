// Linked into the libFuzzer builds: before the corpus is read, writes the target's seeds into
// the folder named by RUMMY_FUZZ_SEEDS, so a run starts from them (scripts/fuzz sets it).
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("RUMMY_FUZZ_SEEDS");
  if (!folder || !*folder) return 0;
  for (const fuzz::Seed& seed : fuzz::seeds()) {
    std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary | std::ios::trunc);
    out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
  }
  return 0;
}
