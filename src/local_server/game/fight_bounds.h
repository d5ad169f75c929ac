// What the server knows of the fights a client plays: when each began, what the expendables used in it
// did, the most damage the player's stored heroes could deal, and whether a claimed win was within it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

namespace orvik::config {
enum class AbilityType : std::int32_t;
class IGlobalConfig;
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
// How much more than the server's figure a player deals: the figure takes in the stored artifacts' and
// PvP items' damage effects, but leaves out the hearts' and souls' multiplier, the clan's damage science,
// the VIP rank, offers, achievements, the run's bonuses, the timed abilities and gems, which together
// multiply a hero's damage by tens in the shipped tables; a thousand leaves room for all of them at
// their tops at once.
inline constexpr double kDamageMargin = 1000;
// Room over `TapBurst`'s figure: the timed heroes' bonuses grow through a fight, after the opponent's hit
// points were figured from the stats at its start.
inline constexpr double kTapBurstMargin = 2;
// Seconds past a fight's clock that its report may take to arrive, through a slow or lost connection
// that the client's requests are retried over; a fight unreported after them was left, and is lost.
inline constexpr double kReportSeconds = 120;
// The longest clock a fight is figured to have, a year, whatever the tables and the stored bonuses add.
inline constexpr double kMostFightSeconds = 366.0 * 24 * 3600;
// The share of the least hit points the client draws for an opponent, 0.8 to 1.2 of its figure.
inline constexpr double kLeastHitPointsDraw = 0.8;
// The opponent drawn from the player's damage has this many seconds of its expected taps.
inline constexpr double kDamageSeconds = 30;
// The share of a fight's hold at its start that the server counts (for a PvP run or an arena fight the
// longer of "pvp_starting_delay" and `kVersusBannerSeconds`, for the rating boss
// "boss_level_interaction_delay"): the game holds the whole fight, taps, auto-clicks and the heroes'
// damage alike, until the hold has passed, in game seconds summed over its frames; a PvP run and the
// rating boss from the start's reply, the arena from the moment it sends its start, which it does not
// wait for. Half leaves room for the frame on which the wait ends, for a wall clock set between the
// start and the finish, and for the arena's start taking up to half the hold to arrive.
inline constexpr double kStartingDelayShare = 0.5;
// The second that the banner of a PvP run's or an arena fight's start stays on after its animation: the
// switch into the fight lets the player touch the opponent only once the banner and the starting delay
// have both passed, and the banner blocks every tap meanwhile.
inline constexpr double kVersusBannerSeconds = 1;

// How far the player's taps can go beyond the expected tap that an opponent drawn from its own damage
// was given. That opponent has `VersusHelper`'s expected tap E = P·A·X·(1 − p) + M·X·p of the stats at
// the fight's start, the timed abilities left out: X the clean tap, P the PvP multiplier, M the crit
// multiplier, p the clean crit chance under the opponent's cap and A ≥ 1 the abilities' factor. A tap
// of the fight deals C·P, times M when it crits, where C ≤ T·X: T is what the timed abilities left out
// of X raise the tap by (the click damage ability and the damage ability, whose damage the conversions
// turn into taps, one of them doubled). Over E that is at most T·max(P, M) whatever p is: at p = 1 the
// crit branch of E has no P, and at a small p a run of luck, or the crit ability (also left out) lifting
// the chance to the cap, makes every tap crit, M over P·A. Nothing else stacks on a tap: a versus tap is
// neutral, so no weakness raises it, and the damage expendable is the fight's tap factor. The first tap may
// carry the idle artifacts' bonus as well, which holds until a tap lands.
struct TapBurst {
  // T·max(P, M) × `kTapBurstMargin`: P and M of the player's stored artifacts, PvP items and heroes'
  // abilities and of its clan's sciences, T of the abilities the server saw the player start for the
  // fight (the autocast expendable's go into the fight's tap factor).
  double perTap = 1;
  // The first tap's share over the rest: one and the idle artifacts' bonuses at their full level.
  double firstTap = 1;
};
TapBurst MostTapBurst(RouteContext& context, const std::string& account, generic::DateTime fightStart);

// The damage of one second and of one tap that the player's stored heroes give, at the profile's
// figure: the damage heroes' own damage, and the default tap with the clicking heroes' damage; raised by
// what the server keeps of the rest, the stored artifacts and PvP items (the second's multipliers, the
// idle one among them; the tap's additions, its share of the second by the conversions, its multipliers,
// and the crit and PvP multipliers as if each tap crit), and by the stored ascension multiplier
// ("antient_bonus"), which multiplies all of the game's damage;
// and how far the taps may go beyond their expected damage (none here: `RequireWinnable` adds the
// fight's `MostTapBurst`).
struct KnownDamage {
  generic::Quad perSecond;
  generic::Quad perTap;
  TapBurst burst;
};
KnownDamage ServerKnownDamage(RouteContext& context, const std::string& account);

// The gold multiplier that what the server keeps gives the player's kills, at the game's formulas: each
// enabled gold ability of its stored heroes up to their levels (each multiplies), its stored artifacts of
// gold income and of gold while idle (one and their value times their level), and its clan's gold
// science. The bonuses it does not keep are `progress_bounds::GoldBonusMargin`'s.
double KnownGoldBonus(RouteContext& context, const std::string& account);

// The soul multiplier that what the server keeps gives the player's kills, at the game's formulas: one,
// and added to it each enabled soul ability of its stored heroes up to their levels, its stored artifacts
// of souls at value × level, and its clan's souls science (a hundredth of its figure). The bonuses it
// does not keep are `progress_bounds::SoulBonusMargin`'s.
double KnownSoulBonus(RouteContext& context, const std::string& account);

// When the player's last activation of the timed ability of that type that the server took ends: its
// table's duration and its stored artifacts' extra seconds after it; none when it was never activated
// (or since the last dark ritual) or the table leaves it out.
std::optional<generic::DateTime> AbilityRunEnd(RouteContext& context, const std::string& account,
                                               config::AbilityType type);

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

// The weakest opponent of a PvP fight at an opponent's level (the arena's scaled by its round). Both
// are held at their start for the starting delay and the start's banner, a run after the start's reply
// and the arena's fight from the moment its start is sent.
LeastOpponent LeastPvpOpponent(const config::IPVPConfig& pvp, std::int32_t level, bool inArena,
                               double hitPointsFactor);

// The weakest rating boss of a variant's table hit points: the game gives the boss the larger of them and
// its figure from the player's damage, and holds the fight for the boss level's delay after the start's
// reply, heroes and taps alike.
LeastOpponent LeastRatingBoss(const config::IGlobalConfig& global, const generic::Quad& tableHitPoints);

// The weakest daily boss of the table's hit points: the switch into its fight, which follows the start's
// reply, holds taps and heroes alike for the boss level's delay, as the rating boss's does.
LeastOpponent LeastDailyBoss(const config::IGlobalConfig& global, const generic::Quad& tableHitPoints);

// The least seconds in which the player could beat that opponent, the expendables used taken in: the
// lead, and then the shorter of the opponent's hit points over `MostDamagePerSecond` and its own taps
// at `kTapsPerSecond`, the first tap worth `firstTap` of them and each `perTap`, less the bombs' share;
// bombs that take the whole opponent leave the lead, since no expendable is used before it is over.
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
// one is named. A running fight of another kind is left by it: its clock ends, and its kind counts it
// as a fight its client never reported.
void Begin(RouteContext& context, const std::string& account, FightKind kind,
           const std::optional<FightOpponent>& opponent = std::nullopt);
// The opponent the player's fight of that kind was begun against, kept until the fight is ended (or
// the next of its kind begins) even when a fight of another kind took its clock; none when it was begun
// with none.
std::optional<FightOpponent> OpponentOf(RouteContext& context, const std::string& account, FightKind kind);
// When the player's running fight of that kind began; none when none runs.
std::optional<generic::DateTime> StartOf(RouteContext& context, const std::string& account, FightKind kind);
void End(RouteContext& context, const std::string& account, FightKind kind);
// An expendable used in whatever fight of PvP's kinds runs: bombs take their share of the opponent,
// multipliers and the autocast's abilities raise the taps.
void NoteExpendable(RouteContext& context, const std::string& account,
                    const config::PVPExpendableEntry& entry);

// The seconds of the clock the player's fight of that kind runs on, as the game sets it: a PvP run's and
// an arena fight's "pvp_timer", the rating boss's and the daily boss's "boss_timer" and the seconds its
// stored boss timer artifacts (value × level) and its clan's boss time science add; and the seconds the
// add-time expendables used in the running fight gave it.
double FightTimerSeconds(RouteContext& context, const std::string& account, FightKind kind);
// Whether the player's running fight of that kind has run past its clock and `kReportSeconds`: the game
// ends it lost when its clock runs out, so a win told after that and the requests' way is a defeat.
bool RanOut(RouteContext& context, const std::string& account, FightKind kind);

// Refuses (409) a claimed win of the running fight that the time since its start and the player's
// damage could not have given, and the win of a fight that does not run; nothing is changed.
void RequireWinnable(RouteContext& context, const std::string& account, FightKind kind,
                     const LeastOpponent& opponent);

}  // namespace fights
}  // namespace orvik::local_server::game
