/*
 * Turns the key/value constants table and the damage multiplier table into one fresh set of
 * values, and answers the level questions that need arithmetic on them. Configure fills the set
 * that Building() hands out, while the level check reads Live(), so the two touch different stages
 * of the same data. Small local readers look a key up, parse its text and fall back to a default,
 * adding a message to the report list where the key asks for it. Feature flags also consult the
 * launch switches, so CommandLineCheck has to be set before the pass runs.
 */
#include "config/constants/global_config.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/debug/debug.h"
#include "generic/debug/errors.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

using Data = std::unordered_map<std::string, std::string>;

}  // namespace

// Integer division drops the remainder, so the result is strictly above the given level even when
// that level is itself a multiple. With LevelMult 25, level 30 gives (1 + 1) * 25 = 50, and level
// 50 gives (2 + 1) * 25 = 75.
int32_t HeroDPSMultiplier::GetClosestMultiplierLevel(int32_t currentHeroLevel) const {
  if (currentHeroLevel < StartingLevel) {
    throw generic::ArgumentError("currentHeroLevel", "currentHeroLevel can't be less than starting level!");
  }
  // This has to come before the division below, which a LevelMult of 0 would break.
  if (LevelMult < 1) throw generic::ArgumentError("LevelMult", "Invalid LevelMult!");
  // The sum is done in 64 bits because the next multiple can pass the int range when the level is
  // near its top.
  const int64_t next = (static_cast<int64_t>(currentHeroLevel) / LevelMult + 1) * LevelMult;
  // The limit is one below INT32_MAX, so a multiple equal to INT32_MAX also gives -1.
  return next <= INT32_MAX - 1 ? static_cast<int32_t>(next) : -1;
}

// The string getters return references, so an absent id needs a string that outlives the call;
// this static one serves them all.
const std::string& GlobalConfig::Blank() {
  static const std::string blank;
  return blank;
}

generic::Steps GlobalConfig::Configure(bool, ConfigTables tables) {
  // Reports belong to one pass, so those of the pass before go first.
  _reports.clear();
  global_detail::Constants& v = Building();
  // Resetting the whole struct empties the platform set and the multiplier list, which are added
  // to below and would otherwise keep entries from an earlier pass.
  v = global_detail::Constants();
  auto report = [&](std::string message) {
    generic::debug::LogError(message);
    _reports.push_back(std::move(message));
  };
  // Gives a pointer into the map, or null for a missing key, so that a key with empty text stays
  // distinct from one that is absent.
  auto text = [&](const Data& data, std::string_view key, bool reported) -> const std::string* {
    auto found = data.find(std::string(key));
    if (found != data.end()) return &found->second;
    if (reported) report("Constants do not contain key " + std::string(key));
    return nullptr;
  };
  auto unreadable = [&](std::string_view key, bool reported) {
    if (reported) report("Can not parse constant from int " + std::string(key));
  };
  // A missing key and an unreadable number both end in the fallback; they differ just in the
  // message reported.
  auto ReadInt = [&](const Data& data, std::string_view key, int32_t fallback, bool reported) {
    const std::string* value = text(data, key, reported);
    if (value == nullptr) return fallback;
    if (std::optional<int32_t> number = generic::try_parse::ToInt(*value)) return *number;
    unreadable(key, reported);
    return fallback;
  };
  auto ReadDouble = [&](const Data& data, std::string_view key, double fallback, bool reported) {
    const std::string* value = text(data, key, reported);
    if (value == nullptr) return fallback;
    if (std::optional<double> number = generic::try_parse::ToDouble(*value)) return *number;
    unreadable(key, reported);
    return fallback;
  };
  auto ReadString = [&](const Data& data, std::string_view key, std::string fallback, bool reported) {
    const std::string* value = text(data, key, reported);
    return std::optional<std::string>(value != nullptr ? *value : fallback);
  };
  // The number 1 is true and any other number is false, whatever the fallback: a cell of 0 turns
  // off a flag that defaults to true. Text that is no number gives the fallback and is not
  // reported.
  auto ReadBool = [&](const Data& data, std::string_view key, bool fallback, bool reported) {
    const std::string* value = text(data, key, reported);
    if (value == nullptr) return fallback;
    std::optional<int32_t> number = generic::try_parse::ToInt(*value);
    return number ? *number == 1 : fallback;
  };
  // The table holds seconds, possibly with a fraction, which are rounded to whole milliseconds:
  // 0.0126 becomes 12.6 and then 13.
  auto ReadSeconds = [&](const Data& data, std::string_view key, double fallback, bool reported) {
    const double seconds = ReadDouble(data, key, fallback, reported);
    return generic::TimeSpan::FromMilliseconds(std::round(seconds * 1000));
  };

  // The cast is unchecked, so the table filed under this kind must really be a
  // ConstantsConfigTable.
  const auto& constants = static_cast<const ConstantsConfigTable&>(
      SingleTable(tables, tables::ConstantsConfigTable, "Can't find ConstantsConfigTable!"));
  // Stands in for a table without data: the reads below then find no key and take their fallbacks.
  // It is static so that the reference bound to it stays valid.
  static const Data kNone;
  const Data& data = constants.Data() != nullptr ? *constants.Data() : kNone;
  v.TimeWithoutCalculation = ReadDouble(data, "time_without_calculation", 0, true);
  v.DefaultClickDamage = ReadInt(data, "defaut_click_damage", 0, true);
  v.BossTimer = ReadInt(data, "boss_timer", 0, true);
  v.MobsForNextLevel = ReadInt(data, "mobs_per_level", 0, true);
  v.LevelsPerBoss = ReadInt(data, "levels_per_boss", 0, true);
  v.LevelsPerBigBoss = ReadInt(data, "levels_per_big_boss", 0, true);
  v.MaxTapsPerSecond = ReadInt(data, "max_taps_per_second", 0, true);
  v.MaxFXPerSecond = ReadInt(data, "max_fx_per_second", 0, true);
  v.TreasureChestProbability = ReadDouble(data, "treasure_chest_probability", 0, true);
  v.PrimalMobProbability = ReadDouble(data, "primal_mob_probability", 0, true);
  v.MinDailyBossLevel = ReadInt(data, "min_daily_boss_level", 0, true);
  v.SceneTransitionTime = ReadDouble(data, "scene_transition_time", 0, true);
  v.LevelTransitionTime = ReadDouble(data, "level_transition_time", 0, true);
  v.NormalLevelInteractionDelay = ReadDouble(data, "normal_level_interaction_delay", 0, true);
  v.BossLevelInteractionDelay = ReadDouble(data, "boss_level_interaction_delay", 0, true);
  v.FacebookGroupId = ReadString(data, "facebook_group_id", std::string(), true);
  v.IOSAppID = ReadString(data, "ios_app_id", std::string(), true);
  v.ChestBottlesPrice = ReadDouble(data, "chest_bottles_price", 0, true);
  v.GoldCaveCoeffitient = ReadDouble(data, "gold_cave_k1", 0, true);
  v.InfluenceForAttach = ReadInt(data, "influence_for_attach", -1, true);
  v.GildLevelThreshold = ReadInt(data, "hero_gild_level_threshold", -1, true);
  v.GildLevelPeriod = ReadInt(data, "hero_gild_level_period", -1, true);
  v.RecyclePointPerGildPoint = ReadDouble(data, "sacrifice_point_per_gild_point", -1, true);
  v.DarkRitualCooldown = ReadSeconds(data, "dark_ritual_cooldown", 0, true);
  v.GildCap = ReadInt(data, "hero_gild_cap", -1, true);
  v.GildSoulsCost = ReadInt(data, "hero_gild_souls_cost", -1, true);
  v.DegildSoulsCost = ReadInt(data, "hero_degild_souls_cost", -1, true);
  v.MonsterLootChance = ReadInt(data, "monster_loot_probability", 0, true);
  v.MaxFavLetters = ReadInt(data, "max_fav_letters", 0, true);
  // Passing false makes a missing key silent, and the fallback is the largest int.
  v.XsollaBlocker = ReadInt(data, "xsolla_max_anon_spend", 2147483647, false);
  v.LabyrinthBeta = ReadBool(data, "labyrinth_beta", true, false);
  // A switch is asked only where the table's value leaves the answer open.
  v.TalentsDisabled = ReadBool(data, "talents_disabled", true, false) && !Switch("--showTalents");
  v.CapsDisabled = ReadBool(data, "caps_disabled", true, false) && !Switch("--showBlessing");
  // Here the switch works the other way round from the two flags above: it can turn the feature
  // on, but cannot turn off what the table enables.
  v.NewbieTasksEnabled = ReadBool(data, "newbie_quests", false, false) || Switch("--newbieTasks");
  // Items are trimmed and lower-cased, and the set merges repeats, so "iOS, Android,ios" leaves
  // android and ios. Without the key the set stays empty.
  if (const std::string* platforms = text(data, "link_in_offers", false)) {
    for (std::string_view item : generic::Split(*platforms, ',')) {
      v.PlatformsToShowWebLink.insert(cell_text::Lower(cell_text::Trim(item)));
    }
  }
  v.DeleteAccountMin = ReadInt(data, "delete_account_min", 2147483647, false);
  const auto& multipliers = static_cast<const DpsModifiersConfigTable&>(
      SingleTable(tables, tables::DpsModifiersConfigTable, "Can't find DpsModifiersConfigTable!"));
  // Rows are taken in table order and unchecked; a LevelMult below 1 shows up later, when
  // GetClosestMultiplierLevel throws for it.
  for (const auto& [startingLevel, levelMult, dpsMult] : multipliers.Data()) {
    v.HeroDPSMultipliers.emplace_back(startingLevel, levelMult, dpsMult);
  }
  v.ShortEventsDay = ReadInt(data, "short_rating_start", 0, true);
  v.SteamPackId = ReadInt(data, "steam_pack_id", 0, true);
  // Nothing in the body suspends; this statement is what makes the function a coroutine, as its
  // return type needs.
  co_return;
}

// Multiples count from zero, not from the threshold. With threshold 105 and period 10, level 105
// has no reward and 110 is the first that does.
bool GlobalConfig::LevelHasGildPointReward(int32_t level) const {
  if (level < Live().GildLevelThreshold) return false;
  // A period of 0 means no level is rewarded, and the test keeps the remainder below from dividing
  // by zero.
  if (Live().GildLevelPeriod == 0) return false;
  return level % Live().GildLevelPeriod == 0;
}

}  // namespace orvik::config
