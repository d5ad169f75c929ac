/*
 * Runs a two-step choice of loot and draws the rows of loot already attached. ShowSelection fills
 * a reusable grid of cells and keeps the callback for the final answer; a clicked cell reports its
 * id through LootSelected, whose owner is expected to call ShowCounter. UpdateText keeps the count
 * within its limits for both the opening value and later typing. OnSelect hands the id and count
 * to the kept callback and hides the popup.
 */
#include "features/mail/compose/send_units_popup.h"

#include "features/loot/loot_popups.h"
#include "generic/handlers/handler.h"
#include "generic/text/parsing.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"

namespace orvik::features::mail {

void ClanSendUnitsPopup::Awake() {
  // ShowSelection calls Awake itself after activating the node, so the flag keeps the buttons from
  // being subscribed twice.
  if (_wired) return;
  _wired = true;
  if (auto* b = _backSelect.Get()) b->Subscribe(generic::Handler<>(this, &ClanSendUnitsPopup::Hide));
  if (auto* b = _attachCount.Get()) b->Subscribe(generic::Handler<>(this, &ClanSendUnitsPopup::OnSelect));
  if (auto* b = _backCount.Get()) b->Subscribe(generic::Handler<>(this, &ClanSendUnitsPopup::OnBackCount));
  if (auto* field = _countText.Get()) {
    field->onValueChanged.Listeners.Dispose();
    field->onValueChanged.Listeners.Subscribe(this, &ClanSendUnitsPopup::UpdateText);
  }
}

void ClanSendUnitsPopup::Hide() { OwnerNode().SetActive(false); }

bool ClanSendUnitsPopup::Shown() const { return OwnerNode().ActiveSelf(); }

bool ClanSendUnitsPopup::CounterShown() const {
  // Hide turns off the popup's own node and leaves _countRoot's flag as it was, so the popup's
  // state has to be tested as well.
  return Shown() && _countRoot.Get() && _countRoot->ActiveSelf();
}

void ClanSendUnitsPopup::ShowSelection(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas,
                                       std::function<void(std::int32_t, std::int64_t)> onSelect) {
  OwnerNode().SetActive(true);
  Awake();
  // A counter left on by an earlier choice is turned off, so the picker opens at its first step.
  platform::SetActive(_countRoot, false);
  platform::SetActive(_selectRoot, true);
  _onSelect = std::move(onSelect);
  platform::Node* grid = _grid.Get();
  // A row of loot is a line of the grid: a layout that shows fewer cells a line splits the loot so.
  std::int32_t capacity = std::max(1, _capacity);
  // The narrower of the two widths wins: a capacity of 5 over a layout with 4 columns gives lines
  // of 4. A layout reporting no columns is ignored, and the floor of 1 keeps the division and
  // modulo below from dividing by zero.
  if (auto* layout = grid != nullptr ? grid->GetComponent<platform::GridLayout>() : nullptr;
      layout != nullptr && layout->Columns() > 0)
    capacity = std::min(capacity, static_cast<std::int32_t>(layout->Columns()));
  auto rows = loot::SplitLoot(datas, capacity, _neededLines);
  _rows = rows.size();
  // Leaves after _rows and _onSelect are set, so Rows() and the callback are valid even when no
  // cells can be drawn.
  if (grid == nullptr || !_itemPrefab) return;
  // Done while no cells have been created yet, so it clears what the grid already held; later
  // calls keep the cells made here.
  if (_cells.empty()) platform::DestroyChildren(grid);
  const auto line = static_cast<std::size_t>(capacity);
  const std::size_t places = rows.size() * line;
  // Cells are added but not removed. After 3 rows of 4 there are 12; a later 2 rows need 8, and
  // the loop below switches off the remaining 4.
  while (_cells.size() < places)
    _cells.emplace_back(_itemPrefab.Instantiate(grid).GetComponent<loot::CollectedLootUIItemButton>());
  generic::Ref<ClanSendUnitsPopup> self(this);
  std::function<void(std::int32_t)> clicked = [self](std::int32_t id) {
    if (auto* popup = self.Get(); popup && popup->LootSelected) popup->LootSelected(id);
  };
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    auto* cell = _cells[i].Get();
    if (cell == nullptr) continue;
    cell->OwnerNode().SetActive(i < places);
    if (i >= places) continue;
    const auto& row = rows[i / line];
    const std::size_t column = i % line;
    // A row shorter than the line still fills its places: the cells past its end get null data.
    // With lines of 4, cell 6 is row 1, column 2.
    cell->SetData(column < row.size() ? row[column] : nullptr, clicked);
  }
}

void ClanSendUnitsPopup::ShowCounter(std::int32_t id, std::int64_t enteredCount, std::int64_t hasInLoot,
                                     std::int64_t limit, const model::LootUIItemData& data) {
  // The limit and the owned amount must be stored before UpdateText runs, since it clamps by the
  // first and prints the second. The first step's node is not touched, so OnBackCount returns to
  // it by hiding the counter alone.
  _selectedId = id;
  _limit = limit;
  _hasInLoot = hasInLoot;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  if (auto* frame = _frame.Get())
    frame->SetColor(data.Rarity ? data.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
  platform::SetText(_countTitle, data.Title);
  platform::SetActive(_countRoot, true);
  UpdateText(std::to_string(enteredCount));
}

// Also the listener of the count field, so typed text is corrected as it changes. Blank or
// unparsable text counts as 0.
void ClanSendUnitsPopup::UpdateText(std::string text) {
  std::int64_t count = 0;
  if (!generic::IsBlank(text)) count = generic::try_parse::ToLong(text).value_or(0);
  // Never past the limit and never below nothing, even for a limit below zero.
  if (count > _limit) count = _limit;
  // This check comes after the upper one so that it has the last word: with a limit of 20, "35"
  // becomes 20, while with a limit of -3, "5" becomes -3 and then 0.
  if (count < 0) count = 0;
  _count = count;
  const std::string white = "<color=\"white\">";
  platform::SetText(_hint, localization::Localization::Shared().Format(
                               HintKey, {white + std::to_string(count) + "</color>",
                                         white + std::to_string(_hasInLoot) + "</color>"}));
  // A zero count empties the field, while the hint above still shows 0.
  if (auto* field = _countText.Get())
    field->SetText(count == 0 ? std::string() : std::to_string(count), false);
}

void ClanSendUnitsPopup::OnBackCount() { platform::SetActive(_countRoot, false); }

void ClanSendUnitsPopup::OnSelect() {
  // A count of 0 is passed on too, so the receiver has to decide what it means. The callback is
  // kept after use until the next ShowSelection replaces it.
  if (_onSelect) _onSelect(_selectedId, _count);
  Hide();
}

void ClanSendUnitsPopup::Describe(platform::Fields<ClanSendUnitsPopup>& f) {
  using P = ClanSendUnitsPopup;
  // The strings are the names the parts are bound by. Unlike its neighbours, "capacity" has no
  // leading underscore, so it must not be changed to match the member.
  f.Required("_selectRoot", &P::_selectRoot)
      .Required("_grid", &P::_grid)
      .Required("_countRoot", &P::_countRoot)
      .Required("_countText", &P::_countText)
      .Optional("_countTitle", &P::_countTitle)
      .Optional("_icon", &P::_icon)
      .Optional("_frame", &P::_frame)
      .Optional("_hint", &P::_hint)
      .Optional("_neededLines", &P::_neededLines)
      .Optional("capacity", &P::_capacity)
      .Required("_itemPrefab", &P::_itemPrefab)
      .Optional("_backSelect", &P::_backSelect)
      .Optional("_attachCount", &P::_attachCount)
      .Optional("_backCount", &P::_backCount);
}

void ClanSendUnitsUIItem::Awake() {
  if (auto* b = _button.Get()) b->Subscribe(generic::Handler<>(this, &ClanSendUnitsUIItem::OnDelete));
}

void ClanSendUnitsUIItem::SetData(const std::string& icon, const std::string& text,
                                  std::function<void()> onDeleteClicked,
                                  std::optional<platform::Color> rarity) {
  // Replaces the previous callback, so a row given new data deletes what it now shows.
  _onDeleteClicked = std::move(onDeleteClicked);
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  platform::SetText(_text, text);
  // Without a rarity the frame is set to white, which also clears a colour left by earlier data.
  if (auto* frame = _iconFrame.Get()) frame->SetColor(rarity.value_or(platform::Color{1, 1, 1, 1}));
}

void ClanSendUnitsUIItem::OnDelete() {
  if (_onDeleteClicked) _onDeleteClicked();
}

void ClanSendUnitsUIItem::Describe(platform::Fields<ClanSendUnitsUIItem>& f) {
  f.Required("_icon", &ClanSendUnitsUIItem::_icon)
      .Required("_text", &ClanSendUnitsUIItem::_text)
      .Optional("_button", &ClanSendUnitsUIItem::_button)
      .Optional("_iconFrame", &ClanSendUnitsUIItem::_iconFrame);
}

}  // namespace orvik::features::mail
