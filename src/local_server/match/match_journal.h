// What each room of the match server was asked to do, kept on disk so that a server killed in the
// middle of a match plays its rooms again, from their seeds, to where they stood: a room's play is
// decided by its seed and by these inputs alone. One file a room in the journal's folder; every input
// is written before the frames that answer it leave, so a killed process loses nothing its players
// were told, and the files are synced once each `kSyncEvery`, which bounds what a power loss takes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/chess/chess_frames.h"

namespace orvik::local_server::match {

class MatchJournal {
 public:
  static constexpr generic::TimeSpan kSyncEvery{generic::TimeSpan::TicksPerSecond};

  struct Entry {
    enum class Kind : std::uint8_t {
      // The room was made: `at` is its start.
      Open = 1,
      Connected = 2,
      Disconnected = 3,
      // An accepted command; refused ones change nothing and are not kept.
      Command = 4,
      // The room was brought up to `at` and moved a step.
      Advance = 5,
      // The room came back after a restart: its step times moved on by `shift`.
      Resume = 6,
    };
    Kind kind = Kind::Open;
    generic::DateTime at;
    model::chess::Guid client;
    std::uint8_t command = 0;
    generic::TimeSpan shift;
    model::chess::ByteBuffer payload;
  };

  explicit MatchJournal(std::filesystem::path folder);

  // Keeps the entry to be written by the next `Write`.
  void Append(const model::chess::Guid& room, Entry entry);
  // Writes what was appended, one write a room. A room whose journal the disk refuses loses it whole,
  // and keeps none from then on.
  void Write();
  // Syncs the files written since the last sync, when `kSyncEvery` has passed since it.
  void SyncIfDue(generic::DateTime now);
  // The room's entries in the order they came; a last entry cut short by a kill is left out.
  std::vector<Entry> Load(const model::chess::Guid& room) const;
  bool Has(const model::chess::Guid& room) const;
  // The room's results are kept elsewhere: its file goes.
  void Forget(const model::chess::Guid& room);

 private:
  std::filesystem::path FileOf(const model::chess::Guid& room) const;
  bool WriteAll(const model::chess::Guid& room, const model::chess::ByteBuffer& bytes);

  std::filesystem::path _folder;
  std::map<model::chess::Guid, model::chess::ByteBuffer> _pending;
  std::set<model::chess::Guid> _unsynced;
  std::set<model::chess::Guid> _broken;
  generic::DateTime _lastSync;
};

}  // namespace orvik::local_server::match
