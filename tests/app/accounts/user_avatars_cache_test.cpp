/*
 * Checks the avatar cache through a source that makes a picture per id and logs requests and
 * releases by id, so the tests read the cache's behaviour from those two lists. The cache owns the
 * source; a test that looks at releases after the cache is gone has them copied to a list of its
 * own. Placeholders come from static slots that a scene component fills when it starts and that
 * are empty again once its scene goes, so a frame has to run after the component is added and
 * again after its node is destroyed.
 */
#include "app/accounts/user_avatars_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/placeholder_collection.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "platform/host/headless_host.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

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
      // A picture this source did not make has no name, and at throws for it, so a placeholder
      // handed back by mistake fails the test.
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
  // A handle to each picture made, so that none is freed and its address, the key in names, cannot
  // come up again for another id.
  std::vector<Texture> kept;
};

std::string Id(int n) { return "user-" + std::to_string(n); }

// A scene holding a started placeholder collection, as the game's main scene does.
struct PlaceholderScene {
  platform::HeadlessHost host;
  platform::Node* node = nullptr;
  XELPlaceholderCollection* collection = nullptr;

  PlaceholderScene() {
    node = &host.GetWorld().CreateScene("Clicker").CreateRoot("XELPlaceholderCollection");
    collection = &node->AddComponent<XELPlaceholderCollection>();
    host.RunFrames(1);
  }
  // The body runs before the members are destroyed, so the frame that follows Destroy still has a
  // living host to run in.
  ~PlaceholderScene() {
    node->Destroy();
    host.RunFrames(1);
  }
};

TEST(UserAvatarsCache, TheLeastRecentlyUsedPictureGoesBackOncePastCapacityAndTheSizesKeepApart) {
  PlaceholderScene scene;
  auto owned = std::make_unique<CountingSource>();
  // Taken before the move; it stays valid because the cache keeps the source alive until the end
  // of the test.
  CountingSource& source = *owned;
  UserAvatarsCache cache(std::move(owned));
  for (int i = 0; i < static_cast<int>(UserAvatarsCache::Capacity); ++i) cache.GetUserAvatar(Id(i), true);
  EXPECT_TRUE(source.released.empty());
  const Texture first = cache.GetUserAvatar(Id(0), true);
  EXPECT_EQ(source.asked.size(), UserAvatarsCache::Capacity) << "a cached id is not asked again";
  // The cache is full, with 0 moved to the newest place, so this new id pushes out 1.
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
  // Expected are 1 from the big cache and 1, 2 and 3 from the small one. Sorting keeps the test
  // free of the order in which the two sizes are emptied.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{Id(1), Id(1), Id(2), Id(3)}))
      << "each cached picture once, the placeholders not at all";
}

TEST(UserAvatarsCache, BlankIdsGetTheScenesPlaceholdersWhichExistOnlyWhileTheCollectionLives) {
  UserAvatarsCache cache(std::make_unique<CountingSource>());
  EXPECT_EQ(cache.GetUserAvatar(" ", true), nullptr) << "no placeholder before the collection has started";
  // A batch still has an entry for its blank ids when there is no placeholder; without it at would
  // throw.
  EXPECT_EQ(cache.GetUserAvatars({"", "\t"}, false).at(""), nullptr);
  {
    PlaceholderScene scene;
    const Texture big = cache.GetUserAvatar("", true);
    const Texture small = cache.GetUserAvatar(" ", false);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(big, XELPlaceholderCollection::BigAvatarPlaceholder());
    EXPECT_EQ(small, XELPlaceholderCollection::SmallAvatarPlaceholder());
    EXPECT_EQ(big->Width(), XELPlaceholderCollection::BigSize);
    EXPECT_EQ(small->Width(), XELPlaceholderCollection::SmallSize);
  }
  EXPECT_EQ(cache.GetPlaceholder(true), nullptr) << "the textures go with the scene";
  EXPECT_EQ(cache.GetPlaceholder(false), nullptr);
}

TEST(UserAvatarsCache, AnUnreadablePlaceholderPictureFallsBackToTheDrawnPortraitOfItsSize) {
  platform::HeadlessHost host;
  platform::Node& node = host.GetWorld().CreateScene("Clicker").CreateRoot("XELPlaceholderCollection");
  // Kept inactive while the component is added, so that both paths are set before it can start and
  // read them.
  node.SetActive(false);
  XELPlaceholderCollection& collection = node.AddComponent<XELPlaceholderCollection>();
  collection.SetPlaceholders("no/such/avatar.png", "art/../../../etc/passwd");
  node.SetActive(true);
  host.RunFrames(1);
  ASSERT_NE(XELPlaceholderCollection::BigAvatarPlaceholder(), nullptr);
  ASSERT_NE(XELPlaceholderCollection::SmallAvatarPlaceholder(), nullptr);
  EXPECT_EQ(XELPlaceholderCollection::BigAvatarPlaceholder()->Width(), XELPlaceholderCollection::BigSize);
  EXPECT_EQ(XELPlaceholderCollection::SmallAvatarPlaceholder()->Height(),
            XELPlaceholderCollection::SmallSize);
  node.Destroy();
  host.RunFrames(1);
}

TEST(UserAvatarsCache, ThePackedArtsPortraitIsReadAtEachSizeAndAPathOutOfItsFolderIsNot) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("placeholder_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(root / "art" / "ui");
  const platform::Rgba8 gold{240, 200, 120, 255};
  ASSERT_TRUE(platform::Image(256, 256, gold).SavePng(root / "art" / "ui" / "portrait.png").Ok());
  // This file really exists beside the art folder, in plain red. A path that was allowed to climb
  // out would show red, so the fallback below cannot be put down to a missing file.
  ASSERT_TRUE(platform::Image(8, 8, platform::Rgba8{255, 0, 0, 255}).SavePng(root / "outside.png").Ok());

  platform::HeadlessHost host;
  platform::Node& node = host.GetWorld().CreateScene("Clicker").CreateRoot("XELPlaceholderCollection");
  XELPlaceholderCollection& collection = node.AddComponent<XELPlaceholderCollection>();
  collection.SetArtFolder(root / "art");
  // Names come without an extension: ui/portrait finds portrait.png, and ../outside would reach
  // outside.png.
  collection.SetPlaceholders("ui/portrait", "../outside");
  host.RunFrames(1);
  const auto& big = XELPlaceholderCollection::BigAvatarPlaceholder();
  const auto& small = XELPlaceholderCollection::SmallAvatarPlaceholder();
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big->KeptPixels(), nullptr);
  EXPECT_EQ(big->Width(), XELPlaceholderCollection::BigSize);
  // The portrait is one flat colour, so scaling it to the big size leaves the sampled pixel gold.
  EXPECT_EQ(big->KeptPixels()->At(128, 128), gold) << "the packed portrait";
  ASSERT_NE(small->KeptPixels(), nullptr);
  EXPECT_EQ(small->Width(), XELPlaceholderCollection::SmallSize);
  EXPECT_EQ(small->KeptPixels()->At(48, 48),
            ostrel::UsersAvatarsManager::DefaultPlaceholder().Resized(96, 96).At(48, 48))
      << "a path that climbs out of the art's folder is not read there";
  node.Destroy();
  host.RunFrames(1);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::app
