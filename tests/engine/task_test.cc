// Timed steps: when they resume on the manual clock, when they stop and never resume, what
// happens to late replies, nesting, and failures inside a step.

#include "engine/task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::Completion;
using engine::GameObject;
using engine::Resolver;
using engine::Task;

// Coroutine steps are started on a component, the test runs the engine's frames by hand, and each
// step records in a Trace what it saw. A step runs at once, inside start_step, up to its first
// wait; later parts run while frames are run. Waits are for seconds, frames, a predicate or a
// Completion, whose Resolver the test keeps so that it can answer late or learn of a cancellation.
// Stopping is checked from both sides: the Trace must show no further progress, and the running
// and waiting counts must drop to zero. A Trace is reached through a plain pointer, so it has to
// outlive the step that writes to it.
class Host : public engine::ComponentOf<Host> {};

// What a step saw, written as it goes.
struct Trace {
  std::vector<std::uint64_t> frames;  // frame counts at which the step ran on
  std::optional<int> reply;
  bool cancelled = false;
  bool finished = false;
};

// Writes one frame number before the wait and one after it, so two entries mean that the step
// resumed, and their difference is the wait's length in frames.
Task<> wait_seconds(engine::Engine* e, double s, Trace* t) {
  t->frames.push_back(e->frame_count());
  co_await engine::seconds(s);
  t->frames.push_back(e->frame_count());
  t->finished = true;
}

// Makes n waits and n + 1 entries, the first one before any wait: with n = 3, started at frame 3,
// the list is 3, 4, 5, 6.
Task<> wait_frames(engine::Engine* e, int n, Trace* t) {
  t->frames.push_back(e->frame_count());
  for (int i = 0; i < n; ++i) {
    co_await engine::next_frame();
    t->frames.push_back(e->frame_count());
  }
  t->finished = true;
}

// The completion is taken by value, so it lives in the coroutine's own frame for as long as the
// step does.
Task<> wait_reply(Completion<int> reply, Trace* t) {
  const int v = co_await reply;
  t->reply = v;
  t->finished = true;
}

// The trace outlives the engine: stopping steps at tear-down still reports to it.
struct TraceHolder {
  Trace trace;
};
// Bases are destroyed in reverse order, so TraceHolder has to come first: with the two swapped, a
// cancellation during tear-down would write to a dead Trace.
class TaskTest : public TraceHolder, public testing_support::EngineTest {
 protected:
  TaskTest() : parent(engine.create_object("Table")), obj(parent.create_child("Seat")) {
    host = &obj.add_component<Host>();
  }

  // A reply that records its own cancellation.
  Completion<int> pending_reply(std::optional<Resolver<int>>& out) {
    auto [completion, resolver] = engine::make_completion<int>();
    resolver.on_cancel([this] { trace.cancelled = true; });
    // The caller keeps a copy of the resolver, so it can resolve, or ask about cancellation, after
    // the step has gone.
    out.emplace(resolver);
    // A structured binding is not moved implicitly on return, so the move has to be spelled out.
    return std::move(completion);
  }

  // Members are initialised in the order of declaration, and obj is created as a child of parent,
  // so parent must stay first.
  GameObject& parent;
  GameObject& obj;
  Host* host;
};

TEST_F(TaskTest, ReplyResumesTheStepWithItsValue) {
  std::optional<Resolver<int>> resolver;
  ASSERT_TRUE(host->start_step(wait_reply(pending_reply(resolver), &trace)));
  run_frames(3);
  EXPECT_FALSE(trace.reply);
  resolver->resolve(42);
  run_frames(1);
  EXPECT_EQ(trace.reply, 42);
  EXPECT_FALSE(trace.cancelled);
  EXPECT_EQ(host->running_steps(), 0u);
}

TEST_F(TaskTest, ReplyThatIsAlreadyThereDoesNotWait) {
  auto [completion, resolver] = engine::make_completion<int>();
  resolver.resolve(5);
  host->start_step(wait_reply(std::move(completion), &trace));
  // No frame has run: awaiting a resolved completion does not suspend, so the step is finished
  // when start_step returns.
  EXPECT_EQ(trace.reply, 5);
}

TEST_F(TaskTest, StoppedStepNeverResumesAndDropsItsLateReply) {
  struct Case {
    const char* name;
    void (*stop)(GameObject& table, GameObject& seat, Host& host);
    void (*restore)(GameObject& table, GameObject& seat);
  };
  const Case cases[] = {
      {"object deactivated", [](GameObject&, GameObject& s, Host&) { s.set_active(false); },
       [](GameObject&, GameObject& s) { s.set_active(true); }},
      {"ancestor deactivated", [](GameObject& t, GameObject&, Host&) { t.set_active(false); },
       [](GameObject& t, GameObject&) { t.set_active(true); }},
      {"object destroyed", [](GameObject&, GameObject& s, Host&) { s.destroy(); },
       [](GameObject&, GameObject&) {}},
      {"stop_all_steps", [](GameObject&, GameObject&, Host& h) { h.stop_all_steps(); },
       [](GameObject&, GameObject&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own table and seat, because one of them destroys the seat.
    GameObject& table = engine.create_object("Table");
    GameObject& seat = table.create_child("Seat");
    Host& h = seat.add_component<Host>();
    // Clears the cancelled flag left by the previous case, which would otherwise satisfy the check
    // below.
    trace = Trace{};
    std::optional<Resolver<int>> resolver;
    ASSERT_TRUE(h.start_step(wait_reply(pending_reply(resolver), &trace)));
    run_frames(1);
    EXPECT_FALSE(trace.cancelled);

    c.stop(table, seat, h);
    run_frames(1);
    EXPECT_TRUE(trace.cancelled) << "the producer hears of the stop";
    EXPECT_TRUE(resolver->cancelled());
    resolver->resolve(7);  // the reply arrives late
    // Reactivating the object shows that its steps were dropped, not paused: three more frames
    // bring neither the reply nor the end.
    c.restore(table, seat);
    run_frames(3);
    EXPECT_FALSE(trace.reply);
    EXPECT_FALSE(trace.finished);
    EXPECT_EQ(engine.steps().waiting(), 0u);
    table.destroy();
    run_frames(1);
  }
}

TEST_F(TaskTest, DisablingOnlyTheComponentDoesNotStopSteps) {
  host->start_step(wait_seconds(&engine, 0.5, &trace));
  // Steps depend on the object being active, not on the component's enabled flag, so this wait
  // runs to its end.
  host->set_enabled(false);
  run_for(0.5);
  EXPECT_TRUE(trace.finished);
}

TEST_F(TaskTest, StartIsRefusedOnInactiveObject) {
  engine::log::Capture capture;
  parent.set_active(false);
  EXPECT_FALSE(host->start_step(wait_frames(&engine, 1, &trace)));
  // wait_frames records a frame before its first wait, so an empty list proves that the refused
  // step never began.
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_EQ(host->running_steps(), 0u);
}

// Deactivates its own object in the middle of running, then waits.
Task<> self_kill(GameObject* obj, Trace* t, bool destroy) {
  // Waiting first moves the stop into a frame, while steps are being resumed, instead of into
  // start_step.
  co_await engine::next_frame();
  t->frames.push_back(obj->engine().frame_count());
  if (destroy)
    obj->destroy();
  else
    obj->set_active(false);
  // The body is still running when the call above returns, so it goes on to this wait, and here it
  // is left for good.
  co_await engine::next_frame();
  t->finished = true;  // never reached
}

TEST_F(TaskTest, StepThatStopsItsOwnObjectNeverResumes) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "deactivate");
    GameObject& seat = engine.create_object("Seat");
    auto& h = seat.add_component<Host>();
    trace = Trace{};
    ASSERT_TRUE(h.start_step(self_kill(&seat, &trace, destroy)));
    ASSERT_TRUE(h.start_step(wait_frames(&engine, 5, &trace)));  // a sibling step stops too
    run_frames(1);
    // Both steps share the trace: the sibling wrote one entry when it started and self_kill wrote
    // one on the frame just run. A third would mean that the sibling was resumed after the stop.
    EXPECT_EQ(trace.frames.size(), 2u);
    // The component is asked only after a deactivation, because destroying the object may end the
    // component's life too.
    if (!destroy) {
      EXPECT_EQ(h.running_steps(), 0u);
      seat.set_active(true);
    }
    run_frames(3);
    EXPECT_FALSE(trace.finished);
    EXPECT_EQ(engine.steps().waiting(), 0u);
  }
}

TEST_F(TaskTest, WaitResumesOnFirstFrameAtOrPastItsTime) {
  struct Case {
    double fps, seconds;
    std::uint64_t frames_later;
  };
  // The expected count is seconds times fps, rounded up: 0.01 s at 60 fps is 0.6 of a frame and
  // takes 1, while 2.5 s takes 150. Whole products must not slip to the next frame through
  // rounding of the summed time.
  for (const Case& c : {Case{60, 1.0, 60}, Case{60, 0.5, 30}, Case{30, 1.0, 30},
                        Case{60, 0.01, 1}, Case{60, 2.5, 150}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.fps));
    fps = c.fps;
    run_frames(7);  // start somewhere in the middle of the run
    trace = Trace{};
    host->start_step(wait_seconds(&engine, c.seconds, &trace));
    const std::uint64_t began = engine.frame_count();
    while (!trace.finished && engine.frame_count() < began + 1000) run_frames(1);
    ASSERT_EQ(trace.frames.size(), 2u);
    EXPECT_EQ(trace.frames[1] - began, c.frames_later);
  }
}

// Started from an update: the wait counts from the frame it began in.
class Starter : public engine::ComponentOf<Starter> {
 public:
  Trace trace;
  double wait = 1.0;

 protected:
  // start() runs within the component's first frame, so the wait begins at frame 1 and one second
  // at 60 fps ends at frame 61.
  void start() override { start_step(wait_seconds(&engine(), wait, &trace)); }
};

TEST_F(TaskTest, WaitStartedDuringUpdateCountsFromThatFrame) {
  auto& s = obj.add_component<Starter>();
  run_frames(61);
  ASSERT_EQ(s.trace.frames.size(), 2u);
  EXPECT_EQ(s.trace.frames[0], 1u);
  EXPECT_EQ(s.trace.frames[1], 61u);
}

TEST_F(TaskTest, NextFrameResumesExactlyOneFrameLater) {
  run_frames(3);
  host->start_step(wait_frames(&engine, 3, &trace));
  // Runs two frames more than the step needs, so an extra resume would show up in the list.
  run_frames(5);
  EXPECT_EQ(trace.frames, (std::vector<std::uint64_t>{3, 4, 5, 6}));
}

Task<> wait_until(engine::Engine* e, const bool* flag, Trace* t) {
  // The predicate reads the flag through the pointer at each check, so the test's variable must
  // outlive the wait.
  co_await engine::until([flag] { return *flag; });
  t->frames.push_back(e->frame_count());
}

TEST_F(TaskTest, UntilIsCheckedFromTheNextFrameOn) {
  bool flag = true;
  host->start_step(wait_until(&engine, &flag, &trace));
  EXPECT_TRUE(trace.frames.empty()) << "even a true predicate waits for the next frame";
  run_frames(1);
  EXPECT_EQ(trace.frames, (std::vector<std::uint64_t>{1}));

  flag = false;
  trace = Trace{};
  host->start_step(wait_until(&engine, &flag, &trace));
  run_frames(4);
  EXPECT_TRUE(trace.frames.empty());
  flag = true;
  run_frames(1);
  // One frame ran in the first part, four with the flag down and one after it was raised, which
  // makes 6.
  EXPECT_EQ(trace.frames, (std::vector<std::uint64_t>{6}));
}

Task<int> inner_value(int base) {
  co_await engine::next_frame();
  co_return base * 2;
}
// Awaits two tasks with a timed wait between them. From 5, the first inner call gives 10, the
// second gives 20, and adding 1 returns 21.
Task<int> middle_value(int base) {
  const int a = co_await inner_value(base);
  co_await engine::seconds(0.1);
  const int b = co_await inner_value(a);
  co_return b + 1;
}
Task<> outer(Trace* t) {
  const int v = co_await middle_value(5);
  t->reply = v;
}

TEST_F(TaskTest, NestedTasksReturnTheirValues) {
  host->start_step(outer(&trace));
  run_for(0.5);
  EXPECT_EQ(trace.reply, 21);
  EXPECT_EQ(host->running_steps(), 0u);
}

Task<int> failing_inner() {
  co_await engine::next_frame();
  throw std::runtime_error("reply unreadable");
  co_return 0;
}
Task<> catching_outer(Trace* t) {
  try {
    t->reply = co_await failing_inner();
  } catch (const std::exception&) {
    t->cancelled = true;  // reused as "caught"
  }
}
Task<> failing_outer(Trace* t) {
  t->reply = co_await failing_inner();
}
Task<> failing_at_once() {
  throw std::runtime_error("bad start");
  // This unreachable co_return makes the function a coroutine. Without it the exception would be
  // thrown by the plain call, before start_step had a task to guard.
  co_return;
}
// The exception comes from a check of the predicate during a frame, not from the step's own
// statements.
Task<> failing_predicate(Trace* t) {
  co_await engine::until([]() -> bool { throw std::runtime_error("bad predicate"); });
  t->finished = true;
}

TEST_F(TaskTest, ExceptionInsideAStepIsLoggedAndStaysInside) {
  engine::log::Capture capture;
  EXPECT_NO_THROW(host->start_step(failing_at_once()));
  host->start_step(failing_outer(&trace));
  // Separate traces keep the outcomes apart, since the catching step sets a flag that the failing
  // one must not.
  Trace caught;
  host->start_step(catching_outer(&caught));
  Trace waited;
  host->start_step(failing_predicate(&waited));
  EXPECT_NO_THROW(run_frames(2));
  EXPECT_TRUE(capture.contains("bad start"));
  EXPECT_TRUE(capture.contains("bad predicate")) << "a throwing until() ends its step";
  EXPECT_FALSE(waited.finished);
  EXPECT_TRUE(capture.contains("reply unreadable"));
  EXPECT_FALSE(trace.reply);
  EXPECT_TRUE(caught.cancelled) << "a nested failure reaches the awaiting step";
  EXPECT_EQ(host->running_steps(), 0u);
}

// On its first resume, deactivates the other seat, whose step is due in the same pass.
Task<> stop_other(GameObject* other, Trace* t) {
  co_await engine::next_frame();
  t->frames.push_back(other->engine().frame_count());
  other->set_active(false);
}

TEST_F(TaskTest, StepStoppedEarlierInThePassIsNotResumed) {
  GameObject& other = engine.create_object("Other");
  auto& other_host = other.add_component<Host>();
  Trace first, second;
  // The order of starting matters: this step is resumed first, so it stops the other when that one
  // is already due in the same pass.
  host->start_step(stop_other(&other, &first));
  other_host.start_step(wait_frames(&engine, 1, &second));
  run_frames(2);
  EXPECT_EQ(first.frames.size(), 1u);
  EXPECT_EQ(second.frames.size(), 1u) << "only the frame it began in";
  EXPECT_FALSE(second.finished);
}

TEST_F(TaskTest, EngineTornDownWithWaitingStepsIsClean) {
  auto e = std::make_unique<engine::Engine>();
  auto& h = e->create_object("Seat").add_component<Host>();
  std::optional<Resolver<int>> resolver;
  h.start_step(wait_reply(pending_reply(resolver), &trace));
  h.start_step(wait_frames(e.get(), 100, &trace));
  e->frame(1.0 / 60);
  // Tears the engine down while both steps wait; the resolver is still held here, so the late
  // resolve below has no engine behind it.
  e.reset();
  EXPECT_TRUE(trace.cancelled);
  resolver->resolve(1);
  EXPECT_FALSE(trace.reply);
}

}  // namespace
