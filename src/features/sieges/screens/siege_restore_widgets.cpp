/*
 * Fills and shows two siege popups built on one shared row widget. Data goes down: the caller
 * hands loot, stock and button state to a popup, which passes them to a row, and the row writes
 * its labels, picture and button. Presses go up: the row runs the callback stored with its data,
 * and the popup turns that into an event for its listeners. Awake does the wiring, and the Set
 * methods can be called again to redraw.
 */
#include "features/sieges/screens/siege_restore_widgets.h"

#include <algorithm>

#include "features/loot/craft_loot_ui_item.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/toggle.h"
#include "ui/screens/widgets/screen_place.h"

namespace orvik::features::sieges {

// The handler reads `_onClick` at the moment of the press, so the action set by a later SetData
// takes effect without a new subscription. An empty action is tested first because calling an
// empty std::function throws.
void BossSiegeRestoreUIItem::Awake() {
  if (auto* button = _button.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] {
      if (_onClick && Interactable()) _onClick();
    }));
}

// With a count of 0 the held label reads zero while the picture carries no number; a negative
// count reads the same way. A null `loot` leaves the name blank.
void BossSiegeRestoreUIItem::SetData(const std::string& buttonText, std::int64_t count,
                                     std::shared_ptr<const model::LootUIItemData> loot,
                                     bool buttonInteractable, std::function<void()> onClick) {
  if (auto* button = _button.Get()) {
    button->SetupText(buttonText);
    button->SetInteractable(buttonInteractable);
  }
  // The item is named beside its picture, and its stock written out, none held included, where the
  // picture alone left the player to guess what the button spends.
  const auto& texts = localization::Localization::Shared();
  if (auto* name = _name.Get()) {
    std::string title = loot ? loot->Title : std::string();
    // A ready Title wins, and NameId is looked up only when Title is empty. The name must be
    // settled before `loot` is moved into the cell below, since the pointer is null after that.
    if (title.empty() && loot && !loot->NameId.empty()) title = texts.Get(loot->NameId);
    name->SetText(title);
  }
  if (auto* held = _held.Get())
    held->SetText(texts.Get("GOD_LABYRINT_PATHS_BALANCE") + " " +
                  generic::BigNumber::Grouped(static_cast<double>(std::max<std::int64_t>(count, 0))));
  if (auto* cell = _loot.Get()) {
    cell->SetData(std::move(loot), nullptr, true);
    cell->SetText(count < 1 ? std::string() : std::to_string(count));
  }
  _onClick = std::move(onClick);
}

bool BossSiegeRestoreUIItem::Interactable() const {
  const auto* button = _button.Get();
  return button && button->Interactable();
}

void BossSiegeRestoreUIItem::Describe(platform::Fields<BossSiegeRestoreUIItem>& f) {
  f.Optional("_button", &BossSiegeRestoreUIItem::_button)
      .Optional("_loot", &BossSiegeRestoreUIItem::_loot)
      .Optional("_name", &BossSiegeRestoreUIItem::_name)
      .Optional("_held", &BossSiegeRestoreUIItem::_held);
}

void BossSiegeRestorePopup::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { RestoreBackClicked.Dispatch(); }));
  if (auto* toggle = _autorestoreToggle.Get())
    toggle->onValueChanged.Listeners.Subscribe(
        generic::Handler<bool>::Closure(this, [this](bool value) { AutorestoreToggled.Dispatch(value); }));
}

// A row joins `_items` only once its component is found. Otherwise the new node is destroyed, so
// no dead row stays under the root, and Count() does not grow, which is how
// SiegeRestoringMediator::PleaseClicks learns that adding failed.
void BossSiegeRestorePopup::AddRestoreItem() {
  auto* parent = _itemsRoot.Get();
  if (!parent) return;
  platform::Node& node = _itemPrefab.Instantiate(parent);
  auto* item = node.GetComponent<BossSiegeRestoreUIItem>();
  if (!item) {
    node.Destroy();
    return;
  }
  _items.emplace_back(item);
}

BossSiegeRestoreUIItem* BossSiegeRestorePopup::Item(int index) const {
  return index >= 0 && index < Count() ? _items[static_cast<std::size_t>(index)].Get() : nullptr;
}

// The row must have been added first, as an index without one is ignored. The index is captured by
// value, so a press on row 1 raises RestoreItemClicked with 1.
void BossSiegeRestorePopup::SetRestoreData(std::int32_t index, const std::string& title, std::int64_t count,
                                           std::shared_ptr<const model::LootUIItemData> loot,
                                           bool buttonInteractable) {
  BossSiegeRestoreUIItem* item = Item(index);
  if (!item) return;
  item->SetData(title, count, std::move(loot), buttonInteractable,
                [this, index] { RestoreItemClicked.Dispatch(index); });
}

void BossSiegeRestorePopup::SetAttackAutorestore(bool enabled) {
  if (auto* toggle = _autorestoreToggle.Get()) toggle->SetIsOn(enabled, false);
}

// Marks are hidden through alpha and keep their colour: three marks with a count of 2 get 1, 1 and
// 0. The signed cast lets a negative count clear them all; compared as unsigned it would light
// them all.
void BossSiegeRestorePopup::SetCounters(std::int32_t count) {
  for (std::size_t i = 0; i < _counters.size(); ++i)
    if (auto* mark = _counters[i].Get())
      mark->SetColor(
          platform::WithAlpha(mark->GetColor(), static_cast<std::int32_t>(i) < count ? 1.0f : 0.0f));
}

void BossSiegeRestorePopup::Show() { platform::SetActive(_root, true); }
void BossSiegeRestorePopup::Hide() { platform::SetActive(_root, false); }

bool BossSiegeRestorePopup::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

void BossSiegeRestorePopup::SetBeside(const platform::Node* opener) {
  if (auto* place = _place.Get()) place->SetBeside(opener);
}

// Switches `_face` and leaves `_root` alone, so IsShown still answers true while covered.
// SetActive runs only on a real change: covering an active face turns it off, and covering it
// again does nothing.
void BossSiegeRestorePopup::SetCovered(bool covered) {
  if (auto* face = _face.Get(); face && face->ActiveSelf() == covered) face->SetActive(!covered);
}

void BossSiegeRestorePopup::Describe(platform::Fields<BossSiegeRestorePopup>& f) {
  f.Required("_root", &BossSiegeRestorePopup::_root)
      .Required("_itemsRoot", &BossSiegeRestorePopup::_itemsRoot)
      .Required("_itemPrefab", &BossSiegeRestorePopup::_itemPrefab)
      .Optional("_face", &BossSiegeRestorePopup::_face)
      .Optional("_place", &BossSiegeRestorePopup::_place)
      .Optional("_counters", &BossSiegeRestorePopup::_counters)
      .Optional("_autorestoreToggle", &BossSiegeRestorePopup::_autorestoreToggle)
      .Optional("_backButton", &BossSiegeRestorePopup::_backButton);
}

void BossSiegeFindPersonalPopup::Awake() {
  if (auto* back = _backButton.Get()) back->Subscribe(generic::Handler<>::Closure(this, [this] { Hide(); }));
}

// The button is interactable whatever the stock, so a press with `lootCount` 0 still raises
// BtnClick.
void BossSiegeFindPersonalPopup::SetData(std::int64_t lootCount,
                                         std::shared_ptr<const model::LootUIItemData> loot) {
  if (auto* info = _info.Get())
    info->SetData(localization::Localization::Shared().Get(BtnText), lootCount, std::move(loot), true,
                  [this] { BtnClick.Dispatch(); });
}

void BossSiegeFindPersonalPopup::Show() { platform::SetActive(_root, true); }
void BossSiegeFindPersonalPopup::Hide() { platform::SetActive(_root, false); }

bool BossSiegeFindPersonalPopup::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

void BossSiegeFindPersonalPopup::Describe(platform::Fields<BossSiegeFindPersonalPopup>& f) {
  f.Required("_root", &BossSiegeFindPersonalPopup::_root)
      .Required("_info", &BossSiegeFindPersonalPopup::_info)
      .Optional("_backButton", &BossSiegeFindPersonalPopup::_backButton);
}

}  // namespace orvik::features::sieges
