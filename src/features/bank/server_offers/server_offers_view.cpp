/*
 * Shows offers in a recycling list, with a cell layout picked by offer kind, and fits the frame's
 * height to the rows. SetData filters the offers and reloads the list, which asks back for the
 * count, heights and cells through the source methods, so _scrollData and _contentsData must stay
 * matched by index. Clicks in cells leave through the view's own events. The context has to be set
 * before the data, since new cells and the empty message take it from the view.
 */
#include "features/bank/server_offers/server_offers_view.h"

#include <algorithm>
#include <utility>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/url_opener.h"
#include "platform/templates/fields.h"

namespace orvik::features::bank {

void OfferKindLayout::Describe(platform::Fields<OfferKindLayout>& f) {
  f.Required("kind", &OfferKindLayout::Kind).Required("layout", &OfferKindLayout::Layout);
}

const platform::TemplateRef* OfferKindToLayoutMapper::Find(model::ServerOfferKind kind) {
  // The index is built at the first lookup, so later changes to _items would go unseen. Entries
  // with an empty layout are skipped before try_emplace: for one kind listed as empty, A, B, index
  // 1 is stored and A is used. The returned pointer points into _items and lasts only while that
  // vector is unchanged.
  if (!_built) {
    for (std::size_t i = 0; i < _items.size(); ++i)
      if (_items[i].Layout) _itemsDict.try_emplace(_items[i].Kind, i);
    _built = true;
  }
  const auto found = _itemsDict.find(kind);
  return found == _itemsDict.end() ? nullptr : &_items[found->second].Layout;
}

float OfferKindToLayoutMapper::Height(model::ServerOfferKind kind) {
  if (const auto known = _heights.find(kind); known != _heights.end()) return known->second;
  const platform::TemplateRef* layout = Find(kind);
  float height = 0;
  if (layout != nullptr) {
    if (const platform::RectTransform* rect = platform::RectTransform::Find(layout->Prototype()))
      height = rect->SizeDelta().y;
  }
  // A height of 0 is stored too, so a kind without a layout is not searched for again.
  _heights.emplace(kind, height);
  return height;
}

void OfferKindToLayoutMapper::Describe(platform::Fields<OfferKindToLayoutMapper>& f) {
  f.Optional("items", &OfferKindToLayoutMapper::_items);
}

// The link flag and the context are read only here, so a change to either while the message is up
// appears at the next Show. Without a context the label shows the bare key.
void NoOffersWidget::Show() {
  if (platform::Node* link = _link.Get()) link->SetActive(_showLink);
  if (platform::Label* text = _baseTxt.Get()) {
    const std::string_view key = _showLink ? "OFFERS_NO_OFFERS_WEB" : "OFFERS_NO_OFFERS";
    text->SetText(_context ? _context->Text(key) : std::string(key));
  }
  if (platform::Node* root = _root.Get()) root->SetActive(true);
}

void NoOffersWidget::Hide() {
  if (platform::Node* root = _root.Get()) root->SetActive(false);
}

bool NoOffersWidget::Shown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

void NoOffersWidget::OnLinkClick() {
  if (!_context) return;
  // Only a web address is ever handed to the desktop, whatever the texts say.
  const std::string url = _context->Text("OFFERS_NO_OFFERS_WEB_LINK");
  if (platform::IsOpenableUrl(url)) (void)platform::OpenUrl(url);
}

void NoOffersWidget::Describe(platform::Fields<NoOffersWidget>& f) {
  f.Optional("_root", &NoOffersWidget::_root)
      .Optional("_link", &NoOffersWidget::_link)
      .Optional("_baseTxt", &NoOffersWidget::_baseTxt)
      .Method("OnLinkClick", &NoOffersWidget::OnLinkClick);
}

void ServerOffersViewPortrait::OnInitialize() { Init(); }

void ServerOffersViewPortrait::Init() {
  // Both OnInitialize and SetData come through here, so the list has its source before the first
  // reload whichever runs first.
  if (_inited) return;
  _inited = true;
  if (platform::RecyclingList* list = _list.Get()) list->SetSource(this);
}

void ServerOffersViewPortrait::SetContext(ServerOfferCellContextPtr context) {
  // Cells that already exist keep the context they were given; only cells made later take this
  // one.
  _context = std::move(context);
  if (NoOffersWidget* none = _noOffers.Get()) none->SetContext(_context);
}

void ServerOffersViewPortrait::SetData(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& data,
    const std::vector<std::vector<model::PackInfoUIItemData>>& contentsInfo) {
  Init();
  _scrollData.clear();
  _contentsData.clear();
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Both lists grow together after this check, which keeps them matched: if B of offers A, B, C
    // has no layout, C moves to index 1 of both lists while its preview is still read from
    // contentsInfo[2]. CellAt relies on this filter when it dereferences the offer and its layout.
    if (!data[i] || _mapper.Find(data[i]->Kind()) == nullptr) continue;
    _scrollData.push_back(data[i]);
    _contentsData.push_back(i < contentsInfo.size() ? contentsInfo[i]
                                                    : std::vector<model::PackInfoUIItemData>{});
  }
  platform::RecyclingList* list = _list.Get();
  // Reloaded before the sizing below, which needs the content length of the new rows.
  if (list != nullptr) list->ReloadData(true);
  if (platform::RectTransform* sizer = _viewSizer.Get()) {
    // The frame is as tall as the offers' rows and what it keeps around them (its title, its button
    // and margins), from the short frame of the line that there are none up to the big one, where
    // more offers scroll.
    const glm::vec2 size = sizer->SizeDelta();
    float height = _smallViewHeight;
    if (!_scrollData.empty()) {
      height = _bigViewHeight;
      // Without a measurable list the frame stays at its big height. Otherwise, with a frame of
      // 1000 and a list view of 800, the surroundings take 200: rows of 500 give 700, rows of 1500
      // are cut to 1000, and rows of 100 are raised to 360 under the default limits. std::clamp
      // needs the small height to be no greater than the big one.
      if (list != nullptr && list->ViewLength() > 0) {
        const float chrome = size.y - list->ViewLength();
        height = std::clamp(chrome + list->ContentLength(), _smallViewHeight, _bigViewHeight);
      }
    }
    sizer->SetSizeDelta({size.x, height});
  }
  // An offer left out for want of a layout still counts as an offer.
  if (NoOffersWidget* none = _noOffers.Get()) {
    if (data.empty())
      none->Show();
    else
      none->Hide();
  }
}

void ServerOffersViewPortrait::SetShowWebLink(bool show) {
  if (NoOffersWidget* none = _noOffers.Get()) none->SetShowLink(show);
}

bool ServerOffersViewPortrait::NoOffersShown() const {
  const NoOffersWidget* none = _noOffers.Get();
  return none != nullptr && none->Shown();
}

int ServerOffersViewPortrait::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_scrollData.size());
}

float ServerOffersViewPortrait::CellSize(platform::RecyclingList&, int index) {
  // The height depends on the kind alone, so a cell's contents do not change its row.
  return _mapper.Height(_scrollData.at(static_cast<std::size_t>(index))->Kind());
}

platform::RecyclingCell& ServerOffersViewPortrait::CellAt(platform::RecyclingList& list, int index) {
  const auto i = static_cast<std::size_t>(index);
  model::IRealServerOfferDto& offer = *_scrollData.at(i);
  bool isNew = false;
  platform::RecyclingCell& cell = list.TakeCell(*_mapper.Find(offer.Kind()), &isNew);
  if (IServerOfferScrollItem* item = FindOfferItem(cell.OwnerNode())) {
    // A reused cell already has its context and handlers, so these are set once. Offer and
    // contents are set every time, because the cell may have last shown another offer.
    if (isNew) {
      item->SetContext(_context);
      item->BuyClick().Please(true, this, &ServerOffersViewPortrait::OnCellBuy);
      item->LootClick().Please(true, this, &ServerOffersViewPortrait::OnCellLoot);
    }
    item->SetData(offer);
    item->SetContent(_contentsData.at(i));
  }
  return cell;
}

void ServerOffersViewPortrait::Describe(platform::Fields<ServerOffersViewPortrait>& f) {
  using V = ServerOffersViewPortrait;
  // Only the layouts are required; the optional references may be empty, which is why each use of
  // them checks for null.
  f.Optional("_list", &V::_list)
      .Required("offerLayouts", &V::_mapper)
      .Optional("_viewSizer", &V::_viewSizer)
      .Optional("smallViewHeight", &V::_smallViewHeight)
      .Optional("bigViewHeight", &V::_bigViewHeight)
      .Optional("_noOffers", &V::_noOffers)
      .Method("OnCloseClick", &V::OnCloseClick);
}

}  // namespace orvik::features::bank
