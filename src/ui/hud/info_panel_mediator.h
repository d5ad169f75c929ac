#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/game_mode.h"
#include "ui/hud/info_panel_view.h"
#include "ui/screens/base_mediator.h"

namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::model {
class IClickerStats;
class IGameplayController;
class ILootHelper;
class IObstacle;
class ClickerLevelInitializedEventArgs;
}  // namespace orvik::model

namespace orvik::ui {

class IScreenManager;

// The info panel's mediator as the coin effects reach it.
class IInfoPanelMediator {
 public:
  virtual ~IInfoPanelMediator() = default;
  // Where the gold counter is, in world units, for the coins to fly to.
  virtual glm::vec3 GetCoinsPoint() const = 0;
};

// Keeps the info panel on the player's gold and currencies and on the damage values that the open
// screen and the game mode call for, with the marks of running bonus offers.
class InfoPanelMediator final : public BaseMediator<InfoPanelView>, public IInfoPanelMediator {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(IScreenManager, ScreenManager);

  static constexpr std::string_view DpsBonusModifier = "offer_bonus_dps";
  static constexpr std::string_view GoldBonusModifier = "offer_bonus_gold";

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  glm::vec3 GetCoinsPoint() const override;

  void SwitchViewState(model::GameMode mode, model::ViewType view);

 private:
  void Please(bool subscribe);
  void UpdateAllValues();
  void UpdateGold();
  std::string Count(config::LootType type) const;

  void OnGameStopped(model::StopArgs args);
  void OnClickerLevelInitialized(std::shared_ptr<const model::ClickerLevelInitializedEventArgs> args);
  void OnCurrencyChanged();
  void OnSoulsChanged(bool value);
  void OnStatChanged(model::StatChangedEventArgs args);
  void OnObstacleChanged(model::IObstacle* obstacle);
  void OnViewStartedOpening(BaseView* view);
  void OnNumbersFormatChanged(bool value);
  void OnDPSBonusChangedState(bool state, std::int32_t id);
  void OnGoldBonusChangedState(bool state, std::int32_t id);
  void OnStatisticsClicked();

  config::Element _currentElement = config::Element::Unknown;
  generic::Quad _gold;
  model::ViewType _currentView = model::ViewType::GameHUDView;
};

}  // namespace orvik::ui
