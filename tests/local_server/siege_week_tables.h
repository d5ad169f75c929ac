#pragma once

#include <unistd.h>
#include <fstream>
#include <string>

#include "game_fixture.h"

namespace orvik::local_server::testing {

// A folder removed with the process.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The shipped tables with a boss siege and a labyrinth in every week around the tests' dates, which
// the shipped schedule leaves empty until the sieges' screens are in the game. Made once a process.
inline std::filesystem::path SiegeWeekTables(const std::filesystem::path& shipped) {
  static const ScratchFolder folder{[&shipped] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("gloomdelver-siege-tables-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::copy(shipped, made, std::filesystem::copy_options::recursive);
    std::ofstream sieges(made / "bb_boss_event.weeks.csv", std::ios::trunc);
    std::ofstream labyrinths(made / "labyrinth.weeks.csv", std::ios::trunc);
    sieges << "id;week;siegeid;ishidden;isenabled\n";
    labyrinths << "id;week;labid;ishidden;isenabled\n";
    for (int week = 480; week <= 620; ++week) {
      sieges << week << ';' << week << ";1;0;1\n";
      labyrinths << week << ';' << week << ';' << 1 + week % 2 << ";0;1\n";
    }
    return made;
  }()};
  return folder.path;
}

}  // namespace orvik::local_server::testing
