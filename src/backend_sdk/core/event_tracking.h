/*
 * Declares the interface through which the game hands session, custom, timed and purchase events
 * to a tracker. It holds no state, and each operation apart from the destructor is left to the
 * implementing class.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"

namespace ostrel {

// A forward declaration is enough for passing by reference; code that reads a purchase needs the
// full type.
struct Purchase;

// Carries the game's statistics events to the backend. Properties are a JSON object, or null for none.
class IEventTracker {
 public:
  using Props = orvik::generic::Json;

  virtual ~IEventTracker() = default;
  virtual void StartSession(const Props& props) = 0;
  virtual void EndSession(const Props& props) = 0;
  virtual void PauseSession(const Props& props) = 0;
  virtual void ResumeSession(const Props& props) = 0;
  virtual void TrackCustom(const std::string& eventName, const Props& props) = 0;
  // Each name travels with its own properties, and the vector keeps the order and allows repeated
  // names.
  virtual void TrackCustom(const std::vector<std::pair<std::string, Props>>& events) = 0;
  virtual void StartTimed(const std::string& eventName, const Props& props) = 0;
  virtual void EndTimed(const std::string& eventName, const Props& props) = 0;
  virtual void ItemPurchased(const std::string& productId, const std::string& orderId, float price,
                             const std::string& currency, const Props& props) = 0;
  virtual void ItemPurchased(const Purchase& purchase, const Props& props) = 0;
  virtual void Flush() = 0;
};

}  // namespace ostrel
