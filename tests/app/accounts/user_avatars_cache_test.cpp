#include "app/accounts/user_avatars_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend_sdk/core/users_avatars_manager.h"
#include "platform/image/image.h"

namespace orvik::app {
namespace {

using Texture = UserAvatarsCache::Texture;

// Makes one texture per asked id and remembers what it was asked and given back.
class CountingSource final : public IUserAvatarsSource {
 public:
  Texture GetUserAvatar(const std::string& id, const Texture&) override {
    asked.push_back(id);
    return Make(id);
  }
  std::vector<std::pair<std::string, Texture>> GetUserAvatars(const std::vector<std::string>& ids,
                                                              const Texture&) override {
    std::vector<std::pair<std::string, Texture>> avatars;
    for (const std::string& id : ids) {
      asked.push_back(id);
      avatars.emplace_back(id, Make(id));
    }
    return avatars;
  }
  void ReleaseUserAvatars(const std::vector<Texture>& textures) override {
    for (const Texture& texture : textures) {
      released.push_back(names.at(texture.get()));
      if (outliving) outliving->push_back(released.back());
    }
  }
  Texture Make(const std::string& id) {
    Texture texture = ostrel::UsersAvatarsManager::MakeTexture(platform::Image(2, 2));
    names[texture.get()] = id;
    kept.push_back(texture);
    return texture;
  }

  std::vector<std::string> asked;
  std::vector<std::string> released;
  // Also hears the releases, for a test that outlives the source.
  std::vector<std::string>* outliving = nullptr;
  std::map<const platform::Texture*, std::string> names;
  std::vector<Texture> kept;
};

std::string Id(int n) { return "user-" + std::to_string(n); }

TEST(UserAvatarsCache, TheLeastRecentlyUsedPictureGoesBackOncePastCapacityAndTheSizesKeepApart) {
  auto owned = std::make_unique<CountingSource>();
  CountingSource& source = *owned;
  UserAvatarsCache cache(std::move(owned));
  for (int i = 0; i < static_cast<int>(UserAvatarsCache::Capacity); ++i) cache.GetUserAvatar(Id(i), true);
  EXPECT_TRUE(source.released.empty());
  const Texture first = cache.GetUserAvatar(Id(0), true);
  EXPECT_EQ(source.asked.size(), UserAvatarsCache::Capacity) << "a cached id is not asked again";
  cache.GetUserAvatar(Id(1000), true);
  EXPECT_EQ(source.released, std::vector<std::string>{Id(1)}) << "the oldest, since 0 was used again";

  // A batch of cached ids releases nothing; one with new ids releases as many of the oldest.
  cache.GetUserAvatars({Id(2), Id(3), " ", ""}, true);
  EXPECT_EQ(source.released.size(), 1u);
  const auto batch = cache.GetUserAvatars({"", Id(2000), Id(2001)}, true);
  EXPECT_EQ(batch.size(), 3u) << "the blank ids share the placeholder under the empty text";
  EXPECT_EQ(batch.at(""), cache.GetPlaceholder(true));
  EXPECT_EQ(source.released, (std::vector<std::string>{Id(1), Id(4), Id(5)}));

  cache.GetUserAvatar(Id(0), false);
  EXPECT_EQ(source.asked.back(), Id(0)) << "the small cache is its own";
  EXPECT_EQ(cache.GetUserAvatar(Id(0), true), first);
  EXPECT_NE(cache.GetPlaceholder(false), cache.GetPlaceholder(true));
}

TEST(UserAvatarsCache, ClosingTheCacheHandsBackEveryPictureItHoldsOfBothSizes) {
  std::vector<std::string> released;
  {
    auto owned = std::make_unique<CountingSource>();
    owned->outliving = &released;
    UserAvatarsCache cache(std::move(owned));
    cache.GetUserAvatar(Id(1), true);
    cache.GetUserAvatars({Id(2), Id(3), " "}, false);
    cache.GetUserAvatar(Id(1), false);
    EXPECT_TRUE(released.empty());
  }
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{Id(1), Id(1), Id(2), Id(3)}))
      << "each cached picture once, the placeholders not at all";
}

}  // namespace
}  // namespace orvik::app
