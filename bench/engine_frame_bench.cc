// One engine frame of a scene shaped like a rummy table: about 300 objects (seats, a hand of
// cards with their badges and labels, panels), 40 components with per-frame work, 20 timed
// steps that keep waiting, and 10 tweens that keep gliding. The goal is well under 50 us a frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/tween.h"

namespace {

using engine::GameObject;

// Per-frame work like the hand manager's: reads input and walks a few transforms.
class Worker : public engine::ComponentOf<Worker> {
 public:
  float sum = 0;

 protected:
  void update() override {
    const auto& in = engine().input();
    if (in.get_mouse_button_down(0)) sum += 1;
    GameObject& obj = game_object();
    sum += obj.position().x;
    for (std::size_t i = 0; i < obj.child_count(); ++i) sum += obj.child(i)->local_position().y;
  }
};

class Stepper : public engine::ComponentOf<Stepper> {};

engine::Task<> every_frame(std::uint64_t* ticks) {
  for (;;) {
    co_await engine::next_frame();
    ++*ticks;
  }
}

engine::Task<> every_quarter_second(std::uint64_t* ticks) {
  for (;;) {
    co_await engine::seconds(0.25);
    ++*ticks;
  }
}

// A glide that starts over when it ends, so ten are always running.
void glide(engine::Engine& e, GameObject& obj, float to) {
  e.tweens().move_local(obj, {to, 0, 0}, 0.5, engine::Ease::kSmoothStep,
                        [&e, &obj, to] { glide(e, obj, -to); });
}

struct Table {
  engine::Engine engine;
  std::uint64_t ticks = 0;
  int objects = 0;

  GameObject& make(const std::string& name, GameObject* parent) {
    ++objects;
    return engine.create_object(name, parent);
  }

  Table() {
    GameObject& table = make("Table", nullptr);
    // Six seats of 8 objects each (avatar, name, wallet, timer ring...).
    for (int s = 0; s < 6; ++s) {
      GameObject& seat = make("Seat" + std::to_string(s), &table);
      for (int k = 0; k < 7; ++k) make("Part" + std::to_string(k), &seat);
      seat.add_component<Worker>();
    }
    // A hand of 14 cards, each with a badge and a label, in six groups.
    GameObject& hand = make("Hand", &table);
    for (int c = 0; c < 14; ++c) {
      GameObject& card = make("card" + std::to_string(c), &hand);
      make("Badge", &card);
      make("Label", &card);
      card.add_component<Worker>();
    }
    for (int g = 0; g < 6; ++g) {
      GameObject& group = make("Group" + std::to_string(g), &hand);
      make("Text", &group);
      group.add_component<Worker>();
    }
    // Panels, mostly hidden, as table scenes have them.
    while (objects < 300) {
      GameObject& panel = make("Panel" + std::to_string(objects), &table);
      for (int k = 0; k < 9 && objects < 300; ++k) make("Row", &panel);
      panel.set_active(objects % 3 == 0);
    }
    // 40 working components in all.
    for (int w = 0; w < 14; ++w) table.child(static_cast<std::size_t>(w % 6))->add_component<Worker>();
    for (int s = 0; s < 20; ++s) {
      auto& host = table.child(static_cast<std::size_t>(s % 6))->add_component<Stepper>();
      host.start_step(s % 2 ? every_frame(&ticks) : every_quarter_second(&ticks));
    }
    for (int t = 0; t < 10; ++t) glide(engine, *hand.child(static_cast<std::size_t>(t)), 1.f);
  }
};

void BM_TableFrame(benchmark::State& state) {
  Table table;
  for (int i = 0; i < 120; ++i) table.engine.frame(1.0 / 60);  // past the first start calls
  for (auto _ : state) table.engine.frame(1.0 / 60);
  state.counters["objects"] = table.objects;
  state.counters["steps_waiting"] = static_cast<double>(table.engine.steps().waiting());
  state.counters["tweens"] = static_cast<double>(table.engine.tweens().count());
  benchmark::DoNotOptimize(table.ticks);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
