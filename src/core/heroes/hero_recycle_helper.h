// Which heroes the altars offer, as the hero or as its complete shard sets, what each offer is worth,
// and which altar the player has reached; it opens the recycle popup through the UI events.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_recycle.h"

namespace orvik::config {
class IGlobalConfig;
class IHeroesConfig;
class ILevelsConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroFrameRegistry;
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
class IProgressProfile;
}  // namespace orvik::model

namespace orvik::core {

class HeroRecycleHelper final : public model::IHeroRecycleHelper,
                                public framework::IDependent,
                                public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  std::vector<model::HeroRecycleUIItemData> CalculateData() override;
  std::shared_ptr<const config::LevelAltarEntry> FindBestAltar(bool any) override;
  void ShowRecyclePopup(std::int32_t recycleLevel, std::int32_t altarMapLevel) override;
  std::shared_ptr<const config::LevelAltarEntry> GetAltarByIndex(std::int32_t index) override;
};

}  // namespace orvik::core
