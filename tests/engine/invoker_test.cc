// Delayed and repeated calls: timing on the manual clock, cancel, and their owner's life.

#include "engine/invoker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Schedules callbacks on the engine, steps the clock by hand and compares the frame numbers at
// which they ran. The fixture's mark() hands out callbacks that append to one shared list, so the
// expected values are frame counts at 60 frames a second: a delay of 1.0 is 60 frames. The empty
// component serves as an owner whose life, or a cancel_all, decides whether its calls still run.
class Owner : public engine::ComponentOf<Owner> {};

class InvokerTest : public testing_support::EngineTest {
 protected:
  // Records the frame of every call.
  std::function<void()> mark() {
    return [this] { frames.push_back(engine.frame_count()); };
  }
  std::vector<std::uint64_t> frames;
};

TEST_F(InvokerTest, DelayedCallRunsOnFirstFrameAtOrPastItsDelay) {
  run_frames(5);
  const auto id = engine.invoke(1.0, mark());
  EXPECT_TRUE(engine.invoker().pending(id));
  run_for(2);
  // Scheduled after frame 5, the call is due at 5 + 60 = 65; running on to frame 125 shows that it
  // does not repeat.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{65}));
  EXPECT_FALSE(engine.invoker().pending(id));
}

TEST_F(InvokerTest, RepeatedCallKeepsItsIntervalUntilCancelled) {
  const auto id = engine.invoke_repeating(1.0, 0.5, mark());
  run_for(2.0);
  // The delay gives frame 60, then each interval of 0.5 adds 30 frames; the call due exactly at
  // the end, on 120, is included.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{60, 90, 120}));
  engine.invoker().cancel(id);
  run_for(2.0);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(InvokerTest, CallCanCancelItselfAndAddAnother) {
  // Declared before the lambda and captured by reference, because the id is known only once
  // invoke_repeating has returned.
  engine::Invoker::Id id = 0;
  int calls = 0;
  id = engine.invoke_repeating(0.1, 0.1, [&] {
    ++calls;
    engine.invoker().cancel(id);
    engine.invoke(0, mark());
  });
  run_for(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{7})) << "a call added while running waits a frame";
}

TEST_F(InvokerTest, CancelledBeforeItIsDueNeverRuns) {
  const auto id = engine.invoke(0.5, mark());
  run_for(0.25);
  engine.invoker().cancel(id);
  run_for(1);
  EXPECT_TRUE(frames.empty());
}

TEST_F(InvokerTest, OwnerDestroyedDropsItsCallsButDeactivationDoesNot) {
  GameObject& seat = engine.create_object("Seat");
  auto& owner = seat.add_component<Owner>();
  GameObject& other = engine.create_object("Other");
  auto& other_owner = other.add_component<Owner>();
  std::vector<std::uint64_t> seat_calls;
  engine.invoke_repeating(0.5, 0.5, [&] { seat_calls.push_back(engine.frame_count()); },
                          engine::Ref<engine::Component>(owner));
  engine.invoke(1.0, mark(), engine::Ref<engine::Component>(other_owner));

  seat.set_active(false);
  other.set_active(false);
  run_for(0.5);
  EXPECT_EQ(seat_calls, (std::vector<std::uint64_t>{30})) << "deactivation does not stop calls";
  seat.destroy();
  // This passes frames 60 and 90, where the repeated call would have run again.
  run_for(1.0);
  EXPECT_EQ(seat_calls.size(), 1u);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{60}));
}

TEST_F(InvokerTest, CancelAllStopsOneOwnersCalls) {
  auto& a = engine.create_object("A").add_component<Owner>();
  auto& b = engine.create_object("B").add_component<Owner>();
  int a_calls = 0;
  engine.invoke(0.1, [&] { ++a_calls; }, engine::Ref<engine::Component>(a));
  engine.invoke(0.1, mark(), engine::Ref<engine::Component>(b));
  engine.invoker().cancel_all(&a);
  run_for(0.5);
  EXPECT_EQ(a_calls, 0);
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(InvokerTest, FailingCallIsLogged) {
  engine::log::Capture capture;
  engine.invoke(0, [] { throw std::runtime_error("no table"); });
  // Not a std::exception, so catching only that type would let it escape the frame.
  engine.invoke(0, [] { throw 3; });
  // Queued behind both failing calls, so its run shows that the rest of the queue still gets its
  // turn.
  engine.invoke(0, mark());
  EXPECT_NO_THROW(run_frames(1));
  EXPECT_TRUE(capture.contains("no table"));
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
