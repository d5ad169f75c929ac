// The rarity styles of loot as the theme lists them: the text colour, the darkening of frames and the
// name of each rarity id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/math/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class TemplateLibrary;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::model {
class LootRarity;
}

namespace orvik::features::loot {

struct RarityStyle {
  std::int32_t id = 0;
  generic::Color color{1, 1, 1, 1};
  float intensity = 0;
  std::string nameKey;
  static void Describe(platform::Fields<RarityStyle>& f);
};

// The list of styles that a theme template carries.
class LootRarityStyles final : public platform::Component {
 public:
  std::vector<RarityStyle> styles;
  static void Describe(platform::Fields<LootRarityStyles>& f);
};

// Fills the rarity table from the template "loot/rarity_styles"; false, leaving the table as it was,
// when the template or its list is missing.
bool LoadRarityStyles(platform::TemplateLibrary& library, model::LootRarity& rarity);

}  // namespace orvik::features::loot
