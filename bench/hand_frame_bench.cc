// One frame of a table with a dealt 14-card hand in play: the hand manager's per-frame gate,
// joker tagging, touch areas and sorting orders, and the six group label panels sizing
// themselves, with nothing touched. The goal is well under 20 microseconds per frame.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_hand/recording_table_link.h"

namespace {

using rummy_hand::RummyVariant;

void BM_HandFrame(benchmark::State& state) {
  const auto variant = static_cast<RummyVariant>(state.range(0));
  engine::Engine engine;
  auto hand = rummy_hand::build_hand_objects(engine.scene_root(), variant);
  auto& link = engine.create_object("TableConnection")
                   .add_component<rummy_hand::testing::RecordingTableLink>();
  hand.manager->table_link() = link;
  // Six groups once the drawn bp card has its own: wild rank 7 tags three jokers.
  link.cardNames = {"rpa", "rp2", "rp3", "bl5", "bl6", "rs7", "rs9",
                    "bp9", "jkr1", "bp2", "rsk", "bl10", "rp9"};
  link.joker = "bp7";
  hand.manager_object->set_active(true);
  constexpr double kDt = 1.0 / 60;
  for (int i = 0; i < 600 && !hand.manager->canplay; ++i) engine.frame(kDt);
  // The 14th card, as a draw leaves it.
  engine::GameObject* drawn = nullptr;
  for (const auto& t : hand.manager->deck)
    if (t && t->name() == "bpk") drawn = &engine.instantiate(*t);
  drawn->set_name("bpk");
  hand.manager->list6.emplace_back(drawn);
  hand.manager->spawnedCards.emplace_back(drawn);
  hand.manager->relayout();
  for (int i = 0; i < 10; ++i) engine.frame(kDt);
  if (!hand.manager->canplay || hand.manager->spawnedCards.size() != 14 ||
      hand.manager->textcavas.size() != 6) {
    state.SkipWithError("the hand did not reach play with 14 cards");
    return;
  }
  for (auto _ : state) {
    engine.frame(kDt);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HandFrame)
    ->Arg(static_cast<int>(RummyVariant::kPoint))
    ->Arg(static_cast<int>(RummyVariant::kPool))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
