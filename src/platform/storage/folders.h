#pragma once

#include <filesystem>

namespace orvik::platform {

// Where the game keeps its files on this device: persistent data, preferences, caches and scratch files.
//
// By default the folders follow the XDG base directories ($XDG_DATA_HOME/gloomdelver and so on, with the
// usual fallbacks under $HOME). Tests and tools put all of them under one root of their own instead.
struct Folders {
  std::filesystem::path data;    // persistent data: downloads, bundles, logs, the key file
  std::filesystem::path config;  // the preferences file
  std::filesystem::path cache;   // what can be fetched again
  std::filesystem::path temp;    // scratch files of this run

  // The XDG folders of the current user, read from the environment.
  static Folders FromEnvironment();
  // All four folders under one root: root/data, root/config, root/cache, root/temp.
  static Folders UnderRoot(const std::filesystem::path& root);

  // The folders in use; FromEnvironment() until SetCurrent is called.
  static Folders Current();
  static void SetCurrent(Folders folders);

  // The preferences file inside config.
  std::filesystem::path PreferencesFile() const { return config / "preferences.txt"; }
};

// Sets the current folders for the life of a scope and restores the previous ones after it.
class ScopedFolders {
 public:
  explicit ScopedFolders(Folders folders);
  ~ScopedFolders();
  ScopedFolders(const ScopedFolders&) = delete;
  ScopedFolders& operator=(const ScopedFolders&) = delete;

 private:
  Folders _previous;
};

}  // namespace orvik::platform
