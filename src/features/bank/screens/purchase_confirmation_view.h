// The purchase confirmation's popup: what is bought, its title and description, and one buy button
// that buys the thing, buys the missing currency first, or cannot buy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/loot/pack_info_data.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
// Declarations are enough here, because the header uses these types only through Ref or by
// reference; the source file includes the full ones. Color is held by value and needs its real
// header.
class Button;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::loot {
class LootListContainer;
}

namespace orvik::features::bank {

// The mediator subscribes to the events and calls the setters; the view keeps just what it needs
// to answer a click.
class PurchaseConfirmationView final : public ui::InteractableView {
 public:
  // Sent with the ID and type of the clicked contents row.
  generic::Enevt<std::int32_t, config::LootType> LootClicked;
  // Carries the ID given to SetReadyToBuy, unchanged, so that the receiver can match it with its
  // own data.
  generic::Enevt<std::string> BuyProduct;
  // Carries the ID of the proposed currency lot, not of the product the player came for.
  generic::Enevt<std::int32_t> BuyCurrency;
  generic::Enevt<> CloseBtnClick;

  void SetCommonData(const std::vector<model::PackInfoUIItemData>& packInfoItems, const std::string& title,
                     const std::string& info);
  // Each of the next three setters replaces the whole button state, so they can be called in any
  // order and repeatedly.
  void SetReadyToBuy(std::string productId, const std::string& price, config::LootType currencyType);
  void SetCantBuy(const std::string& price, config::LootType currencyType);
  void SetBuyCurrency(std::int32_t currencyLotId, const std::string& price, config::LootType currencyType,
                      const std::string& currencyDescr, const std::string& currencyPrice,
                      const std::string& currencyNeed, const std::string& currencyCanBuy);
  bool CanBuy() const { return _canBuy; }
  // Empty unless the last state set was the ready one.
  const std::string& ProductId() const { return _productId; }
  // 0 unless a currency lot is being proposed.
  std::int32_t CurrencyLotId() const { return _currencyLotId; }

  void OnBuyClick();
  // The buy button's face colour for a price in `currencyType`: each currency its own, a ticket and
  // real money the cash colour, anything else the bottles'.
  platform::Color GetBuyBtnColors(config::LootType currencyType) const;
  void OnCloseClick() { CloseBtnClick.Dispatch(); }
  static void Describe(platform::Fields<PurchaseConfirmationView>& f);

 private:
  void SetupBuyButton(const std::string& price, config::LootType currencyType, bool canBuy);
  void ShowCurrencyTexts(bool shown);
  void OnLootRow(std::int32_t id, config::LootType type) { LootClicked.Dispatch(id, type); }

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _infoGroup;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Label> _price;
  generic::Ref<platform::Node> _currencyDescrGroup;
  generic::Ref<platform::Label> _currencyDescrTxt;
  generic::Ref<platform::Label> _currencyPriceTxt;
  generic::Ref<platform::Label> _currencyNeedTxt;
  generic::Ref<platform::Label> _currencyCanBuyTxt;
  generic::Ref<loot::LootListContainer> _lootListContainer;
  // Handed to the loot list together with the rows. Like the colours below, it is a default that a
  // layout can replace through Describe.
  float _heightLimit = 320;
  platform::Color _backgroundColorBottles{0.33F, 0.5F, 0.8F, 1};
  platform::Color _backgroundColorShards{0.3F, 0.7F, 0.5F, 1};
  platform::Color _backgroundColorSouls{0.58F, 0.4F, 0.78F, 1};
  platform::Color _backgroundColorTomato{0.8F, 0.35F, 0.3F, 1};
  platform::Color _backgroundColorVoids{0.5F, 0.3F, 0.7F, 1};
  platform::Color _backgroundColorCash{0.36F, 0.62F, 0.27F, 1};
  platform::Color _priceColor{1, 1, 1, 1};
  // Used for an unbuyable price when the button does not grey its own caption.
  platform::Color _priceDisabledColor{0.6F, 0.58F, 0.55F, 1};
  // The button's face and its shade.
  generic::Ref<platform::Graphic> _priceButtonFace;
  generic::Ref<platform::Graphic> _priceButtonShade;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Button> _closeBtn;

  // The target of the next click; at most one of this and the lot ID below is set.
  std::string _productId;
  std::int32_t _currencyLotId = 0;
  // Starts false, so a click before any state has been set does nothing.
  bool _canBuy = false;
};

}  // namespace orvik::features::bank
