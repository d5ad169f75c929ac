#pragma once

#include <memory>
#include <optional>
#include <string>

#include "generic/time/date_time.h"

namespace orvik::platform {
class Texture;
}  // namespace orvik::platform

namespace ostrel {

// A texture that the game draws; its pixels stay readable so that the cache can fill it later.
using AvatarTexture = std::shared_ptr<orvik::platform::Texture>;

class TextureHolder;

// The texture handed out for one user at one placeholder size.
class ITextureHolder {
 public:
  virtual ~ITextureHolder() = default;
  virtual const AvatarTexture& Texture() const = 0;
  virtual const std::string& Id() const = 0;
  // Leaves its source and frees its texture at once.
  virtual void Dispose() = 0;
};

// One user's avatar address and the holders that show it.
class ITextureSource {
 public:
  virtual ~ITextureSource() = default;
  virtual bool IsOutdated() const = 0;
  virtual bool IsUrlInited() const = 0;
  // False, changing nothing, for an address no newer than the known one.
  virtual bool UpdateUrl(const std::optional<std::string>& url, orvik::generic::DateTime timestamp) = 0;
  virtual void StartLoading() = 0;
  virtual void Connect(TextureHolder& holder) = 0;
};

// The avatars of backend users at the sizes the screens ask for. Main thread only.
class IUsersAvatarsManager {
 public:
  virtual ~IUsersAvatarsManager() = default;
  // The texture shared by every caller asking for this user at the placeholder's size.
  virtual AvatarTexture GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder) = 0;
  // The signed-in player's texture at that size; it stays the same object when the player changes.
  virtual AvatarTexture GetLocalUserAvatar(const std::optional<std::string>& uid,
                                           const AvatarTexture& placeholder) = 0;
  virtual void RegisterUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                                     orvik::generic::DateTime timestamp) = 0;
  virtual void RegisterLocalUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                                          orvik::generic::DateTime timestamp) = 0;
  virtual bool IsUserAvatarUrlRegistred(const std::string& uid) const = 0;
  // Frees the holders of this texture, for every caller that got it.
  virtual void ReleaseUserAvatar(const AvatarTexture& texture) = 0;
};

}  // namespace ostrel
