#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::platform {

// The device's key/value preferences: 32-bit integers, floats and texts under text keys, kept in memory
// and written to one small text file by Save, atomically. Each key holds one value of one type; reading
// it as another type gives the default. Safe to use from any thread.
class Preferences {
 public:
  // A store over `file`; nothing is read until Load.
  explicit Preferences(std::filesystem::path file);

  // The game's store: the preferences file of the current folders, loaded at first use and again
  // whenever the current folders have moved to another file.
  static Preferences& Shared();

  // Replaces the values with the file's. A missing file is an empty store. Lines that can't be read are
  // skipped and reported in the error, which names the file; the lines that could be read are kept.
  Status Load();
  // Moves the store to another file and loads that file's values in place of its own.
  Status Reopen(std::filesystem::path file);
  // Writes every value to the file, replacing it as one step.
  Status Save();

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;
  // Whether anything changed since the last Load or Save.
  bool HasUnsavedChanges() const;

  // The file's text form of the values, and reading it back (the parts used by Load and Save).
  std::string ToText() const;
  Status ReadText(std::string_view text, std::string_view source);

  std::filesystem::path File() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  void Set(std::string_view key, Value value);
  std::string ToTextLocked() const;

  std::filesystem::path _file;
  mutable std::mutex _lock;
  std::map<std::string, Value, std::less<>> _values;
  bool _changed = false;
};

}  // namespace orvik::platform
