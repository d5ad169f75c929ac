#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orvik::ui {

// A small table of jokes that desktop and web builds write to the developer log after a siege won
// on a Saturday; phone builds never read it.
class EasterEgg {
 public:
  static constexpr const char* Path = "eggs";
  static constexpr const char* ResourcePath = "Config/eggs";

  // Where the table's text comes from: the asset "eggs", else the packaged "Config/eggs".
  using Source = std::function<std::optional<std::string>()>;
  static void SetSource(Source source);

  static std::map<std::string, std::string>& Data();
  static bool IsLoaded();
  // Reads the table once, on stationary platforms only; a text that is not a JSON object leaves it
  // unloaded, to be tried again.
  static void Load();
  // One joke chosen at random; false, with empty texts, when there is none.
  static bool GetRandom(std::string& key, std::string& value);
  // Forgets the table, for tests.
  static void Reset();
};

}  // namespace orvik::ui
