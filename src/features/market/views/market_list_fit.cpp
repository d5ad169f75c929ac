/*
 * Resizes a list panel after each frame's updates so that it fits its rows, between a least height
 * and the room its parent leaves. Only the vertical anchors and offsets change.
 */
#include "features/market/views/market_list_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::features::market {

void MarketListFit::LateUpdate(const platform::FrameTime&) {
  platform::RecyclingList* list = _list.Get();
  platform::Node* place = OwnerNode().Parent();
  if (list == nullptr || place == nullptr) return;
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const float box = platform::RectTransform::Of(list->OwnerNode()).Size().y;
  // What the title, the buttons and the margins take beside the list's box, and what the box's own
  // frame takes beside the rows.
  const float chrome = rect.Size().y - box;
  const float frame = box - list->ViewLength();
  const float room = platform::RectTransform::Of(*place).LocalRect().height - 2 * _margin;
  // With a panel of 400, a box of 300, a view of 290, rows of 150 and a parent of 700, chrome is
  // 100, frame 10 and room 660; rows rises from 160 to the minimum 240, giving a height of 340.
  const float rows = std::max(list->ContentLength() + frame, _minListHeight);
  const float height = std::min(room, chrome + rows);
  if (height <= 0) return;
  const float anchor = _top ? 1.0F : 0.5F;
  const float upper = _top ? -_margin : height / 2;
  const glm::vec2 anchorMin{rect.AnchorMin().x, anchor}, anchorMax{rect.AnchorMax().x, anchor};
  const glm::vec2 offsetMin{rect.OffsetMin().x, upper - height}, offsetMax{rect.OffsetMax().x, upper};
  // Differences of up to half a unit are left alone, so a settled panel isn't laid out again every
  // frame.
  if (rect.AnchorMin() == anchorMin && rect.AnchorMax() == anchorMax &&
      std::abs(rect.OffsetMin().y - offsetMin.y) <= 0.5F &&
      std::abs(rect.OffsetMax().y - offsetMax.y) <= 0.5F)
    return;
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetOffsets(offsetMin, offsetMax);
}

void MarketListFit::Describe(platform::Fields<MarketListFit>& f) {
  f.Required("_list", &MarketListFit::_list)
      .Optional("minListHeight", &MarketListFit::_minListHeight)
      .Optional("margin", &MarketListFit::_margin)
      .Optional("top", &MarketListFit::_top);
}

}  // namespace orvik::features::market
