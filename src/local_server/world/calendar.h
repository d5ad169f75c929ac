// The server's calendar: the realm's weeks and days read from the injected clock, and the rollovers
// that features register, applied by the first game request after a boundary. Nothing ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

enum class Cadence : std::uint8_t {
  Daily,   // at the realm's midnight
  Weekly,  // at the realm's Monday midnight, when a new period begins
};

// What a rollover closes: the last day or period that saw a request, and the one now begun. When the
// server slept through several boundaries, `ended` is still the last one that had activity, so the
// rollover runs once and closes what was played.
struct Boundary {
  Cadence cadence = Cadence::Daily;
  std::int64_t ended = 0;    // a day number or a period number
  std::int64_t current = 0;  // the day or period of the request that found the boundary
  generic::DateTime endedStart;
  generic::DateTime endedEnd;  // the first tick after it
};

// A rollover's work, inside the request's transaction: it must depend only on the stored state and the
// boundary, never on the request, so that whichever request comes first the outcome is the same.
using RolloverHandler = std::function<void(RouteContext&, const Boundary&)>;

class Calendar {
 public:
  // The realm's hour offset, from the realm table.
  static std::int32_t Offset(const RouteContext& context);
  static std::int32_t Period(const RouteContext& context);            // this week's number
  static std::int64_t Day(const RouteContext& context);               // this realm day's number
  static generic::DateTime DailyReset(const RouteContext& context);   // the next realm midnight
  static generic::DateTime WeeklyReset(const RouteContext& context);  // the next Monday midnight

  // Registers a rollover under a name of its own (its progress is stored by that name); rollovers run
  // in the order of registration.
  void AddRollover(std::string name, Cadence cadence, RolloverHandler handler);
  // Brings every rollover up to the clock: each one whose stored day or period is behind runs once.
  // The first time a name is seen it only records where the calendar stands.
  void CatchUp(RouteContext& context) const;
  // The table that keeps the rollovers' progress.
  static void AddSchema(RouteTable& routes);

 private:
  struct Rollover {
    std::string name;
    Cadence cadence;
    RolloverHandler handler;
  };
  std::vector<Rollover> _rollovers;
};

}  // namespace orvik::local_server::world
