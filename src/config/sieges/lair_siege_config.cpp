/*
 * Loads the royal hunt's bosses and rewards, then links the bosses to the lairs that name them.
 * Configure fills the bosses and rewards; ResolveCrossDependencies needs those bosses and derives
 * the chains and boss races. The chain queries then walk one lair's bosses in sort order, and
 * before linking they have no chain to walk.
 */
#include "config/sieges/lair_siege_config.h"

#include "config/definitions/table_kinds.h"
#include "config/royal_hunt/royal_hunt_config.h"

namespace orvik::config {

generic::Steps LairSiegeConfig::Configure(bool, ConfigTables tables) {
  lair_siege_detail::Data& data = Building();
  const ConfigTable& rewards = GetTableOrThrowEx(tables, tables::LairSiegeScoreRewardsConfigTable);
  for (const CsvRow& row : rewards.Rows()) {
    auto reward = WeeklyRatingScoreRewardEntry::ParseFromTable(row, rewards.Header(), rewards.ValidHeader());
    data.rewards[reward->ID] = std::move(reward);
  }
  for (const auto& [id, reward] : data.rewards) data.rewardIds.push_back(id);
  const ConfigTable& bosses = GetTableOrThrowEx(tables, tables::LairSiegeBossesConfigTable);
  for (const CsvRow& row : bosses.Rows()) {
    auto boss = LairSiegeBossEntry::ParseFromTable(row, bosses.Header(), bosses.ValidHeader(), 1);
    data.bosses[boss->ID] = std::move(boss);
  }
  co_return;
}

void LairSiegeConfig::ResolveCrossDependencies() {
  lair_siege_detail::Data& data = Resolving();
  // Both derived maps are emptied before the null check, so linking again leaves no old chain or
  // race behind, even without a royal hunt.
  data.chains.clear();
  data.bossTypes.clear();
  if (RoyalHuntConfig == nullptr) return;
  for (const auto& lair : RoyalHuntConfig->Lairs()) {
    // A lair without bosses still gets an empty chain.
    auto& chain = data.chains[lair->ID];
    if (!lair->Bosses) continue;
    for (std::int32_t bossId : *lair->Bosses) {
      // A boss id without a row stays out of the chain but still gets a race below. If two bosses
      // of a lair share a sort id, emplace keeps the first one named.
      if (const auto boss = data.bosses.find(bossId); boss != data.bosses.end())
        chain.emplace(boss->second->SortId, boss->second);
      const auto [race, first] = data.bossTypes.emplace(bossId, lair->Race);
      // None sticks once set: a boss named by lairs of races A, B and A goes from A to None, and
      // the third lair cannot restore A.
      if (!first && race->second != lair->Race) race->second = LairType::None;
    }
  }
}

std::shared_ptr<const WeeklyRatingScoreRewardEntry> LairSiegeConfig::GetReward(std::int32_t id) const {
  const auto found = Live().rewards.find(id);
  return found == Live().rewards.end() ? nullptr : found->second;
}

std::shared_ptr<const LairSiegeBossEntry> LairSiegeConfig::GetBossEntry(std::int32_t bossId) const {
  const auto found = Live().bosses.find(bossId);
  return found == Live().bosses.end() ? nullptr : found->second;
}

std::int32_t LairSiegeConfig::Level2BossCount(std::int32_t id, std::int32_t level) const {
  const auto chain = Live().chains.find(id);
  if (chain == Live().chains.end()) return 0;
  std::int32_t count = 0;
  for (const auto& [sort, boss] : chain->second) {
    // Stops instead of skipping: bosses needing levels 1, 3 and 2 count as 1 at level 2, because
    // the second blocks the third.
    if (boss->LairLevel > level) break;
    ++count;
  }
  return count;
}

std::int32_t LairSiegeConfig::Level2BossFrees(std::int32_t id, std::int32_t level,
                                              std::int32_t currentBoss) const {
  const auto chain = Live().chains.find(id);
  if (chain == Live().chains.end()) return 0;
  bool passed = false;
  std::int32_t count = 0;
  for (const auto& [sort, boss] : chain->second) {
    // Bosses up to and including the current one are skipped without a level check. With bosses
    // 11, 12 and 13 needing levels 1, 2 and 4, level 3 and current boss 11 give 1.
    if (!passed) {
      passed = boss->ID == currentBoss;
      continue;
    }
    if (boss->LairLevel > level) break;
    ++count;
  }
  return count;
}

LairType LairSiegeConfig::Boss2Setting(std::int32_t bossId) const {
  const auto found = Live().bossTypes.find(bossId);
  return found == Live().bossTypes.end() ? LairType::None : found->second;
}

std::shared_ptr<const LairSiegeBossEntry> LairSiegeConfig::GetBossNext(std::int32_t id,
                                                                       std::int32_t currentBoss) const {
  const auto current = GetBossEntry(currentBoss);
  const auto chain = Live().chains.find(id);
  if (!current || chain == Live().chains.end()) return nullptr;
  // The chain is entered by sort id, not boss id, so the current boss must belong to the lair
  // asked about.
  auto at = chain->second.find(current->SortId);
  // The end test comes first because an end iterator must not be advanced. Sort ids may have gaps:
  // after 10 comes 20 if nothing lies between.
  if (at == chain->second.end() || ++at == chain->second.end()) return nullptr;
  return at->second;
}

std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> LairSiegeConfig::GetScoreRewards(
    std::int32_t, bool isClanRewards, bool isClanMemberRewards) const {
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> rewards;
  // Both flags must be set; either one alone gives an empty list. The siege id plays no part.
  if (!isClanRewards || !isClanMemberRewards) return rewards;
  for (const auto& [id, reward] : Live().rewards) rewards.push_back(reward);
  return rewards;
}

}  // namespace orvik::config
