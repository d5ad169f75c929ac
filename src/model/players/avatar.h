// A player's portrait as screens draw it: a built-in icon, a picture of the backend, or the empty one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvik::platform {
class Texture;
}  // namespace orvik::platform

namespace orvik::model {

using AvatarTexture = std::function<std::shared_ptr<platform::Texture>()>;

class IAvatar {
 public:
  virtual ~IAvatar() = default;
  // The sprite of a built-in icon; empty for the other kinds.
  virtual const std::string& Icon() const = 0;
  // Gives the picture to draw for backend and empty portraits; none for a built-in icon.
  virtual const AvatarTexture& AvatarFunction() const = 0;
  virtual bool UseXelAvatar() const = 0;
  virtual const std::string& AnimatedAvatar() const = 0;
  virtual bool UseEmptyAvatar() const = 0;
};

struct Avatar final : IAvatar {
  Avatar() = default;
  // A backend picture; without a function, the empty portrait.
  explicit Avatar(AvatarTexture function);

  const std::string& Icon() const override { return icon; }
  const AvatarTexture& AvatarFunction() const override { return function; }
  bool UseXelAvatar() const override { return useXel; }
  const std::string& AnimatedAvatar() const override { return animated; }
  bool UseEmptyAvatar() const override { return empty; }

  std::string icon;
  AvatarTexture function;
  bool useXel = false;
  std::string animated;
  bool empty = false;
};

// The pictures of backend accounts, kept per size.
class IUserAvatarsCache {
 public:
  virtual ~IUserAvatarsCache() = default;
  virtual std::shared_ptr<platform::Texture> GetPlaceholder(bool big) = 0;
  // The account's picture; the placeholder until it has arrived or for a blank id.
  virtual std::shared_ptr<platform::Texture> GetUserAvatar(const std::string& accountId, bool big) = 0;
  // Fetches the missing pictures of many accounts in one call.
  virtual void PreloadUserAvatars(const std::vector<std::string>& accountIds, bool big) = 0;
};

}  // namespace orvik::model
