/*
 * Draws the purchase popup and turns its clicks into events, without knowing what a purchase
 * involves. SetCommonData fills the contents and texts, and one of SetReadyToBuy, SetBuyCurrency
 * or SetCantBuy then sets the button's state. That state lives in _productId, _currencyLotId and
 * _canBuy, which OnBuyClick reads to decide which event to send, if any. Widgets are held through
 * references that may be empty, so each one is checked before use and a layout may leave some out.
 */
#include "features/bank/screens/purchase_confirmation_view.h"

#include "features/loot/loot_list_container.h"
#include "gui/widgets/price_plates.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::features::bank {

namespace {

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

// Switches the label's whole node, so a hidden label is inactive and not merely blank.
void Show(const generic::Ref<platform::Label>& label, bool shown) {
  if (platform::Label* l = label.Get()) l->OwnerNode().SetActive(shown);
}

}  // namespace

void PurchaseConfirmationView::SetCommonData(const std::vector<model::PackInfoUIItemData>& packInfoItems,
                                             const std::string& title, const std::string& info) {
  if (loot::LootListContainer* list = _lootListContainer.Get()) {
    // The row callback may outlive this popup inside the list, so it holds a Ref and checks it on
    // each click instead of keeping a bare this.
    const generic::Ref<PurchaseConfirmationView> self(this);
    list->SetData(packInfoItems, _heightLimit, [self](std::int32_t id, config::LootType type) {
      if (PurchaseConfirmationView* view = self.Get()) view->OnLootRow(id, type);
    });
  }
  SetText(_title, title);
  SetText(_info, info);
  // An empty description hides the whole group, so no empty frame is left around the text.
  if (platform::Node* group = _infoGroup.Get()) group->SetActive(!info.empty());
}

void PurchaseConfirmationView::SetReadyToBuy(std::string productId, const std::string& price,
                                             config::LootType currencyType) {
  // The lot ID and the product ID are never both set: each of the three state setters clears at
  // least one, so a click cannot act on a target left from an earlier state.
  _currencyLotId = 0;
  _productId = std::move(productId);
  SetupBuyButton(price, currencyType, true);
  if (platform::Node* group = _currencyDescrGroup.Get()) group->SetActive(false);
  ShowCurrencyTexts(false);
}

// Clears both targets as well as disabling the button, so nothing stays behind that a click could
// buy.
void PurchaseConfirmationView::SetCantBuy(const std::string& price, config::LootType currencyType) {
  if (platform::Node* group = _currencyDescrGroup.Get()) group->SetActive(false);
  SetupBuyButton(price, currencyType, false);
  _currencyLotId = 0;
  _productId.clear();
  ShowCurrencyTexts(false);
}

void PurchaseConfirmationView::SetBuyCurrency(std::int32_t currencyLotId, const std::string& price,
                                              config::LootType currencyType, const std::string& currencyDescr,
                                              const std::string& currencyPrice,
                                              const std::string& currencyNeed,
                                              const std::string& currencyCanBuy) {
  _currencyLotId = currencyLotId;
  // OnBuyClick looks at the product first, so a product ID left here would make the click buy the
  // product instead of the missing currency.
  _productId.clear();
  SetText(_currencyDescrTxt, currencyDescr);
  SetText(_currencyPriceTxt, currencyPrice);
  // The group goes on here and off in the other two setters, because the popup can move between
  // states while it is open, for instance after the currency has been bought.
  if (platform::Node* group = _currencyDescrGroup.Get()) group->SetActive(true);
  SetupBuyButton(price, currencyType, true);
  SetText(_currencyNeedTxt, currencyNeed);
  SetText(_currencyCanBuyTxt, currencyCanBuy);
  ShowCurrencyTexts(true);
}

void PurchaseConfirmationView::ShowCurrencyTexts(bool shown) {
  Show(_currencyNeedTxt, shown);
  Show(_currencyCanBuyTxt, shown);
}

// Shared by the three state setters, so that interactability, caption colour, plate and _canBuy
// change together.
void PurchaseConfirmationView::SetupBuyButton(const std::string& price, config::LootType currencyType,
                                              bool canBuy) {
  platform::Button* button = _buyButton.Get();
  if (button != nullptr) button->SetInteractable(canBuy);
  // The disabled look greys the caption with the plate; only a button drawn without it shows the price
  // in its disabled colour, so that the caption is darkened once.
  const bool greyed = button != nullptr && button->DrawsDisabledLook();
  if (platform::Label* label = _price.Get()) {
    label->SetText(price);
    // An unbuyable price keeps its normal colour if the button greys itself, and takes the
    // disabled colour if it does not or if there is no button.
    label->SetColor(canBuy || greyed ? _priceColor : _priceDisabledColor);
  }
  // A currency with a plate of its own shows its price on that plate, as every screen does; the others
  // tint the white plate in their colours.
  gui::LayPricePlate(_priceButtonFace.Get(), _priceButtonShade.Get(), currencyType,
                     GetBuyBtnColors(currencyType));
  _canBuy = canBuy;
}

platform::Color PurchaseConfirmationView::GetBuyBtnColors(config::LootType currencyType) const {
  switch (currencyType) {
    case config::LootType::Soul:
      return _backgroundColorSouls;
    case config::LootType::GreenShard:
      return _backgroundColorShards;
    case config::LootType::VoidShard:
      return _backgroundColorVoids;
    case config::LootType::Tomato:
      return _backgroundColorTomato;
    // A ticket claims an offer that is otherwise paid with real money, so both share one colour.
    case config::LootType::InappTicket:
    case config::LootType::Cash:
      return _backgroundColorCash;
    default:
      return _backgroundColorBottles;
  }
}

void PurchaseConfirmationView::OnBuyClick() {
  // Checked in addition to the button's own interactable state, so a click that arrives by another
  // way still buys nothing.
  if (!_canBuy) return;
  if (!_productId.empty()) {
    // A product ID is set only in the ready state. Without one, a lot ID above 0 means the
    // proposed currency is bought, and 0 means there is nothing to send.
    BuyProduct.Dispatch(_productId);
  } else if (_currencyLotId > 0) {
    BuyCurrency.Dispatch(_currencyLotId);
  }
}

// Registers members under string names. The strings are separate from the C++ names, so renaming a
// member must leave its string as it is, or a layout that uses the old name no longer reaches it.
void PurchaseConfirmationView::Describe(platform::Fields<PurchaseConfirmationView>& f) {
  using P = PurchaseConfirmationView;
  f.Optional("_title", &P::_title)
      .Optional("_infoGroup", &P::_infoGroup)
      .Optional("_info", &P::_info)
      .Optional("_price", &P::_price)
      .Optional("_currencyDescrGroup", &P::_currencyDescrGroup)
      .Optional("_currencyDescrTxt", &P::_currencyDescrTxt)
      .Optional("_currencyPriceTxt", &P::_currencyPriceTxt)
      .Optional("_currencyNeedTxt", &P::_currencyNeedTxt)
      .Optional("_currencyCanBuyTxt", &P::_currencyCanBuyTxt)
      .Optional("_lootListContainer", &P::_lootListContainer)
      .Optional("_heightLimit", &P::_heightLimit)
      .Optional("_backgroundColorBottles", &P::_backgroundColorBottles)
      .Optional("_backgroundColorShards", &P::_backgroundColorShards)
      .Optional("_backgroundColorSouls", &P::_backgroundColorSouls)
      .Optional("_backgroundColorTomato", &P::_backgroundColorTomato)
      .Optional("_backgroundColorVoids", &P::_backgroundColorVoids)
      .Optional("_backgroundColorCash", &P::_backgroundColorCash)
      .Optional("_priceColor", &P::_priceColor)
      .Optional("_priceDisabledColor", &P::_priceDisabledColor)
      .Optional("_priceButtonFace", &P::_priceButtonFace)
      .Optional("_priceButtonShade", &P::_priceButtonShade)
      .Optional("_buyButton", &P::_buyButton)
      .Optional("_closeBtn", &P::_closeBtn)
      .Method("OnBuyClick", &P::OnBuyClick)
      .Method("OnCloseClick", &P::OnCloseClick);
}

}  // namespace orvik::features::bank
