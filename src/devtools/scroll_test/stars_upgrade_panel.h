#pragma once

#include "platform/scene/component.h"

namespace orvik::devtools {

// A component of the test scenes that holds nothing and does nothing.
class StarsUpgradePanel final : public platform::Component {};

}  // namespace orvik::devtools
