// What each room of the match server was asked to do, kept on disk so that a server killed in the
// middle of a match plays its rooms again, from their seeds, to where they stood: a room's play is
// decided by its seed and by these inputs alone. One file a room in the journal's folder; every input
// is written before the frames that answer it leave, so a killed process loses nothing its players
// were told, and the files are synced once each `kSyncEvery`, which bounds what a power loss takes.
// The syncs run on a thread of the journal's own, so that the disk's time for them never holds the
// match server's loop: a pass hands the files written since the last one over and goes on, and the
// next is handed over once those are synced.
// A room's file is kept open from its first write, up to the journals' share of the process's
// descriptors (the least recently written closed past it, and the files let go that still wait for
// their sync on the syncs' thread counted in it), so that a write needs no descriptor that a flood at a
// door could have taken.
// A write the disk refuses leaves the file as it stood before it: the caller refuses what it carried.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/chess/chess_frames.h"

namespace orvik::local_server::match {

class MatchJournal {
 public:
  static constexpr generic::TimeSpan kSyncEvery{generic::TimeSpan::TicksPerSecond};
  // The largest file a room's journal may be read from: what its seats' budgets and its steps can
  // write (see `MatchHub::kJournalBytesPerSeat`) with room to spare. A larger one is not read.
  static constexpr std::size_t kMaxFileBytes = 10 * 1024 * 1024;

  struct Entry {
    enum class Kind : std::uint8_t {
      // The room was made: `at` is its start, and the payload the seed it deals from (none in the
      // journals of older builds, which dealt from the seed the room was opened with).
      Open = 1,
      Connected = 2,
      Disconnected = 3,
      // An accepted command; refused ones change nothing and are not kept.
      Command = 4,
      // The room was brought up to `at` and moved a step.
      Advance = 5,
      // The room came back after a restart: its step times moved on by `shift`.
      Resume = 6,
      // The room was cut short at `at` to make way for another (`MatchRoom::Stop`).
      Stop = 7,
    };
    Kind kind = Kind::Open;
    generic::DateTime at;
    model::chess::Guid client;
    std::uint8_t command = 0;
    generic::TimeSpan shift;
    model::chess::ByteBuffer payload;
  };
  // The bytes of an entry in the file, payload included.
  static std::size_t SizeOf(const Entry& entry);

  explicit MatchJournal(std::filesystem::path folder);
  ~MatchJournal();
  MatchJournal(const MatchJournal&) = delete;
  MatchJournal& operator=(const MatchJournal&) = delete;

  // Keeps the entry to be written by the next `Write`.
  void Append(const model::chess::Guid& room, Entry entry);
  // Writes what was appended, one write a room, and gives the rooms whose write the disk refused:
  // their files are as they stood before it (cut back where a write went in part), and what was
  // appended for them is dropped; the caller takes back what it carried.
  std::vector<model::chess::Guid> Write();
  // Hands the files written since the last sync over to be synced, when `kSyncEvery` has passed since
  // it and the files handed over before are synced; it never waits for the disk.
  void SyncIfDue(generic::DateTime now);
  // The room's entries in the order they came; a last entry cut short by a kill is left out, and
  // `whole` is the length of the file up to its last whole entry. None when the file passes
  // `kMaxFileBytes`, which no room writes, and none when it cannot be read now, which `readable` tells
  // apart from a room never journaled.
  std::vector<Entry> Load(const model::chess::Guid& room, bool* readable = nullptr,
                          std::size_t* whole = nullptr) const;
  // The room goes on from entries loaded up to `whole`: what a kill left past it is cut off before the
  // next write, so that what comes next reads back.
  void GoOnFrom(const model::chess::Guid& room, std::size_t whole);
  bool Has(const model::chess::Guid& room) const;
  // The rooms with a file in the folder.
  std::vector<model::chess::Guid> Rooms() const;
  // The room's results are kept elsewhere: its file goes.
  void Forget(const model::chess::Guid& room);

 private:
  std::filesystem::path FileOf(const model::chess::Guid& room) const;
  bool WriteAll(const model::chess::Guid& room, const model::chess::ByteBuffer& bytes);
  // The room's file, opened (and kept) when it is not open yet; -1 when it cannot be opened.
  int Open(const model::chess::Guid& room);
  void Close(const model::chess::Guid& room);
  // Closes a file of the journal's: at once, or once the syncs' thread has synced it when it is
  // synced now. With `syncFirst` it is synced before it is closed.
  void Release(int fd, bool syncFirst);

  std::filesystem::path _folder;
  std::map<model::chess::Guid, model::chess::ByteBuffer> _pending;
  std::set<model::chess::Guid> _unsynced;
  // The length of each file up to its last whole entry, as last read or written: a write starts there.
  std::map<model::chess::Guid, std::size_t> _whole;
  generic::DateTime _lastSync;
  struct OpenFile {
    int fd = -1;
    std::uint64_t used = 0;
  };
  std::map<model::chess::Guid, OpenFile> _open;
  std::uint64_t _uses = 0;
  struct Syncer;
  std::unique_ptr<Syncer> _syncer;
};

}  // namespace orvik::local_server::match
