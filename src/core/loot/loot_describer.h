// Turns loot ids into what the player sees: display records, medal lists, the items that may be given
// away, the short mark, and the hint and medal popups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_describer.h"

namespace orvik::config {
class IEvictionConfig;
class IHeroesConfig;
class ILootConfig;
class IPVPItemsConfig;
}  // namespace orvik::config

namespace orvik::localization {
class Localization;
}

namespace orvik::model {
class IBankMediatorHelper;
class IClanProfile;
class IHeroesInfoHelper;
class ILootHelper;
class IProgressProfile;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

class LootDescriber final : public model::ILootDescriber, public framework::IDependent {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IPVPItemsConfig, PVPItems);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IEvictionConfig, EvictionConfig);
  DEPENDENCY(localization::Localization, Localization);
  DEPENDENCY(model::ILootPopups, PopupManager);
  DEPENDENCY(model::LootRarity, LootRarity);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IBankMediatorHelper, PackPreviews);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IRealmsController, RealmsController);

  void ShowStarsNotEnoughLootPopup() override;
  void ShowLootHintPopup(std::int32_t lootId, bool force, bool canUse) override;
  void ShowDeadClanMedal() override;
  void ShowChestInfoPopup(std::int32_t lootId) override;
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t lootId) override;
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t lootId, generic::Quad count,
                                                           bool describes) override;
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection* collection) override;
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>& datas,
                                                                config::LootType type) override;
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override;
  model::ShortLootUIData GetShortDescription(std::int32_t lootId) override;

  // The texts and icons of a loot row, "-" and empty where the rows are missing.
  std::string Name(std::int32_t lootId) const;
  std::string Description(std::int32_t lootId) const;
  // The amount a hint shows: medals count from the player's or the clan's list.
  generic::Quad HeldAmount(std::int32_t lootId) const;
  bool LevelUnlocked(std::int32_t lootId) const;

 private:
  std::shared_ptr<const config::ILootDescriptionEntry> DescriptionOf(std::int32_t lootId) const;
  std::shared_ptr<const model::LootRarityEntry> RarityOf(std::int32_t rarityId) const;
  const std::string& Text(const std::string& key) const;
  // The hint's use of a summon item while its feature is open in the player's realm; none otherwise.
  std::function<void(std::int64_t)> SummonAction(std::int32_t lootId, config::LootType type) const;
};

}  // namespace orvik::core
