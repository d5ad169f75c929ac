/*
 * Drives the marketplace's menu, its lists, the listing detail and the message panel. Data comes
 * in through the SetData methods, which copy the listings into shared records that the rows and
 * the detail both read; the player's choices go out as events such as FiltersChanged, GetMoreData
 * and MakeAction. A panel is open exactly while its node is active, and the main view reads that
 * state each frame to decide which layers draw their contents. Showing a list wires it first, then
 * activates it, then reloads its rows.
 */
#include "features/market/views/market_panels.h"

#include "features/market/views/market_creation.h"
#include "features/market/views/market_forms.h"
#include "features/market/views/market_grounds.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_spinner_item.h"

namespace orvik::features::market {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

void Caption(const generic::Ref<gui::ActionButton>& button, const std::string& text) {
  if (auto* b = button.Get()) b->SetupText(text);
}

void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* b = button.Get()) b->Subscribe(action);
}

// Reads the node's own switch and not its children's, so a layer whose contents ShowPanel has
// hidden still counts as open.
bool NodeOpened(const platform::Component& part) { return part.OwnerNode().ActiveSelf(); }

// Characters, not bytes: a name filter counts what the player typed.
std::size_t Characters(std::string_view text) {
  // In UTF-8 each byte after the first of a character has the form 10xxxxxx, so those bytes are
  // skipped: "né" is three bytes and counts as 2.
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blanks);
  // Text of blanks alone ends here; substr would throw on a start of npos. For " ab " first is 1
  // and the last match 2, so two characters are kept.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace

// The option is a position in LootTypeToNameKey, the same table and order from which
// CategoryOptions builds the dropdown, so the two must go on sharing it. A position outside the
// table, such as -1, means None.
config::MarketplaceLootType CategoryAt(int option) {
  if (option < 0 || option >= static_cast<int>(LootTypeToNameKey.size()))
    return config::MarketplaceLootType::None;
  return LootTypeToNameKey[static_cast<std::size_t>(option)].first;
}

std::vector<std::string> CategoryOptions() {
  std::vector<std::string> options;
  for (const auto& [type, key] : LootTypeToNameKey) options.push_back(Texts().GetOrKey(key));
  return options;
}

// ---- The listing detail -----------------------------------------------------------------------------

void MarketLotView::Awake() {
  // The guard keeps a second Awake from subscribing the buttons again, which would run each action
  // twice per tap.
  if (_wired) return;
  _wired = true;
  Wire(_back, generic::Handler<>(this, &MarketLotView::Hide));
  Wire(_confirm, generic::Handler<>(this, &MarketLotView::OnConfirm));
}

bool MarketLotView::Opened() const { return NodeOpened(*this); }

void MarketLotView::ShowForOwnLot(std::shared_ptr<const model::MarketLot> offer, MarketClock currentTime) {
  // A null offer leaves the panel just as it was, open or closed, with its former listing.
  if (!offer) return;
  _selfMode = true;
  platform::SetText(_title, Texts().GetOrKey("TRADE_OFFERS_POPUP_TITLE"));
  platform::SetText(_description, Texts().GetOrKey("TRADE_OFFERS_POPUP_DESCR"));
  platform::SetActive(_confirm, true);
  Caption(_confirm, Texts().GetOrKey("TRADE_OFFERS_POPUP_BTN"));
  if (auto* self = _selfItem.Get()) {
    self->SetData(*offer);
    self->SetTimer(std::move(currentTime));
  }
  platform::SetActive(_selfItem, true);
  platform::SetActive(_marketItem, false);
  // The same button serves both modes, and ShowForMarketLot may have left it disabled for one of
  // the player's own listings.
  if (auto* confirm = _confirm.Get()) confirm->SetInteractable(true);
  _viewingLot = std::move(offer);
  // The node is activated before the routine starts, since TimerRoutine runs only while Opened()
  // holds. Stopping the old routine first keeps a repeated show from leaving two of them running.
  OwnerNode().SetActive(true);
  StopRoutine(_timer);
  _timer = StartRoutine(TimerRoutine());
}

void MarketLotView::ShowForMarketLot(std::shared_ptr<const model::MarketLot> offer, bool canPurchaseLots) {
  if (!offer) return;
  _selfMode = false;
  platform::SetText(_title, Texts().GetOrKey("TRADE_SEARCH_POPUP_TITLE"));
  platform::SetText(_description, Texts().GetOrKey("TRADE_SEARCH_POPUP_DESCR"));
  Caption(_confirm, Texts().Format("TRADE_SEARCH_POPUP_BTN_BUY",
                                   {generic::BigNumber::Grouped(static_cast<double>(offer->Price))}));
  if (auto* market = _marketItem.Get()) market->SetData(*offer);
  platform::SetActive(_selfItem, false);
  platform::SetActive(_marketItem, true);
  // Two separate rules govern the button: without the right to purchase it is hidden, while on the
  // player's own listing, met in the search, it is visible but can't be pressed.
  platform::SetActive(_confirm, canPurchaseLots);
  if (auto* confirm = _confirm.Get()) confirm->SetInteractable(!offer->Own);
  // The offer is moved from only here, after the price and the Own flag have been read through it.
  _viewingLot = std::move(offer);
  StopRoutine(_timer);
  _timer.reset();
  OwnerNode().SetActive(true);
}

void MarketLotView::Hide() {
  StopRoutine(_timer);
  _timer.reset();
  OwnerNode().SetActive(false);
}

void MarketLotView::OnConfirm() {
  // Both modes raise the same event, carrying the listing on view; the panel doesn't close itself
  // here.
  if (_viewingLot) MakeAction.Dispatch(*_viewingLot);
}

generic::Steps MarketLotView::TimerRoutine() {
  // The loop ends by itself once the panel's node is inactive, and Hide also stops it outright.
  // Only the own listing's cell is ticked; ShowForMarketLot stops the routine.
  while (Opened()) {
    if (auto* self = _selfItem.Get()) self->UpdateTimer();
    co_yield generic::Wait::ScaledSeconds(0.3F);
  }
}

void MarketLotView::Describe(platform::Fields<MarketLotView>& f) {
  using V = MarketLotView;
  f.Required("_marketItem", &V::_marketItem)
      .Required("_selfItem", &V::_selfItem)
      .Optional("_title", &V::_title)
      .Optional("_description", &V::_description)
      .Optional("_back", &V::_back)
      .Required("_confirm", &V::_confirm);
}

// ---- The info panel ---------------------------------------------------------------------------------

void MarketInfoView::Awake() {
  if (_wired) return;
  _wired = true;
  Wire(_action, generic::Handler<>(this, &MarketInfoView::OnAction));
  Wire(_back, generic::Handler<>(this, &MarketInfoView::Hide));
}

void MarketInfoView::Show() { OwnerNode().SetActive(true); }
void MarketInfoView::Hide() { OwnerNode().SetActive(false); }
bool MarketInfoView::Opened() const { return NodeOpened(*this); }

void MarketInfoView::ShowNotEnoughDoubloons() {
  platform::SetText(_title, Texts().GetOrKey("TRADE_OFFERS_ERROR_TITLE"));
  platform::SetText(_description, Texts().GetOrKey("TRADE_OFFERS_ERROR_NOMONEY_DESCR"));
  // The action button belongs to this message alone; the purchase message turns it off, so each of
  // the two must set it whichever was shown before.
  platform::SetActive(_action, true);
  Show();
}

void MarketInfoView::ShowSuccessfullPurchase() {
  platform::SetText(_title, Texts().GetOrKey("TRADE_SUCCESS_PURCHASE_TITLE"));
  platform::SetText(_description, Texts().GetOrKey("TRADE_SUCCESS_PURCHASE_DESCR"));
  platform::SetActive(_action, false);
  Show();
}

void MarketInfoView::Describe(platform::Fields<MarketInfoView>& f) {
  using V = MarketInfoView;
  f.Optional("_title", &V::_title)
      .Optional("_description", &V::_description)
      .Optional("_action", &V::_action)
      .Optional("_back", &V::_back);
}

// ---- The search -------------------------------------------------------------------------------------

void MarketOffersSearchView::Awake() {
  // Show calls Awake directly, so this may run more than once; the flag keeps the handlers, the
  // language subscription and the spinner from being set up again.
  if (_initialized) return;
  _initialized = true;
  Wire(_back, generic::Handler<>(this, &MarketOffersSearchView::OnBack));
  Wire(_buyDoubloons, generic::Handler<>(this, &MarketOffersSearchView::OnBuyDoubloons));
  if (auto* input = _nameInput.Get())
    input->onValueChanged.Listeners.Subscribe(this, &MarketOffersSearchView::OnNameFilterChanged);
  if (auto* dropdown = _typeDropdown.Get())
    dropdown->onValueChanged.Listeners.Subscribe(this, &MarketOffersSearchView::OnTypeFilterChanged);
  localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                &MarketOffersSearchView::OnLanguageUpdated);
  // The spinner's callback holds a Ref and looks the view up at each call, so a request that comes
  // after the view is gone does nothing.
  generic::Ref<MarketOffersSearchView> self(this);
  _spinner = std::make_shared<ui::SpinnerUIData>(_list.Get(), false, [self] {
    if (auto* view = self.Get()) view->OnRequestMoreData();
  });
  if (auto* list = _list.Get()) list->SetSource(this);
}

void MarketOffersSearchView::OnDestroy() {
  // The localization is shared and outlives this view, so the subscription made in Awake has to be
  // taken back here, with the same object and method.
  localization::Localization::Shared().OnLanguageUpdated.Please(false, this,
                                                                &MarketOffersSearchView::OnLanguageUpdated);
}

bool MarketOffersSearchView::Opened() const { return NodeOpened(*this); }

config::MarketplaceLootType MarketOffersSearchView::TypeFilter() const {
  // Without a dropdown the filter falls back to the table's first category, the one
  // InitInputVariants also selects.
  return CategoryAt(_typeDropdown.Get() ? _typeDropdown->Value() : 0);
}

void MarketOffersSearchView::InitInputVariants() {
  if (_optionsBuilt) return;
  _optionsBuilt = true;
  if (auto* dropdown = _typeDropdown.Get()) {
    dropdown->SetOptions(CategoryOptions());
    dropdown->SetValue(0, false);
  }
}

void MarketOffersSearchView::OnLanguageUpdated(std::string) {
  // The option texts are in the old language, so they are marked stale. An open view rebuilds them
  // at once, a closed one when it is next shown.
  _optionsBuilt = false;
  if (Opened()) InitInputVariants();
}

void MarketOffersSearchView::Show() {
  // Wiring comes first, so that the list has its source before the reload below asks for rows.
  Awake();
  InitInputVariants();
  OwnerNode().SetActive(true);
  if (auto* list = _list.Get()) list->ReloadData(false);
  if (auto* input = _nameInput.Get()) _nameFilter = input->Text();
  StopNextPage();
}

void MarketOffersSearchView::Hide() {
  OwnerNode().SetActive(false);
  // The detail is closed explicitly, since it has a node and a timer of its own; the same goes for
  // an expanded dropdown.
  if (auto* lot = _lotView.Get()) lot->Hide();
  if (auto* dropdown = _typeDropdown.Get(); dropdown && dropdown->IsExpanded()) dropdown->Hide();
  StopNextPage();
}

void MarketOffersSearchView::StopNextPage() {
  // A routine still waiting out the spacing between pages is dropped before it dispatches
  // GetMoreData, so a hidden or newly shown search doesn't receive a page asked for earlier.
  StopRoutine(_nextPage);
  _nextPage.reset();
}

void MarketOffersSearchView::SetSearching() { platform::SetActive(_noLots, false); }

void MarketOffersSearchView::SetBalance(const std::string& text) { platform::SetText(_balance, text); }

void MarketOffersSearchView::SetData(const std::vector<model::MarketLot>& playerLots, bool canPurchaseLots) {
  _shown.clear();
  for (const auto& lot : playerLots) _shown.push_back(std::make_shared<const model::MarketLot>(lot));
  // The spinner leaves its requested state before the reload, because CellSize may measure the
  // last row by that state.
  if (_spinner) _spinner->State = ui::SpinnerUIState::Default;
  // Emptiness is judged on the incoming listings, as _shown always gets one more entry: a null
  // that stands for the spinner row. With 20 listings _shown holds 21, and index 20 is the
  // spinner. NextPage, CellSize, CellAt and the click search all count on that null being last.
  platform::SetActive(_noLots, playerLots.empty());
  _shown.push_back(nullptr);
  _canPurchase = canPurchaseLots;
  if (Opened())
    if (auto* list = _list.Get()) list->ReloadData(true);
  // The listings are new records, so an open detail shows one that is no longer in the list.
  if (auto* lot = _lotView.Get(); lot && lot->Opened()) {
    bool kept = false;
    for (const auto& shown : _shown) kept = kept || (shown && shown == lot->ViewingLot());
    if (!kept) lot->Hide();
  }
}

void MarketOffersSearchView::OnNameFilterChanged(std::string text) {
  const std::string trimmed = TrimBlanks(text);
  // Filters shorter than three characters count as none. Typing "abc" sends "abc"; cutting it to
  // "ab" clears the filter and sends an empty one once; going on to "a" sends nothing, as the
  // stored filter is already short.
  if (Characters(trimmed) < 3) {
    if (Characters(_nameFilter) < 3) return;
    _nameFilter.clear();
  } else {
    _nameFilter = trimmed;
  }
  FiltersChanged.Dispatch(TypeFilter(), _nameFilter);
}

void MarketOffersSearchView::OnTypeFilterChanged(int) { FiltersChanged.Dispatch(TypeFilter(), _nameFilter); }

void MarketOffersSearchView::OnOfferClicked(std::string id) {
  // The null spinner entry is passed over by the first test. An id that is no longer in the list,
  // after a refresh for instance, opens nothing.
  for (const auto& lot : _shown)
    if (lot && lot->Id == id) {
      if (auto* view = _lotView.Get()) view->ShowForMarketLot(lot, _canPurchase);
      return;
    }
}

void MarketOffersSearchView::OnRequestMoreData() {
  // One request routine runs at a time; calls made while it still waits are dropped rather than
  // queued.
  if (_nextPage && !_nextPage->IsFinished()) return;
  _nextPage = StartRoutine(NextPage());
}

generic::Steps MarketOffersSearchView::NextPage() {
  if (_clock && _lastPageRequest) {
    // The wait is what remains of the spacing since the last request. If the spacing were 2
    // seconds and the last request 0.5 seconds ago, this gives 1.5; a result of zero or less goes
    // on at once. Without a clock there is no spacing.
    const double wait = (*_lastPageRequest - _clock()).TotalSeconds() + kPageSpacingSeconds;
    if (wait > 0) co_yield generic::Wait::Seconds(wait);
  }
  // The time is read again after the wait, so the next spacing counts from the actual request and
  // not from when it was asked for.
  if (_clock) _lastPageRequest = _clock();
  std::shared_ptr<const model::MarketLot> anchor;
  // The last entry is the spinner's null, so the last listing is the one before it. It is looked
  // up after the wait, so that it comes from the rows as they stand now. With the spinner alone
  // the anchor stays null.
  if (_shown.size() >= 2) anchor = _shown[_shown.size() - 2];
  GetMoreData.Dispatch(anchor);
}

int MarketOffersSearchView::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_shown.size());
}

float MarketOffersSearchView::CellSize(platform::RecyclingList&, int index) {
  if (index >= 0 && index < static_cast<int>(_shown.size()) && _shown[static_cast<std::size_t>(index)])
    return _lotHeight;
  // From here on the row is the spinner's. Its live cell knows its height best; until CellAt has
  // made one, a fixed height for the current state stands in: 50 while requested, 4 otherwise.
  if (!_spinner) return 0;
  if (auto* cell = _spinnerCell.Get()) return cell->GetHeight(*_spinner);
  return _spinner->State == ui::SpinnerUIState::Requested ? 50.0F : 4.0F;
}

platform::RecyclingCell& MarketOffersSearchView::CellAt(platform::RecyclingList& list, int index) {
  const bool lot =
      index >= 0 && index < static_cast<int>(_shown.size()) && _shown[static_cast<std::size_t>(index)];
  bool isNew = false;
  if (lot) {
    auto& cell = static_cast<MarketLotScrollItem&>(list.TakeCell(_lotPrefab, &isNew));
    // Cells are reused for other listings as the list scrolls, so the click is subscribed only
    // when a cell is first made; doing it at each reuse would pile up handlers. The click carries
    // an id, so one subscription serves whatever listing the cell shows.
    if (isNew) cell.Click.Subscribe(this, &MarketOffersSearchView::OnOfferClicked);
    cell.SetData(*_shown[static_cast<std::size_t>(index)]);
    return cell;
  }
  auto& cell = static_cast<ui::LoadedUISpinnerItem&>(list.TakeCell(_spinnerPrefab, &isNew));
  // Remembered so that CellSize can ask this cell for its height.
  _spinnerCell = generic::Ref<ui::LoadedUISpinnerItem>(&cell);
  cell.SetData(_spinner, {});
  return cell;
}

void MarketOffersSearchView::Describe(platform::Fields<MarketOffersSearchView>& f) {
  using V = MarketOffersSearchView;
  f.Required("_lotView", &V::_lotView)
      .Required("_list", &V::_list)
      .Required("_lotPrefab", &V::_lotPrefab)
      .Required("_spinnerPrefab", &V::_spinnerPrefab)
      .Optional("lotHeight", &V::_lotHeight)
      .Optional("_back", &V::_back)
      .Optional("_buyDoubloons", &V::_buyDoubloons)
      .Optional("_nameInput", &V::_nameInput)
      .Optional("_typeDropdown", &V::_typeDropdown)
      .Optional("_balance", &V::_balance)
      .Optional("_noLots", &V::_noLots);
}

// ---- The own listings -------------------------------------------------------------------------------

void MarketPlayerOffersView::Awake() {
  if (_wired) return;
  _wired = true;
  Wire(_create, generic::Handler<>(this, &MarketPlayerOffersView::OnCreate));
  Wire(_back, generic::Handler<>(this, &MarketPlayerOffersView::OnBack));
  if (auto* list = _list.Get()) list->SetSource(this);
}

bool MarketPlayerOffersView::Opened() const { return NodeOpened(*this); }

void MarketPlayerOffersView::Show() {
  Awake();
  OwnerNode().SetActive(true);
  if (auto* list = _list.Get()) list->ReloadData(false);
  // Unlike the detail's timer, this routine has no end of its own, so it is stopped before a new
  // one starts and again in Hide.
  StopRoutine(_timer);
  _timer = StartRoutine(TimerRoutine());
}

void MarketPlayerOffersView::Hide() {
  StopRoutine(_timer);
  _timer.reset();
  OwnerNode().SetActive(false);
  if (auto* lot = _lotView.Get()) lot->Hide();
}

void MarketPlayerOffersView::SetSearching() { platform::SetActive(_noLots, false); }

void MarketPlayerOffersView::SetData(const std::vector<model::MarketLot>& playerLots, bool canCreateLots) {
  _shown.clear();
  for (const auto& lot : playerLots) _shown.push_back(std::make_shared<const model::MarketLot>(lot));
  platform::SetActive(_noLots, _shown.empty());
  if (Opened())
    if (auto* list = _list.Get()) list->ReloadData(true);
  // Records are compared by pointer, not by Id. The entries above have just been made anew while
  // the detail holds an earlier one, so a refresh closes an open detail.
  if (auto* lot = _lotView.Get(); lot && lot->Opened()) {
    bool kept = false;
    for (const auto& shown : _shown) kept = kept || shown == lot->ViewingLot();
    if (!kept) lot->Hide();
  }
  platform::SetActive(_create, canCreateLots);
}

void MarketPlayerOffersView::OnOfferClicked(std::string id) {
  // Every entry here is a real listing, without the trailing null of the search's rows, so no null
  // test is needed.
  for (const auto& lot : _shown)
    if (lot->Id == id) {
      if (auto* view = _lotView.Get()) view->ShowForOwnLot(lot, _clock);
      return;
    }
}

int MarketPlayerOffersView::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_shown.size());
}

float MarketPlayerOffersView::CellSize(platform::RecyclingList&, int) { return _cellHeight; }

platform::RecyclingCell& MarketPlayerOffersView::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  auto& cell = static_cast<MarketLotSelfItem&>(list.TakeCell(_cellPrefab, &isNew));
  if (isNew) cell.Click.Subscribe(this, &MarketPlayerOffersView::OnOfferClicked);
  if (index >= 0 && index < static_cast<int>(_shown.size()))
    cell.SetData(*_shown[static_cast<std::size_t>(index)]);
  cell.SetTimer(_clock);
  return cell;
}

generic::Steps MarketPlayerOffersView::TimerRoutine() {
  // The earliest possible time makes the first pass refresh the rows at once.
  generic::DateTime nextRefresh = generic::DateTime::MinValue();
  for (;;) {
    while (!_clock) co_yield generic::NextFrame();
    const generic::DateTime now = _clock();
    // The clock is polled every 0.2 seconds, but rows refresh only once more than a second has
    // passed on it. After a refresh at 10.0 the next is due past 11.0: a poll at exactly 11.0 does
    // nothing, one at 11.2 refreshes.
    if (nextRefresh < now) {
      nextRefresh = now + generic::TimeSpan::FromSeconds(1);
      if (auto* list = _list.Get()) list->RefreshActiveCells();
    }
    co_yield generic::Wait::ScaledSeconds(0.2F);
  }
}

void MarketPlayerOffersView::Describe(platform::Fields<MarketPlayerOffersView>& f) {
  using V = MarketPlayerOffersView;
  f.Required("_lotView", &V::_lotView)
      .Required("_list", &V::_list)
      .Required("_cellPrefab", &V::_cellPrefab)
      .Optional("cellHeight", &V::_cellHeight)
      .Optional("_create", &V::_create)
      .Optional("_back", &V::_back)
      .Optional("_noLots", &V::_noLots);
}

// ---- The main view ----------------------------------------------------------------------------------

void MarketView::Awake() {
  if (_wired) return;
  _wired = true;
  Wire(_wishesButton, generic::Handler<>(this, &MarketView::OnWishes));
  Wire(_selfOffersButton, generic::Handler<>(this, &MarketView::OnSelfOffers));
  Wire(_searchButton, generic::Handler<>(this, &MarketView::OnSearch));
  Wire(_buyButton, generic::Handler<>(this, &MarketView::OnBuyCurrency));
  Wire(_backButton, generic::Handler<>(this, &MarketView::OnClose));
  // The panels start closed, whatever active state their nodes were loaded with.
  HideAll();
}

namespace {

// Shows or hides what an open layer draws, its ground kept, so that the layer stays open, with its
// rows, its fields and its place in the back key's order, while another stands in its place.
void ShowPanel(platform::Component* layer, bool shown) {
  if (layer == nullptr) return;
  platform::Node& node = layer->OwnerNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node& child = node.Child(i);
    // Only direct children are switched, and only those whose state differs, so a settled layer
    // costs no activation calls per frame. The child with the ground is left out and goes on
    // taking taps.
    if (child.GetComponent<MarketGround>() == nullptr && child.ActiveSelf() != shown) child.SetActive(shown);
  }
}

}  // namespace

// The panels open and close from many places, the mediator's and their own buttons; what stands is
// set to the layers open once a frame, before it is drawn.
void MarketView::LateUpdate(const platform::FrameTime& /*time*/) {
  // A layer opened from another stands in its place, and one shorter or narrower than the one beneath
  // would stand over its middle with that one's edges showing round it: the menu waits hidden while a
  // list stands, a list while a form stands, and a form while the goods picker stands, each until the
  // layer over it closes. A lot's detail and the messages stand over what they speak of, dimmed.
  const auto* search = _searchView.Get();
  const auto* offers = _playerOffers.Get();
  const auto* wishes = _wishList.Get();
  auto* lotForm = _lotCreation.Get();
  auto* wishForm = _wishCreation.Get();
  const bool list = (search != nullptr && search->Opened()) || (offers != nullptr && offers->Opened()) ||
                    (wishes != nullptr && wishes->Opened());
  const bool form = (lotForm != nullptr && lotForm->Opened()) || (wishForm != nullptr && wishForm->Opened());
  // A form counts as picking only if it exists, has a popup and that popup is shown; a missing
  // form or popup counts as no.
  const auto picking = [](const MarketFormBase* f) {
    const MarketSelectLootPopup* popup = f != nullptr ? f->Popup() : nullptr;
    return popup != nullptr && popup->Shown();
  };
  const bool picker = picking(lotForm) || picking(wishForm);
  // The menu's right state is the opposite of list, so equality means it is wrong: with a list
  // open and the menu still active, both are true and the menu is turned off.
  if (platform::Node* menu = _menu.Get(); menu != nullptr && menu->ActiveSelf() == list)
    menu->SetActive(!list);
  // Closed layers are set too, so their contents already match when they are next opened.
  ShowPanel(_searchView.Get(), !form);
  ShowPanel(_playerOffers.Get(), !form);
  ShowPanel(_wishList.Get(), !form);
  ShowPanel(lotForm, !picker);
  ShowPanel(wishForm, !picker);
}

void MarketView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (!isActive) HideAll();
}

void MarketView::HideAll() {
  if (auto* p = _wishList.Get()) p->Hide();
  if (auto* p = _wishCreation.Get()) p->Hide();
  if (auto* p = _lotCreation.Get()) p->Hide();
  if (auto* p = _playerOffers.Get()) p->Hide();
  if (auto* p = _searchView.Get()) p->Hide();
  if (auto* p = _infoView.Get()) p->Hide();
}

// Closes at most one layer per call and returns whether it did, so false tells the caller nothing
// here was left to close. The tests run from the topmost layer down: a list stays open beneath its
// form, so testing lists first would close the one underneath.
bool MarketView::HideTopPanel() {
  auto* lotForm = _lotCreation.Get();
  if (auto* popup = lotForm ? lotForm->Popup() : nullptr; popup && popup->Shown()) {
    // Inside the goods picker the counter is a step of its own: with it shown, the call goes back
    // from the counter and the picker itself is left for a later call.
    if (popup->CounterShown())
      popup->OnCounterBackButtonClick();
    else
      popup->Hide();
    return true;
  }
  if (auto* p = _infoView.Get(); p && p->Opened()) return p->Hide(), true;
  if (auto* p = _searchView.Get(); p && p->LotView() && p->LotView()->Opened())
    return p->LotView()->Hide(), true;
  if (auto* p = _lotCreation.Get(); p && p->Opened()) return p->Hide(), true;
  if (auto* p = _wishCreation.Get(); p && p->Opened()) return p->Hide(), true;
  if (auto* p = _wishList.Get(); p && p->Opened()) return p->Hide(), true;
  if (auto* p = _playerOffers.Get(); p && p->Opened()) return p->Hide(), true;
  if (auto* p = _searchView.Get(); p && p->Opened()) return p->Hide(), true;
  return false;
}

void MarketView::SetDoubloons(const generic::Quad& doubloons) {
  // The same finished text goes to the menu and the search, so the two balances can't differ.
  const std::string text = Texts().Format(
      "TRADE_BALANCE", {gui::count_extensions::LootCountString(doubloons, config::LootType::Doubloon)});
  platform::SetText(_balance, text);
  if (auto* search = _searchView.Get()) search->SetBalance(text);
}

void MarketView::SetData(std::int32_t maxLvlReached, std::int64_t influencePoints,
                         std::int32_t lvlRestriction, std::int64_t influencePointsRestriction,
                         bool canSearch) {
  // Both thresholds must be met, and meeting one exactly is enough: level 12 against 12 passes,
  // level 11 is restricted however many points there are.
  const bool restricted = maxLvlReached < lvlRestriction || influencePoints < influencePointsRestriction;
  if (restricted)
    platform::SetText(
        _restriction,
        Texts().Format("TRADE_CREATE_RESTRICTION",
                       {generic::BigNumber::Grouped(static_cast<double>(lvlRestriction)),
                        generic::BigNumber::Grouped(static_cast<double>(influencePointsRestriction))}));
  platform::SetActive(_restriction, restricted);
  platform::SetActive(_wishesButton, !restricted);
  platform::SetActive(_selfOffersButton, !restricted);
  // The search depends on canSearch alone, so a restricted player may still be given it while the
  // wishes and own listings are hidden.
  platform::SetActive(_searchGroup, canSearch);
}

void MarketView::Describe(platform::Fields<MarketView>& f) {
  using V = MarketView;
  f.Required("_lotCreation", &V::_lotCreation)
      .Required("_playerOffers", &V::_playerOffers)
      .Required("_searchView", &V::_searchView)
      .Required("_infoView", &V::_infoView)
      .Required("_wishCreation", &V::_wishCreation)
      .Required("_wishList", &V::_wishList)
      .Optional("_menu", &V::_menu)
      .Optional("_searchGroup", &V::_searchGroup)
      .Optional("_balance", &V::_balance)
      .Optional("_restriction", &V::_restriction)
      .Optional("_wishesButton", &V::_wishesButton)
      .Optional("_selfOffersButton", &V::_selfOffersButton)
      .Optional("_searchButton", &V::_searchButton)
      .Optional("_buyButton", &V::_buyButton)
      .Optional("_backButton", &V::_backButton);
}

}  // namespace orvik::features::market
