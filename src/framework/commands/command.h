#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"

namespace orvik::framework {

// A one-shot action run with the payloads of an event; one fresh, injected instance per notification.
template <class... Ts>
class ICommand {
  static_assert(sizeof...(Ts) <= 3, "a command takes at most three payloads");

 public:
  virtual ~ICommand() = default;
  virtual void Execute(Ts... payloads) = 0;
};

// Base of the game's commands. A command is owned by shared pointers: the notifier holds it while it
// executes, and the routines and callbacks that it starts through Retained hold it while they run.
class BaseCommand : public generic::Tracked,
                    public IDependent,
                    public std::enable_shared_from_this<BaseCommand> {
 protected:
  // A hold on this command for work that outlives Execute; empty when the command is not shared.
  std::shared_ptr<BaseCommand> Self() { return weak_from_this().lock(); }
};

// A command with its payloads: `class SwitchLevelCommand final : public Command<int, bool, bool>`.
template <class... Ts>
class Command : public BaseCommand, public ICommand<Ts...> {};

}  // namespace orvik::framework
