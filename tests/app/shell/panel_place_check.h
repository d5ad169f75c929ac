// What the play tests hold of a screen that stands in the side panel's place beside the fight in the
// wide layout and over the whole game in the tall one: where its dialog stands, and whether a tap
// beside it reaches the fight.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/shell/list_place_check.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "ui/hud/game_hud_view.h"

namespace orvik::app::testing {

// `dialog`, shown by the screen `view`, stands at the left in the side panel's place, no wider than it,
// and the fight beside it takes a tap in the wide layout; in the tall layout it stands in the middle of
// the screen over a game that takes no tap.
inline void ExpectInThePanelsPlace(platform::HeadlessHost& host, platform::Node& view, platform::Node& dialog,
                                   bool wide, const std::string& what) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect screen = bounds(view);
  const platform::Rect at = bounds(dialog);
  if (wide) {
    EXPECT_LT(at.x - screen.x, screen.width * 0.1F) << what << ": stands at the left";
    EXPECT_LT(at.Right() - screen.x, screen.width * 0.4F) << what << ": stands in the side panel's place";
  } else {
    EXPECT_NEAR(at.Center().x, screen.Center().x, 2) << what << ": stands in the middle";
  }
  // A tap in the middle of the rest of the screen lands on the scene's own button beside the screen in
  // the wide layout; the tall screen covers the phone.
  const glm::vec2 point{(at.Right() + screen.Right()) / 2, screen.Center().y};
  bool scene = false;
  for (auto* hit = host.Canvases().Raycast(point); hit != nullptr; hit = hit->Parent()) {
    if (hit == &view) {
      scene = false;
      break;
    }
    if (hit->GetComponent<ui::InvisibleButton>() != nullptr) scene = true;
  }
  EXPECT_EQ(scene, wide) << what
                         << (wide ? ": the fight beside it takes no tap" : ": the game under it takes a tap");
}

}  // namespace orvik::app::testing
