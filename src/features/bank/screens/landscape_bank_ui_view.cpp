#include "features/bank/screens/landscape_bank_ui_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/bank/bank_item_info.h"
#include "engine/split/platform_split.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/screens/bank_landscape_popup.h"
#include "gui/widgets/toggle_switchers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/popups/bank_confirmation_popup.h"

namespace orvik::features::bank {

using model::BankTab;

namespace {

// The rows a grid of this many lots has: two once they are more than three, else one of three columns.
constexpr std::size_t LotRows = 2;
constexpr std::size_t FewLots = 3;
// The most a row of few lots is drawn larger, and the share of the list's height it may take.
constexpr float FewLotsScale = 1.8F;
constexpr float FewLotsHeight = 0.8F;
// The share of the list's height a page of two rows that all stand in view may take.
constexpr float FittingPageHeight = 0.96F;
constexpr float RightPadding = 18;
// The hoard beside a page's one lot: its picture's width to its height, drawn as tall as the lot's cell,
// and the gap between them, in the grid's units.
constexpr float TreasuryAspect = 16.0F / 9.0F;
constexpr float TreasuryGap = 24;
// The hoard under a row of few lots that the list's width bounds: the least height it is drawn at where the
// row leaves that much under it, and the margin it keeps from the list's foot, in the grid's units.
constexpr float TreasuryUnderLeast = 150;
constexpr float TreasuryUnderMargin = 18;
constexpr float LonelyOfferRightPadding = 625;
// The offers' row ends as it begins, so that its last pair rests as whole as its first.
constexpr float OffersRightPadding = 6;
// Units a second past which a released row of offers goes on to the next offer in its direction.
constexpr float OfferFlickSpeed = 300;

// Shows a scroll arrow, able to be pressed, while its list goes on that way, and hides it otherwise.
void ShowArrow(platform::Button* arrow, bool scrolls) {
  if (arrow == nullptr) return;
  arrow->SetInteractable(scrolls);
  if (arrow->OwnerNode().ActiveSelf() != scrolls) arrow->OwnerNode().SetActive(scrolls);
}

}  // namespace

std::vector<std::pair<platform::Toggle*, BankTab>> LandscapeBankUIView::Toggles() const {
  return {{_currencyToggle.Get(), BankTab::Currency},
          {_heroesToggle.Get(), BankTab::Heroes},
          {_bonusesToggle.Get(), BankTab::Bonuses},
          {_offersToggle.Get(), BankTab::Offers}};
}

void LandscapeBankUIView::Wire(bool listen) {
  if (platform::Toggle* t = _currencyToggle.Get())
    t->onValueChanged.Listeners.Please(listen, this, &LandscapeBankUIView::OnCurrencyToggle);
  if (platform::Toggle* t = _heroesToggle.Get())
    t->onValueChanged.Listeners.Please(listen, this, &LandscapeBankUIView::OnHeroesToggle);
  if (platform::Toggle* t = _bonusesToggle.Get())
    t->onValueChanged.Listeners.Please(listen, this, &LandscapeBankUIView::OnBonusesToggle);
  if (platform::Toggle* t = _offersToggle.Get())
    t->onValueChanged.Listeners.Please(listen, this, &LandscapeBankUIView::OnOffersToggle);
  platform::WireClick(_restorePurchasesButton, listen, this, &LandscapeBankUIView::OnRestoreClick);
  platform::WireClick(_buttonScrollLeft, listen, this, &LandscapeBankUIView::OnScrollLeftClick);
  platform::WireClick(_buttonScrollRight, listen, this, &LandscapeBankUIView::OnScrollRightClick);
  platform::WireClick(_closeButton, listen, this, &LandscapeBankUIView::OnCloseClick);
}

void LandscapeBankUIView::OnInitialize() {
  if (platform::Button* restore = _restorePurchasesButton.Get())
    restore->OwnerNode().SetActive(engine::SplitBase::RestorePurchasesPolicy() ||
                                   engine::SplitBase::IsEditor());
  if (platform::Graphic* fade = _fade.Get()) _fadeColor = fade->GetColor();
  if (platform::ScrollRect* scroll = _scroller.Get()) {
    const generic::Ref<LandscapeBankUIView> self(this);
    // Asked as soon as a drag lets go, whatever its speed, so that the row never coasts to a stop
    // between two offers.
    scroll->SetSnap(
        [self](const platform::ScrollRect& rect) -> std::optional<glm::vec2> {
          const LandscapeBankUIView* view = self.Get();
          return view ? view->OfferRestingPosition(rect) : std::nullopt;
        },
        std::numeric_limits<float>::max());
  }
  // The content popup's card opens the lot's whole contents from its info button, as the grid's
  // cells do.
  if (BankLandscapePopup* popup = _confirmationPopup.Get())
    if (BankLandscapeUIItem* card = popup->Card()) {
      const generic::Ref<LandscapeBankUIView> self(this);
      card->InfoButtonClicked = [self](std::int32_t id) {
        if (LandscapeBankUIView* view = self.Get()) view->ItemInfoButtonClicked.Dispatch(id);
      };
    }
  Wire(true);
}

void LandscapeBankUIView::OnDestroy() { Wire(false); }

void LandscapeBankUIView::OnToggleChanged(BankTab tab, bool on) {
  if (on && !_switching) TabSwitched.Dispatch(tab);
}

void LandscapeBankUIView::SwitchToggle(BankTab tab) {
  _switching = true;
  // The chosen tab first, which the group lets the others go for; then every tab's look, which a
  // silent switch does not tell, so that the tab the bank opens on reads as the chosen one.
  for (auto [toggle, own] : Toggles())
    if (toggle != nullptr && own == tab) toggle->SetIsOn(true, false);
  for (auto [toggle, own] : Toggles())
    if (toggle != nullptr) gui::ToggleExtensions::IsOn(*toggle, own == tab);
  _switching = false;
}

BankLandscapeUIItem* LandscapeBankUIView::AddItem() {
  platform::GridLayout* grid = _itemsRoot.Get();
  if (grid == nullptr || !_itemTemplate) return nullptr;
  platform::Node& node = _itemTemplate.Instantiate(&grid->OwnerNode());
  auto* cell = node.GetComponent<BankLandscapeUIItem>();
  if (cell == nullptr) {
    node.DestroyNow();
    return nullptr;
  }
  const generic::Ref<LandscapeBankUIView> self(this);
  cell->ButtonClicked = [self](std::int32_t id) {
    if (LandscapeBankUIView* view = self.Get()) view->ItemButtonClicked.Dispatch(id);
  };
  cell->InfoButtonClicked = [self](std::int32_t id) {
    if (LandscapeBankUIView* view = self.Get()) view->ItemInfoButtonClicked.Dispatch(id);
  };
  node.SetActive(false);
  return cell;
}

IServerOfferScrollItem* LandscapeBankUIView::GetOfferItem(std::size_t index, model::ServerOfferKind kind) {
  const platform::TemplateRef* layout = _offerLayouts.Find(kind);
  platform::GridLayout* grid = _itemsRoot.Get();
  if (layout == nullptr || grid == nullptr) return nullptr;
  auto make = [&]() -> platform::Node& {
    platform::Node& node = layout->Instantiate(&grid->OwnerNode());
    if (IServerOfferScrollItem* item = FindOfferItem(node)) {
      item->SetContext(_context);
      item->BuyClick().Please(true, this, &LandscapeBankUIView::OnCellBuy);
      item->LootClick().Please(true, this, &LandscapeBankUIView::OnCellLoot);
    }
    node.SetActive(false);
    return node;
  };
  if (index >= _offerItems.size()) {
    _offerItems.push_back({generic::Ref<platform::Node>(&make()), layout->Name()});
  } else if (_offerItems[index].layout != layout->Name() || !_offerItems[index].node) {
    // The cell there was made for another kind: it moves to the pool's end and a cell of this
    // kind takes its place.
    OfferCell old = _offerItems[index];
    platform::Node& node = make();
    if (platform::Node* previous = old.node.Get()) node.SetSiblingIndex(previous->SiblingIndex());
    _offerItems[index] = {generic::Ref<platform::Node>(&node), layout->Name()};
    if (old.node) _offerItems.push_back(old);
  }
  platform::Node* node = _offerItems[index].node.Get();
  return node ? FindOfferItem(*node) : nullptr;
}

void LandscapeBankUIView::SetContext(ServerOfferCellContextPtr context) {
  _context = std::move(context);
  if (NoOffersWidget* none = _noOffers.Get()) none->SetContext(_context);
}

void LandscapeBankUIView::RefreshItems(const std::vector<ItemState>& infos,
                                       std::function<void()> onAddonClick) {
  if (platform::Node* back = _itemsBackground.Get()) back->SetActive(true);
  if (platform::Node* line = _itemsDelimiter.Get()) line->SetActive(true);
  if (NoOffersWidget* none = _noOffers.Get()) none->Hide();
  _itemsCount = 0;
  _cellsPerColumn = LotRows;
  _showingOffers = false;
  _itemsByColumn.clear();
  for (const OfferCell& offer : _offerItems)
    if (platform::Node* node = offer.node.Get()) node->SetActive(false);

  std::vector<platform::Node*> shown;
  for (const auto& [info, canBuy] : infos) {
    if (!info || !info->Entry()) continue;
    if (_itemsCount >= _items.size()) {
      BankLandscapeUIItem* added = AddItem();
      if (added == nullptr) break;
      _items.push_back(added);
    }
    BankLandscapeUIItem* cell = _items[_itemsCount];
    cell->SetData(*info, canBuy, true);
    cell->SetActive(true);
    _itemsByColumn[std::to_string(info->Entry()->ID())] =
        static_cast<std::int32_t>(_itemsCount / _cellsPerColumn);
    shown.push_back(&cell->OwnerNode());
    ++_itemsCount;
  }
  for (std::size_t i = _itemsCount; i < _items.size(); ++i) _items[i]->SetActive(false);

  _addonClicked = std::move(onAddonClick);
  platform::GridLayout* grid = _itemsRoot.Get();
  if (!_addonInstance && grid != nullptr && _addon) {
    platform::Node& addon = _addon.Instantiate(&grid->OwnerNode());
    if (auto* button = addon.GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive))
      button->onClick.Listeners.Subscribe(this, &LandscapeBankUIView::OnAddonClick);
    _addonInstance = generic::Ref<platform::Node>(&addon);
    platform::Node& placeholder = grid->OwnerNode().AddChild("addon");
    platform::RectTransform::Of(placeholder);
    _addonPlaceholder = generic::Ref<platform::Node>(&placeholder);
  }
  const bool addon = static_cast<bool>(_addonClicked);
  // Where the page has two rows and an even count of lots, the add-on takes a column of its own, its
  // empty place under it; with an odd count it shares its column with the first lot, so that the grid
  // stands whole, where its empty place and a last lot alone left two holes (three heroes stood two
  // beside the entry and one under them). A page that stands in one row has it beside its lots.
  const bool placeholder = addon && _itemsCount + 1 > FewLots && _itemsCount % 2 == 0;
  if (platform::Node* node = _addonInstance.Get()) node->SetActive(addon);
  if (platform::Node* node = _addonPlaceholder.Get()) node->SetActive(placeholder);
  if (addon && _addonInstance && _addonPlaceholder) {
    if (placeholder) shown.insert(shown.begin(), _addonPlaceholder.Get());
    shown.insert(shown.begin(), _addonInstance.Get());
  }
  SetItemsGroupParams(false, 0);
  Arrange(std::move(shown), false);
}

void LandscapeBankUIView::ShowOffers(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers,
    const std::map<std::string, std::vector<model::PackInfoUIItemData>>& contents) {
  if (platform::Node* node = _addonInstance.Get()) node->SetActive(false);
  if (platform::Node* node = _addonPlaceholder.Get()) node->SetActive(false);
  if (platform::Node* back = _itemsBackground.Get()) back->SetActive(false);
  _itemsCount = 0;
  _cellsPerColumn = 1;
  _showingOffers = true;
  _itemsByColumn.clear();
  for (BankLandscapeUIItem* cell : _items) cell->SetActive(false);

  static const std::vector<model::PackInfoUIItemData> none;
  std::vector<platform::Node*> shown;
  for (const auto& offer : offers) {
    if (!offer) continue;
    IServerOfferScrollItem* cell = GetOfferItem(_itemsCount, offer->Kind());
    if (cell == nullptr) continue;
    cell->SetData(*offer);
    const auto content = contents.find(offer->Id());
    cell->SetContent(content == contents.end() ? none : content->second);
    cell->SetActive(true);
    _itemsByColumn[offer->Id()] = static_cast<std::int32_t>(_itemsCount / _cellsPerColumn);
    shown.push_back(_offerItems[_itemsCount].node.Get());
    ++_itemsCount;
  }
  for (std::size_t i = _itemsCount; i < _offerItems.size(); ++i)
    if (platform::Node* node = _offerItems[i].node.Get()) node->SetActive(false);
  if (NoOffersWidget* widget = _noOffers.Get()) {
    if (_itemsCount == 0)
      widget->Show();
    else
      widget->Hide();
  }
  if (platform::Node* line = _itemsDelimiter.Get()) line->SetActive(false);
  SetItemsGroupParams(true, _itemsCount);
  Arrange(std::move(shown), true);
}

void LandscapeBankUIView::SetItemsGroupParams(bool forOffers, std::size_t shownOffers) {
  platform::GridLayout* grid = _itemsRoot.Get();
  if (grid == nullptr) return;
  platform::LayoutPadding pad = grid->Padding();
  if (_authoredPadLeft < 0) _authoredPadLeft = pad.left;
  if (_authoredPadBottom < 0) _authoredPadBottom = pad.bottom;
  pad.left = _authoredPadLeft;
  pad.bottom = _authoredPadBottom;
  if (forOffers) {
    grid->SetCellSize(_offerGridCellSize);
    grid->SetSpacing(_offerSpacing);
    pad.right = shownOffers == 1 ? LonelyOfferRightPadding : OffersRightPadding;
  } else {
    grid->SetCellSize(_usualGridCellSize);
    grid->SetSpacing(_usualSpacing);
    pad.right = RightPadding;
  }
  grid->SetPadding(pad);
}

void LandscapeBankUIView::Arrange(std::vector<platform::Node*> shown, bool forOffers) {
  platform::GridLayout* grid = _itemsRoot.Get();
  if (grid == nullptr) return;
  // The grid lays its children out row by row; the lots go down each column first, so they are put
  // in the order that reads that way.
  const std::size_t count = shown.size();
  // A page of a few cells, the add-on counted, stands in one row; more go two to a column.
  const std::size_t rows = forOffers || count <= FewLots ? 1 : LotRows;
  const std::size_t columns =
      forOffers ? std::max<std::size_t>(count, 1)
                : (rows == 1 ? FewLots : std::max<std::size_t>((count + rows - 1) / rows, 1));
  std::vector<platform::Node*> ordered;
  ordered.reserve(count);
  // A page whose columns all stand in the list's view reads across each row, as a player reads it: the
  // entry and the first lot over the next two, where down each column the 400 stood before the 300
  // across the first row. The add-on's empty place stays under it.
  bool fits = false;
  if (rows > 1) {
    if (platform::Node* parent = grid->OwnerNode().Parent()) {
      const float room = platform::RectTransform::Of(*parent).Size().x;
      const glm::vec2 cell = grid->CellSize();
      const glm::vec2 spacing = grid->Spacing();
      const platform::LayoutPadding& pad = grid->Padding();
      fits = pad.left + pad.right + static_cast<float>(columns) * (cell.x + spacing.x) - spacing.x <=
             room + 0.5F;
    }
  }
  if (rows == 1) {
    ordered = shown;
  } else if (fits) {
    ordered = shown;
    platform::Node* place = _addonPlaceholder.Get();
    if (place != nullptr && ordered.size() > 1 && ordered[1] == place) {
      ordered.erase(ordered.begin() + 1);
      ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(std::min(columns, ordered.size())), place);
    }
  } else {
    for (std::size_t row = 0; row < rows; ++row)
      for (std::size_t column = 0; column < columns; ++column)
        if (std::size_t at = column * rows + row; at < count) ordered.push_back(shown[at]);
  }
  for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->SetSiblingIndex(i);
  // A page of a few lots stands in one row, drawn larger so that it fills the list rather than a
  // band across its middle: as large as the list's width and height allow, within a bound.
  float scale = 1;
  std::size_t used = columns;
  // A page of one lot stands beside the bank's hoard, where it stood alone in the large frame.
  platform::RectTransform* treasury = _treasury.Get();
  const bool hoard = treasury != nullptr && !forOffers && count == 1;
  const float beside = hoard ? TreasuryGap + grid->CellSize().y * TreasuryAspect : 0.0F;
  // A page of two rows whose columns all stand in view is drawn as large as the list's height allows, so
  // that its few columns take more of the width they leave bare either side.
  if (!forOffers && count > 0 && (rows == 1 || fits)) {
    if (rows == 1) used = count;
    if (platform::Node* parent = grid->OwnerNode().Parent()) {
      const glm::vec2 room = platform::RectTransform::Of(*parent).Size();
      const glm::vec2 cell = grid->CellSize();
      const glm::vec2 spacing = grid->Spacing();
      const platform::LayoutPadding& pad = grid->Padding();
      const float wide =
          pad.left + pad.right + static_cast<float>(used) * (cell.x + spacing.x) - spacing.x + beside;
      const float tall = pad.top + pad.bottom + static_cast<float>(rows) * (cell.y + spacing.y) - spacing.y;
      const float height = rows == 1 ? FewLotsHeight : FittingPageHeight;
      if (wide > 0 && tall > 0)
        scale = std::clamp(std::min(room.x / wide, room.y * height / tall), 1.0F, FewLotsScale);
    }
  }
  // A page of lots narrower than the list stands in the middle of its width, where it stood at its left
  // with the rest of the list empty beside it: the padding before the lots takes half of the room they
  // leave. A page wider than the list scrolls from its first column as before.
  if (!forOffers && count > 0) {
    if (platform::Node* parent = grid->OwnerNode().Parent()) {
      const float room = platform::RectTransform::Of(*parent).Size().x;
      const glm::vec2 cell = grid->CellSize();
      const glm::vec2 spacing = grid->Spacing();
      const float cells = static_cast<float>(used) * (cell.x + spacing.x) - spacing.x;
      const float before = room / (2 * scale) - (cells + beside) / 2;
      platform::LayoutPadding pad = grid->Padding();
      if (before > pad.left) {
        pad.left = before;
        grid->SetPadding(pad);
      }
      if (hoard) {
        treasury->SetSizeDelta({beside - TreasuryGap, cell.y});
        treasury->SetAnchoredPosition({pad.left + cells + TreasuryGap, (pad.bottom - pad.top) / 2});
      }
    }
  }
  // A row of few lots that the list's width bounds, its three lots as wide as the list, left bare bands
  // over and under it: it stands at the list's head with the bank's hoard under it, in the height it
  // leaves, where it stood alone across the list's middle.
  bool under = false;
  if (treasury != nullptr && !forOffers && !hoard && rows == 1 && count > 1) {
    if (platform::Node* parent = grid->OwnerNode().Parent()) {
      const float height = platform::RectTransform::Of(*parent).Size().y / scale;
      const glm::vec2 cell = grid->CellSize();
      platform::LayoutPadding pad = grid->Padding();
      const float row = pad.top + cell.y;
      const float left = height - row - TreasuryGap - 2 * TreasuryUnderMargin;
      if (left >= TreasuryUnderLeast) {
        under = true;
        const float tall = std::min(left, cell.y);
        const float wide = tall * TreasuryAspect;
        const float content = row + TreasuryGap + tall;
        // The grid sets its row in the middle of the height its padding leaves: the padding under it
        // lifts it to the content's head.
        pad.bottom = TreasuryGap + tall;
        grid->SetPadding(pad);
        const float cells = static_cast<float>(used) * (cell.x + grid->Spacing().x) - grid->Spacing().x;
        treasury->SetSizeDelta({wide, tall});
        treasury->SetAnchoredPosition({pad.left + (cells - wide) / 2, (tall - content) / 2});
      }
    }
  }
  if (treasury != nullptr) treasury->OwnerNode().SetActive(hoard || under);
  grid->OwnerNode().SetLocalScale({scale, scale, 1});
  grid->SetColumns(static_cast<int>(used));
}

void LandscapeBankUIView::SetShowLink(bool show) {
  if (NoOffersWidget* none = _noOffers.Get()) none->SetShowLink(show);
}

void LandscapeBankUIView::OnAddonClick() {
  if (_addonClicked) _addonClicked();
}

std::int32_t LandscapeBankUIView::GetColumnsCount() const {
  const bool addon = _addonInstance && _addonInstance->ActiveSelf();
  const bool placeholder = _addonPlaceholder && _addonPlaceholder->ActiveSelf();
  const std::size_t cells = _itemsCount + (addon ? 1 : 0) + (placeholder ? 1 : 0);
  return static_cast<std::int32_t>((cells + _cellsPerColumn - 1) / _cellsPerColumn);
}

float LandscapeBankUIView::VisibleColumns() const {
  return _showingOffers ? static_cast<float>(OffersInSight) : Capacity;
}

float LandscapeBankUIView::ColumnLead() const { return _showingOffers ? 0.0F : Subcap; }

float LandscapeBankUIView::GetColumnPosition(std::int32_t column) const {
  const float spare = static_cast<float>(GetColumnsCount()) - VisibleColumns();
  if (spare <= 0) return 1;
  return std::clamp((static_cast<float>(column) - ColumnLead()) / spare, 0.0F, 1.0F);
}

std::optional<glm::vec2> LandscapeBankUIView::OfferRestingPosition(const platform::ScrollRect& scroll) const {
  const platform::RectTransform* content = scroll.Content();
  const float spare = static_cast<float>(GetColumnsCount()) - VisibleColumns();
  const float step = _offerGridCellSize.x + _offerSpacing.x;
  // The arrows' glide ends on a whole column by itself.
  if (!_showingOffers || _smoothTarget || content == nullptr || spare <= 0 || step <= 0) return std::nullopt;
  // The row's left edge stands at the view's at the first offer, and a column further on for each
  // offer after it, up to the last whole pair. A flick carries on to the next offer its way; a slow
  // release settles on the nearer one.
  glm::vec2 position = content->AnchoredPosition();
  const float at = -position.x / step;
  const float flick = scroll.Velocity().x;
  float column = std::round(at);
  if (flick < -OfferFlickSpeed) column = std::ceil(at - 0.01F);
  if (flick > OfferFlickSpeed) column = std::floor(at + 0.01F);
  position.x = -std::clamp(column, 0.0F, spare) * step;
  return position;
}

std::int32_t LandscapeBankUIView::GetItemColumn(const std::string& id) const {
  auto found = _itemsByColumn.find(id);
  return found == _itemsByColumn.end() ? 0 : found->second;
}

std::int32_t LandscapeBankUIView::GetCurrentColumn() const {
  const float spare = static_cast<float>(GetColumnsCount()) - VisibleColumns();
  // A row of offers rests on whole columns, which a float a hair above one must not push to the next.
  const float at = ScrollPosition() * spare;
  const float column = _showingOffers ? std::round(at) : std::ceil(at);
  if (!std::isfinite(column) || column < 0) return 0;
  return static_cast<std::int32_t>(column);
}

float LandscapeBankUIView::ScrollPosition() const {
  const platform::ScrollRect* scroll = _scroller.Get();
  return scroll ? scroll->HorizontalNormalizedPosition() : 0;
}

void LandscapeBankUIView::SetScrollPosition(float value) {
  _smoothTarget.reset();
  if (platform::ScrollRect* scroll = _scroller.Get()) {
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(value);
  }
}

void LandscapeBankUIView::ScrollToItem(std::int32_t id) {
  // After this frame's layout, when the grid's width is known.
  _pendingScrollColumn = GetItemColumn(std::to_string(id));
}

void LandscapeBankUIView::NormalizedSmoothScrollToColumn(std::int32_t column) {
  _smoothTarget = GetColumnPosition(column);
}

void LandscapeBankUIView::ShowList() { _listFade = 0; }

void LandscapeBankUIView::PlayPopupAnimation() {
  _animating = true;
  _animationTime = 0;
}

void LandscapeBankUIView::SkipAnimation() {
  _animating = false;
  if (platform::CanvasGroup* group = _animationRoot.Get()) group->SetAlpha(1);
  if (platform::Graphic* fade = _fade.Get()) fade->SetColor(_fadeColor);
}

bool LandscapeBankUIView::Scrolls() const {
  // Lots scroll from a fourth column on; offers as soon as one stands beyond the pair in sight.
  return _showingOffers ? GetColumnsCount() > OffersInSight : GetColumnsCount() >= 4;
}

bool LandscapeBankUIView::ScrollLeftInteractable() const { return Scrolls() && ScrollPosition() > 0.001F; }

bool LandscapeBankUIView::ScrollRightInteractable() const { return Scrolls() && ScrollPosition() < 0.999F; }

std::map<std::int32_t, BankLandscapeUIItem*> LandscapeBankUIView::Items() const {
  std::map<std::int32_t, BankLandscapeUIItem*> items;
  for (std::size_t i = 0; i < _itemsCount && i < _items.size(); ++i)
    if (_items[i]->OwnerNode().ActiveSelf()) items[_items[i]->Id()] = _items[i];
  return items;
}

std::vector<IServerOfferScrollItem*> LandscapeBankUIView::OfferItems() const {
  std::vector<IServerOfferScrollItem*> shown;
  for (const OfferCell& cell : _offerItems)
    if (platform::Node* node = cell.node.Get(); node && node->ActiveSelf())
      if (IServerOfferScrollItem* item = FindOfferItem(*node)) shown.push_back(item);
  return shown;
}

bool LandscapeBankUIView::NoOffersShown() const { return _noOffers && _noOffers->Shown(); }

void LandscapeBankUIView::Update(const platform::FrameTime& time) {
  const auto delta = static_cast<float>(time.delta);
  platform::ScrollRect* scroll = _scroller.Get();
  if (_pendingScrollColumn && scroll != nullptr) {
    SetScrollPosition(GetColumnPosition(*_pendingScrollColumn));
    _pendingScrollColumn.reset();
  }
  if (_smoothTarget && scroll != nullptr) {
    const float at = scroll->HorizontalNormalizedPosition();
    const float left = *_smoothTarget - at;
    const float step = delta * SmoothScrollSpeed * std::max(std::abs(left), 0.1F);
    if (std::abs(left) <= step) {
      scroll->SetHorizontalNormalizedPosition(*_smoothTarget);
      _smoothTarget.reset();
    } else {
      scroll->SetHorizontalNormalizedPosition(at + (left > 0 ? step : -step));
    }
  }
  // An arrow stands only where the lots go on beyond the grid's edge, so that none promises more than
  // the page holds.
  ShowArrow(_buttonScrollLeft.Get(), ScrollLeftInteractable());
  ShowArrow(_buttonScrollRight.Get(), ScrollRightInteractable());
  if (_listFade) {
    *_listFade = std::min(1.0F, *_listFade + 5 * delta);
    if (platform::CanvasGroup* group = _listGroup.Get()) group->SetAlpha(*_listFade);
    if (*_listFade >= 1) _listFade.reset();
  }
  if (_animating) {
    const float t = _animationSeconds <= 0 ? 1 : std::clamp(_animationTime / _animationSeconds, 0.0F, 1.0F);
    if (platform::CanvasGroup* group = _animationRoot.Get()) group->SetAlpha(t);
    if (platform::Graphic* fade = _fade.Get())
      fade->SetColor({_fadeColor.r * t, _fadeColor.g * t, _fadeColor.b * t, _fadeColor.a * t});
    if (t >= 1) {
      SkipAnimation();
    } else {
      _animationTime += delta;
    }
  }
}

void LandscapeBankUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (platform::ScrollRect* scroll = _scroller.Get()) scroll->SetEnabled(isActive);
  if (!isActive)
    if (BankLandscapePopup* popup = _confirmationPopup.Get()) popup->Close();
}

void LandscapeBankUIView::Describe(platform::Fields<LandscapeBankUIView>& f) {
  using P = LandscapeBankUIView;
  f.Required("_itemTemplate", &P::_itemTemplate)
      .Required("_scroller", &P::_scroller)
      .Required("_itemsRoot", &P::_itemsRoot)
      .Required("_offerLayouts", &P::_offerLayouts)
      .Optional("_addon", &P::_addon)
      .Optional("_customConfirmationPopup", &P::_customConfirmationPopup)
      .Optional("_confirmationPopup", &P::_confirmationPopup)
      .Optional("_fade", &P::_fade)
      .Optional("_animationRoot", &P::_animationRoot)
      .Optional("_listGroup", &P::_listGroup)
      .Optional("_itemsBackground", &P::_itemsBackground)
      .Optional("_treasury", &P::_treasury)
      .Optional("_itemsDelimiter", &P::_itemsDelimiter)
      .Optional("_noOffers", &P::_noOffers)
      .Optional("_currencyToggle", &P::_currencyToggle)
      .Optional("_heroesToggle", &P::_heroesToggle)
      .Optional("_bonusesToggle", &P::_bonusesToggle)
      .Optional("_offersToggle", &P::_offersToggle)
      .Optional("_restorePurchasesButton", &P::_restorePurchasesButton)
      .Optional("_buttonScrollLeft", &P::_buttonScrollLeft)
      .Optional("_buttonScrollRight", &P::_buttonScrollRight)
      .Optional("_closeButton", &P::_closeButton)
      .Optional("_offerGridCellSize", &P::_offerGridCellSize)
      .Optional("_offerSpacing", &P::_offerSpacing)
      .Optional("_usualGridCellSize", &P::_usualGridCellSize)
      .Optional("_usualSpacing", &P::_usualSpacing)
      .Optional("_animationSeconds", &P::_animationSeconds);
}

}  // namespace orvik::features::bank
