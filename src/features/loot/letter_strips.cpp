/*
 * Fills strips of small item views and then fits each strip's height to its rows. SetData writes
 * the entries into pooled views, makes new ones when the pool runs short, and sets _recheckSize.
 * Update turns that flag into SizeRoutine, which waits a frame, counts the grid's rows and sets
 * the height, the strip's own scrolling and the targets for drags. Init has to come first, as it
 * finds the content node, the grid and the starting height. SetScrolls stores the outer scrolls
 * that SizeRoutine reads when it runs.
 */
#include "features/loot/letter_strips.h"

#include <cmath>

#include "gui/scrolling/scroll_delegate.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::loot {

int StripRows(float contentHeight, float padTop, float padBottom, float cellHeight, float spacing) {
  float step = cellHeight - spacing;
  // Keeps the division below from meeting a zero or negative step; the caller then sees 0 rows.
  if (step <= 0) return 0;
  // A partly filled row is dropped: with no padding or spacing, a content height of 250 over cells
  // of 100 gives 2.5 and so 2 rows.
  return static_cast<int>(std::trunc((contentHeight - padTop - padBottom) / step));
}

platform::Node* LetterResizableScrollWithScrollDelegate::Content() const { return _content.Get(); }

// Runs once. A second pass would destroy the live items as if they were placeholders and would
// take an already changed minHeight for the initial one.
void LetterResizableScrollWithScrollDelegate::Init() {
  if (_inited) return;
  platform::ScrollRect* scroll = _scroll.Get();
  platform::RectTransform* rect = scroll ? scroll->Content() : nullptr;
  platform::Node* content = rect ? &rect->OwnerNode() : nullptr;
  _content = content;
  // The layout's placeholders go at once, so that the first filling starts from an empty strip.
  if (content)
    while (content->ChildCount() > 0) content->Child(content->ChildCount() - 1).DestroyNow();
  if (ChangeHeight) {
    auto* grid = content ? content->GetComponent<platform::GridLayout>() : nullptr;
    // Without a grid there are no rows to count, so the strip keeps its template height: SetData
    // copies ChangeHeight into _recheckSize, and no size routine starts.
    if (!grid) {
      ChangeHeight = false;
    } else {
      _gridGroup = grid;
      _objLayout = OwnerNode().GetComponent<platform::LayoutElement>();
      // The template's minHeight is read before SizeRoutine can change it. It is the height of one
      // row, and twice it is the height of two, unless the custom sizes say otherwise.
      if (auto* layout = _objLayout.Get()) _initialHeight = layout->minHeight;
    }
  }
  _scrollDelegate =
      OwnerNode().GetComponentInChildren<gui::ScrollDelegate>(platform::Search::IncludeInactive);
  _inited = true;
}

void LetterResizableScrollWithScrollDelegate::SetScrolls(platform::Node* horizontal,
                                                         platform::Node* vertical) {
  // Only remembered here; the scroll delegate learns of them when SizeRoutine next runs.
  _horizontalParentScroll = horizontal;
  _verticalParentScroll = vertical;
}

void LetterResizableScrollWithScrollDelegate::SetScrollDelegate(platform::Node* horizontal,
                                                                platform::Node* vertical) {
  if (auto* delegate = _scrollDelegate.Get()) delegate->SetValues(horizontal, vertical, 30);
}

void LetterResizableScrollWithScrollDelegate::SetTwoRows() {
  auto* layout = _objLayout.Get();
  if (!layout) return;
  // A custom size of 1 or more wins over the doubled height: from an initial 120, a custom size of
  // 0 gives 240 and one of 200 gives 200.
  layout->minHeight = _customTwoRowSize >= 1 ? static_cast<float>(_customTwoRowSize) : _initialHeight * 2;
  layout->SetDirty();
}

// Whether the strip scrolls by itself, as SizeRoutine last left it; false when there is no scroll.
bool LetterResizableScrollWithScrollDelegate::Scrolls() const { return _scroll.Get() && _scroll->Vertical(); }

// Gives 0 until Init has found a layout element, which it looks for only when ChangeHeight is on
// and the content has a grid.
float LetterResizableScrollWithScrollDelegate::MinHeight() const {
  return _objLayout.Get() ? _objLayout->minHeight : 0;
}

// Several SetData calls before one update cost a single routine, since they only set the flag. A
// routine still waiting from an earlier update is broken off, so that just the newest one sets the
// height.
void LetterResizableScrollWithScrollDelegate::Update(const platform::FrameTime&) {
  if (!_recheckSize) return;
  _recheckSize = false;
  if (_sizeRoutine) _sizeRoutine->Break();
  _sizeRoutine = StartRoutine(SizeRoutine());
}

generic::Steps LetterResizableScrollWithScrollDelegate::SizeRoutine() {
  // The wait lets the layout take in the items that SetData has just made, shown or hidden;
  // measured at once, the content could still have its old height.
  co_yield generic::NextFrame();
  // The refs are resolved after the wait, as their objects may have gone during it.
  platform::ScrollRect* scroll = _scroll.Get();
  platform::GridLayout* grid = _gridGroup.Get();
  platform::Node* content = _content.Get();
  if (scroll) scroll->SetVerticalNormalizedPosition(1);
  // Stays 0 when the grid or the content is gone, which leads to the scrolling branch below.
  int rows = 0;
  if (grid && content)
    rows = StripRows(platform::RectTransform::Of(*content).Size().y, 0, 0, grid->CellSize().y,
                     grid->Spacing().y);
  platform::Node* horizontal = _horizontalParentScroll.Get();
  platform::Node* vertical = _verticalParentScroll.Get();
  if (rows == 2) {
    SetTwoRows();
    if (scroll) scroll->SetVertical(false);
    // Everything fits, so drags in both directions go to the scrolls around the strip.
    SetScrollDelegate(horizontal, vertical);
  } else if (rows == 1) {
    if (auto* layout = _objLayout.Get()) {
      layout->minHeight = _customOneRowSize >= 1 ? static_cast<float>(_customOneRowSize) : _initialHeight;
      layout->SetDirty();
    }
    if (scroll) scroll->SetVertical(false);
    SetScrollDelegate(horizontal, vertical);
  } else {
    // Three rows or more, or a count of 0, take the height of two rows and scroll. The strip's own
    // scroll now gets the vertical drags, while horizontal ones still go to the outer scroll.
    SetTwoRows();
    if (scroll) scroll->SetVertical(true);
    SetScrollDelegate(horizontal, scroll ? &scroll->OwnerNode() : nullptr);
  }
  // Drops the handle of the finished routine, so that Update has nothing to break off next time.
  _sizeRoutine.reset();
}

void LetterResizableScrollWithScrollDelegate::Describe(
    platform::Fields<LetterResizableScrollWithScrollDelegate>& f) {
  f.Required("_scroll", &LetterResizableScrollWithScrollDelegate::_scroll)
      .Optional("changeHeight", &LetterResizableScrollWithScrollDelegate::ChangeHeight)
      .Optional("customOneRowSize", &LetterResizableScrollWithScrollDelegate::_customOneRowSize)
      .Optional("customTwoRowSize", &LetterResizableScrollWithScrollDelegate::_customTwoRowSize);
}

// Views are reused for other entries, so both branches switch the icon, frame and portrait on or
// off explicitly. The portrait needs a hero type, hero data and a portrait slot in the template;
// if one is missing, the entry is drawn as an ordinary icon on its frame.
void LetterLootUIItem::SetData(const model::LootUIItemData& data) {
  _dataId = data.Id;
  bool hero = data.HeroData && data.Type == config::LootType::Hero;
  if (!hero || !_heroPortrait.Get()) {
    if (auto* frame = _iconFrame.Get()) {
      frame->SetColor(data.Rarity ? data.Rarity->Color : generic::Color{1, 1, 1, 1});
      frame->OwnerNode().SetActive(true);
    }
    if (auto* icon = _icon.Get()) {
      icon->OwnerNode().SetActive(true);
      icon->SetSpriteName(data.Icon);
    }
    if (auto* portrait = _heroPortrait.Get()) portrait->OwnerNode().SetActive(false);
  } else {
    _heroPortrait->OwnerNode().SetActive(true);
    _heroPortrait->SetSpriteName(data.HeroData->IconId);
    if (auto* icon = _icon.Get()) icon->OwnerNode().SetActive(false);
    if (auto* frame = _iconFrame.Get()) frame->OwnerNode().SetActive(false);
  }
  if (auto* amount = _amount.Get()) {
    // A ready text wins over the count. Without one the label appears only above 1, so a single
    // item carries no number.
    if (!data.Text.empty()) {
      amount->OwnerNode().SetActive(true);
      amount->SetText(data.Text);
    } else {
      bool many = generic::Quad(1) < data.Count;
      amount->OwnerNode().SetActive(many);
      if (many) amount->SetText(gui::count_extensions::LootCountString(data.Count, data.Type));
    }
  }
  if (auto* name = _name.Get()) name->SetText(data.Title);
}

void LetterLootUIItem::SetRecipe(std::int32_t id, const std::string& icon,
                                 const std::shared_ptr<const model::LootRarityEntry>& rarity) {
  _dataId = id;
  if (auto* portrait = _heroPortrait.Get()) portrait->OwnerNode().SetActive(false);
  if (auto* image = _icon.Get()) {
    image->OwnerNode().SetActive(true);
    image->SetSpriteName(icon);
  }
  if (auto* amount = _amount.Get()) amount->OwnerNode().SetActive(false);
  // Clears the title that an earlier SetData may have left in this view.
  if (auto* name = _name.Get()) name->SetText(std::string());
  if (auto* frame = _iconFrame.Get()) {
    frame->SetColor(rarity ? rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
    frame->OwnerNode().SetActive(true);
  }
}

void LetterLootUIItem::SetBtnEnabled(bool enabled) {
  if (auto* button = _button.Get()) button->SetInteractable(enabled);
}

bool LetterLootUIItem::AmountShown() const { return _amount.Get() && _amount->OwnerNode().ActiveSelf(); }

void LetterLootUIItem::Describe(platform::Fields<LetterLootUIItem>& f) {
  // All these slots are optional, which is why the methods above check each ref before using it.
  f.Optional("_icon", &LetterLootUIItem::_icon)
      .Optional("_iconFrame", &LetterLootUIItem::_iconFrame)
      .Optional("_amount", &LetterLootUIItem::_amount)
      .Optional("_name", &LetterLootUIItem::_name)
      .Optional("_heroPortrait", &LetterLootUIItem::_heroPortrait)
      .Optional("_button", &LetterLootUIItem::_button)
      .Method("OnClick", &LetterLootUIItem::OnClick);
}

void LetterLostHeroUIItem::SetData(const model::HeroLootUIData& data) {
  if (auto* portrait = _heroPortrait.Get()) {
    portrait->SetSpriteName(data.IconId);
    // A lost hero is drawn greyed out, its face still to be seen.
    if (auto* image = portrait->OwnerNode().GetComponent<platform::CanvasImage>()) image->SetDesaturate(1);
  }
}

void LetterLostHeroUIItem::Describe(platform::Fields<LetterLostHeroUIItem>& f) {
  f.Optional("_heroPortrait", &LetterLostHeroUIItem::_heroPortrait);
}

void LetterMedalUIItem::Describe(platform::Fields<LetterMedalUIItem>& f) {
  f.Optional("_icon", &LetterMedalUIItem::_icon).Optional("_txt", &LetterMedalUIItem::_txt);
}

// The pool only grows: after five entries, a call with three hides the last two views and keeps
// them for later. Init comes first because Content() is null before it and because it may turn
// ChangeHeight off.
void LetterLootWidget::SetData(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas,
                               std::function<void(std::int32_t)> itemClicked) {
  Init();
  _itemClicked = std::move(itemClicked);
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (i == _items.size()) {
      if (!_prefab || !Content()) break;
      auto* item = _prefab.Instantiate(Content()).GetComponent<LetterLootUIItem>();
      // Subscribed once, when the view is made. Reused views reach the newest handler through
      // _itemClicked, so nothing is subscribed again on later calls.
      if (item) item->BtnClick.Subscribe(this, &LetterLootWidget::OnClick);
      // The slot is added even when the component is not found, so that indexes in _items keep
      // matching those in datas.
      _items.emplace_back(item);
    }
    if (auto* item = _items[i].Get(); item && datas[i]) {
      item->SetData(*datas[i]);
      item->OwnerNode().SetActive(true);
    }
  }
  for (std::size_t i = datas.size(); i < _items.size(); ++i)
    if (auto* item = _items[i].Get()) item->OwnerNode().SetActive(false);
  _recheckSize = ChangeHeight;
}

// Counts the views' own active flags, so the result is the same when a parent node is hidden.
std::size_t LetterLootWidget::Shown() const {
  std::size_t shown = 0;
  for (const auto& item : _items)
    if (item.Get() && item->OwnerNode().ActiveSelf()) ++shown;
  return shown;
}

void LetterLootWidget::OnClick(std::int32_t id) {
  if (_itemClicked) _itemClicked(id);
}

void LetterLootWidget::Describe(platform::Fields<LetterLootWidget>& f) {
  f.Required("_prefab", &LetterLootWidget::_prefab);
}

// Reuses its views as the loot strip does, but does not call Init itself: until Init has run,
// Content() is null and the loop ends without making a view.
void LetterHeroesWidget::SetData(const std::vector<std::shared_ptr<const model::HeroLootUIData>>& datas,
                                 std::function<void(std::int32_t)>) {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (i == _items.size()) {
      if (!_prefab || !Content()) break;
      _items.emplace_back(_prefab.Instantiate(Content()).GetComponent<LetterLostHeroUIItem>());
    }
    if (auto* item = _items[i].Get(); item && datas[i]) {
      item->SetData(*datas[i]);
      item->OwnerNode().SetActive(true);
    }
  }
  for (std::size_t i = datas.size(); i < _items.size(); ++i)
    if (auto* item = _items[i].Get()) item->OwnerNode().SetActive(false);
  _recheckSize = ChangeHeight;
}

void LetterHeroesWidget::Describe(platform::Fields<LetterHeroesWidget>& f) {
  f.Required("_prefab", &LetterHeroesWidget::_prefab);
}

}  // namespace orvik::features::loot
