#pragma once
// A player's row as a clan's profile lists its members, read by the play tests of a clan's ranks.
#include <string>

#include "features/clans/profile/clans_player_ui_item.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The texts of the player's shown row among the members under `profile`, each ended by "|", or empty
// while it lists him not.
inline std::string MemberRowTexts(platform::Node& profile, const std::string& uid) {
  for (auto* item : profile.GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
    if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == uid) {
      std::string texts;
      for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>())
        texts += std::string(label->Text()) + "|";
      return texts;
    }
  return "";
}

}  // namespace orvik::app::testing
