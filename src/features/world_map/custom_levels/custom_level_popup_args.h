// What the custom-level popup shows: the daily boss, a cave's entrance or exit, the level-pack list,
// a timed cave's entrance or an info sign, and what its buttons do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "model/sieges/daily_boss_info.h"
#include "model/world_map/world_map_client_helper.h"
#include "ui/popups/popup.h"

namespace orvik::config {
struct HeroConfigEntry;
}

namespace orvik::features::world_map {

ORVIK_ENUM(WorldMapPopupType, std::uint8_t, None = 0, DailyBoss = 2, Simple = 3, LevelPack = 6, Timer = 7,
           Info = 8)

using model::WorldMapPopupLocation;

// The daily boss's timer: the seconds left and the price in magic bottles of skipping the wait.
using BossTimerFunc = std::function<std::pair<float, std::int32_t>()>;

class CustomLevelPopupArgs final : public ui::PopupArgs {
 public:
  // A reward of a named kind.
  static std::shared_ptr<CustomLevelPopupArgs> ForReward(
      WorldMapPopupType type, WorldMapPopupLocation location, std::function<void()> onOk,
      std::string headerImageSpriteName, std::string headerLocKey, std::string bodyLocKey,
      std::string rewardNameLocKey, std::string rewardIconSpriteName);
  // A reward of loot.
  static std::shared_ptr<CustomLevelPopupArgs> ForLoot(WorldMapPopupType type, WorldMapPopupLocation location,
                                                       std::function<void()> onOk,
                                                       std::string headerImageSpriteName,
                                                       std::string headerLocKey, std::string bodyLocKey,
                                                       std::string itemSpriteName, config::LootType lootType,
                                                       double lootAmount);
  // The daily boss with the heroes it took.
  static std::shared_ptr<CustomLevelPopupArgs> ForBoss(
      WorldMapPopupLocation location, std::function<void()> onOk,
      std::vector<std::shared_ptr<const config::HeroConfigEntry>> lostHeroes, model::DailyBossInfo dailyBoss);
  static std::shared_ptr<CustomLevelPopupArgs> ForLevelPacks(WorldMapPopupLocation location,
                                                             std::vector<model::LevelPackInfo> levelPacks,
                                                             std::function<void(std::int32_t)> onItemClick,
                                                             bool scrollEnabled,
                                                             std::int32_t initialLevelPackID);
  // A timed cave's entrance, or a simple entrance with no timer, price or check.
  static std::shared_ptr<CustomLevelPopupArgs> ForTimer(
      WorldMapPopupType type, WorldMapPopupLocation location, std::function<void()> onOk,
      std::function<void()> onBack, float timer, double price, std::function<bool()> canEnterFunc,
      std::string headerImageSpriteName, std::string headerLocKey, std::string bodyLocKey,
      std::string rewardIconSpriteName);
  // An info sign: its text key and icon.
  static std::shared_ptr<CustomLevelPopupArgs> ForInfo(WorldMapPopupType type, std::string infoKey,
                                                       std::string iconId);

  static std::shared_ptr<CustomLevelPopupArgs> GetDailyBossEnter(model::DailyBossInfo info,
                                                                 std::string victoryChance,
                                                                 std::function<void()> onAttack,
                                                                 BossTimerFunc bossTimer,
                                                                 std::function<void()> onSkip);
  static std::shared_ptr<CustomLevelPopupArgs> GetDalyBossWon(model::DailyBossInfo info);
  static std::shared_ptr<CustomLevelPopupArgs> GetDailyBossLose(
      model::DailyBossInfo info, std::vector<std::shared_ptr<const config::HeroConfigEntry>> lostHeroes);

  WorldMapPopupType Type = WorldMapPopupType::None;
  WorldMapPopupLocation Location = WorldMapPopupLocation::OnEnter;
  std::string RewardNameLocKey;
  std::string RewardIconSpriteName;
  std::string VictoryChance;
  config::LootType LootType = config::LootType::None;
  std::string LootIcon;
  double LootAmount = 0;
  model::DailyBossInfo DailyBoss;
  BossTimerFunc TimeFunc;
  std::function<bool()> CanEnterFunc;
  std::function<void()> OnTimerExpired;
  std::string HeaderImageSpriteName;
  // A display text for the simple and timer panels.
  std::string HeaderLocKey;
  // A display text for the simple and timer panels, a text key for the info panel.
  std::string BodyLocKey;
  std::function<void()> OnOk;
  std::function<void()> OnCancel;
  // Runs on a buy press; the popup stays open.
  std::function<void()> OnBuy;
  std::vector<model::LevelPackInfo> LevelPacks;
  std::function<void(std::int32_t)> OnItemClick;
  bool ScrollEnabled = false;
  float Timer = 0;
  double Price = 0;
  // 1 or more moves the level-pack list to its top.
  std::int32_t InitialLevelPackID = 0;
  // Present, even empty, once the daily boss was lost.
  std::optional<std::vector<std::shared_ptr<const config::HeroConfigEntry>>> LostHeroes;
};

}  // namespace orvik::features::world_map
