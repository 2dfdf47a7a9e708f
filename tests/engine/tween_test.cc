// Tweens: each easing's shape, the four properties, the first and last frames, completion.

#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Tweens are started on game objects and the engine is run frame by frame, so values can be
// checked at exact points of a tween's life. A tween's first frame shows its start value and time
// counts from there, so one second at 60 fps completes on the 61st frame. One parameterized test
// takes each easing through that path, and the others cover the properties, the reading of the
// start value, early ends and chained tweens.
struct EaseCase {
  Ease ease;
  const char* name;
  float quarter, half;
};

class TweenEaseTest : public testing_support::EngineTest,
                      public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, RunsFromStartThroughMidpointToExactTarget) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::apply_ease(c.ease, 0.25f), c.quarter, 1e-4);
  EXPECT_NEAR(engine::apply_ease(c.ease, 0.5f), c.half, 1e-4);
  EXPECT_FLOAT_EQ(engine::apply_ease(c.ease, 0.f), 0.f);
  EXPECT_FLOAT_EQ(engine::apply_ease(c.ease, 1.f), 1.f);

  GameObject& card = engine.create_object("Card");
  card.set_anchored_position({10, 0});
  int done = 0;
  engine.tweens().move_anchored(card, {110, -100}, 1.0, c.ease, [&] { ++done; });
  run_frames(1);
  EXPECT_EQ(card.anchored_position(), (Vec2{10, 0})) << "the first frame shows the start";
  // Frame 31 is 30 steps past the start, or half a second. With OutQuad the card is then at x = 10
  // + 75 = 85 and y = -75.
  run_frames(30);
  EXPECT_NEAR(card.anchored_position().x, 10 + 100 * c.half, 1e-3);
  EXPECT_NEAR(card.anchored_position().y, -100 * c.half, 1e-3);
  // This reaches frame 60, at 59/60 of the duration, so completion must still be one frame away.
  run_frames(29);
  EXPECT_EQ(done, 0);
  run_frames(1);
  EXPECT_EQ(card.anchored_position(), (Vec2{110, -100})) << "ends exactly on its target";
  EXPECT_EQ(done, 1);
  run_frames(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

// At a quarter, SmoothStep is 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625, and OutQuad is 1 - 0.75^2
// = 0.4375. The lambda at the end puts the easing's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseTest,
    ::testing::Values(EaseCase{Ease::kLinear, "Linear", 0.25f, 0.5f},
                      EaseCase{Ease::kSmoothStep, "SmoothStep", 0.15625f, 0.5f},
                      EaseCase{Ease::kOutQuad, "OutQuad", 0.4375f, 0.75f},
                      // 1 + 2.70158 u^3 + 1.70158 u^2 with u = t - 1
                      EaseCase{Ease::kOutBack, "OutBack", 0.8174097f, 1.0876975f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TweenEaseShapeTest, OutBackOvershootsThenSettles) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::apply_ease(Ease::kOutBack, i / 100.f));
  // The curve peaks at about 1.10 near t = 0.58, and the two bounds enclose that value.
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f);
}

class TweenTest : public testing_support::EngineTest {};

TEST_F(TweenTest, EveryPropertyEndsOnItsTarget) {
  GameObject& table = engine.create_object("Table");
  // The parent's offset and scale set world and local positions apart: world (0, 10, 0) is local
  // ((0 - 100) / 2, 10 / 2) = (-50, 5).
  table.set_local_position({100, 0, 0});
  table.set_local_scale({2, 2, 1});
  GameObject& card = table.create_child("Card");
  int done = 0;
  auto count = [&] { ++done; };
  auto& t = engine.tweens();
  t.move(card, {0, 10, 0}, 0.4, Ease::kSmoothStep, count);
  t.move_anchored(card, {5, 6}, 0.25, Ease::kOutQuad, count);
  t.resize(card, {300, 40}, 0.5, Ease::kLinear, count);
  t.scale_to(card, {1.45f, 1.45f, 0}, 0.3, Ease::kOutBack, count);
  run_for(0.6);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(card.position(), (Vec3{0, 10, 0})) << "position is the world position";
  EXPECT_EQ(card.local_position(), (Vec3{-50, 5, 0}));
  EXPECT_EQ(card.anchored_position(), (Vec2{5, 6}));
  EXPECT_EQ(card.size(), (Vec2{300, 40}));
  EXPECT_EQ(card.local_scale(), (Vec3{1.45f, 1.45f, 0}));
}

TEST_F(TweenTest, StartIsReadWhenTheTweenFirstRuns) {
  GameObject& card = engine.create_object("Card");
  engine.tweens().move_local(card, {10, 0, 0}, 1.0);
  card.set_local_position({-10, 0, 0});  // after the call, before the frame
  run_frames(31);
  // Halfway from -10 to 10 is 0; a start read at the time of the call would have given 5.
  EXPECT_NEAR(card.local_position().x, 0, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetOrCancelEndsTheTweenWithoutCompletion) {
  GameObject& a = engine.create_object("A");
  GameObject& b = engine.create_object("B");
  int done = 0;
  engine.tweens().move(a, {1, 1, 1}, 0.5, Ease::kLinear, [&] { ++done; });
  const auto id = engine.tweens().move(b, {1, 1, 1}, 0.5, Ease::kLinear, [&] { ++done; });
  // Takes both tweens partway, so they are ended while in motion.
  run_frames(5);
  a.destroy();
  engine.tweens().cancel(id);
  EXPECT_FALSE(engine.tweens().running(id));
  run_for(1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine.tweens().count(), 0u);
  // Cancelling leaves the object where it was and does not jump to the target.
  EXPECT_NE(b.position(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
  GameObject& card = engine.create_object("Card");
  std::vector<std::uint64_t> ends;
  // The next tween is added from inside a completion, while the engine is still running its
  // tweens.
  engine.tweens().move(card, {1, 0, 0}, 0.1, Ease::kLinear, [&] {
    ends.push_back(engine.frame_count());
    engine.tweens().move(card, {2, 0, 0}, 0.1, Ease::kLinear,
                         [&] { ends.push_back(engine.frame_count()); });
  });
  run_for(1);
  EXPECT_EQ(card.position(), (Vec3{2, 0, 0}));
  // 0.1 s is 6 frames after the one that shows the start, so the first tween ends on frame 7. The
  // second shows its start on frame 8 and ends on 14.
  EXPECT_EQ(ends, (std::vector<std::uint64_t>{7, 14}));
}

}  // namespace
