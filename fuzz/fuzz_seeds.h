#pragma once
// Each fuzz target names its seed inputs: the wire forms it meets and the hostile inputs it
// must survive (deep nesting, a megabyte of empty rows, split chunked bodies). The same seeds
// start a fuzzing run (scripts/fuzz writes them into the corpus) and make the replay test of
// the suite, which runs every target on its seeds in the ordinary build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

struct Seed {
  std::string name;
  std::string bytes;
};

// Defined by each target.
std::vector<Seed> seeds();

// Stops the program at once: a fuzzer reports it as a crash with the input that caused it.
inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

inline std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace fuzz
