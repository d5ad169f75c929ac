#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/commands/command.h"
#include "framework/container/dependent.h"
#include "framework/core/keep_alive.h"
#include "generic/handlers/handler.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// Base of the game's commands. A command is owned by shared pointers: the notifier holds it while it
// executes, and what it starts through Retained holds it while that runs. Nothing holds it otherwise,
// so there is no cycle to leak: a routine that ends, or a callback that is dropped, lets it go.
class BaseCommand : public generic::Tracked,
                    public IDependent,
                    public std::enable_shared_from_this<BaseCommand> {
 protected:
  // A routine body that keeps this command alive until it ends or is stopped:
  // `Executor->StartRoutine(Retained(Switch(level)))`.
  generic::Steps Retained(generic::Steps body) {
    return Hold(KeepAlive(weak_from_this().lock()), std::move(body));
  }

  // A callback that keeps this command alive for as long as someone holds it:
  // `popup->SetOnClose(Retained<bool>(&MyCommand::OnClosed))`.
  template <class... Args, class TCommand>
  generic::Handler<Args...> Retained(void (TCommand::*method)(Args...)) {
    auto self = std::static_pointer_cast<TCommand>(shared_from_this());
    return generic::Handler<Args...>::Closure([hold = std::make_shared<KeepAlive>(self), target = self.get(),
                                               method](const Args&... args) { (target->*method)(args...); });
  }

 private:
  static generic::Steps Hold(KeepAlive hold, generic::Steps body);
};

// A command with its payloads: `class SwitchLevelCommand final : public Command<int, bool, bool>`.
template <class... Ts>
class Command : public BaseCommand, public ICommand<Ts...> {};

}  // namespace orvik::framework
