#pragma once

#include <string>

#include "generic/routines/steps.h"

namespace orvik::app::absent {

// The shop's purchase controller is not in the game: the store is never initialised, so nothing is
// offered for real money and no price is published.
class UnbuiltInAppController final {
 public:
  UnbuiltInAppController() = delete;
  // Ends at once, leaving the store uninitialised.
  static generic::Steps InitializeAsync(std::string androidPublicKey, std::string platform,
                                        std::string currency);
};

}  // namespace orvik::app::absent
