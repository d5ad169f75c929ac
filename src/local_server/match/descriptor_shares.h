// What of the process's descriptors each of the servers' doors may hold, so that a flood at one door
// never takes the files and sockets the other door, the store and the match journals need.
#pragma once

#include <cstddef>

namespace orvik::local_server::match {

struct DescriptorShares {
  // Kept back for the process's own files: the store's connections with their logs, the listeners,
  // the program's output and the libraries' own.
  static constexpr std::size_t kReserved = 192;

  // Raises the process's soft limit of descriptors to its hard one, as the program does at its start;
  // false when the system refused.
  static bool RaiseToHard();
  // The process's soft limit of descriptors now.
  static std::size_t Limit();
  // Of what the reserve leaves: the HTTP door's connections half, the match server's connections a
  // quarter and the match rooms' open journals a quarter.
  static std::size_t Http() { return Shared() / 2; }
  static std::size_t MatchConnections() { return Shared() / 4; }
  static std::size_t Journals() { return Shared() / 4; }

 private:
  static std::size_t Shared();
};

}  // namespace orvik::local_server::match
