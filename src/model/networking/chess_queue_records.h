// The autochess records of the game server's queue and rooms, and what the lobby hands to the match.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "model/players/player_kinds.h"

namespace orvik::model {

// A place in the match queue or in a private room.
struct ChessQueueToken {
  std::string Id;
  std::vector<PlayerBattleData> Users;
  // Made with the first spectator.
  std::optional<std::vector<PlayerBattleData>> Spectators;
  // The seat's connect id, which the match client sends, read as a GUID, in its Connect command.
  std::optional<std::string> ConnectId;
  std::optional<std::string> Key;
  std::optional<std::vector<std::int32_t>> RatingsValue;
  bool Commentator = false;
  std::string RoomId;

  // The token under "queue_token"; none without it or without its "id".
  static std::optional<ChessQueueToken> Parse(const generic::Json& data);
};

// A room seen from outside.
struct ChessRoomSnapshot {
  bool IsPrivate = false;
  std::optional<std::vector<PlayerBattleData>> Users;

  static std::optional<ChessRoomSnapshot> Parse(const generic::Json* data);
};

// A room ticket.
struct ChessToken {
  std::optional<std::string> Id;
  bool Finished = false;
  std::optional<std::string> Room;

  static std::optional<ChessToken> Parse(const generic::Json* data);
};

struct ChessRoomData {
  std::optional<ChessToken> Token;
  std::optional<ChessRoomSnapshot> Room;
};

struct ChessWatchData {
  std::string ConnectId;
  std::vector<PlayerBattleData> Participants;
  std::string Client;
};

// What the lobby hands to the match: a ticket to play, or a match to watch.
struct ChessConnectData {
  std::optional<ChessQueueToken> PlayToken;
  std::optional<ChessWatchData> WatchData;
};

}  // namespace orvik::model
