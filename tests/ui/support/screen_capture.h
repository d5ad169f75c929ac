// The look test of a screen: its picture, kept for looking at by eye, and no shown text cut off.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/canvas/label.h"
#include "platform/render/color.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {

// Draws the fixture's screen three frames on and saves it as `name` when $ORVIK_SAVE_RENDERS is set;
// every shown label whose text overflows its box is a failure. Needs a GL context.
inline void CaptureWithoutClipping(UiFixture& ui, const std::string& name) {
  platform::Renderer renderer;
  ui.Frames(3);
  auto image =
      ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), name);
  ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&name](const platform::Node& node) {
    if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
        label && label->Overflows()) {
      ADD_FAILURE() << name << " clipped: " << node.Path() << " \"" << label->Text() << "\"";
    }
  });
}

}  // namespace orvik::ui::testing
