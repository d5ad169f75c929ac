#pragma once

#include <optional>
#include <string>

namespace orvik::onboarding {

// What the player chose in an onboarding game: a name, a portrait key and a flag code; any may be absent.
struct PlayerData {
  std::optional<std::string> Name;
  std::optional<std::string> Avatar;
  std::optional<std::string> Location;
};

}  // namespace orvik::onboarding
