#pragma once

// Holds that every picture under a list stands where the list's frame, as the screen draws it now,
// leaves it room: none shows or hides, grows or shrinks at its next placement, so that a panel shown and
// filled in one frame never draws its rows a frame before the picture under them.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::app::testing {

// Every play test holds it before each tap and each screen it saves.
inline void ExpectPicturesUnderListsPlaced(const platform::World& world, const std::string& where) {
  for (auto* under : world.FindObjectsOfType<ui::PictureUnderList>()) {
    if (!under->IsActiveAndEnabled()) continue;
    if (const std::string misplaced = under->Misplaced(); !misplaced.empty())
      ADD_FAILURE() << where << ": under " << under->OwnerNode().Path() << ", " << misplaced
                    << ": it would stand otherwise only at its next placement";
  }
}

}  // namespace orvik::app::testing
