// The mediator of the gilded heroes screen: which heroes the grid shows, the counters, and the gild
// actions popup of a tapped hero, which it keeps up to date while it stays open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "features/heroes/gild_popups.h"
#include "features/heroes/gilded_heroes_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IGlobalConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesHelper;
class IHeroesProfile;
class IHeroFrameRegistry;
class IHeroGildController;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::core {
class HeroesInfoHelper;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class IGildedHeroesUIMediator {
 public:
  virtual ~IGildedHeroesUIMediator() = default;
};

// The choices of the gild actions popup for one hero, from what the player can afford now.
struct GildChoices {
  std::int32_t gild = 0;
  std::int32_t maxGild = 0;
  std::int32_t gildCap = 0;
  std::int64_t souls = 0;
  std::int64_t gildPoints = 0;
  std::int32_t affordable = 0;  // gilds the player can pay for now
  GildCost one{0, 0};
  std::int32_t degildCost = 0;
};
// Fills the rows of the popup's arguments: which show and which can be pressed.
void FillGildRows(const GildChoices& choices, GildActionsUIPopupArgs& args);

class GildedHeroesUIMediator final : public ui::BaseMediator<GildedHeroesUIView>,
                                     public IGildedHeroesUIMediator {
 public:
  static constexpr std::int32_t MainHeroId = 1;

  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroGildController, GildController);
  DEPENDENCY(core::HeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void RefreshView();
  void RefreshHeroes(std::vector<std::int32_t> heroIds);
  void UpdateCounts();
  bool OnHeroButtonClicked(std::int32_t heroId);
  static GildCost GetGildCost(const GildCost& one, std::int32_t value);
  void GildAction(HeroGildingStep step);
  std::int32_t CurrentId() const { return _currentId; }

 private:
  void Please(bool subscribe);
  void OnSoulsChanged(bool) { UpdateCounts(); }
  std::optional<GildedHeroTuple> TupleOf(std::int32_t heroId) const;

  std::int32_t _currentId = 0;
};

}  // namespace orvik::features::heroes
