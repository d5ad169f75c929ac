/*
 * Moves a box beside its target, or across the middle of the screen, keeping it inside the
 * screen's margins. FollowLayout works from bounds the layout has already computed: it finds the
 * wanted centre in world units, compares it with the centre as drawn, and adds the difference to
 * the anchored position in the box's own units. Each call starts from the current placement, so a
 * box already in place is left alone.
 */
#include "ui/screens/widgets/screen_place.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

// The screen as the root canvas the node is drawn on covers it.
platform::Rect ScreenOf(platform::Node& node) {
  platform::Canvas* canvas = node.GetComponentInParent<platform::Canvas>(platform::Search::IncludeInactive);
  if (canvas != nullptr) canvas = canvas->RootCanvas();
  return canvas != nullptr ? platform::RectTransform::Of(canvas->OwnerNode()).WorldBounds()
                           : platform::Rect{};
}

// `centre` moved so that a box of `size` about it stands within `screen`; a box larger than the screen
// keeps its middle on the screen's.
glm::vec2 Within(glm::vec2 centre, glm::vec2 size, const platform::Rect& screen) {
  // The centre is what gets clamped, so half the size comes off each edge: on a screen from 0 to
  // 800 a box 200 wide may be centred from 100 to 700. For a larger box low exceeds high, a range
  // std::clamp must not be given.
  const glm::vec2 low = screen.Min() + size / 2.0F, high = screen.Max() - size / 2.0F;
  return {low.x <= high.x ? std::clamp(centre.x, low.x, high.x) : screen.Center().x,
          low.y <= high.y ? std::clamp(centre.y, low.y, high.y) : screen.Center().y};
}

}  // namespace

void ScreenPlace::SetBeside(const platform::Node* target) {
  _beside = generic::Ref<platform::Node>(const_cast<platform::Node*>(target));
}

void ScreenPlace::FollowLayout() {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  if (rect == nullptr || !OwnerNode().ActiveInHierarchy()) return;
  // Taken once, before the first shift below; taken later, it would record a place this method had
  // chosen.
  if (!_authored) _authored = rect->AnchoredPosition();
  const platform::Node* beside = _beside.Get();
  const platform::RectTransform* target =
      beside != nullptr && beside->ActiveInHierarchy() ? platform::RectTransform::Find(*beside) : nullptr;
  if (target == nullptr && !_middle) {
    if (rect->AnchoredPosition() != *_authored) rect->SetAnchoredPosition(*_authored);
    return;
  }
  const platform::Rect box = rect->WorldBounds();
  const glm::vec2 local = rect->Size();
  // Both sizes must be above zero, as their ratio is the scale that divides the shift.
  if (box.Empty() || local.x <= 0 || local.y <= 0) return;
  platform::Rect screen = ScreenOf(OwnerNode());
  if (screen.Empty()) return;
  screen = {screen.x + _margin, screen.y + _margin, screen.width - 2 * _margin, screen.height - 2 * _margin};
  const glm::vec2 size = box.Size();
  glm::vec2 wanted = box.Center();
  if (target != nullptr) {
    const platform::Rect at = target->WorldBounds();
    const glm::vec2 half = size / 2.0F;
    const std::array<glm::vec2, 4> sides{{{at.x - _gap - half.x, at.Center().y},
                                          {at.Right() + _gap + half.x, at.Center().y},
                                          {at.Center().x, at.y - _gap - half.y},
                                          {at.Center().x, at.Top() + _gap + half.y}}};
    // The first side whose box, moved along that side into the screen, still clears the target.
    wanted = Within(sides[0], size, screen);
    // On a screen starting at 0 with a margin of 12, take a target from x 100 to 200, a gap of 16
    // and a box 300 wide: the left side clamps to centre 162 and covers the target, the right
    // side's 366 clears it. If no side clears, the left one stays chosen.
    for (const glm::vec2 side : sides) {
      const glm::vec2 in = Within(side, size, screen);
      const platform::Rect placed{in.x - half.x, in.y - half.y, size.x, size.y};
      const bool clear = placed.Right() <= at.x + 0.5F || placed.x >= at.Right() - 0.5F ||
                         placed.Top() <= at.y + 0.5F || placed.y >= at.Top() - 0.5F;
      if (clear) {
        wanted = in;
        break;
      }
    }
  } else {
    wanted = Within({screen.Center().x, box.Center().y}, size, screen);
  }
  const glm::vec2 shift = wanted - box.Center();
  // Half a unit of slack keeps rounding from rewriting the position on every frame.
  if (std::abs(shift.x) <= 0.5F && std::abs(shift.y) <= 0.5F) return;
  // The shift in the box's own units: its drawn size against its own.
  const glm::vec2 scale(box.width / local.x, box.height / local.y);
  rect->SetAnchoredPosition(rect->AnchoredPosition() + shift / scale);
}

void ScreenPlace::Describe(platform::Fields<ScreenPlace>& f) {
  f.Optional("_gap", &ScreenPlace::_gap)
      .Optional("_margin", &ScreenPlace::_margin)
      .Optional("_middle", &ScreenPlace::_middle);
}

}  // namespace orvik::ui
