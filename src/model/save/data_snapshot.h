#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::model {

// A state object that converts to and from a string-keyed dictionary.
class IDictSerializable {
 public:
  virtual ~IDictSerializable() = default;
  // Overwrites the fields it reads; a value that is not an object changes nothing.
  virtual void FillFromDict(const generic::Json& dict) = 0;
  // A new dictionary on every call.
  virtual generic::Json ToDict() const = 0;
};

// A save snapshot, filed under its save path in the save state.
class IDataSnapshot : public IDictSerializable {
 public:
  virtual std::string SavePath() const = 0;
};

namespace save_paths {
inline constexpr const char* UserData = "usr_data";
inline constexpr const char* Pvp = "pvp";
inline constexpr const char* Settings = "stngs";
inline constexpr const char* Statistics = "stats";
inline constexpr const char* Offers = "offers";
inline constexpr const char* ClanArena = "clan_arena";
}  // namespace save_paths

}  // namespace orvik::model
