// What the play tests hold of a screen that stands in a side panel's place beside the fight in the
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

// Which side panel's place a screen stands in across the wide screen.
enum class PanelSide { Left, Right };

// `dialog`, shown by the screen `view`, stands in the side panel's place of `side`, no wider than it,
// and the fight beside it takes a tap in the wide layout; in the tall layout it stands in the middle of
// the screen over a game that takes no tap.
// `screen` is the whole screen, for a `view` that stands in the panel's place itself and spans no more.
inline void ExpectInThePanelsPlace(platform::HeadlessHost& host, platform::Node& view, platform::Node& dialog,
                                   bool wide, const std::string& what, PanelSide side,
                                   const platform::Rect& screen) {
  const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds();
  const bool left = side == PanelSide::Left;
  if (wide && left) {
    EXPECT_LT(at.x - screen.x, screen.width * 0.1F) << what << ": stands at the left";
    EXPECT_LT(at.Right() - screen.x, screen.width * 0.4F) << what << ": stands in the side panel's place";
  } else if (wide) {
    EXPECT_LT(screen.Right() - at.Right(), screen.width * 0.1F) << what << ": stands at the right";
    EXPECT_GT(at.x - screen.x, screen.width * 0.6F) << what << ": stands in the right panel's place";
  } else {
    EXPECT_NEAR(at.Center().x, screen.Center().x, 2) << what << ": stands in the middle";
  }
  // A tap beside the screen lands on the scene's own button in the wide layout, in the middle of the rest
  // of the screen beside a screen in the left panel's place, in the middle of the screen between the two
  // panels beside one in the right panel's place; the tall screen covers the phone.
  const float x = left ? (at.Right() + screen.Right()) / 2 : wide ? screen.Center().x : (screen.x + at.x) / 2;
  const glm::vec2 point{x, screen.Center().y};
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

// The same, for a `view` that spans the whole screen.
inline void ExpectInThePanelsPlace(platform::HeadlessHost& host, platform::Node& view, platform::Node& dialog,
                                   bool wide, const std::string& what, PanelSide side = PanelSide::Left) {
  ExpectInThePanelsPlace(host, view, dialog, wide, what, side,
                         platform::RectTransform::Of(view).WorldBounds());
}

// Across the wide screen, `dialog`, asked from the screen `under` that stands in a side panel's place,
// stands over that screen's middle and within it, clear of the tab column beside it, as the dialogs of
// the popups over such a screen stand.
inline void ExpectOverTheScreensMiddle(platform::Node& under, platform::Node& dialog,
                                       const std::string& what) {
  const platform::Rect screen = platform::RectTransform::Of(under).WorldBounds();
  const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds();
  EXPECT_NEAR(at.Center().x, screen.Center().x, 2)
      << what << ": stands over the middle of the screen under it";
  EXPECT_TRUE(at.x >= screen.x - 1 && at.Right() <= screen.Right() + 1)
      << what << ": stands within the screen under it, clear of the tab column";
}

}  // namespace orvik::app::testing
