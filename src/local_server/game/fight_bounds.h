// What the server knows of the fights a client plays: when each began, what the expendables used in it
// did, the most damage the player's stored heroes could deal, and whether a claimed win was within it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

namespace orvik::config {
class IPVPConfig;
struct PVPExpendableEntry;
}  // namespace orvik::config

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {

class GameRoutes;

namespace fights {

enum class FightKind : std::int32_t { PvpRun = 1, Arena = 2, DailyBoss = 3, RatingBoss = 4 };

// The most taps a second a player can land: the HUD lets at most the global table's max_taps_per_second
// (12 in the shipped tables) reach the game, and the auto-clicks ability adds its clicks on top; one
// tap each frame of a 60-frame second is five times that cap, room for both and for a table raising it.
inline constexpr double kTapsPerSecond = 60;
// How much more than the server's figure a player deals: the profile's figure leaves out the artifacts,
// the clan's science, the run's bonuses, the timed abilities, critical hits and gems, which together
// multiply a hero's damage by tens in the shipped tables; a thousand leaves room for all of them at
// their tops at once.
inline constexpr double kDamageMargin = 1000;
// How much more than the expected tap an opponent drawn from the player's own damage takes from a tap:
// the expected tap already weighs critical hits by their chance and the abilities by their use, so only
// a run of critical hits or an ability running through the fight beats it, and not fourfold.
inline constexpr double kTapBurst = 4;
// Seconds past a fight's clock that its report may take to arrive, through a slow or lost connection
// that the client's requests are retried over; a fight unreported after them was left, and is lost.
inline constexpr double kReportSeconds = 120;
// The share of the least hit points the client draws for an opponent, 0.8 to 1.2 of its figure.
inline constexpr double kLeastHitPointsDraw = 0.8;
// The opponent drawn from the player's damage has this many seconds of its expected taps.
inline constexpr double kDamageSeconds = 30;
// The share of the PvP run's starting delay ("pvp_starting_delay") that the server counts: the game
// locks every tap, the auto-clicks' too, from the start's reply until the delay has passed, in game
// seconds summed over its frames; half leaves room for the frame on which the wait ends and for a
// wall clock set between the start and the finish.
inline constexpr double kStartingDelayShare = 0.5;

// The damage of one second and of one tap that the player's stored heroes give, at the profile's
// figure: the damage heroes' own damage, and the default tap with the clicking heroes' damage, both
// raised by the stored ascension multiplier ("antient_bonus"), which multiplies all of the game's damage.
struct KnownDamage {
  generic::Quad perSecond;
  generic::Quad perTap;
};
KnownDamage ServerKnownDamage(RouteContext& context, const std::string& account);

// The most damage of a second the player can deal: the server's figure raised by `kDamageMargin`, the
// taps at `kTapsPerSecond` (times a tap multiplier), and the heroes' second where it hurts.
generic::Quad MostDamagePerSecond(const KnownDamage& damage, double tapFactor = 1, bool heroesHurt = true);

// The weakest opponent the rules may put before the player in a fight.
struct LeastOpponent {
  // Hit points that the table or the level gives, whatever the player's damage.
  generic::Quad hitPoints;
  // When the client may draw the opponent from the player's own damage instead: the expected taps it
  // has at least; 0 when it may not.
  double ownTaps = 0;
  // Whether the heroes' damage of a second hurts this opponent, or only taps do.
  bool heroesHurt = true;
  // Seconds after the server began the fight before the player can touch the opponent.
  double leadSeconds = 0;
};

// The weakest opponent of a PvP fight at an opponent's level (the arena's scaled by its round). A run
// waits the starting delay after the start's reply; the arena's fight does not wait for its start's
// reply, so its delay may pass before the start arrives and counts for nothing.
LeastOpponent LeastPvpOpponent(const config::IPVPConfig& pvp, std::int32_t level, bool inArena,
                               double hitPointsFactor);

// The least seconds in which the player could beat that opponent, the expendables used taken in.
double LeastWinSeconds(const KnownDamage& damage, const LeastOpponent& opponent, double bombShare,
                       double tapFactor);

// The opponent a PvP run or an arena fight was begun against, as the server drew or checked it at the
// start: its name and the level its hit points are figured from.
struct FightOpponent {
  std::string name;
  std::int32_t level = 1;
};

// The level an opponent of the PvP names table fights at: its own, or the player's highest reached
// level where the table gives none (below 1), as the game figures it.
std::int32_t OpponentLevel(std::int32_t tableLevel, std::int64_t maxReachedLevel);

void AddFightSchemas(GameRoutes& routes);
// Begins the player's fight of that kind now, replacing any earlier one, against that opponent when
// one is named.
void Begin(RouteContext& context, const std::string& account, FightKind kind,
           const std::optional<FightOpponent>& opponent = std::nullopt);
// The opponent the player's running fight of that kind was begun against; none when none runs or it
// was begun with none.
std::optional<FightOpponent> OpponentOf(RouteContext& context, const std::string& account, FightKind kind);
// When the player's running fight of that kind began; none when none runs.
std::optional<generic::DateTime> StartOf(RouteContext& context, const std::string& account, FightKind kind);
void End(RouteContext& context, const std::string& account, FightKind kind);
// An expendable used in whatever fight of PvP's kinds runs: bombs take their share of the opponent,
// multipliers raise the taps.
void NoteExpendable(RouteContext& context, const std::string& account,
                    const config::PVPExpendableEntry& entry);

// Refuses (409) a claimed win of the running fight that the time since its start and the player's
// damage could not have given, and the win of a fight that does not run; nothing is changed.
void RequireWinnable(RouteContext& context, const std::string& account, FightKind kind,
                     const LeastOpponent& opponent);

}  // namespace fights
}  // namespace orvik::local_server::game
