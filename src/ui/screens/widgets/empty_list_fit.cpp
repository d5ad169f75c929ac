#include "ui/screens/widgets/empty_list_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {
namespace {

bool Near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 1e-3F; }

}  // namespace

EmptyListFit::Placement EmptyListFit::Planned() const {
  Placement out;
  platform::Node* picture = _picture.Get();
  platform::Node* place = OwnerNode().Parent();
  if (picture == nullptr || place == nullptr || !OwnerNode().ActiveInHierarchy()) return out;
  auto* image = picture->GetComponent<platform::CanvasImage>();
  if (image == nullptr) return out;
  const platform::Rect room = platform::RectTransform::Of(*place).LocalRect();
  const float height = room.height;
  const auto& line = platform::RectTransform::Of(OwnerNode());
  const auto& box = platform::RectTransform::Of(*picture);
  // The picture may reach past the line's margins to the place's own, less `_sideMargin` a side.
  const float width = std::max(line.Size().x, room.width - 2 * _sideMargin);
  if (height <= 0 || width <= 0) return out;
  // The line's text as it wraps in the line's width, no taller than the line's box may be.
  float text = 0.1F * height;
  if (auto* label = OwnerNode().GetComponent<platform::Label>())
    text = std::min(label->Measure(line.Size().x).y, _lineShare * height);
  // The picture's insets in its box: the gap over the line at its foot, none or little at its top.
  const float below = box.OffsetMin().y, above = -box.OffsetMax().y;
  // The height the place leaves the picture over the text and the margins.
  const float tallest = height * (1 - 2 * _edge) - text - below - above;
  // The picture's form for the place's shape: its tall one in a place much taller than wide; else, of
  // its square and wide ones, the one that leaves the narrowest bare band over it and under the line or
  // beside it, as a share of the place's height or width.
  std::string square = image->SpriteName();
  if (square.ends_with(TallSuffix)) square.resize(square.size() - TallSuffix.size());
  for (std::string_view suffix : WideSuffixes)
    if (square.ends_with(suffix)) square.resize(square.size() - suffix.size());
  const auto& resources = platform::CanvasResources::Shared();
  const platform::Sprite* drawn = nullptr;
  if (height >= _tallFrom * room.width) {
    out.sprite = square + std::string(TallSuffix);
    drawn = resources.FindSprite(out.sprite);
  } else if (tallest > 0) {
    float narrowest = 0;
    for (std::size_t i = 0; i <= WideSuffixes.size(); ++i) {
      const std::string name = i == 0 ? square : square + std::string(WideSuffixes[i - 1]);
      const platform::Sprite* form = resources.FindSprite(name);
      if (form == nullptr || form->size.x <= 0 || form->size.y <= 0) continue;
      const float high = std::min(tallest, width * form->size.y / form->size.x);
      const float band = std::max((height - high - text - below - above) / (2 * height),
                                  (room.width - high * form->size.x / form->size.y) / (2 * room.width));
      // A wider form only where it leaves a band narrower by a hundredth, so that a place between two
      // forms draws the larger picture.
      if (drawn == nullptr || band < narrowest - 0.01F) {
        drawn = form;
        narrowest = band;
        out.sprite = name;
      }
    }
  }
  if (drawn == nullptr) {
    out.sprite = square;
    drawn = resources.FindSprite(square);
  }
  const glm::vec2 native = drawn != nullptr ? drawn->size : image->NativeSize();
  if (native.x <= 0 || native.y <= 0) return out;
  // At its shape, as tall as the room allows and no wider than it.
  const float shown = std::min(tallest, width * native.y / native.x);
  if (shown <= 0) return out;
  // The picture and the line's text centred in the height; the line's box reaches down from the text's
  // top, no lower than near the place's foot.
  const float band = (height - shown - below - above - text) / 2;
  const float top = band + text;
  const float foot = std::max(0.02F * height, top - _lineShare * height);
  const float lineHeight = top - foot;
  if (lineHeight <= 0) return out;
  out.lineMin = {line.AnchorMin().x, foot / height};
  out.lineMax = {line.AnchorMax().x, top / height};
  out.boxMin = {box.AnchorMin().x, 1};
  out.boxMax = {box.AnchorMax().x, 1 + (shown + below + above) / lineHeight};
  // Its box as wide as it may be drawn, about the line's middle.
  const float reach = (width - line.Size().x) / 2;
  out.offsetMin = {-reach, below};
  out.offsetMax = {reach, -above};
  out.valid = true;
  return out;
}

void EmptyListFit::Fit() {
  const Placement planned = Planned();
  if (!planned.valid) return;
  auto* image = _picture->GetComponent<platform::CanvasImage>();
  if (image->SpriteName() != planned.sprite) image->SetSpriteName(planned.sprite);
  auto& line = platform::RectTransform::Of(OwnerNode());
  auto& box = platform::RectTransform::Of(*_picture.Get());
  if (!Near(line.AnchorMin(), planned.lineMin) || !Near(line.AnchorMax(), planned.lineMax))
    line.SetAnchors(planned.lineMin, planned.lineMax);
  if (!Near(box.AnchorMin(), planned.boxMin) || !Near(box.AnchorMax(), planned.boxMax))
    box.SetAnchors(planned.boxMin, planned.boxMax);
  if (!Near(box.OffsetMin(), planned.offsetMin) || !Near(box.OffsetMax(), planned.offsetMax))
    box.SetOffsets(planned.offsetMin, planned.offsetMax);
}

std::string EmptyListFit::Misplaced() const {
  const Placement planned = Planned();
  if (!planned.valid) return {};
  const auto* image = _picture->GetComponent<platform::CanvasImage>();
  if (image->SpriteName() != planned.sprite)
    return "the picture " + image->SpriteName() + " is drawn where its place asks for " + planned.sprite;
  const auto& line = platform::RectTransform::Of(OwnerNode());
  const auto& box = platform::RectTransform::Of(*_picture.Get());
  if (!Near(line.AnchorMin(), planned.lineMin) || !Near(line.AnchorMax(), planned.lineMax))
    return "the line stands against an old height of its place";
  if (!Near(box.AnchorMax(), planned.boxMax) || !Near(box.OffsetMin(), planned.offsetMin) ||
      !Near(box.OffsetMax(), planned.offsetMax))
    return "the picture is sized for an old shape of its place";
  return {};
}

void EmptyListFit::Describe(platform::Fields<EmptyListFit>& f) {
  f.Required("_picture", &EmptyListFit::_picture)
      .Optional("_lineShare", &EmptyListFit::_lineShare)
      .Optional("_edge", &EmptyListFit::_edge)
      .Optional("_sideMargin", &EmptyListFit::_sideMargin)
      .Optional("_tallFrom", &EmptyListFit::_tallFrom);
}

}  // namespace orvik::ui
