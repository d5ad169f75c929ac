/*
 * Builds the HTTP tasks of the autochess mode and keeps the id of the player's current queue
 * token. Where a record is expected, the task carries the function that turns its JSON reply into
 * that record, so results appear once the caller has sent the task. A token check stores or clears
 * the kept id according to the reply, and the notifier's restore event stores it too. Callbacks
 * that need this object hold a tracked reference and test it, because a reply may arrive after the
 * object is gone.
 */
#include "features/autochess/requests/chess_requests.h"

#include "config/chess/chess_config.h"
#include "model/events/networking_chess_events.h"
#include "model/networking/networking_exception.h"

namespace orvik::features::autochess {

using generic::Json;
using model::ChessQueueToken;
using net::HashTask;
using net::HttpMethod;
using net::RequestTask;

namespace {

// Adapts the parser to the reply handler's signature for requests that merely read a token. Asking
// for a token or starting one this way leaves the kept id alone, unlike CheckChessQueueToken.
std::optional<ChessQueueToken> ReadToken(RequestTask&, const Json& reply) {
  return ChessQueueToken::Parse(reply);
}

// History pages and match players are asked for in passing: a failure must not stop the queue.
void IgnoreFailures(RequestTask& task) {
  task.AddErrorHandler(RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

}  // namespace

// The leading flag tells subscribing from unsubscribing, so OnDispose has to name the same event,
// object and method to undo this.
void NetworkingChessRequests::OnInjected() {
  NetworkingNotifier->Please<model::NetworkingChessEvents::RestoreChessToken>(
      true, this, &NetworkingChessRequests::RestoreChessToken);
}

void NetworkingChessRequests::OnDispose() {
  NetworkingNotifier->Please<model::NetworkingChessEvents::RestoreChessToken>(
      false, this, &NetworkingChessRequests::RestoreChessToken);
}

// Reached from the restore event and from a successful check. The id is stored before the
// notification, so a listener that reads ChessTokenId in its handler already sees the new token.
void NetworkingChessRequests::RestoreChessToken(const std::string& token) {
  _chessTokenId = token;
  NetworkingNotifier->Notify<model::NetworkingChessEvents::ChessQueueTokenReceived>();
}

// The id is gone before listeners hear of it. With `notify` false it is dropped silently; with no
// id kept, a requested notification still goes out.
void NetworkingChessRequests::ClearToken(bool notify) {
  _chessTokenId.reset();
  if (notify) NetworkingNotifier->Notify<model::NetworkingChessEvents::ChessQueueTokenNotFound>();
}

std::shared_ptr<HashTask<ChessQueueToken>> NetworkingChessRequests::CheckChessQueueToken(
    const std::string& token, std::function<void(const model::NetworkingException&)> error) {
  generic::Ref<NetworkingChessRequests> self(this);
  auto task = std::make_shared<HashTask<ChessQueueToken>>(
      HttpMethod::GET, "/autochess/queue_tokens/" + token, Json(), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) {
        std::optional<ChessQueueToken> found = ChessQueueToken::Parse(reply);
        // The id stored is the one in the reply, not the one asked for. A reply that does not
        // parse leaves the kept id as it was and gives the task an empty result.
        if (found)
          if (auto* requests = self.Get()) requests->RestoreChessToken(found->Id);
        return found;
      });
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
      [self, error = std::move(error)](const model::NetworkingException& failure) {
        // The server no longer has the token.
        if (failure.StatusCode == 404)
          if (auto* requests = self.Get()) requests->ClearToken(true);
        // Runs for other failures as well as a 404. A status such as 500 keeps the id, since it
        // does not show that the token is gone. An empty function is skipped.
        if (error) error(failure);
      }));
  return task;
}

std::shared_ptr<HashTask<ChessQueueToken>> NetworkingChessRequests::RequestChessQueueToken(
    bool createPrivate, const std::optional<std::string>& privateRoomKey, bool startAsCommentator) {
  Json params = Json::MakeObject();
  if (createPrivate) params.Set("private", true);
  // Commentating goes with a private room: without `createPrivate` the flag is ignored. A flag
  // that is off is left out of the body rather than sent as false.
  if (createPrivate && startAsCommentator) params.Set("spectator", true);
  if (privateRoomKey) params.Set("room_key", *privateRoomKey);
  return std::make_shared<HashTask<ChessQueueToken>>(HttpMethod::POST, "/autochess/queue_tokens",
                                                     std::move(params), std::vector<net::CustomHeader>{},
                                                     &ReadToken);
}

std::shared_ptr<HashTask<ChessQueueToken>> NetworkingChessRequests::BeginChessQueuePlay(
    const std::string& id) {
  return std::make_shared<HashTask<ChessQueueToken>>(HttpMethod::POST,
                                                     "/autochess/queue_tokens/" + id + "/start", Json(),
                                                     std::vector<net::CustomHeader>{}, &ReadToken);
}

std::shared_ptr<RequestTask> NetworkingChessRequests::CancelChessQueueToken(const std::string& token) {
  return std::make_shared<RequestTask>(HttpMethod::DELETE, "/autochess/queue_tokens/" + token);
}

std::shared_ptr<HashTask<model::ChessHistoryDataList>> NetworkingChessRequests::RequestHistory(
    const std::string& userId, std::int32_t count, const std::optional<std::string>& referenceId) {
  // A count of 20 goes out as -20. The negation is unsigned, where 0 - 20 wraps to 4294967276 and
  // converts back to -20, so the smallest 32-bit value does not overflow but stays itself.
  Json params = Json::MakeObject();
  params.Set("user_id", userId);
  // The server reads a negative count as that many records before the reference.
  params.Set("count", static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(count)));
  // An empty reference counts as none.
  if (referenceId && !referenceId->empty()) params.Set("ref_room_user_id", *referenceId);
  auto task = std::make_shared<HashTask<model::ChessHistoryDataList>>(
      HttpMethod::GET, "autochess/room_users", std::move(params), std::vector<net::CustomHeader>{},
      [userId](RequestTask&, const Json& reply) -> std::optional<model::ChessHistoryDataList> {
        const Json* rows = reply.IsObject() ? reply.Find("room_users") : nullptr;
        return model::ChessHistoryDataList::Parse(rows, userId);
      });
  IgnoreFailures(*task);
  return task;
}

std::shared_ptr<HashTask<model::ChessHistoryUserDataList>> NetworkingChessRequests::RequestUsers(
    const std::string& userId, const std::string& roomUserId) {
  Json params = Json::MakeObject();
  params.Set("user_id", userId);
  auto task = std::make_shared<HashTask<model::ChessHistoryUserDataList>>(
      HttpMethod::GET, "autochess/room_users/" + roomUserId, std::move(params),
      std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<model::ChessHistoryUserDataList> {
        // Both levels are tested on the way down, so a reply of another shape hands the parser a
        // null pointer instead of being read wrongly.
        const Json* room = reply.IsObject() ? reply.Find("room") : nullptr;
        const Json* users = room && room->IsObject() ? room->Find("room_users") : nullptr;
        return model::ChessHistoryUserDataList::Parse(users);
      });
  IgnoreFailures(*task);
  return task;
}

std::shared_ptr<HashTask<model::ChessStatsData>> NetworkingChessRequests::RequestStats(
    const std::string& userId, std::int32_t period) {
  Json params = Json::MakeObject();
  params.Set("period", period);
  generic::Ref<NetworkingChessRequests> self(this);
  return std::make_shared<HashTask<model::ChessStatsData>>(
      HttpMethod::GET, "autochess/user_stats/" + userId, std::move(params), std::vector<net::CustomHeader>{},
      [self, userId](RequestTask&, const Json& reply) -> std::optional<model::ChessStatsData> {
        // Without the service the configured entries cannot be reached, so a late reply ends
        // without a result.
        auto* requests = self.Get();
        if (requests == nullptr || !reply.IsObject()) return std::nullopt;
        // Stands in for the entries when there is no configuration, so parsing still runs, against
        // an empty list. The entries are read when the reply arrives, not when the request is
        // built.
        static const std::vector<std::shared_ptr<const config::ChessStatEntry>> kNone;
        const config::IChessConfig* config = requests->ChessConfig.Get();
        return model::ChessStatsData::Parse(userId, reply.Find("user_stats"),
                                            config ? config->StatEntries() : kNone);
      });
}

std::shared_ptr<HashTask<model::ChessRoomSnapshot>> NetworkingChessRequests::RequestChessRoom(
    const std::string& id) {
  return std::make_shared<HashTask<model::ChessRoomSnapshot>>(
      HttpMethod::GET, "/autochess/rooms/" + id, Json(), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) { return model::ChessRoomSnapshot::Parse(&reply); });
}

std::shared_ptr<HashTask<model::RatingData>> NetworkingChessRequests::GetChessRating(std::int32_t period) {
  std::string path = "/autochess/scores";
  // A period below 1 leaves the query out; a period of 3 gives /autochess/scores/?period=3.
  if (period >= 1) path += "/?period=" + std::to_string(period);
  return std::make_shared<HashTask<model::RatingData>>(
      HttpMethod::GET, std::move(path), Json(), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) { return model::RatingData::Parse(reply); });
}

std::shared_ptr<RequestTask> NetworkingChessRequests::SaveDeck(const std::vector<std::int32_t>& deck,
                                                               std::int32_t index, bool create) {
  Json params = Json::MakeObject();
  params.Set("index", index);
  Json::Array squad;
  // The ids keep the deck's order, and an empty deck is sent as an empty array.
  for (std::int32_t id : deck) squad.emplace_back(id);
  params.Set("squad", Json(std::move(squad)));
  auto task = std::make_shared<RequestTask>(create ? HttpMethod::POST : HttpMethod::PUT, "/autochess/deck",
                                            std::move(params));
  task->Sync = net::RequestSync::Mails;
  return task;
}

}  // namespace orvik::features::autochess
