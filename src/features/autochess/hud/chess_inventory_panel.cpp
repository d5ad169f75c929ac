/*
 * Shows the player's alliances and bonus items in two lists that reuse their rows, and opens the
 * catalogue and rules pages over them. SetData makes rows only when a list outgrows those it has,
 * refills the others and hides the surplus. Taps leave through the panel's callback fields, and
 * the owner answers by calling the matching Show method. An item tap also remembers its icon, so
 * that the ShowItem that follows can place its popup beside it.
 */
#include "features/autochess/hud/chess_inventory_panel.h"

#include "config/chess/chess_entries.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "generic/handlers/handler.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/battler/bonus_items.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

}  // namespace

void ChessInventoryPanel::Awake() {
  // A row of the alliances catalogue reports its group as an owned alliance's row does.
  if (auto* alliances = _alliances.Get()) {
    generic::Ref<ChessInventoryPanel> self(this);
    alliances->Clicked = [self](std::int32_t group) {
      if (auto* panel = self.Get()) panel->OnAllianceRowClick(group);
    };
  }
}

bool ChessInventoryPanel::IsVisible() const { return _root && _root->ActiveSelf(); }

// The three pages are closed in both directions, so the panel opens on its own lists and not on a
// page left open earlier.
void ChessInventoryPanel::Toggle(bool value) {
  SetShown(_root, value);
  if (auto* alliances = _alliances.Get()) alliances->Hide();
  if (auto* rules = _rules.Get()) rules->Hide();
  if (auto* items = _items.Get()) items->Hide();
  if (value)
    if (auto* animation = _animation.Get()) animation->Play(nullptr);
}

// Rows are matched to data by index and never destroyed: after five alliances, a call with three
// refills rows 0 to 2 and hides 3 and 4, and a call with six makes one more.
void ChessInventoryPanel::SetData(const std::vector<ChessAllianceProgress>& alliances,
                                  const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items,
                                  const TierColor& color) {
  platform::Node* alliancesRoot = _alliancesRoot ? _alliancesRoot.Get() : &OwnerNode();
  for (std::size_t i = 0; i < alliances.size(); ++i) {
    if (i >= _allianceItems.size()) {
      // Without a template no row can be made, so the list ends at the rows that already exist.
      if (!_allianceItem) break;
      platform::Node& node = _allianceItem.Instantiate(alliancesRoot);
      auto* row = node.GetComponentInChildren<ui::BattleBonusItem>(platform::Search::IncludeInactive);
      if (row != nullptr) {
        generic::Ref<ChessInventoryPanel> self(this);
        // Subscribed once, when the row is made. Refilling a row adds no second handler, and the
        // tap itself brings the group, so the closure need not know which alliance the row holds.
        row->OnClick.Subscribe(generic::Handler<std::int32_t>::Closure([self](std::int32_t group) {
          if (auto* panel = self.Get()) panel->OnAllianceRowClick(group);
        }));
      }
      // The row is stored even when null, because _allianceItems and _allianceCells share one
      // index and have to grow together.
      _allianceItems.emplace_back(row);
      _allianceCells.emplace_back(&node);
    }
    // The cell is the instantiated node and the row may sit deeper inside it. Both are switched
    // off for surplus entries below, so both are switched on again here.
    platform::SetActive(_allianceCells[i], true);
    if (ui::BattleBonusItem* row = _allianceItems[i].Get()) {
      const ChessAllianceProgress& data = alliances[i];
      row->OwnerNode().SetActive(true);
      row->Setup(
          ui::BattleBonusProgressData{data.Id, data.Icon, data.Limit, data.Progress, data.Specs, data.Color});
      // Comes after Setup so that a title given in the data has the last word.
      if (!data.Title.empty()) row->SetTitle(data.Title);
    }
  }
  for (std::size_t i = alliances.size(); i < _allianceItems.size(); ++i) {
    if (ui::BattleBonusItem* row = _allianceItems[i].Get()) row->OwnerNode().SetActive(false);
    platform::SetActive(_allianceCells[i], false);
  }
  SetShown(_alliancesEmpty, alliances.empty());

  platform::Node* itemsRoot = _itemsRoot ? _itemsRoot.Get() : &OwnerNode();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i >= _bonusItems.size()) {
      if (!_bonusItem) break;
      platform::Node& node = _bonusItem.Instantiate(itemsRoot);
      node.SetLocalScale({_bonusItemsScale, _bonusItemsScale, 1});
      _bonusItems.emplace_back(
          node.GetComponentInChildren<ChessBonusItem>(platform::Search::IncludeInactive));
    }
    ChessBonusItem* icon = _bonusItems[i].Get();
    if (icon == nullptr) continue;
    icon->Show();
    const auto& entry = items[i];
    // An unknown item still takes up an icon, drawn in white and with no click handler, so the
    // items after it keep their positions.
    if (!entry) {
      icon->SetData("", platform::colors::White, nullptr);
      continue;
    }
    generic::Ref<ChessInventoryPanel> self(this);
    const std::int32_t id = entry->ID;
    // The closure copies the ID and the index rather than the entry, so it does not depend on the
    // entry's lifetime. The handler is given anew at each refill, as the icon may now stand for
    // another item. Without a colour function the icon is white.
    icon->SetData(entry->IconID, color ? color(entry->Tier) : platform::colors::White, [self, id, i] {
      if (auto* panel = self.Get()) panel->OnItemIconClick(id, i);
    });
  }
  for (std::size_t i = items.size(); i < _bonusItems.size(); ++i)
    if (ChessBonusItem* icon = _bonusItems[i].Get()) icon->Hide();
  SetShown(_itemsEmpty, items.empty());
}

void ChessInventoryPanel::ShowAlliances(const config::IBattlerBonusesConfig& config,
                                        const localization::ILocalization& texts) {
  if (auto* alliances = _alliances.Get()) alliances->Show(config, texts);
}

void ChessInventoryPanel::ShowRules() {
  if (auto* rules = _rules.Get()) rules->Toggle(true);
}

void ChessInventoryPanel::HideRules() {
  if (auto* rules = _rules.Get()) rules->Hide();
}

void ChessInventoryPanel::ShowItems(const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries,
                                    const TierColor& color, std::function<void(std::int32_t)> onClick) {
  ChessItemsPanel* items = _items.Get();
  if (items == nullptr) return;
  items->Show();
  // The catalogue is filled only while it reports that it has no data yet; on later openings the
  // entries, colours and callback passed in go unused.
  if (!items->Updated()) items->SetData(entries, color, std::move(onClick));
}

// The popup goes beside the tapped icon only if that icon is still visible in the hierarchy and
// the item catalogue is closed; otherwise it opens in its plain form.
void ChessInventoryPanel::ShowItem(const config::ChessItemEntry& entry, platform::Color color) {
  ChessItemsPanel* items = _items.Get();
  if (items == nullptr) return;
  const auto& texts = localization::Localization::Shared();
  const platform::Node* held = _tappedIcon.Get();
  // The remembered icon serves one popup. Left in place, it would attract the popup of an item
  // opened later by some other way.
  _tappedIcon.Reset();
  if (held != nullptr && held->ActiveInHierarchy() && !items->Shown()) {
    items->ShowPopupBeside(*held, texts.GetOrKey(entry.NameID), entry.IconID, color,
                           texts.GetOrKey(entry.DescriptionID));
    return;
  }
  items->ShowPopup(texts.GetOrKey(entry.NameID), entry.IconID, color, texts.GetOrKey(entry.DescriptionID));
}

ui::BattleBonusItem* ChessInventoryPanel::AllianceRow(std::size_t i) const {
  return i < _allianceItems.size() ? _allianceItems[i].Get() : nullptr;
}

ChessBonusItem* ChessInventoryPanel::ItemIcon(std::size_t i) const {
  return i < _bonusItems.size() ? _bonusItems[i].Get() : nullptr;
}

// This handler and the three after it are registered by name in Describe, so a rename has to be
// made in both places. Each does nothing while its callback is unset.
void ChessInventoryPanel::OnAlliancesClick() {
  if (AlliancesClicked) AlliancesClicked();
}

void ChessInventoryPanel::OnRulesClick() {
  if (RulesClicked) RulesClicked();
}

void ChessInventoryPanel::OnItemsClick() {
  if (ItemsClicked) ItemsClicked();
}

void ChessInventoryPanel::OnCloseClick() {
  if (CloseClicked) CloseClicked();
}

void ChessInventoryPanel::OnAllianceRowClick(std::int32_t group) {
  if (AllianceClicked) AllianceClicked(group);
}

void ChessInventoryPanel::OnItemIconClick(std::int32_t id, std::size_t icon) {
  ChessBonusItem* tapped = ItemIcon(icon);
  // Set before ItemClicked runs, since the listener may call ShowItem straight from the callback,
  // and ShowItem reads and clears this reference.
  _tappedIcon = tapped != nullptr ? generic::Ref<platform::Node>(&tapped->OwnerNode()) : nullptr;
  if (ItemClicked) ItemClicked(id);
}

void ChessInventoryPanel::ToggleRatingsData(bool value) {
  if (platform::Node* title = _ratingsHintTitleRoot.Get()) title->SetActive(value);
  if (platform::Node* list = _ratingsHintListRoot.Get()) list->SetActive(value);
}

// Fills the slots without showing them, which is left to ToggleRatingsData. The colours come from
// the caller, as this panel has none of its own for gains and losses.
void ChessInventoryPanel::SetRatingsData(const std::vector<std::int32_t>& values, platform::Color lose,
                                         platform::Color win) {
  ChessInactivePanel::SetRatingsScore(values, _ratingsHintScoreRoots, _ratingsHintScoreTexts, lose, win);
}

void ChessInventoryPanel::Describe(platform::Fields<ChessInventoryPanel>& f) {
  using Self = ChessInventoryPanel;
  f.Optional("_root", &Self::_root)
      .Optional("_alliancesRoot", &Self::_alliancesRoot)
      .Optional("_alliancesEmpty", &Self::_alliancesEmpty)
      .Optional("_itemsRoot", &Self::_itemsRoot)
      .Optional("_itemsEmpty", &Self::_itemsEmpty)
      .Optional("_ratingsHintTitleRoot", &Self::_ratingsHintTitleRoot)
      .Optional("_ratingsHintListRoot", &Self::_ratingsHintListRoot)
      .Optional("_ratingsHintScoreRoots", &Self::_ratingsHintScoreRoots)
      .Optional("_ratingsHintScoreTexts", &Self::_ratingsHintScoreTexts)
      .Optional("_allianceItem", &Self::_allianceItem)
      .Optional("_bonusItem", &Self::_bonusItem)
      .Optional("_alliances", &Self::_alliances)
      .Optional("_rules", &Self::_rules)
      .Optional("_items", &Self::_items)
      .Optional("_animation", &Self::_animation)
      .Optional("_bonusItemsScale", &Self::_bonusItemsScale)
      .Method("OnAlliancesClick", &Self::OnAlliancesClick)
      .Method("OnRulesClick", &Self::OnRulesClick)
      .Method("OnItemsClick", &Self::OnItemsClick)
      .Method("OnCloseClick", &Self::OnCloseClick);
}

}  // namespace orvik::features::autochess
