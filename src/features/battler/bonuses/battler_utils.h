// The texts of alliance groups that the battle screens and card infos share.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::localization {
class ILocalization;
}

namespace orvik::features::battler::battler_utils {

// The localised title of an alliance group: the key "ALLIANCE_NAME_" and the group id.
std::string GetAllianceGroupTitle(std::int32_t groupId, const localization::ILocalization& localization);

}  // namespace orvik::features::battler::battler_utils
