/*
 * Turns pointer events into component events, hit tests and scroll movement. Components look up
 * their partners (label, shape, scroll view) on their own node and mostly do nothing when one is
 * absent. The drag hand-over keeps state from begin to end, so its three handlers have to run in
 * that order; the hover timer likewise counts in Update between an enter and whatever stops it.
 * The scroll helper maps page numbers to positions from 0 to 1 and back.
 */
#include "gui/widgets/pointer_components.h"

#include "platform/frame/frame_time.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "generic/routines/instructions.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/device_info.h"
#include "platform/system/log.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::gui {

// Listeners get a pointer to the caller's own event data, so it is never null. Drags pass for any
// button, clicks only for button 0.
void InvisiblePanel::OnBeginDrag(platform::PointerEventData& data) { OnBeginDragEvent.Dispatch(&data); }
void InvisiblePanel::OnDrag(platform::PointerEventData& data) { OnDragEvent.Dispatch(&data); }
void InvisiblePanel::OnEndDrag(platform::PointerEventData& data) { OnEndDragEvent.Dispatch(&data); }
void InvisiblePanel::OnPointerClick(platform::PointerEventData& data) {
  if (data.button == 0) OnPointerClickEvent.Dispatch(&data);
}

// Even-odd test: a ray from the point towards larger x flips `inside` at each edge it crosses, so
// an odd count means inside. `j` trails `i` by one and starts at the last point, which closes the
// outline.
bool PolygonShape2D::Contains(glm::vec2 p) const {
  if (points.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    glm::vec2 a = points[i], b = points[j];
    // The first condition holds only when the edge's ends differ in y, so the division after it
    // never meets zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

void PolygonShape2D::Describe(platform::Fields<PolygonShape2D>& f) {
  f.Optional("points", &PolygonShape2D::points);
}

bool PolygonRaycastImage::HitTest(glm::vec2 local) const {
  const auto* shape = OwnerNode().GetComponent<PolygonShape2D>();
  return shape != nullptr && shape->Contains(local);
}

float PhysicalScreenDragTreshold::ThresholdFor(float dpi) const {
  // Rounded up to whole pixels: 3 mm at 160 dpi is about 18.9, which gives 19.
  if (dpi > 0) return std::ceil(_dragThresholdInMm * dpi / 25.4F);
  return static_cast<float>(_defaultThresholdInPixels);
}

void PhysicalScreenDragTreshold::Apply(platform::EventSystem& events) const {
  float dpi = platform::Device::Facts().screen.dpi;
  float threshold = ThresholdFor(dpi);
  // The log shows the threshold before rounding, while the event system gets the rounded one.
  float exact = dpi > 0 ? _dragThresholdInMm * dpi / 25.4F : threshold;
  platform::LogInfo(fmt::format("Screen DPI is '{}'. DragThreshold is set to '{}'", dpi, exact));
  events.SetDragThreshold(threshold);
}

void PhysicalScreenDragTreshold::Describe(platform::Fields<PhysicalScreenDragTreshold>& f) {
  f.Optional("_defaultThresholdInPixels", &PhysicalScreenDragTreshold::_defaultThresholdInPixels)
      .Optional("_dragThresholdInMm", &PhysicalScreenDragTreshold::_dragThresholdInMm);
}

void RichTextLinkOpener::OnPointerClick(platform::PointerEventData& data) {
  if (data.button != 0) return;
  auto* label = OwnerNode().GetComponent<platform::Label>();
  if (label == nullptr) return;
  if (std::optional<std::string> link = label->LinkAt(data.position)) OnLinkClick.Invoke(*link);
}

void RichTextLinkOpener::Describe(platform::Fields<RichTextLinkOpener>& f) {
  f.Optional("OnLinkClick", &RichTextLinkOpener::OnLinkClick);
}

// The outer view takes the direction the inner one lacks: a vertical inner view passes on
// horizontal drags. Unsuitable settings are only logged, and the component goes on working with
// them.
void SecondScrollRect::Awake() {
  _myScrollRect = generic::Ref<platform::ScrollRect>(OwnerNode().GetComponent<platform::ScrollRect>());
  platform::ScrollRect* mine = _myScrollRect.Get();
  if (mine == nullptr) return;
  scrollOtherHorizontally = mine->Vertical();
  if (mine->Horizontal() && mine->Vertical()) {
    platform::LogError(
        "You have added the SecondScrollRect to a scroll view that already has both directions selected");
  }
  platform::ScrollRect* other = OtherScrollRect.Get();
  if (other == nullptr) return;
  if (scrollOtherHorizontally && !other->Horizontal()) {
    platform::LogError("The other scroll rect doesnt support scrolling horizontally");
  } else if (!scrollOtherHorizontally && !other->Vertical()) {
    platform::LogError("The other scroll rect doesnt support scrolling vertically");
  }
}

void SecondScrollRect::OnBeginDrag(platform::PointerEventData& data) {
  platform::ScrollRect* other = OtherScrollRect.Get();
  if (other == nullptr) return;
  // The direction is decided once, from the travel since the press. For a vertical inner view, a
  // move from (100, 100) to (120, 105) gives (20, 5) and goes to the outer view; equal travel
  // stays with the inner one.
  glm::vec2 d = glm::abs(data.position - data.pressPosition);
  if ((scrollOtherHorizontally && d.x > d.y) || (!scrollOtherHorizontally && d.x < d.y)) {
    scrollOther = true;
    // The inner view is switched off for the length of the drag; OnEndDrag switches it on again,
    // even if the outer view has gone by then.
    if (auto* mine = _myScrollRect.Get()) mine->SetEnabled(false);
    other->OnBeginDrag(data);
  }
}

void SecondScrollRect::OnDrag(platform::PointerEventData& data) {
  if (!scrollOther) return;
  if (auto* other = OtherScrollRect.Get()) other->OnDrag(data);
}

void SecondScrollRect::OnEndDrag(platform::PointerEventData& data) {
  if (!scrollOther) return;
  scrollOther = false;
  if (auto* mine = _myScrollRect.Get()) mine->SetEnabled(true);
  if (auto* other = OtherScrollRect.Get()) other->OnEndDrag(data);
}

void SecondScrollRect::Describe(platform::Fields<SecondScrollRect>& f) {
  f.Optional("OtherScrollRect", &SecondScrollRect::OtherScrollRect);
}

void ScrollRectClamper::OnEnable() {
  if (!_scrollRect)
    _scrollRect = generic::Ref<platform::ScrollRect>(OwnerNode().GetComponent<platform::ScrollRect>());
  if (_scrollRect) StartRoutine(Clamp());
}

// The view is looked up again at each step because it may go away between frames. Only the
// movement field of the physics is replaced, and it ends as Elastic whatever it was before.
generic::Steps ScrollRectClamper::Clamp() {
  auto setMovement = [this](platform::ScrollMovement movement) {
    if (auto* scroll = _scrollRect.Get()) {
      platform::ScrollPhysics physics = scroll->Physics();
      physics.movement = movement;
      scroll->SetPhysics(physics);
    }
  };
  setMovement(platform::ScrollMovement::Clamped);
  if (auto* scroll = _scrollRect.Get()) scroll->StopMovement();
  co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  setMovement(platform::ScrollMovement::Elastic);
}

platform::ScrollRect* ScrollRectHelperComponent::Scroll() {
  if (!_scrollRect)
    _scrollRect = generic::Ref<platform::ScrollRect>(OwnerNode().GetComponent<platform::ScrollRect>());
  return _scrollRect.Get();
}

// Refreshes the stored value from the view, with overscroll cut to the range; without a view, the
// last stored value is returned.
float ScrollRectHelperComponent::Vertical() {
  if (auto* scroll = Scroll()) _scroolVertical = std::clamp(scroll->VerticalNormalizedPosition(), 0.0F, 1.0F);
  return _scroolVertical;
}

void ScrollRectHelperComponent::SetVertical(float value) {
  _scroolVertical = std::clamp(value, 0.0F, 1.0F);
  if (auto* scroll = Scroll()) scroll->SetVerticalNormalizedPosition(_scroolVertical);
}

float ScrollRectHelperComponent::Horizontal() {
  if (auto* scroll = Scroll())
    _scroolHorizontal = std::clamp(scroll->HorizontalNormalizedPosition(), 0.0F, 1.0F);
  return _scroolHorizontal;
}

void ScrollRectHelperComponent::SetHorizontal(float value) {
  _scroolHorizontal = std::clamp(value, 0.0F, 1.0F);
  if (auto* scroll = Scroll()) scroll->SetHorizontalNormalizedPosition(_scroolHorizontal);
}

int ScrollRectHelperComponent::ChildCout() {
  platform::ScrollRect* scroll = Scroll();
  platform::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  return content != nullptr ? static_cast<int>(content->OwnerNode().ChildCount()) : 0;
}

// Pages rest at k / (n - 1), and bands meet halfway between rests. For n = 5, page 1 spans 1/8 to
// 3/8 with its centre at 0.25, while the first and last pages get half-width bands. The inner
// formulas need n of at least 2.
float ScrollRectHelperComponent::A(int k, int n) {
  return k < 1 ? 0 : static_cast<float>(2 * k - 1) / static_cast<float>(2 * n - 2);
}
float ScrollRectHelperComponent::B(int k, int n) {
  return k < n - 1 ? static_cast<float>(2 * k + 1) / static_cast<float>(2 * n - 2) : 1;
}
float ScrollRectHelperComponent::M(int k, int n) {
  if (k < 1) return 0;
  if (k < n - 1) return (A(k, n) + B(k, n)) / 2;
  return 1;
}

int ScrollRectHelperComponent::HorizontalIndex() {
  int n = ChildCout();
  if (n < 2) return 0;
  float position = Horizontal();
  for (int k = 0; k < n; ++k) {
    if (position >= A(k, n) && position < B(k, n)) return k;
  }
  // Bands leave out their end, so position 1 matches none and belongs to the last page.
  return n - 1;
}

void ScrollRectHelperComponent::SetHorizontalIndex(int index) {
  int n = ChildCout();
  // An index outside the pages goes to the nearest end, and M is asked only for inner pages, where
  // n is at least 3.
  if (index < 1) {
    SetHorizontal(0);
  } else if (index >= n - 1) {
    SetHorizontal(1);
  } else {
    SetHorizontal(M(index, n));
  }
}

void PointerOverHandler::OnPointerEnter(platform::PointerEventData& data) {
  // A pointer that comes in pressed is dragging something across, not resting here.
  if (data.press.Get() != nullptr) return;
  _counting = true;
  _elapsed = 0;
}

void PointerOverHandler::Update(const platform::FrameTime& time) {
  // `_raised` holds the event to one dispatch per rest. With the default threshold and frames of
  // 0.1 s, it comes on the fourth frame.
  if (!_counting || _raised) return;
  _elapsed += static_cast<float>(time.delta);
  if (_elapsed < _threshold) return;
  _raised = true;
  OverAction.Dispatch();
}

void PointerOverHandler::OnOverStop() {
  // The state is copied and reset before the dispatch, so a listener sees Over() as false and may
  // call OnOverStop again without a second event. Counting resumes only at the next enter.
  const bool raised = _raised;
  _counting = false;
  _elapsed = 0;
  _raised = false;
  if (raised) OverActionStopped.Dispatch();
}

void PointerOverHandler::Describe(platform::Fields<PointerOverHandler>& f) {
  f.Optional("threshold", &PointerOverHandler::_threshold);
}

}  // namespace orvik::gui
