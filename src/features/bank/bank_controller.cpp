/*
 * Runs the buying of a bank lot from the tap to the announcement, with BankNotifier as the thread
 * between the steps. PurchaseBankLot locks the player's interaction and picks a purchase by item
 * type; most of them send a consume request whose Process step applies the reply and then notifies
 * ItemPurchased. The controller listens to that same event, and its handler lifts the lock and the
 * spinner, so the event goes out last. Failed consumes reach the same handler directly, without an
 * announcement. Store purchases skip the request and the lock, and are granted through IssueInapp.
 * Callbacks that outlive a call hold a tracked reference and do nothing when it gives null.
 */
#include "features/bank/bank_controller.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "backend_sdk/core/purchases.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"
#include "config/loot/loot_json.h"
#include "features/bank/bank_in_app_helper.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "framework/core/logger.h"
#include "generic/numbers/quad.h"
#include "generic/random/random.h"
#include "generic/routines/routine_executor.h"
#include "model/bank/bank_helper.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/bank_events.h"
#include "model/events/server_offers_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_params.h"
#include "model/offers/server_offers.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/common_session_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using config::BankItemType;
using config::LootType;
using generic::Json;
using generic::Quad;
using model::BankEvents;

generic::Json BankController::CreateParams(std::int32_t id, std::string_view sessionId, std::int32_t seed) {
  // Ids of 1 and below take the fixed split 1, so Range is not asked for an interval without
  // width, as 1 to 1, or a reversed one, as 1 to 0.
  std::int32_t split = id > 1 ? generic::random_utils::Range(1, id) : 1;
  model::bank_item_params::Params params = model::bank_item_params::Encode(id, sessionId, seed, split);
  Json json = Json::MakeObject();
  json.Set("task", params.task);
  json.Set("stat", params.stat);
  return json;
}

generic::Json BankController::CreateParams(std::int32_t id) const {
  return CreateParams(id, NetworkingParams->SessionId, CommonSessionController->Seed());
}

void BankController::OnInjected() {
  Please(true);
  // OnDispose takes back the notifier subscriptions but not this callback, so the callback looks
  // the controller up through the tracked reference each time it runs.
  generic::Ref<BankController> self(this);
  RequestController->RegisterCallback("server_offers", [self](const net::RequestCallbackData& data) {
    if (auto* controller = self.Get()) controller->OnServerOffers(data);
  });
}

void BankController::OnDispose() { Please(false); }

// One list serves both subscribing and unsubscribing, so an event added here is also released in
// OnDispose. PurchaseBankLot and IssueInapp are therefore reached by events as well as by direct
// calls.
void BankController::Please(bool subscribe) {
  BankNotifier->Please<BankEvents::PurchaseBankLot>(subscribe, this, &BankController::PurchaseBankLot);
  BankNotifier->Please<BankEvents::ItemPurchased>(subscribe, this, &BankController::OnItemPurchased);
  BankNotifier->Please<BankEvents::IssueInAppItem>(subscribe, this, &BankController::IssueInapp);
  BankNotifier->Please<BankEvents::InAppBankItemPurchased>(subscribe, this,
                                                           &BankController::OnInAppPurchased);
}

void BankController::OnInAppPurchased(const BankEvents::Product& product, const BankEvents::Purchase&) {
  // A purchase begun in this run is issued by the helper that waits for it.
  if (!product || BankInAppHelper::Waiting() > 0) return;
  // The product is matched to a lot by its store identifier; a product without a lot is ignored.
  // The grant is not called directly but sent as IssueInAppItem, which comes back to IssueInapp
  // with the popup switched on.
  auto entry = BankConfig->FindEntryByProductID(product->Identifier());
  if (entry) BankNotifier->Notify<BankEvents::IssueInAppItem>(entry->ID(), true);
}

void BankController::Lock(bool locked) { GameplayController->ToggleInteraction(!locked, this); }

void BankController::Popup(const Info& info, bool showPopup) {
  if (showPopup && info) BankNotifier->Notify<BankEvents::ItemPurchasedPopup>(info);
}

void BankController::PurchaseBankLot(std::int32_t lotId, bool showPopup) {
  auto entry = BankConfig->GetEntry(lotId);
  if (!entry) return;
  // Both early returns stand before Lock(true), so they leave nothing to release. Lots for real
  // money are granted by IssueInapp, not by a consume request.
  if (entry->IsRealMoney()) return;
  Lock(true);
  switch (entry->BankItemType) {
    case BankItemType::TimeWarp:
      RoutineExecutor->StartRoutine(WarpAndRelease(entry->ID(), showPopup));
      break;
    case BankItemType::SoulsTransfer:
      PurchaseBrightRitual(entry, showPopup);
      break;
    case BankItemType::CooldownsReset:
      PurchaseCooldownsReset(entry, showPopup);
      break;
    case BankItemType::VIP:
      PurchaseVip(entry, showPopup);
      break;
    case BankItemType::GoldPack:
      PurchaseGold(entry, showPopup);
      break;
    case BankItemType::Packs:
      PurchaseLootPack(entry, showPopup);
      break;
    default:
      framework::Logger::LogError("[BankController] No purchase for lot " + std::to_string(lotId) +
                                  " of type " + generic::EnumToString(entry->BankItemType));
      // No request and no ItemPurchased follow for such a type, so the lock taken above has to be
      // lifted here.
      Lock(false);
      break;
  }
}

// The warp ends with ItemPurchased, which unlocks; a warp that ends early must not keep the lock.
generic::Steps BankController::WarpAndRelease(std::int32_t id, bool showPopup) {
  co_yield TimeWarpHelper->ProcessBankTimeWarp(id, showPopup);
  Lock(false);
}

generic::Json BankController::ConsumeParams(const config::BankEntry& entry) const {
  return CreateParams(entry.ID());
}

namespace {

// The path carries the number of the item type, not the lot's id: two lots of one type share a
// path. The id goes into the request's parameters through CreateParams.
std::string Path(BankItemType type) {
  return net::RequestPath(BankController::ConsumePath, {std::to_string(static_cast<std::int32_t>(type))});
}

// Sends a consume task whose failure releases what the purchase holds: nothing else would. The server
// spends nothing on a consume it refuses, so the price that the tap took comes back, and the refusal
// is told.
template <class Task>
void SendConsume(const std::shared_ptr<Task>& task, net::IRequestController& requests,
                 BankController* controller, const config::BankEntry& entry,
                 const std::function<void()>& release) {
  generic::Ref<BankController> self(controller);
  // Currency and price are copied now because the error handler runs later and must not depend on
  // the entry reference still being valid.
  const std::int32_t currency = entry.Currency();
  const std::int64_t price = entry.Price();
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      controller, [self, release, currency, price](const model::NetworkingException& error) {
        auto* bank = self.Get();
        if (bank == nullptr) return;
        // Only errors that GoesOnFrom accepts lead to the price being given back; release runs for
        // the others too. The release closures capture the controller as a raw pointer, so they
        // may run only after the check above has found it alive.
        if (net::GoesOnFrom(error)) bank->Refused(error, currency, price);
        release();
      }));
  net::Send(task, requests, net::RequestSpinner::Show, net::RequestQueue::Default);
}

}  // namespace

// The loot is decided by the server: the parser reads the reply's "loot" list and Process issues
// exactly that, not the entry's own formats. IssueInapp, which has no reply, issues the formats
// instead.
void BankController::PurchaseLootPack(const Entry& entry, bool showPopup) {
  auto task = std::make_shared<net::HashTask<std::vector<config::LootData>>>(
      net::HttpMethod::POST, Path(entry->BankItemType), ConsumeParams(*entry),
      std::vector<net::CustomHeader>{}, [](net::RequestTask&, const Json& reply) {
        return config::loot_json::ParseList(reply["loot"], false);
      });
  task->Sync = net::RequestSync::Mails;
  generic::Ref<BankController> self(this);
  std::int32_t id = entry->ID();
  task->Process = [self, id, showPopup](const std::vector<config::LootData>& loot) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    // The information is looked up by id when the reply arrives, before anything is issued, so a
    // lot that has no information by then grants no loot here.
    Info info = controller->BankHelper->GetItemInfo(id);
    if (!info) return false;
    model::IssuedLootCollection issued = controller->LootController->Issue(loot, info);
    if (showPopup) {
      controller->BankNotifier->Notify<BankEvents::ItemPurchasedPopup>(info);
      if (config::bank_info_extensions::IsPacks(*info)) controller->ShowCustomLootIssued(info, issued);
    }
    // Sent after the loot is issued and the popups are requested, since it also unlocks the
    // interaction through OnItemPurchased.
    controller->BankNotifier->Notify<BankEvents::ItemPurchased>(info);
    return true;
  };
  // Called directly with null, OnItemPurchased only lifts the lock and the spinner; other
  // listeners of ItemPurchased hear nothing of the failed purchase.
  SendConsume(task, *RequestController, this, *entry, [this] { OnItemPurchased(nullptr); });
}

void BankController::Refused(const model::NetworkingException& error, std::int32_t currency,
                             std::int64_t price) {
  // A free lot, or one without a currency, has nothing to return, but its refusal is still told.
  // With currency 7 and price 50, 50 of loot 7 are issued back; with price 0 nothing is.
  if (price > 0 && currency > 0 && LootController)
    LootController->Issue(config::LootData::Single(currency, generic::Quad(price)),
                          model::LootIssueSource::Default);
  if (NetworkingNotifier) net::TellRefusal(*NetworkingNotifier, error);
}

void BankController::RaiseVip(const config::BankEntry& entry) {
  // The level only goes up: an account at level 5 that receives a lot of level 3 stays at 5.
  if (UserProfile->VipAccountLevel() < entry.VipLevel) UserProfile->SetVipAccountLevel(entry.VipLevel);
}

void BankController::PurchaseVip(const Entry& entry, bool showPopup) {
  auto task = std::make_shared<net::DictTask>(net::HttpMethod::POST, Path(entry->BankItemType),
                                              ConsumeParams(*entry));
  task->Sync = net::RequestSync::Mails;
  generic::Ref<BankController> self(this);
  // The closure keeps the entry itself, so the level granted is that of the lot as it was bought,
  // even if the config has changed since. The reply's content is not read, and the level is raised
  // even when the lot has no information to show.
  task->Process = [self, entry, showPopup](const Json&) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    Info info = controller->BankHelper->GetItemInfo(entry->ID());
    controller->Popup(info, showPopup);
    controller->RaiseVip(*entry);
    if (info) controller->BankNotifier->Notify<BankEvents::ItemPurchased>(info);
    return true;
  };
  SendConsume(task, *RequestController, this, *entry, [this] { OnItemPurchased(nullptr); });
}

// The server's count of souls must equal the local one before anything is transferred. Process
// therefore compares first and only then shows the popup, moves the souls and announces the
// purchase.
void BankController::PurchaseBrightRitual(const Entry& entry, bool showPopup) {
  auto task = std::make_shared<net::DictTask>(net::HttpMethod::POST, Path(entry->BankItemType),
                                              ConsumeParams(*entry));
  task->Sync = net::RequestSync::Mails | net::RequestSync::Mobs;
  generic::Ref<BankController> self(this);
  std::int32_t id = entry->ID();
  task->Process = [self, id, showPopup](const Json& reply) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    Info info = controller->BankHelper->GetItemInfo(id);
    // A reply without an integer "souls" leaves 0 here, which matches only when the local count
    // also converts to 0.
    std::int64_t souls = 0;
    if (const auto* value = reply["souls"].IfInt()) souls = *value;
    Quad held = model::loot_helper::Count(*controller->LootHelper, LootType::InactiveSoul);
    // A Quad can exceed the 64-bit range, where the cast would have no meaningful result. Larger
    // holdings are capped at 9223372036854775807 and compared as that value.
    std::int64_t mine = held >= Quad(std::numeric_limits<std::int64_t>::max())
                            ? std::numeric_limits<std::int64_t>::max()
                            : static_cast<std::int64_t>(held);
    // The purchased popup follows the comparison: a refused transfer shows no success first.
    if (souls != mine) return false;
    controller->Popup(info, showPopup);
    controller->LootHelper->TransferSouls();
    if (info) controller->BankNotifier->Notify<BankEvents::ItemPurchased>(info);
    return true;
  };
  SendConsume(task, *RequestController, this, *entry, [this] { OnItemPurchased(nullptr); });
}

void BankController::PurchaseCooldownsReset(const Entry& entry, bool showPopup) {
  auto task = std::make_shared<net::DictTask>(net::HttpMethod::POST, Path(entry->BankItemType),
                                              ConsumeParams(*entry));
  task->Sync = net::RequestSync::Mails;
  // Sent without the error handler of SendConsume and without a Process step, so the lock cannot
  // depend on the reply; the lines below release it.
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // The reset does not wait for the reply: its events go out as soon as the request is on its way.
  Info info = BankHelper->GetItemInfo(entry->ID());
  Popup(info, showPopup);
  // With information, the event reaches OnItemPurchased and unlocks. Without it there is nothing
  // to announce, so the handler is called directly.
  if (info)
    BankNotifier->Notify<BankEvents::ItemPurchased>(info);
  else
    OnItemPurchased(nullptr);
}

// The amount is computed once, sent to the server together with the level, and kept in the closure
// for the grant. If the player climbs from level 40 to 41 while the request is under way, the gold
// issued is still the amount sent for level 40.
void BankController::PurchaseGold(const Entry& entry, bool showPopup) {
  Quad mod;
  Quad gold = BankHelper->GetGoldValueForPurchase(*entry, mod);
  Json params = ConsumeParams(*entry);
  params.Set("level", ProgressProfile->CurrentMaxLevel());
  params.Set("gold", gold.ToDict());
  auto task =
      std::make_shared<net::DictTask>(net::HttpMethod::POST, Path(entry->BankItemType), std::move(params));
  task->Sync = net::RequestSync::Mails | net::RequestSync::Mobs;
  generic::Ref<BankController> self(this);
  std::int32_t id = entry->ID();
  task->Process = [self, id, showPopup, gold](const Json&) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    Info info = controller->BankHelper->GetItemInfo(id);
    controller->Popup(info, showPopup);
    // The amount computed when the request went out, whatever the level is now.
    auto loot = config::LootConfigExtensions::Single(*controller->LootConfig, LootType::Gold, gold);
    controller->LootController->Issue(loot, model::LootIssueSource::Bank);
    if (info) controller->BankNotifier->Notify<BankEvents::ItemPurchased>(info);
    return true;
  };
  SendConsume(task, *RequestController, this, *entry, [this] { OnItemPurchased(nullptr); });
}

// Decides whether a bought pack gets the second popup with its contents. Without trash among the
// records it is shown; with some trash among other loot it is not; with nothing but trash it is
// shown only if the pack was random. For example, three records with one trash give no popup.
void BankController::ShowCustomLootIssued(const Info& info, const model::IssuedLootCollection& issued) {
  const config::BankEntry& entry = *info->Entry();
  auto custom = std::make_shared<loot::LootIssuedPopupCustomData>();
  custom->TopIcon = "opened_pack";
  custom->PacksCount = entry.PackFormats().PacksCount();
  if (!loot::ShowLootIssuedPopupCommand::CanBeShown(&issued, custom.get())) return;
  const auto& records = issued.Entries();
  // A record without an entry does not count as trash, so a single one of them makes allTrash
  // false.
  auto isTrash = [](const model::LootIssuedData& record) {
    return record.Entry && record.Entry->Type() == LootType::Trash;
  };
  bool anyTrash = std::ranges::any_of(records, isTrash);
  // all_of is true for an empty list, so the emptiness test keeps a pack that issued nothing from
  // counting as all trash.
  bool allTrash = !records.empty() && std::ranges::all_of(records, isTrash);
  bool randomPack = false;
  if (allTrash) {
    const config::PackFormats& formats = entry.PackFormats();
    if (formats.IsRandom()) {
      // A random choice needs alternatives: random formats with one element count as fixed, with
      // two or more as random.
      randomPack = formats.Count() > 1;
    } else {
      randomPack = std::ranges::any_of(formats, [this](const config::PackFormat& format) {
        // For fixed formats the randomness can sit one level deeper, inside a nested loot pack.
        // Elements that are not packs, and packs missing from the config, do not count as random.
        if (!format.LootFormat.IsPack) return false;
        auto pack = (*LootConfig)[config::EntryIdentifier<config::LootPackEntry>(format.LootFormat.ID)];
        return pack && std::ranges::any_of(pack->PackedLoot(),
                                           [](const auto& item) { return item.second.IsRandom(); });
      });
    }
  }
  if (!randomPack && anyTrash) return;
  // The issued collection belongs to the caller and is passed by reference, so the popup gets a
  // shared copy of its own.
  auto collection = std::make_shared<model::IssuedLootCollection>(issued);
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand(*command, loot::IssuedLoot(collection), loot::IssuedLootOptions(custom));
}

// Grants the lot locally, without a consume request. An unknown lot, or one without information,
// ends the call before anything is shown or issued. Only VIP and pack lots change something here;
// any other type is just announced.
void BankController::IssueInapp(std::int32_t id, bool popup) {
  auto entry = BankConfig->GetEntry(id);
  if (!entry) return;
  Info info = BankHelper->GetItemInfo(id);
  if (!info) return;
  Popup(info, popup);
  if (entry->BankItemType == BankItemType::VIP) {
    RaiseVip(*entry);
  } else if (entry->BankItemType == BankItemType::Packs) {
    model::IssuedLootCollection issued =
        LootController->Issue(entry->PackFormats(), model::LootIssueSource::Bank);
    // Unlike ShowCustomLootIssued, this passes no custom data and does not look for trash; popup
    // also governs this second window.
    if (popup && config::bank_info_extensions::IsPacks(*info) &&
        loot::ShowLootIssuedPopupCommand::CanBeShown(&issued, nullptr)) {
      auto collection = std::make_shared<model::IssuedLootCollection>(issued);
      auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
      CommandRunner->ExecuteCommand(*command, loot::IssuedLoot(collection), loot::IssuedLootOptions());
    }
  }
  BankNotifier->Notify<BankEvents::ItemPurchased>(info);
}

// Runs for each ItemPurchased, from here or elsewhere, and for failed consumes with null. The
// argument is ignored, so both cases release the same things.
void BankController::OnItemPurchased(Info) {
  Lock(false);
  Spinner->Toggle(false, this);
}

void BankController::OnServerOffers(const net::RequestCallbackData& data) { UpdateServerOffers(data.json); }

void BankController::UpdateServerOffers(const generic::Json& reply) {
  const Json& list = reply["server_offers"];
  const auto* items = list.IfArray();
  // A reply without a list leaves the listeners alone, while an empty list is still passed on and
  // tells them that there are no offers.
  if (items == nullptr) return;
  std::vector<std::shared_ptr<model::IServerOfferDto>> offers;
  for (const Json& item : *items) {
    // The try block sits inside the loop so that one malformed offer costs only itself: of three
    // items with a bad second one, the first and third are still sent. An item for which TryParse
    // gives null is skipped without a warning.
    try {
      if (auto offer = model::ServerOfferParser::TryParse(item)) offers.push_back(std::move(offer));
    } catch (const model::ServerOfferFormatError& error) {
      framework::Logger::LogWarning(std::string("[BankController] A server offer is dropped: ") +
                                    error.what());
    }
  }
  ServerOfferNotifier->Notify<model::ServerOffersEvents::OffersReceived>(offers);
}

}  // namespace orvik::features::bank
