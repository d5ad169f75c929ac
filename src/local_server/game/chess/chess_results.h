// What the game server keeps of autochess matches: each match a player opened (its seed, so that a
// restart of the server opens the same room again), each player's place in it with the rating before
// and after, the final boards, and each player's rating, best rating and statistics by period.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "local_server/match/match_hub.h"

namespace orvik::local_server {
struct RouteContext;
}
namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::chess {

// The rating board of the standings that autochess scores stand on.
inline constexpr const char* kChessBoard = "autochess";

void AddResultSchemas(GameRoutes& routes);

// Counts a new room for the account that opens it (a random match's player, a private room's host),
// by the account and by the request's client address (its share divided among the accounts of standing
// behind it, and past it a part the account keeps of its own); once the account's or both of the
// others are spent the ask is refused 503, as a full match server's is, and the game waits and asks
// again. Called before the match server opens anything; a refused ask counts nothing.
void TakeNewRoomRates(RouteContext& context, const std::string& account);
// Refuses, as `TakeNewRoomRates` would, a new room for the login's player on the realm it plays once
// its rates are spent; reads only, so that an ask past its rate is refused on a reading connection and
// takes no turn of the writer's. With `opens`, only a player for whom it is true is refused: the
// request opens a room for him.
void RefuseANewRoomPastItsRates(RouteContext& context, const std::string& login,
                                const std::function<bool(const std::string&)>& opens = {});
// Opens a match room as `OpenMatch` does and records it and its players, so that its results are
// counted and a restart of the server can open it again.
std::vector<match::MatchHub::QueueToken> OpenRecordedMatch(RouteContext& context,
                                                           const std::vector<std::string>& accounts,
                                                           const std::vector<std::string>& tokenIds,
                                                           std::uint64_t seed, bool isPrivate);
// Records every match whose room has ended since the last call: places, rating changes, final boards.
void SettleMatches(RouteContext& context);
// Records the account's ended matches as `SettleMatches` does, those the match server lost in a
// restart among them: each is opened again from its journal first, and one that had ended is
// recorded now.
void SettleMatchesOf(RouteContext& context, const std::string& account);
// The account's token of a running match. A match the server lost in a restart opens again from its
// seed, with the same room, seats and bots; a settled one is gone.
std::optional<match::MatchHub::QueueToken> RunningToken(RouteContext& context, const std::string& id,
                                                        const std::string& account);

// Opens again, from its seed, a running match the server lost in a restart, so that its watchers find
// it; false when no running match has this room.
bool ReopenLostRoom(RouteContext& context, const model::chess::Guid& roomId);

// The accounts seated in a recorded match, in the order their seats were given; none for a room that
// was never recorded.
std::vector<std::string> RecordedAccounts(RouteContext& context, const std::string& roomId);

// The account gave its token of the match up: a restart does not hand it back.
void LeaveRecordedMatch(RouteContext& context, const std::string& account, const std::string& token);

// Closes every autochess period that has ended while a later one runs: its standing is fixed and its
// players get their season's place and score rewards by letter, once. Runs before every game request.
void CloseEndedSeasons(RouteContext& context);

// The autochess period of now: 0 when none is configured.
std::int32_t CurrentChessPeriod(RouteContext& context);
// The rating change of a rated match's place, counted from 1.
std::int32_t RatingChange(std::int32_t place);
// The rating change of each place, first to eighth, of a recorded rated match; none for a private
// room or a room that was never recorded.
generic::Json RatingChangesJson(RouteContext& context, const std::string& roomId);

// The account's score in the period, as the players' "autochess_score_info" reads it.
generic::Json ScoreInfoJson(RouteContext& context, const std::string& account, std::int32_t period);
// The standings of the period as the ratings list reads them, the player's own row among them.
generic::Json ScoresJson(RouteContext& context, const std::string& account, std::int32_t period);
// A page of a player's matches, newest first: `count` below zero takes matches older than the
// reference, above zero newer ones.
generic::Json HistoryJson(RouteContext& context, const std::string& player, std::int32_t count,
                          const std::optional<std::string>& reference);
// One recorded match with its participants' final boards; 404 when none has this id.
generic::Json HistoryRoomJson(RouteContext& context, const std::string& roomUserId);
// A player's standing and statistics in a period.
generic::Json UserStatsJson(RouteContext& context, const std::string& player, std::int32_t period);

}  // namespace orvik::local_server::game::chess
