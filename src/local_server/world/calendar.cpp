/*
 * Turns the request's clock and the home realm's hour offset into day and period numbers, and uses
 * them to find which registered rollovers are due. CatchUp compares each rollover's current number
 * with the one stored under its name in world_rollovers, moves the stored number forward, then
 * hands the closed span to the handler. The table from AddSchema has to exist before CatchUp runs
 * with any rollover registered.
 */
#include "local_server/world/calendar.h"

#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "model/formulas/periods.h"

namespace orvik::local_server::world {

namespace periods = model::periods;

namespace {

// Day numbers and period numbers are separate counts, so a stored last_index means something only
// with the cadence it was written under. Giving an existing name another cadence would compare the
// two.
std::int64_t IndexOf(Cadence cadence, generic::DateTime time, std::int32_t offset) {
  return cadence == Cadence::Daily ? periods::DayOf(time, offset) : periods::PeriodOf(time, offset);
}

// The times cover only the ended day or period, even when several have passed: with ended 10 and
// current 14 on a daily cadence they run from the start of day 10 to the start of day 11.
Boundary Describe(Cadence cadence, std::int64_t ended, std::int64_t current, std::int32_t offset) {
  Boundary boundary{cadence, ended, current, {}, {}};
  if (cadence == Cadence::Daily) {
    boundary.endedStart = periods::DayStart(ended, offset);
    boundary.endedEnd = periods::DayStart(ended + 1, offset);
  } else {
    boundary.endedStart = periods::PeriodStart(static_cast<std::int32_t>(ended), offset);
    boundary.endedEnd = periods::PeriodEnd(static_cast<std::int32_t>(ended), offset);
  }
  return boundary;
}

}  // namespace

std::int32_t Calendar::Offset(const RouteContext& context) {
  return game::realm::ServedRealms(context).home.offset;
}

std::int32_t Calendar::Period(const RouteContext& context) {
  return periods::PeriodOf(context.clock.UtcNow(), Offset(context));
}

std::int64_t Calendar::Day(const RouteContext& context) {
  return periods::DayOf(context.clock.UtcNow(), Offset(context));
}

generic::DateTime Calendar::DailyReset(const RouteContext& context) {
  return periods::DayStart(Day(context) + 1, Offset(context));
}

generic::DateTime Calendar::WeeklyReset(const RouteContext& context) {
  return periods::PeriodEnd(Period(context), Offset(context));
}

void Calendar::AddRollover(std::string name, Cadence cadence, RolloverHandler handler) {
  // Names are not checked for duplicates here. Two rollovers of one cadence under the same name
  // would share a stored mark, and the second would find it already moved and not run.
  _rollovers.push_back({std::move(name), cadence, std::move(handler)});
}

void Calendar::AddSchema(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_rollovers (name TEXT PRIMARY KEY, last_index INTEGER NOT NULL)");
}

void Calendar::CatchUp(RouteContext& context) const {
  if (_rollovers.empty()) return;
  // The offset and the time are read once, so every rollover in this pass is measured against the
  // same instant.
  const std::int32_t offset = Offset(context);
  const generic::DateTime now = context.clock.UtcNow();
  for (const Rollover& rollover : _rollovers) {
    const std::int64_t current = IndexOf(rollover.cadence, now, offset);
    static const StatementText kStored("SELECT last_index FROM world_rollovers WHERE name = ?");
    auto stored = context.db.Prepare(kStored);
    stored.Bind(1, rollover.name);
    // A new name gets the current number and no handler call, since there is no earlier mark to
    // say what should be closed.
    if (!stored.Step()) {
      context.db.Prepare("INSERT INTO world_rollovers (name, last_index) VALUES (?, ?)")
          .Bind(1, rollover.name)
          .Bind(2, current)
          .Run();
      continue;
    }
    const std::int64_t last = stored.Int(0);
    // A clock set back finds nothing to close; the stored mark stays where it was.
    if (current <= last) continue;
    // The mark moves first, so a rollover that reads the calendar's state sees itself as done.
    context.db.Prepare("UPDATE world_rollovers SET last_index = ? WHERE name = ?")
        .Bind(1, current)
        .Bind(2, rollover.name)
        .Run();
    rollover.handler(context, Describe(rollover.cadence, last, current, offset));
  }
}

}  // namespace orvik::local_server::world
