/*
 * Binds a list of named colours to template fields and answers lookups by name through a map. The
 * list has to be complete before the first lookup, because the map is built once and later changes
 * to the list do not reach it.
 */
#include "ui/client/sprite_color_cache.h"

#include "platform/templates/fields.h"

namespace orvik::ui {

void SpriteColor::Describe(platform::Fields<SpriteColor>& f) {
  f.Required("name", &SpriteColor::Name).Required("color", &SpriteColor::Color);
}

const std::unordered_map<std::string, platform::Color>& SpriteColorCache::Colors() const {
  if (!_built) {
    _built = true;
    // The names are unique; should one repeat, its first colour stands.
    for (const SpriteColor& entry : colors) _colors.emplace(entry.Name, entry.Color);
  }
  return _colors;
}

platform::Color SpriteColorCache::GetColor(std::string_view name, platform::Color def) const {
  if (name.empty()) return def;
  const auto& all = Colors();
  // The map is keyed by string, so the view is copied into one for the search.
  auto found = all.find(std::string(name));
  return found == all.end() ? def : found->second;
}

void SpriteColorCache::Describe(platform::Fields<SpriteColorCache>& f) {
  f.Optional("filter", &SpriteColorCache::filter).Optional("colors", &SpriteColorCache::colors);
}

}  // namespace orvik::ui
