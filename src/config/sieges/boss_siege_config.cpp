/*
 * Gathers boss sieges, their bosses, rewards and generation rules into lookups by id or boss type.
 * Configure builds the entries from seven tables and adds a built-in lair siege;
 * ResolveCrossDependencies then completes them with data from the loot and lair siege configs.
 * Reward queries go from a siege to one of its six id lists, and from there to the reward entries.
 */
#include "config/sieges/boss_siege_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/sieges/lair_siege_config.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// Returns the constant as text, so a missing key and a present one go through the same number
// parser at the caller.
std::string ConstantOr(const ConstantsConfigTable& table, const char* key, const char* fallback) {
  const auto* values = table.Data();
  if (values == nullptr) return fallback;
  const auto found = values->find(key);
  return found == values->end() ? fallback : found->second;
}

// Clan membership counts only when isClan is true: (false, true) still picks the siege's plain
// lists. The result is a reference into the siege, so the caller must keep that entry alive while
// using it.
const std::optional<std::vector<std::int32_t>>& ListOf(const BossSiegeEntry& siege, bool isClan,
                                                       bool isClanMember, bool place) {
  if (!isClan) return place ? siege.PlaceRewardIds : siege.ScoreRewardIds;
  if (!isClanMember) return place ? siege.ClanPlaceRewardIds : siege.ClanScoreRewardIds;
  return place ? siege.ClanMemberPlaceRewardIds : siege.ClanMemberScoreRewardIds;
}

// Keeps the order and repeats of the id list and drops ids the map lacks: [3, 9, 3] with no entry
// 9 gives entry 3 twice. An unset list gives an empty result. Entry is named by the caller so that
// the pointers handed out are to const.
template <class Entry, class Map>
std::vector<std::shared_ptr<const Entry>> Rewards(const std::optional<std::vector<std::int32_t>>& ids,
                                                  const Map& map) {
  std::vector<std::shared_ptr<const Entry>> rewards;
  if (!ids) return rewards;
  for (std::int32_t id : *ids) {
    if (const auto found = map.find(id); found != map.end()) rewards.push_back(found->second);
  }
  return rewards;
}

}  // namespace

generic::Steps BossSiegeConfig::Configure(bool, ConfigTables tables) {
  // Every table is fetched before Building() is called, so a missing one stops the work before any
  // entry is written.
  const ConfigTable& places = GetTableOrThrowEx(tables, tables::BossSiegePlaceRewardsConfigTable);
  const ConfigTable& sieges = GetTableOrThrowEx(tables, tables::BossSiegeConfigTable);
  const ConfigTable& bosses = GetTableOrThrowEx(tables, tables::BossSiegeBossesConfigTable);
  const ConfigTable& generation = GetTableOrThrowEx(tables, tables::BossSiegeGenerationConfigTable);
  const ConfigTable& scores = GetTableOrThrowEx(tables, tables::BossSiegeScoreRewardsConfigTable);
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  const ConfigTable& weeks = GetTableOrThrowEx(tables, tables::BossSiegeWeeksConfigTable);
  boss_siege_detail::Data& data = Building();

  for (const CsvRow& row : sieges.Rows()) {
    auto siege = BossSiegeEntry::ParseFromTable(row, sieges.Header());
    // Gun ids and hero card ids go into one shared collection; the hero's level is not kept there.
    for (std::int32_t gun : siege->EliteGuns) data.elites.insert(gun);
    for (const auto& [card, level] : siege->EliteHeroes) data.elites.insert(card);
    // std::move is only a cast here, so the key is still read from the entry before the assignment
    // takes the pointer. A repeated siege id keeps the later row.
    data.sieges[siege->ID] = std::move(siege);
  }
  // Comes after the loop so that the built-in entry replaces any table row with the same id.
  data.sieges[BaseSiegeEntry::LairSiegeId] = BossSiegeEntry::MakeLairSiegeEntry();
  data.weeks.FillFromTable(&weeks, "siegeid");
  for (const CsvRow& row : bosses.Rows()) {
    auto boss = BossSiegeBossEntry::ParseFromTable(row, bosses.Header(), bosses.ValidHeader());
    data.bosses[boss->ID] = std::move(boss);
  }
  for (const CsvRow& row : places.Rows()) {
    auto reward = WeeklyRatingPlaceRewardEntry::ParseFromTable(row, places.Header(), places.ValidHeader());
    data.placeRewards[reward->ID] = std::move(reward);
  }
  for (const CsvRow& row : scores.Rows()) {
    auto reward = WeeklyRatingScoreRewardEntry::ParseFromTable(row, scores.Header(), scores.ValidHeader());
    data.scoreRewards[reward->ID] = std::move(reward);
  }
  for (const CsvRow& row : generation.Rows()) {
    auto rule = BossSiegeGenerationEntry::ParseFromTable(row, generation.Header());
    // Skipping disabled rules before the duplicate check lets one boss type have several rows, as
    // long as no more than one is enabled.
    if (!rule->IsEnabled) continue;
    // Copied because the rule may already be moved from when the error message needs its type.
    const std::int32_t type = rule->BossType;
    if (!data.generation.emplace(type, std::move(rule)).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(type));
    }
  }
  data.summonDiscount = generic::parse::ToDouble(ConstantOr(constants, SummonCbDiscountKey, "0"));
  data.summonPrice = generic::parse::ToLong(ConstantOr(constants, SummonCbPriceKey, "0"));
  co_return;
}

// Needs the entries Configure made and changes them in place. Each part is skipped when its config
// pointer is null.
void BossSiegeConfig::ResolveCrossDependencies() {
  boss_siege_detail::Data& data = Resolving();
  if (LootConfig != nullptr) {
    // The packs are both input and output, so a second run over the same data would unpack packs
    // that are already unpacked.
    for (auto& [id, reward] : data.placeRewards)
      reward->Packs = LootConfigExtensions::UnpackLoot(*LootConfig, reward->Packs);
    for (auto& [id, reward] : data.scoreRewards)
      reward->Packs = LootConfigExtensions::UnpackLoot(*LootConfig, reward->Packs);
  }
  if (LairSiegeConfig != nullptr) {
    // The built-in lair siege gets its clan score rewards from the lair siege config, not from the
    // siege table.
    if (const auto found = data.sieges.find(BaseSiegeEntry::LairSiegeId); found != data.sieges.end())
      found->second->SetupClanScoreRewards(LairSiegeConfig->RewardIds());
  }
}

std::shared_ptr<const BossSiegeEntry> BossSiegeConfig::GetSiegeEntry(std::int32_t siegeId) const {
  return FindEntry(Live().sieges, siegeId);
}

std::shared_ptr<const BossSiegeBossEntry> BossSiegeConfig::GetBossEntry(std::int32_t bossId) const {
  return FindEntry(Live().bosses, bossId);
}

// The key is the boss type, not a rule id, and a type whose rules are all disabled is absent from
// the map.
std::shared_ptr<const BossSiegeGenerationEntry> BossSiegeConfig::GetGenerationEntry(
    std::int32_t bossType) const {
  return FindEntry(Live().generation, bossType);
}

// The local siege pointer keeps the entry alive while ListOf's reference into it is read. An
// unknown siege and a siege without the chosen list both give an empty result.
std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> BossSiegeConfig::GetPlaceRewards(
    std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const {
  const auto siege = GetSiegeEntry(siegeId);
  if (!siege) return {};
  return Rewards<WeeklyRatingPlaceRewardEntry>(ListOf(*siege, isClanRewards, isClanMemberRewards, true),
                                               Live().placeRewards);
}

std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> BossSiegeConfig::GetScoreRewards(
    std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const {
  const auto siege = GetSiegeEntry(siegeId);
  if (!siege) return {};
  // The final false selects the score lists; with (id, true, false) the ids come from
  // ClanScoreRewardIds.
  return Rewards<WeeklyRatingScoreRewardEntry>(ListOf(*siege, isClanRewards, isClanMemberRewards, false),
                                               Live().scoreRewards);
}

}  // namespace orvik::config
