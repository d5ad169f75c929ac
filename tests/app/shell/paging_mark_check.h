// What the play tests hold of a screen where paging arrows and a Back button stand together: the arrows
// that turn a page wear a mark of their own, not the Back button's arrow.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/shell/list_place_check.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The picture drawn on the button named `name` in `screen`, none where it has none.
inline const platform::Sprite* MarkOn(platform::Node& screen, const std::string& name) {
  platform::Node* button = NodeNamed(screen, name);
  if (button == nullptr) return nullptr;
  for (auto* image : button->GetComponentsInChildren<platform::CanvasImage>())
    if (&image->OwnerNode() != button && image->GetSprite() != nullptr) return image->GetSprite();
  return nullptr;
}

// Each of the paging arrows `pages` in `screen` wears a mark, and none the mark of the button `back`.
inline void ExpectPagingMarkedApartFromBack(platform::Node& screen, std::initializer_list<const char*> pages,
                                            const std::string& back, const std::string& what) {
  const platform::Sprite* leave = MarkOn(screen, back);
  ASSERT_NE(leave, nullptr) << what << ": the back button wears a mark";
  for (const char* page : pages) {
    const platform::Sprite* turn = MarkOn(screen, page);
    EXPECT_NE(turn, nullptr) << what << ": " << page << " wears a mark";
    EXPECT_NE(turn, leave) << what << ": " << page << " wears the back button's arrow";
  }
}

}  // namespace orvik::app::testing
