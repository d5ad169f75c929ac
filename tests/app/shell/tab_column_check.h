#pragma once

// Holds that no dialog stands over a tab column of the wide layout: a dialog over a screen in a side
// panel's place stands beside the column at the screen's edge, and one over the middle of the screen
// stands clear of both.

#include <gtest/gtest.h>

#include <string>

#include "app/shell/disabled_look_check.h"
#include "engine/orientation/orientation.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::app::testing {

// The height of the counters' row over the right panel, in the layout's reference units.
inline constexpr float CountersRowHeight = 84;

// The faults of one dialog's plate at `at` on a wide screen `screen` whose tab columns are `tab` wide,
// the right one under the counters' row `top` high at the screen's top: an edge of it inside a column,
// the plate reaching over the tabs. The column's own plate and the panels' frames, which hold the column
// whole, are left alone.
inline std::string OverTheTabColumn(const platform::Rect& at, const platform::Rect& screen, float tab,
                                    float top) {
  const bool left = at.x > screen.x + 1 && at.x < screen.x + tab - 1;
  const bool right = at.Right() < screen.Right() - 1 && at.Right() > screen.Right() - tab + 1 &&
                     at.y < screen.Top() - top - 1;
  if (!left && !right) return {};
  return std::string("reaches ") +
         std::to_string(static_cast<int>(left ? screen.x + tab - at.x : at.Right() - screen.Right() + tab)) +
         " px over the " + (left ? "left" : "right") + " tab column";
}

// Every play test holds it before each tap and each screen it saves, across the wide screen.
inline void ExpectNoDialogOverTheTabColumns(platform::HeadlessHost& host, const std::string& where) {
  if (!engine::OR::Landscape()) return;
  const glm::vec2 size(host.ScreenSize());
  const platform::Rect screen{0, 0, size.x, size.y};
  const float tab = engine::OR::LandscapeTabPanelWidth();
  // The right panel's screens and tabs start under the counters' row, which stands over its column.
  const float top = tab / engine::OR::ReferenceTabPanelWidth * CountersRowHeight;
  for (auto* plate : host.GetWorld().FindObjectsOfType<platform::CanvasImage>()) {
    if (!plate->IsActiveAndEnabled() || plate->SpriteName() != "dialog") continue;
    if (GroupAlpha(plate->OwnerNode()) < 0.5F) continue;
    const platform::Rect at = platform::RectTransform::Of(plate->OwnerNode()).WorldBounds();
    if (at.Empty() || at.Top() <= screen.y || at.y >= screen.Top()) continue;
    if (const std::string fault = OverTheTabColumn(at, screen, tab, top); !fault.empty())
      ADD_FAILURE() << where << ": the dialog " << plate->OwnerNode().Path() << " " << fault;
  }
}

}  // namespace orvik::app::testing
