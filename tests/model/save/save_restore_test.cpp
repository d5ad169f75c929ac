/*
 * Runs a whole save cycle in memory: SaveDataPreparer writes live profiles into an OnlineStorage,
 * the storage is serialized to JSON, and RestoreDataLogic loads that JSON into a second set of
 * profiles. Saving the second set again must give the same JSON, so what was written has to
 * survive the restore. The other test restores from an empty object and expects values of an
 * earlier account to be gone.
 */
#include "model/save/save_restore.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/steps.h"

namespace orvik::model {
namespace {

using config::AbilityType;
using generic::DateTime;
using generic::Json;
using generic::Quad;

// One set of live profiles with the game's hooks.
struct Game {
  PlayerProfile player;
  PVPProfile pvp;
  GameSettings settings;
  StatisticsProfile statistics;
  OffersProfile offers;
  ClanArenaSnapshot arena;
  // Play clock reported through Parts(). A save adds the time since SecsPlayedAtRestore to
  // TotalSecondsPlayed.
  float seconds = 0;
  // Last seed handed to the seeding hook.
  std::int32_t seeded = 0;
  std::vector<WorldMapEventState> events;

  SaveParts Parts() {
    // The pointers and the lambdas refer to this Game, so it must outlive the parts and stay where
    // it is. The date is fixed to decide which offers have expired, and the constant 777 lets a
    // new account's seed be checked exactly.
    return SaveParts{&player,
                     &pvp,
                     &settings,
                     &statistics,
                     &offers,
                     &arena,
                     [] { return DateTime(2024, 6, 1, 0, 0); },
                     [this] { return seconds; },
                     [] { return 777; },
                     [this] { return events; },
                     [this](std::int32_t seed) { seeded = seed; },
                     true};
  }
};

Json Serialize(IOnlineStorage& storage) {
  Json state;
  // With true the whole state is delivered within the first MoveNext. The callback dereferences
  // the result, so the storage must hold at least one snapshot, as an empty one delivers null.
  auto routine =
      generic::Routine::Make(storage.GetSerializedData([&](const auto& result) { state = *result; }, true));
  routine->MoveNext();
  return state;
}

TEST(SaveRestore, SnapshotsRestoreAnEqualState) {
  Game played;
  (*played.player.RateGameCounter)["clicked_rate"] = 1;
  played.player.CreatedAt = DateTime(2023, 1, 2, 3, 4);
  played.player.OriginalLocation = "FR";
  played.player.RandomSeed = 99;
  played.player.TutorialStage = 6;
  played.player.TotalSecondsPlayed = 1000;
  played.player.SecsPlayedAtRestore = 10;
  // The saved total becomes 1000 + 70.9 - 10, cut to 1060 whole seconds.
  played.seconds = 70.9f;
  played.pvp.SetMobsKilledSinceLastPVP(8);
  played.pvp.SetHasPending(true);
  played.settings.SetSoundsIsOn(false);
  played.settings.SetPreferedChatType(ChatType::Clan);
  played.settings.SetMultButtonState(3);
  played.statistics.TotalClicks = 123;
  played.statistics.TotalGoldEarned = Quad::Parse("2E+300");
  (*played.statistics.AbilitiesActivationCount)[AbilityType::DoubleEffect] = 5;
  played.offers.AddOffer(4, DateTime(2024, 7, 1, 0, 0));
  played.offers.AddOffer(5, DateTime(2024, 5, 1, 0, 0));  // expired by the save's time
  played.arena.SetRound(3);
  played.arena.SetRoundRecord(4);
  played.events = {{3, 2, 5, 1}};

  OnlineStorage outgoing;
  SaveDataPreparer(played.Parts()).TryExecute(outgoing);
  Json state = Serialize(outgoing);
  // One entry for each of the six profiles; the map events have none of their own and sit inside
  // usr_data.
  EXPECT_EQ(state.Size(), 6u);
  EXPECT_EQ(state["usr_data"]["cst_l"][0]["id"], Json(3));
  EXPECT_EQ(state["usr_data"]["sec_played"], Json(1060));

  Game restored;
  restored.seconds = 5;
  OnlineStorage incoming;
  incoming.AddLoadedData(&state);
  EXPECT_TRUE(RestoreDataLogic(restored.Parts()).Execute(incoming));  // sounds were switched off
  EXPECT_EQ(restored.seeded, 99);
  EXPECT_EQ(restored.player.TotalSecondsPlayed, 1060);
  // The baseline moves to the current clock, so the 1060 seconds already saved are not counted
  // again: the next save adds 5 - 5 = 0.
  EXPECT_EQ(restored.player.SecsPlayedAtRestore, 5);
  EXPECT_EQ(restored.player.ProfileValidation, 1);
  EXPECT_EQ(*restored.player.RateGameCounter, *played.player.RateGameCounter);
  EXPECT_EQ(restored.player.OriginalLocation, "FR");
  EXPECT_EQ(restored.settings.PreferedChatType(), ChatType::Clan);
  EXPECT_FALSE(restored.settings.SoundsIsOn());
  EXPECT_TRUE(restored.settings.AutoAdvanceIsOn());
  EXPECT_EQ(restored.offers.Offers().size(), 1u);

  // Saved again, the restored game gives the same state but for the save counter.
  restored.seconds = 5;
  // The parts have a hook to read the events but none to set them, so they are copied by hand to
  // make the second save match.
  restored.events = played.events;
  OnlineStorage again;
  SaveDataPreparer(restored.Parts()).TryExecute(again);
  Json second = Serialize(again);
  // Put back to the value of the first save, so the comparison covers all the rest.
  second["usr_data"].Set("pr_val", 1);
  EXPECT_EQ(second, state);
}

TEST(SaveRestore, AFreshAccountCarriesNothingOver) {
  Game game;
  // Leftovers of an earlier account, all different from the defaults, so a profile that the
  // restore passed over would show.
  game.player.TotalSecondsPlayed = 5000;
  game.player.RandomSeed = 5;
  game.pvp.SetItemLevel(1, 3);
  game.pvp.SetMobsKilledSinceLastPVP(9);
  game.statistics.TotalClicks = 40;
  game.offers.MobsCountSinceAd = 12;
  game.arena.SetRound(5);
  OnlineStorage empty;
  Json nothing = Json::MakeObject();
  empty.AddLoadedData(&nothing);
  EXPECT_FALSE(RestoreDataLogic(game.Parts()).Execute(empty));
  EXPECT_EQ(game.player.TotalSecondsPlayed, 0);
  // With no saved seed the value comes from the random hook, and the same number must reach the
  // seeding hook below.
  EXPECT_EQ(game.player.RandomSeed, 777);
  EXPECT_EQ(game.player.CreatedAt, DateTime(2024, 6, 1, 0, 0));
  EXPECT_EQ(game.pvp.ItemLevel(1), 0);
  EXPECT_EQ(game.pvp.MobsKilledSinceLastPVP(), 0);
  EXPECT_EQ(game.statistics.TotalClicks, 0);
  EXPECT_EQ(game.offers.MobsCountSinceAd, 0);
  EXPECT_EQ(game.arena.Round(), 1);
  EXPECT_TRUE(game.settings.SoundsIsOn());
  EXPECT_EQ(game.seeded, 777);
}

}  // namespace
}  // namespace orvik::model
