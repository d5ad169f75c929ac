#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/players/avatar.h"

namespace orvik::app {

// The backend's avatars as the cache asks for them; by default the SDK's users manager.
class IUserAvatarsSource {
 public:
  using Texture = std::shared_ptr<platform::Texture>;
  virtual ~IUserAvatarsSource() = default;
  virtual Texture GetUserAvatar(const std::string& id, const Texture& placeholder) = 0;
  virtual std::vector<std::pair<std::string, Texture>> GetUserAvatars(const std::vector<std::string>& ids,
                                                                      const Texture& placeholder) = 0;
  virtual void ReleaseUserAvatars(const std::vector<Texture>& textures) = 0;
};

// The avatars of other players by backend user id, in two bounded caches (big and small) that hand the
// least recently used pictures back to the users manager once they grow past their capacity.
class UserAvatarsCache final : public model::IUserAvatarsCache {
 public:
  using Texture = IUserAvatarsSource::Texture;
  static constexpr std::size_t Capacity = 96;

  // Without a source, the SDK's users manager, once the SDK is ready.
  explicit UserAvatarsCache(std::unique_ptr<IUserAvatarsSource> source = nullptr);
  // Hands every cached picture back, so that the SDK frees what this game held.
  ~UserAvatarsCache() override;
  UserAvatarsCache(const UserAvatarsCache&) = delete;
  UserAvatarsCache& operator=(const UserAvatarsCache&) = delete;

  // The scene's placeholder of that size; null until the placeholder collection has started.
  Texture GetPlaceholder(bool big) override;
  Texture GetUserAvatar(const std::string& accountId, bool big) override;
  void PreloadUserAvatars(const std::vector<std::string>& accountIds, bool big) override {
    GetUserAvatars(accountIds, big);
  }
  // The pictures by id; a blank id gets the placeholder under the empty text.
  std::map<std::string, Texture> GetUserAvatars(const std::vector<std::string>& ids, bool big);

 private:
  struct Cache {
    std::map<std::string, Texture> textures;
    std::map<std::string, std::int64_t> order;
  };

  std::int64_t GetOrder() { return ++_currentOrder; }
  // Hands back the oldest pictures, stamped before `stamp`, that the cache holds beyond its capacity.
  void TryRelease(bool big, std::int64_t stamp);
  Cache& Of(bool big) { return big ? _big : _small; }

  std::unique_ptr<IUserAvatarsSource> _source;
  Cache _big;
  Cache _small;
  std::int64_t _currentOrder = 0;
};

}  // namespace orvik::app
