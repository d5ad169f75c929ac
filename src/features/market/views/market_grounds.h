// The grounds of the marketplace's layers: each panel and form stands on a ground that takes the taps
// meant for what lies beneath it, and the market dims what lies beneath once, from the ground of the
// layer on top, however many layers are open.
#pragma once

#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Graphic;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::market {

// Marks a layer's ground, a graphic that covers the screen under the layer; the colour it was given
// in the layout is the dim it lays while its layer is the top one.
class MarketGround final : public platform::Component {
 public:
  void Awake() override;
  // Lays its dim, or none while a layer above it lays the one dim.
  void Lay(bool dim);
  static void Describe(platform::Fields<MarketGround>& f);

 private:
  platform::Color _dim{0, 0, 0, 0};
  bool _read = false;
};

// The grounds under a node in the order they are drawn, and the one rule between them: of the
// grounds whose layers are open, the last drawn lays its dim; the first, the screen's own over the
// game, always does, and the layers between lay none.
class MarketGrounds {
 public:
  void Collect(platform::Node& root);
  void Arrange() const;

 private:
  std::vector<generic::Ref<MarketGround>> _grounds;
};

}  // namespace orvik::features::market
