/*
 * Fills and shows two popups: one that sells a single item with its price and optional discount,
 * and one that lists loot in reusable cells. Each turns its buttons or cells into events or hides
 * itself, and leaves buying to whoever listens. Showing and filling are separate steps, so data is
 * set before `Show` if old contents are not to appear.
 */
#include "features/sieges/screens/siege_bank_widgets.h"

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "features/bank/bank_ui_item.h"
#include "features/loot/craft_loot_ui_item.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::sieges {

using platform::SetActive;
using platform::SetText;

namespace {

// A key with no text is shown as the key itself, so a missing translation stays visible instead of
// leaving a blank label.
std::string Localized(const std::string& key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? key : text;
}

// A picture without a name is left out rather than drawn blank.
void SetSprite(const generic::Ref<gui::ImageBind>& image, const std::string& name) {
  auto* bind = image.Get();
  if (!bind) return;
  bind->OwnerNode().SetActive(!name.empty());
  if (!name.empty()) bind->SetSpriteName(name);
}

}  // namespace

void BossSiegeBuyItemsPopup::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { BackClicked.Dispatch(); }));
  if (auto* buy = _buyButton.Get())
    buy->Subscribe(generic::Handler<>::Closure(this, [this] {
      // Interactability is checked again at the click, so a price that cannot be paid raises no
      // `BuyClicked` even if the button still passes the press on.
      if (_buyButton.Get() && _buyButton->Interactable()) BuyClicked.Dispatch();
    }));
}

void BossSiegeBuyItemsPopup::Show() { SetActive(_root, true); }
void BossSiegeBuyItemsPopup::Hide() { SetActive(_root, false); }

bool BossSiegeBuyItemsPopup::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Unpacks a bank entry into the general overload below, so both sales are drawn by the same code.
// Without an entry the popup keeps its former contents.
void BossSiegeBuyItemsPopup::SetData(const config::IBankItemInfo& itemInfo, const std::string& currencyIcon,
                                     bool enough) {
  const auto& entry = itemInfo.Entry();
  if (!entry) return;
  SetData(entry->NameID, entry->DescriptionID, entry->IconID, entry->PriceAmount, currencyIcon, enough,
          bank::BankUIItem::GetOldPriceText(itemInfo), entry->Discount);
}

void BossSiegeBuyItemsPopup::SetData(const std::string& titleKey, const std::string& descKey,
                                     const std::string& iconId, std::int64_t price,
                                     const std::string& currencyIcon, bool enough,
                                     const std::string& prevPrice, double discount) {
  // Being able to pay is not enough: a price of 0 or less also disables buying, so `enough` true
  // with price 0 still gives a dead button.
  if (auto* buy = _buyButton.Get()) buy->SetInteractable(enough && price > 0);
  SetText(_title, Localized(titleKey));
  SetText(_description, Localized(descKey));
  SetSprite(_icon, iconId);
  SetSprite(_currencyIcon, currencyIcon);
  SetText(_price, generic::BigNumber::Grouped(static_cast<double>(price)));
  // The old price text decides for the discount too: when it is empty both blocks are hidden,
  // whatever `discount` holds. Their labels then keep their former text, unseen until the next
  // discounted item overwrites it.
  const bool old = !prevPrice.empty();
  SetActive(_oldPriceRoot, old);
  SetActive(_discountRoot, old);
  if (old) {
    SetText(_oldPrice, prevPrice);
    // The number is printed as given with a percent sign after it, so it must arrive in percent:
    // 25 and not 0.25.
    SetText(_discount, generic::FormatDouble(discount) + "%");
  }
}

void BossSiegeBuyItemsPopup::Describe(platform::Fields<BossSiegeBuyItemsPopup>& f) {
  f.Required("_root", &BossSiegeBuyItemsPopup::_root)
      .Optional("_oldPriceRoot", &BossSiegeBuyItemsPopup::_oldPriceRoot)
      .Optional("_discountRoot", &BossSiegeBuyItemsPopup::_discountRoot)
      .Optional("_title", &BossSiegeBuyItemsPopup::_title)
      .Optional("_description", &BossSiegeBuyItemsPopup::_description)
      .Optional("_price", &BossSiegeBuyItemsPopup::_price)
      .Optional("_oldPrice", &BossSiegeBuyItemsPopup::_oldPrice)
      .Optional("_discount", &BossSiegeBuyItemsPopup::_discount)
      .Optional("_icon", &BossSiegeBuyItemsPopup::_icon)
      .Optional("_currencyIcon", &BossSiegeBuyItemsPopup::_currencyIcon)
      .Optional("_buyButton", &BossSiegeBuyItemsPopup::_buyButton)
      .Optional("_backButton", &BossSiegeBuyItemsPopup::_backButton);
}

// The back button closes this popup directly, with no event for the owner, unlike the buy popup,
// which reports its back click and waits to be hidden.
void SummonItemsPopup::Awake() {
  if (auto* back = _backButton.Get()) back->Subscribe(generic::Handler<>::Closure(this, [this] { Hide(); }));
}

void SummonItemsPopup::Show() { platform::SetActive(_root, true); }
void SummonItemsPopup::Hide() { platform::SetActive(_root, false); }

bool SummonItemsPopup::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Shows one cell per loot item, growing the pool as needed and never shrinking it. After 5 items,
// a call with 3 creates nothing, refills cells 0 to 2 and switches off 3 and 4, which wait for a
// longer list. An empty list switches off every living cell.
void SummonItemsPopup::UpdateLoot(std::vector<std::shared_ptr<const model::LootUIItemData>> loot) {
  _loot = std::move(loot);
  platform::Node* parent = _itemsRoot.Get();
  if (!parent) return;
  while (_cells.size() < _loot.size()) {
    platform::Node& node = _itemPrefab.Instantiate(parent);
    auto* cell = node.GetComponent<loot::CraftLootUIItem>();
    // A prefab without the cell component can never fill the pool, so the stray node is destroyed
    // and the update ends here; continuing would loop forever.
    if (!cell) {
      node.Destroy();
      return;
    }
    _cells.emplace_back(cell);
  }
  auto clicked = [this](std::int32_t id, config::LootType type) { LootItemClicked.Dispatch(id, type); };
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    auto* cell = _cells[i].Get();
    // The pool holds references that can come back null, so such a slot is skipped and the index
    // still matches its loot item.
    if (!cell) continue;
    const bool used = i < _loot.size();
    cell->OwnerNode().SetActive(used);
    if (used) cell->SetData(_loot[i], clicked, true);
  }
}

loot::CraftLootUIItem* SummonItemsPopup::Item(int index) const {
  // The pool is checked as well as the count, because it can be shorter than the loot when there
  // was no parent or the prefab had no cell. A negative index also gives null.
  if (index < 0 || index >= Count() || static_cast<std::size_t>(index) >= _cells.size()) return nullptr;
  return _cells[static_cast<std::size_t>(index)].Get();
}

void SummonItemsPopup::Describe(platform::Fields<SummonItemsPopup>& f) {
  f.Required("_root", &SummonItemsPopup::_root)
      .Required("_itemsRoot", &SummonItemsPopup::_itemsRoot)
      .Required("_itemPrefab", &SummonItemsPopup::_itemPrefab)
      .Optional("_backButton", &SummonItemsPopup::_backButton);
}

}  // namespace orvik::features::sieges
