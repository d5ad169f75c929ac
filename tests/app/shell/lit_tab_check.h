// Which tabs of the wide layout's left frame a player sees lit: the frame's tabs on screen whose mark
// shows, or "none".
#pragma once

#include <string>

#include "platform/scene/node.h"
#include "platform/widgets/toggle.h"

namespace orvik::app::testing {

inline std::string LitLeftTabs(const platform::Node& uiRoot) {
  std::string lit;
  for (auto* tab : uiRoot.GetComponentsInChildren<platform::Toggle>()) {
    const std::string& name = tab->OwnerNode().Name();
    if (name != "_heroesTab" && name != "_achievementsTab" && name != "_artifactsTab" && name != "_pvpTab")
      continue;
    if (!tab->IsOn()) continue;
    lit += (lit.empty() ? "" : ", ") + name;
  }
  return lit.empty() ? "none" : lit;
}

}  // namespace orvik::app::testing
