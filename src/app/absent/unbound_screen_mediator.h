#pragma once

#include <any>
#include <vector>

#include "framework/core/facade.h"

namespace orvik::app::absent {

// The mediator of a game screen whose rules are not all registered in the game yet: the screen shows
// its own layout and nothing drives it.
class UnboundScreenMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>&) override {}
  void Remove() override {}
  static UnboundScreenMediator& Shared() {
    static UnboundScreenMediator mediator;
    return mediator;
  }
};

}  // namespace orvik::app::absent
