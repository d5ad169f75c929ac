// The time a player's clicker play had, which bounds the kills of every progress report: counted on
// from where the kills of the earlier reports left it, at most `progress_bounds::PlayBankSeconds` back,
// and never from before the player's first session.
#pragma once

#include <cstdint>
#include <string>

#include "generic/numbers/quad.h"

namespace orvik::generic {
class IClock;
class DateTime;
}  // namespace orvik::generic

namespace orvik::local_server {
struct RouteContext;
class Database;
}  // namespace orvik::local_server

namespace orvik::local_server::game {

struct PlayerRecord;

// The clock the player's play is measured on (`ServerSettings::playClock`).
const generic::IClock& PlayClock(const RouteContext& context);

// Starts the player's play clock at a session's start when it has none: a new player has had no play,
// one kept from before the clock's time as much as its age on the server's clock, at most the bank.
void StartPlayClock(RouteContext& context, const PlayerRecord& player);

// The seconds of the player's play clock since its play began (its clock's start; for a clock kept
// from before its start was, the player's age): what bounds the counts that only the device sees.
double SecondsSincePlayBegan(RouteContext& context, const PlayerRecord& player);

// The seconds of play the player's clock was credited: from its start to where the reports it took
// left it, never more than the clock has run since. What an account cost in play, which no request
// can add to faster than the clock runs.
double CreditedPlaySeconds(RouteContext& context, const PlayerRecord& player);

// A store from before the play clock kept its start: its clocks get none, and their players' play
// is counted from their age.
void AddPlayClockStart(Database& db, const generic::DateTime& now);

// Spends the time a report's kills and touches took on the player's play clock: the longer of the
// kills' least hit points over the player's most damage of a second (`fights::MostDamagePerSecond`) and
// their count at `progress_bounds::MaxKillsPerSecond`, and the touches at `fights::kTapsPerSecond` on
// top. Refuses the report (409), changing nothing, when that time would end beyond the clock.
void SpendPlayTime(RouteContext& context, const PlayerRecord& player, const generic::Quad& hitPoints,
                   std::int64_t kills, double touches);

// The least seconds a kill of that level takes the player: what the pace of its reports, and so the
// gold of its time away, is held to.
double LeastSecondsPerKill(RouteContext& context, const std::string& account, std::int64_t level);

}  // namespace orvik::local_server::game
