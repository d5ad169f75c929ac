#pragma once

#include <string_view>
#include <vector>

#include "engine/device/quality_selector.h"
#include "platform/system/outcome.h"

namespace orvik::app {

// Reads the render quality levels of the content ("Configs/quality_levels.json"): per level its title,
// the engine preset, the target density and the target frame rate of each platform family. A level
// that does not read fails the whole list, naming the level.
platform::Outcome<std::vector<engine::QualityLevelData>> ParseQualityLevels(std::string_view json);
platform::Outcome<std::vector<engine::QualityLevelData>> LoadQualityLevels();

}  // namespace orvik::app
