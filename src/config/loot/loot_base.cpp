/*
 * Normalises the shown texts of a loot item, so that blank or duplicate ones take no string of
 * their own and the getters fall back instead.
 */
#include "config/loot/loot_base.h"

#include "config/tables/cell_text.h"

namespace orvik::config {
namespace {

std::optional<std::string> Present(std::string_view text) {
  if (cell_text::IsBlank(text)) return std::nullopt;
  return std::string(text);
}

}  // namespace

LootDescriptionData::LootDescriptionData(std::string_view name, std::string_view description,
                                         std::string_view smallIcon, std::string_view icon,
                                         std::string_view previewIcon, int32_t rarity)
    : _name(Present(name)),
      _description(Present(description)),
      _smallIcon(Present(smallIcon)),
      _icon(Present(icon)),
      _previewIcon(Present(previewIcon)),
      _rarity(rarity) {
  // The icon's getter value is unchanged by this, as SmallIconID falls back to the icon.
  if (_smallIcon && _smallIcon == _icon) _smallIcon.reset();
  if (_previewIcon && _previewIcon == _icon) _previewIcon.reset();
}

// One lasting empty string lets the getters return references even for absent texts.
const std::string& LootDescriptionData::Blank() {
  static const std::string blank;
  return blank;
}

}  // namespace orvik::config
