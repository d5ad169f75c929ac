#include "features/autochess/hud/chess_shop_panel.h"

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

bool ChessShopPanel::ShopActive() const {
  const platform::Node* root = _shopRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

void ChessShopPanel::ToggleShop(bool value) {
  if (auto* root = _shopRoot.Get()) root->SetActive(value);
  if (!value) return;
  if (auto* curve = _showCurve.Get()) curve->Play({});
}

void ChessShopPanel::Describe(platform::Fields<ChessShopPanel>& f) {
  f.Required("_shopRoot", &ChessShopPanel::_shopRoot).Optional("_showCurve", &ChessShopPanel::_showCurve);
}

}  // namespace orvik::features::autochess
