#include "engine/animation.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class AnimationTest : public testing_support::EngineTest {};

// The switch is all the client sets; a clone (a card dealt from its template) must start with
// the template's switch and clip, and switching the clone must leave the template alone.
TEST_F(AnimationTest, CloneCarriesTheSwitchAndClipAndSwitchesOnItsOwn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "template on" : "template off");
    auto& original = engine.create_object("Template");
    original.add_component<engine::Animation>("shine").set_enabled(on);

    auto& clone = engine.instantiate(original);
    auto* anim = clone.get_component<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->enabled(), on);
    EXPECT_EQ(anim->clip, "shine");

    anim->set_enabled(!on);
    EXPECT_EQ(original.get_component<engine::Animation>()->enabled(), on);
    EXPECT_EQ(anim->enabled(), !on);
  }
}

}  // namespace
