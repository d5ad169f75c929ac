/*
 * Hands one process-wide place from switch to switch. A derived switch calls CheckInterruptions
 * before its routine and OnFinish at its end; it hears the game stop from its injection until
 * OnFinish or disposal, whichever comes first.
 */
#include "ui/clicker/state_switch_command.h"

#include "framework/events/notifier.h"
#include "model/events/global_events.h"

namespace orvik::ui::clicker {

namespace {

generic::Ref<StateSwitchCommand>& Running() {
  static generic::Ref<StateSwitchCommand> current;
  return current;
}

}  // namespace

StateSwitchCommand* StateSwitchCommand::CurrentCommand() { return Running().Get(); }

void StateSwitchCommand::OnInjected() { Listen(true); }

void StateSwitchCommand::OnDispose() { Listen(false); }

void StateSwitchCommand::Listen(bool on) {
  if (!GlobalNotifier || _listening == on) return;
  _listening = on;
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(on, this, &StateSwitchCommand::OnGameStopped);
}

void StateSwitchCommand::CheckInterruptions() {
  if (StateSwitchCommand* running = CurrentCommand(); running != nullptr && running != this)
    running->Interrupt();
  Running() = this;
}

void StateSwitchCommand::OnFinish() {
  // When B has already replaced A, a late OnFinish of A must not empty the place that B holds.
  if (Running().Get() == this) Running() = nullptr;
  Listen(false);
}

void StateSwitchCommand::OnGameStopped(model::StopArgs) { Interrupt(); }

}  // namespace orvik::ui::clicker
