// The infinity gem: the totems that fill with collected heroes' shards, the multiplier they give
// together, and the gem hero's stats refreshed when a totem grows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IInfinityGemConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class ILootHelper;
struct GameSave;
}  // namespace orvik::model

namespace orvik::core {

class InfinityGemController final : public model::IInfinityGemController,
                                    public framework::IDependent,
                                    public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IInfinityGemConfig, GemConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::ILootHelper, LootHelper);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  generic::Quad CurrentBonus() const override { return _currentBonus; }
  const std::map<std::int32_t, config::InfinityTotem>& Totems() const override { return _totems; }
  const model::HeroData* FindCurrentHero() const override;

  // Rebuilds every configured totem from the saved progress (which may be absent).
  void SetTotemsProgress(const std::optional<std::vector<generic::Json>>& saved);
  void OnTotemChanged(std::int32_t heroId, bool shards);

 private:
  void Please(bool subscribe);
  void OnGameSaveReceived(std::shared_ptr<const model::GameSave> save);
  void OnHeroShardsChanged(std::int32_t heroId) { OnTotemChanged(heroId, true); }
  void OnHeroLootIssued(std::int32_t heroId) { OnTotemChanged(heroId, false); }
  void SetCurrentBonus();

  generic::Quad _currentBonus;
  std::map<std::int32_t, config::InfinityTotem> _totems;
};

}  // namespace orvik::core
