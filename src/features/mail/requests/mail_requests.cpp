/*
 * Connects mail events to server requests and builds the requests that send letters. Events for
 * reading and marking start a routine that sends one task and waits for it, while deletions go to
 * the MailRemover made in OnInjected. RequestMail runs at most one fetch at a time, and its reply
 * passes through ApplyMail into the mail controller. The two Create methods only build a task: the
 * caller sends it and handles the outcome. Requests marked with the Mails sync make the remover
 * flush first, through the handler registered in OnInjected.
 */
#include "features/mail/requests/mail_requests.h"

#include "config/loot/loot_json.h"
#include "features/mail/requests/mail_remover.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/events/mail_events.h"
#include "model/mail/mail_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::mail {

using generic::DateTime;
using generic::Json;
using model::LetterData;
using model::MailEvents;
using net::HttpMethod;
using net::RequestTask;

namespace {

Json Attachments(const std::vector<config::LootData>& loot) {
  Json flat = Json::MakeArray();
  for (std::int64_t value : config::loot_json::ToFlatArray(loot)) flat.Push(value);
  return flat;
}

}  // namespace

// Both are defined here, where MailRemover is a complete type. The header only declares it, and
// the unique_ptr could not delete it there.
NetMailReqs::NetMailReqs() = default;
NetMailReqs::~NetMailReqs() = default;

void NetMailReqs::OnInjected() {
  Please(true);
  _remover = std::make_unique<MailRemover>(RoutineExecutor, RequestController);
  // Deletions reach the server before any request that touches the mail.
  RequestController->RegisterSync(net::RequestSync::Mails, [this, life = Life()](net::RequestSync) {
    if (life.IsAlive() && _remover) _remover->Flush();
  });
}

void NetMailReqs::OnDispose() {
  Please(false);
  // A fetch cut off before its end would otherwise leave the guard set, and every later
  // RequestMail would be dropped.
  _requestingMail = false;
}

// Subscribing and unsubscribing share this one list, so a handler added here is also removed on
// dispose.
void NetMailReqs::Please(bool subscribe) {
  MailNotifier->Please<MailEvents::SendLetterRead>(subscribe, this, &NetMailReqs::OnLetterRead);
  MailNotifier->Please<MailEvents::SendLetterDeleted>(subscribe, this, &NetMailReqs::OnLetterDeleted);
  MailNotifier->Please<MailEvents::SendLetterFavSwitched>(subscribe, this, &NetMailReqs::OnFavSwitched);
  MailNotifier->Please<MailEvents::ThreadDeleted>(subscribe, this, &NetMailReqs::OnThreadDeleted);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &NetMailReqs::OnGameStopped);
}

// Both lists are filled at the back, so front() is the entry that has waited longest in its list.
// Waiting letters are looked at first, and threads count only when no letter waits. The remover
// stamps entries one second before the deletion: one made at 12:00:10 is reported as 12:00:09.
DateTime NetMailReqs::UnconfirmedRemovedLetterTime() const {
  if (!_remover) return DateTime::MaxValue();
  if (!_remover->UnconfirmedRemovedLetters().empty())
    return _remover->UnconfirmedRemovedLetters().front().second;
  if (!_remover->UnconfirmedRemovedThreads().empty())
    return _remover->UnconfirmedRemovedThreads().front().second;
  return DateTime::MaxValue();
}

bool NetMailReqs::HasUnconfirmedRemovedLetters() const {
  return _remover && !_remover->UnconfirmedRemovedLetters().empty();
}

void NetMailReqs::FlushDeleted() {
  if (_remover) _remover->Flush();
}

// A date at or before the epoch, such as one never set, counts as zero and asks for the whole
// mail. A date 90 seconds past the epoch gives "/profile/messages/?since=90".
std::string NetMailReqs::MailPath(DateTime since) {
  const std::int64_t seconds = since.Ticks() > DateTime::UnixEpochTicks ? since.ToUnixSeconds() : 0;
  if (seconds < 1) return "/profile/messages";
  return "/profile/messages/?since=" + std::to_string(seconds);
}

// Every check comes before UpdateMail, so a false result leaves the mailbox as it was. Clan
// letters arrive in a list of their own and are joined to the sent ones: two sent letters and one
// clan letter reach the controller as three sent letters.
bool NetMailReqs::ApplyMail(const Json& reply) {
  const std::string& self = UserProfile->Id();
  auto [inbox, sent] = LetterData::ParseDict(&reply, self);
  auto clanSent = LetterData::ParseList(reply.Find("clan_sent"), self, true);
  if (!clanSent) return false;
  if (!clanSent->empty()) {
    if (!sent) return false;
    for (auto& letter : *clanSent) {
      // Once the lists are joined, this type is what still tells a clan letter from a private one.
      letter->Type = model::MailType::ClanMail;
      sent->push_back(std::move(letter));
    }
  }
  MailController->UpdateMail(inbox, sent);
  return true;
}

void NetMailReqs::RequestMail() {
  if (_requestingMail) return;
  // Set before the routine starts, so a second call is dropped even if the first has not yet taken
  // a step. FetchRoutine clears it once the task is done.
  _requestingMail = true;
  RoutineExecutor->StartRoutine(FetchRoutine());
}

// The old request time has to be read before the new one is stored, because the path is built from
// it and a failed fetch goes back to it. With 100 stored and the clock at 160, the request asks
// since 100. After a success the next one asks since 160, after a failure since 100 again.
generic::Steps NetMailReqs::FetchRoutine() {
  const DateTime since = MailController->LatestMailRequestTime();
  const DateTime asked = DateTimeProvider->OnlineSyncTime();
  std::string path = MailPath(since);
  // Stored as the time of asking, not of the answer, so a letter that arrives while the request is
  // under way falls into the next fetch.
  MailController->SetLatestMailRequestTime(asked);
  auto task = std::make_shared<net::HashTask<bool>>(
      HttpMethod::GET, std::move(path), Json(), std::vector<net::CustomHeader>{},
      [this, life = Life()](RequestTask&, const Json& reply) -> std::optional<bool> {
        // The life token comes first, since ApplyMail uses this object's dependencies and the
        // reply may arrive after the object is gone.
        if (!life.IsAlive() || !ApplyMail(reply)) return std::nullopt;
        return true;
      });
  // The mail is read every few seconds while its screen is open: a read the server turns down goes
  // unsaid, and a lost connection stops the game.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, false);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  _requestingMail = false;
  // A read that brought nothing asks again from where it began, so that no letter of its time is missed.
  if (!task->Success() && MailController->LatestMailRequestTime() == asked)
    MailController->SetLatestMailRequestTime(since);
}

// The task is taken by value, so the coroutine holds a share of it until it is done. Failures are
// left to the handlers added to the task beforehand.
generic::Steps NetMailReqs::WaitFor(std::shared_ptr<RequestTask> task) {
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
}

void NetMailReqs::ShowNotFound() {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("POPUP_TITLE_ERROR");
  args->Info = Localization->Get("MAIL_NOT_FOUND_DESCR");
  PopupManager->ShowPopup<ui::InfoPopup>(args, {}, true);
}

void NetMailReqs::OnLetterRead(std::shared_ptr<model::LetterInfo> letter) {
  if (!letter) return;
  auto task = std::make_shared<RequestTask>(HttpMethod::PUT,
                                            net::RequestPath("/profile/messages/{}/read", {letter->ID}));
  const std::string id = letter->ID;
  // A 404 means the server no longer has the letter, so the local copy goes too. Any other error
  // is passed to Abort.
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, id](const model::NetworkingException& error) {
        if (error.StatusCode != 404) {
          RequestController->Abort(error, true);
          return;
        }
        const auto& inbox = MailController->IncomeLetters();
        // The player is told only if the letter is still in the inbox. If it was removed while the
        // request ran, nothing is left to explain or remove.
        if (std::ranges::any_of(inbox, [&id](const auto& each) { return each->ID == id; })) {
          ShowNotFound();
          MailController->RemoveLetter(id, false);
        }
      }));
  RoutineExecutor->StartRoutine(WaitFor(task));
}

// The local letter is not changed here. It is replaced by the one in the server's reply, so until
// then, or after a failure, it keeps its old mark.
void NetMailReqs::OnFavSwitched(std::shared_ptr<model::LetterInfo> letter, bool favourite) {
  if (!letter) return;
  const std::string id = letter->ID;
  auto task = std::make_shared<net::HashTask<bool>>(
      HttpMethod::PUT,
      net::RequestPath(favourite ? "/profile/messages/{}/mark" : "/profile/messages/{}/unmark", {id}), Json(),
      std::vector<net::CustomHeader>{},
      [this, life = Life()](RequestTask&, const Json& reply) -> std::optional<bool> {
        const Json* message = reply.Find("message");
        // The life check also guards the read of UserProfile. A reply without "message", or with
        // one that does not parse, gives no result and updates nothing.
        auto parsed =
            message && life.IsAlive() ? LetterData::ParseLetter(*message, UserProfile->Id(), false) : nullptr;
        if (!parsed) return std::nullopt;
        MailController->UpdateLetter(parsed);
        return true;
      });
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, id](const model::NetworkingException& error) {
        if (error.StatusCode != 404) {
          RequestController->Abort(error, true);
          return;
        }
        // Unlike a failed read mark, this always tells the player, without looking in the inbox
        // first.
        ShowNotFound();
        MailController->RemoveLetter(id, false);
      }));
  RoutineExecutor->StartRoutine(WaitFor(task));
}

void NetMailReqs::OnLetterDeleted(std::string letterId) {
  if (_remover) _remover->DeleteLetter(letterId, DateTimeProvider->OnlineSyncTime());
}

void NetMailReqs::OnThreadDeleted(std::string threadId) {
  if (_remover) _remover->DeleteThread(threadId, DateTimeProvider->OnlineSyncTime());
}

void NetMailReqs::OnGameStopped(model::StopArgs) {
  // Letters still waiting for their batch are dropped unsent, and both lists of unconfirmed
  // deletions become empty.
  if (_remover) _remover->Stop();
}

std::shared_ptr<RequestTask> NetMailReqs::CreateSendClanMessageReq(const std::string& clanId,
                                                                   const std::vector<std::string>& recipients,
                                                                   const std::vector<config::LootData>& loot,
                                                                   const std::string& msg,
                                                                   const std::string& prevLetterId) {
  Json params = Json::MakeObject();
  Json ids = Json::MakeArray();
  for (const auto& id : recipients) ids.Push(id);
  params.Set("recipients", std::move(ids));
  params.Set("body", msg);
  params.Set("attachments", Attachments(loot));
  // The field is left out when the letter answers no other. The private request below always sends
  // it, even empty.
  if (!prevLetterId.empty()) params.Set("in_reply_to", prevLetterId);
  auto task = std::make_shared<RequestTask>(HttpMethod::POST,
                                            net::RequestPath("/clans/{}/clan_messages", {clanId}), params);
  // Ties the request to the handler from OnInjected, so waiting letter deletions go out before
  // this letter does.
  task->Sync = net::RequestSync::Mails;
  // The clan refuses its letters to a member it has sent away (403), or is gone (404): the news of the
  // kick, which the clan's profile confirms, and not a failure that stops the game.
  if (RequestController && NetworkingNotifier)
    net::TreatClanRefusalAsKick(*task, *RequestController, *NetworkingNotifier);
  return task;
}

std::shared_ptr<LetterTask> NetMailReqs::CreateSendPrivateMessageReq(
    const std::string& recipient, const std::vector<config::LootData>& loot, const std::string& msg,
    const std::string& prevLetterId) {
  Json params = Json::MakeObject();
  params.Set("recipient_id", recipient);
  params.Set("body", msg);
  params.Set("attachments", Attachments(loot));
  params.Set("in_reply_to", prevLetterId);
  // Copied so that the reply handler needs nothing from this object, which may be gone when the
  // answer comes.
  const std::string self = UserProfile->Id();
  auto task = std::make_shared<LetterTask>(
      HttpMethod::POST, "/profile/messages", std::move(params), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<std::shared_ptr<LetterData>> {
        const Json* message = reply.Find("message");
        auto letter = message ? LetterData::ParseLetter(*message, self, false) : nullptr;
        if (!letter) return std::nullopt;
        return letter;
      });
  task->Sync = net::RequestSync::Mails;
  return task;
}

}  // namespace orvik::features::mail
