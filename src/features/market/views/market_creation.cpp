/*
 * Runs the forms for putting up a listing and for making a wish, the item picker that serves them,
 * and the list of the player's wishes. A form hands its items to the picker through ShowSelection;
 * a click there comes back as LootSelected, the form answers with ShowCounter, and the confirmed
 * id and count return through the callback to AddItem. Changes of selection or price end in
 * UpdateData, which lets the forms:: functions judge the input and switches the submit button. An
 * item can be counted only after SetConfig and SetData have supplied the config and the items.
 */
#include "features/market/views/market_creation.h"

#include <cstdlib>

#include "config/craft/craft_entries.h"
#include "config/market/marketplace_config.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/loot_popups.h"
#include "features/mail/compose/send_units_popup.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_forms.h"
#include "features/market/views/market_panels.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/text/parsing.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/formulas/market_fees.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"

namespace orvik::features::market {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

std::string Format(std::string_view key, std::string value) {
  return Texts().Format(key, {std::move(value)});
}

// A button missing from the template is skipped, so callers can wire optional buttons without
// checking them.
void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* b = button.Get()) b->Subscribe(action);
}

void Enable(const generic::Ref<gui::ActionButton>& button, bool enabled) {
  if (auto* b = button.Get()) b->SetInteractable(enabled);
}

// The chip's text: the item's title and, in the accent colour, the count.
std::string ChipText(const model::LootUIItemData& item, std::int64_t count) {
  return item.Title + " <color=#E9C095>(" + std::to_string(count) + ")</color>";
}

}  // namespace

// ---- The picker -------------------------------------------------------------------------------------

void MarketLootRow::SetData(const LootList& row, const std::function<void(std::int32_t)>& clicked) {
  // Walks the cells rather than the items: with 5 cells and 3 items the last two get nullptr. Rows
  // are recycled, so cells left untouched would still show items of an earlier row.
  for (std::size_t i = 0; i < _cells.size(); ++i)
    if (auto* cell = _cells[i].Get()) {
      cell->ShowName(false);
      cell->SetData(i < row.size() ? row[i] : nullptr, clicked);
    }
}

void MarketLootRow::Describe(platform::Fields<MarketLootRow>& f) {
  f.Required("_cells", &MarketLootRow::_cells);
}

// ShowSelection calls this on every opening; _wired keeps the buttons and listeners from being
// attached again.
void MarketSelectLootPopup::Awake() {
  if (_wired) return;
  _wired = true;
  localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                &MarketSelectLootPopup::OnLanguageUpdated);
  Wire(_backSelect, generic::Handler<>(this, &MarketSelectLootPopup::Hide));
  Wire(_attach, generic::Handler<>(this, &MarketSelectLootPopup::OnSelectButtonClick));
  Wire(_backCount, generic::Handler<>(this, &MarketSelectLootPopup::OnCounterBackButtonClick));
  if (auto* field = _countInput.Get()) {
    field->onValueChanged.Listeners.Dispose();
    field->onValueChanged.Listeners.Subscribe(this, &MarketSelectLootPopup::UpdateText);
  }
  if (auto* list = _list.Get()) list->SetSource(this);
}

void MarketSelectLootPopup::OnDestroy() {
  // The localization object is shared and does not belong to the popup, so the popup has to
  // withdraw its listener or a later language change would call a destroyed object.
  localization::Localization::Shared().OnLanguageUpdated.Please(false, this,
                                                                &MarketSelectLootPopup::OnLanguageUpdated);
}

bool MarketSelectLootPopup::Shown() const { return OwnerNode().ActiveSelf(); }

// The counter's own flag is not enough: Hide switches off only the popup's node and leaves
// _countRoot as it was, so after a confirmed count it is still marked active inside a hidden
// popup.
bool MarketSelectLootPopup::CounterShown() const {
  return Shown() && _countRoot.Get() && _countRoot->ActiveSelf();
}

// Builds the category options once and then skips the work until a language change clears
// _optionsBuilt. Rebuilding puts the dropdown back on its first option.
void MarketSelectLootPopup::SetLootTypeFilterVariants() {
  if (_optionsBuilt) return;
  _optionsBuilt = true;
  auto* dropdown = _dropdown.Get();
  if (dropdown == nullptr) return;
  // The listener is off while the options and value are replaced, so this does not set off a
  // reload halfway through. It also keeps a rebuild after a language change from leaving the
  // handler attached twice.
  dropdown->onValueChanged.Listeners.Unsubscribe(this, &MarketSelectLootPopup::OnCategoryChanged);
  dropdown->SetOptions(CategoryOptions());
  dropdown->SetValue(0, false);
  dropdown->onValueChanged.Listeners.Subscribe(this, &MarketSelectLootPopup::OnCategoryChanged);
}

// Clearing the flag is what makes the next call build the options again, now with texts in the new
// language.
void MarketSelectLootPopup::OnLanguageUpdated(std::string) {
  _optionsBuilt = false;
  SetLootTypeFilterVariants();
}

// Opens the picker on its selection page with the given items. The callback is kept until the next
// opening replaces it and receives the id and count when the player confirms.
void MarketSelectLootPopup::ShowSelection(LootList datas, OnSelect onSelect, bool selectForWish) {
  Awake();
  SetLootTypeFilterVariants();
  // The chosen category survives between openings for the same form but returns to the first
  // option when the picker changes between listing and wish. On the very first opening _forWish is
  // empty, so there is nothing to reset.
  if (_forWish && *_forWish != selectForWish)
    if (auto* dropdown = _dropdown.Get()) dropdown->SetValue(0, false);
  _forWish = selectForWish;
  platform::SetActive(_countRoot, false);
  platform::SetActive(_selectRoot, true);
  _onSelect = std::move(onSelect);
  // Signed on purpose: the difference below may be negative, and unsigned sizes would wrap around.
  const auto before = static_cast<long>(_items.size());
  _items = std::move(datas);
  OwnerNode().SetActive(true);
  // The scroll position is kept if the number of items changed by fewer than 5. Going from 40
  // items to 38 gives 2 and keeps it; going from 40 to 30 gives 10 and starts at the top.
  ReloadData(std::labs(before - static_cast<long>(_items.size())) < 5);
}

// Filters _items by the chosen category and cuts the result into rows. _items itself stays whole,
// so another category can be applied without asking the form again.
void MarketSelectLootPopup::ReloadData(bool preservePosition) {
  const auto category = CategoryAt(_dropdown.Get() ? _dropdown->Value() : 0);
  LootList kept;
  for (const auto& item : _items) {
    if (!item) continue;
    // None stands for no filter and needs no config. For a real category an item is kept only if
    // the config lists it with that type, so without a config nothing is left.
    if (category != config::MarketplaceLootType::None) {
      if (_config == nullptr) continue;
      const auto& loot = _config->Loot();
      const auto found = loot.find(item->Id);
      if (found == loot.end() || found->second.Type != category) continue;
    }
    kept.push_back(item);
  }
  // A capacity of 0 or less from the template counts as 1, so a row has room for at least one
  // item.
  _rows = loot::SplitLoot(kept, std::max(1, _rowCapacity), _minRows);
  if (auto* list = _list.Get()) list->ReloadData(preservePosition);
}

// Another category shows other items, so the old scroll position has no meaning and is dropped.
void MarketSelectLootPopup::OnCategoryChanged(int) { ReloadData(false); }

int MarketSelectLootPopup::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

float MarketSelectLootPopup::CellSize(platform::RecyclingList&, int) { return _rowHeight; }

platform::RecyclingCell& MarketSelectLootPopup::CellAt(platform::RecyclingList& list, int index) {
  auto& row = static_cast<MarketLootRow&>(list.TakeCell(_rowPrefab));
  // The click handler holds a Ref instead of a bare this and checks it on each click, as the row
  // may keep the handler longer than the popup exists.
  generic::Ref<MarketSelectLootPopup> self(this);
  // An index outside the rows gets this empty row, which makes SetData clear all the cells.
  static const LootList none;
  row.SetData(
      index >= 0 && index < static_cast<int>(_rows.size()) ? _rows[static_cast<std::size_t>(index)] : none,
      [self](std::int32_t id) {
        if (auto* popup = self.Get()) popup->LootSelected.Dispatch(id);
      });
  return row;
}

// Shows the counter without hiding the selection page, so going back only has to switch the
// counter off. The limit and the held amount have to be stored before UpdateText, which clamps to
// the one and prints the other.
void MarketSelectLootPopup::ShowCounter(std::int32_t id, std::int64_t enteredCount, std::int64_t hasInLoot,
                                        std::int64_t limit, const model::LootUIItemData& data) {
  _counterId = id;
  _limit = limit;
  _hasInLoot = hasInLoot;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  if (auto* frame = _frame.Get())
    frame->SetColor(data.Rarity ? data.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
  platform::SetText(_countTitle, data.Title);
  platform::SetActive(_countRoot, true);
  UpdateText(std::to_string(enteredCount));
}

// Runs both for typed text and for the starting count. With a limit of 50, "80" becomes 50, while
// "-3", "abc" and blank text become 0. The upper bound comes first, so even a negative limit ends
// at 0.
void MarketSelectLootPopup::UpdateText(std::string text) {
  std::int64_t count = 0;
  if (!generic::IsBlank(text)) count = generic::try_parse::ToLong(text).value_or(0);
  if (count > _limit) count = _limit;
  if (count < 0) count = 0;
  _count = count;
  const std::string white = "<color=\"white\">";
  platform::SetText(_hint, Texts().Format(_hintKey, {white + std::to_string(count) + "</color>",
                                                     white + std::to_string(_hasInLoot) + "</color>"}));
  // Writes the clamped count back, so the field shows what will be confirmed. A zero is written as
  // empty text, letting the player type without deleting a digit first. Whatever is written here
  // parses back to the same count.
  if (auto* field = _countInput.Get())
    field->SetText(count == 0 ? std::string() : std::to_string(count), false);
}

void MarketSelectLootPopup::OnSelectButtonClick() {
  // The callback, id and count are copied first: the callback runs the form's code, and should
  // that open the picker again, _onSelect would be replaced while it is still running.
  auto onSelect = _onSelect;
  const std::int32_t id = _counterId;
  const std::int64_t count = _count;
  // A count of 0 is passed on too; the form's AddItem takes it as a request to remove the selected
  // item.
  if (onSelect) onSelect(id, count);
  Hide();
}

// Returns to the selection page beneath; the entered count is dropped without calling the
// callback.
void MarketSelectLootPopup::OnCounterBackButtonClick() { platform::SetActive(_countRoot, false); }

void MarketSelectLootPopup::Hide() {
  // An expanded dropdown is folded first, so it is not left open when the popup goes away.
  if (auto* dropdown = _dropdown.Get(); dropdown && dropdown->IsExpanded()) dropdown->Hide();
  OwnerNode().SetActive(false);
}

void MarketSelectLootPopup::Describe(platform::Fields<MarketSelectLootPopup>& f) {
  using P = MarketSelectLootPopup;
  f.Required("_selectRoot", &P::_selectRoot)
      .Required("_list", &P::_list)
      .Required("_rowPrefab", &P::_rowPrefab)
      .Optional("rowCapacity", &P::_rowCapacity)
      .Optional("rowHeight", &P::_rowHeight)
      .Optional("minRows", &P::_minRows)
      .Optional("_dropdown", &P::_dropdown)
      .Required("_countRoot", &P::_countRoot)
      .Required("_countInput", &P::_countInput)
      .Optional("_countTitle", &P::_countTitle)
      .Optional("_icon", &P::_icon)
      .Optional("_frame", &P::_frame)
      .Optional("_hint", &P::_hint)
      .Optional("_backSelect", &P::_backSelect)
      .Optional("_attach", &P::_attach)
      .Optional("_backCount", &P::_backCount);
}

// ---- What both forms share --------------------------------------------------------------------------

template <class T>
void MarketFormBase::DescribeForm(platform::Fields<T>& f) {
  using B = MarketFormBase;
  using PopupRef = generic::Ref<MarketSelectLootPopup>;
  using NodeRef = generic::Ref<platform::Node>;
  using LabelRef = generic::Ref<platform::Label>;
  using ButtonRef = generic::Ref<gui::ActionButton>;
  // The field types are spelled out because these are pointers to members of the base, while the
  // fields object describes the derived form T.
  f.template Required<PopupRef>("_popup", &B::_popup)
      .template Optional<NodeRef>("_selectedGroup", &B::_selectedGroup)
      .template Optional<generic::Ref<mail::ClanSendUnitsUIItem>>("_chip", &B::_chip)
      .template Required<generic::Ref<platform::InputField>>("_priceInput", &B::_priceInput)
      .template Optional<LabelRef>("_minPrice", &B::_minPrice)
      .template Optional<LabelRef>("_advice", &B::_advice)
      .template Optional<ButtonRef>("_selectItem", &B::_selectItem)
      .template Optional<ButtonRef>("_back", &B::_back);
}

// The form keeps a plain pointer and does not own the config, which has to outlive its use here.
// Until it is set, Entry returns null and the counter does not open.
void MarketFormBase::SetConfig(config::IMarketConfig* conf) { _config = conf; }

bool MarketFormBase::Opened() const { return OwnerNode().ActiveSelf(); }

void MarketFormBase::Wire() {
  // The qualified name is needed: inside the class, the member function Wire hides the free
  // function of the same name.
  market::Wire(_selectItem, generic::Handler<>(this, &MarketFormBase::ShowSelectItem));
  if (auto* input = _priceInput.Get())
    input->onValueChanged.Listeners.Subscribe(this, &MarketFormBase::OnPriceChanged);
}

// Replaces the items by id: null entries are dropped, and of two with the same id the later one
// stays. A selection that is no longer among the items is cleared; the chip's group is hidden by
// the next ShowPanel.
void MarketFormBase::RebuildItems(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot) {
  _items.clear();
  for (const auto& item : loot)
    if (item) _items[item->Id] = item;
  if (SelectedItemId > 0 && !_items.contains(SelectedItemId)) ClearSelection();
}

// Null when nothing is selected, when no config is set or when the config does not list the item,
// so the callers need not tell these cases apart.
const config::MarketplaceLootEntry* MarketFormBase::Entry() const {
  if (SelectedItemId <= 0 || _config == nullptr) return nullptr;
  const auto& loot = _config->Loot();
  const auto found = loot.find(SelectedItemId);
  return found == loot.end() ? nullptr : &found->second;
}

void MarketFormBase::ClearSelection() {
  SelectedItemId = 0;
  SelectedItemCount = 0;
}

// Replaces the selection instead of adding to it: 5 confirmed after 3 leaves 5, not 8. A count of
// 0 removes the item, going through RemoveSelectedItem so that the form's own clean-up runs too.
void MarketFormBase::AddItem(std::int32_t id, std::int64_t count) {
  if (count == 0) {
    RemoveSelectedItem();
    return;
  }
  SelectedItemId = id;
  SelectedItemCount = count;
  const auto found = _items.find(id);
  if (auto* chip = _chip.Get(); chip && found != _items.end()) {
    const auto& item = *found->second;
    std::optional<platform::Color> rarity;
    if (item.Rarity) rarity = item.Rarity->GetColorise();
    // The chip's remove button may be pressed when the form no longer exists, so the handler
    // checks a Ref before using it.
    generic::Ref<MarketFormBase> self(this);
    chip->SetData(
        item.Icon, ChipText(item, count),
        [self] {
          if (auto* form = self.Get()) form->RemoveSelectedItem();
        },
        rarity);
  }
  platform::SetActive(_selectedGroup, true);
  UpdateData();
}

void MarketFormBase::RemoveSelectedItem() {
  // The selection has to be cleared before UpdateData, which reads the id and count again to judge
  // the form.
  ClearSelection();
  platform::SetActive(_selectedGroup, false);
  UpdateData();
}

void MarketFormBase::ShowPanel() {
  // The form listens to the picker only between ShowPanel and HidePanel. The picker serves both
  // kinds of form, so a hidden form still listening would answer clicks meant for the other one.
  if (auto* popup = _popup.Get()) popup->LootSelected.Subscribe(this, &MarketFormBase::ShowLootCounter);
  Awake();
  if (SelectedItemId <= 0) platform::SetActive(_selectedGroup, false);
}

void MarketFormBase::HidePanel() {
  if (auto* popup = _popup.Get()) {
    popup->LootSelected.Unsubscribe(this, &MarketFormBase::ShowLootCounter);
    // The picker closes along with the form; otherwise it would stay open with no form listening
    // to its clicks.
    popup->Hide();
  }
  OwnerNode().SetActive(false);
}

// ---- The listing form -------------------------------------------------------------------------------

void MarketLotCreateView::Awake() {
  // ShowPanel calls Awake at every opening, so this guard keeps the handlers from being attached
  // repeatedly.
  if (_wired) return;
  _wired = true;
  Wire();
  market::Wire(_putUp, generic::Handler<>(this, &MarketLotCreateView::OnPutUp));
  market::Wire(_back, generic::Handler<>(this, &MarketLotCreateView::Hide));
}

// Stores the values without redrawing; the labels follow at the next UpdateData, which runs on
// opening and on a change of price or selection.
void MarketLotCreateView::SetData(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot,
                                  generic::Quad bottlesCount) {
  _bottles = bottlesCount;
  RebuildItems(loot);
}

// The node is switched on last, so the panel appears with its labels and button already up to
// date.
void MarketLotCreateView::Show() {
  ShowPanel();
  if (SelectedItemId <= 0) platform::SetActive(_wishPrice, false);
  UpdateData();
  OwnerNode().SetActive(true);
}

// The selection and the price survive hiding, so reopening continues the same draft; Reset is what
// discards it.
void MarketLotCreateView::Hide() { HidePanel(); }

void MarketLotCreateView::Reset() {
  ClearSelection();
  Price = 0;
  if (auto* input = _priceInput.Get()) input->SetText({}, false);
  platform::SetActive(_wishPrice, false);
}

void MarketLotCreateView::ShowSelectItem() {
  LootList list;
  for (const auto& [id, item] : _items) {
    // Works on a copy, as the count is changed for display only. With 30 held and 12 already
    // selected the picker shows 18, while _items keeps 30 for the counter and its limit.
    auto shown = item->Clone();
    if (id == SelectedItemId) shown->Count = item->Count - generic::Quad(SelectedItemCount);
    shown->Text = gui::count_extensions::LootCountString(shown->Count, shown->Type);
    list.push_back(std::move(shown));
  }
  if (auto* popup = _popup.Get()) {
    popup->SetCommonData(_config);
    generic::Ref<MarketLotCreateView> self(this);
    popup->ShowSelection(
        std::move(list),
        [self](std::int32_t id, std::int64_t count) {
          if (auto* form = self.Get()) form->AddItem(id, count);
        },
        false);
  }
}

// With 30 held and a config limit of 20 the player may enter at most 20. A newly chosen item
// starts at that maximum, while the item already selected starts at its current count, say 12.
void MarketLotCreateView::ShowLootCounter(std::int32_t id) {
  const auto found = _items.find(id);
  auto* popup = _popup.Get();
  if (found == _items.end() || popup == nullptr || _config == nullptr) return;
  const generic::Quad held = found->second->Count;
  // The smaller value is chosen while both are still Quads, so a very large holding is cut to the
  // config's limit before the limit is narrowed to 64 bits.
  const generic::Quad limit =
      std::min(held, generic::Quad(static_cast<std::int64_t>(_config->LotItemsLimit())));
  const std::int64_t limitCount = static_cast<std::int64_t>(limit);
  const std::int64_t entered = id == SelectedItemId ? SelectedItemCount : limitCount;
  popup->OverrideHintText("TRADE_CREATE_COUNTER_HINT");
  popup->ShowCounter(id, entered, static_cast<std::int64_t>(held), limitCount, *found->second);
}

// ItemSelected goes out after the base has stored the selection, so a listener already sees the
// new id and count. A count of 0 was a removal and raises no event.
void MarketLotCreateView::AddItem(std::int32_t id, std::int64_t count) {
  MarketFormBase::AddItem(id, count);
  if (count != 0) ItemSelected.Dispatch();
}

void MarketLotCreateView::RemoveSelectedItem() {
  // The wish price belongs to the item being removed and would otherwise stay on screen without
  // it.
  platform::SetActive(_wishPrice, false);
  MarketFormBase::RemoveSelectedItem();
}

void MarketLotCreateView::OnPriceChanged(std::string text) {
  Price = forms::ParseLotPrice(text);
  UpdateData();
}

std::int32_t MarketLotCreateView::GetComission() const {
  return model::market_fees::Commission(Price, _config ? _config->Comission() : 0);
}

// Shows what current wishes would pay for the selected count: a price of 40 per item and 12 items
// give 480. An answer that arrives after the form was closed or another item was chosen is
// ignored, and a price below 1 hides the label.
void MarketLotCreateView::TryShowWishPrice(std::int32_t configId, std::int64_t price) {
  if (!Opened() || configId != SelectedItemId) return;
  if (price < 1) {
    platform::SetActive(_wishPrice, false);
    return;
  }
  std::int64_t total = 0;
  // On overflow the builtin returns true and leaves a wrapped product, so the largest 64-bit value
  // is shown instead.
  if (__builtin_mul_overflow(price, SelectedItemCount, &total)) total = INT64_MAX;
  platform::SetText(
      _wishPrice, Format("TRADE_CREATE_WISH_PRICE", generic::BigNumber::Grouped(static_cast<double>(total))));
  platform::SetActive(_wishPrice, true);
}

// Redraws the form from the selection, price and bottles. The button goes off first and comes back
// only on the last line, so the early return for an incomplete form leaves it disabled.
void MarketLotCreateView::UpdateData() {
  Enable(_putUp, false);
  forms::LotForm form;
  form.entry = Entry();
  form.count = SelectedItemCount;
  form.price = Price;
  form.bottles = _bottles;
  form.comissionPercent = _config ? _config->Comission() : 0;
  const forms::LotFormView view = forms::EvaluateLot(form);
  platform::SetText(_deposit, Format("TRADE_CREATE_DEPOSIT", view.deposit));
  platform::SetText(_minPrice, Format("TRADE_CREATE_MIN_PRICE", view.minPrice));
  platform::SetText(_comission, Texts().Format("TRADE_CREATE_COMMISSION",
                                               {view.comission, std::to_string(form.comissionPercent)}));
  platform::SetActive(_resultGroup, view.canPutUp);
  // The result group and the advice are shown in turn: a form that can be put up shows its preview
  // and proceeds, any other shows the reason it cannot.
  platform::SetActive(_advice, !view.canPutUp);
  if (!view.canPutUp) {
    platform::SetText(_advice, Texts().GetOrKey(view.advice.value_or("")));
    return;
  }
  const auto found = _items.find(SelectedItemId);
  if (auto* preview = _preview.Get(); preview && found != _items.end())
    preview->SetData(found->second, SelectedItemCount, Price);
  platform::SetText(_proceeds, Format("TRADE_CREATE_YOUR_DESCR1",
                                      generic::BigNumber::Grouped(static_cast<double>(view.proceeds))));
  platform::SetText(_putUpTime,
                    Format("TRADE_CREATE_YOUR_DESCR2", std::to_string(_config ? _config->PutUpTime() : 0)));
  Enable(_putUp, true);
}

void MarketLotCreateView::Describe(platform::Fields<MarketLotCreateView>& f) {
  using V = MarketLotCreateView;
  DescribeForm(f);
  f.Optional("_deposit", &V::_deposit)
      .Optional("_comission", &V::_comission)
      .Optional("_resultGroup", &V::_resultGroup)
      .Optional("_preview", &V::_preview)
      .Optional("_proceeds", &V::_proceeds)
      .Optional("_putUpTime", &V::_putUpTime)
      .Optional("_wishPrice", &V::_wishPrice)
      .Required("_putUp", &V::_putUp);
}

// ---- The wish form ----------------------------------------------------------------------------------

void MarketWishCreateView::Awake() {
  if (_wired) return;
  _wired = true;
  Wire();
  market::Wire(_create, generic::Handler<>(this, &MarketWishCreateView::OnCreate));
  market::Wire(_back, generic::Handler<>(this, &MarketWishCreateView::Hide));
}

void MarketWishCreateView::SetData(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot,
                                   generic::Quad playerDoubloons) {
  _doubloons = playerDoubloons;
  RebuildItems(loot);
}

// No item-specific label needs hiding here, unlike in the listing form, as the advice and total
// are redrawn by UpdateData anyway.
void MarketWishCreateView::Show() {
  ShowPanel();
  UpdateData();
  OwnerNode().SetActive(true);
}

// Discards the draft as well, unlike the listing form, so each opening after a Hide starts with no
// item and no price.
void MarketWishCreateView::Hide() {
  HidePanel();
  ClearSelection();
  Price = 0;
  if (auto* input = _priceInput.Get()) input->SetText({}, false);
}

void MarketWishCreateView::ShowSelectItem() {
  LootList list;
  // The items are passed on uncloned: their counts are shown as they are, because a wish takes
  // nothing from what the player holds.
  for (const auto& [id, item] : _items) list.push_back(item);
  if (auto* popup = _popup.Get()) {
    popup->SetCommonData(_config);
    generic::Ref<MarketWishCreateView> self(this);
    popup->ShowSelection(
        std::move(list),
        [self](std::int32_t id, std::int64_t count) {
          if (auto* form = self.Get()) form->AddItem(id, count);
        },
        true);
  }
}

// The counter starts at 1 and is limited by the config alone, as a wish may ask for more than the
// player has. With 0 held and a limit of 20 the player can still enter 20; the held amount serves
// only the hint.
void MarketWishCreateView::ShowLootCounter(std::int32_t id) {
  const auto found = _items.find(id);
  auto* popup = _popup.Get();
  if (found == _items.end() || popup == nullptr || _config == nullptr) return;
  popup->OverrideHintText("TRADE_CREATE_WISH_COUNTER_HINT");
  popup->ShowCounter(id, 1, static_cast<std::int64_t>(found->second->Count), _config->LotItemsLimit(),
                     *found->second);
}

void MarketWishCreateView::OnPriceChanged(std::string text) {
  Price = forms::ParseWishPrice(text);
  UpdateData();
}

// EvaluateWish judges the item, count, price and doubloons together, and its verdict sets both the
// button and the advice, so the two cannot disagree.
void MarketWishCreateView::UpdateData() {
  Enable(_create, false);
  forms::WishForm form;
  form.entry = Entry();
  form.count = SelectedItemCount;
  form.price = Price;
  form.doubloons = _doubloons;
  const forms::WishFormView view = forms::EvaluateWish(form);
  platform::SetText(_minPrice, Format("TRADE_CREATE_MIN_PRICE", view.minPrice));
  platform::SetText(_total, Format("TRADE_CREATE_WISH_TOTAL_PRICE", view.total));
  platform::SetActive(_advice, !view.canCreate);
  if (!view.canCreate) platform::SetText(_advice, Texts().GetOrKey(view.advice.value_or("")));
  Enable(_create, view.canCreate);
}

void MarketWishCreateView::Describe(platform::Fields<MarketWishCreateView>& f) {
  using V = MarketWishCreateView;
  DescribeForm(f);
  f.Optional("_total", &V::_total).Required("_create", &V::_create);
}

// ---- The wishes -------------------------------------------------------------------------------------

void MarketWishItem::Awake() {
  if (auto* b = _removeButton.Get()) b->Subscribe(generic::Handler<>(this, &MarketWishItem::OnRemove));
}

void MarketWishItem::SetData(const model::MarketWish& data) {
  _wishId = data.Id;
  platform::SetText(_quantity, Format("TRADE_SEARCH_WIDGET_COUNT", std::to_string(data.Quantity)));
  platform::SetText(_redeem, Format("TRADE_WISH_ITEM_REDEEM_COUNT",
                                    generic::BigNumber::Grouped(static_cast<double>(data.ItemsLeft))));
  // A wish's price is per item, while a listing's covers the whole lot. The total is therefore a
  // product: 25 for each of 4 items shows 100.
  platform::SetText(_price, Format("TRADE_SEARCH_WIDGET_ADV",
                                   generic::BigNumber::Grouped(static_cast<double>(data.Price))));
  // The server caps a wish's total within 32 bits.
  const auto total = static_cast<std::int32_t>(static_cast<std::uint32_t>(data.Price) *
                                               static_cast<std::uint32_t>(data.Quantity));
  platform::SetText(_total, Format("TRADE_CREATE_WISH_TOTAL_PRICE",
                                   generic::BigNumber::Grouped(static_cast<double>(total))));
  if (auto* item = _lootItem.Get()) item->SetData(data.LootData, nullptr, true);
  // The name is emptied when there is no item data, so a recycled cell does not keep the name of
  // another wish.
  platform::SetText(_name, data.LootData ? data.LootData->Title : std::string());
}

void MarketWishItem::Describe(platform::Fields<MarketWishItem>& f) {
  using W = MarketWishItem;
  f.Optional("_lootItem", &W::_lootItem)
      .Required("_name", &W::_name)
      .Optional("_quantity", &W::_quantity)
      .Optional("_redeem", &W::_redeem)
      .Optional("_price", &W::_price)
      .Optional("_total", &W::_total)
      .Optional("_removeButton", &W::_removeButton);
}

void MarketWishListView::Awake() {
  if (_wired) return;
  _wired = true;
  market::Wire(_back, generic::Handler<>(this, &MarketWishListView::Hide));
  market::Wire(_create, generic::Handler<>(this, &MarketWishListView::OnCreate));
  if (auto* list = _list.Get()) list->SetSource(this);
}

bool MarketWishListView::Opened() const { return OwnerNode().ActiveSelf(); }

// Takes a copy of the wishes and adapts the create button in two ways: at the limit it stays
// visible but disabled, and without the right to make wishes it is hidden. The list is reloaded
// only while open, since Show reloads it anyway.
void MarketWishListView::SetData(const std::vector<model::MarketWish>& playerWishes, bool canCreateWishes) {
  _wishes = playerWishes;
  platform::SetActive(_noWishes, _wishes.empty());
  Enable(_create, static_cast<std::int64_t>(_wishes.size()) < _limit);
  platform::SetActive(_create, canCreateWishes);
  if (Opened())
    if (auto* list = _list.Get()) list->ReloadData(true);
}

void MarketWishListView::Show() {
  Awake();
  OwnerNode().SetActive(true);
  // Opening starts at the top of the list, whereas SetData keeps the position, so a change to the
  // wishes does not move an open list under the player's finger.
  if (auto* list = _list.Get()) list->ReloadData(false);
}

void MarketWishListView::Hide() { OwnerNode().SetActive(false); }

// Passes the request on only if the wish is still in the list, so a click on a wish that has since
// gone does nothing.
void MarketWishListView::OnRemove(std::string id) {
  for (const auto& wish : _wishes)
    if (wish.Id == id) {
      RemoveWish.Dispatch(id);
      // Leaving at once matters: a listener may call SetData, which replaces _wishes and would
      // invalidate the loop. The id dispatched is this method's own copy, not a reference into the
      // list.
      return;
    }
}

int MarketWishListView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_wishes.size()); }

float MarketWishListView::CellSize(platform::RecyclingList&, int) { return _cellHeight; }

platform::RecyclingCell& MarketWishListView::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  auto& cell = static_cast<MarketWishItem&>(list.TakeCell(_cellPrefab, &isNew));
  // Recycled cells keep their subscription, so only a newly made one is subscribed; doing it on
  // every reuse would attach the same handler again. The cell sends the id of the wish it shows at
  // the time.
  if (isNew) cell.Remove.Subscribe(this, &MarketWishListView::OnRemove);
  if (index >= 0 && index < static_cast<int>(_wishes.size()))
    cell.SetData(_wishes[static_cast<std::size_t>(index)]);
  return cell;
}

// A list without a create button, back button or empty notice still works, as the code using them
// accepts their absence.
void MarketWishListView::Describe(platform::Fields<MarketWishListView>& f) {
  using V = MarketWishListView;
  f.Required("_list", &V::_list)
      .Required("_cellPrefab", &V::_cellPrefab)
      .Optional("cellHeight", &V::_cellHeight)
      .Optional("_back", &V::_back)
      .Optional("_create", &V::_create)
      .Optional("_noWishes", &V::_noWishes);
}

}  // namespace orvik::features::market
