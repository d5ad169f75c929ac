// The scene's two avatar placeholders, shown for players without a picture and for blank ids.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/scene/component.h"

namespace orvik::platform {
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::app {

class XELPlaceholderCollection final : public platform::Component {
 public:
  using Texture = std::shared_ptr<platform::Texture>;
  static constexpr int BigSize = 256;
  static constexpr int SmallSize = 96;

  // Null until a collection has started; they stay readable, as the avatar cache fills its textures
  // from them.
  static const Texture& BigAvatarPlaceholder();
  static const Texture& SmallAvatarPlaceholder();

  // The content paths that the scene would assign; read when the collection starts.
  void SetPlaceholders(std::string big, std::string small) {
    _bigAvatarPlaceholder = std::move(big);
    _smallAvatarPlaceholder = std::move(small);
  }

  void Start() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<XELPlaceholderCollection>& f);

 private:
  // The picture of that content path, else the SDK's drawn portrait at that size.
  static Texture Load(const std::string& path, int size);

  // Content paths of PNG or JPEG pictures; without one, the drawn portrait.
  std::string _bigAvatarPlaceholder;
  std::string _smallAvatarPlaceholder;
  Texture _big;
  Texture _small;
};

}  // namespace orvik::app
