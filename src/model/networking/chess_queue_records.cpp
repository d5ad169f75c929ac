/*
 * Reads queue places, room snapshots and room tickets out of the game server's JSON. The three
 * readers differ in what they insist on. A queue token is refused unless its object and its id are
 * both there, while the snapshot and the ticket give none only for a null pointer and otherwise
 * fall back to a record with default fields.
 */
#include "model/networking/chess_queue_records.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<ChessQueueToken> ChessQueueToken::Parse(const Json& data) {
  const Json* token = data.IsObject() ? dict::GetObject(data, "queue_token") : nullptr;
  if (token == nullptr || !token->IsObject()) return std::nullopt;
  std::optional<std::string> id = dict::GetText(*token, "id");
  if (!id) return std::nullopt;
  ChessQueueToken result;
  result.Id = *id;
  const Json* queue = dict::GetList(*token, "queue");
  for (PlayerBattleData& player : PlayerBattleData::ParseList(queue ? *queue : Json())) {
    if (player.Spectator) {
      // The list is created on demand, so a queue without spectators leaves it none, not empty.
      if (!result.Spectators) result.Spectators.emplace();
      result.Spectators->push_back(std::move(player));
    } else {
      result.Users.push_back(std::move(player));
    }
  }
  result.Key = dict::GetText(*token, "room_key");
  result.Commentator = dict::GetBool(*token, "spectator");
  result.RoomId = dict::GetText(*token, "room_id").value_or("");
  const Json* roomUser = dict::GetObject(*token, "room_user");
  // A token without a seat is still returned; its connect id and ratings stay none.
  if (roomUser == nullptr) return result;
  if (const Json* changes = roomUser->Find("rating_changes"); changes && changes->IsArray()) {
    result.RatingsValue.emplace();
    for (const Json& change : changes->AsArray()) {
      const std::int64_t* value = change.IfInt();
      // An entry that is not an integer becomes 0 and is not dropped, so later entries keep their
      // index: 12, "x", -5 reads as 12, 0, -5.
      result.RatingsValue->push_back(value ? static_cast<std::int32_t>(*value) : 0);
    }
  }
  result.ConnectId = dict::GetText(*roomUser, "id");
  return result;
}

std::optional<ChessRoomSnapshot> ChessRoomSnapshot::Parse(const Json* data) {
  if (data == nullptr) return std::nullopt;
  ChessRoomSnapshot snapshot;
  const Json* room = data->IsObject() ? data->Find("room") : nullptr;
  // Users stays none here, which tells a reply without a room from one whose room was read.
  if (room == nullptr || !room->IsObject()) return snapshot;
  snapshot.IsPrivate = dict::GetBool(*room, "private");
  const Json* users = dict::GetList(*room, "room_users");
  snapshot.Users = PlayerBattleData::ParseList(users ? *users : Json());
  return snapshot;
}

std::optional<ChessToken> ChessToken::Parse(const Json* data) {
  if (data == nullptr) return std::nullopt;
  ChessToken token;
  const Json* ticket = data->IsObject() ? data->Find("room_token") : nullptr;
  if (ticket == nullptr || !ticket->IsObject()) return token;
  token.Id = dict::GetText(*ticket, "id");
  token.Finished = dict::GetBool(*ticket, "finished");
  if (const Json* room = ticket->Find("room"); room && room->IsObject())
    token.Room = dict::GetText(*room, "id");
  return token;
}

}  // namespace orvik::model
