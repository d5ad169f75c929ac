/*
 * Measures the room between the frame's bottom edge and this node's bottom, decides from it
 * whether the picture shows, and sizes the picture and its content to fit. `Planned` does the
 * measuring and changes nothing; `Place` applies its result and `Misplaced` compares the scene
 * with it, so the two share one set of rules. The node's foot has to be settled before measuring,
 * since it moves the bottom that the room is counted from.
 */
#include "ui/screens/widgets/picture_under_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/orientation/orientation.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

bool PictureUnderList::Shown() const {
  const auto* picture = _picture.Get();
  return picture != nullptr && picture->ActiveSelf();
}

float PictureUnderList::Smallest() const {
  // A frame drawn scaled draws its rows so: the picture is no smaller than they would have it.
  const platform::Node* frame = _frame.Get();
  const float scale = frame != nullptr ? frame->LocalScale().y : 1.0F;
  const float smallest = _wideSmallest > 0 && engine::OR::Landscape() ? _wideSmallest : _smallest;
  return smallest * std::max(1.0F, scale);
}

// The tighter of the two sides decides. With a margin of 12 and an aspect of 0.8, a room 300 high
// and 200 wide gives min(276, 176 / 0.8 = 220) = 220, so the content becomes 176 by 220.
float PictureUnderList::Tallest(float height, float width) const {
  return std::min(height - 2 * _margin, (width - 2 * _margin) / _aspect);
}

// This asks about room alone and leaves `_wanted` out. The gap comes off first: with the default
// sizes and an unscaled frame, a height of 180 leaves 164, and 140 inside the margins, which is
// just enough if the width allows it.
bool PictureUnderList::FitsIn(float height) const {
  auto* place = platform::RectTransform::Find(OwnerNode());
  if (place == nullptr) return false;
  const float width = place->LocalRect().width;
  return Tallest(height - _gap, width) >= Smallest();
}

PictureUnderList::Placement PictureUnderList::Planned() const {
  auto* place = platform::RectTransform::Find(OwnerNode());
  auto* frame = _frame ? platform::RectTransform::Find(*_frame.Get()) : nullptr;
  if (place == nullptr || frame == nullptr) return {};
  // The frame's bottom edge in this node's own space, where y runs up.
  float edge = std::numeric_limits<float>::max();
  for (const auto& corner : frame->WorldCorners())
    edge = std::min(edge, place->WorldToLocal(glm::vec2(corner.x, corner.y)).y);
  const platform::Rect own = place->LocalRect();
  Placement planned;
  // A frame ending above this node's top gives no more than the node's own height. With the bottom
  // at -300, the edge at 100 and a gap of 16, the height is 384.
  planned.height = std::min(edge, own.Top()) - _gap - own.y;
  planned.tall = Tallest(planned.height, own.width);
  planned.shown = _wanted && planned.tall >= Smallest();
  // The upper limit comes after the choice to show, so it cannot hide the picture, and it gives
  // way to the lower one: a largest of 200 against a smallest of 210 yields 210.
  if (planned.shown && _largest > 0) planned.tall = std::min(planned.tall, std::max(_largest, Smallest()));
  return planned;
}

void PictureUnderList::PlaceTheFoot() {
  auto* place = platform::RectTransform::Find(OwnerNode());
  const platform::Node* without = _without.Get();
  if (place == nullptr || without == nullptr || _footWithout <= 0) return;
  // The authored foot is read once, before the first change; read later, it could be the
  // `_footWithout` that an earlier call had set.
  if (!_authoredFoot) _authoredFoot = place->OffsetMin().y;
  const float foot = without->ActiveSelf() ? *_authoredFoot : _footWithout;
  if (std::abs(place->OffsetMin().y - foot) > 0.01F)
    place->SetOffsets(glm::vec2(place->OffsetMin().x, foot), place->OffsetMax());
}

void PictureUnderList::Place() {
  PlaceTheFoot();
  auto* place = platform::RectTransform::Find(OwnerNode());
  auto* frame = _frame ? platform::RectTransform::Find(*_frame.Get()) : nullptr;
  auto* picture = _picture ? platform::RectTransform::Find(*_picture.Get()) : nullptr;
  if (place == nullptr || frame == nullptr || picture == nullptr) return;
  const Placement planned = Planned();
  if (_picture->ActiveSelf() != planned.shown) _picture->SetActive(planned.shown);
  if (!planned.shown) return;
  // Anchored to the node's bottom edge and stretched across its width, the picture has a top
  // offset equal to its height, which `Misplaced` relies on.
  picture->SetAnchors(glm::vec2(0, 0), glm::vec2(1, 0));
  picture->SetOffsets(glm::vec2(0, 0), glm::vec2(0, planned.height));
  if (auto* content = _content ? platform::RectTransform::Find(*_content.Get()) : nullptr)
    content->SetSize(glm::vec2(planned.tall * _aspect, planned.tall));
}

std::string PictureUnderList::Misplaced() const {
  auto* place = platform::RectTransform::Find(OwnerNode());
  auto* frame = _frame ? platform::RectTransform::Find(*_frame.Get()) : nullptr;
  auto* picture = _picture ? platform::RectTransform::Find(*_picture.Get()) : nullptr;
  // `Place` does nothing when one of these is absent, so there is nothing to report either.
  if (place == nullptr || frame == nullptr || picture == nullptr) return {};
  const Placement planned = Planned();
  const bool shown = _picture->ActiveSelf();
  if (shown != planned.shown)
    return planned.shown ? "the picture is hidden where the frame leaves it room"
                         : "the picture shows where the frame leaves it no room, or none is wanted";
  if (!shown) return {};
  constexpr float Slack = 0.5F;
  const auto off = [](float a, float b) { return std::abs(a - b) > Slack; };
  if (off(picture->OffsetMax().y, planned.height) || off(picture->OffsetMin().y, 0))
    return "the picture stands " + std::to_string(picture->OffsetMax().y) + " high where the frame leaves " +
           std::to_string(planned.height);
  return {};
}

void PictureUnderList::Describe(platform::Fields<PictureUnderList>& f) {
  f.Required("frame", &PictureUnderList::_frame)
      .Required("picture", &PictureUnderList::_picture)
      .Optional("content", &PictureUnderList::_content)
      .Optional("aspect", &PictureUnderList::_aspect)
      .Optional("gap", &PictureUnderList::_gap)
      .Optional("margin", &PictureUnderList::_margin)
      .Optional("smallest", &PictureUnderList::_smallest)
      .Optional("wideSmallest", &PictureUnderList::_wideSmallest)
      .Optional("largest", &PictureUnderList::_largest)
      .Optional("without", &PictureUnderList::_without)
      .Optional("footWithout", &PictureUnderList::_footWithout);
}

}  // namespace orvik::ui
