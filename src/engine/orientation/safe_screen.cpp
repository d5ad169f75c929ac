/*
 * Fits a panel to the safe area by moving its top and bottom offsets, trying again frame by frame
 * until the sizes and the scale are usable. UpdRect only marks the work as pending; Update then
 * calls Upd until it reports that it is done. Upd remembers the screen size, area and scale of its
 * last fit, so a request on an unchanged screen ends without touching the offsets.
 */
#include "engine/orientation/safe_screen.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/orientation/canvas_setup.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {
namespace {

bool Differs(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  // The distance is squared, so offsets less than 0.00001 apart count as equal.
  return glm::dot(d, d) >= 0.0000000001f;
}

}  // namespace

platform::Rect SafeScreen::GetArea() { return screen::SafeArea(); }
glm::vec2 SafeScreen::GetScreenSize() { return screen::Size(); }

void SafeScreen::UpdRect() {
  // Cleared even when the panel is inactive and nothing gets queued: OnEnable sees the flag and
  // asks again.
  Updated = false;
  if (OwnerNode().ActiveSelf() && OwnerNode().ActiveInHierarchy() && Enabled()) _pending = true;
}

bool SafeScreen::Upd(std::uint64_t frame) {
  if (Updated) return true;
  if (!_transform) _transform = OwnerNode().GetComponent<platform::RectTransform>();
  if (!_transform) return false;
  // One fit a frame at most; a further request in the same frame stays pending until the next.
  if (frame == _updFrame) return false;
  platform::Rect area = GetArea();
  glm::vec2 size = GetScreenSize();
  if (area.width <= 0 || area.height <= 0 || size.x <= 0 || size.y <= 0) return false;
  float scale = OwnerNode().LossyScale().y;
  glm::vec2 panel = _transform->Size();
  if (panel.x <= 0 || panel.y <= 0 || scale < Delta) return false;
  // A canvas not yet scaled shows a scale of exactly 1 the first time; wait for the real one.
  if (_lossyScale != 1 && scale > 1 - Delta && scale < 1 + Delta) {
    _lossyScale = scale;
    return false;
  }
  _lossyScale = scale;
  if (Compare(size, _size) && Compare(scale, _prevScale) && Compare(area, _area)) return true;
  _size = size;
  _area = area;
  _updFrame = frame;
  _prevScale = scale;

  // The area is measured from the bottom, so the top inset is what remains above it: a height of
  // 2400 with an area of 2240 starting at 60 leaves 100. The landscape layout takes no top inset.
  float top = OR::Landscape() ? 0 : size.y - area.height - area.y;
  if (top > 0) {
    // Offsets are in the panel's units, so pixels are divided by the scale: 100 pixels at scale 2
    // become -50.
    glm::vec2 wanted{_transform->OffsetMax().x, -top / scale};
    if (Differs(wanted, _transform->OffsetMax())) _transform->SetOffsets(_transform->OffsetMin(), wanted);
  }
  if (area.height < size.y || area.y > 0) {
    glm::vec2 wanted{_transform->OffsetMin().x, area.y / scale};
    if (Differs(wanted, _transform->OffsetMin())) _transform->SetOffsets(wanted, _transform->OffsetMax());
  }
  Updated = true;
  return true;
}

void SafeScreen::Awake() {
  if (onAwake) UpdRect();
  // Held until OnDestroy rather than OnDisable, so that a disabled panel still learns that its fit
  // is out of date.
  CanvasSetup::OnUpdated().Subscribe(this, &SafeScreen::UpdRect);
}

void SafeScreen::Start() {
  // A panel with no option set is fitted from here.
  if (onStart || (!onAwake && !onEnable)) UpdRect();
}

void SafeScreen::OnEnable() {
  if (onEnable || !Updated) UpdRect();
}

void SafeScreen::Update(const platform::FrameTime& time) {
  if (!_pending) return;
  if (Upd(time.frame) || Updated) _pending = false;
}

void SafeScreen::OnDestroy() { CanvasSetup::OnUpdated().Unsubscribe(this, &SafeScreen::UpdRect); }

void SafeScreen::Describe(platform::Fields<SafeScreen>& f) {
  f.Optional("onAwake", &SafeScreen::onAwake)
      .Optional("onStart", &SafeScreen::onStart)
      .Optional("onEnable", &SafeScreen::onEnable);
}

}  // namespace orvik::engine
