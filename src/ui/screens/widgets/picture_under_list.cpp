#include "ui/screens/widgets/picture_under_list.h"

#include <algorithm>
#include <limits>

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
  return _smallest * std::max(1.0F, scale);
}

float PictureUnderList::Tallest(float height, float width) const {
  return std::min(height - 2 * _margin, (width - 2 * _margin) / _aspect);
}

bool PictureUnderList::FitsIn(float height) const {
  auto* place = platform::RectTransform::Find(OwnerNode());
  if (place == nullptr) return false;
  const float width = place->LocalRect().width;
  return Tallest(height - _gap, width) >= Smallest();
}

void PictureUnderList::LateUpdate(const platform::FrameTime&) { Place(); }

void PictureUnderList::Place() {
  auto* place = platform::RectTransform::Find(OwnerNode());
  auto* frame = _frame ? platform::RectTransform::Find(*_frame.Get()) : nullptr;
  auto* picture = _picture ? platform::RectTransform::Find(*_picture.Get()) : nullptr;
  if (place == nullptr || frame == nullptr || picture == nullptr) return;
  // The frame's bottom edge in this node's own space, where y runs up.
  float edge = std::numeric_limits<float>::max();
  for (const auto& corner : frame->WorldCorners())
    edge = std::min(edge, place->WorldToLocal(glm::vec2(corner.x, corner.y)).y);
  const platform::Rect own = place->LocalRect();
  const float height = std::min(edge, own.Top()) - _gap - own.y;
  float tall = Tallest(height, own.width);
  const bool shown = _wanted && tall >= Smallest();
  if (_picture->ActiveSelf() != shown) _picture->SetActive(shown);
  if (!shown) return;
  if (_largest > 0) tall = std::min(tall, std::max(_largest, Smallest()));
  picture->SetAnchors(glm::vec2(0, 0), glm::vec2(1, 0));
  picture->SetOffsets(glm::vec2(0, 0), glm::vec2(0, height));
  if (auto* content = _content ? platform::RectTransform::Find(*_content.Get()) : nullptr)
    content->SetSize(glm::vec2(tall * _aspect, tall));
}

void PictureUnderList::Describe(platform::Fields<PictureUnderList>& f) {
  f.Required("frame", &PictureUnderList::_frame)
      .Required("picture", &PictureUnderList::_picture)
      .Optional("content", &PictureUnderList::_content)
      .Optional("aspect", &PictureUnderList::_aspect)
      .Optional("gap", &PictureUnderList::_gap)
      .Optional("margin", &PictureUnderList::_margin)
      .Optional("smallest", &PictureUnderList::_smallest)
      .Optional("largest", &PictureUnderList::_largest);
}

}  // namespace orvik::ui
