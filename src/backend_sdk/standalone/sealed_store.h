#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::platform {
class Preferences;
}

namespace ostrel {

// Records that hold secrets, kept sealed in the preferences store under their key.
struct SealedStore {
  enum class State { Absent, Read, Unreadable };
  struct Record {
    State state = State::Absent;
    std::string text;
  };

  // A sealed record is unsealed; one in plain text (written by an older version) is read as it is.
  static Record Read(orvik::platform::Preferences& preferences, std::string_view key);
  // Seals the text under the key; false when no key store can be opened.
  static bool Write(orvik::platform::Preferences& preferences, std::string_view key, std::string_view text);
  // Moves the stored value to "<key>.damaged", so that a later write does not destroy it.
  static void SetAside(orvik::platform::Preferences& preferences, std::string_view key);
};

}  // namespace ostrel
