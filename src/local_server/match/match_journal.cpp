#include "local_server/match/match_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "local_server/match/descriptor_shares.h"

namespace orvik::local_server::match {

namespace {

using model::chess::ByteBuffer;
using model::chess::Guid;

void PutInt(ByteBuffer& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetInt(const std::uint8_t* at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{at[i]} << (8 * i);
  return value;
}

// An entry: its length (4 bytes, little-endian), then kind, time, client, command, shift and payload.
constexpr std::size_t kFixed = 1 + 8 + 16 + 1 + 8;

void Encode(ByteBuffer& out, const MatchJournal::Entry& entry) {
  PutInt(out, kFixed + entry.payload.size(), 4);
  out.push_back(static_cast<std::uint8_t>(entry.kind));
  PutInt(out, static_cast<std::uint64_t>(entry.at.Ticks()), 8);
  out.insert(out.end(), entry.client.Bytes().begin(), entry.client.Bytes().end());
  out.push_back(entry.command);
  PutInt(out, static_cast<std::uint64_t>(entry.shift.Ticks()), 8);
  out.insert(out.end(), entry.payload.begin(), entry.payload.end());
}

}  // namespace

std::size_t MatchJournal::SizeOf(const Entry& entry) { return 4 + kFixed + entry.payload.size(); }

// The thread that syncs the files handed over to it. A file it has been handed stays open until it is
// synced: one its owner lets go meanwhile is closed here once synced, so that its descriptor is never
// given to another file while a sync of it is under way.
struct MatchJournal::Syncer {
  std::mutex lock;
  std::condition_variable wake;
  std::vector<int> handed;
  // Handed over and not yet synced, by how many times: a file handed over again while a sync of it is
  // under way (a pass's, then its eviction's) stays open until the last of them is done, since the
  // first may have begun before the write the second is for.
  std::map<int, int> syncing;
  // Let go by the journal while being synced: closed once synced.
  std::set<int> closeAfter;
  bool stop = false;
  std::thread thread;

  Syncer() : thread([this] { Run(); }) {}
  ~Syncer() {
    {
      std::lock_guard guard(lock);
      stop = true;
    }
    wake.notify_one();
    thread.join();
  }
  void Hand(int fd, bool close) {
    {
      std::lock_guard guard(lock);
      handed.push_back(fd);
      ++syncing[fd];
      if (close) closeAfter.insert(fd);
    }
    wake.notify_one();
  }
  bool Busy() {
    std::lock_guard guard(lock);
    return !syncing.empty();
  }
  // The files let go by the journal and still open here until they are synced.
  std::size_t Closing() {
    std::lock_guard guard(lock);
    return closeAfter.size();
  }
  // Closes the file now, or once its sync under way is done.
  void Release(int fd) {
    std::lock_guard guard(lock);
    if (syncing.contains(fd)) {
      closeAfter.insert(fd);
    } else {
      ::close(fd);
    }
  }
  void Run() {
    std::unique_lock guard(lock);
    for (;;) {
      wake.wait(guard, [&] { return stop || !handed.empty(); });
      if (handed.empty()) return;
      const std::vector<int> work = std::exchange(handed, {});
      guard.unlock();
      for (int fd : work) {
        ::fdatasync(fd);
        std::lock_guard done(lock);
        auto left = syncing.find(fd);
        if (--left->second > 0) continue;
        syncing.erase(left);
        if (closeAfter.erase(fd) != 0) ::close(fd);
      }
      guard.lock();
    }
  }
};

MatchJournal::MatchJournal(std::filesystem::path folder)
    : _folder(std::move(folder)), _syncer(std::make_unique<Syncer>()) {
  std::filesystem::create_directories(_folder);
}

std::filesystem::path MatchJournal::FileOf(const Guid& room) const {
  return _folder / (room.ToString() + ".journal");
}

MatchJournal::~MatchJournal() {
  // A clean stop syncs what was written since the last pass too, then what was handed over, and the
  // thread is gone before the files close.
  for (const Guid& room : std::exchange(_unsynced, {})) {
    if (auto found = _open.find(room); found != _open.end()) _syncer->Hand(found->second.fd, false);
  }
  _syncer.reset();
  for (const auto& [room, file] : _open) ::close(file.fd);
}

void MatchJournal::Release(int fd, bool syncFirst) {
  if (syncFirst) {
    _syncer->Hand(fd, true);
  } else {
    _syncer->Release(fd);
  }
}

int MatchJournal::Open(const Guid& room) {
  if (auto found = _open.find(room); found != _open.end()) {
    found->second.used = ++_uses;
    return found->second.fd;
  }
  // Past the journals' share the least recently written file goes: it is opened again at its next write.
  // The files let go that the syncs' thread still holds count in the share, and once they are half of
  // it a file let go is synced here, so that however fast rooms take turns at the files the journals
  // never hold more descriptors than their share.
  const std::size_t share = std::max<std::size_t>(DescriptorShares::Journals(), 1);
  while (!_open.empty() && _open.size() + _syncer->Closing() >= share) {
    auto oldest = std::min_element(_open.begin(), _open.end(), [](const auto& a, const auto& b) {
      return a.second.used < b.second.used;
    });
    const bool unsynced = _unsynced.contains(oldest->first);
    if (unsynced && _syncer->Closing() >= share / 2) {
      ::fdatasync(oldest->second.fd);
      Release(oldest->second.fd, false);
    } else {
      Release(oldest->second.fd, unsynced);
    }
    _unsynced.erase(oldest->first);
    _open.erase(oldest);
  }
  const int fd = ::open(FileOf(room).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) _open[room] = {fd, ++_uses};
  return fd;
}

void MatchJournal::Close(const Guid& room) {
  if (auto found = _open.find(room); found != _open.end()) {
    Release(found->second.fd, false);
    _open.erase(found);
  }
}

void MatchJournal::Append(const Guid& room, Entry entry) { Encode(_pending[room], entry); }

bool MatchJournal::WriteAll(const Guid& room, const ByteBuffer& bytes) {
  const int fd = Open(room);
  if (fd < 0) return false;
  struct stat file{};
  if (::fstat(fd, &file) != 0) {
    Close(room);
    return false;
  }
  std::size_t start = static_cast<std::size_t>(file.st_size);
  // A write starts after the last whole entry: whatever a kill or a refused write left past it goes.
  if (auto whole = _whole.find(room); whole != _whole.end() && whole->second < start) {
    if (::ftruncate(fd, static_cast<off_t>(whole->second)) != 0) return false;
    start = whole->second;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(start + done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  const int failure = errno;
  if (done < bytes.size()) {
    // What went in part is cut off now, or, should that fail too, before the next write.
    (void)::ftruncate(fd, static_cast<off_t>(start));
  }
  _whole[room] = done == bytes.size() ? start + done : start;
  errno = failure;
  return done == bytes.size();
}

std::vector<Guid> MatchJournal::Write() {
  std::vector<Guid> refused;
  auto pending = std::exchange(_pending, {});
  for (const auto& [room, bytes] : pending) {
    if (WriteAll(room, bytes)) {
      _unsynced.insert(room);
      continue;
    }
    // The file keeps what it held: the room goes back to it, and nothing it kept is lost.
    std::cerr << "The match journal of room " << room.ToString()
              << " cannot be written; what it carried is refused: " << std::strerror(errno) << "\n";
    refused.push_back(room);
  }
  return refused;
}

void MatchJournal::SyncIfDue(generic::DateTime now) {
  if (_unsynced.empty() || (now >= _lastSync && now - _lastSync < kSyncEvery)) return;
  // The files handed over last are still being synced: these wait for a later pass.
  if (_syncer->Busy()) return;
  _lastSync = now;
  for (const Guid& room : std::exchange(_unsynced, {})) {
    if (auto found = _open.find(room); found != _open.end()) _syncer->Hand(found->second.fd, false);
  }
}

void MatchJournal::GoOnFrom(const Guid& room, std::size_t whole) { _whole[room] = whole; }

std::vector<MatchJournal::Entry> MatchJournal::Load(const Guid& room, bool* readable,
                                                    std::size_t* whole) const {
  std::vector<Entry> entries;
  if (readable != nullptr) *readable = true;
  if (whole != nullptr) *whole = 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(FileOf(room), error);
  if (error) {
    if (readable != nullptr) *readable = !std::filesystem::exists(FileOf(room), error) && !error;
    return entries;
  }
  if (size > kMaxFileBytes) {
    std::cerr << "The match journal of room " << room.ToString() << " is past its bound (" << size
              << " bytes) and is not read\n";
    return entries;
  }
  std::ifstream in(FileOf(room), std::ios::binary);
  if (!in) {
    if (readable != nullptr) *readable = false;
    return entries;
  }
  // No more than the size seen is read, however the file grew since.
  ByteBuffer bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    auto length = static_cast<std::size_t>(GetInt(bytes.data() + at, 4));
    if (length < kFixed || at + 4 + length > bytes.size()) break;
    const std::uint8_t* p = bytes.data() + at + 4;
    Entry entry;
    entry.kind = static_cast<Entry::Kind>(p[0]);
    auto ticks = static_cast<std::int64_t>(GetInt(p + 1, 8));
    if (ticks < 0 || ticks > generic::DateTime::MaxTicks) break;
    entry.at = generic::DateTime(ticks);
    std::array<std::uint8_t, 16> client{};
    std::copy(p + 9, p + 25, client.begin());
    entry.client = Guid(client);
    entry.command = p[25];
    entry.shift = generic::TimeSpan(static_cast<std::int64_t>(GetInt(p + 26, 8)));
    entry.payload.assign(p + kFixed, p + length);
    entries.push_back(std::move(entry));
    at += 4 + length;
  }
  if (whole != nullptr) *whole = at;
  return entries;
}

bool MatchJournal::Has(const Guid& room) const { return std::filesystem::exists(FileOf(room)); }

std::vector<Guid> MatchJournal::Rooms() const {
  std::vector<Guid> rooms;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(_folder, error)) {
    if (file.path().extension() != ".journal") continue;
    if (auto room = Guid::TryParse(file.path().stem().string())) rooms.push_back(*room);
  }
  return rooms;
}

void MatchJournal::Forget(const Guid& room) {
  _pending.erase(room);
  _unsynced.erase(room);
  _whole.erase(room);
  Close(room);
  std::error_code ignored;
  std::filesystem::remove(FileOf(room), ignored);
}

}  // namespace orvik::local_server::match
