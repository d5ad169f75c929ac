// The game's command bindings, in the order they are made when the game context activates. Commands
// of features that are not built yet join the list in their place when they come.
#include "app/composition/clicker_context.h"

#include "app/shell/clicker_facade.h"
#include "app/shell/quit_commands.h"
#include "framework/core/application.h"
#include "model/events/global_events.h"
#include "net/session/split.h"

namespace orvik::app {

using model::GlobalEvents;

const std::string& BaseContext::Type() const {
  static const std::string none;
  return none;
}

generic::Steps BaseContext::Activate() {
  BindCommands();
  co_return;
}

void BaseContext::Please(bool) {}

void BaseContext::BindCommands() {
  if (net::Split::DelayedQuit() && net::Split::SaveOnQuit()) {
    // A quit request now arrives as the delayed-quit event, and the save comes before the quit.
    App->SetAllowQuit(false);
    GlobalNotifier->Unbind<GlobalEvents::GameWantsQuit, UnexpectedQuitCommand>();
    GlobalNotifier->Bind<GlobalEvents::GameWantsQuit, DelayedSaveCommand>();
  } else {
    GlobalNotifier->Bind<GlobalEvents::GameQuit, PrepareAndSaveCommand>();
  }
  if (net::Split::UsePauseFocus())
    GlobalNotifier->Bind<GlobalEvents::GamePausedOrLostFocus, PrepareAndSaveCommand>();
}

const std::string& ClickerContext::Type() const { return ClickerFacade::Title(); }

void ClickerContext::BindCommands() { BaseContext::BindCommands(); }

}  // namespace orvik::app
