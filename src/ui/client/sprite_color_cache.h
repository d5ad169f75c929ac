#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::ui {

// One named colour of a `SpriteColorCache`.
struct SpriteColor {
  std::string Name;
  platform::Color Color = platform::colors::White;
  static void Describe(platform::Fields<SpriteColor>& f);
};

// A table of named colours that a screen's template fills (tier and alliance colours, bonus lists,
// card frames) and its code looks up by name.
class SpriteColorCache : public platform::Component {
 public:
  // Name to colour, built from the list on first use.
  const std::unordered_map<std::string, platform::Color>& Colors() const;
  std::size_t Count() const { return colors.size(); }
  platform::Color GetColor(std::string_view name) const { return GetColor(name, platform::colors::White); }
  // The colour stored under `name`, or `def` for an empty or unknown name.
  platform::Color GetColor(std::string_view name, platform::Color def) const;

  static void Describe(platform::Fields<SpriteColorCache>& f);

  std::string filter;  // kept for the authoring of the list; never read
  std::vector<SpriteColor> colors;

 private:
  mutable std::unordered_map<std::string, platform::Color> _colors;
  mutable bool _built = false;
};

}  // namespace orvik::ui
