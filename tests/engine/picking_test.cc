// Sprite and collider bounds, the orthographic camera and 2D picking with its tie-break.

#include "engine/picking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/color.h"
#include "engine/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Checks geometry from the bottom up: colour parsing, the world bounds of sprites and colliders,
// the camera's mapping between screen and world, and finally picking, which relies on all but the
// colours. Objects are placed through the fixture's engine, and expected values are worked out by
// hand from position, scale and pivot. Among overlapping colliders the nearest wins, then the
// higher sorting order, then the later one in tree order. Vectors are compared axis by axis within
// a tolerance, since scaling leaves small float errors.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(HtmlColor, ParsesSixAndEightDigitFormsOnly) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Six digits imply an alpha of 1. Each pair is divided by 255: 74 in hex is 116, and 80 is 128.
  // "#12345 " has the right length, so only a check of every character turns it down.
  const Case cases[] = {
      {"#FFFFFF", Color{1, 1, 1, 1}},
      {"#747474", Color{116 / 255.f, 116 / 255.f, 116 / 255.f, 1}},
      {"#ff000080", Color{1, 0, 0, 128 / 255.f}},
      {"#00Ff00", Color{0, 1, 0, 1}},
      {"FFFFFF", std::nullopt},
      {"#FFF", std::nullopt},
      {"#FFFFFFF", std::nullopt},
      {"#GGGGGG", std::nullopt},
      {"#12345 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = parse_html_color(c.text);
    // Stops the test on a mismatch, so the expected value can be read below whenever there is a
    // result.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(got->r, c.expected->r);
      EXPECT_FLOAT_EQ(got->g, c.expected->g);
      EXPECT_FLOAT_EQ(got->b, c.expected->b);
      EXPECT_FLOAT_EQ(got->a, c.expected->a);
    }
  }
}

class BoundsTest : public EngineTest {};

TEST_F(BoundsTest, SpriteBoundsFollowSizePivotAndLossyScale) {
  GameObject& parent = engine.create_object("Hand");
  parent.set_local_scale({2, 2, 1});
  GameObject& card = parent.create_child("card");
  card.set_local_position({1, 0, 0});  // world (2, 0, 0)
  card.set_local_scale({1, -0.5f, 1});
  auto& r = card.add_component<SpriteRenderer>();
  // Without a sprite there is no size, so the result is empty rather than a box of zero size.
  EXPECT_FALSE(r.world_bounds());
  Sprite s;
  s.rect = {0, 0, 100, 141};  // one unit by 1.41 at 100 pixels per unit
  s.pivot = {0, 1};           // upper-left corner on the position
  r.set_sprite(s);
  auto b = r.world_bounds();
  ASSERT_TRUE(b);
  // Width 1 * 2 = 2 to the right; height 1.41 * 2 * -0.5 = -1.41: mirrored about the pivot.
  expect_near(b->min, {2, 0, 0});
  // With the pivot at the top, local y runs from -1.41 to 0. The total scale of -1 turns that into
  // 0 to 1.41, so the ends have to be put back in order for min to stay below max.
  expect_near(b->max, {4, 1.41f, 0});
}

TEST_F(BoundsTest, ColliderBoundsScaleCentreAndSize) {
  GameObject& card = engine.create_object("card");
  card.set_position({1, 2, 0});
  card.set_local_scale({2, 1, 1});
  auto& c = card.add_component<BoxCollider2D>();
  c.set_center({-0.25f, 0, 0});
  c.set_size({0.5f, 1.41f, 0.2f});
  Bounds b = c.world_bounds();
  // The centre's offset is scaled too: 1 - 0.25 * 2 = 0.5. The width is 0.5 * 2 = 1, so x runs
  // from 0 to 1.
  expect_near(b.min, {0, 2 - 0.705f, -0.1f});
  expect_near(b.max, {1, 2 + 0.705f, 0.1f});
}

class CameraTest : public EngineTest {
 protected:
  CameraTest() {
    GameObject& obj = engine.create_object("Main Camera");
    obj.set_position({10, -2, -10});
    cam = &obj.add_component<Camera>();
    // The orthographic size is half the view's height. Centred on (10, -2), the view covers x from
    // 0 to 20 and y from -7 to 3, at 80 pixels a unit.
    cam->set_orthographic_size(5);    // 10 units high
    cam->set_screen_size(1600, 800);  // so 20 units wide
  }
  Camera* cam;
};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheViewWithYUp) {
  struct Case {
    Vec3 screen, world;
  };
  // The screen's z is the distance in front of the camera, so 10 from a camera at -10 gives world
  // z 0. In the last row 400 / 80 = 5 and -7 + 600 / 80 = 0.5.
  const Case cases[] = {
      {{0, 0, 10}, {0, -7, 0}},        // lower left
      {{1600, 800, 10}, {20, 3, 0}},   // upper right
      {{800, 400, 0}, {10, -2, -10}},  // centre, on the camera's plane
      {{400, 600, 5}, {5, 0.5f, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world.x);
    expect_near(cam->screen_to_world(c.screen), c.world);
    // The tolerance is wider here because the result is in pixels: going back multiplies any float
    // error by 80.
    expect_near(cam->world_to_screen(c.world), c.screen, 1e-2f);
  }
}

TEST_F(CameraTest, RayThroughAPointStartsOnTheCameraPlaneLookingForward) {
  Ray r = cam->screen_point_to_ray({1200, 200});
  // 1200 / 80 = 15 and -7 + 200 / 80 = -4.5.
  expect_near(r.origin, {15, -4.5f, -10});
  expect_near(r.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneOnAnActiveObject) {
  EXPECT_EQ(find_main_camera(engine), cam);
  cam->set_enabled(false);
  GameObject& other = engine.create_object("Other");
  auto& second = other.add_component<Camera>();
  // The disabled camera still comes first in the tree, so the search must go past it.
  EXPECT_EQ(find_main_camera(engine), &second);
  other.set_active(false);
  EXPECT_EQ(find_main_camera(engine), nullptr);
}

// --- picking ---

class PickingTest : public EngineTest {
 protected:
  // A unit box at x, y, with its front face at z, and a renderer when order is given.
  GameObject& box(const char* name, float x, float y, float z, std::optional<int> order,
                  GameObject* parent = nullptr) {
    GameObject& obj = engine.create_object(name, parent);
    obj.set_position({x, y, z});
    auto& c = obj.add_component<BoxCollider2D>();
    // With no depth, the front face lies exactly at z, and the box reaches half a unit to each
    // side.
    c.set_size({1, 1, 0});
    if (order) obj.add_component<SpriteRenderer>().set_sorting_order(*order);
    return obj;
  }
  std::string hit_name(Vec2 p) {
    auto hit = raycast_2d(engine, p);
    return hit ? hit->object->name() : "";
  }
};

TEST_F(PickingTest, TieBreakNearestThenSortingOrderThenLaterInTreeOrder) {
  struct Case {
    const char* name;
    struct Box {
      const char* name;
      float z;
      std::optional<int> order;
    } boxes[3];
    const char* expected;
  };
  // A smaller z is nearer, so "b" at -1 beats even order 99. A box without a renderer ties with
  // one of order 0, and the last row leaves that tie to tree order.
  const Case cases[] = {
      {"nearer wins over order", {{"a", 0, 50}, {"b", -1, 1}, {"c", 0, 99}}, "b"},
      {"same depth: higher order", {{"a", 0, 3}, {"b", 0, 7}, {"c", 0, 5}}, "b"},
      {"same order: later in tree", {{"a", 0, 4}, {"b", 0, 4}, {"c", 0, 2}}, "b"},
      {"no renderer counts as 0", {{"a", 0, 1}, {"b", 0, std::nullopt}, {"c", 0, -1}}, "a"},
      {"all level: last", {{"a", 0, std::nullopt}, {"b", 0, std::nullopt}, {"c", 0, 0}}, "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GameObject*> made;
    for (const auto& b : c.boxes) made.push_back(&box(b.name, 0, 0, b.z, b.order));
    EXPECT_EQ(hit_name({0.2f, 0.3f}), c.expected);
    for (GameObject* obj : made) obj->destroy();
    // destroy only queues the boxes; this frame removes them before the next case builds its own.
    engine.frame(1.0 / 60);
  }
}

TEST_F(PickingTest, TreeOrderIsDepthFirstWithPersistentObjectsFirst) {
  // "kept" is moved to the persistent part, which comes first in tree order, so the scene's
  // boxes are later and win the full tie; inside the scene a child comes after its parent.
  GameObject& kept = box("kept", 0, 0, 0, 5);
  engine.dont_destroy_on_load(kept);
  GameObject& parent = box("parent", 0, 0, 0, 5);
  box("child", 0, 0, 0, 5, &parent);
  box("sibling-before", 0, 0, 0, 5).set_sibling_index(0);  // first among the scene's roots
  // The order is now kept, sibling-before, parent, child. With depth and sorting order all equal,
  // the last one wins; going by creation order would have given sibling-before.
  EXPECT_EQ(hit_name({0, 0}), "child");
}

TEST_F(PickingTest, OnlyEnabledCollidersOfActiveLiveObjectsAreHit) {
  GameObject& low = box("low", 0, 0, 0, 1);
  GameObject& high = box("high", 0, 0, 0, 9);
  EXPECT_EQ(hit_name({0, 0}), "high");
  high.get_component<BoxCollider2D>()->set_enabled(false);
  EXPECT_EQ(hit_name({0, 0}), "low");
  high.get_component<BoxCollider2D>()->set_enabled(true);
  high.set_active(false);
  EXPECT_EQ(hit_name({0, 0}), "low");
  high.set_active(true);
  high.destroy();  // queued: already out of picking
  EXPECT_EQ(hit_name({0, 0}), "low");
  low.get_component<SpriteRenderer>()->set_enabled(false);  // the renderer only orders
  EXPECT_EQ(hit_name({0, 0}), "low");
  // Just past the half width of 0.5.
  EXPECT_EQ(hit_name({0.6f, 0}), "");
  EXPECT_EQ(hit_name({0.5f, 0.5f}), "low");  // edges are inside
}

TEST_F(PickingTest, CameraRayHitsTheCardUnderThePointer) {
  GameObject& cam_obj = engine.create_object("Main Camera");
  cam_obj.set_position({0, 0, -10});
  auto& cam = cam_obj.add_component<Camera>();
  cam.set_orthographic_size(5);
  // 1000 pixels for 10 units makes 100 pixels a unit, with the screen's centre at the world's
  // origin.
  cam.set_screen_size(1000, 1000);
  box("left", -2, 0, 0, 1);
  box("right", 2, 0, 0, 2);
  // In line with "right" and of a higher order, but at z -20 behind the camera at -10, so a ray
  // looking forward must not report it.
  box("behind-camera", 2, 0, -20, 50);

  auto pick = [&](Vec2 screen) -> std::string {
    auto hit = raycast(engine, cam.screen_point_to_ray(screen));
    return hit ? hit->object->name() : "";
  };
  EXPECT_EQ(pick({300, 500}), "left");  // world x = -2
  EXPECT_EQ(pick({700, 500}), "right");
  // World x = 0 falls in the gap between the boxes, which end at -1.5 and begin at 1.5.
  EXPECT_EQ(pick({500, 500}), "");

  auto hit = raycast(engine, cam.screen_point_to_ray({700, 540}));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 10);
  // The hit lies where the ray meets the front face: y is (540 - 500) / 100 = 0.4, and the
  // distance of 10 leads from z -10 to 0.
  expect_near(hit->point, {2, 0.4f, 0});
  EXPECT_EQ(hit->collider, engine.find("right")->get_component<BoxCollider2D>());
}

}  // namespace
}  // namespace engine
