/*
 * Checks that the lobby's shared state lives on the engine and not in a scene. GameController is
 * found through the current scene, yet it points at the engine's one Manager record, and OnProfile
 * copies that record into labels which are registered in another shared object. The stored keys
 * are checked against the two platform stores, from writing through to deletion at logout. The
 * last test loads a scene between writing and reading the hand-off records.
 */
#include "session_lobby/game_controller.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/stored_keys.h"
#include "support/engine_fixture.h"

namespace {

using Quorvanta::GameController;

class GameControllerTest : public testing_support::EngineTest {};

TEST_F(GameControllerTest, InstanceOfTheCurrentSceneHoldsTheAppsRecord) {
  EXPECT_EQ(GameController::Instance(engine), nullptr);
  auto& gc = engine.create_object("GameController").add_component<GameController>();
  EXPECT_EQ(GameController::Instance(engine), &gc);
  // Compares addresses, not contents: the controller must hold the shared record itself, so that a
  // later controller sees what an earlier one wrote.
  EXPECT_EQ(gc.CurrentPackage, &engine.shared<Quorvanta::Manager>());
  gc.game_object().destroy();
  // The lookup is repeated after a frame has run, which lets the destruction take effect before
  // Instance() is asked again.
  engine.frame(1.0 / 60);
  EXPECT_EQ(GameController::Instance(engine), nullptr);
}

TEST_F(GameControllerTest, OnProfileWritesTheFourLabels) {
  auto& gc = engine.create_object("GameController").add_component<GameController>();
  gc.CurrentPackage->Name = "Asha";
  gc.CurrentPackage->Id = "77";
  gc.CurrentPackage->Wallet = "12500.50";
  gc.OnProfile();  // no profile object yet: nothing to write, nothing breaks

  // OnProfile finds its targets through this shared object, so the test fills the four references
  // by hand; before that they are unset and the first call has nowhere to write.
  auto& labels = engine.shared<Quorvanta::ProfileLabels>();
  auto& profile = engine.create_object("Profile");
  labels.ProfileName = &profile.create_child("ProfileName").add_component<engine::Text>();
  labels.ProfileID = &profile.create_child("ProfileID").add_component<engine::Text>();
  labels.Wallet = &profile.create_child("Wallet").add_component<engine::Text>();
  labels.NameTxt = &profile.create_child("NameTxt").add_component<engine::Text>();
  gc.OnProfile();
  EXPECT_EQ(labels.ProfileName->text(), "Asha");
  // The ID label gets the prefix "ID :" while the other three show the record's value unchanged,
  // so the wallet keeps its text form 12500.50.
  EXPECT_EQ(labels.ProfileID->text(), "ID :77");
  EXPECT_EQ(labels.Wallet->text(), "12500.50");
  EXPECT_EQ(labels.NameTxt->text(), "Asha");
}

TEST_F(GameControllerTest, StoredKeysLiveInTheirStoresAndLogoutDeletesThemAll) {
  auto& platform = engine.shared<engine::Platform>();
  Quorvanta::store_identity(platform, "9876543210", "77", "st-token");
  Quorvanta::write_audio(platform, 1);
  platform.preferences->set_string("ProfileImage", "3");
  EXPECT_EQ(Quorvanta::read_audio(platform), 1);
  // The identity is only in the protected store.
  for (const char* key : {"Mymobile", "Myid", "Mytoken"}) {
    // Each key is looked up in both stores, because finding it in the protected one would not show
    // that no copy was left in the preferences.
    EXPECT_TRUE(platform.protected_store->has_key(key)) << key;
    EXPECT_FALSE(platform.preferences->has_key(key)) << key;
  }
  EXPECT_FALSE(platform.protected_store->has_key("Audio"));

  Quorvanta::delete_stored_keys(platform);
  // Reading after the deletion gives empty strings and no error, so callers can take an empty
  // field to mean that nothing is stored.
  const auto stored = Quorvanta::read_stored_identity(platform);
  EXPECT_EQ(stored.mobile, "");
  EXPECT_EQ(stored.id, "");
  EXPECT_EQ(stored.token, "");
  EXPECT_FALSE(platform.preferences->has_key("ProfileImage"));
  EXPECT_EQ(Quorvanta::read_audio(platform), 0);  // absent reads as off
}

TEST_F(GameControllerTest, HandOffRecordsOutliveSceneLoads) {
  // The scene builds nothing, so a value that is still there after the load can only have been
  // kept by the engine.
  engine.register_scene("Join_Table", [](engine::Engine&, engine::GameObject&) {});
  engine.shared<Quorvanta::RummyScriptable>().boot_value = "10.00";
  engine.shared<Quorvanta::DRummy_Data>().no_of_players = "2";
  engine.load_scene("Join_Table");
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.shared<Quorvanta::RummyScriptable>().boot_value, "10.00");
  EXPECT_EQ(engine.shared<Quorvanta::DRummy_Data>().no_of_players, "2");
  // This record was not written in the test. That it is still empty shows that the three records
  // do not share their fields.
  EXPECT_EQ(engine.shared<Quorvanta::PoolrummyData>().boot_value, "");
}

}  // namespace
