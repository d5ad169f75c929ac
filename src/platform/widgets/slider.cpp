/*
 * Maps a value in a range to a fraction of the track and back, and holds the direction helpers
 * that the scrollbar shares. Presses and drags become a fraction through slide::Fraction, then a
 * value through SetNormalizedValue; arrow keys add a step to the value directly. Both end in
 * SetValue, which clamps, redraws with Show and then notifies. Show goes the other way and writes
 * the normalized value into the anchors of the fill and the handle, either of which may be absent.
 */
#include "platform/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::platform {

namespace {
RectTransform* RectOf(const generic::Ref<Node>& node) {
  Node* n = node.Get();
  return n != nullptr ? &RectTransform::Of(*n) : nullptr;
}
}  // namespace

namespace slide {

int Axis(SlideDirection direction) {
  return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}

// True where the value grows against the axis, that is towards the left or downwards.
bool Reversed(SlideDirection direction) {
  return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

float Fraction(const RectTransform& area, glm::vec2 screen, SlideDirection direction) {
  int axis = Axis(direction);
  glm::vec2 local = area.WorldToLocal(screen);
  const Rect& rect = area.LocalRect();
  float size = rect.Size()[axis];
  // An area without extent has no position to measure, and dividing by its size would fail.
  if (size <= 0) return 0;
  // A point beyond the ends counts as the nearest end. Local 100 in a span from -50 to 150 gives
  // 150 / 200 = 0.75, or 0.25 when reversed.
  float f = std::clamp((local[axis] - rect.Min()[axis]) / size, 0.0F, 1.0F);
  return Reversed(direction) ? 1.0F - f : f;
}

}  // namespace slide

void Slider::SetValue(float value, bool notify) {
  value = Clamp(value);
  if (value == _value) return;
  _value = value;
  Show();
  if (notify) onValueChanged.Invoke(_value);
}

// An empty range would divide zero by zero, so it counts as standing at the minimum.
float Slider::NormalizedValue() const { return _max == _min ? 0.0F : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float value) {
  SetValue(_min + (_max - _min) * std::clamp(value, 0.0F, 1.0F));
}

void Slider::SetRange(float min, float max) {
  _min = min;
  // std::clamp needs its lower bound not above the upper one, so a maximum below the minimum is
  // raised to it.
  _max = std::max(min, max);
  SetValue(_value);
  // SetValue returns early when the value still fits, yet its place has moved: 5 stands at 0.5 in
  // 0 to 10 but at 0.25 in 0 to 20.
  Show();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  SetValue(_value);
}

float Slider::Clamp(float value) const {
  // std::clamp would pass NaN on, so it becomes the minimum first.
  if (std::isnan(value)) value = _min;
  value = std::clamp(value, _min, _max);
  if (_wholeNumbers) value = std::round(value);
  return value;
}

void Slider::Awake() {
  Selectable::Awake();
  _value = Clamp(_value);
  Show();
}

void Slider::OnRectChanged() { Show(); }

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != 0 || !IsInteractable()) return;
  Focus(data);
  FromPointer(data);
}

// Without the threshold even a small movement of the pointer counts as a drag and moves the value.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  FromPointer(data);
}

bool Slider::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::Down || !IsInteractable()) return false;
  int axis = slide::Axis(_direction);
  int step = 0;
  if (axis == 0 && key.key == keys::kRight) step = 1;
  if (axis == 0 && key.key == keys::kLeft) step = -1;
  if (axis == 1 && key.key == keys::kUp) step = 1;
  if (axis == 1 && key.key == keys::kDown) step = -1;
  if (step == 0) return false;
  if (slide::Reversed(_direction)) step = -step;
  // A tenth of the range for each key press, so 5 for a range of 0 to 50; whole numbers move by
  // one.
  float amount = _wholeNumbers ? 1.0F : (_max - _min) * 0.1F;
  SetValue(_value + static_cast<float>(step) * amount);
  return true;
}

void Slider::FromPointer(const PointerEventData& data) {
  // The handle moves within its parent's rectangle, so that it never leaves the track.
  RectTransform* area = nullptr;
  if (Node* handle = _handle.Get(); handle != nullptr && handle->Parent() != nullptr) {
    area = RectTransform::Find(*handle->Parent());
  } else if (Node* fill = _fill.Get(); fill != nullptr && fill->Parent() != nullptr) {
    area = RectTransform::Find(*fill->Parent());
  }
  // Also reached when the parent chosen above has no rectangle of its own.
  if (area == nullptr) area = &RectTransform::Of(OwnerNode());
  SetNormalizedValue(slide::Fraction(*area, data.position, _direction));
}

void Slider::Show() {
  int axis = slide::Axis(_direction);
  bool reversed = slide::Reversed(_direction);
  float n = NormalizedValue();
  if (RectTransform* fill = RectOf(_fill)) {
    glm::vec2 min{0}, max{1};
    // With n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed, and the handle stands at
    // 0.3 or 0.7.
    if (reversed) {
      min[axis] = 1.0F - n;
    } else {
      max[axis] = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = RectOf(_handle)) {
    glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
    min[axis] = max[axis] = reversed ? 1.0F - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::Describe(Fields<Slider>& f) {
  f.Optional("fill", &Slider::_fill)
      .Optional("handle", &Slider::_handle)
      .Optional("direction", &Slider::_direction)
      .Optional("minValue", &Slider::_min)
      .Optional("maxValue", &Slider::_max)
      .Optional("wholeNumbers", &Slider::_wholeNumbers)
      .Optional("value", &Slider::_value)
      .Optional("onValueChanged", &Slider::onValueChanged);
}

}  // namespace orvik::platform
