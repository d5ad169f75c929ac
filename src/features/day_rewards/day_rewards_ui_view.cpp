/*
 * Draws the calendar's cards and the panel with the selected day's details, and scrolls the grid.
 * Cards are created from a template on demand and kept for reuse, with day N in slot N - 1. The
 * mediator first makes enough cards, then fills them, and marks the selection last, because a card
 * is matched by the key its data gave it. Parts bound from the template are checked before use, so
 * a layout without one of them loses only that part.
 */
#include "features/day_rewards/day_rewards_ui_view.h"

#include <algorithm>

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/tag_localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::day_rewards {

namespace {

// A missing label reads as empty text.
std::string TextOf(const generic::Ref<platform::Label>& label) {
  const platform::Label* l = label.Get();
  return l ? std::string(l->Text()) : std::string();
}

}  // namespace

void DailyBonusUIItem::SetData(const DailyBonusUIData& data, platform::Color frameColor) {
  // Select compares this key with the chosen day, so a card has to be filled before it can be
  // marked.
  _key = data.DayID;
  _locked = data.IsLocked;
  if (auto* background = _background.Get()) {
    background->SetSpriteName(data.IsLocked ? LockedCardSprite : CardSprite);
    background->SetColor(data.IsLocked ? _inactiveFrame : _activeFrame);
  }
  if (auto* frame = _frame.Get()) frame->SetColor(data.IsLocked ? _inactiveFrame : _activeFrame);
  if (auto* bind = _iconBind.Get()) bind->SetSpriteName(data.IconID);
  if (auto* icon = _icon.Get()) icon->SetDesaturate(data.IsLocked ? 1 : 0);
  if (auto* rewardFrame = _rewardFrame.Get()) {
    // A record without a frame sprite leaves the one already there; the colour is set either way,
    // and the locked colour wins over the reward's own.
    if (!data.FrameID.empty()) rewardFrame->SetSpriteName(data.FrameID);
    rewardFrame->SetColor(data.IsLocked ? _inactiveFrame : frameColor);
  }
  platform::SetActive(_completed, data.IsReceived);
  if (auto* label = _dayLabel.Get()) {
    label->SetColor(data.IsLocked ? _inactiveText : _activeText);
    std::string pattern = ui::popup_texts::Localized("DAILY_BONUS_DAY");
    // Only the first placeholder is filled: "Day {0}" for day 3 becomes "Day 3". A text without
    // one is shown as it stands.
    if (auto at = pattern.find("{0}"); at != std::string::npos)
      pattern.replace(at, 3, std::to_string(data.DayID));
    label->SetText(pattern);
  }
}

void DailyBonusUIItem::SetSelected(bool selected) { platform::SetActive(_glow, selected); }

// The glow node itself stores the selection, so a card without one never reports as selected.
bool DailyBonusUIItem::Selected() const {
  const platform::Node* glow = _glow.Get();
  return glow && glow->ActiveSelf();
}

// The strings are the keys under which the fields are bound, some with a leading underscore and
// some without; a key must stay equal to the one the template uses.
void DailyBonusUIItem::Describe(platform::Fields<DailyBonusUIItem>& f) {
  f.Optional("_background", &DailyBonusUIItem::_background)
      .Optional("_dayLabel", &DailyBonusUIItem::_dayLabel)
      .Optional("_frame", &DailyBonusUIItem::_frame)
      .Optional("_icon", &DailyBonusUIItem::_icon)
      .Optional("_iconBind", &DailyBonusUIItem::_iconBind)
      .Optional("_rewardFrame", &DailyBonusUIItem::_rewardFrame)
      .Optional("_completed", &DailyBonusUIItem::_completed)
      .Optional("_glow", &DailyBonusUIItem::_glow)
      .Optional("inactiveTextColor", &DailyBonusUIItem::_inactiveText)
      .Optional("activeTextColor", &DailyBonusUIItem::_activeText)
      .Optional("inactiveFrameColor", &DailyBonusUIItem::_inactiveFrame)
      .Optional("activeFrameColor", &DailyBonusUIItem::_activeFrame)
      .Method("OnClick", &DailyBonusUIItem::OnClick);
}

// Only ever adds: with 5 cards, a count of 7 makes two more and a count of 3 changes nothing.
// Without a grid no card is made.
void DailyBonusesUIView::EnsureItems(std::size_t count) {
  platform::Node* grid = _grid.Get();
  if (!grid) return;
  while (_items.size() < count) {
    platform::Node& node = _itemTemplate.Instantiate(grid);
    auto* item = node.GetComponent<DailyBonusUIItem>();
    if (item) item->ButtonClicked.Please(true, this, &DailyBonusesUIView::OnCardClicked);
    // The slot is filled even when the node has no card component. This keeps day N in slot N - 1
    // and lets the loop end.
    _items.emplace_back(item);
  }
}

void DailyBonusesUIView::SetItem(const DailyBonusUIData& data) {
  // Day 0 or below would wrap around in the unsigned index.
  if (data.DayID < 1) return;
  EnsureItems(static_cast<std::size_t>(data.DayID));
  // Still needed after EnsureItems, which adds nothing when the grid is missing.
  if (static_cast<std::size_t>(data.DayID) > _items.size()) return;
  if (auto* item = _items[static_cast<std::size_t>(data.DayID) - 1].Get())
    item->SetData(data, FrameColor(data.FrameColor));
}

// Sets the glow on every card, on or off, so the previous selection is cleared in the same pass.
void DailyBonusesUIView::Select(std::int32_t day) {
  for (auto& ref : _items)
    if (auto* item = ref.Get()) item->SetSelected(item->Key() == day);
}

platform::Color DailyBonusesUIView::FrameColor(std::int32_t index) const {
  // Answers white before the clamp, whose upper bound would otherwise be -1 and lie below its
  // lower one.
  if (_frameColors.empty()) return {1, 1, 1, 1};
  // With four colours, index 7 takes the last and index -2 the first.
  auto at = static_cast<std::size_t>(
      std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(_frameColors.size()) - 1));
  return _frameColors[at];
}

void DailyBonusesUIView::SetData(const DailyBonusUIData& data) {
  if (auto* bind = _detailIconBind.Get()) bind->SetSpriteName(data.IconID);
  if (auto* frame = _detailFrame.Get()) {
    // An empty frame name keeps the sprite of the day shown before.
    if (!data.FrameID.empty()) frame->SetSpriteName(data.FrameID);
    frame->SetColor(FrameColor(data.FrameColor));
  }
  platform::SetText(_detailTitle, ui::popup_texts::Localized(data.NameID));
  std::string description = ui::popup_texts::Localized(data.DescriptionID);
  // The amount goes on a second line, as the tag's replacement followed by the shortened number in
  // white. Rewards without a tag show the description alone.
  if (!data.CounterTag.empty())
    description += "\n" + localization::TagLocalization::ReplaceTags(data.CounterTag) + "  <color=white>" +
                   generic::BigNumber::ShortenToString(data.Count) + "</color>";
  platform::SetText(_detailDescription, description);
}

void DailyBonusesUIView::SetGetButtonEnabled(bool enabled) {
  if (auto* button = _getButton.Get()) button->SetInteractable(enabled);
}

bool DailyBonusesUIView::GetButtonEnabled() const {
  const platform::Button* button = _getButton.Get();
  return button && button->Interactable();
}

// Turns a share of the grid's height into a scroll position, where 1 is the top and 0 the bottom.
void DailyBonusesUIView::ScrollTo(float target) {
  auto* scroll = _scroll.Get();
  if (!scroll) return;
  // The layout is rebuilt first so that the area's size read below is up to date, also right after
  // cards were added.
  if (auto* root = OwnerNode().GetComponent<platform::RectTransform>())
    platform::LayoutRebuilder::ForceRebuildImmediate(*root);
  const auto* area = scroll->OwnerNode().GetComponent<platform::RectTransform>();
  const float h = _cardHeight;
  const float areaHeight = area ? area->Size().y : 0;
  // The distance the grid can travel, taking it as eight rows high, which is what 29 to 32 days
  // fill at four cards a row.
  const float span = 8 * h - areaHeight;
  // A grid that fits its area has nothing to scroll: it stays at the top.
  if (span <= 0) {
    scroll->SetVerticalNormalizedPosition(1);
    return;
  }
  // With cards 100 high and an area of 400 the span is 400: a target of 0.125 gives 1 - 100 / 400
  // = 0.75, one row down. A target of 0.75 gives -0.5 and is clamped to 0, the bottom.
  scroll->SetVerticalNormalizedPosition(std::clamp(1 - (8 * h * target) / span, 0.0f, 1.0f));
}

float DailyBonusesUIView::ScrollPosition() const {
  const platform::ScrollRect* scroll = _scroll.Get();
  // Without a scroll part the position reads as the top.
  return scroll ? scroll->VerticalNormalizedPosition() : 1;
}

// Empty slots are left out, so an index in this list need not match the day.
std::vector<DailyBonusUIItem*> DailyBonusesUIView::Items() const {
  std::vector<DailyBonusUIItem*> items;
  for (const auto& ref : _items)
    if (auto* item = ref.Get()) items.push_back(item);
  return items;
}

std::string DailyBonusesUIView::DetailTitle() const { return TextOf(_detailTitle); }
std::string DailyBonusesUIView::DetailDescription() const { return TextOf(_detailDescription); }

void DailyBonusesUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // The grid's scrolling is switched together with the rest of the view, so it does not stay
  // enabled on an inactive screen.
  if (auto* scroll = _scroll.Get()) scroll->SetEnabled(isActive);
}

void DailyBonusesUIView::Describe(platform::Fields<DailyBonusesUIView>& f) {
  f.Optional("_itemTemplate", &DailyBonusesUIView::_itemTemplate)
      .Optional("_grid", &DailyBonusesUIView::_grid)
      .Optional("_scroll", &DailyBonusesUIView::_scroll)
      .Optional("_detailIcon", &DailyBonusesUIView::_detailIcon)
      .Optional("_detailIconBind", &DailyBonusesUIView::_detailIconBind)
      .Optional("_detailFrame", &DailyBonusesUIView::_detailFrame)
      .Optional("_detailTitle", &DailyBonusesUIView::_detailTitle)
      .Optional("_detailDescription", &DailyBonusesUIView::_detailDescription)
      .Optional("_getButton", &DailyBonusesUIView::_getButton)
      .Optional("frameColors", &DailyBonusesUIView::_frameColors)
      .Optional("cardHeight", &DailyBonusesUIView::_cardHeight)
      .Method("OnBackClick", &DailyBonusesUIView::OnBackClick)
      .Method("OnGetClick", &DailyBonusesUIView::OnGetClick);
}

}  // namespace orvik::features::day_rewards
