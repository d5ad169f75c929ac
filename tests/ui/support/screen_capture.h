// The look test of a screen: its picture, kept for looking at by eye, no shown text cut off, and the
// game's own pictures drawn where it has art.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas/label.h"
#include "platform/render/color.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {

// Draws the fixture's screen three frames on and saves it as `name` when $ORVIK_SAVE_RENDERS is set;
// every shown label whose text overflows its box is a failure, and so is a picture the game has art for
// drawn by the glyph standing in for it or not at all (the fixture loads the art, `LoadGameArt`).
// Needs a GL context.
inline void CaptureWithoutClipping(UiFixture& ui, const std::string& name) {
  platform::Renderer renderer;
  ui.Frames(3);
  auto image =
      ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), name);
  if (ui.root != nullptr) EXPECT_EQ(StandInPictures(*ui.root), std::vector<std::string>{}) << name;
  ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&name](const platform::Node& node) {
    if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
        label && label->Overflows()) {
      ADD_FAILURE() << name << " clipped: " << node.Path() << " \"" << label->Text() << "\"";
    }
  });
}

}  // namespace orvik::ui::testing
