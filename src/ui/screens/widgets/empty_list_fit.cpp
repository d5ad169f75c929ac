#include "ui/screens/widgets/empty_list_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void EmptyListFit::LateUpdate(const platform::FrameTime&) { Fit(); }

void EmptyListFit::Fit() {
  platform::Node* picture = _picture.Get();
  platform::Node* place = OwnerNode().Parent();
  if (picture == nullptr || place == nullptr || !OwnerNode().ActiveInHierarchy()) return;
  const float height = platform::RectTransform::Of(*place).LocalRect().height;
  auto& line = platform::RectTransform::Of(OwnerNode());
  auto& box = platform::RectTransform::Of(*picture);
  // The picture may reach past the line's margins to the place's own, less `_sideMargin` a side.
  const float placeWidth = platform::RectTransform::Of(*place).LocalRect().width;
  const float width = std::max(line.Size().x, placeWidth - 2 * _sideMargin);
  const auto* image = picture->GetComponent<platform::CanvasImage>();
  if (height <= 0 || width <= 0 || image == nullptr) return;
  const glm::vec2 native = image->NativeSize();
  if (native.x <= 0 || native.y <= 0) return;
  // The picture's insets in its box: the gap over the line at its foot, none or little at its top.
  const float below = box.OffsetMin().y, above = -box.OffsetMax().y;
  const float lineHeight = _lineShare * height;
  // At its shape, as tall as the tallest box allows and no wider than the line.
  const float tallest = _pictureShare * height - below - above;
  const float drawn = std::min(tallest, width * native.y / native.x);
  if (drawn <= 0 || lineHeight <= 0) return;
  // The picture and the line's first lines (about a tenth of the place) centred in the height; never
  // lower than a picture of the tallest box stands.
  const float top = std::max(_lowestTop * height, (1.1F * height - drawn - below - above) / 2);
  const glm::vec2 lineMin{line.AnchorMin().x, top / height - _lineShare},
      lineMax{line.AnchorMax().x, top / height};
  const glm::vec2 boxMax{box.AnchorMax().x, 1 + (drawn + below + above) / lineHeight};
  const auto near = [](glm::vec2 a, glm::vec2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 1e-4F;
  };
  if (!near(line.AnchorMin(), lineMin) || !near(line.AnchorMax(), lineMax)) line.SetAnchors(lineMin, lineMax);
  if (!near(box.AnchorMax(), boxMax)) box.SetAnchors({box.AnchorMin().x, 1}, boxMax);
  // Its box as wide as it may be drawn, about the line's middle.
  const float reach = (width - line.Size().x) / 2;
  const glm::vec2 offsetMin{-reach, below}, offsetMax{reach, -above};
  if (!near(box.OffsetMin(), offsetMin) || !near(box.OffsetMax(), offsetMax))
    box.SetOffsets(offsetMin, offsetMax);
}

void EmptyListFit::Describe(platform::Fields<EmptyListFit>& f) {
  f.Required("_picture", &EmptyListFit::_picture)
      .Optional("_lineShare", &EmptyListFit::_lineShare)
      .Optional("_lowestTop", &EmptyListFit::_lowestTop)
      .Optional("_pictureShare", &EmptyListFit::_pictureShare)
      .Optional("_sideMargin", &EmptyListFit::_sideMargin);
}

}  // namespace orvik::ui
