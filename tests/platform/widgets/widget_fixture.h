#pragma once

#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/widgets/widget_components.h"

namespace orvik::platform::testing {

// The canvas test host with the widgets registered, and a helper that finds a component by path.
class WidgetTest : public CanvasTest {
 protected:
  WidgetTest() { InstallWidgetComponents(); }

  // Builds the template under the canvas and runs a frame; each call may give a new template.
  Node& Load(const std::string& xml) {
    std::string name = "test" + std::to_string(_loaded++);
    library.AddSource(name, xml);
    Node& made = library.Instantiate(name, &canvas->OwnerNode());
    host.RunFrames(1);
    return made;
  }

  template <class T>
  T& Get(Node& root, const std::string& path = "") {
    Node* node = path.empty() ? &root : root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    T* found = node != nullptr ? node->GetComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  // The screen point at the centre of a node's rectangle.
  static glm::vec2 CenterOf(Node& node) { return RectTransform::Of(node).WorldBounds().Center(); }

 private:
  int _loaded = 0;
};

}  // namespace orvik::platform::testing
