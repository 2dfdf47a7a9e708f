// The meld check on a full 14-card hand in six groups, with real label panels: the work done
// after every move of a card.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"

namespace {

using rummy_hand::CardList;
using rummy_hand::HandManager;

// A hand card as the deal makes it: a clone of the template named like it.
engine::GameObject* clone_card(engine::Engine& engine, HandManager& gm, const std::string& name) {
  for (const auto& t : gm.deck) {
    if (!t || t->name() != name) continue;
    engine::GameObject& c = engine.instantiate(*t);
    c.set_name(t->name());
    return &c;
  }
  return nullptr;
}

void BM_CheckAfterEveryMove(benchmark::State& state) {
  engine::Engine engine;
  auto hand = rummy_hand::build_hand_objects(engine.scene_root(), rummy_hand::RummyVariant::kPoint);
  HandManager& gm = *hand.manager;
  // Wild rank 7: a pure run, an impure run with a wild card, a set with a printed joker, an
  // invalid pair, an invalid single and a pure run of four.
  const std::vector<std::vector<std::string>> groups = {{"rpa", "rp2", "rp3"},
                                                        {"bl5", "bl6", "rs7"},
                                                        {"rs9", "bp9", "jkr1"},
                                                        {"bp2", "rsk"},
                                                        {"bl10"},
                                                        {"rp9", "rp10", "rpj", "rpq"}};
  gm.wildcard = clone_card(engine, gm, "bp7");
  for (std::size_t k = 0; k < groups.size(); ++k) {
    for (const std::string& name : groups[k]) {
      engine::GameObject* c = clone_card(engine, gm, name);
      gm.group(static_cast<int>(k))->emplace_back(c);
      gm.spawnedCards.emplace_back(c);
    }
  }
  gm.canvastext();
  gm.CheckAfterEveryMove();
  if (gm.numofmatch != 4) state.SkipWithError("unexpected tally");
  for (auto _ : state) {
    gm.CheckAfterEveryMove();
    benchmark::DoNotOptimize(gm.numofmatchcards);
  }
}
BENCHMARK(BM_CheckAfterEveryMove);

}  // namespace

BENCHMARK_MAIN();
