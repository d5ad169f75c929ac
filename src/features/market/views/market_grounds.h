// The grounds of the marketplace's layers: each panel and form stands on a ground that takes the taps
// meant for what lies beneath it. The screens' veils dim what lies beneath once, from the top open
// layer's ground, however many layers are open.
#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::market {

// Marks a layer's ground, a graphic that covers the screen under the layer, which stays while the
// layer's panel gives way to another standing in its place.
class MarketGround final : public platform::Component {
 public:
  static void Describe(platform::Fields<MarketGround>& f);
};

}  // namespace orvik::features::market
