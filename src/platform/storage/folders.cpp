/*
 * Works out where the game's data, preferences, cache and scratch files go, and keeps one
 * process-wide choice behind a mutex. The choice is read from the environment on first use unless
 * it was set earlier; a scoped override saves it, replaces it and puts it back. Nothing here
 * creates the folders.
 */
#include "platform/storage/folders.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include <unistd.h>

namespace orvik::platform {
namespace {

constexpr const char* kGameFolder = "gloomdelver";

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  return std::filesystem::temp_directory_path();
}

// An XDG variable counts only when it holds an absolute path, as the XDG base-directory rules say.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  return HomeFolder() / fallback;
}

std::mutex& CurrentLock() {
  static std::mutex lock;
  return lock;
}

std::optional<Folders>& CurrentSlot() {
  static std::optional<Folders> current;
  return current;
}

}  // namespace

Folders Folders::FromEnvironment() {
  Folders folders;
  folders.data = XdgFolder("XDG_DATA_HOME", ".local/share") / kGameFolder;
  folders.config = XdgFolder("XDG_CONFIG_HOME", ".config") / kGameFolder;
  folders.cache = XdgFolder("XDG_CACHE_HOME", ".cache") / kGameFolder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    folders.temp = std::filesystem::path(runtime) / kGameFolder;
  } else {
    // The temporary directory may be shared between users, so the user id keeps them apart, as in
    // "gloomdelver-1000".
    folders.temp =
        std::filesystem::temp_directory_path() / (std::string(kGameFolder) + "-" + std::to_string(getuid()));
  }
  return folders;
}

Folders Folders::UnderRoot(const std::filesystem::path& root) {
  return Folders{root / "data", root / "config", root / "cache", root / "temp"};
}

// Returns a copy, so the caller holds no reference into the slot once the lock is released.
Folders Folders::Current() {
  std::lock_guard guard(CurrentLock());
  auto& slot = CurrentSlot();
  if (!slot) slot = FromEnvironment();
  return *slot;
}

void Folders::SetCurrent(Folders folders) {
  std::lock_guard guard(CurrentLock());
  CurrentSlot() = std::move(folders);
}

// Current() releases the lock before SetCurrent takes it. Nested scopes must end in reverse order
// for the right folders to come back.
ScopedFolders::ScopedFolders(Folders folders) : _previous(Folders::Current()) {
  Folders::SetCurrent(std::move(folders));
}

ScopedFolders::~ScopedFolders() { Folders::SetCurrent(std::move(_previous)); }

}  // namespace orvik::platform
