/*
 * Supplies the balance of the miniature clicker: fixed tables of mobs, artifacts and achievements,
 * and the levels of each scenario. GetScenarioData fills a TinyClickerScenarioData with a level
 * list, and GetLevel then serves from that list or computes the level by formula when the index is
 * outside it. Artifact rows feed three users: the summed bonuses, the upgrade price and the shop
 * offer. The tables are function-local statics built on first use, so references and pointers into
 * them stay valid while the game runs. Hero totals are recomputed only when UpdateHeroesStats is
 * called.
 */
#include "onboarding/clicker/tiny_clicker_data.h"

#include <algorithm>
#include <cmath>

#include "generic/random/random.h"
#include "model/formulas/core_math.h"

namespace orvik::onboarding {

using config::AchievementType;
using config::ArtifactEffectType;

namespace {

// Leaves Autoskip, BossAttack and BeatBoss at their defaults; a level that needs them goes through
// Flagged.
std::shared_ptr<const TinyClickerLevelConfig> Level(bool boss, Quad hp, int timer, int count, Quad reward,
                                                    std::vector<int> entries,
                                                    LevelType type = LevelType::Clicker) {
  auto level = std::make_shared<TinyClickerLevelConfig>();
  level->Type = type;
  level->IsBossLevel = boss;
  level->ObstacleHp = hp;
  level->Timer = timer;
  level->ObstacleCount = count;
  level->ObstacleReward = reward;
  level->ObstacleEntries = std::move(entries);
  return level;
}

struct StandardLevels {
  std::shared_ptr<const TinyClickerLevelConfig> Level1, Level2, Level3, Boss;
};

// Scenarios put these same pointers in their lists instead of copies, so a level must stay
// unchanged once built; the const pointee enforces that.
const StandardLevels& Standard() {
  static const StandardLevels levels{
      Level(false, Quad(3), 0, 5, Quad(9), tiny_clicker_data::GoblinEntries()),
      Level(false, Quad(8), 0, 10, Quad(9), tiny_clicker_data::GoblinEntries()),
      Level(false, Quad(20), 0, 10, Quad(9), tiny_clicker_data::GoblinEntries()),
      Level(true, Quad(250), tiny_clicker_data::BossTimer, 1, Quad(22), tiny_clicker_data::BossEntries())};
  return levels;
}

// The default branch serves the pyramid scenarios, so a new scenario with another sub-game needs
// its own case here.
LevelType SubGame(TinyClickerScenario s) {
  switch (s) {
    case TinyClickerScenario::Tower:
    case TinyClickerScenario::ClickerAndTower:
    case TinyClickerScenario::TowerAndClicker:
      return LevelType::Tower;
    default:
      return LevelType::Pyramid;
  }
}

// Works on a copy because the source is const and may be shared with other scenarios. The three
// bools are, in order, autoskip, boss attack and beat boss.
std::shared_ptr<const TinyClickerLevelConfig> Flagged(std::shared_ptr<const TinyClickerLevelConfig> level,
                                                      bool autoskip, bool attack, bool beatBoss) {
  auto copy = std::make_shared<TinyClickerLevelConfig>(*level);
  copy->Autoskip = autoskip;
  copy->BossAttack = attack;
  copy->BeatBoss = beatBoss;
  return copy;
}

// The name and description keys and the icon are derived from the id: 20 gives ARTIFACT_20_NAME
// and artifact_20. Only 260 has an icon that breaks the pattern.
TinyClickerArtifact Artifact(int id, float price, float power, int level, ArtifactEffectType type,
                             float value) {
  std::string ids = std::to_string(id);
  return TinyClickerArtifact{id,
                             "ARTIFACT_" + ids + "_NAME",
                             "ARTIFACT_" + ids + "_DESCR",
                             id == 260 ? "artifact_first_sword" : "artifact_" + ids,
                             price,
                             power,
                             level,
                             type,
                             value};
}

// The reward type is the same for all rows, so the reward number is a DPS multiplier such as 1.01.
TinyClickerAchieve Achievement(int id, AchievementType type, Quad value, double reward, const char* icon) {
  std::string ids = std::to_string(id);
  return TinyClickerAchieve{id,
                            "ACH_" + ids + "_NAME",
                            "ACH_" + ids + "_DESCR",
                            icon,
                            type,
                            value,
                            config::AchievementRewardType::DPSMultiplier,
                            Quad(reward)};
}

}  // namespace

// Level indices count from 0. A listed level is returned as it is; any other is generated and kept
// in a single-entry cache. The reference to a generated level therefore holds only until a
// different unlisted level is asked for, so copy what must outlive that.
const TinyClickerLevelConfig& TinyClickerScenarioData::GetLevel(int level) {
  if (level >= 0 && level < static_cast<int>(Levels.size())) return *Levels[static_cast<std::size_t>(level)];
  // A generated level depends on nothing but its index, so the cache stays right even after Levels
  // is refilled for another scenario.
  if (_cached && _cachedIndex == level) return *_cached;
  auto config = std::make_shared<TinyClickerLevelConfig>();
  // Every fifth level is a boss: index 4 gives (4 + 1) % 5 == 0, then 9, 14 and so on.
  bool boss = (level + 1) % 5 == 0;
  config->IsBossLevel = boss;
  config->ObstacleCount = boss ? 1 : 10;
  config->ObstacleEntries = boss ? tiny_clicker_data::BossEntries() : tiny_clicker_data::GoblinEntries();
  config->Timer = boss ? tiny_clicker_data::BossTimer : 0;
  // The formula takes level numbers from 1, hence the + 1. Truncating can bring a small value down
  // to 0, so Max keeps the health at 1 or more.
  config->ObstacleHp = Quad::Max(Quad::Truncate(model::core_math::Level2ObstacleHP(level + 1)), Quad(1));
  // Computed from the health just stored, already truncated and clamped, so it has to come after
  // that line. The reward gets the same floor of 1.
  config->ObstacleReward =
      Quad::Max(Quad::Truncate(model::core_math::ObstacleHP2Gold(config->ObstacleHp)), Quad(1));
  _cachedIndex = level;
  _cached = std::move(config);
  return *_cached;
}

int TinyClickerScenarioData::GetLevelCount() const {
  // An empty list means generated levels without a practical end, and the large count stands for
  // that.
  return Levels.empty() ? 1000000 : static_cast<int>(Levels.size());
}

// Rebuilds the sums from scratch, so calling it twice does not double them. Null leaves the
// earlier sums in place and returns false, while an empty list clears them and returns true.
bool TinyClickerArtifactActions::Upd(const std::vector<TinyClickerArtifactData>* data) {
  if (!data) return false;
  _actions.clear();
  // Artifacts of one effect type add up. With 90 at level 1 and 100 at level 2, both worth 2 a
  // level, AbilityDurationIncrease becomes 2 + 4 = 6. Ids without a table row are skipped.
  for (const auto& owned : *data) {
    if (const TinyClickerArtifact* row = tiny_clicker_data::GetArtifactData(owned.ArtifactId))
      _actions[row->Type] += row->Value * static_cast<float>(owned.Level);
  }
  return true;
}

// An effect that no owned artifact gives reads as 0, so callers need no separate check.
float TinyClickerArtifactActions::GetAction(config::ArtifactEffectType type) const {
  auto it = _actions.find(type);
  return it == _actions.end() ? 0.0F : it->second;
}

// Sums each hero's current Dps as it stands, so the heroes' own values must be up to date before
// this runs.
void TinyClickerGameData::UpdateHeroesStats() {
  // Click damage starts from 1, so a tap does damage before any hero is bought; damage per second
  // starts from nothing.
  Dpc = Quad(1);
  Dps = Quad();
  for (const auto& hero : _heroes) {
    if (hero->Level <= 0) continue;
    if (hero->Config->Type == config::HeroType::ClickDamage)
      Dpc += hero->Dps;
    else
      Dps += hero->Dps;
  }
}

// Null and an id already present are ignored, which keeps ids unique in the list. The new hero's
// level is not set here.
void TinyClickerGameData::AddHero(std::shared_ptr<const TinyClickerHeroConfig> t, bool insertByDps) {
  if (!t || GetHero(t->Id)) return;
  auto hero = std::make_unique<TinyClickerHero>();
  hero->Config = std::move(t);
  // Taken before the pointer is moved into the list. The hero lives on the heap, so this address
  // stays good when the list grows or shifts.
  TinyClickerHero* raw = hero.get();
  auto at = _heroes.end();
  // Finds the first hero whose configured Dps is not below the new one's, which keeps an ascending
  // list ascending. Adding 10 to 5, 10, 20 puts it at index 1, ahead of the equal one. Without the
  // flag the hero goes last.
  if (insertByDps)
    at = std::find_if(_heroes.begin(), _heroes.end(),
                      [&](const auto& h) { return !(h->Config->Dps < raw->Config->Dps); });
  _heroes.insert(at, std::move(hero));
  _byId.Set(raw->Config->Id, raw);
}

// Tries the id index first, then scans the list and records a hit so that the next lookup is
// direct. Returns null for an unknown id, and AddHero relies on that to detect duplicates.
TinyClickerHero* TinyClickerGameData::GetHero(int hId) {
  if (TinyClickerHero** found = _byId.Find(hId)) return *found;
  for (const auto& hero : _heroes) {
    if (hero->Config->Id != hId) continue;
    _byId.Set(hId, hero.get());
    return hero.get();
  }
  return nullptr;
}

// Lists only heroes with a level above 0, in list order; a hero that has not been bought leaves no
// entry.
std::vector<TinyClickerHeroData> TinyClickerGameData::GetHeroDatas() const {
  std::vector<TinyClickerHeroData> datas;
  for (const auto& hero : _heroes)
    if (hero->Level > 0) datas.push_back({hero->Config->Id, hero->Level});
  return datas;
}

namespace tiny_clicker_data {

const std::vector<int>& BossEntries() {
  static const std::vector<int> entries{2103};
  return entries;
}

const std::vector<int>& GoblinEntries() {
  static const std::vector<int> entries{1000, 1004};
  return entries;
}

// Has a row for each id that the level entries in this code use: 1000, 1004 and 2103. A new id in
// a level's entries needs a row here too.
const std::vector<MobData>& Mobs() {
  static const std::vector<MobData> mobs{{1000, "MOB_Goblin_T1_A_Prefab", "MOB_GOBLIN_1000"},
                                         {1004, "MOB_Goblin_T2_A_Prefab", "MOB_GOBLIN_1004"},
                                         {2103, "MOB_CaveTroll_T2_A_Prefab", "MOB_TROLL_2103"}};
  return mobs;
}

// Returns false for a scenario without a case, but the level list has been emptied by then. The
// prize and hero fields are written only by the cases that name them; elsewhere they keep what the
// caller passed in.
bool GetScenarioData(TinyClickerScenario scenario, TinyClickerScenarioData& data) {
  data.Levels.clear();
  const StandardLevels& standard = Standard();
  using S = TinyClickerScenario;
  switch (scenario) {
    case S::Quick:
      data.Levels = {Level(true, Quad(1), BossTimer, 1, Quad(220), BossEntries())};
      return true;
    case S::Clicker:
    case S::CameraClicker:
      data.Levels = {standard.Level1, standard.Level2, standard.Level3, standard.Boss};
      return true;
    case S::Tower:
    case S::Pyramid:
      // A single goblin with 3 health comes first, then the boss played as the scenario's
      // sub-game.
      data.Levels = {Level(false, Quad(3), 0, 1, Quad(1), {1000}),
                     Level(true, Quad(250), QuickBossTimer, 1, Quad(22), BossEntries(), SubGame(scenario))};
      data.PrizeLevel = 4;
      return true;
    case S::ClickerAndTower:
    case S::ClickerAndPyramid:
      // Two ordinary levels lead to the sub-game boss, which carries the autoskip and attack
      // flags. The beat-boss level after it has an obstacle count of 0, and a 2500-health boss
      // with the longer-named BossTimer closes the list.
      data.Levels = {
          standard.Level1, standard.Level2,
          Flagged(Level(true, Quad(2500), QuickBossTimer, 1, Quad(0), BossEntries(), SubGame(scenario)), true,
                  true, false),
          Flagged(Level(false, Quad(20), 0, 0, Quad(0), GoblinEntries()), false, false, true),
          Level(true, Quad(2500), BossTimer, 1, Quad(22), BossEntries(), LevelType::Pyramid)};
      data.PrizeCoins = 1200;
      data.PrizeLevel = 4;
      return true;
    case S::TowerAndClicker:
    case S::PyramidAndClicker:
      data.Levels = {
          Flagged(Level(true, Quad(200), QuickBossTimer, 1, Quad(0), BossEntries(), SubGame(scenario)), false,
                  true, false),
          standard.Level1, standard.Level2, Level(true, Quad(200), BossTimer, 1, Quad(22), BossEntries())};
      return true;
    case S::WebClicker:
      // Levels stays empty on purpose of the lookup: GetLevel then generates each level and
      // GetLevelCount reports 1000000.
      data.HeroesSet = 1;
      data.HideOtherHeroes = true;
      return true;
  }
  return false;
}

// The views point at string literals, so they can be kept. A scenario without a case,
// CameraClicker among them, gives an empty view.
std::string_view ScenarioName(TinyClickerScenario scenario) {
  using S = TinyClickerScenario;
  switch (scenario) {
    case S::Quick:
      return "quick";
    case S::Clicker:
      return "clicker";
    case S::Tower:
      return "tower";
    case S::Pyramid:
      return "pyramid";
    case S::ClickerAndTower:
      return "clicker_and_tower";
    case S::ClickerAndPyramid:
      return "clicker_and_pyramid";
    case S::TowerAndClicker:
      return "tower_and_clicker";
    case S::PyramidAndClicker:
      return "pyramid_and_clicker";
    case S::WebClicker:
      return "web_clicker";
    default:
      return {};
  }
}

TinyClickerRarity GetRarityData(int rarityId) {
  static const char* const bands[] = {"RARITY_LEGENDARY", "RARITY_MYTHIC", "RARITY_DIVINE"};
  static const int limits[] = {3000, 4000, 5000};
  switch (rarityId) {
    case 10:
      return {1, "RARITY_UNCOMMON", 800};
    case 20:
      return {2, "RARITY_RARE", 1200};
    case 30:
      return {3, "RARITY_ULTRA_RARE", 1500};
    case 40:
      return {4, "RARITY_EPIC", 2000};
    default:
      break;
  }
  // Ids 50 to 340 in steps of 10 form three bands of ten. The range check also keeps the band
  // within 0 to 2, the size of both arrays; 350 would already index past them.
  if (rarityId >= 50 && rarityId <= 340 && rarityId % 10 == 0) {
    // For 160, (160 - 50) / 100 is band 1 and 110 % 100 / 10 + 1 is 2, which gives rank 6,
    // RARITY_MYTHIC_2 and a limit of 4000. The first of a band has no number suffix.
    int band = (rarityId - 50) / 100;
    int n = (rarityId - 50) % 100 / 10 + 1;
    std::string name = bands[band];
    if (n > 1) name += "_" + std::to_string(n);
    return {5 + band, name, limits[band]};
  }
  return {};
}

// The last number of a row is the effect per artifact level, since Upd multiplies it by the owned
// level.
const std::vector<TinyClickerArtifact>& Artifacts() {
  using E = ArtifactEffectType;
  static const std::vector<TinyClickerArtifact> rows{
      Artifact(10, 1, 1.5F, 0, E::BossTimerIncrease, 5),
      Artifact(20, 1, 1, 25, E::BossHPDecrease, 0.02F),
      Artifact(30, 1, 1.5F, 0, E::HeroSoulsDropIncrease, 0.05F),
      Artifact(40, 1, 1.5F, 25, E::PrimalMobProbabilityIncrease, 0.01F),
      Artifact(50, 1, 0, 0, E::ElementalDPSMultiplier, 0.15F),
      Artifact(60, 1, 2, 10, E::CritChanceIncrease, 0.01F),
      Artifact(70, 1, 1, 15, E::AbilitiesCooldownReduction, 0.05F),
      Artifact(80, 1, 1, 100, E::ClickDamageMultiplier, 0.2F),
      Artifact(90, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(100, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(110, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(120, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(130, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(140, 1, 1, 30, E::AbilityDurationIncrease, 2),
      Artifact(150, 1, 1, 0, E::DPSBonusWhileIdle, 0.25F),
      Artifact(160, 1, 1, 100000, E::GoldBonusWhileIdle, 0.05F),
      Artifact(170, 1, 1, 50, E::TreasureChestProbabilityIncrease, 0.009F),
      Artifact(180, 1, 1, 0, E::TreasureChestHPIncrease, 1.5F),
      Artifact(190, 1, 1, 0, E::GildMultiplierIncrease, 0.02F),
      Artifact(200, 1, 1.8F, 4000, E::StartingLevelIncrease, 1),
      Artifact(210, 2, 1.3F, 50, E::CritMultiplierIncrease, 0.15F),
      Artifact(240, 1, 1.5F, 20, E::CritResistanceIncrease, 1137),
      Artifact(260, 1, 1, 1, E::DPSToDPCConversion, 0.005F),
      Artifact(8010, 1, 1, 25, E::HeroesPriceReduction, 0.02F),
      Artifact(8020, 1, 1, 40, E::GoldCritChance, 0.0025F),
      Artifact(8030, 1, 0, 0, E::RestartGoldIncrease, 100),
      Artifact(8040, 1, 1, 100000, E::GoldIncomeIncrease, 0.05F),
      Artifact(8050, 1, 1, 5, E::LevelMobCountReduction, 1)};
  return rows;
}

// Null means the id has no row, and callers test for it.
const TinyClickerArtifact* GetArtifactData(int artifactId) {
  for (const auto& row : Artifacts())
    if (row.ArtifactId == artifactId) return &row;
  return nullptr;
}

// The price is the area under Price * x^PricePower between the current level and the next, times
// 1.02 and rounded. Artifact 20 has price 1 and power 1, so at level 3 it costs 1 / 2 * (16 - 9) *
// 1.02 = 3.57, hence 4. An unknown artifact gives 0.
int GetArtifactUpgPrice(const TinyClickerArtifactData& data) {
  const TinyClickerArtifact* row = GetArtifactData(data.ArtifactId);
  if (!row) return 0;
  // Also the divisor below, so a row's power must not be -1.
  float p = row->PricePower + 1.0F;
  auto level = static_cast<float>(data.Level);
  float price = row->Price / p * (std::pow(level + 1.0F, p) - std::pow(level, p)) * 1.02F;
  return static_cast<int>(std::nearbyint(price));
}

// The first seven rolls follow a fixed script, less what the player owns; gaps and later rolls are
// filled at random. With rerolls 0 and artifact 20 owned, the offer starts as 50, 160 and gets one
// random addition.
std::vector<int> GetArtifactsShop(int rerolls, const std::vector<int>& current) {
  static const int order[7][3] = {{50, 20, 160}, {8030, 50, 10}, {10, 160, 50},   {50, 10, 8030},
                                  {10, 50, 160}, {8030, 10, 50}, {8050, 8040, 50}};
  auto owned = [&](int id) { return std::find(current.begin(), current.end(), id) != current.end(); };
  std::vector<int> offer;
  if (rerolls >= 0 && rerolls < 7) offer.assign(order[rerolls], order[rerolls] + 3);
  std::erase_if(offer, owned);
  if (offer.size() > 2) return offer;
  // Leaves out both owned and already offered artifacts, so the random part cannot repeat either.
  std::vector<int> candidates;
  for (const auto& row : Artifacts()) {
    int id = row.ArtifactId;
    if (!owned(id) && std::find(offer.begin(), offer.end(), id) == offer.end()) candidates.push_back(id);
  }
  // Each pick is removed from the candidates, so it cannot come up twice. When they run out the
  // offer stays shorter than three, or even empty.
  while (offer.size() < 3 && !candidates.empty()) {
    auto pick = static_cast<std::size_t>(
        generic::random_utils::Range(0, static_cast<std::int32_t>(candidates.size())));
    offer.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return offer;
}

// Rows of one type have rising thresholds. Those such as 5e20 are given as doubles because they
// exceed the 64-bit integer range.
const std::vector<TinyClickerAchieve>& Achieve() {
  using A = AchievementType;
  static const std::vector<TinyClickerAchieve> rows{
      Achievement(100, A::GoldEarned, Quad(500000), 1.01, "achievements_001"),
      Achievement(101, A::GoldEarned, Quad(INT64_C(5000000000000)), 1.02, "achievements_002"),
      Achievement(102, A::GoldEarned, Quad(5e20), 1.03, "achievements_003"),
      Achievement(200, A::GoldEarnedTotal, Quad(1000000), 1.01, "achievements_005"),
      Achievement(201, A::GoldEarnedTotal, Quad(1000000000), 1.02, "achievements_006"),
      Achievement(202, A::GoldEarnedTotal, Quad(1e15), 1.03, "achievements_007"),
      Achievement(300, A::MaxLevel, Quad(10), 1.05, "achievements_013"),
      Achievement(301, A::MaxLevel, Quad(25), 1.05, "achievements_014"),
      Achievement(302, A::MaxLevel, Quad(50), 1.05, "achievements_015"),
      Achievement(400, A::DPS, Quad(10000000), 1.01, "achievements_020"),
      Achievement(401, A::DPS, Quad(INT64_C(100000000000)), 1.02, "achievements_021"),
      Achievement(402, A::DPS, Quad(1e16), 1.03, "achievements_022"),
      Achievement(500, A::ClicksCount, Quad(1000), 1.01, "achievements_025"),
      Achievement(501, A::ClicksCount, Quad(10000), 1.02, "achievements_026"),
      Achievement(502, A::ClicksCount, Quad(50000), 1.03, "achievements_027"),
      Achievement(600, A::ClicksPerSecondCount, Quad(12), 1.02, "achievements_029"),
      Achievement(601, A::ClicksPerSecondCount, Quad(14), 1.03, "achievements_030"),
      Achievement(602, A::ClicksPerSecondCount, Quad(24), 1.03, "achievements_031"),
      Achievement(700, A::CritsPerSecondCount, Quad(2), 1.03, "achievements_033"),
      Achievement(701, A::CritsPerSecondCount, Quad(10), 1.05, "achievements_034"),
      Achievement(1000, A::MobsKilled, Quad(100), 1.01, "achievements_045")};
  return rows;
}

}  // namespace tiny_clicker_data
}  // namespace orvik::onboarding
