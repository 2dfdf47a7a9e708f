// One frame of a dealt table drawn by the software renderer off-screen at 1280 x 720: the
// table, 13 card faces, their label panels and the wild card, with the pictures already made.
// The goal is a median of at most 4 ms, so a 60 fps frame keeps three quarters of its budget.
//
//   window_frame_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_hand/recording_table_link.h"
#include "window/offscreen.h"

namespace {

void BM_DrawDealtTable(benchmark::State& state) {
  engine::Engine engine;
  auto hand = rummy_hand::build_hand_objects(engine.scene_root(), rummy_hand::RummyVariant::kPoint);
  auto& link = engine.create_object("TableConnection")
                   .add_component<rummy_hand::testing::RecordingTableLink>();
  hand.manager->table_link() = link;
  link.cardNames = {"rpa", "rp2", "rp3", "bl5", "bl6", "rs7", "rs9",
                    "bp9", "jkr1", "bp2", "rsk", "bl10", "rp9"};
  link.joker = "bp7";
  hand.manager_object->set_active(true);
  for (int i = 0; i < 600 && !hand.manager->canplay; ++i) engine.frame(1.0 / 60);
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  if (!hand.manager->canplay) {
    state.SkipWithError("the hand did not reach play");
    return;
  }
  window::Offscreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!screen.ok()) {
    state.SkipWithError(screen.error().c_str());
    return;
  }
  screen.draw_only(engine);  // the first draw paints the pictures
  for (auto _ : state) {
    screen.draw_only(engine);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawDealtTable)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
