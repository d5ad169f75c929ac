/*
 * Converts a value and a size into the anchors of a handle on its track, and turns presses, drags
 * and arrow keys back into a value. Input goes through SetValue, which snaps the value, redraws
 * with Show and then invokes the listeners. OnPointerDown leaves in _grab the place where the
 * handle was taken, and OnDrag reads it, so a drag builds on the press before it. Drawing and
 * pointer handling both use HandleFraction, which keeps the handle under the pointer.
 */
#include "platform/widgets/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::platform {

void Scrollbar::SetValue(float value, bool notify) {
  value = Snap(value);
  // The comparison comes after snapping, so a small drag that rounds to the same step neither
  // redraws nor notifies.
  if (value == _value) return;
  _value = value;
  Show();
  if (notify) onValueChanged.Invoke(_value);
}

void Scrollbar::SetSize(float size) {
  size = std::isnan(size) ? 1.0F : std::clamp(size, 0.0F, 1.0F);
  if (size == _size) return;
  _size = size;
  Show();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  _steps = std::max(0, steps);
  SetValue(_value);
}

void Scrollbar::SetDirection(SlideDirection direction) {
  _direction = direction;
  Show();
}

float Scrollbar::HandleFraction() const { return std::max(_size, std::min(_minHandle, 1.0F)); }

float Scrollbar::Snap(float value) const {
  // std::clamp lets NaN through, and NaN equals nothing, so SetValue would see a change on each
  // call.
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, 0.0F, 1.0F);
  // With 5 steps the stops lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2, which gives 0.5.
  if (_steps > 1) value = std::round(value * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
  return value;
}

RectTransform* Scrollbar::Track() const {
  Node* handle = _handle.Get();
  if (handle != nullptr && handle->Parent() != nullptr) {
    if (RectTransform* track = RectTransform::Find(*handle->Parent())) return track;
  }
  return RectTransform::Find(OwnerNode());
}

void Scrollbar::Awake() {
  Selectable::Awake();
  _value = Snap(_value);
  Show();
}

void Scrollbar::OnRectChanged() { Show(); }

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != 0 || !IsInteractable() || ShowsAll()) return;
  RectTransform* track = Track();
  if (track == nullptr) return;
  float at = slide::Fraction(*track, data.position, _direction);
  float handle = HandleFraction();
  // The handle travels only over the track it leaves free: value 0.5 with a handle of 0.2 covers
  // 0.4 to 0.6.
  float start = _value * (1.0F - handle);
  if (at >= start && at <= start + handle) {
    _grab = at - start;
    return;
  }
  // A press on the track beside the handle moves it a page towards the press.
  _grab = handle * 0.5F;
  // The value spans only the hidden part, so a page is the size over the rest: 0.2 / 0.8 = 0.25,
  // four pages from end to end.
  float page = _size > 0 && _size < 1 ? _size / (1.0F - _size) : 0.1F;
  SetValue(_value + (at < start ? -page : page));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable() || ShowsAll()) return;
  RectTransform* track = Track();
  float handle = HandleFraction();
  // A minimum handle size of 1 or more fills the track, and the division below would be by zero.
  if (track == nullptr || handle >= 1) return;
  float at = slide::Fraction(*track, data.position, _direction);
  SetValue((at - _grab) / (1.0F - handle));
}

bool Scrollbar::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::Down || !IsInteractable() || ShowsAll()) return false;
  int axis = slide::Axis(_direction);
  int step = 0;
  if (axis == 0 && key.key == keys::kRight) step = 1;
  if (axis == 0 && key.key == keys::kLeft) step = -1;
  if (axis == 1 && key.key == keys::kUp) step = 1;
  if (axis == 1 && key.key == keys::kDown) step = -1;
  if (step == 0) return false;
  // In a reversed direction the minimum lies at the right or top, so the right or up key lowers
  // the value.
  if (slide::Reversed(_direction)) step = -step;
  float amount = _steps > 1 ? 1.0F / static_cast<float>(_steps - 1) : 0.1F;
  SetValue(_value + static_cast<float>(step) * amount);
  return true;
}

void Scrollbar::ShowTrack(bool shown) {
  Graphic* track = OwnerNode().GetComponent<Graphic>();
  if (track == nullptr) return;
  // Only a graphic that was turned off here is turned on again; one disabled elsewhere stays
  // disabled.
  if (!shown && track->Enabled()) {
    track->SetEnabled(false);
    _trackHidden = true;
  } else if (shown && _trackHidden) {
    track->SetEnabled(true);
    _trackHidden = false;
  }
}

void Scrollbar::Show() {
  ShowTrack(!ShowsAll());
  if (_handle.Get() == nullptr) return;
  // When the handle is the bar's own node, deactivating it would switch off the bar itself.
  if (_handle.Get() != &OwnerNode()) _handle.Get()->SetActive(!ShowsAll());
  RectTransform* handle = &RectTransform::Of(*_handle.Get());
  int axis = slide::Axis(_direction);
  float covered = HandleFraction();
  float start = _value * (1.0F - covered);
  float end = start + covered;
  // Mirrors the span: 0.2 to 0.4 becomes 0.6 to 0.8.
  if (slide::Reversed(_direction)) {
    float s = 1.0F - end;
    end = 1.0F - start;
    start = s;
  }
  glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
  min[axis] = start;
  max[axis] = end;
  min[1 - axis] = 0;
  max[1 - axis] = 1;
  handle->SetAnchors(min, max);
}

void Scrollbar::Describe(Fields<Scrollbar>& f) {
  f.Optional("handle", &Scrollbar::_handle)
      .Optional("direction", &Scrollbar::_direction)
      .Optional("value", &Scrollbar::_value)
      .Optional("handleSize", &Scrollbar::_size)
      .Optional("numberOfSteps", &Scrollbar::_steps)
      .Optional("minHandleSize", &Scrollbar::_minHandle)
      .Optional("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace orvik::platform
