#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
struct Sprite;
}

namespace orvik::gui {

// A titled list of sprites that a scene holds for the sprite lookup.
struct SpriteList {
  std::string Title;
  std::vector<const platform::Sprite*> Sprites;

  // The sprite of that name; a lower-case query also finds a name written with capitals.
  const platform::Sprite* Get(std::string_view name) const;
};

// A scene's named sprite lists, searched by the sprite lookup and registered with it on waking.
class SpriteStorage final : public platform::Component {
 public:
  bool RegisterOnAwake = true;
  std::vector<SpriteList> SpriteLists;

  void Awake() override;
  void OnDestroy() override;
  static const platform::Sprite* GetSprite(std::string_view name);

  static void Describe(platform::Fields<SpriteStorage>& f) {
    f.Optional("registerOnAwake", &SpriteStorage::RegisterOnAwake);
  }
};

}  // namespace orvik::gui
