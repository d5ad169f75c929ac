// The link-account panel as the link commands and tasks reach it.
#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// How a link attempt failed.
ORVIK_ENUM(LinkTaskError, std::int32_t, None = 0, Invalid = 1, Expired = 2, Forbidden = 3, Banned = 4)

// Shows the sources offered and linked, and the errors of a link by code.
class ILinkAccountMediator {
 public:
  virtual ~ILinkAccountMediator() = default;
  // Shows the offered sources again, each marked linked or not; nothing while the panel is closed.
  virtual void Update() = 0;
  virtual void OnLinkByCodeError(LinkTaskError error) = 0;
};

}  // namespace orvik::model
