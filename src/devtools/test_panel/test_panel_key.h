#pragma once

#include "framework/container/dependent.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/lifetime/tracked.h"

namespace orvik::devtools {

// The way into the test panel in a development run: F12 opens it over whatever is on screen. It
// listens from the moment the container makes it until the container goes.
class TestPanelKey final : public framework::IDependent, public generic::Tracked {
 public:
  // The screen manager lives in the UI scene, which may load after this listener is made: it is
  // looked up at the press.
  DEPENDENCY(framework::IFactoryContainer, Container);

  void OnInjected() override;
  void OnDispose() override;

  void Open();

 private:
  bool _listening = false;
};

}  // namespace orvik::devtools
