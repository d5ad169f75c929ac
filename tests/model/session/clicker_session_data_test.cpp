/*
 * Checks how a session reply becomes a ClickerSessionData and how RestoreProfiles carries its save
 * into the live profiles. Parse has three outcomes: null for a reply that is no object,
 * SessionReplyError when a part the session cannot start without is unusable, and otherwise a
 * session with defaults for optional parts. The tests derive their input from a minimal and a full
 * reply by changing single values. The largest one damages each value of the full reply in turn
 * and checks that profiles are either restored or left alone.
 */
#include "model/session/clicker_session_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;

// A small reply that still yields a Save. Tests change one part of it, so a different outcome
// comes from that part.
constexpr const char* kMinimal = R"({"state": {"data": {}, "created_at": "2024-01-02T03:04:05Z", "heroes": [],
  "base_heroes": [], "items": []}, "pvp_abilities": {}, "offers": []})";

// Mixes plain values with numbers and flags given as text, and with entries that have to be
// dropped, such as the medals "x" and "13".
constexpr const char* kFull = R"({
  "pm": 2,
  "profile": {"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Ash", "avatar_url": "icon_5", "role": 1,
    "country": "DE", "vip_account_level": 3, "influence": {"battles_fought": 9, "battles_won": 4, "points": 77, "locked": "true", "timer_till": "2024-01-01T10:00:00Z"},
    "science": {"points": 12, "skipped": 2},
    "ascension_count": 2, "max_reached_level": 140, "medals": {"12": 3, "x": 1, "13": 0},
    "badges": [1, 2], "realm_id": 5, "clan_info": {"id": "c1", "name": "Gloom", "prefix": "GL", "clan_role": 2},
    "newbie": true, "battler_score_info": {"league_id": 4, "rank": 10, "points": 300},
    "autochess_score_info": {"points": 7}, "blacklisted": "TRUE", "last_ascension_at": "2024-01-01T00:00:00Z",
    "stats": {"battler_attacks": 6, "premium_currency_spent": 12.9, "bottles_spent": 5000000000},
    "account_first": true, "push_notifications_enabled": false, "account": {"official_discord_joined": true}},
  "state": {"data": {"usr_data": {"crt": 100, "rnd_sd": 42, "cst_l": [{"id": 3, "c_l": 2, "m_l": 4, "m_l_pr": 7}]}},
    "created_at": "2024-01-02T03:04:05Z", "has_pending_loot": false,
    "heroes": [{"config_id": 4, "state": "active", "level": 12, "runes": [5, null]},
               {"config_id": 9, "state": "MINING", "mine_id": 77, "mine_till": "2024-02-01T00:00:00Z"}],
    "base_heroes": [4, "9"], "items": [{"config_id": 2, "amount": 5}], "current_level": 7,
    "artifacts": [{"config_id": 2}], "rating_boss": {"config_id": 6, "killed": "2"}},
  "artifacts": [{"config_id": 1}],
  "pvp_abilities": {"3": 2, "7": "5"},
  "offers": [{"id": 1}],
  "quests": [{"id": "q"}],
  "online": {"global": 10, "local": 4},
  "autochess": {"queue_token_id": "tok"},
  "mail": {"unread": "12"},
  "can_see_labyrinth": true,
  "modifiers": {"adps": 2.5},
  "user_gold": {"value": {"b": 0, "s": 0, "e": 0}},
  "caves": [{"k": 1, "v": 3}],
  "clicker_bonuses": [{"config_id": 8, "expires_at": "2024-03-01T00:00:00Z"}],
  "day_reward": {"updated_at": "2024-01-05T00:00:00Z"},
  "list_rewards": [{"day": 2, "reward_id": 1, "is_consumed": "maybe", "items": [[3, 0]]},
                   {"day": 1, "reward_id": 0, "is_consumed": false, "items": []},
                   {"day": 0, "reward_id": 1, "is_consumed": false, "items": []},
                   {"day": 3, "reward_id": 1, "items": []}]
})";

TEST(ClickerSessionData, FullReplyFillsEveryRecord) {
  auto session = ClickerSessionData::Parse(ParseJson(kFull));
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Payment, PaymentType::Xsolla);
  ASSERT_TRUE(session->PlayerRecord);
  const Player& player = *session->PlayerRecord;
  EXPECT_EQ(player.ID, "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(player.PlayerType, PlayerFlag::Npc);
  EXPECT_EQ(player.Location, "DE");
  // The battles won inside "influence" end up both in the player and in UserInfluence below.
  EXPECT_EQ(player.PVPBattlesWon, 4);
  ASSERT_TRUE(player.Clan);
  EXPECT_EQ(player.Clan->Prefix, "GL");
  EXPECT_EQ(player.Rank, ClanRank::Admin);
  EXPECT_TRUE(player.ClanNewbie);  // found in the player object, not in "clan_info"
  ASSERT_TRUE(player.Medals);
  // The key "x" is no number and medal 13 has a count of 0, so just 12 is left.
  EXPECT_EQ(*player.Medals, (std::vector<std::pair<std::int32_t, std::int64_t>>{{12, 3}}));
  EXPECT_TRUE(player.Blacklisted);
  EXPECT_EQ(player.ChessRank.Points, 7);
  ASSERT_TRUE(session->PlayerStats);
  // 12.9 is cut to 12, not rounded to 13.
  EXPECT_EQ(session->PlayerStats->CashSpent, 12);
  EXPECT_EQ(session->PlayerStats->BottlesSpent, 5000000000);
  ASSERT_TRUE(session->PlayerData);
  EXPECT_FALSE(session->PlayerData->PushNotificationsEnabled);
  EXPECT_TRUE(session->PlayerData->OffDiscordJoined);
  ASSERT_TRUE(session->UserInfluence);
  EXPECT_EQ(session->UserInfluence->Points, 77);
  EXPECT_TRUE(session->UserInfluence->Locked);
  EXPECT_EQ(session->UserInfluence->BattlesWon, 4);
  EXPECT_EQ(session->UserInfluence->TimerTill, generic::DateTime(2024, 1, 1, 10, 0));
  EXPECT_EQ(session->UserScience->Skipped, 2);
  // "science" has no "timer_till", and a missing time reads as the minimum value.
  EXPECT_EQ(session->UserScience->TimerTill, generic::DateTime::MinValue());
  EXPECT_EQ(session->Profile.LastAscensionAt, generic::DateTime(2024, 1, 1, 0, 0));

  ASSERT_TRUE(session->Save);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(4), 12);
  // The state "MINING" is recognized in capitals, and the mission is built from "mine_id" 77.
  EXPECT_EQ(session->Save->Heroes->HeroMissionID(9), MissionId::Mine(77));
  EXPECT_EQ(session->Save->PossibleBaseHeroes, (std::vector<std::int32_t>{4, 9}));
  EXPECT_EQ(*session->Save->Loot->Items.Find(2), 5);
  EXPECT_EQ(session->Save->CurrentLevel, 7);
  // The state has no progress value, which is kept apart from a real 0 as -1.
  EXPECT_EQ(session->Save->CurrentLevelProgress, -1);

  EXPECT_EQ(*session->PvpAbilities, (std::map<std::int32_t, std::int32_t>{{3, 2}, {7, 5}}));
  EXPECT_EQ((*session->Online)[ChatType::Local], 4);
  EXPECT_EQ((*session->Online)[ChatType::Common], 10);
  EXPECT_EQ((*session->Online)[ChatType::ClanLeaders], 0);
  EXPECT_EQ(session->ChessTokenId, "tok");
  EXPECT_EQ(session->UnreadMailCount, 12);
  EXPECT_TRUE(session->CanSeeLabyrinth);
  EXPECT_EQ(session->ServerModifiers->Adps, 2.5);
  // A modifier that the reply leaves out stays at 1, while "adps" takes the given 2.5.
  EXPECT_EQ(session->ServerModifiers->Antb, 1);
  EXPECT_EQ((*session->CavesRewarded)[1], 3);
  // Read from "cst_l" in the saved user data, in the order "id", "c_l", "m_l", "m_l_pr", which
  // gives 3, 2, 4, 7.
  EXPECT_EQ(session->EventStates->at(3), (WorldMapEventState{3, 2, 4, 7}));
  // These are the artifacts at the top of the reply, with id 1, and not those inside the state,
  // with id 2.
  EXPECT_EQ(session->Artifacts, (std::vector<ArtifactData>{{1, 0, 0}}));
  EXPECT_EQ(session->RatingBossData, (RatingBossData{6, 2}));  // found in the state
  // The "realm_id" in the profile does not create a realm; the reply has no "realm" object.
  EXPECT_FALSE(session->CurrentRealm);
  EXPECT_EQ(session->ClickerBonuses.at(8), generic::DateTime(2024, 3, 1, 0, 0));
  EXPECT_EQ(session->DayRewards.LastConsumeTime, generic::DateTime(2024, 1, 5, 0, 0));
  ASSERT_TRUE(session->DayRewards.Rewards);
  // Four rewards come in and two stay: day 0 and the entry without "is_consumed" are dropped. The
  // rest is sorted, so day 1 comes before day 2.
  ASSERT_EQ(session->DayRewards.Rewards->size(), 2u);
  EXPECT_EQ(session->DayRewards.Rewards->at(0).Day, 1);
  EXPECT_FALSE(session->DayRewards.Rewards->at(0).Consumed);
  EXPECT_TRUE(session->DayRewards.Rewards->at(1).Consumed);  // unreadable counts as claimed
  EXPECT_EQ(session->DayRewards.Rewards->at(1).Reward.size(), 1u);
  EXPECT_EQ(session->DailyBoss.State, DailyBossData::Satte::Created);

  // With false the quests are dropped, but the player, the artifacts and the save stay.
  session->Clear(false);
  EXPECT_FALSE(session->Quests);
  EXPECT_TRUE(session->PlayerRecord);
  EXPECT_EQ(session->Artifacts.size(), 1u);
  EXPECT_TRUE(session->Save);
}

TEST(ClickerSessionData, MinimalReplyGivesDefaults) {
  auto session = ClickerSessionData::Parse(ParseJson(kMinimal));
  ASSERT_TRUE(session);
  EXPECT_FALSE(session->PlayerRecord);
  EXPECT_EQ(session->Payment, PaymentType::Default);
  EXPECT_FALSE(session->Online);
  // The event states exist even without any saved user data, so a caller finds an empty map and
  // not null.
  ASSERT_TRUE(session->EventStates);
  EXPECT_TRUE(session->EventStates->empty());
  EXPECT_EQ(session->UnreadMailCount, 0);
  EXPECT_FALSE(session->CanSeeLabyrinth);
  EXPECT_FALSE(session->ChessTokenId);
  EXPECT_TRUE(session->Save);
}

TEST(ClickerSessionData, WrongKindsGiveDefaults) {
  Json reply = ParseJson(kMinimal);
  reply.Set("pm", "x");
  // The token has to be text; a number is not converted and counts as missing.
  reply.Set("autochess", ParseJson(R"({"queue_token_id": 17})"));
  reply.Set("mail", Json());
  reply.Set("online", 5);
  reply.Set("realm", ParseJson(R"({"id": -1})"));
  // A chest with nothing but an id is still accepted.
  reply["state"].Set("pending_chests", ParseJson(R"([{"id": "c"}])"));
  reply.Set("profile", ParseJson(R"({"id": 4, "country": null, "stats": "x", "clan_info": {}})"));
  auto session = ClickerSessionData::Parse(reply);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Payment, PaymentType::Default);
  EXPECT_FALSE(session->ChessTokenId);
  // A present but mistyped "online" gives an empty map, whereas a missing one gives none.
  ASSERT_TRUE(session->Online);
  EXPECT_TRUE(session->Online->empty());
  EXPECT_EQ(session->PlayerRecord->ID, "");
  EXPECT_EQ(session->PlayerRecord->Location, "");
  EXPECT_FALSE(session->PlayerRecord->Clan);
  // An empty "clan_info" makes no clan, and without a clan the rank stays unknown.
  EXPECT_EQ(session->PlayerRecord->Rank, ClanRank::Unknown);
  EXPECT_EQ(session->PlayerStats->LeagueBattlesCount, 0);
  EXPECT_FALSE(session->CurrentRealm);  // a rejected realm does not stop the reply
  ASSERT_TRUE(session->Chests);
  EXPECT_EQ(session->Chests->at(0).ID, "c");
}

TEST(ClickerSessionData, RefusesWhatTheSessionCannotStartWithout) {
  // In order: no state, no abilities, offers that are no list, an ability key that is no number,
  // an empty level, a fractional level, the keys "1" and "01" that name the same ability, and two
  // events with one id.
  const char* broken[] = {
      R"({"pvp_abilities": {}, "offers": []})",
      R"({"state": {}, "offers": []})",
      R"({"state": {}, "pvp_abilities": {}, "offers": {}})",
      R"({"state": {}, "pvp_abilities": {"x": 1}, "offers": []})",
      R"({"state": {}, "pvp_abilities": {"1": ""}, "offers": []})",
      R"({"state": {}, "pvp_abilities": {"1": 1.5}, "offers": []})",
      R"({"state": {}, "pvp_abilities": {"1": 1, "01": 2}, "offers": []})",
      R"({"state": {"data": {"usr_data": {"cst_l": [{"id": 1}, {"id": 1}]}}}, "pvp_abilities": {}, "offers": []})",
  };
  for (const char* text : broken) {
    EXPECT_THROW(ClickerSessionData::Parse(ParseJson(text)), SessionReplyError) << text;
  }
  // A reply that is no object gives null instead of an exception.
  EXPECT_EQ(ClickerSessionData::Parse(Json(3)), nullptr);
}

TEST(GameSave, RejectsAStateMissingWhatItNeeds) {
  Json good = ParseJson(kMinimal)["state"];
  ASSERT_TRUE(GameSave::Parse(good));
  for (const char* key : {"data", "created_at", "heroes", "base_heroes", "items"}) {
    Json state = good;
    // Erased from a fresh copy, so each round lacks exactly one key.
    state.AsObject().Erase(key);
    EXPECT_FALSE(GameSave::Parse(state)) << key;
  }
  Json numbered = good;
  numbered.Set("created_at", 5);
  EXPECT_FALSE(GameSave::Parse(numbered));
  Json badHero = good;
  // One unreadable hero refuses the whole save; it is not skipped. The negative item amount below
  // does the same.
  badHero.Set("heroes", ParseJson(R"([{"config_id": 1}])"));
  EXPECT_FALSE(GameSave::Parse(badHero));
  Json badItem = good;
  badItem.Set("items", ParseJson(R"([{"config_id": 1, "amount": -1}])"));
  EXPECT_FALSE(GameSave::Parse(badItem));
}

TEST(GameSave, ReadsPendingLootAndOddData) {
  Json state = ParseJson(kMinimal)["state"];
  // The state has no "has_pending_loot" of its own here, so the flag is found inside the data.
  state.Set("data", ParseJson(R"({"has_pending_loot": true})"));
  EXPECT_TRUE(GameSave::Parse(state)->HasPendingLoot);
  // Data of the wrong kind does not refuse the save, while missing data does. It just leaves Data
  // empty.
  state.Set("data", ParseJson("[1]"));
  auto save = GameSave::Parse(state);
  ASSERT_TRUE(save);
  EXPECT_FALSE(save->Data);
  EXPECT_FALSE(save->HasPendingLoot);
}

}  // namespace
}  // namespace orvik::model

#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/session/session_profiles.h"

namespace orvik::model {
namespace {

TEST(SessionProfiles, AFullReplyFillsTheProfiles) {
  Json reply = ParseJson(kFull);
  // Replaces the zero gold of the full reply, so a restore that left the gold alone would be
  // noticed.
  reply.Set("user_gold", ParseJson(R"({"value": {"b": 4611686018427387904, "s": 0, "e": 10}})"));
  auto session = ClickerSessionData::Parse(reply);
  ProgressProfile progress;
  HeroesProfile heroes;
  heroes.ActivateHero(50, 1);  // a hero of the last account is not kept
  LootProfile loot;
  // Loot of the last account, which must be gone afterwards.
  loot.Set(30, generic::Quad(9));
  GoldProfile gold;
  // The last member is the gold id, checked again through GoldId below.
  ASSERT_TRUE(RestoreProfiles(*session, {&progress, &heroes, &loot, &gold, 0}));
  EXPECT_EQ(progress.CurrentLevel(), 1);  // bounded by the maximum reached level of 1
  EXPECT_EQ(progress.MaxReachedLevel(), 1);
  EXPECT_EQ(progress.CurrentMobNumber(), -1);
  EXPECT_EQ(heroes.Heroes(), session->Save->Heroes->Heroes());
  EXPECT_FALSE(heroes.IsHeroPresent(50));
  EXPECT_EQ(loot.All(), (std::map<std::int32_t, std::int64_t>{{2, 5}}));
  EXPECT_EQ(gold.Gold(), generic::Quad::ParseDictionary(reply["user_gold"]["value"]));
  EXPECT_EQ(gold.GoldId(), 0);
}

// One step into a reply: a member name or a list position.
using Step = std::variant<std::string, std::size_t>;

// Lists the paths of all values below the root, a container before its contents: {"a": [5]} gives
// "a", then "a", 0. The path is a shared stack that each level pushes to and pops from, so it is
// unchanged on return.
void CollectPaths(const Json& value, std::vector<Step>& path, std::vector<std::vector<Step>>& paths) {
  if (const Json::Object* object = value.IfObject()) {
    for (const auto& [key, member] : *object) {
      path.emplace_back(key);
      paths.push_back(path);
      CollectPaths(member, path, paths);
      path.pop_back();
    }
  } else if (const Json::Array* array = value.IfArray()) {
    for (std::size_t i = 0; i < array->size(); ++i) {
      path.emplace_back(i);
      paths.push_back(path);
      CollectPaths((*array)[i], path, paths);
      path.pop_back();
    }
  }
}

// Replaces the value at the path, or takes it out when `replacement` is none.
void Mutate(Json& root, const std::vector<Step>& path, const std::optional<Json>& replacement) {
  // Stops one step before the end, because replacing and erasing both work on the container that
  // holds the value. The path must not be empty and must exist in the root, as those from
  // CollectPaths do for the same document.
  Json* parent = &root;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (const std::string* key = std::get_if<std::string>(&path[i])) {
      parent = &parent->AsObject()[*key];
    } else {
      parent = &parent->AsArray()[std::get<std::size_t>(path[i])];
    }
  }
  if (const std::string* key = std::get_if<std::string>(&path.back())) {
    if (replacement) {
      parent->AsObject()[*key] = *replacement;
    } else {
      parent->AsObject().Erase(*key);
    }
  } else {
    auto& array = parent->AsArray();
    auto position = array.begin() + static_cast<std::ptrdiff_t>(std::get<std::size_t>(path.back()));
    if (replacement) {
      *position = *replacement;
    } else {
      // Later elements move down by one, so the collected paths no longer fit this document.
      array.erase(position);
    }
  }
}

// Every value of a full reply, in turn left out, null or of another kind: the reply is read or refused
// as a reply, nothing else escapes, and a read reply restores whole profiles or leaves them alone.
TEST(SessionProfiles, AnyValueMissingNullOrMistypedGivesADefaultOrARefusal) {
  const Json full = ParseJson(kFull);
  std::vector<std::vector<Step>> paths;
  std::vector<Step> path;
  CollectPaths(full, path, paths);
  // The first entry removes the value and the second sets it to null. The rest puts in each other
  // kind, with numbers at the edges: negative, the largest unsigned 64-bit value, and a double far
  // beyond any integer.
  const std::optional<Json> mutations[] = {std::nullopt,      Json(),
                                           Json("x"),         Json(""),
                                           Json(-3),          Json(std::numeric_limits<std::uint64_t>::max()),
                                           Json(-1e300),      Json(true),
                                           Json::MakeArray(), Json::MakeObject()};
  int read = 0;
  int refused = 0;
  for (const auto& where : paths) {
    for (const auto& mutation : mutations) {
      // Each change starts from an unchanged copy, so the paths stay valid and just one value is
      // wrong at a time.
      Json reply = full;
      Mutate(reply, where, mutation);
      std::unique_ptr<ClickerSessionData> session;
      try {
        // Nothing but the refusal is caught, so any other exception fails the test.
        session = ClickerSessionData::Parse(reply);
      } catch (const SessionReplyError&) {
        ++refused;
        continue;
      }
      ++read;
      // An ASSERT, because the lines below dereference the session. The reply is printed to show
      // which change failed.
      ASSERT_TRUE(session) << WriteJson(reply);
      ASSERT_TRUE(session->ServerOffers && session->PvpAbilities && session->EventStates);
      ProgressProfile progress;
      HeroesProfile heroes;
      // A marker: a restore must remove hero 50, and a refused one must keep it.
      heroes.ActivateHero(50, 1);
      LootProfile loot;
      GoldProfile gold;
      bool restored = RestoreProfiles(*session, {&progress, &heroes, &loot, &gold, 0});
      // The profiles are restored exactly when the reply gave a save.
      ASSERT_EQ(restored, session->Save.has_value());
      if (restored) {
        EXPECT_EQ(heroes.Heroes(), session->Save->Heroes->Heroes()) << WriteJson(reply);
      } else {
        EXPECT_TRUE(heroes.IsHeroPresent(50)) << WriteJson(reply);  // no half-restored profile
      }
      // Holds in both cases, whatever was put in place of the gold value.
      EXPECT_FALSE(generic::Quad::IsNaN(gold.Gold())) << WriteJson(reply);
      // A full clear has to work on partly filled sessions as well.
      session->Clear(true);
    }
  }
  // Both outcomes must occur, or the loop would have tested just one side.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST(ProgressProfile, KeepsItsBounds) {
  ProgressProfile progress;
  progress.Restore(nullptr);
  // Completing level 1 raises the maximum to 2, keeps 1 as the previous maximum and moves the
  // current level along.
  progress.OnCurrentLevelCompleted(true);
  EXPECT_EQ(progress.MaxReachedLevel(), 2);
  EXPECT_EQ(progress.PreviousMaxReachedLevel(), 1);
  EXPECT_EQ(progress.CurrentLevel(), 2);
  // Level 5 lies above the maximum of 2, so the current level ends at 2. In the same way mob
  // number 40 is held at 9.
  progress.SetCurrentLevel(5);
  EXPECT_EQ(progress.CurrentLevel(), 2);
  progress.SetCurrentMobNumber(40);
  EXPECT_EQ(progress.CurrentMobNumber(), 9);
  // Too high a maximum is ignored and not lowered to a limit, so the old 2 remains.
  progress.SetMaxReachedLevel(100001);
  EXPECT_EQ(progress.MaxReachedLevel(), 2);
}

TEST(LootProfile, HoldsOnlyPositiveCounts) {
  LootProfile loot;
  loot.Set(1, generic::Quad(3));
  // Setting a negative count takes the item away.
  loot.Set(1, generic::Quad(-4));
  EXPECT_FALSE(loot.Has(1));
  // Far above the 64-bit range of about 9.2E+18, so the count is held at the largest value.
  loot.Set(2, generic::Quad::Parse("1E+40"));
  EXPECT_EQ(loot.All().at(2), INT64_MAX);
  // A value that is not a number creates no entry.
  loot.Set(3, generic::Quad::NaN);
  EXPECT_FALSE(loot.Has(3));
}

}  // namespace
}  // namespace orvik::model
