// The autochess season a time counts in, by the server's own reading of the shipped periods: each
// period's end names its last second, whose every part still belongs to it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chess {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(ChessSeasonLastSecond, WhatEndsWithinASeasonsLastSecondCountsInThatSeason) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const auto folder =
      std::filesystem::temp_directory_path() / ("gloomdelver-chess-season-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ServerSettings settings;
  settings.dataFolder = folder;
  settings.tablesFolder = std::filesystem::path(source) / "content" / "tables";
  Database db(folder / "server.sqlite");
  generic::VirtualClock clock(DateTime(2026, 6, 30, 23, 59, 59));
  RouteContext context{db, clock, settings};
  // The shipped second period runs from 1 April to 30 June 23:59:59 and the third from 1 July; the
  // table's last, the 41st, ends in 2036.
  const struct {
    TimeSpan after;  // past 30 June 23:59:59
    std::int32_t period;
  } cases[] = {{TimeSpan::Zero(), 2},
               {TimeSpan::FromSeconds(0.5), 2},
               {TimeSpan::FromSeconds(1) - TimeSpan(1), 2},
               {TimeSpan::FromSeconds(1), 3},
               {TimeSpan::FromDays(1), 3},
               {-TimeSpan::FromDays(30), 2}};
  for (const auto& c : cases) {
    clock = generic::VirtualClock(DateTime(2026, 6, 30, 23, 59, 59) + c.after);
    EXPECT_EQ(CurrentChessPeriod(context), c.period) << clock.UtcNow().ToString();
  }
  // Past the table's last period, the last stays current.
  clock = generic::VirtualClock(DateTime(2036, 5, 1));
  EXPECT_EQ(CurrentChessPeriod(context), 41);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvik::local_server::game::chess
