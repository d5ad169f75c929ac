/*
 * Fills the cells of the server offer list and their small parts: buy button, discount, limit, old
 * price and timer. A cell first receives its context, which supplies texts and the clock, then the
 * offer through SetData and its loot rows through SetContent. The standard cell draws the common
 * layout, and forwarding cells wrap one, adding their own parts and passing its clicks on. Cells
 * are reused for other offers, so filling them must replace old values and must not subscribe
 * twice.
 */
#include "features/bank/server_offers/server_offer_cells.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/bank/bank_prices.h"
#include "config/loot/loot_base.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/bank/price_marks.h"
#include "features/loot/loot_list_container.h"
#include "generic/numbers/big_number.h"
#include "localization/localization_interface.h"
#include "model/offers/server_offers.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::bank {

using config::LootType;
using model::ServerOfferKind;

namespace {

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

// Switches a whole group, so its frame and captions vanish together with the value.
void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (platform::Node* n = node.Get()) n->SetActive(shown);
}

// A missing price becomes an empty text, which spares the callers a null check.
std::string SourcePrice(const std::shared_ptr<const config::BankItemPriceInfo>& price) {
  return price ? price->SourcePrice : std::string();
}

// Stands in for a cell that has no context. It is static, so references to it stay valid, and it
// is constant, so cells can share it.
const ServerOfferCellContext& NoContext() {
  static const ServerOfferCellContext none;
  return none;
}

}  // namespace

// Without a text source the key itself is shown, so a cell can still be drawn.
std::string ServerOfferCellContext::Text(std::string_view key) const {
  return Texts ? Texts->Get(key) : std::string(key);
}

std::string ServerOfferCellContext::Format(std::string_view key,
                                           const std::vector<std::string>& arguments) const {
  // The arguments are dropped in the fallback, because a bare key has no places for them.
  return Texts ? Texts->Format(key, arguments) : std::string(key);
}

std::string ServerOfferCellContext::Timer(double seconds) const {
  // The formatter gets its unit texts through Text, so timers follow the same source and the same
  // fallback as other captions.
  return ui::UIHelper::FormatTimer(seconds, 3, [this](std::string_view key) { return Text(key); });
}

void ServerOfferBuyBtn::Set(bool ticket) {
  // Sets the sprite in both cases, so a reused cell does not keep the ticket look from its
  // previous offer.
  if (platform::CanvasImage* bg = _bg.Get()) bg->SetSpriteName(ticket ? _ticketBg : _normalBg);
}

void ServerOfferBuyBtn::Describe(platform::Fields<ServerOfferBuyBtn>& f) {
  f.Optional("_bg", &ServerOfferBuyBtn::_bg)
      .Optional("_normalBg", &ServerOfferBuyBtn::_normalBg)
      .Optional("_ticketBg", &ServerOfferBuyBtn::_ticketBg);
}

// The sign comes from the caller and not from the number: 25 gives "-25%" for a discount and
// "+25%" for a bonus. Values below 1 give an empty text.
std::string ServerOfferDiscount::Text(std::int32_t discount, bool negative) {
  if (discount < 1) return {};
  return std::string(negative ? "-" : "+") + std::to_string(discount) + "%";
}

void ServerOfferDiscount::SetData(std::int32_t discount, bool negative) {
  // The group is switched on as well as off, since a reused cell may have hidden it for the offer
  // before.
  Show(_group, discount >= 1);
  if (discount >= 1) SetText(_discount, Text(discount, negative));
}

void ServerOfferDiscount::Describe(platform::Fields<ServerOfferDiscount>& f) {
  f.Optional("_group", &ServerOfferDiscount::_group).Optional("_discount", &ServerOfferDiscount::_discount);
}

// With 3 left of 10 the text is "3/10"; with none left the group is hidden and its text not
// touched.
void ServerOfferLimit::SetData(std::int32_t left, std::int32_t max) {
  Show(_group, left >= 1);
  if (left >= 1) SetText(_txt, std::to_string(left) + "/" + std::to_string(max));
}

void ServerOfferLimit::Describe(platform::Fields<ServerOfferLimit>& f) {
  f.Optional("_group", &ServerOfferLimit::_group).Optional("_txt", &ServerOfferLimit::_txt);
}

// Null means the offer has no old price and hides the group. An empty string is not null, so it
// would still show the group with its title.
void ServerOfferOldPrice::SetData(const std::string* price, const ServerOfferCellContext& context) {
  Show(_group, price != nullptr);
  if (price == nullptr) return;
  // The tags make the label draw the price struck through.
  SetText(_oldPrice, "<s>" + *price + "</s>");
  SetText(_title, context.Text("OFFER_NY2021_OLD_PRICE"));
}

// Puts ticket texts into the same two labels: the title tells the number of tickets, and the price
// line names what the offer would cost in money, without striking it through.
void ServerOfferOldPrice::SetForTicket(std::int32_t ticketsCount, const std::string& ticketInappPrice,
                                       const ServerOfferCellContext& context) {
  SetText(_title,
          context.Format("OFFER_UNI_TICKET_DES1", {generic::BigNumber::ShortenToString(ticketsCount)}));
  SetText(_oldPrice, context.Format("OFFER_UNI_TICKET_DES2", {ticketInappPrice}));
  Show(_group, true);
}

void ServerOfferOldPrice::Describe(platform::Fields<ServerOfferOldPrice>& f) {
  f.Optional("_group", &ServerOfferOldPrice::_group)
      .Optional("_title", &ServerOfferOldPrice::_title)
      .Optional("_oldPrice", &ServerOfferOldPrice::_oldPrice);
}

// Both members are set before Refresh, which needs the end time and the clock. Refreshing at once
// puts the right time on the label before the first frame, and hides the group again if the end
// has already passed.
void ServerOfferTimer::SetData(std::optional<generic::DateTime> till, ServerOfferCellContextPtr context) {
  _timerTill = till;
  _context = std::move(context);
  Show(_timerGroup, _timerTill.has_value());
  Refresh();
}

// Runs each frame, so the countdown moves without the offer being set again.
void ServerOfferTimer::Update(const platform::FrameTime&) { Refresh(); }

void ServerOfferTimer::Refresh() {
  if (!_timerTill) return;
  const ServerOfferCellContext& context = _context ? *_context : NoContext();
  const double seconds = (*_timerTill - context.UtcNow()).TotalSeconds();
  if (seconds <= 0) {
    Show(_timerGroup, false);
    // Forgetting the end time makes later frames return at the first check, until SetData brings a
    // new one.
    _timerTill.reset();
    return;
  }
  SetText(_timer, context.Timer(seconds));
}

void ServerOfferTimer::Describe(platform::Fields<ServerOfferTimer>& f) {
  f.Optional("_timerGroup", &ServerOfferTimer::_timerGroup).Optional("_timer", &ServerOfferTimer::_timer);
}

// Looks for the interface and not for a concrete class, so standard, forwarding and other cells
// are found alike. The first match in component order is returned, or null if there is none.
IServerOfferScrollItem* FindOfferItem(const platform::Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* item = dynamic_cast<IServerOfferScrollItem*>(&node.ComponentAt(i))) return item;
  return nullptr;
}

const ServerOfferCellContext& ServerOfferScrollItem::CellContext() const {
  return _context ? *_context : NoContext();
}

// Measured once and then kept, so a later change of the cell's size is not seen here.
float ServerOfferScrollItem::Height() {
  if (!_height) _height = platform::RectTransform::Of(OwnerNode()).LocalRect().height;
  return *_height;
}

// Derived cells call this first: it records which offer the cell stands for and picks the button's
// background.
void ServerOfferScrollItem::SetData(model::IRealServerOfferDto& offer) {
  _offerId = offer.Id();
  if (ServerOfferBuyBtn* button = _buyBtnWidget.Get()) button->Set(offer.TicketCount() > 0);
}

void ServerOfferScrollItem::SetActive(bool active) { OwnerNode().SetActive(active); }

void ServerOfferScrollItem::Describe(platform::Fields<ServerOfferScrollItem>& f) {
  f.Optional("_buyBtnWidget", &ServerOfferScrollItem::_buyBtnWidget)
      .Method("OnBuyClick", &ServerOfferScrollItem::OnBuyClick);
}

// The context has to be set before this call, because the texts are looked up here and are not
// renewed when the context changes later.
void ServerOfferStandardItem::SetData(model::IRealServerOfferDto& offer) {
  ServerOfferScrollItem::SetData(offer);
  const ServerOfferCellContext& context = CellContext();
  const std::string newPrice = SourcePrice(offer.NewPrice());
  const bool ticket = offer.TicketCount() >= 1;
  // A ticket offer is claimed, not paid for, so the button says so and the money price moves to
  // the old-price part below.
  SetText(_curPrice, ticket ? context.Text("OFFER_CLAIM") : newPrice);
  SetText(_title, context.Text(offer.TitleKey()));
  if (ServerOfferOldPrice* old = _oldPrice.Get()) {
    if (ticket) {
      old->SetForTicket(offer.TicketCount(), newPrice, context);
    } else {
      const auto oldPrice = offer.OldPrice();
      // Passes a pointer into the price object, which the local oldPrice keeps alive until the
      // call returns.
      old->SetData(oldPrice ? &oldPrice->SourcePrice : nullptr, context);
    }
  }
  if (ServerOfferTimer* timer = _timer.Get()) timer->SetData(offer.ActiveTill(), _context);
  if (ServerOfferDiscount* discount = _discount.Get()) discount->SetData(offer.Discount(), true);
  // The first number of the pair is what is left, the second the maximum.
  if (ServerOfferLimit* limit = _limit.Get()) limit->SetData(offer.Limit().first, offer.Limit().second);
}

void ServerOfferStandardItem::SetContent(const std::vector<model::PackInfoUIItemData>& content) {
  loot::LootListContainer* list = _loot.Get();
  // A layout that names no grid of its own lays the loot out in the list's grid.
  if (!_lootGrid && list != nullptr)
    _lootGrid = generic::Ref<platform::GridLayout>(
        list->OwnerNode().GetComponentInChildren<platform::GridLayout>(platform::Search::IncludeInactive));
  // The grid found in the list is kept in _lootGrid, so the search need not be repeated when the
  // cell is reused.
  platform::GridLayout* grid = _lootGrid.Get();
  if (grid == nullptr || list == nullptr) return;
  // Nothing to list leaves no empty box in the cell.
  list->OwnerNode().SetActive(!content.empty());
  // Four items stand as a square, two columns of two; any other count fills the rows.
  if (!_gridColumns) _gridColumns = grid->Columns();
  // The layout's own column count is remembered before the first change. With three columns, four
  // items switch the grid to 2, and a reuse with five items goes back to 3 instead of staying at
  // 2.
  grid->SetColumns(content.size() == 4 ? 2 : *_gridColumns);
  // No row callback is given, because clicks on the loot come through the list's OnLootClick
  // event, wired below.
  list->SetData(content, _lootHeightLimit, nullptr);
  // The flag keeps a reused cell from subscribing again, which would forward one click several
  // times.
  if (!_lootWired) {
    list->OnLootClick.Please(true, this, &ServerOfferStandardItem::ForwardLoot);
    _lootWired = true;
  }
}

// The height limit is registered without the leading underscore that the other names carry;
// layouts have to use exactly these strings.
void ServerOfferStandardItem::Describe(platform::Fields<ServerOfferStandardItem>& f) {
  using C = ServerOfferStandardItem;
  f.Optional("_title", &C::_title)
      .Optional("_curPrice", &C::_curPrice)
      .Optional("_timer", &C::_timer)
      .Optional("_discount", &C::_discount)
      .Optional("_limit", &C::_limit)
      .Optional("_oldPrice", &C::_oldPrice)
      .Optional("_loot", &C::_loot)
      .Optional("_lootGrid", &C::_lootGrid)
      .Optional("lootHeightLimit", &C::_lootHeightLimit);
}

// Here the button's price is in void shards and the money prices stand beside it as plain labels,
// so neither the ticket texts nor the old-price part of the standard cell are used.
void ServerOfferItemNY2021::SetData(model::IRealServerOfferDto& offer) {
  ServerOfferScrollItem::SetData(offer);
  const ServerOfferCellContext& context = CellContext();
  const auto& loot = offer.Loot();
  // Shows the amount of the first loot alone, shortened. An offer without loot clears the text, so
  // a reused cell does not keep an old amount.
  SetText(_descr, loot && !loot->empty() ? generic::BigNumber::ShortenToString(loot->front().Count()) : "");
  // The store's prices stand only where the store has them; an empty one leaves no gap.
  for (auto [label, text] : {std::pair{&_oldPrice, SourcePrice(offer.OldPrice())},
                             std::pair{&_curPrice, SourcePrice(offer.NewPrice())}}) {
    SetText(*label, text);
    // Also switches the label back on when a price is present, since the previous offer may have
    // hidden it.
    if (platform::Label* shown = label->Get()) shown->OwnerNode().SetActive(!text.empty());
  }
  SetText(_btnPrice, std::to_string(offer.LootPriceCount()) + " " + VoidShardButtonMark());
  SetText(_title, context.Text(offer.TitleKey()));
  if (ServerOfferTimer* timer = _timer.Get()) timer->SetData(offer.ActiveTill(), _context);
  if (ServerOfferDiscount* discount = _discount.Get()) discount->SetData(offer.Discount(), true);
}

// Completes the amount that SetData wrote with the icon of the first row; further rows are not
// shown.
void ServerOfferItemNY2021::SetContent(const std::vector<model::PackInfoUIItemData>& content) {
  const config::ILootBaseEntry* entry =
      content.empty() ? nullptr : content.front().LootInfo.LootEntry().get();
  // A row without a loot entry clears the icon instead of leaving the one of an earlier offer.
  SetText(_descrIcon, entry ? core::loot_popup::MakeTextSprite(entry) : "");
}

void ServerOfferItemNY2021::Describe(platform::Fields<ServerOfferItemNY2021>& f) {
  using C = ServerOfferItemNY2021;
  f.Optional("_title", &C::_title)
      .Optional("_descr", &C::_descr)
      .Optional("_descrIcon", &C::_descrIcon)
      .Optional("_oldPrice", &C::_oldPrice)
      .Optional("_curPrice", &C::_curPrice)
      .Optional("_btnPrice", &C::_btnPrice)
      .Optional("_timer", &C::_timer)
      .Optional("_discount", &C::_discount);
}

// Reports the wrapped cell's height as its own, or 0 when there is no wrapped cell.
float ForwardingOfferItem::Height() {
  ServerOfferStandardItem* standard = Standard();
  return standard ? standard->Height() : 0;
}

void ForwardingOfferItem::SetActive(bool active) {
  if (ServerOfferStandardItem* standard = Standard()) standard->SetActive(active);
}

// The context goes to the wrapped cell, which draws the texts; ServerOfferSwordItem also reads its
// clock from there.
void ForwardingOfferItem::SetContext(ServerOfferCellContextPtr context) {
  if (ServerOfferStandardItem* standard = Standard()) standard->SetContext(std::move(context));
}

const std::string& ForwardingOfferItem::OfferId() const {
  // The method returns a reference, so the empty answer has to outlive the call.
  static const std::string none;
  ServerOfferStandardItem* standard = Standard();
  return standard ? standard->OfferId() : none;
}

// Derived cells call this after setting their own parts or changing the offer, because the wrapped
// cell reads the offer at this moment.
void ForwardingOfferItem::FillStandard(model::IRealServerOfferDto& offer) {
  ServerOfferStandardItem* standard = Standard();
  if (standard == nullptr) return;
  standard->SetData(offer);
  // Once each: a reused cell is filled again and must not pass a click on twice.
  standard->LootClick().Please(false, this, &ForwardingOfferItem::OnLoot);
  // Pairs with the removal just before it, so exactly one subscription remains however often the
  // cell is filled.
  standard->LootClick().Please(true, this, &ForwardingOfferItem::OnLoot);
  standard->BuyClick().Please(false, this, &ForwardingOfferItem::OnBuy);
  standard->BuyClick().Please(true, this, &ForwardingOfferItem::OnBuy);
}

// Scales the remaining time to 0 to 180 and adds 20: the full countdown gives 200, half of it 110
// and its end 20. The clamp holds times outside the range at these limits, so the count never
// drops below 20.
std::int32_t ServerOfferSwordItem::ItemsLeft(double secondsToGo) {
  const double seconds = std::clamp(secondsToGo, 0.0, CountdownSeconds);
  return static_cast<std::int32_t>(std::floor(seconds / CountdownSeconds * 180)) + 20;
}

void ServerOfferSwordItem::SetData(model::IRealServerOfferDto& offer) {
  // An offer without an end stands at its full count.
  double seconds = CountdownSeconds;
  // Uses the wrapped cell's clock, so the count agrees with the timer that the same cell shows.
  if (ServerOfferStandardItem* standard = Standard(); standard && offer.ActiveTill())
    seconds = (*offer.ActiveTill() - standard->CellContext().UtcNow()).TotalSeconds();
  // Writes the limit into the offer itself, before FillStandard, because the standard cell takes
  // it from there. An offer without an end time shows "200/200".
  offer.SetLimit({ItemsLeft(seconds), 200});
  FillStandard(offer);
}

void ServerOfferSwordItem::SetContent(const std::vector<model::PackInfoUIItemData>& content) {
  if (ServerOfferStandardItem* standard = Standard()) standard->SetContent(content);
}

void ServerOfferSwordItem::Describe(platform::Fields<ServerOfferSwordItem>& f) {
  // The cast gives the member pointer the class that f describes, whichever class in the hierarchy
  // declares _standard.
  f.Optional("_standard", static_cast<generic::Ref<ServerOfferStandardItem> ServerOfferSwordItem::*>(
                              &ServerOfferSwordItem::_standard));
}

void ServerOfferTraderItemVar2::SetData(model::IRealServerOfferDto& offer) {
  // The earlier bottle count and the bonus exist only on the trader's own type, so both the kind
  // and the cast are checked; other offers go straight to the standard cell.
  if (offer.Kind() == ServerOfferKind::Trader3) {
    if (const auto* trader = dynamic_cast<const model::TraderOfferDto*>(&offer)) {
      SetText(_mainLootOldCount, generic::BigNumber::Grouped(static_cast<double>(trader->BottlesBefore)));
      // false asks for a plus sign: a bonus of 30 reads "+30%".
      if (ServerOfferDiscount* bonus = _bonus.Get()) bonus->SetData(trader->Bonus, false);
    }
  }
  FillStandard(offer);
}

// Takes the bottles out of the list and shows them as the main count. From rows of 500 bottles, a
// hero and a shard, the count shows 500 and the standard cell lists the other two.
void ServerOfferTraderItemVar2::SetContent(const std::vector<model::PackInfoUIItemData>& content) {
  std::vector<model::PackInfoUIItemData> rest;
  // Points into content, which the caller keeps alive for the whole call, so the row need not be
  // copied.
  const model::PackInfoUIItemData* bottles = nullptr;
  for (const model::PackInfoUIItemData& item : content) {
    const auto& entry = item.LootInfo.LootEntry();
    // A row without a loot entry has no type to test and stays in the list.
    if (entry && entry->Type() == LootType::Bottle)
      bottles = &item;
    else
      rest.push_back(item);
  }
  if (bottles != nullptr)
    SetText(_mainLootCount, generic::BigNumber::Grouped(static_cast<double>(bottles->LootInfo.MinCount())));
  // If bottles were the sole content, rest is empty and the standard cell hides its list.
  if (ServerOfferStandardItem* standard = Standard()) standard->SetContent(rest);
}

void ServerOfferTraderItemVar2::Describe(platform::Fields<ServerOfferTraderItemVar2>& f) {
  using C = ServerOfferTraderItemVar2;
  // As in ServerOfferSwordItem, the cast fits the wrapped cell's member pointer to this class; the
  // other members are this cell's own additions.
  f.Optional("_standard", static_cast<generic::Ref<ServerOfferStandardItem> C::*>(&C::_standard))
      .Optional("_bonus", &C::_bonus)
      .Optional("_mainLootOldCount", &C::_mainLootOldCount)
      .Optional("_mainLootCount", &C::_mainLootCount);
}

}  // namespace orvik::features::bank
