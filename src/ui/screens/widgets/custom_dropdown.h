#pragma once

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/geometry.h"
#include "platform/widgets/dropdown.h"

namespace orvik::platform {
class RectTransform;
}

namespace orvik::ui {

// A dropdown whose open list and click blocker live under given parents (a scroll view's content, a
// panel) and draw in their order there instead of above the whole screen; the arrow turns upside down
// while the list is open. Without a parent given, they stay under the dropdown itself.
class CustomDropdown final : public platform::Dropdown {
 public:
  generic::Ref<platform::Node> DropdownListRoot;
  generic::Ref<platform::Node> BlockerRoot;

  bool IsShown() const { return _isShown; }
  void SetupArrow();

  void Awake() override;
  static void Describe(platform::Fields<CustomDropdown>& f);

 protected:
  void OnListShown(platform::Node& list, platform::Node* blocker) override;
  void OnListHidden() override;

 private:
  void SetupCanvases(platform::Node& list);
  static void KeepOnScreen(platform::RectTransform& rect, platform::Rect bounds);

  generic::Ref<platform::RectTransform> _arrow;
  generic::Ref<platform::Node> _blocker;
  bool _isShown = false;
  // Where the list was authored, so that it goes back there once closed.
  generic::Ref<platform::Node> _listHome;
  glm::vec2 _anchorMin{0}, _anchorMax{0}, _pivot{0}, _position{0}, _sizeDelta{0};
  bool _moved = false;
};

}  // namespace orvik::ui
