#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend_sdk/core/avatar_backend.h"
#include "backend_sdk/core/avatars.h"
#include "generic/time/date_time.h"
#include "platform/image/image.h"

namespace ostrel {

class TextureSource;

// One user's picture at one placeholder size: the texture handed to every caller who asks for that
// user at that size, showing the placeholder, then the picture, with the loading indicator drawn over
// it while a newer one is fetched.
class TextureHolder final : public ITextureHolder {
 public:
  TextureHolder(const std::string& uid, const orvik::platform::Image& placeholder,
                std::shared_ptr<const orvik::platform::Image> indicator);
  ~TextureHolder() override;
  TextureHolder(const TextureHolder&) = delete;
  TextureHolder& operator=(const TextureHolder&) = delete;

  const AvatarTexture& Texture() const override { return _texture; }
  const std::string& Id() const override { return _id; }
  int Width() const;
  int Height() const;
  bool IsPlaceholder() const { return _placeholder.has_value(); }
  // The picture shown or stashed under the indicator; none while the placeholder shows.
  const orvik::platform::Image* LoadedTexture() const;
  bool IsNotSmallerThan(const TextureHolder& other) const;

  void WriteTexture(const orvik::platform::Image* picture);
  void WriteLoadingIndicator();
  void RestoreTexture();
  void Dispose() override;

  TextureSource* Source = nullptr;

 private:
  orvik::platform::Image& Pixels() const;
  void Apply() const;

  AvatarTexture _texture;
  std::shared_ptr<const orvik::platform::Image> _loadingIndicator;
  std::optional<orvik::platform::Image> _placeholder;
  std::optional<orvik::platform::Image> _stash;
  std::string _id;
  std::string _logPrefix;
};

// One user's avatar address and the holders that show it; fetches a picture only when the shown one
// is older than the address.
class TextureSource final : public ITextureSource {
 public:
  TextureSource(std::string userId, IUsersAvatarsManagerBackend& backend);
  ~TextureSource() override;
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  const std::string& UserId() const { return _userId; }
  bool IsOutdated() const override;
  bool IsUrlInited() const override { return _urlInited; }
  bool UpdateUrl(const std::optional<std::string>& url, orvik::generic::DateTime timestamp) override;
  void StartLoading() override;
  void Connect(TextureHolder& holder) override;
  void Disconnect(TextureHolder& holder);

 private:
  struct TaskProxy {
    TextureSource* source;
    orvik::generic::DateTime timestamp;
    std::optional<std::string> url;
  };

  void SetLocalTimestamp(std::optional<orvik::generic::DateTime> timestamp);
  void OnTaskFinish(ITaskOf<Texture>& task, orvik::generic::DateTime timestamp);
  void DetachProxy();

  std::int32_t _sourceId;
  std::string _userId;
  std::optional<std::string> _url;
  orvik::generic::DateTime _remoteTimestamp;
  std::optional<orvik::generic::DateTime> _localTimestamp;
  std::shared_ptr<TaskProxy> _taskProxy;
  std::vector<TextureHolder*> _holders;
  IUsersAvatarsManagerBackend& _backend;
  std::string _logPrefix;
  bool _urlInited = false;
};

// The avatars of backend users at the sizes the screens ask for: one shared texture per user and
// placeholder size, filled from one download per picture timestamp. Main thread only.
class UsersAvatarsManager final : public IUsersAvatarsManager {
 public:
  static constexpr int MaxSize = 256;

  explicit UsersAvatarsManager(std::shared_ptr<IUsersAvatarsManagerBackend> backend);
  ~UsersAvatarsManager() override;

  // Shown for a missing or unusable placeholder, and the indicator drawn while a picture loads.
  static const orvik::platform::Image& DefaultPlaceholder();
  static const orvik::platform::Image& LoadingIndicator();
  // A texture whose pixels the cache can read, as placeholders must be.
  static AvatarTexture MakeTexture(const orvik::platform::Image& image);

  AvatarTexture GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder) override;
  AvatarTexture GetLocalUserAvatar(const std::optional<std::string>& uid,
                                   const AvatarTexture& placeholder) override;
  void RegisterUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                             orvik::generic::DateTime timestamp) override;
  void RegisterLocalUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                                  orvik::generic::DateTime timestamp) override;
  bool IsUserAvatarUrlRegistred(const std::string& uid) const override;
  void ReleaseUserAvatar(const AvatarTexture& texture) override;

 private:
  struct HolderKey {
    std::string uid;
    std::uint32_t size;
    bool operator==(const HolderKey&) const = default;
  };
  struct HolderKeyHash {
    std::size_t operator()(const HolderKey& key) const {
      return std::hash<std::string>()(key.uid) ^ std::hash<std::uint32_t>()(key.size);
    }
  };

  // The placeholder's pixels, or the default placeholder's when it is missing or unusable.
  const orvik::platform::Image& CheckedPlaceholder(const AvatarTexture& placeholder) const;
  std::shared_ptr<const orvik::platform::Image> Indicator(const orvik::platform::Image& placeholder);
  TextureHolder& RegisterTextureHolder(const std::string& uid, const orvik::platform::Image& placeholder);
  TextureSource& RegisterTextureSource(const std::string& uid);

  std::shared_ptr<IUsersAvatarsManagerBackend> _backend;
  std::unordered_map<HolderKey, std::unique_ptr<TextureHolder>, HolderKeyHash> _avatars;
  std::unordered_map<std::string, std::unique_ptr<TextureSource>> _sources;
  std::unordered_map<std::uint32_t, std::shared_ptr<const orvik::platform::Image>> _loadingIndicators;
  std::unordered_map<std::uint32_t, std::unique_ptr<TextureHolder>> _localUserTextureHolders;
  std::optional<std::string> _localUserUid;
};

}  // namespace ostrel
