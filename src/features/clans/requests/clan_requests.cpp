/*
 * Builds the clan requests and keeps the player's stored clan in step with the answers. Replies
 * are read in handlers given to the tasks: RequestClanInfo syncs the own clan or finds the player
 * gone from it, MembershipTask records a join or a founding. Refusals heard through
 * NetworkingNotifier end in CheckMembership, and both throttles before it read one timestamp,
 * _lastMembershipCheck. Stored clan data is changed before PlayerLeftClan, PlayerJoinedClan or
 * PlayerCreatedClan goes out, so that listeners read the new state. Methods returning a task leave
 * the sending to their caller; the routines send it and wait frame by frame.
 */
#include "features/clans/requests/clan_requests.h"

#include "gui/widgets/input_utils.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/clans/clan_members.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_modifiers.h"
#include "model/events/chat_events.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/json/dict_reads.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::clans {

using generic::DateTime;
using generic::Json;
using model::ClanRank;
using model::NetworkingEvents;
using net::HttpMethod;
using net::RequestTask;

namespace {

std::string ResolvedKey(ui::ResolvedErrorType type) { return ui::UIHelper::ResolvedError().at(type); }

}  // namespace

void NetworkingClanRequests::OnInjected() { Please(true); }

void NetworkingClanRequests::OnDispose() { Please(false); }

// One list serves subscribing and unsubscribing, so a handler added here is also taken off in
// OnDispose.
void NetworkingClanRequests::Please(bool subscribe) {
  if (!NetworkingNotifier) return;
  NetworkingNotifier->Please<model::ChatEvents::RequestFailed>(subscribe, this,
                                                               &NetworkingClanRequests::OnChatRequestFailed);
  NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(
      subscribe, this, &NetworkingClanRequests::OnRequestRefused);
  NetworkingNotifier->Please<model::RequestEvents::ClanRouteRefused>(
      subscribe, this, &NetworkingClanRequests::OnClanRouteRefused);
}

// The clan's chat refuses the reads of a player who is no longer its member: his clan's profile,
// which no longer lists him (or is gone), takes him out of the clan, and the chat stops asking.
void NetworkingClanRequests::OnChatRequestFailed(model::ChatType type) {
  // The clock is required here, unlike in CheckMembershipSoon: without it this throttle could not
  // work, and a chat that keeps asking would send a profile request for each refusal.
  if (type != model::ChatType::Clan || !UserProfile || !DateTimeProvider) return;
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  // With a check at 12:00:00, a refusal at 12:00:59 is dropped and one at 12:01:00 passes, since
  // 60 < 60 is false. The timestamp may come from a check that another kind of refusal started.
  if (_lastMembershipCheck && (now - *_lastMembershipCheck).TotalSeconds() < MembershipCheckSeconds) return;
  CheckMembership();
}

// Any other route of the player's own clan that refuses him (the camp, the science, the clan's
// letters, a rank or a kick he gives) may do so because he was sent away while he plays: the clan's
// profile is asked at once, so that whatever he does next tells his game.
void NetworkingClanRequests::OnRequestRefused(std::shared_ptr<const model::NetworkingException> error) {
  if (!error || (error->StatusCode != 403 && error->StatusCode != 404) || !UserProfile) return;
  const std::optional<std::string> clanId = UserProfile->ClanId();
  // The empty ID is ruled out first, because "/clans/" alone would match the routes of other clans
  // as well.
  if (!clanId || clanId->empty() || error->Url.find("/clans/" + *clanId) == std::string::npos) return;
  CheckMembershipSoon();
}

// The clan's arena, its sieges' and recipes' shares and the rest of the clan features refuse a player
// who is no longer a member on routes of their own, outside the clan's path: the request that was
// refused vouches that the refusal is the clan's.
void NetworkingClanRequests::OnClanRouteRefused(std::shared_ptr<const model::NetworkingException> error) {
  if (!error || (error->StatusCode != 403 && error->StatusCode != 404) || !UserProfile) return;
  CheckMembershipSoon();
}

// Shares its timestamp with the chat's throttle but waits only RefusedCheckSeconds: 4 seconds
// after a check a refusal is dropped, 5 seconds after it a new check goes out. With no clock or no
// earlier check it asks at once.
void NetworkingClanRequests::CheckMembershipSoon() {
  // A burst of refusals (a screen's reads, all refused at once) asks once.
  if (DateTimeProvider && _lastMembershipCheck &&
      (DateTimeProvider->OnlineSyncTime() - *_lastMembershipCheck).TotalSeconds() < RefusedCheckSeconds)
    return;
  CheckMembership();
}

// The outcome arrives in two places: a reply whose member list lacks the player is handled inside
// RequestClanInfo, and a 404 for the clan itself by the error handler added here. Other errors
// leave the stored clan alone.
void NetworkingClanRequests::CheckMembership() {
  if (!UserProfile || !RequestController) return;
  const std::optional<std::string> clanId = UserProfile->ClanId();
  if (!clanId || clanId->empty()) return;
  // Stamped before the request is sent, so refusals that come in while it is still under way are
  // throttled too.
  if (DateTimeProvider) _lastMembershipCheck = DateTimeProvider->OnlineSyncTime();
  std::shared_ptr<ClanTask> task = RequestClanInfo(*clanId, nullptr);
  // The handler keeps the ID it asked about. If the player has changed clans by the time the 404
  // arrives, the IDs differ and the new membership is left untouched.
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
      this, [this, clanId = *clanId](const model::NetworkingException& error) {
        if (error.StatusCode != 404 || UserProfile->ClanId() != clanId) return;
        ResetClanData();
        // A bare nullptr has no pointer type of its own; the cast says that it is an absent IClan.
        ClanProfile->Restore(static_cast<const model::IClan*>(nullptr));
        NetworkingNotifier->Notify<NetworkingEvents::PlayerLeftClan>();
      }));
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
}

void NetworkingClanRequests::ShowMessage(const std::string& key) {
  ui::ShowMessagePopup(*PopupManager, Localization->Get(key));
}

// Clears the player's own record only: no clan, the earliest date, an unknown rank and no newcomer
// flag. Emptying ClanProfile and sending PlayerLeftClan are left to the callers.
void NetworkingClanRequests::ResetClanData() {
  UserProfile->ClanData().Update(std::nullopt, DateTime::MinValue(), ClanRank::Unknown, false);
}

// Returns the task unsent. The reply handler turns the answer into a clan for any ID, and touches
// the player's data only when that ID is his own clan's. A reply that holds no readable clan
// yields nullopt and changes nothing.
std::shared_ptr<ClanTask> NetworkingClanRequests::RequestClanInfo(
    const std::string& clanId, std::shared_ptr<model::ClanBonusInfo> bonus) {
  std::string path = net::RequestPath("/clans/{}", {clanId});
  if (bonus != nullptr) path += "/?bonuses=1";
  return std::make_shared<ClanTask>(
      HttpMethod::GET, std::move(path), Json(), std::vector<net::CustomHeader>{},
      [this, life = Life(), bonus = std::move(bonus)](
          RequestTask&, const Json& reply) -> std::optional<std::shared_ptr<model::Clan>> {
        std::shared_ptr<model::Clan> clan = net::ToClan(reply);
        if (!clan) return std::nullopt;
        // The caller and the handler share `bonus`, so it can be filled after this method has
        // returned. A field absent from the reply's object becomes 0; with no such object the
        // values stay as the caller set them.
        if (bonus != nullptr) {
          if (const Json* info = model::dict::GetObject(reply, "clan_bonuses_info")) {
            bonus->SoulsBonus = model::dict::GetDouble(*info, "souls", 0);
            bonus->DPSBonus = model::dict::GetDouble(*info, "dps", 0);
            bonus->GoldBonus = model::dict::GetDouble(*info, "gold", 0);
          }
        }
        // The task can outlive this object. From here on the handler uses members, so it stops
        // when `life` has ended, yet still gives the parsed clan to whoever holds the task.
        if (!life.IsAlive()) return clan;
        model::PlayerClanData& data = UserProfile->ClanData();
        if (UserProfile->ClanId() == clan->ID()) {
          // The reader always gives a member list, so whether the reply carried one is read from the reply.
          const auto& members = clan->Members();
          const bool withList = model::dict::GetList(reply, "members_info") != nullptr && members;
          const model::ClanMemberExtended* own = nullptr;
          if (withList)
            for (const auto& member : members->List)
              if (member.ID == UserProfile->Id()) own = &member;
          // Only a list that was sent and lacks the player counts as a removal. Without a list
          // `own` is null as well, and then the other branch runs and keeps the stored rank and
          // newcomer flag; testing `own` alone would throw a member out on a short reply.
          if (withList && own == nullptr) {
            ResetClanData();
            ClanProfile->Restore(static_cast<const model::IClan*>(nullptr));
            NetworkingNotifier->Notify<NetworkingEvents::PlayerLeftClan>();
          } else {
            // The list holds the rank and the newcomer flag the server keeps now: a rank given while
            // the player plays, or the newcomer period run out, reaches his game here.
            data.Update(clan->Base, data.ClanMemberSince, own ? own->Rank : data.Rank,
                        own ? own->ClanNewbie : data.ClanNewbie);
            ClanProfile->Restore(clan.get());
          }
        }
        return clan;
      });
}

// Shared by joining, the newbie clan and founding. Unlike the profile reply, the clan sits one
// level down, under "clan"; if it is absent the handler returns nullopt before any stored data
// changes. The task is returned unsent, so callers can still add an error handler.
std::shared_ptr<ClanTask> NetworkingClanRequests::MembershipTask(HttpMethod method, std::string path,
                                                                 Json params, ClanRank rank) {
  return std::make_shared<ClanTask>(
      method, std::move(path), std::move(params), std::vector<net::CustomHeader>{},
      [this, life = Life(), rank](RequestTask&,
                                  const Json& reply) -> std::optional<std::shared_ptr<model::Clan>> {
        const Json* object = reply.Find("clan");
        std::shared_ptr<model::Clan> clan = object ? net::ToClan(*object) : nullptr;
        if (!clan) return std::nullopt;
        if (!life.IsAlive()) return clan;
        // Rank and newcomer flag are not read from the reply: the rank is the one the caller
        // passed and the flag starts as true. The next RequestClanInfo with a member list replaces
        // both with the server's values.
        UserProfile->ClanData().Update(clan->Base, DateTimeProvider->OnlineSyncTime(), rank, true);
        // The rank also picks the notice: CreateClanRequest passes Leader, the two joins pass
        // Member. Listeners get a raw pointer, which `clan` keeps valid for the length of the
        // call.
        if (rank == ClanRank::Leader)
          NetworkingNotifier->Notify<NetworkingEvents::PlayerCreatedClan>(clan.get());
        else
          NetworkingNotifier->Notify<NetworkingEvents::PlayerJoinedClan>(clan.get());
        return clan;
      });
}

// The ID is taken by value because the routine resumes in later frames, when a reference to the
// caller's string could dangle. The handler's result is ignored, as a kick does not end the
// player's own membership.
generic::Steps NetworkingClanRequests::SendKickFromClanRequest(std::string playerId) {
  auto task = std::make_shared<RequestTask>(
      HttpMethod::DELETE,
      net::RequestPath("clans/{}/users/{}", {UserProfile->ClanId().value_or(""), playerId}));
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
      this, [this](const model::NetworkingException& error) { ClanLeaveExceptionHandler(false, error); }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
}

// Interaction is switched off until the answer is in, and switched on again with the same `this`
// before the result is looked at, so a refused leave gives control back too.
generic::Steps NetworkingClanRequests::SendLeaveClanRequest() {
  GameplayController->ToggleInteraction(false, this);
  auto task = std::make_shared<RequestTask>(
      HttpMethod::DELETE,
      net::RequestPath("clans/{}/users/{}", {UserProfile->ClanId().value_or(""), UserProfile->Id()}));
  task->Sync = net::RequestSync::All;
  // Held by shared pointer because the error handler writes it while the routine is suspended, and
  // the handler may be kept as long as the task is.
  auto success = std::make_shared<bool>(false);
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, success](const model::NetworkingException& error) {
        *success = ClanLeaveExceptionHandler(true, error);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  GameplayController->ToggleInteraction(true, this);
  // A 404 fails the task but sets the flag, since a player the server no longer finds in the clan
  // is already out. After a 409 or 403 both are false and the stored clan stays.
  if (task->Success() || *success) {
    ResetClanData();
    NetworkingNotifier->Notify<NetworkingEvents::PlayerLeftClan>();
    co_yield generic::NextFrame();
  }
}

// The success path lives in MembershipTask's reply handler; this routine adds the error messages
// and waits. Both parameters are taken by value because they must last across frames.
generic::Steps NetworkingClanRequests::SendJoinClanRequest(std::string clanId,
                                                           std::function<void(DateTime)> failTime) {
  auto task = MembershipTask(HttpMethod::POST, net::RequestPath("/clans/{}/users", {clanId}), Json(),
                             ClanRank::Member);
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, failTime](const model::NetworkingException& error) {
        ClanJoinExceptionHandler(error, failTime);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
}

// The path carries no clan ID: the server picks the clan, and the player learns which one from the
// reply that MembershipTask reads.
generic::Steps NetworkingClanRequests::TryJoinNewbieClan() {
  auto task = MembershipTask(HttpMethod::POST, "/clans/join_newbie", Json(), ClanRank::Member);
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this](const model::NetworkingException& error) {
        // No newbie clan to join is no failure.
        if (error.StatusCode != 404) RequestController->Abort(error, true);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
}

std::shared_ptr<ClanTask> NetworkingClanRequests::CreateClanRequest(const model::IClan& clan,
                                                                    std::int32_t lootId) {
  Json params = net::ToDictionary(clan);
  // Set after ToDictionary, so that the normalised name is the one sent and not the name as typed.
  params.Set("name", gui::input_utils::NormalizeLine(clan.Name()));
  params.Set("currency", lootId);
  auto task = MembershipTask(HttpMethod::POST, "/clans", std::move(params), ClanRank::Leader);
  task->Sync = net::RequestSync::Mails;
  return task;
}

// The path uses the clan the player belongs to, not the ID of `clan`. No reply handler is
// attached, so a successful edit does not change the stored clan data by itself.
std::shared_ptr<RequestTask> NetworkingClanRequests::UpdateClanRequest(const model::IClan& clan) {
  Json params = net::ToDictionary(clan);
  params.Set("name", gui::input_utils::NormalizeLine(clan.Name()));
  return std::make_shared<RequestTask>(HttpMethod::PUT,
                                       net::RequestPath("/clans/{}", {UserProfile->ClanId().value_or("")}),
                                       std::move(params));
}

std::shared_ptr<RequestTask> NetworkingClanRequests::ChangePlayerClanRankRequest(const std::string& playerId,
                                                                                 ClanRank newRank) {
  Json params = Json::MakeObject();
  // The enum's number itself goes to the server, so renumbering ClanRank would change what this
  // request means.
  params.Set("role", static_cast<std::int32_t>(newRank));
  return std::make_shared<RequestTask>(
      HttpMethod::PUT, net::RequestPath("/clans/{}/users/{}", {UserProfile->ClanId().value_or(""), playerId}),
      std::move(params));
}

// The reply handler captures nothing and touches no member, so the search screen can call this
// without an instance and no lifetime check is needed. The reply is a JSON array, wrapped again
// for ToClanList.
std::shared_ptr<ClanListTask> NetworkingClanRequests::GetClanList(
    const net::ClansSearchQueryParams& searchParams) {
  return std::make_shared<ClanListTask>(
      HttpMethod::GET, "/clans", searchParams.ToRequestParams(), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json::Array& reply) { return std::optional(net::ToClanList(Json(reply))); });
}

bool NetworkingClanRequests::ClanLeaveExceptionHandler(bool self,
                                                       const model::NetworkingException& exception) {
  switch (exception.StatusCode) {
    case 409:
      // Only a player who leaves gets the message about a clan that is not empty; a kick answered
      // 409 goes to the general error handling.
      if (self)
        ShowMessage(ResolvedKey(ui::ResolvedErrorType::ClanNotEmpty));
      else
        RequestController->Abort(exception, true);
      return false;
    case 403:
      // A kick past the kicker's rank (his rank changed meanwhile) is no battle of the clan's.
      if (!self && exception.ServerErrorData && exception.ServerErrorData->IsObject() &&
          model::dict::GetText(*exception.ServerErrorData, "reason") == std::optional<std::string>("rank"))
        ShowMessage(ResolvedKey(ui::ResolvedErrorType::NotInClan));
      else
        ShowMessage(self ? ExitBattleErrorKey : KickBattleErrorKey);
      // The kicker's own rank or membership may have changed while he plays: his clan's profile tells.
      if (!self) CheckMembershipSoon();
      return false;
    case 404:
      ShowMessage(self ? ResolvedKey(ui::ResolvedErrorType::NotInClan) : std::string(NotInClanKey));
      // A kicker no longer of the clan is answered 404 as well as a member already gone.
      if (!self) CheckMembershipSoon();
      return true;
    default:
      RequestController->Abort(exception, true);
      return false;
  }
}

// Two answers have handling of their own, a join that is not possible and a timed lock; the rest
// go to Abort. A lock shows no message here, it is only passed on through `failTime`.
void NetworkingClanRequests::ClanJoinExceptionHandler(const model::NetworkingException& exception,
                                                      const std::function<void(DateTime)>& failTime) {
  switch (exception.StatusCode) {
    case 400:
    case 409:
      ShowMessage(ResolvedKey(ui::ResolvedErrorType::CantJoinClan));
      return;
    case 403: {
      // A 403 that names no end is reported as MaxValue, a lock without a known end. With
      // "join_locked_until" in the body, `failTime` gets that time instead. An empty `failTime`
      // drops the news.
      DateTime until = DateTime::MaxValue();
      if (exception.ServerErrorData && exception.ServerErrorData->IsObject() &&
          exception.ServerErrorData->Find("join_locked_until") != nullptr)
        until = model::dict::GetUniversalTime(*exception.ServerErrorData, "join_locked_until");
      if (failTime) failTime(until);
      return;
    }
    default:
      RequestController->Abort(exception, true);
  }
}

}  // namespace orvik::features::clans
