// The small buy panel of the boss siege screen: an offer's picture, title, description and price
// (with the price before a discount), and back and buy.
#pragma once

#include <cstdint>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::sieges {

class BossSiegeBuyItemsPopup final : public platform::Component {
 public:
  generic::Enevt<> BackClicked, BuyClicked;

  void Show();
  void Hide();
  bool IsShown() const;
  // A bank lot: its texts, picture, price and discount.
  void SetData(const config::IBankItemInfo& itemInfo, const std::string& currencyIcon, bool enough);
  void SetData(const std::string& titleKey, const std::string& descKey, const std::string& iconId,
               std::int64_t price, const std::string& currencyIcon, bool enough, const std::string& prevPrice,
               double discount);

  void Awake() override;
  static void Describe(platform::Fields<BossSiegeBuyItemsPopup>& f);

 private:
  generic::Ref<platform::Node> _root, _oldPriceRoot, _discountRoot;
  generic::Ref<platform::Label> _title, _description, _price, _oldPrice, _discount;
  generic::Ref<gui::ImageBind> _icon, _currencyIcon;
  generic::Ref<gui::ActionButton> _buyButton, _backButton;
};

}  // namespace orvik::features::sieges
