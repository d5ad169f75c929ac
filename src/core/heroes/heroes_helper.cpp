/*
 * Works out hero stats and picks heroes, from the config tables and the player's profile. The
 * stats build on each other: GetTotalMainStatForLevel multiplies a base value by the hero's own
 * bonuses, GetTotalStatWithAllBonuses applies the modifiers held by ClickerStats, and the DPS
 * forms without a level argument take the level from the profile and call one of these.
 * SelectLostHeroes ranks with the same DPS before it draws at random, while
 * GetHeroesToIncreaseRarity draws from groups built by id and rarity. The milestone table is
 * cached between calls and follows the config.
 */
#include "core/heroes/heroes_helper.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include "config/abilities/hero_abilities_config.h"
#include "config/heroes/heroes_config.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/constants.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/players/login_sources.h"
#include "model/players/user_profile.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

using config::HeroType;
using config::StatType;

Quad DPSThreshold() { return model::constants::DPSThreshold(); }

namespace {

Quad Capped(Quad value) { return value <= DPSThreshold() ? value : DPSThreshold(); }

bool SameRows(const std::vector<config::HeroDPSMultiplier>& a,
              const std::vector<config::HeroDPSMultiplier>& b) {
  // With both end iterators given, std::equal returns false for lists of different length, so an
  // added or removed row counts as a change.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.DPSMult == y.DPSMult && x.LevelMult == y.LevelMult && x.StartingLevel == y.StartingLevel;
  });
}

}  // namespace

model::LevelMilestones& HeroesHelper::Milestones() {
  const auto& rows = GlobalConfig->HeroDPSMultipliers();
  // Rows are compared by value on each call, so the table is rebuilt after a config change and
  // otherwise reused. The flag covers the first call: an empty config list would equal the empty
  // _milestoneRows, and Reset would never run.
  if (!_milestonesRead || !SameRows(rows, _milestoneRows)) {
    _milestoneRows = rows;
    _milestones.Reset(rows);
    _milestonesRead = true;
  }
  return _milestones;
}

float HeroesHelper::GetGildBasedMultiplier(std::int32_t gildPointsCount) const {
  return model::hero_stats::GildFactor(GameplayParams->GildMultiplier(), gildPointsCount);
}

double HeroesHelper::GetStarsMultiplier(std::int32_t stars) const {
  auto entry = HeroesConfig->GetStarEntry(stars);
  return entry ? entry->DPSBonus : 1.0;
}

double HeroesHelper::GetRarityDPSBonus(std::int32_t heroId) const {
  auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(heroId));
  return rarity ? rarity->DPSBonus : 1.0;
}

std::int32_t HeroesHelper::GetRarityLevelCap(std::int32_t heroId) const {
  auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(heroId));
  return rarity ? rarity->MaxHeroLevel : 0;
}

double HeroesHelper::GetAbilityBasedMultiplier(const config::HeroConfigEntry& entry,
                                               std::int32_t level) const {
  // The config part is a short walk over the hero's own abilities, cheaper than a look-up would be;
  // the timed factor changes every few seconds and is never kept.
  const double a = model::hero_stats::AbilityBasedFactor(entry, level);
  return a * TimedAbilitiesController->GetIndividualAccumulatedMultiplier(entry.ID);
}

// With a base of 100, an ability factor of 2, milestones of 4, gild 1.5, stars 1, rarity 2 and no
// infinity gem, the product is 24 and the result 2400, unless the threshold is lower. A
// ClickDamage hero gets just the ability factor. A hero the profile does not hold still gets
// abilities and milestones, so its stat can be asked for before it is owned.
Quad HeroesHelper::GetTotalMainStatForLevel(std::int32_t heroId, std::int32_t level) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry || !entry->IsEnabled) return Quad::Zero;
  const Quad base = model::clicker_math::HeroLevelToBaseMainStat(entry->BaseMainStat, level);
  Quad m = Quad::One;
  m = m * Quad(GetAbilityBasedMultiplier(*entry, level));
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  if (entry->Type != HeroType::ClickDamage) {
    m = m * Milestones().Product(level);
    if (hero != nullptr) {
      m = m * Quad(static_cast<double>(GetGildBasedMultiplier(hero->Gild)));
      m = m * Quad(GetStarsMultiplier(hero->Stars));
      auto rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
      m = m * Quad(rarity ? rarity->DPSBonus : 1.0);
      if (hero->HasInfinityGem()) m = m * InfinityGemController->CurrentBonus();
    }
  }
  // A zero product is replaced by one, so the bare base value remains instead of a hero with no
  // stat.
  if (m == Quad::Zero) m = Quad::One;
  return Capped(base * m);
}

Quad HeroesHelper::GetHeroDPS(std::int32_t heroId, bool npc) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  // This comes before the level and enabled checks and skips the threshold, so with npc set an NPC
  // hero has MaxValue whatever the profile says.
  if (npc && entry && entry->Type == HeroType::NPC) return Quad::MaxValue;
  const std::int32_t level = HeroesProfile->HeroLevel(heroId);
  if (entry && entry->IsEnabled && level >= 1 && entry->Type != HeroType::ClickDamage)
    return GetTotalMainStatForLevel(heroId, level);
  return Quad::Zero;
}

Quad HeroesHelper::GetTotalStatWithAllBonuses(std::int32_t heroId, std::int32_t level) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry || !entry->IsEnabled) return Quad::Zero;
  const StatType stat = entry->Type == HeroType::ClickDamage ? StatType::ClickDamage : StatType::DPS;
  const Quad main = GetTotalMainStatForLevel(heroId, level);
  // The main stat is already capped before the modifiers apply: if it would be four times the
  // threshold, a modifier of 0.5 gives half the threshold, not the full one. The second cap is for
  // modifiers above 1.
  return Capped(main * ClickerStats->GetBaseMultiplicativeModifiersValue("", stat, entry->BaseElement));
}

Quad HeroesHelper::GetHeroDPSWithAllBonuses(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  const std::int32_t level = HeroesProfile->HeroLevel(heroId);
  if (entry && entry->IsEnabled && level >= 1 && entry->Type != HeroType::ClickDamage)
    return GetTotalStatWithAllBonuses(heroId, level);
  return Quad::Zero;
}

Quad HeroesHelper::GetPVPCharacterHP(std::int32_t heroLevel) const {
  auto pvpHero = HeroesConfig->PVPHeroEntry();
  return model::hero_stats::PVPCharacterHP(heroLevel, pvpHero ? pvpHero->Cost : Quad::Zero);
}

bool HeroesHelper::AnyDPSHeroes() const {
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (entry->IsEnabled && entry->Type == HeroType::DPS && HeroesProfile->IsActiveAndNotShared(entry->ID))
      return true;
  }
  return false;
}

// True as soon as one id has one of the wanted types. levelCheck limits the hero's own abilities
// only; with comboCheck the combinations listed under its id count at any level.
bool HeroesHelper::HasAbilities(const std::vector<std::int32_t>& ids,
                                const std::set<config::HeroAbilityType>& abils, bool levelCheck,
                                bool comboCheck) const {
  for (std::int32_t id : ids) {
    auto entry = HeroesConfig->GetHeroEntry(id);
    if (!entry || !entry->IsEnabled) continue;
    const std::int32_t level = HeroesProfile->HeroLevel(id);
    for (const auto& [unlock, abilities] : entry->Abilities) {
      // Stopping here relies on Abilities being ordered by rising unlock level: with unlocks at
      // 10, 25 and 50 and a level of 30, the first two are searched.
      if (levelCheck && unlock > level) break;
      for (const auto& ability : abilities)
        if (ability && abils.contains(ability->AbilityType)) return true;
    }
    if (comboCheck) {
      const auto& combos = HeroAbilitiesConfig->ComboHeroes();
      if (auto found = combos.find(id); found != combos.end()) {
        for (const auto& ability : found->second)
          if (ability && abils.contains(ability->AbilityType)) return true;
      }
    }
  }
  return false;
}

std::vector<std::int32_t> HeroesHelper::GetHeroesToIncreaseRarity() {
  std::vector<std::int32_t> candidates;
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (!entry->IsEnabled || entry->Type != HeroType::DPS) continue;
    if (HeroesProfile->HeroLevel(entry->ID) < 1) continue;
    if (HeroesConfig->GetNextRarityEntry(HeroesProfile->HeroRarity(entry->ID)))
      candidates.push_back(entry->ID);
  }
  if (candidates.size() < 4) return candidates;

  std::sort(candidates.begin(), candidates.end());
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
  // Blocks of five by id: twelve candidates give groups 1 and 2 with five each and group 3 with
  // two.
  for (std::size_t i = 0; i < candidates.size(); ++i)
    groups[static_cast<std::int32_t>(i / 5) + 1].push_back(candidates[i]);
  // Higher keys hold later id blocks and higher rarities; a key is visited once, before the keys it
  // raises heroes into are reached, since the walk goes down.
  std::vector<std::int32_t> keys;
  for (const auto& [key, ignored] : groups) keys.push_back(key);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    std::vector<std::int32_t>& group = groups[*key];
    std::vector<std::int32_t> stay;
    for (std::int32_t hero : group) {
      auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(hero));
      const int index = rarity ? HeroesConfig->GetRarityIndex(rarity->ID) : -1;
      if (index < 0) throw std::runtime_error(fmt::format("Can't find rarity index for hero {0}", hero));
      if (index > 0) {
        // A hero of rarity index 2 in group 1 moves to group 5. The target key is higher, hence
        // already walked or absent from keys, so no hero moves twice. Inserting into a std::map
        // leaves the group reference valid, which the running loop needs.
        groups[*key + 2 * index].push_back(hero);
      } else {
        stay.push_back(hero);
      }
    }
    groups[*key] = std::move(stay);
  }

  std::vector<std::int32_t> picks;
  for (int pick = 0; pick < 3; ++pick) {
    auto base =
        std::find_if(groups.begin(), groups.end(), [](const auto& group) { return !group.second.empty(); });
    if (base == groups.end()) break;
    std::vector<std::int32_t>& baseGroup = base->second;
    std::vector<std::int32_t>* next = nullptr;
    std::vector<std::int32_t>* afterNext = nullptr;
    if (auto found = groups.find(base->first + 1); found != groups.end()) next = &found->second;
    if (auto found = groups.find(base->first + 2); found != groups.end()) afterNext = &found->second;
    const float f = RandomGenerator->NextFloat();
    std::vector<std::int32_t>* from = &baseGroup;
    // If NextFloat is uniform from 0 to 1 and both neighbours are filled, about 5% of draws go two
    // groups up, 10% one group up and the rest to the lowest group. If the group two up is empty,
    // its share falls to the next one. Neighbours are matched by exact key, so a gap in the keys
    // is not bridged.
    if (afterNext != nullptr && !afterNext->empty() && f <= 0.05f) {
      from = afterNext;
    } else if (next != nullptr && !next->empty() && f <= 0.15f) {
      from = next;
    }
    const std::int32_t index = RandomGenerator->Range(0, static_cast<std::int32_t>(from->size()));
    picks.push_back((*from)[static_cast<std::size_t>(index)]);
    from->erase(from->begin() + index);
  }
  return picks;
}

model::DiscordHeroState HeroesHelper::GetDiscordHeroState() const {
  using model::DiscordHeroState;
  if (!LoginSources || !UserProfile) return DiscordHeroState::Disabled;
  if (LoginSources->IsSourceLinked(model::Source::Discord)) {
    // Joining is checked before the hero, so a linked player who has not joined gets Unjoined even
    // when the hero is present.
    if (!UserProfile->Data().OffDiscordJoined) return DiscordHeroState::Unjoined;
    return HeroesProfile->IsHeroPresent(DiscordHeroId) ? DiscordHeroState::Presented
                                                       : DiscordHeroState::Unactivated;
  }
  const std::vector<model::Source> offered = LoginSources->CheckLinkSources();
  return std::find(offered.begin(), offered.end(), model::Source::Discord) != offered.end()
             ? DiscordHeroState::Unlinked
             : DiscordHeroState::Disabled;
}

// Example by falling DPS: A, B, C and D alive, E dead, allowDead set, one hero to skip and A in
// except. B is spared, and A, C and D form rest. These three are drawn first in random order, then
// B, then E, so a count of 2 never reaches B.
std::set<std::int32_t> HeroesHelper::SelectLostHeroes(std::int32_t topHeroesToSkip, std::int32_t count,
                                                      bool allowDead,
                                                      const std::vector<std::int32_t>& except) {
  std::vector<std::int32_t> all;
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (!entry->IsEnabled || entry->Type != HeroType::DPS || !(entry->Cost > Quad(2))) continue;
    const model::HeroData* hero = HeroesProfile->GetHeroData(entry->ID);
    if (hero == nullptr || hero->Shared) continue;
    if (hero->Active() || (allowDead && hero->Dead())) all.push_back(entry->ID);
  }
  std::set<std::int32_t> result;
  if (all.empty()) return result;

  std::vector<std::pair<std::int32_t, Quad>> ranked;
  for (std::int32_t id : all) ranked.emplace_back(id, GetHeroDPS(id, false));
  // DPS is computed once per hero ahead of the sort, and equal values keep their config order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return b.second < a.second; });
  all.clear();
  for (const auto& [id, ignored] : ranked) all.push_back(id);

  std::vector<std::int32_t> alive;
  for (std::int32_t id : all)
    if (!allowDead || !HeroesProfile->IsHeroDead(id)) alive.push_back(id);
  std::vector<std::int32_t> spared;
  for (std::int32_t id : alive) {
    if (static_cast<std::int32_t>(spared.size()) >= topHeroesToSkip) break;
    if (std::find(except.begin(), except.end(), id) == except.end()) spared.push_back(id);
  }
  std::vector<std::int32_t> rest;
  for (std::int32_t id : alive)
    if (std::find(spared.begin(), spared.end(), id) == spared.end()) rest.push_back(id);

  auto erase = [](std::vector<std::int32_t>& pool, std::int32_t id) {
    pool.erase(std::remove(pool.begin(), pool.end(), id), pool.end());
  };
  for (std::int32_t i = 0; i < count; ++i) {
    // By the time the choice falls to all, it holds only dead heroes, as the living ones were
    // erased from it when drawn.
    std::vector<std::int32_t>* pool = !rest.empty()     ? &rest
                                      : !spared.empty() ? &spared
                                      : !all.empty()    ? &all
                                                        : nullptr;
    // Once the pools are empty the remaining turns do nothing, and the result is smaller than
    // count.
    if (pool == nullptr) continue;
    const std::int32_t index = RandomGenerator->Range(0, static_cast<std::int32_t>(pool->size()));
    const std::int32_t id = (*pool)[static_cast<std::size_t>(index)];
    erase(*pool, id);
    erase(all, id);
    // A hero taken from one pool leaves every other too, so that no id comes twice.
    erase(rest, id);
    erase(spared, id);
    result.insert(id);
  }
  return result;
}

}  // namespace orvik::core
