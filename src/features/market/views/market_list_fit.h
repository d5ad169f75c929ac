// A list panel of the marketplace as tall as its rows: a few lots or wishes, or the line that says there
// are none, stand in a short panel in the middle of the screen's height, and a long list takes the
// screen's height and scrolls. A panel whose rows a filter at its top changes keeps its top in place.
#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class RecyclingList;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::market {

// Sits on the panel's node, whose list of rows is `_list`; it keeps the panel's width and place across
// the screen as the layout gave them and sets its height from the rows.
class MarketListFit final : public platform::Component {
 public:
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<MarketListFit>& f);

 private:
  generic::Ref<platform::RecyclingList> _list;
  // The least height of the list's box, which holds the line shown when there are no rows.
  float _minListHeight = 240;
  // The room the panel leaves at the screen's top and foot.
  float _margin = 20;
  // Whether the panel stands at the screen's top rather than in the middle of its height, so that a
  // filter over its rows stays under the player's finger while they change.
  bool _top = false;
};

}  // namespace orvik::features::market
