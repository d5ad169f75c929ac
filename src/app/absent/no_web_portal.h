#pragma once

#include "model/players/store_controllers.h"

namespace orvik::app::absent {

// The web portal's controller is not in the game: the portal never answers and gives no identity.
class NoWebPortal final : public model::IWebController {
 public:
  bool Initialized() const override { return false; }
  std::vector<std::pair<std::string, std::string>> ProviderData() const override { return {}; }
};

}  // namespace orvik::app::absent
