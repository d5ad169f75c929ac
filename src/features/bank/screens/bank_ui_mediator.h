// The portrait bank's mediator: the lots of the chosen tab in their order, each press sent on by the
// lot's kind and price, the info of heroes and packs, and the list rebuilt once a frame at most
// after the currencies, the level or the gold multiplier changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "features/bank/screens/bank_ui_view.h"
#include "generic/routines/next_frame_refresh.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBankItemInfo;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IAbilitiesController;
class IBankHelper;
class IBankMediatorHelper;
class IClickerStats;
class IHeroesInfoHelper;
class ILootHelper;
struct StatChangedEventArgs;
}  // namespace orvik::model
namespace orvik::ui {
class BackKeyTable;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

class IPurchaseConfirmationMediator;

class IBankUIMediator {
 public:
  virtual ~IBankUIMediator() = default;
  virtual void ScrollToItem(std::int32_t itemID, float offset) = 0;
  virtual void ScrollToBottles() = 0;
  virtual model::VerticalBankTab CurrentBankTab() const = 0;
  // Stored for the next opening; an open list is not rebuilt.
  virtual void SetCurrentBankTab(model::VerticalBankTab tab) = 0;
  // Closes the in-place confirmation when it shows; false when there was none to close.
  virtual bool ExitSubview() = 0;
};

class BankUIMediator final : public ui::BaseMediator<BankUIView>, public IBankUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(IPurchaseConfirmationMediator, ConfirmationMediator);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::BackKeyTable, BackKeys);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override;

  void ScrollToItem(std::int32_t itemID, float offset) override;
  void ScrollToBottles() override;
  model::VerticalBankTab CurrentBankTab() const override;
  void SetCurrentBankTab(model::VerticalBankTab tab) override;
  bool ExitSubview() override;
  void SetScrollEnabled(bool enabled);

  void RefreshItems();
  void DelayedRefreshItems();
  void OnBuyButtonClicked(std::int32_t id);
  void OnInfoButtonClicked(std::int32_t id);
  // Each tab's last scroll position, for the whole run.
  static std::map<model::VerticalBankTab, float>& ScrollPositionsPerTab();
  // The game's end: the next game opens every tab at its top.
  static void ForgetScrollPositions();

 private:
  void Please(bool subscribe);
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo>) { DelayedRefreshItems(); }
  void OnLevelReached(std::int32_t) { DelayedRefreshItems(); }
  void OnSoulsChanged(bool) { DelayedRefreshItems(); }
  void OnStatChanged(model::StatChangedEventArgs args);
  void OnPopupShown();
  void OnPopupClosed();
  void OnRestorePurchases();
  void OnScrollPositionChanged(float position);

  generic::NextFrameRefresh _refresh;
  bool _scrollEnabled = true;
};

}  // namespace orvik::features::bank
