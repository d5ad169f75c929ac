// The wide bank's mediator: the lots of the chosen tab in their order or the server's offers, a press
// that buys at once or first shows the lot's contents, the confirmations of time warps, soul transfers
// and cooldown resets, the lot offered again after a purchase, each tab's scroll kept for the run, and
// the list rebuilt once a frame at most after the currencies or the level changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "features/bank/screens/landscape_bank_ui_view.h"
#include "generic/routines/next_frame_refresh.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBankConfig;
class IBankItemInfo;
class IGlobalConfig;
struct BankEntry;
}  // namespace orvik::config
namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::generic {
class IClock;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IAbilitiesController;
class IBankHelper;
class IBankMediatorHelper;
class IDateTimeProvider;
class IClickerStats;
class IHeroesInfoHelper;
class ILootDescriber;
class ILootHelper;
class IRealServerOfferDto;
class IServerOffersController;
}  // namespace orvik::model
namespace orvik::ui {
class BackKeyTable;
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

class IPurchaseConfirmationMediator;

// The preference that keeps the wide bank's tab, a BankTab, across runs.
inline constexpr std::string_view LandscapeBankTabKey = "CLICKER_BANK_TAB_LANDSCAPE";

class ILandscapeBankMediator {
 public:
  virtual ~ILandscapeBankMediator() = default;
  // Switches to the lot's tab when it is on another and scrolls to its column; unknown or negative
  // ids, or a closed screen, do nothing.
  virtual void ScrollToItem(std::int32_t id) = 0;
  virtual model::BankTab CurrentTab() const = 0;
  // Stored for the next opening; an open grid is not rebuilt.
  virtual void SetCurrentTab(model::BankTab tab) = 0;
  virtual void ExitView() = 0;
};

class LandscapeBankMediator final : public ui::BaseMediator<LandscapeBankUIView>,
                                    public ILandscapeBankMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, ServerOffersNotifier);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IServerOffersController, OffersController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(IPurchaseConfirmationMediator, ConfirmationMediator);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::BackKeyTable, BackKeys);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(generic::IClock, Clock);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override;

  void ScrollToItem(std::int32_t id) override;
  model::BankTab CurrentTab() const override;
  void SetCurrentTab(model::BankTab tab) override;
  void ExitView() override;
  // Closes the content popup or the confirmation when one shows; false when there was none.
  bool ExitSubview();

  void RefreshItems();
  void DelayedRefreshItems();
  void OnTabSwitch(model::BankTab tab);
  void OnItemButtonClick(std::int32_t id);
  void OnItemInfoButtonClick(std::int32_t id);
  void OnScrollButtonClick(bool directionRight);
  // Each tab's last scroll position, for the whole run.
  static std::map<model::BankTab, float>& ScrollPositions();
  // The game's end: the next game opens every tab at its start.
  static void ForgetScrollPositions();

 private:
  void Please(bool subscribe);
  void ShowOffers(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers);
  void Process(std::shared_ptr<const config::BankEntry> entry);
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info);
  void OnOffersChanged(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers);
  void OnLevelReached(std::int32_t) { DelayedRefreshItems(); }
  void OnSoulsChanged(bool) { DelayedRefreshItems(); }
  void OnPopupShown();
  void OnPopupClosed();
  void OnRestorePurchases();
  void OnBuyOffer(std::string offerId);
  void OnLootClick(std::int32_t id, config::LootType type);

  generic::NextFrameRefresh _refresh;
};

}  // namespace orvik::features::bank
