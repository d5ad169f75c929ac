// The mediator of the infinity gem screen: fills it from the gem controller and opens a totem's
// details.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/heroes_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IHeroesConfig;
class IInfinityGemConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class IHeroFrameRegistry;
class IDateTimeProvider;
class IInfinityGemController;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class InfinityGemView;

class IInfinityGemMediator {
 public:
  virtual ~IInfinityGemMediator() = default;
  // Tells the rules to move the gem to `heroId`, then shows the screen again.
  virtual void OnSelectGemHero(std::int32_t heroId) = 0;
};

class InfinityGemMediator final : public ui::BaseMediator<InfinityGemView>, public IInfinityGemMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IInfinityGemConfig, GemConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IInfinityGemController, GemController);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void SetViewData();
  void OnViewTotemInfo(std::int32_t heroId);
  void OnSelectGemHero(std::int32_t heroId) override;

 private:
  void PleaseView(bool subscribe);
  // Offers every active damage hero as the gem's carrier, with the hero that carries it now.
  void OnSelectHero();
};

}  // namespace orvik::features::heroes
