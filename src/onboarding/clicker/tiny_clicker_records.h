// The records of the miniature clicker: its levels and scenarios, built-in heroes, artifacts and
// achievements, and the progress it keeps on the device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/artifacts/artifact_entries.h"
#include "config/enumerations/enumerations.h"
#include "generic/collections/ordered_map.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "generic/records/fields.h"

namespace orvik::onboarding {

using generic::Quad;

ORVIK_ENUM(TinyClickerScenario, std::int32_t, Quick = 0, Clicker = 1, Tower = 2, Pyramid = 3,
           ClickerAndTower = 4, ClickerAndPyramid = 5, TowerAndClicker = 6, PyramidAndClicker = 7,
           WebClicker = 8, CameraClicker = 9)
ORVIK_ENUM(LevelType, std::int32_t, Clicker = 0, Tower = 1, Pyramid = 2)
ORVIK_ENUM(TinyHeroState, std::int32_t, Hidden = 0, Available = 1, Ownable = 2, Owned = 3, Upgradable = 4)
ORVIK_ENUM(SwitchLevelReason, std::int32_t, None = 0, Lost = 1, Skip = 2, Won = 3)

// One level of a scenario.
struct TinyClickerLevelConfig {
  LevelType Type = LevelType::Clicker;
  bool IsBossLevel = false;
  Quad ObstacleHp;
  int Timer = 0;
  // Zero or less: the level never ends by itself.
  int ObstacleCount = 0;
  Quad ObstacleReward;
  std::vector<int> ObstacleEntries;
  bool Autoskip = false;
  bool BossAttack = false;
  bool BeatBoss = false;
};

// The levels and settings of the chosen scenario; past its list, levels are generated.
class TinyClickerScenarioData {
 public:
  std::vector<std::shared_ptr<const TinyClickerLevelConfig>> Levels;
  int PrizeCoins = 0;
  int PrizeLevel = 1;
  int HeroesSet = 0;
  bool HideOtherHeroes = false;

  const TinyClickerLevelConfig& GetLevel(int level);
  // 1000000 when the list is empty: the generated run has no end.
  int GetLevelCount() const;

 private:
  int _cachedIndex = -1;
  std::shared_ptr<const TinyClickerLevelConfig> _cached;
};

// A monster of the miniature clicker.
struct MobData {
  int ID = 0;
  std::string ModelID;
  std::string NameID;
  float NormalBaseScale = 1.0F;
  float BossBaseScale = 1.2F;
  config::Element WeakElement = config::Element::Unknown;
};

// One ability of a built-in hero.
struct TinyClickerAbilityConfig {
  int Level = 0;
  std::string Name;
  std::string Descr;
  std::string Icon;
  Quad Price;

  TinyClickerAbilityConfig() = default;
  TinyClickerAbilityConfig(int level, std::string name, std::string descr, std::string icon, Quad price)
      : Level(level), Name(std::move(name)), Descr(std::move(descr)), Icon(std::move(icon)), Price(price) {}
};

// One built-in hero; immutable once made.
struct TinyClickerHeroConfig {
  int Id = 0;
  config::HeroType Type = config::HeroType::DPS;
  std::string Name;
  std::string Descr;
  std::string Icon;
  std::optional<std::string> Avatar;
  int Rarity = 0;
  Quad Price;
  Quad Dps;
  std::vector<std::shared_ptr<const TinyClickerAbilityConfig>> Abilities;
};

// A hero of the running game.
struct TinyClickerHero {
  TinyHeroState State = TinyHeroState::Hidden;
  int Level = 0;
  int LevelLimit = 0;
  Quad Price;
  Quad Dps;
  Quad NextDps;
  std::shared_ptr<const TinyClickerHeroConfig> Config;
};

// A hired hero as the save keeps it.
struct TinyClickerHeroData {
  int ConfigId = 0;
  int Level = 0;
  ORVIK_FIELDS(TinyClickerHeroData, {"ConfigId", &TinyClickerHeroData::ConfigId},
               {"Level", &TinyClickerHeroData::Level})
};

// A row of the artifact table.
struct TinyClickerArtifact {
  int ArtifactId = 0;
  std::string Title;
  std::string Text;
  std::string Icon;
  float Price = 0;
  float PricePower = 0;
  // The highest level it can be upgraded to.
  int Level = 0;
  config::ArtifactEffectType Type = config::ArtifactEffectType::Undefined;
  float Value = 0;
};

// An owned artifact.
struct TinyClickerArtifactData {
  int ArtifactId = 0;
  int Level = 1;
  ORVIK_FIELDS(TinyClickerArtifactData, {"ArtifactId", &TinyClickerArtifactData::ArtifactId},
               {"Level", &TinyClickerArtifactData::Level})
};

// The summed effects of the owned artifacts.
class TinyClickerArtifactActions {
 public:
  // False, changing nothing, when there is no list.
  bool Upd(const std::vector<TinyClickerArtifactData>* data);
  float GetAction(config::ArtifactEffectType type) const;

 private:
  std::map<config::ArtifactEffectType, float> _actions;
};

// A row of the achievement table.
struct TinyClickerAchieve {
  int AchieveId = 0;
  std::string Title;
  std::string Text;
  std::string Icon;
  config::AchievementType Type = config::AchievementType::Undefined;
  Quad Value;
  config::AchievementRewardType RewardType = config::AchievementRewardType::DPSMultiplier;
  Quad RewardValue;
};

struct TinyClickerAchieveProgress {
  bool Complete = false;
  Quad Value;
  bool Check = false;
  ORVIK_FIELDS(TinyClickerAchieveProgress, {"Complete", &TinyClickerAchieveProgress::Complete},
               {"Value", &TinyClickerAchieveProgress::Value}, {"Check", &TinyClickerAchieveProgress::Check})
};

struct TinyClickerTotalAchieveProgress {
  int Current = 0;
  int Total = 0;
};

// Achievement progress keyed by the achievement id's decimal text.
using TinyClickerAchieveMap = generic::OrderedMap<std::string, TinyClickerAchieveProgress>;

// What the achievement panel is given.
struct TinyClickerAchieveData {
  const std::vector<TinyClickerAchieve>* Achieve = nullptr;
  const TinyClickerAchieveMap* Progress = nullptr;
  TinyClickerTotalAchieveProgress Total;
};

// The progress values of a run.
struct TinyClickerValueData {
  int CurrentLevel = 0;
  int CurrentObstacle = 0;
  Quad Coins;
  // Never below Coins.
  Quad TotalCoins;
  int TotalObstacles = 0;
  int ArtifactShopRerolls = 0;
  std::vector<TinyClickerArtifactData> Artifacts;
  std::vector<int> ArtifactsShop;
  TinyClickerAchieveMap Achieve;

  void Copy(const TinyClickerValueData& t) { *this = t; }
};

// The run as the device keeps it under "tiny_save".
struct TinyClickerSaveData : TinyClickerValueData {
  std::vector<TinyClickerHeroData> Heroes;
  ORVIK_FIELDS(TinyClickerSaveData, {"CurrentLevel", &TinyClickerSaveData::CurrentLevel},
               {"CurrentObstacle", &TinyClickerSaveData::CurrentObstacle},
               {"Coins", &TinyClickerSaveData::Coins}, {"TotalCoins", &TinyClickerSaveData::TotalCoins},
               {"TotalObstacles", &TinyClickerSaveData::TotalObstacles},
               {"ArtifactShopRerolls", &TinyClickerSaveData::ArtifactShopRerolls},
               {"Artifacts", &TinyClickerSaveData::Artifacts},
               {"ArtifactsShop", &TinyClickerSaveData::ArtifactsShop},
               {"Achieve", &TinyClickerSaveData::Achieve},
               {"Heroes", &TinyClickerSaveData::Heroes, generic::Presence::Required})
};

// The live run: progress, the hero roster and the damage it deals.
class TinyClickerGameData : public TinyClickerValueData {
 public:
  Quad Dps;
  Quad Dpc = Quad(1);
  int TutorialHero = 20;
  int PrizeHero = 30;
  TinyClickerHero* CurrentExpandedHero = nullptr;

  void Reset() { Coins = Quad(); }
  void UpdateHeroesStats();
  // Does nothing when a hero of that config is in the roster already.
  void AddHero(std::shared_ptr<const TinyClickerHeroConfig> t, bool insertByDps);
  TinyClickerHero* GetHero(int hId);
  std::vector<std::unique_ptr<TinyClickerHero>>& GetHeroes() { return _heroes; }
  const std::vector<std::unique_ptr<TinyClickerHero>>& GetHeroes() const { return _heroes; }
  std::vector<TinyClickerHeroData> GetHeroDatas() const;

 private:
  std::vector<std::unique_ptr<TinyClickerHero>> _heroes;
  generic::OrderedMap<int, TinyClickerHero*> _byId;
};

}  // namespace orvik::onboarding
