/*
 * Holds a parsed session reply between its arrival and its application, and publishes its records
 * to the game through the notifiers. OnSessionDataReceived fills _session and _reply together and
 * announces the player's records; ApplySessionData later takes both out and raises the remaining
 * records between two rounds of request callbacks. The offline gold is kept apart from the
 * session, so it outlasts the application and can be replaced by a time warp. SessionValidation
 * builds progress packages whose replies come back through OnValidationReply.
 */
#include "net/session/clicker_session_controller.h"

#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "model/events/chat_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/quest_events.h"
#include "model/events/server_offers_events.h"
#include "model/networking/networking_params.h"
#include "model/save/warp_data.h"
#include "net/requests/headers.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"

namespace orvik::net {

using generic::Json;
using model::NetworkingSessionEvents;

namespace {

template <class T>
using Apply = NetworkingSessionEvents::ApplySessionData<T>;

}  // namespace

// The notifiers, requests, clocks and params are held by reference and must outlive the
// controller; the destructor still uses the networking notifier. The host may be null, which
// merely skips the analytics group.
ClickerSessionController::ClickerSessionController(SessionNotifiers notifiers, IRequestController& requests,
                                                   IValidationHost& clocks, model::NetworkingParams& params,
                                                   IClickerSessionHost* host)
    : _notifiers(notifiers), _requests(requests), _clocks(clocks), _params(params), _host(host) {
  Please(true);
}

ClickerSessionController::~ClickerSessionController() { Please(false); }

// One list serves both directions, so a subscription added here is also removed by the destructor.
void ClickerSessionController::Please(bool subscribe) {
  _notifiers.Networking.Please<model::NetworkingEvents::TimeWarped>(subscribe, this,
                                                                    &ClickerSessionController::OnTimeWarped);
  _notifiers.Networking.Please<NetworkingSessionEvents::SessionDataReceived>(
      subscribe, this, &ClickerSessionController::OnSessionDataReceived);
}

// Null both when no session is held and when the held one came without a save. The pointer leads
// into _session, so it must not be kept across ApplySessionData or another session reply.
const model::GameSave* ClickerSessionController::GameSave() const {
  return _session && _session->Save ? &*_session->Save : nullptr;
}

// Falls back to Default once ApplySessionData has taken the session out; listeners get the applied
// type through ChangePaymentType.
model::PaymentType ClickerSessionController::BasePaymentType() const {
  return _session ? _session->Payment : model::PaymentType::Default;
}

// A warp without data leaves the current offline gold as it was.
void ClickerSessionController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  if (warp) _offlineGold = warp->GoldData;
}

void ClickerSessionController::OnSessionDataReceived(Json reply) {
  // A second reply before the first was applied replaces it; one that cannot start a session
  // leaves nothing behind, so that applying cannot raise half a session.
  _session.reset();
  // Both members are emptied before parsing, so the early return below leaves neither set. The
  // offline gold is not touched by a refused reply.
  _reply.reset();
  std::unique_ptr<model::ClickerSessionData> session = model::ClickerSessionData::Parse(reply);
  if (!session) return;
  _session = std::move(session);
  _reply = std::move(reply);
  // The reply's gold is the starting value; a later TimeWarped or SetOfflineGold replaces it
  // without changing the session's own Gold.
  _offlineGold = _session->Gold;
  auto& networking = _notifiers.Networking;
  // The player's parts go out on arrival, without waiting for ApplySessionData. A part missing
  // from the reply is raised as a default-constructed record, so the event is sent either way.
  networking.Notify<Apply<model::Player>>(_session->PlayerRecord.value_or(model::Player()));
  networking.Notify<Apply<model::PlayerServerStatistics>>(
      _session->PlayerStats.value_or(model::PlayerServerStatistics()));
  networking.Notify<Apply<model::PlayerPrivateData>>(
      _session->PlayerData.value_or(model::PlayerPrivateData()));
  // Parsed from _reply because the parameter was moved from above and no longer holds the reply.
  networking.Notify<Apply<model::PlayerAccountData>>(model::PlayerAccountData::Parse(*_reply));
  if (_host && _host->AccountJustCreated() && _session->PlayerRecord)
    _host->SetAnalyticsGroup("realm_group", std::to_string(_session->PlayerRecord->RealmId));
}

// Needs both the session and its reply, and empties both, so a second call without a new reply
// does nothing. While the events go out, GameSave() already returns null.
void ClickerSessionController::ApplySessionData() {
  if (!_session || !_reply) return;
  // Taken out first: a handler that starts another session must not see this one half applied.
  std::unique_ptr<model::ClickerSessionData> session = std::move(_session);
  // Moving the value out leaves the optional engaged, hence the explicit reset after it.
  Json reply = std::move(*_reply);
  _reply.reset();
  // Callbacks at High (-100) and SemiHigh (-90) see the reply before the records below are raised;
  // those at Default (0) and Low (100) run after the last record. Moving a call across the
  // notifications changes which state its callbacks find.
  _requests.ProcessCallbacks(reply, RequestCallbackPriority::High);
  _requests.ProcessCallbacks(reply, RequestCallbackPriority::SemiHigh);

  auto& networking = _notifiers.Networking;
  networking.Notify<Apply<model::ProfileData>>(session->Profile);
  networking.Notify<Apply<std::optional<model::RealmInfo>>>(session->CurrentRealm);
  networking.Notify<NetworkingSessionEvents::ChangePaymentType>(session->Payment);
  networking.Notify<Apply<std::shared_ptr<const model::IDecksProfile>>>(
      std::shared_ptr<const model::IDecksProfile>(session->Decks));
  networking.Notify<model::ChatEvents::OnlineReceived>(session->Online);
  networking.Notify<Apply<model::UserInfluence>>(session->UserInfluence.value_or(model::UserInfluence()));
  networking.Notify<Apply<model::UserScience>>(session->UserScience.value_or(model::UserScience()));
  _notifiers.ServerOffers.Notify<model::ServerOffersEvents::OffersReceived>(
      session->ServerOffers.value_or(model::ServerOfferList()));
  networking.Notify<model::NetworkingChessEvents::RestoreChessToken>(session->ChessTokenId.value_or(""));
  networking.Notify<model::NetworkingEvents::UnreadMailCountReceived>(session->UnreadMailCount);
  networking.Notify<Apply<model::DailyBossData>>(session->DailyBoss);
  networking.Notify<Apply<model::RatingBossData>>(session->RatingBossData);
  _notifiers.PvpItems.Notify<model::PVPItemsEvents::RestoreItems>(
      session->PvpAbilities.value_or(std::map<std::int32_t, std::int32_t>()));
  // A reply without quests still raises the update, with an empty map.
  std::map<std::string, std::shared_ptr<const model::QuestData>> quests;
  if (session->Quests) quests = *session->Quests;
  _notifiers.Quests.Notify<model::QuestEvents::UpdateData>(std::move(quests), std::string("session"));
  networking.Notify<NetworkingSessionEvents::ChangeLabyrinthState>(session->CanSeeLabyrinth);
  networking.Notify<Apply<std::vector<model::ArtifactData>>>(session->Artifacts);
  networking.Notify<Apply<model::AbilitiesSnapshot>>(
      session->ClickerAbilities.value_or(model::AbilitiesSnapshot()));
  networking.Notify<NetworkingSessionEvents::UpdateModifiers>(
      session->ServerModifiers.value_or(model::Modifiers()));
  networking.Notify<NetworkingSessionEvents::UpdateScienceModifiers>(session->ScienceModifiers);
  networking.Notify<NetworkingSessionEvents::UpdateCaves>(
      session->CavesRewarded.value_or(std::map<std::int32_t, std::int32_t>()),
      session->EventStates.value_or(std::map<std::int32_t, model::WorldMapEventState>()));
  // Sends the gold of the reply, not _offlineGold, which a warp may have changed since the reply
  // arrived.
  networking.Notify<Apply<model::GoldData>>(session->Gold);
  networking.Notify<NetworkingSessionEvents::UpdateClickerBonuses>(session->ClickerBonuses);
  networking.Notify<Apply<model::DayRewardServerData>>(session->DayRewards);
  // Each chest is copied into its own shared object, so listeners can keep it after the session is
  // freed at the end of this method. Without chests an empty list goes out.
  std::vector<std::shared_ptr<const model::PendingChest>> chests;
  if (session->Chests)
    for (const model::PendingChest& chest : *session->Chests)
      chests.push_back(std::make_shared<const model::PendingChest>(chest));
  _notifiers.Pvp.Notify<model::PVPChestsEvents::Restore>(std::move(chests));

  _requests.ProcessCallbacks(reply, RequestCallbackPriority::Default);
  _requests.ProcessCallbacks(reply, RequestCallbackPriority::Low);
  session->Clear(false);
}

// Installed as the package task's ParseWith by SessionValidation. Account data and online counts
// are raised for each reply, while the payment type is raised just when "pm" is present, so a
// reply without it announces no change. The reply itself is returned unaltered as the task's
// result.
std::optional<Json> ClickerSessionController::OnValidationReply(const Json& reply) {
  auto& networking = _notifiers.Networking;
  networking.Notify<Apply<model::PlayerAccountData>>(model::PlayerAccountData::Parse(reply));
  if (reply.Contains("pm"))
    networking.Notify<NetworkingSessionEvents::ChangePaymentType>(model::GetPaymentType(reply));
  networking.Notify<model::ChatEvents::OnlineReceived>(model::ClickerSessionData::ParseOnline(reply));
  return reply;
}

// Builds the task and hands it to the caller; nothing is sent here.
std::shared_ptr<ValidationTask> ClickerSessionController::SessionValidation(
    std::vector<ValidationEvent> events) {
  // Both clocks are read now, so a package that is held back before sending carries the times of
  // its building.
  std::vector<CustomHeader> packageHeaders = {
      {headers::Reference, std::to_string(ClockMilliseconds(_clocks.TimeSinceSessionStart()))},
      {headers::Counter, std::to_string(ClockMilliseconds(_clocks.TimeSinceLoadComplete()))}};
  auto task = std::make_shared<ValidationTask>(std::move(events), std::move(packageHeaders));
  task->AddHashHandler(RequestTask::HashHandler::Closure(
      this, [this](const model::ContentHash& hash) { _params.OnHashReceived(hash); }));
  // The caller shares ownership of the task, which can outlive this controller. The handlers below
  // therefore go through the reference and check it instead of using a bare this.
  generic::Ref<ClickerSessionController> self(this);
  // With the controller gone the reply still passes through as the result, just without its
  // notifications.
  task->ParseWith = [self](RequestTask&, const Json& reply) -> std::optional<Json> {
    if (auto* controller = self.Get()) return controller->OnValidationReply(reply);
    return reply;
  };
  // Returns false when no backend time can be read from the reply or result. A readable time
  // counts as success even if the controller is gone and no one is notified.
  task->SubProcess = [self](const RequestResult& result, const Json& reply) {
    generic::DateTime time;
    if (!TryParseBackendTime(reply, result, time)) return false;
    if (auto* controller = self.Get())
      controller->_notifiers.Networking.Notify<model::NetworkingEvents::ServerTimeReceived>(time, false);
    return true;
  };
  return task;
}

}  // namespace orvik::net
