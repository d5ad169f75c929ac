// The gild rules and prices that the gilding screen shows, and the hidden gild points that rewards
// give to a random hero or turn into ordinary gild points.
#pragma once

#include <cstdint>
#include <utility>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
class IGlobalConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class ILootHelper;
class IRandomGenerator;
}  // namespace orvik::model

namespace orvik::core {

class HeroGildController final : public model::IHeroGildController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  std::int32_t DegildCost() const override;
  std::int32_t MaxGildCost(std::int32_t heroId, std::pair<std::int64_t, std::int64_t>& cost) const override;
  std::int32_t OneGildCost(std::int32_t heroId, std::pair<std::int64_t, std::int64_t>& cost) const override;
  void ProcessHiddenGildPoints(std::int32_t heroId, std::int32_t count) override;

  bool CanHeroBeGilded(std::int32_t heroId) const;
  bool CanHeroBeGildedHidden(std::int32_t heroId) const;

 private:
  std::int32_t Limit(std::int32_t heroId) const;
};

}  // namespace orvik::core
