/*
 * Stores the levels and mobs of the idle simulation and makes obstacles from them. A level's lists
 * come from parsed rows or from AddLevel, and levels beyond the defined ones borrow from their
 * template in the cycle. The factory looks up the level, tries a primal or chest obstacle first
 * and falls back to a mob or boss, then works out hit points from the level and gold from the hit
 * points. Its generator moves on with the draws, so the results depend on the order of calls. An
 * absent level or mob gives no obstacle, which the calculator takes as the end of progress.
 */
#include "core/idle/idle_obstacles.h"

#include <algorithm>

#include "generic/text/parsing.h"

namespace orvik::core::idle {

namespace {

// Any seed serves when the caller gives no generator: the draws only shape an estimate.
constexpr std::int32_t kDefaultSeed = 1;

// A missing list and an empty one are alike for drawing, though Fill tells them apart.
bool HasItems(const IdList& list) { return list.has_value() && !list->empty(); }

}  // namespace

IdleLevelEntry IdleLevelEntry::Clone(std::int32_t number) const {
  IdleLevelEntry copy = *this;
  copy.level = number;
  return copy;
}

// Spaces are removed before splitting, even inside a number. From "3, ,0,7" the blank part and the
// 0 are dropped, which leaves 3 and 7.
IdList IdleLevelEntry::ParseIndexes(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c != ' ') compact.push_back(c);
  }
  std::vector<std::int32_t> ids;
  std::size_t start = 0;
  while (start <= compact.size()) {
    // Without a further comma the part runs to the end of the text; start then passes the size,
    // which ends the loop.
    const std::size_t comma = std::min(compact.find(',', start), compact.size());
    if (comma > start) {
      const std::int32_t id = generic::parse::ToInt(std::string_view(compact).substr(start, comma - start));
      if (id > 0) ids.push_back(id);
    }
    start = comma + 1;
  }
  // A missing list, unlike an empty one, can later be taken from the template by Fill.
  if (ids.empty()) {
    return std::nullopt;
  }
  return ids;
}

std::optional<IdleLevelEntry> IdleLevelEntry::ParseRow(const std::vector<std::string>& row) {
  if (row.size() < 8) {
    return std::nullopt;
  }
  // The values are given by position, so cells 4 to 7 must stay in the order of the fields: mobs,
  // bosses, primal, chests.
  return IdleLevelEntry{generic::parse::ToInt(row[0]), ParseIndexes(row[4]), ParseIndexes(row[5]),
                        ParseIndexes(row[6]), ParseIndexes(row[7])};
}

std::optional<IdleMobEntry> IdleMobEntry::ParseRow(const std::vector<std::string>& row) {
  if (row.size() < 10) {
    return std::nullopt;
  }
  // Armour precedes the element in the struct but follows it in the row, hence cell 9 before cell
  // 8. The cast does not check that the number names an element.
  return IdleMobEntry{generic::parse::ToInt(row[0]), generic::parse::ToInt(row[9]),
                      static_cast<config::Element>(generic::parse::ToInt(row[8]))};
}

// Only a missing list is replaced; one that is present but empty is kept, as a level without such
// mobs.
void IdleLevelEntry::Fill(const IdleLevelEntry& from) {
  if (!mobs) mobs = from.mobs;
  if (!bosses) bosses = from.bosses;
  if (!primal) primal = from.primal;
  if (!chests) chests = from.chests;
}

// Entry pointers handed out earlier are invalid after this. Resetting the flag lets GetLevel
// create levels again.
void IdleObstacleConfig::Clear() {
  _levels.clear();
  _mobs.clear();
  _filled = false;
}

// A null mobs or bosses pointer leaves that list missing, open to the template. The primal and
// chest lists are always present, even when empty, so the template never replaces them. An entry
// already stored for the level is overwritten.
void IdleObstacleConfig::AddLevel(std::int32_t level, const std::vector<std::int32_t>* mobs,
                                  const std::vector<std::int32_t>* bosses,
                                  std::vector<std::int32_t> primalMobs, std::vector<std::int32_t> chests) {
  IdleLevelEntry entry;
  entry.level = level;
  if (mobs != nullptr) entry.mobs = *mobs;
  if (bosses != nullptr) entry.bosses = *bosses;
  entry.primal = std::move(primalMobs);
  entry.chests = std::move(chests);
  AddLevel(std::move(entry));
}

void IdleObstacleConfig::AddMob(std::int32_t id, std::int32_t armor, config::Element weakElement) {
  _mobs[id] = IdleMobEntry{id, armor, weakElement};
}

// Returns a stored level within the defined range as it is, completes a stored level above it from
// the template, and otherwise stores a copy of the template, or an entry without lists when there
// is none. The result is never null.
const IdleLevelEntry* IdleObstacleConfig::GetOrCreate(std::int32_t level) {
  auto found = _levels.find(level);
  if (found != _levels.end() && level <= DefinedLevelsCount) {
    return &found->second;
  }
  // Levels count from 1, so a multiple of 100 maps to 100 and not to 0: 250 uses level 50 and 300
  // uses level 100.
  const std::int32_t base = level % DefinedLevelsCount == 0 ? DefinedLevelsCount : level % DefinedLevelsCount;
  const auto templ = _levels.find(base);
  if (found != _levels.end()) {
    if (templ != _levels.end() && templ != found) found->second.Fill(templ->second);
    return &found->second;
  }
  IdleLevelEntry made =
      templ != _levels.end() ? templ->second.Clone(level) : IdleLevelEntry{level, {}, {}, {}, {}};
  // Map entries do not move when others are added, so the returned pointer stays valid until the
  // table is cleared.
  return &(_levels[level] = std::move(made));
}

// Once filled, a lookup no longer adds to the table, and an unknown level gives null.
const IdleLevelEntry* IdleObstacleConfig::GetLevel(std::int32_t level) {
  if (!_filled) {
    return GetOrCreate(level);
  }
  const auto found = _levels.find(level);
  return found != _levels.end() ? &found->second : nullptr;
}

// Call this after the levels have been added: a level up to maxLevel that is still absent gets its
// template's lists, or none, at this moment.
void IdleObstacleConfig::Fill(std::int32_t maxLevel) {
  for (std::int32_t level = 1; level <= maxLevel; ++level) {
    GetOrCreate(level);
  }
  _filled = true;
}

const IdleMobEntry* IdleObstacleConfig::GetMob(std::int32_t id) const {
  const auto found = _mobs.find(id);
  return found != _mobs.end() ? &found->second : nullptr;
}

// The config is held by reference and must outlive the factory. Without a generator, the fixed
// seed makes the same calls give the same obstacles.
IdleObstacleFactory::IdleObstacleFactory(IdleObstacleConfig& config,
                                         std::optional<model::SeededRandom> random)
    : _config(config), _random(random.value_or(model::SeededRandom(kDefaultSeed))) {}

// Returns 0 when there is nothing to choose from, without using up a draw. Parsed lists hold only
// ids above 0, so 0 cannot be mistaken for one of theirs.
std::int32_t IdleObstacleFactory::Sample(const IdList& list) {
  if (!HasItems(list)) {
    return 0;
  }
  return (*list)[static_cast<std::size_t>(_random.Next(static_cast<std::int32_t>(list->size())))];
}

// The boss multipliers win over the chest ones, so a chest on a boss level gets a boss's hit
// points. The floor of 1 comes after truncation and keeps the result from being zero.
Quad IdleObstacleFactory::CalculateHp(const OParams& oprms, std::int32_t level, bool chest,
                                      bool isBossLevel) {
  Quad hp = _hp.HitPoints(level);
  if (isBossLevel) {
    hp = hp * (oprms.bossHpMult * model::core_math::BossHPMult);
  } else if (chest) {
    hp = hp * (oprms.chestHpMult * model::core_math::ChestHPMult);
  }
  hp = Quad::Truncate(hp);
  return hp < Quad(1) ? Quad(1) : hp;
}

// Gold follows from the final hit points, so the boss and chest multipliers raise it too.
Quad IdleObstacleFactory::CalculateGold(Quad hp) const {
  const Quad gold = Quad::Truncate(model::core_math::ObstacleHP2Gold(hp));
  return gold < Quad(1) ? Quad(1) : gold;
}

// Uses no draw and no mob entry, so the farming formula can ask for a chest without shifting later
// draws. The caller passes the farmed mob's element, so that the same damage applies to both.
SimObstacle IdleObstacleFactory::GetChest(const OParams& oprms, std::int32_t level, config::Element element) {
  SimObstacle chest;
  chest.hp = (_hp.HitPoints(level) * oprms.chestHpMult) * model::core_math::ChestHPMult;
  chest.gold = CalculateGold(chest.hp);
  chest.armor = 0;
  chest.type = model::ObstacleType::Chest;
  chest.element = element;
  return chest;
}

std::optional<SimObstacle> IdleObstacleFactory::GetObstacle(std::int32_t level, bool startMob,
                                                            const OParams& oprms, double minChestProb) {
  const IdleLevelEntry* entry = _config.GetLevel(level);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return GetObstacle(*entry, startMob, oprms, minChestProb);
}

std::optional<SimObstacle> IdleObstacleFactory::GetObstacle(const IdleLevelEntry& entry, bool startMob,
                                                            const OParams& oprms, double minChestProb) {
  if (auto special = GetSpecialObstacle(entry, startMob, oprms, minChestProb)) {
    return special;
  }
  return GetNormalObstacle(entry, startMob, oprms);
}

std::optional<SimObstacle> IdleObstacleFactory::GetSpecialObstacle(const IdleLevelEntry& entry, bool startMob,
                                                                   const OParams& oprms,
                                                                   double minChestProb) {
  // Primal mobs can appear only as the first obstacle of a level.
  const bool primalAllowed = startMob && entry.primal.has_value();
  const bool chestAllowed = entry.chests.has_value();
  // One draw decides both kinds.
  const double u = _random.NextDouble();
  bool chest = false;
  // With a primal chance of 0.25 and a chest chance of 0.95, a draw of 0.1 gives a primal mob, 0.5
  // a chest and 0.97 neither. Where primal is not allowed, 0.1 gives a chest. The chest chance
  // must be strictly above the floor.
  if (primalAllowed && u < oprms.primalProbability) {
    chest = false;
  } else if (chestAllowed && u < oprms.chestProbability && oprms.chestProbability > minChestProb) {
    chest = true;
  } else {
    return std::nullopt;
  }
  const IdleMobEntry* mob = _config.GetMob(Sample(chest ? entry.chests : entry.primal));
  // An empty list or an unknown id ends here, and the caller falls back to a normal obstacle.
  if (mob == nullptr) {
    return std::nullopt;
  }
  const bool isBoss = IsBossLevel(entry.level);
  SimObstacle obstacle;
  obstacle.hp = CalculateHp(oprms, entry.level, chest, isBoss);
  obstacle.gold = CalculateGold(obstacle.hp);
  // Of all the obstacles made here, only primal ones carry souls.
  obstacle.souls = chest ? 0 : model::core_math::LevelToSouls(entry.level);
  obstacle.armor = mob->armor;
  obstacle.element = mob->element;
  obstacle.type =
      chest ? model::ObstacleType::Chest : (isBoss ? model::ObstacleType::Boss : model::ObstacleType::Mob);
  return obstacle;
}

std::optional<SimObstacle> IdleObstacleFactory::GetNormalObstacle(const IdleLevelEntry& entry, bool startMob,
                                                                  const OParams& oprms) {
  // Hit points and type follow from the level number, whichever list the mob is drawn from.
  const bool isBoss = IsBossLevel(entry.level);
  const IdleMobEntry* mob = _config.GetMob(Sample(startMob && isBoss ? entry.bosses : entry.mobs));
  if (mob == nullptr) {
    return std::nullopt;
  }
  SimObstacle obstacle;
  obstacle.hp = CalculateHp(oprms, entry.level, false, isBoss);
  obstacle.gold = CalculateGold(obstacle.hp);
  obstacle.souls = 0;
  obstacle.armor = mob->armor;
  obstacle.element = mob->element;
  obstacle.type = isBoss ? model::ObstacleType::Boss : model::ObstacleType::Mob;
  return obstacle;
}

}  // namespace orvik::core::idle
