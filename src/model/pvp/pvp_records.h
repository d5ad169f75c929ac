#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "model/pvp/versus_outcome.h"

namespace orvik::config {
enum class LootType : std::int32_t;
enum class PVPItemBonusType : std::int32_t;
struct HeroConfigEntry;
struct PVPItemAbilityEntry;
}  // namespace orvik::config

namespace orvik::model {

// The advice shown after a PvP run; Undefined when there is none.
ORVIK_ENUM(PVPTipType, std::int32_t, Undefined = 0, BuyHeroes = 1, ActivateAbilities = 2, BuyVip = 3,
           UpgradeSkills = 4, UpgradeCrits = 5, BuyDamageAndCritArtifacts = 6, UpgradePVPSkills = 7,
           BuyAntiCritArtifact = 8, BuyVipOffline = 9)

// A generated PvP opponent: its name and flag go with the arena's battle start.
struct PVPOpponentData {
  static constexpr const char* NameKey = "name";
  static constexpr const char* FlagKey = "flag";

  std::string Name;
  std::string Flag;
  std::int32_t Level = 0;

  // The name and flag; the level is not sent.
  generic::Json ToDictionary() const;
  // "name:flag:level".
  std::string ToString() const;
};

// The result of one PvP run as the player is shown it.
class IPVPInfo {
 public:
  virtual ~IPVPInfo() = default;
  virtual const std::string& OpponentName() const = 0;
  virtual const std::string& OpponentFlag() const = 0;
  virtual VersusOutcome Outcome() const = 0;
  virtual config::LootType RewardType() const = 0;
  virtual void SetRewardType(config::LootType type) = 0;
  virtual std::int64_t RewardValue() const = 0;
  // The hero the run concerns, or none.
  virtual const std::shared_ptr<const config::HeroConfigEntry>& HeroEntry() const = 0;
};

// The plain record behind IPVPInfo.
class PVPInfo final : public IPVPInfo {
 public:
  PVPInfo(std::string opponentName, std::string opponentFlag, VersusOutcome outcome,
          config::LootType rewardType, std::int64_t rewardValue,
          std::shared_ptr<const config::HeroConfigEntry> heroEntry = nullptr);

  const std::string& OpponentName() const override { return _opponentName; }
  const std::string& OpponentFlag() const override { return _opponentFlag; }
  VersusOutcome Outcome() const override { return _outcome; }
  config::LootType RewardType() const override { return _rewardType; }
  void SetRewardType(config::LootType type) override { _rewardType = type; }
  std::int64_t RewardValue() const override { return _rewardValue; }
  const std::shared_ptr<const config::HeroConfigEntry>& HeroEntry() const override { return _heroEntry; }
  void SetRewardValue(std::int64_t value) { _rewardValue = value; }
  void SetHeroEntry(std::shared_ptr<const config::HeroConfigEntry> entry) { _heroEntry = std::move(entry); }

 private:
  std::string _opponentName;
  std::string _opponentFlag;
  VersusOutcome _outcome;
  config::LootType _rewardType;
  std::int64_t _rewardValue;
  std::shared_ptr<const config::HeroConfigEntry> _heroEntry;
};

// One PvP item as the item screens show it.
struct PVPItemInfo {
  std::int32_t ID = 0;
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  config::PVPItemBonusType BonusType{};
  double CurrentLevelBonusValue = 0;
  double NextLevelBonusValue = 0;
  generic::Quad NextUpgradeCost;
  std::int32_t CurrentLevel = 0;
  std::int32_t MaxLevel = 0;
  std::map<std::int32_t, std::shared_ptr<const config::PVPItemAbilityEntry>> Abilities;

  bool IsUpgradable() const { return CurrentLevel > 0; }
  bool IsLevelCapped() const { return CurrentLevel >= MaxLevel; }
};

// A hero another player lost, as a list names it.
struct LostHero {
  std::int32_t ID = 0;
  std::string IconID;
  std::string NameID;
};

}  // namespace orvik::model
