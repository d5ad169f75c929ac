// The game's named constants, read from the key/value constants table: the clicker's pacing, drop
// chances, gild rules, prices, time-outs and feature switches, and the hero damage multiplier steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/configurable.h"
#include "generic/time/time_span.h"

namespace orvik::config {

// From hero level StartingLevel, and at every multiple of LevelMult after it, a hero's damage is
// multiplied by DPSMult.
struct HeroDPSMultiplier {
  // An entry made this way has a LevelMult of 0, so GetClosestMultiplierLevel throws for it until
  // the fields are filled.
  HeroDPSMultiplier() = default;
  // The arguments follow the order of the table's columns, the reverse of the order the fields are
  // declared in. All three are numbers that convert to each other, so swapped arguments would
  // still compile.
  HeroDPSMultiplier(int32_t startingLevel, int32_t levelMult, double dpsMult)
      : DPSMult(dpsMult), LevelMult(levelMult), StartingLevel(startingLevel) {}

  double DPSMult = 0;
  // Must be at least 1 before GetClosestMultiplierLevel is asked; the constructor does not check
  // it.
  int32_t LevelMult = 0;
  int32_t StartingLevel = 0;

  // The smallest multiple of LevelMult above the level, or -1 past the int range. Throws
  // generic::ArgumentError below StartingLevel or for a LevelMult below 1.
  int32_t GetClosestMultiplierLevel(int32_t currentHeroLevel) const;
};

// Read-only view of the constants, for code that should not depend on how they are loaded. Strings
// and collections come back by reference, so a caller that wants to keep one beyond a later
// configure pass should copy it.
class IGlobalConfig {
 public:
  // Lets an implementation be destroyed correctly through a pointer to this interface.
  virtual ~IGlobalConfig() = default;
  // The plain numbers are handed out as the table gives them, with no range check. In GlobalConfig
  // they read -1 before any pass, and the fallback named in Configure when the key is missing,
  // which is 0 for most.
  virtual double TimeWithoutCalculation() const = 0;
  virtual int32_t DefaultClickDamage() const = 0;
  virtual int32_t BossTimer() const = 0;
  virtual int32_t MobsForNextLevel() const = 0;
  virtual int32_t LevelsPerBoss() const = 0;
  virtual int32_t LevelsPerBigBoss() const = 0;
  virtual int32_t MaxTapsPerSecond() const = 0;
  virtual int32_t MaxFXPerSecond() const = 0;
  virtual double TreasureChestProbability() const = 0;
  virtual double PrimalMobProbability() const = 0;
  virtual int32_t MinDailyBossLevel() const = 0;
  virtual double SceneTransitionTime() const = 0;
  virtual double LevelTransitionTime() const = 0;
  virtual double NormalLevelInteractionDelay() const = 0;
  virtual double BossLevelInteractionDelay() const = 0;
  // Empty both before a pass and when the table has no such key; the two cases cannot be told
  // apart here.
  virtual const std::string& FacebookGroupId() const = 0;
  virtual const std::string& IOSAppID() const = 0;
  virtual double ChestBottlesPrice() const = 0;
  virtual double GoldCaveCoeffitient() const = 0;
  virtual int32_t InfluenceForAttach() const = 0;
  virtual double RecyclePointPerGildPoint() const = 0;
  // Held in whole milliseconds, rounded from the seconds in the table.
  virtual generic::TimeSpan DarkRitualCooldown() const = 0;
  virtual int32_t GildCap() const = 0;
  virtual int32_t GildSoulsCost() const = 0;
  virtual int32_t DegildSoulsCost() const = 0;
  virtual int32_t MonsterLootChance() const = 0;
  virtual int32_t MaxFavLetters() const = 0;
  // The largest int when the table does not set it, so a comparison against it needs no special
  // case for "not set".
  virtual int32_t XsollaBlocker() const = 0;
  virtual bool LabyrinthBeta() const = 0;
  virtual int32_t DeleteAccountMin() const = 0;
  // In table order, which is not sorted or checked for repeated starting levels.
  virtual const std::vector<HeroDPSMultiplier>& HeroDPSMultipliers() const = 0;
  // Names are trimmed and in lower case, so look them up in lower case.
  virtual const std::set<std::string>& PlatformsToShowWebLink() const = 0;
  virtual int32_t ShortEventsDay() const = 0;
  // True unless the table or a launch switch opens the feature; the same holds for
  // TalentsDisabled.
  virtual bool CapsDisabled() const = 0;
  virtual bool TalentsDisabled() const = 0;
  virtual bool NewbieTasksEnabled() const = 0;
  virtual int32_t SteamPackId() const = 0;
  // At least the gild threshold and a multiple of the gild period.
  virtual bool LevelHasGildPointReward(int32_t level) const = 0;
};

namespace global_detail {
// The values before any configure pass are those of an unconfigured game.
struct Constants {
  // The -1 values show that no pass has filled the struct. Configure starts from these defaults
  // too but then overwrites them, so after a pass a missing key reads as the fallback given there:
  // BossTimer goes from -1 to 0.
  double TimeWithoutCalculation = -1;
  int32_t DefaultClickDamage = -1;
  int32_t BossTimer = -1;
  int32_t MobsForNextLevel = -1;
  int32_t LevelsPerBoss = -1;
  int32_t LevelsPerBigBoss = -1;
  int32_t MaxTapsPerSecond = -1;
  int32_t MaxFXPerSecond = -1;
  double TreasureChestProbability = -1;
  double PrimalMobProbability = -1;
  int32_t MinDailyBossLevel = -1;
  double SceneTransitionTime = -1;
  double LevelTransitionTime = -1;
  double NormalLevelInteractionDelay = -1;
  double BossLevelInteractionDelay = -1;
  // Without a value until a pass runs. Configure then sets it even for a missing key, to an empty
  // string.
  std::optional<std::string> FacebookGroupId;
  std::optional<std::string> IOSAppID;
  double ChestBottlesPrice = -1;
  double GoldCaveCoeffitient = -1;
  int32_t InfluenceForAttach = -1;
  // This and the period have no getter of their own; they are seen through
  // LevelHasGildPointReward.
  int32_t GildLevelThreshold = -1;
  int32_t GildLevelPeriod = -1;
  double RecyclePointPerGildPoint = -1;
  generic::TimeSpan DarkRitualCooldown;
  int32_t GildCap = -1;
  int32_t GildSoulsCost = -1;
  int32_t DegildSoulsCost = -1;
  int32_t MonsterLootChance = -1;
  int32_t MaxFavLetters = -1;
  // The same value Configure falls back to, so a missing key changes nothing here.
  int32_t XsollaBlocker = 2147483647;
  // These four flags start with what a pass gives when the table lacks their keys and no launch
  // switch is set.
  bool LabyrinthBeta = true;
  bool TalentsDisabled = true;
  bool CapsDisabled = true;
  bool NewbieTasksEnabled = false;
  std::set<std::string> PlatformsToShowWebLink;
  int32_t DeleteAccountMin = 2147483647;
  // Filled by appending, so it must be empty when a pass starts; Configure sees to that by
  // resetting the struct.
  std::vector<HeroDPSMultiplier> HeroDPSMultipliers;
  int32_t ShortEventsDay = 0;
  int32_t SteamPackId = 0;
};
}  // namespace global_detail

// Keeps the constants in two stages: Configure writes to Building() and the getters read Live(). A
// new constant therefore needs a field in Constants, a read in Configure, and a getter here and in
// the interface. The report list lies outside the stages, so it describes the latest pass even if
// that pass failed and the earlier values stayed in force.
class GlobalConfig final : public StagedConfigurable<global_detail::Constants>, public IGlobalConfig {
 public:
  // Whether a launch switch is given; set by the start-up. Without it no switch is given.
  std::function<bool(std::string_view)> CommandLineCheck;

  // A missing or unreadable key takes its default and, for most keys, is reported; only a missing
  // constants or damage multiplier table fails.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  // What the last pass reported, in reading order.
  const std::vector<std::string>& Reports() const { return _reports; }

  double TimeWithoutCalculation() const override { return Live().TimeWithoutCalculation; }
  int32_t DefaultClickDamage() const override { return Live().DefaultClickDamage; }
  int32_t BossTimer() const override { return Live().BossTimer; }
  int32_t MobsForNextLevel() const override { return Live().MobsForNextLevel; }
  int32_t LevelsPerBoss() const override { return Live().LevelsPerBoss; }
  int32_t LevelsPerBigBoss() const override { return Live().LevelsPerBigBoss; }
  int32_t MaxTapsPerSecond() const override { return Live().MaxTapsPerSecond; }
  int32_t MaxFXPerSecond() const override { return Live().MaxFXPerSecond; }
  double TreasureChestProbability() const override { return Live().TreasureChestProbability; }
  double PrimalMobProbability() const override { return Live().PrimalMobProbability; }
  int32_t MinDailyBossLevel() const override { return Live().MinDailyBossLevel; }
  double SceneTransitionTime() const override { return Live().SceneTransitionTime; }
  double LevelTransitionTime() const override { return Live().LevelTransitionTime; }
  double NormalLevelInteractionDelay() const override { return Live().NormalLevelInteractionDelay; }
  double BossLevelInteractionDelay() const override { return Live().BossLevelInteractionDelay; }
  // Covers the time before the first pass, when the optional is empty and reading through it would
  // be undefined.
  const std::string& FacebookGroupId() const override {
    return Live().FacebookGroupId ? *Live().FacebookGroupId : Blank();
  }
  const std::string& IOSAppID() const override { return Live().IOSAppID ? *Live().IOSAppID : Blank(); }
  double ChestBottlesPrice() const override { return Live().ChestBottlesPrice; }
  double GoldCaveCoeffitient() const override { return Live().GoldCaveCoeffitient; }
  int32_t InfluenceForAttach() const override { return Live().InfluenceForAttach; }
  double RecyclePointPerGildPoint() const override { return Live().RecyclePointPerGildPoint; }
  generic::TimeSpan DarkRitualCooldown() const override { return Live().DarkRitualCooldown; }
  int32_t GildCap() const override { return Live().GildCap; }
  int32_t GildSoulsCost() const override { return Live().GildSoulsCost; }
  int32_t DegildSoulsCost() const override { return Live().DegildSoulsCost; }
  int32_t MonsterLootChance() const override { return Live().MonsterLootChance; }
  int32_t MaxFavLetters() const override { return Live().MaxFavLetters; }
  int32_t XsollaBlocker() const override { return Live().XsollaBlocker; }
  bool LabyrinthBeta() const override { return Live().LabyrinthBeta; }
  int32_t DeleteAccountMin() const override { return Live().DeleteAccountMin; }
  const std::vector<HeroDPSMultiplier>& HeroDPSMultipliers() const override {
    return Live().HeroDPSMultipliers;
  }
  // Refers to the live set itself, not to a copy.
  const std::set<std::string>& PlatformsToShowWebLink() const override {
    return Live().PlatformsToShowWebLink;
  }
  int32_t ShortEventsDay() const override { return Live().ShortEventsDay; }
  bool CapsDisabled() const override { return Live().CapsDisabled; }
  bool TalentsDisabled() const override { return Live().TalentsDisabled; }
  bool NewbieTasksEnabled() const override { return Live().NewbieTasksEnabled; }
  int32_t SteamPackId() const override { return Live().SteamPackId; }
  bool LevelHasGildPointReward(int32_t level) const override;

 private:
  // One shared empty string, so the id getters can return a reference when there is no value.
  static const std::string& Blank();
  // Tests the callback first, because calling an empty std::function throws. It is asked during
  // Configure, so setting CommandLineCheck later has no effect until the next pass.
  bool Switch(std::string_view name) const { return CommandLineCheck && CommandLineCheck(name); }

  // Cleared at the start of a pass and filled in the order the keys are read; each message is also
  // logged as an error.
  std::vector<std::string> _reports;
};

}  // namespace orvik::config
