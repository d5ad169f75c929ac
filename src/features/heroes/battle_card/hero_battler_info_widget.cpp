/*
 * Fills a hero's battle card from one info struct and moves its parts between a single column and
 * two sides. SetData drives the card: it writes the labels, grows pools of ability and bonus rows
 * whose spares are hidden rather than destroyed, and passes the talents to a grid panel that pools
 * its cells the same way. SetData and SetSideBySide both finish by looking for a divider to hide,
 * since either can change which part comes first. The stat block is a separate component that
 * shares only the card's number format.
 */
#include "features/heroes/battle_card/hero_battler_info_widget.h"

#include <algorithm>
#include <cmath>

#include "config/talents/talent_entries.h"
#include "engine/extensions/color_extensions.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/hero_cells.h"
#include "generic/numbers/big_number.h"
#include "generic/random/random.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/long_slider.h"
#include "model/battler/battler_hero_ui_info.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/battler/battler_ability_ui_item.h"

namespace orvik::features::heroes {

using battle_engine::StatType;
using platform::SetActive;
using platform::SetText;

// --- learned talents

void HeroTalentsGridPanel::Toggle(bool value) { OwnerNode().SetActive(value); }

// Null for an index past the cells made so far; a hidden cell still gives its icon.
gui::ImageBind* HeroTalentsGridPanel::Icon(std::size_t index) const {
  return index < _buttons.size() ? _buttons[index].icon.Get() : nullptr;
}

// The pool only grows. Going from 5 talents to 3 keeps 5 cells and hides the last 2; going on to 4
// makes nothing and shows one of them again. Without a cell template no cell is made, so callers
// must not assume `count` cells exist.
void HeroTalentsGridPanel::Resize(std::int32_t count) {
  platform::Node* root = _itemsRoot.Get() ? _itemsRoot.Get() : &OwnerNode();
  while (static_cast<std::int32_t>(_buttons.size()) < count && _cellPrefab) {
    platform::Node& node = _cellPrefab.Instantiate(root);
    const auto index = static_cast<std::int32_t>(_buttons.size());
    if (auto* button = node.GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive)) {
      // The handler holds a Ref and checks it, so a press that finds the panel gone does nothing.
      // The captured index stays right because cells are never removed or reordered.
      button->onClick.Listeners.Subscribe(
          generic::Handler<>::Closure([self = generic::Ref<HeroTalentsGridPanel>(this), index] {
            if (auto* panel = self.Get()) panel->OnItemClick.Dispatch(index);
          }));
    }
    _buttons.push_back({generic::Ref<platform::Node>(&node),
                        generic::Ref<gui::ImageBind>(
                            node.GetComponentInChildren<gui::ImageBind>(platform::Search::IncludeInactive))});
  }
  for (std::size_t i = 0; i < _buttons.size(); ++i)
    SetActive(_buttons[i].node, static_cast<std::int32_t>(i) < count);
}

void HeroTalentsGridPanel::SetData(const model::BattlerHeroTalentsInfo* talents) {
  if (talents == nullptr || talents->nodes.empty()) {
    Resize(0);
    return;
  }
  Resize(static_cast<std::int32_t>(talents->nodes.size()));
  // The second bound covers a panel that could make no cells for want of a template. A null node
  // or talent leaves its cell visible with whatever icon it had before.
  for (std::size_t i = 0; i < talents->nodes.size() && i < _buttons.size(); ++i) {
    const auto& node = talents->nodes[i];
    if (auto* icon = _buttons[i].icon.Get(); icon && node && node->Talent)
      icon->SetSpriteName(node->Talent->IconId);
  }
}

void HeroTalentsGridPanel::Describe(platform::Fields<HeroTalentsGridPanel>& f) {
  f.Optional("_itemsRoot", &HeroTalentsGridPanel::_itemsRoot)
      .Required("_cellPrefab", &HeroTalentsGridPanel::_cellPrefab);
}

// --- stat rows

void HeroStatsBlock::Setup(const model::BattlerHeroUIInfo& data, std::int32_t /*cap*/,
                           std::optional<double> max) {
  for (const Stat& row : _stats) {
    double value = static_cast<double>(data.Get(row.id));
    // The blessed value is the stat times the blessing's multiplier. The battle buffs' ceiling
    // (a hundred times the stat and more) is no preview of what the blessing gives.
    if (max) value *= *max;
    // A count of 1 leaves the value unmultiplied, but the fraction is still cut: 150 with a
    // multiplier of 1.25 is 187.5 and reads 187.
    SetText(row.value, HeroBattlerInfoWidget::StatToString(value, 1));
    SetActive(row.bg, data.Favours(row.id));
  }
}

void HeroStatsBlock::Setup(const std::vector<std::pair<StatType, std::int32_t>>& bonuses) {
  for (const Stat& row : _stats) {
    auto* label = row.value.Get();
    if (label == nullptr) continue;
    // The first pair for a stat wins; a later pair for the same stat is not added to it.
    auto found = std::ranges::find(bonuses, row.id, &std::pair<StatType, std::int32_t>::first);
    // The line to hide is the label's grandparent, so the template must keep the label exactly two
    // levels below it. With a shallower label there is no line to toggle, and only the text is
    // written.
    platform::Node* line = label->OwnerNode().Parent() ? label->OwnerNode().Parent()->Parent() : nullptr;
    if (line) line->SetActive(found != bonuses.end());
    if (found != bonuses.end()) label->SetText("+" + std::to_string(found->second) + "%");
  }
}

// The bonus form of Setup leaves the highlights alone, so marks set for a hero stay on until this
// clears them.
void HeroStatsBlock::DisableBackgrounds() {
  for (const Stat& row : _stats) SetActive(row.bg, false);
}

void HeroStatsBlock::SetupSampleBonus() {
  for (const Stat& row : _stats)
    SetText(row.value, "+" + std::to_string(generic::random_utils::Shared().Next(1, 100)));
}

void HeroStatsBlock::Stat::Describe(platform::Fields<Stat>& f) {
  f.Required("id", &Stat::id).Optional("value", &Stat::value).Optional("bg", &Stat::bg);
}

void HeroStatsBlock::Describe(platform::Fields<HeroStatsBlock>& f) {
  f.Optional("_stats", &HeroStatsBlock::_stats);
}

// --- the card

std::string HeroBattlerInfoWidget::StatToString(double stat, std::int64_t count) {
  // The threshold applies to the product, not to the single stat: 60,000 times 2,000 copies is
  // 120,000,000 and takes the short form. Truncating keeps 99,999,999.9 at eight digits, where
  // rounding would show a hundred million in the long form.
  const double value = static_cast<double>(count) * stat;
  // The whole digits, their thousands grouped as every amount's are.
  if (value < 100'000'000.0) return generic::BigNumber::Grouped(std::trunc(value));
  return generic::BigNumber::ShortenToString(value, true, false);
}

void HeroBattlerInfoWidget::Awake() {
  // The sockets and the learned talents stand where the bonuses start, in that order.
  auto* bonuses = _bonusesRoot.Get();
  if (bonuses == nullptr) return;
  for (platform::Node* part : {_runes.Get() ? &_runes.Get()->OwnerNode() : nullptr,
                               _talents.Get() ? &_talents.Get()->OwnerNode() : nullptr}) {
    // Sibling indices compare only under one parent, so a part placed elsewhere stays where the
    // template put it.
    if (part == nullptr || part->Parent() != bonuses->Parent()) continue;
    std::size_t target = bonuses->SiblingIndex();
    // Taking out a part that stands before the bonuses shifts them down by one. With the part at 2
    // and the bonuses at 5, the target is 4, directly ahead of them; a part at 7 takes 5 and
    // pushes the bonuses to 6.
    if (part->SiblingIndex() < target) --target;
    part->SetSiblingIndex(target);
  }
}

void HeroBattlerInfoWidget::SetSideBySide(bool sides) {
  platform::Node* row = _sides.Get();
  platform::Node* lead = _leadSide.Get();
  platform::Node* aside = _asideSide.Get();
  // SideBySide() reads whether `_columnOrder` is filled, so that list is both the record of the
  // order and the layout's state. Asking for the current layout again changes nothing.
  if (row == nullptr || lead == nullptr || aside == nullptr || sides == SideBySide()) return;
  platform::Node& column = OwnerNode();
  // The divider heading the other side, with nothing over it to divide from, is hidden there only.
  if (platform::Node* divider = _leadingDivider.Get()) divider->SetActive(true);
  _leadingDivider = nullptr;
  if (sides) {
    // The order is recorded in full before any part moves, because reparenting changes the child
    // list being indexed. The row itself is left out and stays in the column.
    for (std::size_t i = 0; i < column.ChildCount(); ++i)
      if (platform::Node* part = &column.Child(i); part != row) _columnOrder.emplace_back(part);
    for (const auto& ref : _columnOrder) {
      platform::Node* part = ref.Get();
      const bool leads = std::ranges::any_of(_leadParts, [&](const auto& l) { return l.Get() == part; });
      part->SetParent(leads ? lead : aside, false);
      // Appending in recorded order keeps that order within each side: a column A, B, C, D with B
      // and D listed as lead parts becomes B, D and A, C.
      part->SetAsLastSibling();
    }
  } else {
    // Appending every surviving part in recorded order rebuilds the column; a part destroyed
    // meanwhile is skipped.
    for (const auto& ref : _columnOrder)
      if (platform::Node* part = ref.Get()) {
        part->SetParent(&column, false);
        part->SetAsLastSibling();
      }
    // Emptying the list turns SideBySide() false, which makes the HideLeadingDivider call below do
    // nothing in the column.
    _columnOrder.clear();
  }
  row->SetActive(sides);
  ScalePicture(sides);
  HideLeadingDivider();
}

void HeroBattlerInfoWidget::ScalePicture(bool sides) {
  HeroPortrait* picture = _picture.Get();
  platform::Node* place = _picturePlace.Get();
  auto* element = place != nullptr ? place->GetComponent<platform::LayoutElement>() : nullptr;
  if (picture == nullptr || element == nullptr || sidePictureScale <= 0) return;
  platform::Node& node = picture->OwnerNode();
  // The column's scale and height are measured once, on the first call that gets this far. That
  // call must come while the picture still has its column size, as it does on the first switch to
  // the sides, because later sizes are all derived from these two numbers.
  if (_columnPictureScale <= 0) {
    _columnPictureScale = node.LocalScale().x;
    _columnPictureHeight = element->preferredHeight;
  }
  // A picture whose own scale is zero or less would make the division below meaningless.
  if (_columnPictureScale <= 0) return;
  const float scale = sides ? sidePictureScale : _columnPictureScale;
  node.SetLocalScale({scale, scale, 1});
  // Working from the measured values keeps repeated switches from compounding. With a column scale
  // of 0.8, a height of 400 and a side scale of 1.2, the place grows to 600 and returns to 400.
  element->preferredHeight = _columnPictureHeight * scale / _columnPictureScale;
  element->SetDirty();
}

ui::BattlerAbilityUIItem* HeroBattlerInfoWidget::AbilityRow(std::size_t index) const {
  return index < _abilityItems.size() ? _abilityItems[index].Get() : nullptr;
}

void HeroBattlerInfoWidget::SetData(const model::BattlerHeroUIInfo* info, std::int64_t count,
                                    const std::string& extraInfo) {
  // With no info the card is only hidden; its old texts and rows stay until the next filled call.
  OwnerNode().SetActive(info != nullptr);
  if (info == nullptr) return;
  // A count of zero or less is shown as one copy, so the stats never read as zero or negative
  // because of it. Power and the five stats are multiplied by this count.
  count = std::max<std::int64_t>(count, 1);
  if (auto* picture = _picture.Get())
    picture->SetData(info->Icon, info->Avatar, info->Frame.value_or(model::HeroFrameData{}));
  SetText(_class, info->Class);
  SetText(_race, info->Race);
  SetText(_powerText, StatToString(static_cast<double>(info->Power), count));

  SetText(_hpVal, StatToString(static_cast<double>(info->Hp), count));
  SetText(_atkVal, StatToString(static_cast<double>(info->Atk), count));
  SetText(_defVal, StatToString(static_cast<double>(info->Def), count));
  SetText(_wisdomVal, StatToString(static_cast<double>(info->Wisdom), count));
  SetText(_agilVal, StatToString(static_cast<double>(info->Agility), count));
  SetActive(_hpSel, info->Favours(StatType::HP));
  SetActive(_wisSel, info->Favours(StatType::WIS));
  SetActive(_agiSel, info->Favours(StatType::AGI));
  SetActive(_atkSel, info->Favours(StatType::ATK));
  SetActive(_defSel, info->Favours(StatType::DEF));
  SetActive(_powSel, info->Favours(StatType::POW));

  if (_itemPrefab) {
    platform::Node* root = _abilitiesRoot.Get() ? _abilitiesRoot.Get() : &OwnerNode();
    // An instance without the expected component still takes a slot as an empty reference. That
    // lets the loop end, and the pass below skips the slot.
    while (_abilityItems.size() < info->Abilities.size()) {
      _abilityItems.emplace_back(_itemPrefab.Instantiate(root).GetComponent<ui::BattlerAbilityUIItem>());
    }
  }
  for (std::size_t i = 0; i < _abilityItems.size(); ++i) {
    auto* row = _abilityItems[i].Get();
    if (row == nullptr) continue;
    const bool shown = i < info->Abilities.size();
    row->OwnerNode().SetActive(shown);
    if (shown) row->SetData(&info->Abilities[i], i == 0);
  }

  // The pair is handled only when both parts are bound. Whether the description is present decides
  // visibility, not whether its text is empty.
  if (_blessingDelimiter.Get() && _blessingText.Get()) {
    SetActive(_blessingDelimiter, info->BlessingDescription.has_value());
    SetActive(_blessingText, info->BlessingDescription.has_value());
    if (info->BlessingDescription) SetText(_blessingText, *info->BlessingDescription);
  }

  if (auto* talents = _talents.Get()) {
    const bool any = info->Talents && !info->Talents->nodes.empty();
    talents->Toggle(any);
    // Without talents the panel is hidden whole and its cells keep their earlier icons until
    // talents come again.
    if (any) talents->SetData(info->Talents.get());
  }

  SetActive(_specAbilsDelimiter, info->ExtraDescriptions.has_value());
  SetActive(_specAbilsText, info->ExtraDescriptions.has_value());
  if (info->ExtraDescriptions) {
    std::string joined;
    for (const std::string& line : *info->ExtraDescriptions) {
      // The break goes between lines, not after the last: "A" and "B" give "A\r\nB". Empty strings
      // at the head of the list add no break.
      if (!joined.empty()) joined += "\r\n";
      joined += line;
    }
    SetText(_specAbilsText, joined);
  }

  if (_bonusPrefab) {
    platform::Node* root = _bonusesRoot.Get() ? _bonusesRoot.Get() : &OwnerNode();
    while (_bonusItems.size() < info->Bonuses.size()) {
      _bonusItems.emplace_back(_bonusPrefab.Instantiate(root).GetComponent<ui::BonusHintUIItem>());
    }
    for (std::size_t i = 0; i < _bonusItems.size(); ++i) {
      auto* row = _bonusItems[i].Get();
      if (row == nullptr) continue;
      const bool shown = i < info->Bonuses.size();
      row->OwnerNode().SetActive(shown);
      if (shown) {
        // Setup runs again for each shown row, since a reused row may now stand for another bonus.
        // The callback checks its Ref, so it does nothing once the widget is gone.
        row->Setup(info->Bonuses[i], [self = generic::Ref<HeroBattlerInfoWidget>(this)](std::int32_t group) {
          if (auto* widget = self.Get()) widget->OnBonusGroupClick.Dispatch(group);
        });
      }
    }
  }

  if (_extraInfo.Get()) {
    SetActive(_extraInfo, !extraInfo.empty());
    SetActive(_extraInfoDelimiter, !extraInfo.empty());
    SetText(_extraInfo, extraInfo);
  }
  // The dividers were just set from the new data, so the old record is dropped without showing its
  // node again. Kept, it would let the next layout switch show a divider whose section is now
  // empty.
  _leadingDivider = nullptr;
  HideLeadingDivider();
}

void HeroBattlerInfoWidget::HideLeadingDivider() {
  platform::Node* aside = _asideSide.Get();
  if (!SideBySide() || aside == nullptr) return;
  for (std::size_t i = 0; i < aside->ChildCount(); ++i) {
    platform::Node& part = aside->Child(i);
    // Hidden parts take no room at the head, so the search passes over them. If the blessing's
    // divider and text are both off, the extra line's divider can be the first one showing.
    if (!part.ActiveSelf()) continue;
    const bool divider = &part == _blessingDelimiter.Get() || &part == _specAbilsDelimiter.Get() ||
                         &part == _extraInfoDelimiter.Get();
    if (divider) {
      part.SetActive(false);
      _leadingDivider = &part;
    }
    // Only the first active part is examined, so at most one divider is hidden, and none when that
    // part is something else.
    return;
  }
}

void HeroBattlerInfoWidget::ToggleSlider(std::int64_t count, std::int64_t min, bool enabled) {
  if (!_sliderRoot.Get() || !_notEnoughRoot.Get()) return;
  // Reaching the minimum exactly is enough: 5 of 5 shows the slider. With 3 of 5 the slider gives
  // way to "3/5", the 3 coloured; when not enabled, both are hidden whatever the count.
  if (count >= min && enabled) {
    SetActive(_sliderRoot, true);
    SetActive(_notEnoughRoot, false);
    return;
  }
  SetActive(_sliderRoot, false);
  SetActive(_notEnoughRoot, enabled);
  if (enabled)
    SetText(_notEnoughLabel, engine::color_extensions::Colorize(std::to_string(count), _notEnoughColor) +
                                 "/" + std::to_string(min));
}

void HeroBattlerInfoWidget::Describe(platform::Fields<HeroBattlerInfoWidget>& f) {
  using W = HeroBattlerInfoWidget;
  // Each binding is optional, so templates may leave parts out; code that uses a part directly has
  // to check its reference first.
  f.Optional("_extraInfo", &W::_extraInfo)
      .Optional("_extraInfoDelimiter", &W::_extraInfoDelimiter)
      .Optional("_class", &W::_class)
      .Optional("_race", &W::_race)
      .Optional("_powerText", &W::_powerText)
      .Optional("_hpVal", &W::_hpVal)
      .Optional("_atkVal", &W::_atkVal)
      .Optional("_defVal", &W::_defVal)
      .Optional("_wisdomVal", &W::_wisdomVal)
      .Optional("_agilVal", &W::_agilVal)
      .Optional("_hpSel", &W::_hpSel)
      .Optional("_wisSel", &W::_wisSel)
      .Optional("_agiSel", &W::_agiSel)
      .Optional("_atkSel", &W::_atkSel)
      .Optional("_defSel", &W::_defSel)
      .Optional("_powSel", &W::_powSel)
      .Optional("_blessingDelimiter", &W::_blessingDelimiter)
      .Optional("_blessingText", &W::_blessingText)
      .Optional("_specAbilsDelimiter", &W::_specAbilsDelimiter)
      .Optional("_specAbilsText", &W::_specAbilsText)
      .Optional("_abilitiesRoot", &W::_abilitiesRoot)
      .Optional("_itemPrefab", &W::_itemPrefab)
      .Optional("_bonusesRoot", &W::_bonusesRoot)
      .Optional("_bonusPrefab", &W::_bonusPrefab)
      .Optional("_runes", &W::_runes)
      .Optional("_talents", &W::_talents)
      .Optional("_sliderRoot", &W::_sliderRoot)
      .Optional("_slider", &W::_slider)
      .Optional("_notEnoughRoot", &W::_notEnoughRoot)
      .Optional("_notEnoughLabel", &W::_notEnoughLabel)
      .Optional("_notEnoughColor", &W::_notEnoughColor)
      .Optional("_sides", &W::_sides)
      .Optional("_leadSide", &W::_leadSide)
      .Optional("_asideSide", &W::_asideSide)
      .Optional("_leadParts", &W::_leadParts)
      .Optional("_picture", &W::_picture)
      .Optional("_picturePlace", &W::_picturePlace)
      .Optional("sidePictureScale", &W::sidePictureScale);
}

}  // namespace orvik::features::heroes
