// One frame of a whole table scene in play, headless: the table connection with four filled
// seats, the turn clock running on an opponent's seat, and the player's hand of 14 cards in six
// labelled groups. The goal is a median of at most 20 microseconds per frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rummy_table/chaal_slider.h"
#include "rummy_table/table_fixture.h"

namespace {

using rummy_hand::RummyVariant;

// The table fixture of the tests, set up once outside a test.
class TableInPlay : public rummy_table::testing::TableFixture {
 public:
  void TestBody() override {}

  // True once the table is in play as described above.
  bool set_up(RummyVariant variant) {
    open_table(variant);
    seat();
    rummy_table::CachetaGameData state;
    state.active_game_id = "5012";
    state.game_status = 1;
    state.joker = "bp7";
    table().gameDataList = {state};
    // Six groups once the drawn card has its own: wild rank 7 tags three jokers.
    const std::vector<std::string> dealt = {"RPA", "RP2", "RP3", "BL5", "BL6", "RS7", "RS9",
                                            "BP9", "JKR1", "BP2", "RSK", "BL10", "RP9"};
    nlohmann::json cards = nlohmann::json::array();
    for (const std::string& n : dealt) cards.push_back({{"id", "1"}, {"card", n}});
    server().deliver_event("my-card", nlohmann::json{{"code", 200}, {"cards", cards}}.dump());
    for (int i = 0; i < 600 && !gm().canplay; ++i) run_frames(1);
    draw("BPK");
    for (std::size_t seat = 0; seat < 4; ++seat) table().profiles.at(seat)->child(0)->set_active(true);
    auto* clock = table().profiles.at(1)->get_component<rummy_table::ChaalSlider>();
    clock->ischaal = true;
    table().chaaltimer = 25;
    run_frames(10);
    return gm().canplay && gm().spawnedCards.size() == 14 && gm().textcavas.size() == 6;
  }
  void frame() { engine.frame(1.0 / 60); }
};

void BM_TableFrame(benchmark::State& state) {
  TableInPlay table;
  if (!table.set_up(static_cast<RummyVariant>(state.range(0)))) {
    state.SkipWithError("the table did not reach play with 14 cards in six groups");
    return;
  }
  for (auto _ : state) {
    table.frame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TableFrame)
    ->Arg(static_cast<int>(RummyVariant::kPoint))
    ->Arg(static_cast<int>(RummyVariant::kPool))
    ->Arg(static_cast<int>(RummyVariant::kDeals))
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
