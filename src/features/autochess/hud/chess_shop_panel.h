// The match HUD's shop: the heroes offered, their prices against the player's money, the lock and the
// experience and reroll buttons.
#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}
namespace orvik::ui {
class CurveAnimation;
}

namespace orvik::features::autochess {

class ChessShopPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _shopRoot;
  generic::Ref<ui::CurveAnimation> _showCurve;

  bool ShopActive() const;
  void ToggleShop(bool value);

  static void Describe(platform::Fields<ChessShopPanel>& f);
};

}  // namespace orvik::features::autochess
