// The commands that start every bank purchase and show what the store and the bank report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/bank_events.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBankConfig;
class IGlobalConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class IBankHelper;
class IBankMediatorHelper;
class IHeroesInfoHelper;
class ILoginSources;
class ILootDescriber;
class ILootHelper;
class IMagicBottlesHelper;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
}  // namespace orvik::net

namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

// The start of every bank purchase: the lot is checked, then sent down the path of its price's
// currency: the store for real money, the bottles' check for bottles, at once for an advert, and
// the wallet for every other currency. On the web portal's own site a player who has spent up to the
// anonymous cap pays for real money only with an account linked beyond the device.
class InitialPurchasingCommand final : public framework::Command<model::BankEvents::PurchasingParams> {
 public:
  static constexpr const char* LinkAvatar = "UI_hero_event_hero_03";

  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILoginSources, LoginSources);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Execute(model::BankEvents::PurchasingParams params) override;

  // The web portal's own site, and the editor, ask for a linked account past the anonymous cap.
  static bool LinkRequiredHere();

 private:
  void MainPurchase();
  void InAppPurchase();
  bool NeedsLinkCheck() const;
  bool Linked() const;
  generic::Steps LinkCheck();
  void ShowLinkPopup();
  void Answer(bool success);

  model::BankEvents::PurchasingParams _params;
};

// The purchase controller's messages as popups: the alternative payment's offer, a message with
// the avatar, or a plain message.
class ShowInAppMessageCommand final
    : public framework::Command<std::int32_t, std::tuple<std::string, bool, bool>> {
 public:
  static constexpr const char* Avatar = "UI_hero_event_hero_03";

  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);

  void Execute(std::int32_t lotId, std::tuple<std::string, bool, bool> message) override;
};

// The popup of a bought lot, with the time warp's offline gold once and the pack's sure rows.
class ShowItemPurchasedPopupCommand final : public framework::Command<model::BankEvents::ItemInfo> {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IBankMediatorHelper, MediatorHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);

  void Execute(model::BankEvents::ItemInfo info) override;
};

// Binds the purchase commands to their bank events.
void BindCommands(framework::INotifier<model::IBankEvent>& bank);

}  // namespace orvik::features::bank
