/*
 * Fills the marketplace's listing cells from MarketLot records. MarketLotScrollItem passes the
 * item, count and price to the MarketLotBaseItem it refers to, picks its colours by the Own flag
 * and keeps the listing's id for its click event. MarketLotSelfItem runs that same step first and
 * then adds the deposit, the proceeds and a countdown, which needs a clock handed in through
 * SetTimer.
 */
#include "features/market/views/market_cells.h"

#include <cmath>

#include "features/loot/craft_loot_ui_item.h"
#include "features/market/views/market_forms.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::market {

namespace {

std::string Format(std::string_view key, std::string value) {
  return localization::Localization::Shared().Format(key, {std::move(value)});
}

}  // namespace

// Being optional, a colour left out of the template keeps the default given in the class.
void MarketLotColors::Describe(platform::Fields<MarketLotColors>& f) {
  using C = MarketLotColors;
  f.Optional("selfBg", &C::_selfBg)
      .Optional("selfNameBg", &C::_selfNameBg)
      .Optional("othersBg", &C::_othersBg)
      .Optional("othersNameBg", &C::_othersNameBg);
}

void MarketLotBaseItem::SetData(const std::shared_ptr<const model::LootUIItemData>& data,
                                std::int64_t quantity, std::int64_t price) {
  if (auto* item = _lootItem.Get()) item->SetData(data, nullptr, true);
  // Without item data the name is cleared rather than left alone, so a reused cell does not show
  // the previous listing's name.
  platform::SetText(_name, data ? data->Title : std::string());
  platform::SetText(_quantity, Format("TRADE_SEARCH_WIDGET_COUNT", std::to_string(quantity)));
  // Amounts of doubloons read as the purse and the buy button write them, grouped in thousands.
  platform::SetText(
      _price, Format("TRADE_SEARCH_WIDGET_PRICE", generic::BigNumber::Grouped(static_cast<double>(price))));
  // The price covers the whole lot, so the price per item has to be derived from both price and
  // quantity.
  platform::SetText(_unitPrice, Format("TRADE_SEARCH_WIDGET_ADV", forms::UnitPrice(price, quantity)));
}

void MarketLotBaseItem::Describe(platform::Fields<MarketLotBaseItem>& f) {
  using B = MarketLotBaseItem;
  f.Optional("_lootItem", &B::_lootItem)
      .Required("_name", &B::_name)
      .Required("_quantity", &B::_quantity)
      .Required("_price", &B::_price)
      .Optional("_unitPrice", &B::_unitPrice);
}

void MarketLotScrollItem::Awake() {
  if (auto* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &MarketLotScrollItem::OnClick));
}

void MarketLotScrollItem::SetData(const model::MarketLot& offer) {
  // OnClick dispatches this id, so a cell reused for another listing has to be given the new one
  // here or it would open the old one.
  _lotId = offer.Id;
  if (auto* base = _baseItem.Get()) base->SetData(offer.LootData, offer.Quantity, offer.Price);
  _ownColors = offer.Own;
  // Starts out as white on white, which is what the backgrounds get when the template has no
  // colours component.
  MarketLotColors::ColorGroup group;
  if (auto* colors = _colors.Get()) group = offer.Own ? colors->SelfLot() : colors->OthersLot();
  if (auto* bg = _bg.Get()) bg->SetColor(group.BgColor);
  if (auto* nameBg = _nameBg.Get()) nameBg->SetColor(group.NameBgColor);
}

void MarketLotScrollItem::Describe(platform::Fields<MarketLotScrollItem>& f) {
  using S = MarketLotScrollItem;
  f.Required("_baseItem", &S::_baseItem)
      .Optional("_bg", &S::_bg)
      .Optional("_nameBg", &S::_nameBg)
      .Optional("_colors", &S::_colors)
      .Optional("_button", &S::_button)
      .Method("OnClick", &S::OnClick);
}

// The base version runs first, as it fills the item part, the colours and the id.
void MarketLotSelfItem::SetData(const model::MarketLot& offer) {
  MarketLotScrollItem::SetData(offer);
  _expiresAt = offer.ExpiresAt;
  platform::SetText(_deposit, Format("TRADE_CREATE_DEPOSIT",
                                     generic::BigNumber::Grouped(static_cast<double>(offer.Deposit))));
  // Both are 32-bit on the wire and the server keeps the commission below the price.
  const auto proceeds = static_cast<std::int32_t>(static_cast<std::uint32_t>(offer.Price) -
                                                  static_cast<std::uint32_t>(offer.Comission));
  // A price of 1000 with a commission of 50 shows 950; the deposit has its own label and is not
  // part of this sum.
  platform::SetText(_youGet, Format("TRADE_SELF_WIDGET_YOU_GET",
                                    generic::BigNumber::Grouped(static_cast<double>(proceeds))));
  UpdateTimer();
}

// SetData and SetTimer both end in UpdateTimer, so they may come in either order: the time appears
// once both the expiry and the clock are known.
void MarketLotSelfItem::SetTimer(MarketClock currentTime) {
  _clock = std::move(currentTime);
  UpdateTimer();
}

void MarketLotSelfItem::UpdateTimer() {
  // An empty std::function throws when called, so without a clock the label is blanked instead.
  if (!_clock) {
    platform::SetText(_timeLeft, {});
    return;
  }
  double seconds = (_expiresAt - _clock()).TotalSeconds();
  // A listing may pass its expiry while still on screen; it then shows zero rather than a negative
  // time. With 90 seconds left the value stays 90, and 5 seconds after expiry -5 becomes 0.
  if (seconds < 0) seconds = 0;
  platform::SetText(_timeLeft, Format("TRADE_OFFERS_WIDGET_TIMER",
                                      ui::UIHelper::FormatTimer(seconds, 3, [](std::string_view key) {
                                        return localization::Localization::Shared().Get(key);
                                      })));
}

// Names only the labels added by this class; those of the base cell are in
// MarketLotScrollItem::Describe.
void MarketLotSelfItem::Describe(platform::Fields<MarketLotSelfItem>& f) {
  using S = MarketLotSelfItem;
  f.Required("_timeLeft", &S::_timeLeft).Optional("_deposit", &S::_deposit).Optional("_youGet", &S::_youGet);
}

}  // namespace orvik::features::market
