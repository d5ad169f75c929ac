/*
 * Sends each marketplace request as a task with its error handlers attached, then starts a routine
 * that waits for the answer before touching any list. Answers that carry lots or wishes go into
 * lists shared with listeners, and an event follows each such change. Searches share one routine
 * slot, so a newer search replaces the one still waiting, while the other requests each start a
 * routine of their own. Local loot is spent after the server has agreed to a trade, and a failed
 * request passes the common check before its own handling. A separate routine drops the player's
 * expired listings until it is stopped.
 */
#include "features/market/market_controller.h"

#include <algorithm>

#include "config/market/marketplace_config.h"
#include "engine/text/invariant_case.h"
#include "features/market/requests/market_requests.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/events/marketplace_events.h"
#include "model/events/validation_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/networking/networking_exception.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::market {

using config::LootType;
using config::MarketplaceLootType;
using generic::Quad;
using generic::RoutineExtensions;
using generic::Steps;
using model::MarketplaceEvents;
using model::NetworkingException;
namespace requests = market_requests;

namespace {

constexpr std::int32_t kPageSize = 20;
// The closed marketplace's status.
constexpr std::int32_t kMisdirected = 421;

// Removes all records with the id and tells whether there were any, so a caller can skip the
// change event when nothing was held under it.
template <class Record>
bool RemoveById(std::vector<Record>& list, const std::string& id) {
  return std::erase_if(list, [&id](const Record& each) { return each.Id == id; }) > 0;
}

}  // namespace

// A later expiry counts as "less", which is what puts it first in an ascending sort: for lots
// expiring at 10:00 and 12:00 this returns 1, so the 12:00 lot goes ahead. Equal expiries give 0,
// so neither is less than the other, as the sort requires.
int MarketController::LotComparer::Compare(const model::MarketLot& a, const model::MarketLot& b) const {
  if (a.ExpiresAt > b.ExpiresAt) return -1;
  if (a.ExpiresAt < b.ExpiresAt) return 1;
  return 0;
}

// The three lists are allocated once and from then on changed in place, never replaced. The
// accessors can therefore dereference them without a null check, and a listener that keeps the
// pointer from an event sees later changes through it.
MarketController::MarketController()
    : _playerLots(std::make_shared<LotList>()),
      _searchedLots(std::make_shared<LotList>()),
      _playerWishes(std::make_shared<WishList>()) {}

MarketController::~MarketController() = default;

// The subscription waits until now because GlobalNotifier is injected and not yet there in the
// constructor. OnDispose has to name the same event and method to undo it.
void MarketController::OnInjected() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this, &MarketController::OnGameStopped);
}

void MarketController::OnDispose() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(false, this, &MarketController::OnGameStopped);
}

// Empties the lists in place and sends no change event. With PlayerLotsRequestedOnce false again,
// the next ShowSelfOffers in the mediator waits for an answer instead of showing the emptied list.
void MarketController::OnGameStopped(model::StopArgs) {
  _playerLots->clear();
  _searchedLots->clear();
  _playerWishes->clear();
  PlayerLotsRequestedOnce = false;
}

// The display data is built here from the item id and the quantity, so this has to run on a lot
// before the lot is announced to the screen.
void MarketController::FillLot(model::MarketLot& lot) const {
  lot.LootData =
      LootDescr->GetLootUIItemData(lot.ItemConfigId, Quad(static_cast<std::int64_t>(lot.Quantity)), true);
}

void MarketController::FillWish(model::MarketWish& wish) const {
  wish.LootData =
      LootDescr->GetLootUIItemData(wish.ItemConfigId, Quad(static_cast<std::int64_t>(wish.Quantity)), true);
}

// Both arguments are localization keys, not the texts themselves.
void MarketController::ShowMessage(const char* title, const char* text) {
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Title = Localization->Get(title);
  args->Text = Localization->Get(text);
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(args));
}

// Returning true keeps AttachErrors from going on to the request's own handler and to the abort.
// The mediator answers MarketClosed by closing the screen.
bool MarketController::ProcessCommonError(const NetworkingException& error) {
  if (error.StatusCode != kMisdirected) return false;
  ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_OFFERS_ERROR_CLOSE_DESCR");
  MarketNotifier->Notify<MarketplaceEvents::MarketClosed>();
  return true;
}

void MarketController::AttachErrors(const TaskPtr& task,
                                    std::function<bool(const NetworkingException&)> own) {
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, own = std::move(own)](const NetworkingException& error) {
        // The order matters: the closed marketplace is settled first, so `own` is never asked
        // about that status, and a true from either check ends the handling here.
        if (ProcessCommonError(error)) return;
        if (own && own(error)) return;
        // Any other refusal is told, and the caller keeps nothing of what was refused.
        if (net::GoesOnFrom(error) && NetworkingNotifier) {
          net::TellRefusal(*NetworkingNotifier, error);
          return;
        }
        // Such a failure ends quietly, with no popup and no abort from this request.
        if (net::StoppedWithTheOthers(error)) return;
        RequestController->Abort(error, true);
      }));
}

// The task is taken by value, so the routine keeps it alive from frame to frame. `done` runs after
// a failure as well as after a success, so each callback has to check Success itself; RemoveWish
// relies on this to drop a wish after a 404.
Steps MarketController::Run(TaskPtr task, std::function<void()> done) {
  while (!task->IsDone) co_yield generic::NextFrame();
  if (done) done();
}

// The two kinds of "nothing" differ. An empty optional means that no filter was set, and
// RequestLots then sends a search without ids; an empty vector means that the filters matched no
// item, and no request goes out at all.
std::optional<std::vector<std::int32_t>> MarketController::Candidates(MarketplaceLootType lootTypeFilter,
                                                                      const std::string& nameFilter) {
  // Gives the config a title for an item id when names are filled in. An item without display data
  // gets an empty title rather than a null dereference.
  auto title = [this](std::int32_t id) {
    auto data = LootDescr->GetLootUIItemData(id, Quad(1), false);
    return data ? data->Title : std::string();
  };
  // These pointers are used after the loops that collect them, so they count on the config's loot
  // map staying unchanged until the ids are copied out at the end.
  std::vector<const config::MarketplaceLootEntry*> candidates;
  if (lootTypeFilter != MarketplaceLootType::None) {
    MarketConfig->TryFillLootNames(title);
    for (const auto& [id, entry] : MarketConfig->Loot())
      if (entry.Type == lootTypeFilter) candidates.push_back(&entry);
  }
  const std::string trimmed(engine::TrimText(nameFilter));
  // A name that trims to nothing counts as no name filter, so with a category chosen the whole
  // category is returned.
  if (trimmed.empty()) {
    if (lootTypeFilter == MarketplaceLootType::None) return std::nullopt;
  } else {
    std::vector<std::string> words;
    const std::string lower = engine::ToLowerInvariant(trimmed);
    // Splits at each single space, so "red  oak" with two spaces gives "red", an empty word and
    // "oak". The empty word does no harm, as it is found right where the search stands.
    for (std::size_t start = 0;;) {
      const std::size_t space = lower.find(' ', start);
      words.push_back(lower.substr(start, space == std::string::npos ? std::string::npos : space - start));
      if (space == std::string::npos) break;
      start = space + 1;
    }
    std::vector<const config::MarketplaceLootEntry*> pool;
    if (lootTypeFilter != MarketplaceLootType::None) {
      // Swapping with the still empty pool also empties `candidates`, so the loop below refills it
      // with just those of the category whose names match.
      pool.swap(candidates);
    } else {
      MarketConfig->TryFillLootNames(title);
      for (const auto& [id, entry] : MarketConfig->Loot()) pool.push_back(&entry);
    }
    // The words are lower case and MatchesWords compares letters exactly, so this counts on Name
    // being lower case as well. Entries without a name can't match and are skipped.
    for (const auto* entry : pool)
      if (entry->Name && MatchesWords(*entry->Name, words)) candidates.push_back(entry);
  }
  std::vector<std::int32_t> ids;
  for (const auto* entry : candidates) ids.push_back(entry->LootId);
  return ids;
}

// For the name "iron short sword", the words "iron" and "sword" are found at 0 and 11, which is a
// match. In the order "sword", "iron" the second search starts at 11, finds nothing and the name
// is turned down.
bool MarketController::MatchesWords(const std::string& name, const std::vector<std::string>& words) {
  std::size_t from = 0;
  for (const std::string& word : words) {
    const std::size_t found = name.find(word, from);
    if (found == std::string::npos) return false;
    from = found;
  }
  return true;
}

// Has three outcomes: an empty result announced at once, a new request, or the lots of the last
// answered search announced again.
void MarketController::RequestLots(MarketplaceLootType lootTypeFilter, const std::string& nameFilter,
                                   const std::optional<std::string>& fromLot, bool forceRequest) {
  // Stopped before anything is decided, so that a search still waiting can't come back later and
  // write its lots over the outcome chosen here.
  RoutineExtensions::Stop(*RoutineExecutor, _lotsRequestRoutine);
  std::optional<std::vector<std::int32_t>> candidates = Candidates(lootTypeFilter, nameFilter);
  std::vector<std::int32_t> ids;
  if (candidates) {
    if (candidates->empty()) {
      // Announces a fresh empty list and leaves _searchedLots and _prevSearchIds alone. Going back
      // to the filters of the last answered search can then show its lots again without a request.
      MarketNotifier->Notify<MarketplaceEvents::LotsChanged>(std::make_shared<const LotList>());
      return;
    }
    ids = std::move(*candidates);
  }
  // Compared as a set, so the order of the ids doesn't matter: 7, 3 after an answered 3, 7 is the
  // same search. An unfiltered search is the empty set, which still differs from an unset
  // _prevSearchIds. The set has to be built before `ids` is moved into the routine.
  const std::set<std::int32_t> idSet(ids.begin(), ids.end());
  if (forceRequest || !_prevSearchIds || *_prevSearchIds != idSet) {
    RoutineExtensions::Restart(*RoutineExecutor, SearchRoutine(std::move(ids), fromLot), _lotsRequestRoutine);
    return;
  }
  MarketNotifier->Notify<MarketplaceEvents::LotsChanged>(_searchedLots);
}

// The arguments are taken by value because the routine goes on for frames after RequestLots has
// returned.
Steps MarketController::SearchRoutine(std::vector<std::int32_t> ids, std::optional<std::string> fromLot) {
  auto task = requests::GetLots(ids, kPageSize, fromLot);
  AttachErrors(task, {});
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success() && task->Result) {
    // A new search starts the list over, while a continuation adds to the lots already shown.
    if (!fromLot) _searchedLots->clear();
    const generic::DateTime now = DtProvider->OnlineSyncTime();
    for (model::MarketLot lot : *task->Result) {
      // A lot that runs out exactly now counts as expired, as in ExpireRoutine.
      if (lot.ExpiresAt <= now) continue;
      FillLot(lot);
      // A continued page can bring a lot that is already held, and the copy held is the one kept.
      // The scan is by id and covers the lots added earlier from this same page.
      if (fromLot &&
          std::ranges::any_of(*_searchedLots, [&lot](const auto& each) { return each.Id == lot.Id; }))
        continue;
      _searchedLots->push_back(std::move(lot));
    }
    MarketNotifier->Notify<MarketplaceEvents::LotsChanged>(_searchedLots);
    // Only an answered search stands for its items: after a refused one the lots held are another
    // search's, and the same items ask again.
    _prevSearchIds = std::set<std::int32_t>(ids.begin(), ids.end());
  }
  // Lets go of the handle after a failure too, so the slot holds a routine just while a search is
  // under way.
  _lotsRequestRoutine.reset();
}

// The flag is set on asking, not on the answer, so callers that need to know whether the list was
// asked for before must read it before calling this.
void MarketController::RequestPlayerOffers() {
  PlayerLotsRequestedOnce = true;
  auto task = requests::GetPlayerLots();
  AttachErrors(task, {});
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task] {
    // After a failure the list stays as it was and no event is sent.
    if (!task->Success() || !task->Result) return;
    *_playerLots = *task->Result;
    // The sort is stable, so listings with the same expiry keep the order they had in the answer.
    std::ranges::stable_sort(*_playerLots, _lotComparer);
    for (auto& lot : *_playerLots) FillLot(lot);
    MarketNotifier->Notify<MarketplaceEvents::PlayerLotsChanged>(_playerLots);
  }));
}

void MarketController::RequestWishes() {
  WishesRequestedOnce = true;
  // The configured limit goes along with the request, and the answer then replaces the whole wish
  // list rather than being merged into it.
  auto task = requests::GetPlayerWishes(MarketConfig->WishesLimit());
  AttachErrors(task, {});
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task] {
    if (!task->Success() || !task->Result) return;
    *_playerWishes = *task->Result;
    for (auto& wish : *_playerWishes) FillWish(wish);
    MarketNotifier->Notify<MarketplaceEvents::WishListChanged>(_playerWishes);
  }));
}

// Runs without a spinner. Several of these can be waiting at once, so the item id goes back with
// the price to show which item the answer is about.
void MarketController::RequestWishPrice(std::int32_t configId, std::int64_t quantity) {
  auto task = requests::GetBestWishPrice(configId, quantity);
  AttachErrors(task, {});
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task, configId] {
    if (!task->Success() || !task->Result) return;
    MarketNotifier->Notify<MarketplaceEvents::WishPriceReceived>(configId, *task->Result);
  }));
}

void MarketController::CreateWish(std::int32_t configId, std::int64_t quantity, std::int64_t price) {
  auto task = requests::CreateWish(configId, quantity, price);
  AttachErrors(task, [this](const NetworkingException& error) {
    // A conflict is the server's purse falling short of the whole wish: nothing was taken, and the
    // player is told so in the wish form's own words, not that the connection failed.
    if (error.StatusCode == 409) {
      ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_CREATE_WISH_DESCR_NODOUBLOONS");
      return true;
    }
    // For this request a 429 is told as the wish limit being reached; other statuses are left to
    // the shared handling.
    if (error.StatusCode != 429) return false;
    ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_CREATE_WISH_LIMIT_REACHED");
    return true;
  });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task, quantity, price] {
    if (!task->Success() || !task->Result) return;
    // The price is per item, so 5 items at 30 cost 150. Both factors become Quads before they are
    // multiplied, so the product isn't worked out in 64-bit integers.
    LootHelper->Spend(LootType::Doubloon, Quad(quantity) * Quad(price), -1);
    model::MarketWish wish = *task->Result;
    FillWish(wish);
    _playerWishes->push_back(wish);
    // The wish has to be in the list by now, because the mediator answers WishCreated by showing
    // the list. WishListChanged comes second and opens the panel when the mediator is still
    // waiting for wishes.
    MarketNotifier->Notify<MarketplaceEvents::WishCreated>(std::make_shared<const model::MarketWish>(wish));
    MarketNotifier->Notify<MarketplaceEvents::WishListChanged>(_playerWishes);
  }));
}

void MarketController::RemoveWish(const std::string& id) {
  auto task = requests::RemoveWish(id);
  // A wish the server no longer knows is dropped below like a removed one; one whose removal the server
  // turned down otherwise stays, as the server keeps it.
  auto gone = std::make_shared<bool>(false);
  // The assignment is also the return value: a 404 is noted and counts as handled, so no popup or
  // abort follows, while other failures go on to the shared handling.
  AttachErrors(task, [gone](const NetworkingException& error) { return *gone = error.StatusCode == 404; });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task, id, gone] {
    if (task->Success() && task->Result)
      ValidationNotifier->Notify<model::ValidationEvents::LootDelted>(*task->Result);
    // A success without a result still removes the wish; it just has no loot to announce.
    if (!task->Success() && !*gone) return;
    RemoveById(*_playerWishes, id);
    MarketNotifier->Notify<MarketplaceEvents::WishListChanged>(_playerWishes);
  }));
}

void MarketController::PutUpOffer(std::int32_t configId, std::int64_t quantity, std::int64_t price) {
  auto task = requests::PutUpLot(configId, quantity, price);
  AttachErrors(task, [this](const NetworkingException& error) {
    // A conflict is what the server holds falling short of the deposit or the goods: nothing was taken,
    // and the player is told so in the listing form's words for a short deposit.
    if (error.StatusCode == 409) {
      ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_CREATE_YOUR_DESCR_NOBOTTLES");
      return true;
    }
    if (error.StatusCode != 429) return false;
    ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_CREATE_YOUR_DESCR_LIMIT_REACHED");
    return true;
  });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task, configId, quantity] {
    if (!task->Success() || !task->Result) return;
    model::MarketLot lot = *task->Result;
    FillLot(lot);
    // Put first without sorting; the next RequestPlayerOffers brings the list into expiry order.
    // The insertion comes before the events because the mediator reads the list when it hears of
    // the new lot.
    _playerLots->insert(_playerLots->begin(), lot);
    // Only configured items are offered for a listing; one that left the config has no deposit here.
    const auto& loot = MarketConfig->Loot();
    if (auto entry = loot.find(configId); entry != loot.end())
      LootHelper->Spend(LootType::Bottle, Quad(static_cast<std::int64_t>(entry->second.BottlesDeposit)), -1);
    // The deposit is taken once for the listing, whatever its quantity: 10 items with a deposit of
    // 3 cost 3 bottles and the 10 items.
    model::loot_helper::Spend(*LootHelper, configId, Quad(quantity));
    MarketNotifier->Notify<MarketplaceEvents::LotCreated>(std::make_shared<const model::MarketLot>(lot));
    MarketNotifier->Notify<MarketplaceEvents::PlayerLotsChanged>(_playerLots);
  }));
}

void MarketController::TakeOffOffer(const model::MarketLot& listing) {
  // Copied because the callbacks run on later frames, when the caller's listing may be gone.
  const std::string id = listing.Id;
  auto task = requests::TakeOffLot(id);
  AttachErrors(task, [this, id](const NetworkingException& error) {
    if (error.StatusCode != 404) return false;
    ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_OFFERS_ERROR_LOT_RETURN_FORBIDDEN");
    // The server no longer has this listing to give back, so it leaves the local list as well, and
    // no loot is announced.
    RemoveById(*_playerLots, id);
    MarketNotifier->Notify<MarketplaceEvents::PlayerLotsChanged>(_playerLots);
    return true;
  });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(Run(task, [this, task, id] {
    if (!task->Success() || !task->Result) return;
    ValidationNotifier->Notify<model::ValidationEvents::LootDelted>(*task->Result);
    RemoveById(*_playerLots, id);
    MarketNotifier->Notify<MarketplaceEvents::LotTakenOff>(id);
    MarketNotifier->Notify<MarketplaceEvents::PlayerLotsChanged>(_playerLots);
  }));
}

void MarketController::BuyLot(const model::MarketLot& listing) {
  auto task = requests::BuyLot(listing.Id);
  const std::string id = listing.Id;
  AttachErrors(task, [this, id](const NetworkingException& error) {
    // The server's conflict is the purse it holds falling short of the price: the listing stands, and the
    // player is told so in the words of the marketplace's own check, not that the connection failed.
    if (error.StatusCode == 409) {
      ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_OFFERS_ERROR_NOMONEY_DESCR");
      return true;
    }
    if (error.StatusCode != 404) return false;
    ShowMessage("TRADE_OFFERS_ERROR_TITLE", "TRADE_OFFERS_ERROR_BUY_DESCR");
    // The event is sent just when the search result really held the lot; otherwise there is
    // nothing to redraw.
    if (RemoveById(*_searchedLots, id)) MarketNotifier->Notify<MarketplaceEvents::LotsChanged>(_searchedLots);
    RemoveById(*_playerLots, id);
    return true;
  });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // A copy of the whole listing, since its price and id are needed after the caller's object may
  // be gone and LotPurchased hands it on to listeners.
  auto bought = std::make_shared<const model::MarketLot>(listing);
  RoutineExecutor->StartRoutine(Run(task, [this, task, bought] {
    // No result is needed here, as the copy made above supplies the price and the id.
    if (!task->Success()) return;
    // The price covers the whole listing, so 10 items listed at 200 cost 200, unlike a wish, which
    // is paid per item.
    LootHelper->Spend(LootType::Doubloon, Quad(static_cast<std::int64_t>(bought->Price)), -1);
    RemoveById(*_searchedLots, bought->Id);
    ShowMessage("TRADE_SUCCESS_PURCHASE_TITLE", "TRADE_SUCCESS_PURCHASE_DESCR");
    MarketNotifier->Notify<MarketplaceEvents::LotPurchased>(bought);
    MarketNotifier->Notify<MarketplaceEvents::LotsChanged>(_searchedLots);
  }));
}

// Restarting through the one handle means that a second call doesn't leave two checks running.
void MarketController::StartExpireCheck() {
  RoutineExtensions::Restart(*RoutineExecutor, ExpireRoutine(), _expireRoutine);
}

void MarketController::StopExpireCheck() { RoutineExtensions::Stop(*RoutineExecutor, _expireRoutine); }

// Checks at once and then about five times a second, with the time read anew on each pass. It has
// no end of its own and runs until StopExpireCheck. The event is sent just when a listing was
// dropped, otherwise an open panel would be filled again on each pass. The search result is not
// touched.
Steps MarketController::ExpireRoutine() {
  for (;;) {
    const generic::DateTime now = DtProvider->OnlineSyncTime();
    if (std::erase_if(*_playerLots, [now](const model::MarketLot& lot) { return lot.ExpiresAt <= now; }) > 0)
      MarketNotifier->Notify<MarketplaceEvents::PlayerLotsChanged>(_playerLots);
    co_yield generic::Wait::Seconds(0.2f);
  }
}

}  // namespace orvik::features::market
