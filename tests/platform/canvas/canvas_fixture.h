#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/templates/template_library.h"

namespace orvik::platform::testing {

// A headless host at 1280 by 720 with one root canvas at scale 1, and templates given as text.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    InstallCanvasComponents();
    host.GetWorld().CreateScene("Main");
    Node& node = host.GetWorld().ActiveScene().Holder().AddChild("Canvas");
    canvas = &node.AddComponent<Canvas>();
    root = &RectTransform::Of(node);
  }

  // A child node with a rectangle of `size` at the centre of its parent.
  Node& Box(Node& parent, std::string name, glm::vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    RectTransform::Of(node).SetSizeDelta(size);
    return node;
  }

  // Builds the template under the canvas and runs a frame so that it is laid out.
  Node& Load(const std::string& xml) {
    library.AddSource("test", xml);
    Node& made = library.Instantiate("test", &canvas->OwnerNode());
    host.RunFrames(1);
    return made;
  }

  static RectTransform& R(Node& node) { return RectTransform::Of(node); }

  HeadlessHost host;
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

}  // namespace orvik::platform::testing
