#include "features/bank/server_offers/server_offers_view.h"

#include <algorithm>
#include <utility>

#include "features/loot/loot_list_container.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/url_opener.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::features::bank {

namespace {

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (platform::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void ServerOfferStandardItem::SetData(const ServerOfferCellData& data, std::function<generic::DateTime()> now,
                                      std::function<std::string(double)> format) {
  _offerId = data.Id;
  _now = std::move(now);
  _format = std::move(format);
  if (platform::Graphic* bg = _buyBg.Get()) bg->SetColor(data.Ticket ? _ticketColor : _normalColor);
  SetText(_title, data.Title);
  SetText(_curPrice, data.Price);
  Show(_oldPriceGroup, !data.OldPriceTitle.empty());
  SetText(_oldPriceTitle, data.OldPriceTitle);
  SetText(_oldPrice, data.OldPrice);
  Show(_oldPriceStrike, data.OldPriceStruck);
  Show(_discountGroup, !data.Discount.empty());
  SetText(_discount, data.Discount);
  Show(_limitGroup, !data.Limit.empty());
  SetText(_limit, data.Limit);
  _till = data.Till;
  UpdateTimer();
  if (loot::LootListContainer* list = _loot.Get()) {
    const generic::Ref<ServerOfferStandardItem> self(this);
    list->SetData(data.Loot, _lootHeightLimit, [self](std::int32_t id, config::LootType type) {
      if (ServerOfferStandardItem* cell = self.Get()) cell->LootClick.Dispatch(id, type);
    });
  }
}

void ServerOfferStandardItem::Update(const platform::FrameTime&) { UpdateTimer(); }

void ServerOfferStandardItem::UpdateTimer() {
  if (!_till || !_now) {
    _till.reset();
    Show(_timerGroup, false);
    return;
  }
  const double seconds = (*_till - _now()).TotalSeconds();
  if (seconds <= 0) {
    // The countdown has run out: it hides until the offer is filled again.
    _till.reset();
    Show(_timerGroup, false);
    return;
  }
  Show(_timerGroup, true);
  SetText(_timer, _format ? _format(seconds) : std::string());
}

void ServerOfferStandardItem::Describe(platform::Fields<ServerOfferStandardItem>& f) {
  using C = ServerOfferStandardItem;
  f.Optional("_title", &C::_title)
      .Optional("_curPrice", &C::_curPrice)
      .Optional("_oldPriceGroup", &C::_oldPriceGroup)
      .Optional("_oldPriceTitle", &C::_oldPriceTitle)
      .Optional("_oldPrice", &C::_oldPrice)
      .Optional("_oldPriceStrike", &C::_oldPriceStrike)
      .Optional("_discountGroup", &C::_discountGroup)
      .Optional("_discount", &C::_discount)
      .Optional("_limitGroup", &C::_limitGroup)
      .Optional("_limit", &C::_limit)
      .Optional("_timerGroup", &C::_timerGroup)
      .Optional("_timer", &C::_timer)
      .Optional("_buyBg", &C::_buyBg)
      .Optional("normalColor", &C::_normalColor)
      .Optional("ticketColor", &C::_ticketColor)
      .Optional("_loot", &C::_loot)
      .Optional("lootHeightLimit", &C::_lootHeightLimit)
      .Method("OnBuyClick", &C::OnBuyClick);
}

void ServerOffersViewPortrait::OnInitialize() {
  if (platform::RecyclingList* list = _list.Get()) list->SetSource(this);
}

void ServerOffersViewPortrait::SetData(std::vector<ServerOfferCellData> cells, bool anyOffers,
                                       std::function<generic::DateTime()> now,
                                       std::function<std::string(double)> format) {
  _cells = std::move(cells);
  _now = std::move(now);
  _format = std::move(format);
  if (platform::RectTransform* sizer = _viewSizer.Get()) {
    glm::vec2 size = sizer->SizeDelta();
    sizer->SetSizeDelta({size.x, _cells.empty() ? _smallViewHeight : _bigViewHeight});
  }
  if (platform::RecyclingList* list = _list.Get()) {
    list->SetSource(this);
    list->ReloadData(true);
  }
  // An offer left out for want of a cell still counts as an offer.
  Show(_noOffers, !anyOffers);
}

void ServerOffersViewPortrait::SetNoOffers(const std::string& text, bool showLink, std::string url) {
  SetText(_noOffersText, text);
  _linkUrl = std::move(url);
  Show(_link, showLink && platform::IsOpenableUrl(_linkUrl));
}

bool ServerOffersViewPortrait::NoOffersShown() const {
  const platform::Node* node = _noOffers.Get();
  return node != nullptr && node->ActiveSelf();
}

void ServerOffersViewPortrait::OnLinkClick() {
  // Only a web address is ever handed to the desktop.
  if (platform::IsOpenableUrl(_linkUrl)) (void)platform::OpenUrl(_linkUrl);
}

int ServerOffersViewPortrait::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_cells.size());
}

float ServerOffersViewPortrait::CellSize(platform::RecyclingList&, int) { return _cellHeight; }

platform::RecyclingCell& ServerOffersViewPortrait::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  platform::RecyclingCell& cell = list.TakeCell(_offerCell, &isNew);
  if (auto* item = dynamic_cast<ServerOfferStandardItem*>(&cell)) {
    if (isNew) {
      item->BuyClick.Please(true, this, &ServerOffersViewPortrait::OnCellBuy);
      item->LootClick.Please(true, this, &ServerOffersViewPortrait::OnCellLoot);
    }
    item->SetData(_cells.at(static_cast<std::size_t>(index)), _now, _format);
  }
  return cell;
}

void ServerOffersViewPortrait::Describe(platform::Fields<ServerOffersViewPortrait>& f) {
  using V = ServerOffersViewPortrait;
  f.Optional("_list", &V::_list)
      .Required("offerCell", &V::_offerCell)
      .Optional("cellHeight", &V::_cellHeight)
      .Optional("_viewSizer", &V::_viewSizer)
      .Optional("smallViewHeight", &V::_smallViewHeight)
      .Optional("bigViewHeight", &V::_bigViewHeight)
      .Optional("_noOffers", &V::_noOffers)
      .Optional("_noOffersText", &V::_noOffersText)
      .Optional("_link", &V::_link)
      .Method("OnCloseClick", &V::OnCloseClick)
      .Method("OnLinkClick", &V::OnLinkClick);
}

}  // namespace orvik::features::bank
