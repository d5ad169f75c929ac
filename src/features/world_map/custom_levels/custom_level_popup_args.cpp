/*
 * Builds the arguments that the custom-level popup reads, one factory for each use. Each starts
 * from a default object and fills only its own fields, so the defaults carry meaning: an empty
 * action does nothing on a press, and absent lost heroes mean a boss that was beaten. The
 * daily-boss factories at the end build on ForInfo and then overwrite or add what they need.
 * Strings, lists and functions are taken by value and moved in, so the result owns its data.
 */
#include "features/world_map/custom_levels/custom_level_popup_args.h"

namespace orvik::features::world_map {

using Args = CustomLevelPopupArgs;

// The type is the caller's choice and is not checked here; the popup decides later whether it
// serves the given location.
std::shared_ptr<Args> Args::ForReward(WorldMapPopupType type, WorldMapPopupLocation location,
                                      std::function<void()> onOk, std::string headerImageSpriteName,
                                      std::string headerLocKey, std::string bodyLocKey,
                                      std::string rewardNameLocKey, std::string rewardIconSpriteName) {
  auto args = std::make_shared<Args>();
  args->Type = type;
  args->Location = location;
  args->OnOk = std::move(onOk);
  args->HeaderImageSpriteName = std::move(headerImageSpriteName);
  args->HeaderLocKey = std::move(headerLocKey);
  args->BodyLocKey = std::move(bodyLocKey);
  args->RewardNameLocKey = std::move(rewardNameLocKey);
  args->RewardIconSpriteName = std::move(rewardIconSpriteName);
  return args;
}

std::shared_ptr<Args> Args::ForLoot(WorldMapPopupType type, WorldMapPopupLocation location,
                                    std::function<void()> onOk, std::string headerImageSpriteName,
                                    std::string headerLocKey, std::string bodyLocKey,
                                    std::string itemSpriteName, config::LootType lootType,
                                    double lootAmount) {
  auto args = std::make_shared<Args>();
  args->Type = type;
  args->Location = location;
  args->OnOk = std::move(onOk);
  args->HeaderImageSpriteName = std::move(headerImageSpriteName);
  args->HeaderLocKey = std::move(headerLocKey);
  args->BodyLocKey = std::move(bodyLocKey);
  // The item's sprite goes into the reward icon field because that is the one the popup hands to
  // its panels.
  args->RewardIconSpriteName = std::move(itemSpriteName);
  args->LootType = lootType;
  args->LootAmount = lootAmount;
  return args;
}

// The time function, the victory chance and the buy action keep their defaults, so this suits a
// boss exit and not an entrance with a running timer.
std::shared_ptr<Args> Args::ForBoss(WorldMapPopupLocation location, std::function<void()> onOk,
                                    std::vector<std::shared_ptr<const config::HeroConfigEntry>> lostHeroes,
                                    model::DailyBossInfo dailyBoss) {
  auto args = std::make_shared<Args>();
  args->Type = WorldMapPopupType::DailyBoss;
  args->OnOk = std::move(onOk);
  args->Location = location;
  args->DailyBoss = std::move(dailyBoss);
  // Assigning the vector makes the optional present whatever its size. With OnExit the popup
  // therefore shows the failed view, even for zero heroes; with OnEnter it does not read the list.
  args->LostHeroes = std::move(lostHeroes);
  return args;
}

// The popup accepts this type only with OnEnter and closes on any other location. There is no OK
// action, as the rows answer through onItemClick.
std::shared_ptr<Args> Args::ForLevelPacks(WorldMapPopupLocation location,
                                          std::vector<model::LevelPackInfo> levelPacks,
                                          std::function<void(std::int32_t)> onItemClick, bool scrollEnabled,
                                          std::int32_t initialLevelPackID) {
  auto args = std::make_shared<Args>();
  args->Type = WorldMapPopupType::LevelPack;
  args->Location = location;
  args->LevelPacks = std::move(levelPacks);
  args->OnItemClick = std::move(onItemClick);
  args->ScrollEnabled = scrollEnabled;
  args->InitialLevelPackID = initialLevelPackID;
  return args;
}

// With the Timer type the popup accepts OnEnter and OnTimerFail, and closes on any other location.
std::shared_ptr<Args> Args::ForTimer(WorldMapPopupType type, WorldMapPopupLocation location,
                                     std::function<void()> onOk, std::function<void()> onBack, float timer,
                                     double price, std::function<bool()> canEnterFunc,
                                     std::string headerImageSpriteName, std::string headerLocKey,
                                     std::string bodyLocKey, std::string rewardIconSpriteName) {
  auto args = std::make_shared<Args>();
  args->Type = type;
  args->Location = location;
  args->OnOk = std::move(onOk);
  // Stored as the cancel action, which the timer panel's cancel event runs before the popup
  // closes.
  args->OnCancel = std::move(onBack);
  args->Timer = timer;
  args->Price = price;
  // May be empty, which stands for no entry check.
  args->CanEnterFunc = std::move(canEnterFunc);
  // For the timer panel this sprite becomes the top icon, and the reward icon below becomes the
  // currency icon.
  args->HeaderImageSpriteName = std::move(headerImageSpriteName);
  args->HeaderLocKey = std::move(headerLocKey);
  args->BodyLocKey = std::move(bodyLocKey);
  args->RewardIconSpriteName = std::move(rewardIconSpriteName);
  return args;
}

// The text travels in the body field, since that is what the info panel is given. The type stays a
// parameter because the daily-boss factories start from here too.
std::shared_ptr<Args> Args::ForInfo(WorldMapPopupType type, std::string infoKey, std::string iconId) {
  auto args = std::make_shared<Args>();
  args->Type = type;
  args->Location = WorldMapPopupLocation::OnEnter;
  args->BodyLocKey = std::move(infoKey);
  args->RewardIconSpriteName = std::move(iconId);
  return args;
}

std::shared_ptr<Args> Args::GetDailyBossEnter(model::DailyBossInfo info, std::string victoryChance,
                                              std::function<void()> onAttack, BossTimerFunc bossTimer,
                                              std::function<void()> onSkip) {
  // The text and the icon stay empty, as the boss branch of the popup reads neither.
  auto args = ForInfo(WorldMapPopupType::DailyBoss, {}, {});
  args->Location = WorldMapPopupLocation::OnEnter;
  args->DailyBoss = std::move(info);
  args->VictoryChance = std::move(victoryChance);
  // The attack takes the OK slot, so the popup closes after it has run.
  args->OnOk = std::move(onAttack);
  args->TimeFunc = std::move(bossTimer);
  // The skip takes the buy slot, so the popup stays open after it and the player can still attack
  // or go back.
  args->OnBuy = std::move(onSkip);
  return args;
}

// LostHeroes stays absent, and with OnExit that alone selects the completed view. No action is
// set, so a press on OK only closes.
std::shared_ptr<Args> Args::GetDalyBossWon(model::DailyBossInfo info) {
  auto args = ForInfo(WorldMapPopupType::DailyBoss, {}, {});
  args->Location = WorldMapPopupLocation::OnExit;
  args->DailyBoss = std::move(info);
  return args;
}

std::shared_ptr<Args> Args::GetDailyBossLose(
    model::DailyBossInfo info, std::vector<std::shared_ptr<const config::HeroConfigEntry>> lostHeroes) {
  // Starts from the win because type, location and boss are the same; the next assignment is what
  // turns it into a defeat. A change made to the win's arguments reaches the defeat as well.
  auto args = GetDalyBossWon(std::move(info));
  args->LostHeroes = std::move(lostHeroes);
  return args;
}

}  // namespace orvik::features::world_map
