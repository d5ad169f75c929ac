// The game's command bindings, in the order they are made when the game context activates. Commands
// of features that are not built yet join the list in their place when they come.
#include "app/composition/clicker_context.h"

#include "app/accounts/link/link_commands.h"
#include "app/accounts/realm_switch.h"
#include "app/errors/networking_error_popup_command.h"
#include "app/errors/refusal_popup_command.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/quit_commands.h"
#include "core/loot/pending_loot_commands.h"
#include "features/accounts/delete_account_command.h"
#include "features/accounts/install.h"
#include "features/arena/install.h"
#include "features/autochess/install.h"
#include "features/bank/fast_bottles.h"
#include "features/bank/purchase_commands.h"
#include "features/battler/commands/show_battler_commands.h"
#include "features/chat/install.h"
#include "features/clans/install.h"
#include "features/daily_boss/install.h"
#include "features/day_rewards/install.h"
#include "features/heroes/install.h"
#include "features/loot/install.h"
#include "features/mail/install.h"
#include "features/offers/install.h"
#include "features/pvp/install.h"
#include "features/quests/install.h"
#include "features/ratings/install.h"
#include "features/realms/install.h"
#include "features/settings/install.h"
#include "features/settings/settings_commands.h"
#include "features/sieges/install.h"
#include "features/world_map/install.h"
#include "framework/container/factory_container.h"
#include "framework/core/application.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "net/session/split.h"
#include "ui/clicker/fight_switch_commands.h"
#include "ui/clicker/level_switch_commands.h"
#include "ui/clicker/mode_switch_commands.h"
#include "ui/hud/abilities/dark_ritual_command.h"

namespace orvik::app {

using model::ClickerEvents;
using model::GlobalEvents;
using model::SettingsEvents;
using model::UIEvents;

// The returned reference needs a string that outlives the call, hence the function-local static; a
// plain local would leave it dangling. A derived context supplies its own name by overriding this.
const std::string& BaseContext::Type() const {
  static const std::string none;
  return none;
}

// The call is virtual, so activating a ClickerContext runs its longer list without a second
// Activate. Nothing is yielded on the way, so the bindings are made in one go, with no other
// routine's step in between.
generic::Steps BaseContext::Activate() {
  BindCommands();
  co_return;
}

void BaseContext::Please(bool) {}

// Dereferences the injected notifiers and containers without checking them, so injection has to be
// complete before the context is activated.
void BaseContext::BindCommands() {
  // Both switches must be on for the delayed path. With DelayedQuit true and SaveOnQuit false, for
  // example, the else branch runs: the application's quit permission is left as it was and the
  // save is bound to GameQuit instead.
  if (net::Split::DelayedQuit() && net::Split::SaveOnQuit()) {
    // A quit request now arrives as the delayed-quit event, and the save comes before the quit.
    App->SetAllowQuit(false);
    // UnexpectedQuitCommand is not bound in this function, so it comes off the event before
    // DelayedSaveCommand goes on; otherwise one quit request could reach both.
    GlobalNotifier->Unbind<GlobalEvents::GameWantsQuit, UnexpectedQuitCommand>();
    GlobalNotifier->Bind<GlobalEvents::GameWantsQuit, DelayedSaveCommand>();
  } else {
    GlobalNotifier->Bind<GlobalEvents::GameQuit, PrepareAndSaveCommand>();
  }
  // Independent of the quit branch above: with this switch on and the delayed path off,
  // PrepareAndSaveCommand answers two events, the quit and the loss of focus. The same switch
  // decides whether ClickerContainer registers GameFocusController.
  if (net::Split::UsePauseFocus())
    GlobalNotifier->Bind<GlobalEvents::GamePausedOrLostFocus, PrepareAndSaveCommand>();
  ClickerNotifier->Bind<ClickerEvents::SwitchLevel, ui::clicker::SwitchLevelCommand>();
  SettingsNotifier
      ->Bind<SettingsEvents::ChangeAutoAdvance, features::settings::ChangeAutoAdvanceSettingCommand>();
  SettingsNotifier
      ->Bind<SettingsEvents::ChangeSoundsSettings, features::settings::ChangeSoundsSettingCommand>();
  SettingsNotifier
      ->Bind<SettingsEvents::ChangeNumbersFormatSettings, features::settings::ChangeNumbersFormatCommand>();
  SettingsNotifier
      ->Bind<SettingsEvents::ChangeNotificationsSettings, features::settings::ChangeNotificationsCommand>();
  UINotifier->Bind<UIEvents::CollectPendingLoot, core::CollectPendingLootCommand>();
  UINotifier->Bind<UIEvents::ShowCollectedLoot, core::ShowCollectedLootCommand>();
  // From here on most features bind their own commands and are handed just the notifiers of the
  // event families they answer. A feature that answers two families, such as heroes, gets either
  // two calls or one call with both notifiers.
  features::heroes::BindCommands(*HeroesNotifier);
  features::heroes::BindUiCommands(*UINotifier);
  features::loot::BindCommands(*UINotifier);
  features::battler::BindCommands(*UINotifier);
  features::autochess::BindCommands(*UINotifier);
  features::world_map::BindCommands(*UINotifier);
  features::pvp::BindCommands(*PVPNotifier);
  features::daily_boss::BindCommands(*UINotifier);
  features::arena::BindCommands(*UINotifier);
  features::world_map::BindClickerCommands(*ClickerNotifier);
  features::clans::BindCommands(*UINotifier);
  features::mail::BindCommands(*MailNotifier);
  features::mail::BindUiCommands(*UINotifier);
  features::chat::BindCommands(*UINotifier, *BlockNotifier);
  // The mode switches belong to the shared list, so a derived context has them as long as its
  // override calls the base one.
  UINotifier->Bind<UIEvents::FinishRatingBossFight, ui::clicker::LeaveSpecialFightCommand>();
  UINotifier->Bind<UIEvents::SwitchToMainCave, ui::clicker::SwitchToClickerModeCommand>();
  UINotifier->Bind<UIEvents::SwitchToCustomLocationButtonClicked, ui::clicker::SwitchToCustomModeCommand>();
  UINotifier->Bind<UIEvents::SwitchToInfinityCaveButtonClicked, ui::clicker::SwitchToInfinityCaveCommand>();
  UINotifier->Bind<UIEvents::SwitchToPVPButtonClicked, ui::clicker::SwitchToPVPModeCommand>();
  UINotifier->Bind<UIEvents::SwitchToRatingBossClicked, ui::clicker::SwitchToRatingBossCommand>();
  // A networking error and a refused request are separate events with separate popups, so a new
  // kind of failure needs its own binding to be shown.
  NetworkingNotifier->Bind<model::RequestEvents::NetworkingError, ShowNetworkingErrorPopupCommand>();
  NetworkingNotifier->Bind<model::RequestEvents::RequestRefused, ShowRefusalPopupCommand>();
  features::offers::BindCommands(*OffersNotifier);
  features::quests::BindCommands(*UINotifier);
  features::day_rewards::BindCommands(*UINotifier);
  features::ratings::BindCommands(*UINotifier);
  features::sieges::BindCommands(*UINotifier);
  features::realms::BindCommands(*UINotifier);
  features::accounts::BindCommands(*UINotifier);
  // These two take the whole container instead of a notifier, as what they install is not tied to
  // a single event family.
  InstallLinkRunners(*GlobalContainer);
  InstallRealmSwitch(*GlobalContainer);
  features::settings::BindCommands(*UINotifier);
  features::bank::BindCommands(*BankNotifier);
  features::bank::BindCurrencyCommands(*CurrencyNotifier);
}

// Reuses the facade's title, so the context's type and that title cannot drift apart when one is
// renamed.
const std::string& ClickerContext::Type() const { return ClickerFacade::Title(); }

// The base list has to be called explicitly: without it the clicker would lose the save on quit,
// the settings commands and the features' shared bindings, keeping just the three lines below it.
void ClickerContext::BindCommands() {
  BaseContext::BindCommands();
  ClickerNotifier->Bind<ClickerEvents::MoveToNextObstacle, ui::clicker::MoveToNextObstacleCommand>();
  ui::BindHudCommands(*GameplayNotifier);
  features::accounts::BindAccountCommands(*GameplayNotifier);
}

}  // namespace orvik::app
