// The protocol of commands that move the game from one state to another over several frames: at most
// one runs, a new one interrupts the running one, and a game stop interrupts it too.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/commands/command.h"

namespace orvik::framework {
struct IGlobalEvent;
template <class G>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {
struct StopArgs;
}

namespace orvik::ui::clicker {

class StateSwitchCommand : public framework::BaseCommand {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);

  // Lets go of everything the switch holds: its routine, the screen cover, its interaction lock.
  virtual void Interrupt() = 0;
  // The switch running now, or none.
  static StateSwitchCommand* CurrentCommand();

  void OnInjected() override;
  void OnDispose() override;

 protected:
  // Interrupts the running switch and takes its place; called before the switch starts its routine.
  void CheckInterruptions();
  // Gives up the place and stops listening for the game stop.
  void OnFinish();

 private:
  void OnGameStopped(model::StopArgs args);
  void Listen(bool on);
  bool _listening = false;
};

// A switch command executed with these payloads.
template <class... Ts>
class StateSwitchCommandOf : public StateSwitchCommand, public framework::ICommand<Ts...> {};

}  // namespace orvik::ui::clicker
