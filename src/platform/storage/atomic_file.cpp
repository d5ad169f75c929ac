/*
 * Replaces and reads whole files, returning failures as errors that carry the system's reason. A
 * write follows a fixed order: make the folder, create a uniquely named temporary beside the
 * target, write, sync, close, rename, then sync the folder. The target is untouched until the
 * rename, so a failure before it only has to remove the temporary. Reads collect chunks under a
 * size cap, and the text form builds on the byte form.
 */
#include "platform/storage/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::platform {
namespace {

std::string Describe(int error) { return std::strerror(error); }

// Closes a descriptor when the scope ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return _fd; }
  bool Valid() const { return _fd >= 0; }
  // Forgets the descriptor even when close fails, so a second call returns 0 and the destructor
  // can't close a number the system has since given to another file.
  int Close() {
    if (_fd < 0) return 0;
    int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, ByteView bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the data, so each pass resumes at `done`: if 4 of 10 bytes were
    // taken, the next call offers 6 from offset 4. EINTR means a signal came before anything was
    // written, and the call is repeated.
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Stays in the target's own folder because rename can't cross file systems. The counter keeps
// concurrent writes of one process apart: for "save.txt" in process 812 the first name is
// "save.txt.tmp-812-0", the next ends in 1.
std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name = path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
  return path.parent_path() / name;
}

}  // namespace

Status CreateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error{"Can't create the folder '" + folder.string() + "': " + error.message()};
  return {};
}

Status WriteFileAtomically(const std::filesystem::path& path, ByteView bytes, mode_t mode) {
  // A bare file name has an empty parent; "." gives the folder sync at the end something to open.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (auto made = CreateFolders(folder); !made) return made;

  const std::filesystem::path temporary = TemporaryPath(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0 && errno == EEXIST) {
    // The name holds this process's id and its own count, so a file already there was left by an
    // earlier process of the same id that died mid-write: it is no one's, and goes.
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  }
  FileDescriptor file(fd);
  if (!file.Valid()) {
    return Error{"Can't create '" + temporary.string() + "' to write '" + path.string() +
                 "': " + Describe(errno)};
  }
  // The error number comes in as an argument, read before close and unlink can overwrite errno.
  auto fail = [&](const char* step, int error) -> Status {
    file.Close();
    ::unlink(temporary.c_str());
    return Error{std::string("Can't ") + step + " '" + path.string() + "': " + Describe(error)};
  };
  int error = 0;
  if (!WriteAll(file.Get(), bytes, error)) return fail("write", error);
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(file.Get()) != 0) return fail("sync", errno);
  if (file.Close() != 0) return fail("close", errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int renameError = errno;
    ::unlink(temporary.c_str());
    return Error{"Can't replace '" + path.string() + "': " + Describe(renameError)};
  }
  // The rename is only durable once the folder's entry is on disk.
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Valid()) ::fsync(directory.Get());
  return {};
}

Outcome<Bytes> ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return Error{"Can't open '" + path.string() + "': " + Describe(errno)};
  struct stat info{};
  if (::fstat(file.Get(), &info) != 0) return Error{"Can't read '" + path.string() + "': " + Describe(errno)};
  // Opening a folder read-only succeeds, so the type is checked here.
  if (!S_ISREG(info.st_mode)) return Error{"'" + path.string() + "' is not a file"};
  // Refuses an oversized file before reserving memory for it; exactly `maxBytes` is accepted.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return Error{"'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes"};
  }
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{"Can't read '" + path.string() + "': " + Describe(errno)};
    }
    if (got == 0) break;
    // The file may grow while it is read; the cap holds for what is actually read.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Error{"'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes"};
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

Outcome<std::string> ReadTextFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  auto bytes = ReadWholeFile(path, maxBytes);
  if (!bytes) return Error{bytes.ErrorText()};
  return std::string(AsText(*bytes));
}

}  // namespace orvik::platform
