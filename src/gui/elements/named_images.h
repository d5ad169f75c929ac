// The retained-mode image elements that show sprites by name or by index: a setter over a registry of
// named sprites that may arrive later, a switcher over a list, and a binding to the sprite search.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
struct Sprite;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui::elements {

class ImageSetter;

// Named sprites by lower-case name. A setter whose name is not here shows its placeholder and waits;
// adding the sprite later shows it on every waiting setter that still wants it.
class NamedSpriteManager {
 public:
  static constexpr std::string_view EmptySpriteName = "<empty>";

  static std::map<std::string, const platform::Sprite*, std::less<>>& Sprites();
  // Registers a sprite (it must outlive its use) and hands it to the setters waiting for its name.
  static void Add(std::string_view name, const platform::Sprite* sprite);
  static void Clear();
  // Shows the setter's named sprite, or clears it for no name, or shows its placeholder and waits.
  static void ResolveSprite(ImageSetter& image);
  // A sprite that arrived for `name`: shown when the image still exists, still hangs in a tree, still
  // wants that very name and is shown or set up while hidden.
  static void Resolve(const platform::Sprite* sprite, const generic::Ref<ImageSetter>& image,
                      const std::string& name);

 private:
  static std::vector<generic::Ref<ImageSetter>>& Waiting();
};

// Shows a sprite on the image of its node, scaled to fit and keeping its proportions.
void ShowSprite(platform::CanvasImage& image, const platform::Sprite* sprite);

// Shows the registry's sprite of a name, or a placeholder until it arrives.
class ImageSetter final : public platform::Component {
 public:
  std::string Placeholder;
  bool SetupInactive = false;

  std::string SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string_view value);
  bool Resolved() const { return _resolved; }
  // Forgets the name, clears the image and waits for nothing.
  ImageSetter& Clean();
  platform::CanvasImage* Image() const;

  void Awake() override;
  static void Describe(platform::Fields<ImageSetter>& f);

 private:
  friend class NamedSpriteManager;
  void Show(const platform::Sprite* sprite, bool resolved);

  std::string _spriteName;
  bool _resolved = false;
};

// Shows one sprite of a list by index; any index past the end shows the last one.
class ImageSwitcher final : public platform::Component {
 public:
  std::vector<std::string> Sprites;

  int Index() const { return _index; }
  void SetIndex(int value);
  int Count() const { return static_cast<int>(Sprites.size()); }
  ImageSwitcher& Clean();

  void Awake() override;
  static void Describe(platform::Fields<ImageSwitcher>& f);

 private:
  int _index = -1;
};

// Shows the sprite the search finds for a name; a missing one leaves the previous picture.
class ImgBind final : public platform::Component {
 public:
  const std::string& SpriteNm() const { return _spriteNm; }
  void SetSpriteNm(std::string value);

  void Awake() override;
  static void Describe(platform::Fields<ImgBind>& f);

 private:
  std::string _spriteNm;
};

}  // namespace orvik::gui::elements
