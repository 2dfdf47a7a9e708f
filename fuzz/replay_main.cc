// Runs a fuzz target on its seeds, and on the files named on the command line (a crash input a
// fuzzing run left behind). Part of the suite: the targets keep building, and the hostile
// seeds run in every build, the sanitizer build included.
//
//   <target>_replay [FILE...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_seeds.h"

namespace {

void run(const std::string& name, const std::string& bytes) {
  std::printf("%s (%zu bytes)\n", name.c_str(), bytes.size());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return 1;
      }
      run(argv[i], std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return 0;
  }
  for (const fuzz::Seed& seed : fuzz::seeds()) run(seed.name, seed.bytes);
  return 0;
}
