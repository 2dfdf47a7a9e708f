#pragma once
// A test fixture that runs frames on the manual clock.
//   run_for(2.5);   // 150 frames at 60 frames per second

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / fps);
  }
  // Runs whole frames covering `seconds` (rounded to the nearest frame).
  void run_for(double seconds) { run_frames(static_cast<int>(std::lround(seconds * fps))); }

  double fps = 60;
  engine::Engine engine;
};

}  // namespace testing_support
