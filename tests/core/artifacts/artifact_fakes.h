// Recording stand-ins for the services that artifact effects write to, and a small artifact catalogue.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include "config/artifacts/artifacts_config.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/map_params.h"
#include "model/stats/clicker_stats.h"
#include "model/stats/loot_stats.h"

namespace orvik::core::fakes {

using generic::Quad;

// Keeps the modifiers set, by key, and logs every change.
struct RecordingStats : model::IClickerStats {
  // Holds the modifiers in force now, while the log keeps the order of changes, including those
  // undone since.
  std::map<std::string, model::StatsModifier> modifiers;
  std::vector<std::string> log;

  std::int64_t TimeStamp() const override { return 0; }
  // There is no data object to return a reference to, so a test that reaches this call fails
  // loudly.
  const model::IClickerStatsData& Stats() const override { throw std::logic_error("not used"); }
  void SetModifier(std::string id, model::StatType target, model::ModifierType type, Quad value,
                   model::Element element) override {
    log.push_back("set " + id);
    // A repeated id overwrites the earlier modifier, so one key never counts twice.
    modifiers[id] = model::StatsModifier{value, target, element, type};
  }
  // An absent id reads as zero, the same as a modifier whose value is zero. Tests that must tell
  // the two apart look into the map.
  Quad GetModifierValue(std::string_view id) const override {
    auto found = modifiers.find(std::string(id));
    return found == modifiers.end() ? Quad::Zero : found->second.Value;
  }
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return Quad::Zero;
  }
  Quad GetBaseMultiplicativeModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad::Zero;
  }
  Quad GetBaseAdditiveModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad::Zero;
  }
  Quad GetStatValue(model::StatType, model::Element) const override { return Quad::Zero; }
  // Leaves the map untouched, so modifiers go one by one through RemoveModifier.
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view id) override {
    // Logged before the lookup, so removing an id that was never set still leaves a line.
    log.push_back("remove " + std::string(id));
    // The erase count is 0 or 1 for a map, which makes the result true just when the id was
    // present.
    return modifiers.erase(std::string(id)) > 0;
  }
  void Reset() override {}
  Quad PrecalculateStat(model::StatType, model::ModifierType, Quad, model::Element) const override {
    return Quad::Zero;
  }
  std::int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(model::StatType) const override { return {}; }
  Quad GetRecalculatedValue(model::StatType, Quad&) const override { return Quad::Zero; }
  // The two recalculation steps are logged as bare words, which lets a test check their order
  // among the set and remove lines.
  void PrepareRecalculation() override { log.push_back("prepare"); }
  void Recalculate() override { log.push_back("recalculate"); }
};

// Every setter writes "table key=value" into the log, and the last value of each table by key; the
// reads give neutral values.
struct RecordingGameplayParams : model::IGameplayParams {
  std::map<std::string, double> last;
  std::vector<std::string> log;
  // All the recording setters end here, with integers and floats widened to double. Whole numbers
  // print without a decimal point, so a mob count of 3 reads "mobcount key=3".
  void Write(const std::string& table, const std::string& key, double value) {
    log.push_back(fmt::format("{} {}={}", table, key, value));
    // The table name is part of the map key, so one effect key written to two tables keeps both
    // values.
    last[table + " " + key] = value;
  }

  std::int32_t CustomLevelMapEntryID() const override { return 0; }
  float CustomLevelProgressTimer() const override { return 0; }
  // Among the setters that record nothing: custom level progress is not part of what effects
  // write.
  void SetCustomLevelProgressTimer(float) override {}
  void Reset() override {}
  // The reads do not follow the writes: after a boss HP modifier is set, this still answers 1.
  // Tests look at log or last instead.
  Quad BossHPMultiplier() const override { return Quad(1); }
  const model::MapParams& MapParams() const override { return _map; }
  std::int32_t BossTimer() const override { return 30; }
  double PrimalMobProbability() const override { return 0; }
  double HeroesPriceMultiplier() const override { return 1; }
  double HeroPVPSurviveChance() const override { return 0; }
  double HeroesDisableTimersMultiplier() const override { return 1; }
  double ScienceUpgradeMultiplier() const override { return 1; }
  float AbilitiesCooldownModifier() const override { return 1; }
  double TreasureChestProbability() const override { return 0; }
  Quad TreasureChestHPMultiplier() const override { return Quad(1); }
  float GildMultiplier() const override { return 0.5f; }
  std::int32_t StartingLevel() const override { return 1; }
  float GoldCritChance() const override { return 0; }
  std::int32_t MobCountReduction() const override { return 0; }
  std::int32_t MaxLevels() const override { return 100000; }
  std::int32_t LevelsPerBoss() const override { return 5; }
  bool InfiniteFarmAllowed() const override { return true; }
  const std::optional<std::vector<std::int32_t>>& OverrideNormalMobs() const override { return _none; }
  const std::optional<std::vector<std::int32_t>>& OverrideBosses() const override { return _none; }
  bool PrimalMobsEnabled() const override { return true; }
  const std::optional<std::vector<std::int32_t>>& OverridePrimalMobs() const override { return _none; }
  bool ChestsEnabled() const override { return true; }
  const std::optional<std::vector<std::int32_t>>& OverrideChests() const override { return _none; }
  const model::IWorldMapEventEntry* WorldMapEntry() const override { return nullptr; }
  std::int32_t CurrentLevelSetting() const override { return 0; }
  // Hands the level back unreduced, whatever mob count modifiers were written.
  std::int32_t GetLevelReduction(std::int32_t current) const override { return current; }
  std::int32_t MobsForNextLevel(bool) const override { return 10; }
  float GetAbilityDurationModifiers(config::AbilityType) const override { return 0; }
  void SetMapParams(std::shared_ptr<const model::IWorldMapEventEntry>, std::optional<std::int32_t>) override {
  }

  void SetAbilityDurationModifier(const std::string& key, config::AbilityType type, float v) override {
    // The ability's number goes into the table name, so a type with the value 3 writes to
    // "duration3" and durations of different abilities stay apart.
    Write("duration" + std::to_string(static_cast<int>(type)), key, v);
  }
  void SetAbilitiesCooldownsMultiplier(const std::string& key, float v) override {
    // The float is widened here, so 0.9f does not print as 0.9. Comparing through last with a
    // widened float avoids spelling out those digits.
    Write("cooldown", key, v);
  }
  void SetBossHPReductionModifier(const std::string& key, double v, bool artifact) override {
    // The flag picks the table, which shows in the log whether the caller passed the value as an
    // artifact's or not.
    Write(artifact ? "bosshp" : "bosshp-science", key, v);
  }
  void SetHeroesPriceReductionModifier(const std::string& key, double v) override {
    Write("heroprice", key, v);
  }
  void SetHeroPVPSurviveChanceModifier(const std::string& key, double v) override {
    Write("survive", key, v);
  }
  void SetHeroesDisableTimersModifier(const std::string& key, double v) override { Write("disable", key, v); }
  void SetScienceUpgradeModifier(const std::string& key, double v) override { Write("science", key, v); }
  void SetGoldCritChanceModifier(const std::string& key, float v) override { Write("goldcrit", key, v); }
  void SetLevelMobCountModifier(const std::string& key, std::int32_t v) override {
    Write("mobcount", key, v);
  }
  void SetPrimalMobProbabilityModifier(const std::string& key, double v) override { Write("primal", key, v); }
  void SetTreasureChestHPModifier(const std::string& key, double v) override { Write("chesthp", key, v); }
  void SetTreasureChestProbabilityModifier(const std::string& key, float v) override {
    Write("chest", key, v);
  }
  void SetBossTimerModifier(const std::string& key, std::int32_t v) override { Write("bosstimer", key, v); }
  void SetGildMultiplierModifier(const std::string& key, float v) override { Write("gild", key, v); }
  void SetStartingLevelModifier(const std::string& key, std::int32_t v) override {
    Write("startlevel", key, v);
  }

 private:
  model::MapParams _map;
  // The override getters return references, so the empty optional has to be a member that outlives
  // the call.
  std::optional<std::vector<std::int32_t>> _none;
};

// Logs writes without keeping a current value. Removal therefore shows up as a further line with
// the value 0, not as a missing entry.
struct RecordingLootStats : model::ILootStats {
  std::vector<std::string> log;
  void NeedRecalculate() override {}
  void SetPVPHPMultiplier(const std::string& key, double value) override {
    log.push_back(fmt::format("pvphp {}={}", key, value));
  }
  void SetDPSMultiplier(const std::string& key, config::Element element, double value) override {
    // The element's name stands between table and key, as in "dps Ice key=1".
    log.push_back(fmt::format("dps {} {}={}", generic::EnumName(element), key, value));
  }
  Quad LootBonus(config::LootType) const override { return Quad::Zero; }
};

// A catalogue held in memory, cost rows by position.
struct FakeArtifactsConfig : config::IArtifactsConfig {
  std::map<std::int32_t, std::shared_ptr<const config::ArtifactEntry>> entries;
  std::vector<std::shared_ptr<const config::ArtifactCostEntry>> costs;

  // Fills a row with usable defaults and returns it for the test to adjust, such as its currency
  // or hidden flag. The map holds the same object as const, so this reference is the way to change
  // it. Adding an id again replaces the row in the map, while holders of the old pointer keep the
  // old one.
  config::ArtifactEntry& Add(std::int32_t id, config::ArtifactEffectType type, double value) {
    auto entry = std::make_shared<config::ArtifactEntry>();
    entry->ID = id;
    entry->EffectType = type;
    entry->EffectValue = value;
    entry->IsEnabled = true;
    // Gives each id its own loot id, so artifact 1 is found by loot 1001.
    entry->LootID = 1000 + id;
    entry->MaxLevel = 100;
    entry->BaseCost = 10;
    entry->CostPower = 1;
    entries[id] = entry;
    return *entry;
  }
  void AddCost(std::int64_t reroll, std::int64_t next) {
    auto row = std::make_shared<config::ArtifactCostEntry>();
    // The size before the push is the index of the new row, so rows must be added in order of
    // quantity, starting from zero.
    row->ArtifactQuantity = static_cast<std::int32_t>(costs.size());
    row->RerollCost = reroll;
    row->NextArtifactCost = next;
    costs.push_back(row);
  }

  std::shared_ptr<const config::ArtifactEntry> GetArtifactEntry(std::int32_t id) const override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second;
  }
  // The map is walked in ascending id, so if two artifacts share a loot id the lower artifact id
  // wins.
  std::shared_ptr<const config::ArtifactEntry> FindArtifactEntryByLootID(std::int32_t lootID) const override {
    for (const auto& [id, entry] : entries) {
      if (entry->LootID == lootID) return entry;
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<const config::ArtifactEntry>> GetAllArtifacts() const override {
    std::vector<std::shared_ptr<const config::ArtifactEntry>> all;
    for (const auto& [id, entry] : entries) all.push_back(entry);
    return all;
  }
  std::shared_ptr<const config::ArtifactCostEntry> GetCostEntry(std::int32_t quantity) const override {
    // Both checks must come before the index is worked out: a negative quantity would turn into a
    // huge unsigned number, and size() - 1 wraps round on an empty list.
    if (quantity < 0 || costs.empty()) return nullptr;
    // Quantities past the end stay on the last row: with two rows, quantity 5 gives min(5, 1) = 1.
    return costs[std::min<std::size_t>(static_cast<std::size_t>(quantity), costs.size() - 1)];
  }
  std::shared_ptr<const config::ArtifactPredefinedEntry> GetPredefinedEntry(std::int32_t) const override {
    return nullptr;
  }
  bool IsArtifactHidden(std::int32_t id) const override {
    auto entry = GetArtifactEntry(id);
    // An unknown id counts as not hidden, so this alone does not prove that the artifact exists.
    return entry && entry->IsHidden;
  }
};

}  // namespace orvik::core::fakes
