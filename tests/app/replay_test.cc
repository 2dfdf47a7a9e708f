// A recorded Point game played again with no server. The recording (recordings/point_game.json)
// was made by the whole-game test against the test server: every socket event, HTTP result
// and pointer phase with the frame it reached the client in, from the loader's first frame
// through the typed login, the lobby, the deal, draws, a regrouping, discards, a time-out and
// a valid declare to the next deal. Played into the app on the manual clock through in-process
// transports, the client makes the same requests and emits and ends in the same hand, groups,
// labels and table state.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/typed_sign_in.h"
#include "common/secret_values.h"
#include "session_lobby/session_scenes.h"
#include "support/game_recording.h"
#include "support/offline_settings.h"

namespace {

using nlohmann::json;

TEST(RecordedGame, APointGameReplaysToTheSameHandGroupsLabelsAndTable) {
  std::ifstream in(std::string(RUMMY_TESTS_DIR) + "/app/recordings/point_game.json");
  ASSERT_TRUE(in) << "no recording";
  const json saved = json::parse(in, nullptr, false);
  ASSERT_TRUE(saved.is_object());
  const auto recording = testing_support::GameRecording::from_json(saved);
  ASSERT_GT(recording.frames, 0u);

  // Nothing listens at its addresses: the recording answers.
  app::App app(test_support::offline_settings(test_values::kApiToken));
  app.engine().create_object("TypedSignIn").add_component<app::TypedSignIn>("9000000001",
                                                                            "demo12345");
  testing_support::GameReplayer replay(app, recording);
  app.engine().load_scene(Quorvanta::kLoaderScene);
  replay.run();
  EXPECT_EQ(replay.problems(), std::vector<std::string>{});

  const json end = testing_support::table_end_state(app.engine());
  EXPECT_EQ(end, saved["end"]);
  // The next deal of the table: four pure sequences, one per suit, and the game running.
  EXPECT_EQ(end["scene"], "Rummy_13");
  EXPECT_EQ(end["labels"], json(std::vector<std::string>(4, "Pure Sequence (0)")));
  EXPECT_EQ(end["cards"], 13);
  EXPECT_EQ(end["table"]["status"], 1);
  EXPECT_NE(end["table"]["game"], end["round_ended"]) << "a new game after the one that ended";
}

}  // namespace
