/*
 * Exercises hero records as the server sends them and the profile that holds them. Records are
 * parsed one by one or restored as a list, and written back in a form that parses to the same
 * heroes. The profile also keeps an index of active missions beside the heroes, and the tests
 * change heroes through several calls to see that both stay in step. State changes such as death,
 * revival and ascension are checked last.
 */
#include "model/heroes/heroes_profile.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::ParseJson;

TEST(HeroData, ReadsTheServerRecord) {
  auto mining = HeroData::Parse(ParseJson(R"({"config_id": 3, "state": "MINING", "mine_id": 8})"));
  ASSERT_TRUE(mining);
  // State names match regardless of case.
  EXPECT_EQ(mining->State, HeroState::Mining);
  EXPECT_FALSE(mining->MissionTill);
  EXPECT_EQ(mining->MisssionId, MissionId::Mine(8));
  auto dead =
      HeroData::Parse(ParseJson(R"({"state": "dead", "runes": [5, null], "hero_share": {"id": null}})"));
  // Death without a dead_till has no known end, so the hero stays dead until the largest date.
  EXPECT_EQ(dead->DeadUntil, DateTime::MaxValue());
  // A null rune becomes 0 and keeps its place, so the slots after it do not shift.
  EXPECT_EQ(dead->Runes, (std::vector<std::int32_t>{5, 0}));
  EXPECT_FALSE(dead->Shared);
  // A hero at a realm entity is on that entity's realm mission, the one the realm's screens name it by.
  auto realm = HeroData::Parse(ParseJson(R"({"state": "realm_entity", "entity_type": "Realm::DarkCastle",
                                             "entity_id": "0F8FAD5B-D9CB-469F-A165-70867728950E"})"));
  // The record spells the identifier in upper case and this one in lower case; both must name the
  // same mission.
  const MissionId castle =
      MissionId::ForRealm("0f8fad5b-d9cb-469f-a165-70867728950e", config::RealmEntityType::DarkCastle, false);
  EXPECT_EQ(realm->MisssionId, castle);
  EXPECT_TRUE(realm->MisssionId.IsRealmMission());
  EXPECT_FALSE(realm->MisssionId.IsDefault());
  EXPECT_EQ(HeroData::Parse(realm->ToJson())->MisssionId, castle);
  // An unknown state is read as inactive, while a missing state refuses the whole record.
  EXPECT_EQ(HeroData::Parse(ParseJson(R"({"state": "odd"})"))->State, HeroState::Inactive);
  EXPECT_FALSE(HeroData::Parse(ParseJson(R"({"config_id": 3})")));
}

TEST(HeroesProfile, RecordsRoundTripThroughTheServerForm) {
  HeroesProfile profile;
  ASSERT_TRUE(profile.Restore(ParseJson(R"([
    {"config_id": 1, "state": "active", "level": 10, "stars": 2, "guild_rank": 3, "talents": [7]},
    {"config_id": 2, "state": "mining_inactive", "mine_id": 4, "mine_till": "2024-02-01T00:00:00Z"},
    {"config_id": 3, "state": "dead", "dead_till": "2024-02-01T00:00:00Z", "infinity_gem_at": "2023-01-01T00:00:00Z"},
    {"config_id": 4, "state": "realm_entity", "entity_id": "g", "entity_type": "ClanMine::Mine", "hero_share": {"id": "x"}},
    {"config_id": 1, "state": "inactive"}])")));
  EXPECT_EQ(profile.HeroLevel(1), 10);  // the first record of an id wins
  HeroesProfile copy;
  ASSERT_TRUE(copy.Restore(profile.ToJson()));
  EXPECT_EQ(copy.Heroes(), profile.Heroes());
  // Heroes 2 and 4 are the ones on missions; hero 4 counts although its record gives no end time.
  EXPECT_EQ(copy.ActiveMissions().size(), 2u);
}

TEST(HeroesProfile, FailedRestoreLeavesTheProfileAsItWas) {
  HeroesProfile profile;
  profile.ActivateHero(5, 3);
  // The first record is valid and the second lacks a state. Nothing of the first may be kept, so
  // hero 1 stays absent and hero 5 keeps level 3.
  EXPECT_FALSE(profile.Restore(ParseJson(R"([{"config_id": 1, "state": "active"}, {"config_id": 2}])")));
  EXPECT_FALSE(profile.Restore(ParseJson("7")));
  EXPECT_EQ(profile.HeroLevel(5), 3);
  EXPECT_FALSE(profile.IsHeroPresent(1));
  // An empty list is a valid restore and clears the heroes.
  EXPECT_TRUE(profile.Restore(ParseJson("[]")));
  EXPECT_FALSE(profile.IsHeroPresent(5));
}

TEST(HeroesProfile, MissionsFollowTheHeroes) {
  HeroesProfile profile;
  MissionId castle{0, "c", config::RealmEntityType::DarkCastle, true};
  profile.SetHeroOnMission(1, castle, DateTime(2024, 1, 1, 0, 0));
  profile.SetHeroOnMission(2, MissionId::Mine(9), std::nullopt);
  EXPECT_EQ(profile.HeroMissionID(1), castle);
  EXPECT_EQ(profile.Heroes().at(1).State, HeroState::Entiting);
  profile.RemoveHero(2);
  EXPECT_FALSE(profile.GetMissionTime(MissionId::Mine(9)));
  // Only the castle mission is left. Mine 9 had no end time to return, so this count is what shows
  // that it went with its hero.
  EXPECT_EQ(profile.ActiveMissions().size(), 1u);

  MissionId plain = castle;
  // Differing only in Special, the id must still find the castle mission and free its hero.
  plain.Special = false;
  EXPECT_EQ(profile.TakeHeroesFromMissions({plain}), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(profile.ActiveMissions().empty());
  EXPECT_TRUE(profile.IsHeroActive(1));

  profile.SetHeroOnMission(3, MissionId::Mine(4), DateTime(2024, 1, 1, 0, 0));
  HeroData moved = *profile.GetHeroData(3);
  // Moving the hero through a record update must drop mine 4 from the index and file the same end
  // time under mine 6.
  moved.MisssionId = MissionId::Mine(6);
  profile.Update({moved});
  EXPECT_FALSE(profile.GetMissionTime(MissionId::Mine(4)));
  EXPECT_EQ(profile.GetMissionTime(MissionId::Mine(6)), DateTime(2024, 1, 1, 0, 0));
}

TEST(HeroesProfile, StateChangesFollowTheRules) {
  HeroesProfile profile;
  profile.SetHeroReviveTime(1, DateTime(2024, 1, 1, 0, 0));
  // A dead hero can't be sent out, so this call must leave it off any mission.
  profile.SetHeroOnMission(1, MissionId::Mine(2), std::nullopt);
  EXPECT_FALSE(profile.IsHeroOnAMission(1));
  // The revive time must have passed: the exact moment finds nobody, a day later finds hero 1.
  EXPECT_TRUE(profile.FindHeroesToRevive(DateTime(2024, 1, 1, 0, 0)).empty());
  EXPECT_EQ(profile.FindHeroesToRevive(DateTime(2024, 1, 2, 0, 0)), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(profile.ReviveHero(1));
  std::int32_t stamp = profile.TimeStamp(1);
  // Activating a hero that is already active does not raise it to level 50, yet it moves the time
  // stamp on by one.
  profile.ActivateHero(1, 50);
  EXPECT_EQ(profile.HeroLevel(1), 0);
  EXPECT_EQ(profile.TimeStamp(1), stamp + 1);
  profile.AscendHero(1);
  EXPECT_EQ(profile.Heroes().at(1).State, HeroState::Inactive);
  // A hero the profile doesn't hold reads as four empty rune slots.
  EXPECT_EQ(profile.HeroRunes(7), (std::vector<std::int32_t>(4, 0)));
  profile.EjectRune(1, 4);
  // Ejecting empties a slot at most; the list must still have four entries.
  EXPECT_EQ(profile.HeroRunes(1).size(), 4u);
}

}  // namespace
}  // namespace orvik::model
