/*
 * Fills the rows of two bonus pickers and passes their taps to callbacks set from outside.
 * Initialize subscribes the buttons and, in the rarity picker, also makes the portraits, so that
 * picker's SetData has nothing to fill before it. SetData shows as many rows as there is data for
 * and hides the rest. A tap goes out as a 0-based row and changes nothing on screen; marking the
 * row takes a SetSelection call, which counts from 1.
 */
#include "features/autochess/hud/chess_bonus_pickers.h"

#include <fmt/format.h>

#include "features/autochess/hud/chess_card_data.h"
#include "features/heroes/hero_cells.h"
#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/client/sprite_color_cache.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

template <class T>
T* At(const std::vector<generic::Ref<T>>& list, std::size_t i) {
  // The picker's lists are matched by index but bound separately, so a list shorter than the rows,
  // or an unset entry, gives null and the caller skips that part of the row.
  return i < list.size() ? list[i].Get() : nullptr;
}

// The row's button raises the picker's row click with the row's index.
template <class Picker>
void WireRow(Picker& picker, platform::Node* node, std::int32_t row) {
  if (node == nullptr) return;
  // The search takes in inactive nodes, since a row may still be hidden when it is wired.
  auto* button = node->GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive);
  if (button == nullptr) return;
  // The button keeps the closure, so it holds a reference that is checked at each tap instead of a
  // bare pointer to a picker that may be gone.
  generic::Ref<Picker> self(&picker);
  button->onClick.Listeners.Subscribe(generic::Handler<>::Closure([self, row] {
    if (Picker* p = self.Get()) p->OnRowClick(row);
  }));
}

template <class Picker>
void WireConfirm(Picker& picker, platform::Node* node) {
  if (node == nullptr) return;
  auto* button = node->GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive);
  if (button == nullptr) return;
  generic::Ref<Picker> self(&picker);
  button->onClick.Listeners.Subscribe(generic::Handler<>::Closure([self] {
    if (Picker* p = self.Get()) p->OnConfirmClick();
  }));
}

void Select(const std::vector<generic::Ref<platform::Node>>& marks,
            const generic::Ref<platform::Node>& confirm, std::int32_t value) {
  // `value` counts from 1 while the marks count from 0: 2 lights marks[1], and 0 matches no mark
  // and hides the confirm button. Each call sets every mark, so the former choice goes out without
  // being remembered.
  for (std::size_t i = 0; i < marks.size(); ++i)
    SetShown(marks[i], value == static_cast<std::int32_t>(i) + 1);
  SetShown(confirm, value > 0);
}

}  // namespace

// ---- Bonus items ----

void ChessUIAbilityBonus::Initialize() {
  // A second pass would subscribe the same buttons again, and one tap would then raise its
  // callback twice.
  if (_wired) return;
  _wired = true;
  for (std::size_t i = 0; i < _buttons.size(); ++i)
    WireRow(*this, _buttons[i].Get(), static_cast<std::int32_t>(i));
  WireConfirm(*this, _button.Get());
}

void ChessUIAbilityBonus::Show() {
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void ChessUIAbilityBonus::SetData(const std::vector<ChessAbilityData>& items) {
  const auto& texts = localization::Localization::Shared();
  // The rows laid in the template set the limit: with 3 roots and 5 items the last two items are
  // not shown.
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    const bool shown = i < items.size();
    SetShown(_roots[i], shown);
    if (!shown) continue;
    const ChessAbilityData& item = items[i];
    if (auto* icon = At(_icons, i)) icon->SetSpriteName(item.Icon);
    if (auto* title = At(_titles, i)) {
      title->SetText(texts.GetOrKey(item.Title));
      title->SetColor(GetTierColor(item.Tier));
    }
    if (auto* hint = At(_hints, i)) hint->SetText(texts.GetOrKey(item.Hint));
  }
}

void ChessUIAbilityBonus::SetSelection(std::int32_t value) { Select(_selections, _button, value); }

platform::Color ChessUIAbilityBonus::GetTierColor(std::int32_t tier) const {
  const ui::SpriteColorCache* table = _tierTextColors.Get();
  // The table is keyed by the tier in decimal, so tier 3 looks up "3"; without a table the title
  // is white.
  return table != nullptr ? table->GetColor(fmt::format("{}", tier)) : platform::colors::White;
}

void ChessUIAbilityBonus::OnRowClick(std::int32_t row) {
  if (BonusClicked) BonusClicked(row);
}

void ChessUIAbilityBonus::OnConfirmClick() {
  if (BonusChoosen) BonusChoosen();
}

void ChessUIAbilityBonus::Describe(platform::Fields<ChessUIAbilityBonus>& f) {
  using Self = ChessUIAbilityBonus;
  f.Optional("_scroll", &Self::_scroll)
      .Optional("_roots", &Self::_roots)
      .Optional("_buttons", &Self::_buttons)
      .Optional("_icons", &Self::_icons)
      .Optional("_titles", &Self::_titles)
      .Optional("_hints", &Self::_hints)
      .Optional("_selections", &Self::_selections)
      .Optional("_button", &Self::_button)
      .Optional("_tierTextColors", &Self::_tierTextColors);
}

// ---- Card rarity ----

void ChessUIRarityBonus::Initialize() {
  if (_wired) return;
  _wired = true;
  for (std::size_t i = 0; i < _heroRoots.size(); ++i) {
    platform::Node* root = _heroRoots[i].Get();
    // Without the template no portrait is made, and SetData, which runs over the portraits, then
    // has no row to show or hide.
    if (root == nullptr || !_heroPortrait) continue;
    platform::Node& portrait = _heroPortrait.Instantiate(root);
    portrait.SetActive(true);
    _cards.emplace_back(
        portrait.GetComponentInChildren<heroes::HeroPortrait>(platform::Search::IncludeInactive));
  }
  for (std::size_t i = 0; i < _buttons.size(); ++i)
    WireRow(*this, _buttons[i].Get(), static_cast<std::int32_t>(i));
  WireConfirm(*this, _button.Get());
}

void ChessUIRarityBonus::SetData(const std::vector<ChessCardData>& cards) {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    const bool shown = i < cards.size();
    // The button is switched before the portrait is checked, so a row without one still follows
    // the data. Past the end of `_buttons` an empty reference stands in and SetShown does nothing.
    SetShown(i < _buttons.size() ? _buttons[i] : generic::Ref<platform::Node>(), shown);
    heroes::HeroPortrait* portrait = _cards[i].Get();
    if (portrait == nullptr) continue;
    portrait->OwnerNode().SetActive(shown);
    if (!shown) continue;
    const ChessCardData& card = cards[i];
    portrait->SetData(card.Icon, card.Avatar, card.Frame.value_or(model::HeroFrameData{}));
    portrait->SetupStars(card.Stars);
  }
}

void ChessUIRarityBonus::SetSelection(std::int32_t value) { Select(_selections, _button, value); }

void ChessUIRarityBonus::OnRowClick(std::int32_t row) {
  if (BonusClicked) BonusClicked(row);
}

void ChessUIRarityBonus::OnConfirmClick() {
  if (BonusChoosen) BonusChoosen();
}

void ChessUIRarityBonus::Describe(platform::Fields<ChessUIRarityBonus>& f) {
  using Self = ChessUIRarityBonus;
  f.Optional("_heroPortrait", &Self::_heroPortrait)
      .Optional("_button", &Self::_button)
      .Optional("_buttons", &Self::_buttons)
      .Optional("_heroRoots", &Self::_heroRoots)
      .Optional("_selections", &Self::_selections);
}

}  // namespace orvik::features::autochess
