/*
 * Moves the open list and its click blocker under the chosen parents without shifting them on the
 * screen, and puts the list back when it closes. Awake records the list's authored place,
 * OnListShown moves the blocker first and then the list, and OnListHidden restores what Awake
 * recorded.
 */
#include "ui/screens/widgets/custom_dropdown.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

// The place has to be recorded before the first opening, since KeepOnScreen overwrites anchors,
// position and size. Without a list, _listHome stays empty and OnListHidden restores nothing.
void CustomDropdown::Awake() {
  platform::Dropdown::Awake();
  // The list as it was made, which it goes back to once closed, whichever way it opened.
  if (platform::Node* list = ListNode()) {
    platform::RectTransform& rect = platform::RectTransform::Of(*list);
    _listHome = generic::Ref<platform::Node>(list->Parent());
    _anchorMin = rect.AnchorMin();
    _anchorMax = rect.AnchorMax();
    _pivot = rect.Pivot();
    _position = rect.AnchoredPosition();
    _sizeDelta = rect.SizeDelta();
  }
}

void CustomDropdown::OnListShown(platform::Node& list, platform::Node* blocker) {
  _isShown = true;
  SetupArrow();
  if (blocker != nullptr) {
    _blocker = generic::Ref<platform::Node>(blocker);
    if (auto* canvas = blocker->GetComponent<platform::Canvas>()) canvas->SetOverrideSorting(false);
    platform::Node* root = BlockerRoot.Get();
    platform::Node& parent = root != nullptr ? *root : OwnerNode();
    // Measured before the move, because SetParent with false keeps the local values and so changes
    // the place on the screen.
    platform::Rect bounds = platform::RectTransform::Of(*blocker).WorldBounds();
    blocker->SetParent(&parent, false);
    KeepOnScreen(platform::RectTransform::Of(*blocker), bounds);
  }
  SetupCanvases(list);
}

void CustomDropdown::SetupCanvases(platform::Node& list) {
  if (auto* canvas = list.GetComponent<platform::Canvas>()) canvas->SetOverrideSorting(false);
  platform::RectTransform& rect = platform::RectTransform::Of(list);
  _moved = true;
  platform::Node* root = DropdownListRoot.Get();
  platform::Node& parent = root != nullptr ? *root : OwnerNode();
  if (list.Parent() != &parent) {
    platform::Rect bounds = rect.WorldBounds();
    list.SetParent(&parent, false);
    KeepOnScreen(rect, bounds);
  }
  // Last among its siblings, the list draws over the blocker when both share a parent.
  list.SetAsLastSibling();
  SetupArrow();
}

// Must run after the move, as it reads the new parent. One scale, taken from the widths, serves
// both axes. A parent 400 units wide that covers 0 to 800 gives scale 2; a list from 100 to 300
// with pivot 0.5 then gets width 100 and position (200 - 400) / 2 = -100.
void CustomDropdown::KeepOnScreen(platform::RectTransform& rect, platform::Rect bounds) {
  // Anchored to the new parent's centre, so that the list covers the same place on the screen as it
  // did under the dropdown, in the parent's own units.
  platform::RectTransform& parent = platform::RectTransform::Of(*rect.OwnerNode().Parent());
  platform::Rect home = parent.WorldBounds();
  float scale = parent.Size().x > 0 ? home.width / parent.Size().x : 1.0F;
  // Keeps the divisions below from dividing by zero when the parent has no width on the screen.
  if (scale <= 0) scale = 1;
  glm::vec2 pivot = rect.Pivot();
  glm::vec2 pivotAt{bounds.x + pivot.x * bounds.width, bounds.y + pivot.y * bounds.height};
  glm::vec2 centre{home.x + home.width / 2, home.y + home.height / 2};
  rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  rect.SetSizeDelta(glm::vec2(bounds.width, bounds.height) / scale);
  rect.SetAnchoredPosition((pivotAt - centre) / scale);
}

void CustomDropdown::OnListHidden() {
  _isShown = false;
  SetupArrow();
  _blocker = {};
  platform::Node* list = ListNode();
  platform::Node* home = _listHome.Get();
  if (!_moved || list == nullptr || home == nullptr) return;
  _moved = false;
  list->SetParent(home, false);
  platform::RectTransform& rect = platform::RectTransform::Of(*list);
  // Position and size are relative to the anchors, so all of them have to be restored together for
  // the list to regain its place.
  rect.SetAnchors(_anchorMin, _anchorMax);
  rect.SetPivot(_pivot);
  rect.SetAnchoredPosition(_position);
  rect.SetSizeDelta(_sizeDelta);
}

void CustomDropdown::SetupArrow() {
  platform::RectTransform* arrow = _arrow.Get();
  if (arrow == nullptr) return;
  // A height scale of -1 mirrors the arrow about its pivot, so an arrow with a centred pivot flips
  // in place.
  arrow->OwnerNode().SetLocalScale({1, _isShown ? -1.0F : 1.0F, 1});
}

void CustomDropdown::Describe(platform::Fields<CustomDropdown>& f) {
  f.Optional("dropdownListRoot", &CustomDropdown::DropdownListRoot)
      .Optional("blockerRoot", &CustomDropdown::BlockerRoot)
      .Optional("arrow", &CustomDropdown::_arrow);
}

}  // namespace orvik::ui
