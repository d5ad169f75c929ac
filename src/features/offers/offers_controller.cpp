/*
 * Turns kills, new levels, logins and a once-a-second routine into offers and bonuses kept in
 * OffersProfile, and tells the screens about them through OffersNotifier. A running bonus lives in
 * two places that must agree: its entry with an end time in the profile, and a modifier in
 * ClickerStats under the name of its kind. Initialize rebuilds the modifiers from the profile, and
 * the timer clears whichever has outlived its entry. A purchase changes the game at the tap and
 * then sends the request; what it changed travels along in a Taken record, from which TakeBack can
 * undo it if the server refuses.
 */
#include "features/offers/offers_controller.h"

#include <fmt/format.h>

#include <optional>

#include "config/enumerations/enum_rules.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "framework/core/logger.h"
#include "generic/lifetime/ref.h"
#include "generic/random/random.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/bank/bank_helper.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/offers_events.h"
#include "model/formulas/bank_item_params.h"
#include "model/gameplay/game_mode.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/offers_profile.h"
#include "model/networking/networking_params.h"
#include "model/offers/offers_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "model/time/server_time.h"
#include "model/tutorial/tutorial.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"

namespace orvik::features::offers {

using config::OfferType;
namespace kinds = config::OfferTypeExtensions;

namespace {

// The modifier and the stat of a bonus kind.
const char* ModifierOf(OfferType type) {
  // Anything that is not the damage bonus falls to the gold one, so callers make sure first that
  // the type is a bonus; otherwise a bank offer would touch the gold modifier.
  return type == OfferType::DpsBonus ? OffersController::DpsBonusModifier
                                     : OffersController::GoldBonusModifier;
}

config::StatType StatOf(OfferType type) {
  return type == OfferType::DpsBonus ? config::StatType::DPS : config::StatType::GoldMultiplier;
}

}  // namespace

OffersController::~OffersController() = default;

void OffersController::OnInjected() {
  Please(true);
  // The routine's handle is kept in _timerRoutine so that OnDispose can stop it; Restart also
  // keeps a second injection from leaving two timers running.
  generic::RoutineExtensions::Restart(*RoutineExecutor, Timer(), _timerRoutine);
}

void OffersController::OnDispose() {
  Please(false);
  // The subscriptions are already gone at this point, so a missing executor skips no more than the
  // stopping of the routines.
  if (!RoutineExecutor) return;
  generic::RoutineExtensions::Stop(*RoutineExecutor, _offlineGoldRoutine);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _timerRoutine);
}

// One list serves both subscribing and unsubscribing, so an event added here is also released on
// disposal.
void OffersController::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                     &OffersController::OnAuthenticated);
  NetworkingNotifier->Please<model::NetworkingSessionEvents::UpdateClickerBonuses>(
      subscribe, this, &OffersController::OnUpdateClickerBonuses);
  // The gameplay and clicker notifiers may be absent. Without the first no bonus offer is drawn,
  // as kills are their sole source; without the second no warp is offered on a new level.
  if (GameplayNotifier)
    GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(
        subscribe, this, &OffersController::OnObstacleDestroyed);
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &OffersController::OnNewLevelReached);
}

void OffersController::Initialize() {
  // Old modifiers go first, so a bonus that ended while the game was away does not stay in the
  // stats. Listeners hear of it only if a modifier was really there; -1 stands for no offer.
  if (ClickerStats->RemoveModifier(GoldBonusModifier))
    OffersNotifier->Notify<model::OffersEvents::GoldBonusChangedState>(false, -1);
  if (ClickerStats->RemoveModifier(DpsBonusModifier))
    OffersNotifier->Notify<model::OffersEvents::DPSBonusChangedState>(false, -1);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // A copy: applying raises events whose listeners may read the bonuses.
  const auto bonuses = OffersProfile->Bonuses();
  for (const auto& [id, expiry] : bonuses) {
    // Entries whose time is up are left in the profile for the timer to remove. Passing false for
    // setUp keeps the stored end, where true would start the bonus afresh with its full time.
    if (expiry <= now) continue;
    if (auto entry = (*OffersConfig)[id]) ApplyBonus(*entry, false);
  }
  // The day's advert count starts over when the last advert was watched before today began by
  // server time: one watched at 23:50 yesterday no longer counts, one at 00:10 today still does.
  model::AdsCountInfo& ads = OffersProfile->Ads();
  if (RealmsController && RealmsController->GetServerTime().BeginningOfDay() > ads.LastAdWatchedDate)
    ads.NewAdWatchedCount = 0;
}

// The server's list comes first and the clean-up second, so entries that arrive already out of
// date are dropped too. Modifiers are not touched here.
void OffersController::OnUpdateClickerBonuses(std::map<std::int32_t, generic::DateTime> bonuses) {
  OffersProfile->FillFromServer(bonuses);
  OffersProfile->CleanupExpired(DateTimeProvider->OnlineSyncTime());
}

// The kill is counted before the draws, so both already see it in the counter. Undefined means no
// kind is preferred.
void OffersController::OnObstacleDestroyed(model::IObstacle*) {
  ++OffersProfile->MobsCountSinceAd;
  TryMakeBonusOffer(false, OfferType::Undefined);
  TryMakeBankOffer(false, OfferType::Undefined);
}

void OffersController::OnNewLevelReached(std::int32_t) {
  if (GameplayController->CurrentMode() != model::GameMode::Clicker) return;
  // Only a level at the edge of the player's progress counts; going through an earlier level again
  // makes no offer.
  if (ProgressProfile->CurrentLevel() != ProgressProfile->CurrentMaxLevel()) return;
  // The chance is skipped, but the warp is a preference and not a promise: when the heroes' damage
  // is too low for a warp, FindBankOffer may pick a gold pack or a cooldown reset instead.
  TryMakeBankOffer(true, OfferType::TimeWarp);
}

bool OffersController::Draw(float p, std::int32_t count) const {
  // With p 0.3, a count of 100 and 40 kills so far, the chance is 0.3 / 60 = 0.005 for this kill.
  // At 99 kills the divisor is 1, and from 100 on p is used whole, so the divisor never reaches
  // zero.
  if (OffersProfile->MobsCountSinceAd < count)
    p /= static_cast<float>(static_cast<std::int64_t>(count) - OffersProfile->MobsCountSinceAd);
  return generic::random_utils::NextFloat() <= p;
}

// The next step up of the damage bonus and that of the gold bonus compete, and at most one of them
// becomes an offer. One draw decides for both, so the kinds are not drawn separately.
void OffersController::TryMakeBonusOffer(bool skipCheck, OfferType preferred) {
  if (!skipCheck) {
    const float p = std::max(OffersHelper->GetOfferProb(OfferType::DpsBonus),
                             OffersHelper->GetOfferProb(OfferType::GoldBonus));
    if (!Draw(p, OffersConfig->OfferDPSCount())) return;
  }
  // Both are 0 when no bonus of the kind runs, which GetNextBonusOffer reads as a start from the
  // smallest step.
  const auto [damageId, damageLeft] = OffersHelper->GetCurrentBonus(OfferType::DpsBonus);
  const auto [goldId, goldLeft] = OffersHelper->GetCurrentBonus(OfferType::GoldBonus);
  auto candidate = [&](std::int32_t current, OfferType type) -> std::shared_ptr<const config::OfferEntry> {
    const std::int32_t next = OffersHelper->GetNextBonusOffer(current, type);
    // No higher step gives -1. The conditions then check the level range and that no other bonus
    // offer is waiting, so nothing is made while one of either kind is held.
    if (next < 1 || !OffersHelper->CheckConditions(next)) return nullptr;
    return (*OffersConfig)[next];
  };
  auto damage = candidate(damageId, OfferType::DpsBonus);
  auto gold = candidate(goldId, OfferType::GoldBonus);
  if (!damage && !gold) return;
  // The smaller step comes first; on a tie, the damage.
  const bool takeDamage = damage && (!gold || damage->Value <= gold->Value);
  const auto& chosen = takeDamage ? damage : gold;
  // The offer is tied to the bonus of the chosen kind; what runs of the other kind has no bearing
  // on its time.
  const bool running = takeDamage ? (damageId != 0 || damageLeft != 0) : (goldId != 0 || goldLeft != 0);
  const double left = takeDamage ? damageLeft : goldLeft;
  // With 60 seconds left on the running bonus the offer lasts 50, and with 8 left the result is -2
  // and no offer is made. An offer to raise a bonus thus never outlasts that bonus. With none
  // running it gets the configured time.
  const double lifetime =
      running ? left - BonusOfferMargin : static_cast<double>(OffersConfig->OfferBonusMaxTime());
  if (lifetime < 0) return;
  // The preference is compared with the winner, so when the other kind wins nothing is offered,
  // even if the preferred one had a candidate.
  if (preferred != OfferType::Undefined && preferred != chosen->Type) return;
  MakeOffer(chosen->ID, lifetime);
}

void OffersController::TryMakeBankOffer(bool skipCheck, OfferType preferred) {
  // One bank offer is held at a time, whichever its kind. A lapsed one still blocks until the
  // timer removes it; an id the config does not know does not.
  for (const auto& [id, limit] : OffersProfile->Offers()) {
    auto entry = (*OffersConfig)[id];
    if (entry && kinds::IsBank(entry->Type)) return;
  }
  // The warp stands for the whole bank group here, as GetOfferProb gives the same chance for its
  // kinds.
  if (!skipCheck &&
      !Draw(OffersHelper->GetOfferProb(OfferType::TimeWarp), OffersConfig->OfferBankItemCount()))
    return;
  const std::int32_t id = OffersHelper->FindBankOffer(preferred == OfferType::TimeWarp);
  if (id < 1) return;
  MakeOffer(id, OffersConfig->OfferBonusMaxTime());
}

// The offer is stored before the event goes out, so a listener that reads the profile in answer
// finds it there.
void OffersController::MakeOffer(std::int32_t offerId, double seconds) {
  OffersProfile->AddOffer(offerId, DateTimeProvider->OnlineSyncTime().AddSeconds(seconds));
  OffersNotifier->Notify<model::OffersEvents::OfferGenerated>(offerId);
}

// An endless routine that wakes once a second and is ended by OnDispose. Bonuses are seen to
// before offers in a pass.
generic::Steps OffersController::Timer() {
  while (true) {
    co_yield generic::Wait::Seconds(1.0F);
    // Nothing expires while offline. After a reconnect the overdue entries go one a pass, so three
    // lapsed offers take three passes.
    if (!OnlineController || !OnlineController->Connected()) continue;
    const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
    // One bonus and one offer a pass, so nothing is changed while it is walked.
    for (const auto& [id, expiry] : OffersProfile->Bonuses()) {
      if (expiry > now) continue;
      ExpireBonus(id);
      break;
    }
    // A bonus can leave the running ones by other ways than this timer: the save's preparation drops
    // those whose time is up, and a session's start takes the server's list in their place. Its
    // modifier goes with it here, or its kind would run on for the rest of the game.
    EndBonusWithoutEntry(OfferType::DpsBonus);
    EndBonusWithoutEntry(OfferType::GoldBonus);
    for (const auto& [id, limit] : OffersProfile->Offers()) {
      if (limit > now) continue;
      // The id is copied because the loop's reference points into the container that RemoveOffer
      // is about to change; the event after it still needs the number.
      const std::int32_t offerId = id;
      OffersProfile->RemoveOffer(offerId);
      OffersNotifier->Notify<model::OffersEvents::OfferExpired>(offerId, false);
      break;
    }
  }
}

// The profile is the authority here: an entry of the kind keeps the modifier even if its time is
// up, since ExpireBonus ends that one. Entries unknown to the config do not count.
void OffersController::EndBonusWithoutEntry(OfferType type) {
  for (const auto& [id, expiry] : OffersProfile->Bonuses()) {
    auto entry = (*OffersConfig)[id];
    if (entry && entry->Type == type) return;
  }
  // In a usual pass with no bonus there is no modifier either, so this return keeps the event from
  // being sent once a second.
  if (!ClickerStats->RemoveModifier(ModifierOf(type))) return;
  if (type == OfferType::DpsBonus)
    OffersNotifier->Notify<model::OffersEvents::DPSBonusChangedState>(false, -1);
  else
    OffersNotifier->Notify<model::OffersEvents::GoldBonusChangedState>(false, -1);
}

void OffersController::ExpireBonus(std::int32_t offerId) {
  auto entry = (*OffersConfig)[offerId];
  if (!entry || !kinds::IsBonus(entry->Type)) {
    // Its kind is unknown, so no modifier is its own; left in place it would hold back every bonus
    // after it.
    OffersProfile->DropBonus(offerId);
    return;
  }
  // RemoveBonus works by kind and DropBonus above by id, which is why the config entry is needed
  // here. The entry leaves the profile before the modifier goes and the listeners are told.
  OffersProfile->RemoveBonus(*OffersConfig, entry->Type);
  if (!ClickerStats->RemoveModifier(ModifierOf(entry->Type))) return;
  if (entry->Type == OfferType::DpsBonus)
    OffersNotifier->Notify<model::OffersEvents::DPSBonusChangedState>(false, -1);
  else
    OffersNotifier->Notify<model::OffersEvents::GoldBonusChangedState>(false, -1);
}

// With setUp the bonus is newly bought: an earlier one of its kind leaves the profile and a full
// period starts now. Without it the entry is already stored with its own end, and only the
// modifier is set and announced.
void OffersController::ApplyBonus(const config::OfferEntry& entry, bool setUp) {
  if (!kinds::IsBonus(entry.Type)) return;
  if (setUp) {
    OffersProfile->RemoveBonus(*OffersConfig, entry.Type);
    OffersProfile->AddBonus(entry.ID,
                            DateTimeProvider->OnlineSyncTime().AddSeconds(OffersConfig->OfferBonusMaxTime()));
  }
  // The modifier is named by kind and not by offer, so a higher step takes the same name as the
  // one it replaces. An entry of Value 3 sets a multiplicative modifier of 3.
  ClickerStats->SetModifier(ModifierOf(entry.Type), StatOf(entry.Type), model::ModifierType::Multiplicative,
                            generic::Quad(entry.Value), config::Element::Neutral);
  if (entry.Type == OfferType::DpsBonus)
    OffersNotifier->Notify<model::OffersEvents::DPSBonusChangedState>(true, entry.ID);
  else
    OffersNotifier->Notify<model::OffersEvents::GoldBonusChangedState>(true, entry.ID);
}

bool OffersController::HoldsOfflineGold() const {
  return ClickerSessionController->OfflineGold().Offline > generic::Quad::Zero;
}

// Takes the first offline gold entry in the config's order that suits the player's level. Restart
// replaces a proposal still waiting from an earlier login, so two logins close together propose
// once.
void OffersController::OnAuthenticated() {
  if (!HoldsOfflineGold()) return;
  for (const auto& entry : OffersConfig->Offers()) {
    if (entry->Type != config::OfferType::MultiplyOfflineGold || !OffersHelper->CheckConditions(entry->ID))
      continue;
    generic::RoutineExtensions::Restart(*RoutineExecutor, ProposeOfflineGold(entry->ID), _offlineGoldRoutine);
    return;
  }
}

// The gold and the tutorial are checked after the wait, since the gold may have been collected or
// a tutorial opened meanwhile.
generic::Steps OffersController::ProposeOfflineGold(std::int32_t offerId) {
  co_yield generic::Wait::ScaledSeconds(OfflineGoldOfferDelay);
  // The offer is never stored: it lasts as long as the session holds the gold.
  if (HoldsOfflineGold() && !TutorialController->IsShown())
    OffersNotifier->Notify<model::OffersEvents::OfflineGoldOfferGenerated>(offerId);
}

// The order matters: checks, payment, a record of the old state, then the changes. A return before
// the payment leaves the game as it was.
void OffersController::PurchaseOffer(std::int32_t offerId, bool ads) {
  auto entry = (*OffersConfig)[offerId];
  // A price of zero or less means the offer is not sold that way, so an offer with AdsPrice 0
  // cannot be taken for an advert.
  if (!entry || (ads ? entry->AdsPrice : entry->Price) <= 0) return;
  if (entry->Type != OfferType::MultiplyOfflineGold && !kinds::IsBank(entry->Type) &&
      !kinds::IsBonus(entry->Type))
    return;
  // This is the last step that can refuse on this side; past it the purchase goes ahead.
  if (!ads && !LootHelper->Spend(config::LootType::Bottle, generic::Quad(entry->Price), -1)) return;
  const auto held = OffersProfile->Offers().find(offerId);
  // The end is copied before RemoveOffer discards it. It stays empty for an offer that is not in
  // the profile, and then nothing is put back later.
  const std::optional<generic::DateTime> limit =
      held == OffersProfile->Offers().end() ? std::nullopt : std::optional(held->second);
  OffersProfile->RemoveOffer(offerId);
  if (entry->Type == OfferType::TimeWarp) {
    // The warp sends its own consume and shows its own popup; one not applied gives its bottles back
    // and its offer, with the time it had left, as nothing was bought.
    auto putBack = [self = generic::Ref<OffersController>(this), offerId, limit] {
      if (auto* controller = self.Get(); controller && limit) controller->PutOfferBack(offerId, *limit);
    };
    RoutineExecutor->StartRoutine(TimeWarpHelper->ProcessOfferTimeWarp(offerId, ads, true, putBack));
  } else {
    // This must be filled before the gold is cleared and the bonus applied below, or it would
    // record the new state instead of the old. A price of 0 marks a purchase by advert.
    Taken taken{offerId, ads ? 0 : entry->Price, limit, std::nullopt,
                ClickerSessionController->OfflineGold()};
    if (kinds::IsBonus(entry->Type)) {
      for (const auto& [id, expiry] : OffersProfile->Bonuses()) {
        auto running = (*OffersConfig)[id];
        if (running && running->Type == entry->Type) taken.replaced = std::pair(id, expiry);
      }
    }
    // The time away's gold is taken from the session at once, so it is doubled once; its copy and a
    // cooldown reset come with the reply, as a gold pack's gold does.
    if (entry->Type == OfferType::MultiplyOfflineGold)
      ClickerSessionController->SetOfflineGold(model::GoldData());
    SendConsume(*entry, std::move(taken));
    // A bonus takes effect at once, before the server answers, and goes if the server turns it down.
    if (kinds::IsBonus(entry->Type)) ApplyBonus(*entry, true);
  }
  // A cooldown reset is the abilities' to carry out on the purchase's event, sent on the reply. The
  // time away's doubled gold comes with the reply too, so its panel turns to the doubled figure only
  // then, and a refusal leaves it offering the single one.
  if (entry->Type == OfferType::MultiplyOfflineGold) return;
  // A cooldown reset sends false here and true from the reply, so listeners that wait for true do
  // not act on it at the tap. The other kinds that get here send true at once.
  OffersNotifier->Notify<model::OffersEvents::OfferExpired>(offerId,
                                                            entry->Type != OfferType::CooldownsReset);
}

// If the same offer was made again in the meantime it keeps its own end. Listeners get the event
// of a new offer, so the returned one is announced like any other.
void OffersController::PutOfferBack(std::int32_t offerId, const generic::DateTime& limit) {
  if (OffersProfile->Offers().contains(offerId) || limit <= DateTimeProvider->OnlineSyncTime()) return;
  OffersProfile->AddOffer(offerId, limit);
  OffersNotifier->Notify<model::OffersEvents::OfferGenerated>(offerId);
}

void OffersController::SendConsume(const config::OfferEntry& entry, Taken taken) {
  // Reliable because PurchaseOffer turns away prices of zero or less, so a bottle purchase has a
  // price above 0.
  const bool ads = taken.price == 0;
  // The upper bound is left out of the range: id 7 gives 1 to 6. Id 1 would leave an empty range,
  // so it gets 1 directly.
  const std::int32_t split = entry.ID > 1 ? generic::random_utils::Range(1, entry.ID) : 1;
  const auto item = model::bank_item_params::Encode(entry.ID, NetworkingParams->SessionId,
                                                    CommonSessionController->Seed(), split);
  generic::Json params = generic::Json::MakeObject();
  params.Set("task", item.task);
  params.Set("stat", item.stat);
  // This tells whether adverts are supported, not how this purchase was paid; the currency below
  // tells that.
  params.Set("ads", net::Split::IsAdsSupported() ? 1 : 0);
  params.Set("currency", (*LootConfig)[ads ? config::LootType::Advertisement : config::LootType::Bottle]);
  generic::Quad gold;
  const bool goldPack = entry.Type == OfferType::GoldPack;
  if (goldPack) {
    generic::Quad mod;
    // The amount is worked out once and captured for the reply, so the gold issued equals the gold
    // sent, even if the player's progress changes in between.
    gold = BankHelper->GetGoldValueForOffer(entry, mod);
    params.Set("level", ProgressProfile->CurrentMaxLevel());
    params.Set("gold", gold.ToDict());
  }
  auto task = std::make_shared<net::DictTask>(
      net::HttpMethod::POST,
      net::RequestPath(ConsumePath, {std::to_string(static_cast<std::int32_t>(entry.Type))}),
      std::move(params));
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  // These are copies because the reply arrives after this method has returned, when the entry's
  // reference may no longer hold.
  const OfferType type = entry.Type;
  const std::int32_t multiplier = entry.Value;
  const generic::Quad offline = taken.offlineGold.Offline;
  task->Process = [self = generic::Ref<OffersController>(this), type, goldPack, gold, multiplier, offline,
                   offerId = entry.ID](const generic::Json&) {
    OffersController* controller = self.Get();
    // The reference is checked as the controller may be gone by the time the reply comes; then
    // nothing is issued or announced.
    if (controller == nullptr) return true;
    if (goldPack && gold > generic::Quad::Zero)
      controller->LootController->Issue(
          config::LootConfigExtensions::Single(*controller->LootConfig, config::LootType::Gold, gold),
          model::LootIssueSource::Bank);
    if (type == OfferType::MultiplyOfflineGold) controller->IssueOfflineGold(offline, multiplier);
    // Gold is issued above before this event, so listeners that react to it find the loot already
    // handed out.
    if (type == OfferType::CooldownsReset || type == OfferType::MultiplyOfflineGold)
      controller->OffersNotifier->Notify<model::OffersEvents::OfferExpired>(offerId, true);
    return true;
  };
  // TakeBack runs just for errors that GoesOnFrom accepts; with others the changes made at the tap
  // stay. The record is captured by value, as it must live as long as the task.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [self = generic::Ref<OffersController>(this), taken](const model::NetworkingException& error) {
        if (auto* controller = self.Get(); controller && net::GoesOnFrom(error)) controller->TakeBack(taken);
      }));
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  // Gold that comes with the reply is waited for behind the spinner, the panel not tapped again.
  const bool goldOnReply = goldPack || type == OfferType::MultiplyOfflineGold;
  RequestController->Send(std::move(task), true,
                          goldOnReply ? net::RequestSpinner::Show : net::RequestSpinner::None);
}

// Undoes the tap piece by piece. Bottles and offer come first since they do not need the config
// entry, which the steps after them do.
void OffersController::TakeBack(const Taken& taken) {
  auto entry = (*OffersConfig)[taken.offerId];
  if (taken.price > 0 && LootController)
    LootController->Issue(config::LootConfigExtensions::Single(*LootConfig, config::LootType::Bottle,
                                                               generic::Quad(taken.price)),
                          model::LootIssueSource::Default);
  if (taken.limit) PutOfferBack(taken.offerId, *taken.limit);
  if (!entry) return;
  // Put back only if the session holds none, so gold that came in since the tap is not
  // overwritten.
  if (entry->Type == OfferType::MultiplyOfflineGold &&
      ClickerSessionController->OfflineGold().Offline == generic::Quad::Zero)
    ClickerSessionController->SetOfflineGold(taken.offlineGold);
  // A bonus that already ran out or was replaced while the request was under way is not in the
  // profile, and there is nothing to undo.
  if (!kinds::IsBonus(entry->Type) || !OffersProfile->Bonuses().contains(taken.offerId)) return;
  // The bonus bought goes, and the one of its kind that it replaced runs on for the time it had left.
  OffersProfile->RemoveBonus(*OffersConfig, entry->Type);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // The old end is a point in time: a bonus with 300 seconds left at the tap, refused 5 seconds
  // later, returns with 295. If that end has passed meanwhile, the kind is switched off below.
  if (taken.replaced && taken.replaced->second > now) {
    if (auto before = (*OffersConfig)[taken.replaced->first]) {
      OffersProfile->AddBonus(before->ID, taken.replaced->second);
      // False keeps the end just stored. The modifier has the same name for both bonuses, so it is
      // set again and not removed first.
      ApplyBonus(*before, false);
      return;
    }
  }
  if (!ClickerStats->RemoveModifier(ModifierOf(entry->Type))) return;
  if (entry->Type == OfferType::DpsBonus)
    OffersNotifier->Notify<model::OffersEvents::DPSBonusChangedState>(false, -1);
  else
    OffersNotifier->Notify<model::OffersEvents::GoldBonusChangedState>(false, -1);
}

// With 500 held and a multiplier of 3, 500 is issued twice, 1000 in total; the first share is not
// issued here. A multiplier of 1 or no gold issues nothing.
void OffersController::IssueOfflineGold(const generic::Quad& held, std::int32_t multiplier) {
  if (multiplier <= 1 || held <= generic::Quad::Zero) return;
  auto loot = config::LootConfigExtensions::Single(*LootConfig, config::LootType::Gold, held);
  for (std::int32_t i = 1; i < multiplier; ++i)
    LootController->Issue(loot, model::LootIssueSource::CustomOffer);
}

}  // namespace orvik::features::offers
