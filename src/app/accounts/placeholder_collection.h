// The scene's two avatar placeholders, shown for players without a picture and for blank ids.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
  // The packed art's portrait of a player who has chosen no avatar, which the game's scene assigns.
  static constexpr std::string_view PackedPortrait = "ui/avatars/placeholder";

  // Null until a collection has started; they stay readable, as the avatar cache fills its textures
  // from them.
  static const Texture& BigAvatarPlaceholder();
  static const Texture& SmallAvatarPlaceholder();

  // The pictures that the scene would assign; read when the collection starts.
  void SetPlaceholders(std::string big, std::string small) {
    _bigAvatarPlaceholder = std::move(big);
    _smallAvatarPlaceholder = std::move(small);
  }
  // The folder of the art that the packing step rasterised, where a picture's path names "<path>.png".
  void SetArtFolder(std::filesystem::path folder) { _artFolder = std::move(folder); }

  void Start() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<XELPlaceholderCollection>& f);

 private:
  // The picture of that path at that size: the packed art's, else the content's; without one, the SDK's
  // default portrait.
  Texture Load(const std::string& path, int size) const;

  // Paths of the packed art or of PNG or JPEG pictures under the content; without one, the SDK's
  // default portrait.
  std::string _bigAvatarPlaceholder;
  std::string _smallAvatarPlaceholder;
  std::filesystem::path _artFolder;
  Texture _big;
  Texture _small;
};

}  // namespace orvik::app
