#pragma once

#include <string_view>

#include "framework/container/container.h"

namespace orvik::app {
class GameValidationHost;
}

namespace orvik::app::composition {

// The game context's container: the game controllers, the progress sync and the session's online
// state, made when the game context starts.
class ClickerContainer final : public framework::Container {
 public:
  static constexpr std::string_view Name() { return "ClickerContext"; }
  ClickerContainer();
  ~ClickerContainer() override;
  // The one made last, while it lives.
  static ClickerContainer* Active();

 private:
  // The progress sync's host, which makes its saves through this container while it lives.
  GameValidationHost* _saveHost = nullptr;
};

}  // namespace orvik::app::composition
