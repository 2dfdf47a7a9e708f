// The tour's first pictures: every registered scene as it first shows.

#include <gtest/gtest.h>

#include "app/app.h"
#include "support/offline_settings.h"
#include "tour/tour.h"

namespace {

TEST(TourScenes, EveryRegisteredSceneAsItFirstShows) {
  app::App app(test_support::offline_settings(std::string(128, 'a')));
  for (const std::string& name : app.engine().scene_names()) {
    SCOPED_TRACE(name);
    app.engine().load_scene(name);
    for (int i = 0; i < 60; ++i) app.engine().frame(1.0 / 60);
    tour::shot(app.engine(), "scene_" + name, name);
  }
}

}  // namespace
