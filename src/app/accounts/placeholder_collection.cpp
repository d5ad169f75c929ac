/*
 * Loads two avatar placeholders when the scene component starts and publishes them through
 * function-local statics that the rest of the game reads. Each picture comes from the packed art,
 * then from the packaged resources, and finally from the SDK's default portrait. The component
 * also keeps its own pointers, so that on destruction it can tell whether the published textures
 * are still its own.
 */
#include "app/accounts/placeholder_collection.h"

#include <filesystem>

#include "backend_sdk/core/users_avatars_manager.h"
#include "framework/core/logger.h"
#include "platform/assets/packaged_resources.h"
#include "platform/image/image.h"
#include "platform/templates/fields.h"

namespace orvik::app {

namespace {

// Created empty on first use and returned by reference, so Start and OnDestroy can replace what
// the accessors show.
XELPlaceholderCollection::Texture& Big() {
  static XELPlaceholderCollection::Texture texture;
  return texture;
}

XELPlaceholderCollection::Texture& Small() {
  static XELPlaceholderCollection::Texture texture;
  return texture;
}

// A relative path that never climbs out of the folder it is read in.
bool StaysInside(const std::string& path) {
  const std::filesystem::path relative(path);
  // Joining an absolute path to a folder would discard the folder, so such paths are refused. The
  // loop below compares whole components: "a/../b" is refused although it ends inside, while
  // "a..b" is an ordinary name.
  if (relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

const XELPlaceholderCollection::Texture& XELPlaceholderCollection::BigAvatarPlaceholder() { return Big(); }
const XELPlaceholderCollection::Texture& XELPlaceholderCollection::SmallAvatarPlaceholder() {
  return Small();
}

XELPlaceholderCollection::Texture XELPlaceholderCollection::Load(const std::string& path, int size) const {
  // Both sides must match for an image to be used as it is: at size 256, a 256 by 128 image is
  // resized.
  const auto sized = [size](const platform::Image& image) {
    return ostrel::UsersAvatarsManager::MakeTexture(
        image.Width() == size && image.Height() == size ? image : image.Resized(size, size));
  };
  const platform::Image& portrait = ostrel::UsersAvatarsManager::DefaultPlaceholder();
  if (path.empty()) return sized(portrait);
  if (!_artFolder.empty() && StaysInside(path)) {
    // "ui/avatars/placeholder" becomes "ui/avatars/placeholder.png" under the art folder, while
    // the resource lookup further down takes the path without the added suffix.
    const std::filesystem::path packed = _artFolder / (path + ".png");
    if (std::filesystem::exists(packed)) {
      auto image = platform::Image::Load(packed);
      if (image.Ok()) return sized(image.Value());
      framework::Logger::LogWarning("[XELPlaceholderCollection] " + image.ErrorText());
      // A packed file that exists but cannot be loaded ends in the default portrait; only a
      // missing one falls through to the resources.
      return sized(portrait);
    }
  }
  auto bytes = platform::PackagedResources::Load(path);
  if (bytes.Ok()) {
    auto image = platform::Image::Decode(bytes.Value(), path);
    if (image.Ok()) return sized(image.Value());
    framework::Logger::LogWarning("[XELPlaceholderCollection] " + image.ErrorText());
  } else {
    framework::Logger::LogWarning("[XELPlaceholderCollection] " + bytes.ErrorText());
  }
  return sized(portrait);
}

// Paths and art folder are read here, so they must be set before; later changes do not reload
// anything.
void XELPlaceholderCollection::Start() {
  _big = Load(_bigAvatarPlaceholder, BigSize);
  _small = Load(_smallAvatarPlaceholder, SmallSize);
  Big() = _big;
  Small() = _small;
}

void XELPlaceholderCollection::OnDestroy() {
  // The textures go with the scene that assigned them, unless a later collection has replaced them.
  if (_big != nullptr && Big() == _big) Big().reset();
  // If a second collection starts before the first is destroyed, the pointers differ and the newer
  // texture stays published.
  if (_small != nullptr && Small() == _small) Small().reset();
  _big.reset();
  _small.reset();
}

// The art folder is not a described field and comes only through SetArtFolder.
void XELPlaceholderCollection::Describe(platform::Fields<XELPlaceholderCollection>& f) {
  f.Optional("bigAvatarPlaceholder", &XELPlaceholderCollection::_bigAvatarPlaceholder)
      .Optional("smallAvatarPlaceholder", &XELPlaceholderCollection::_smallAvatarPlaceholder);
}

}  // namespace orvik::app
