#pragma once

namespace orvik::framework {

// A one-shot action run with the payloads of an event; one fresh, injected instance per notification.
template <class... Ts>
class ICommand {
  static_assert(sizeof...(Ts) <= 3, "a command takes at most three payloads");

 public:
  virtual ~ICommand() = default;
  virtual void Execute(Ts... payloads) = 0;
};

}  // namespace orvik::framework
