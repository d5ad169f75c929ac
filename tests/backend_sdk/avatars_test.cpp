/*
 * Tests how the avatars manager shares textures between callers and decides when to download a
 * picture. A scripted back-end records each requested download and leaves it open until the test
 * finishes it by index, so the state between request and answer can be checked. Finish also steps
 * the message queue, which delivers the outcome to the manager. Pictures are plain colours, so one
 * centre pixel tells which one a texture shows.
 */
#include "backend_sdk/core/users_avatars_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend_sdk/core/message_queue.h"
#include "platform/render/texture.h"

namespace ostrel {
namespace {

using orvik::generic::DateTime;
using orvik::platform::Image;
using orvik::platform::Rgba8;

// Hands out download tasks that the test finishes by hand.
class ScriptedBackend final : public IUsersAvatarsManagerBackend {
 public:
  // A download that the test finishes by hand.
  class HeldDownload final : public TaskBaseOf<Texture>, public IDownloadAvatarTask {
   public:
    // Both bases take part in starting: the task base does the work and the interface expects
    // itself back.
    IDownloadAvatarTask& Start() override {
      TaskBase::Start();
      return *this;
    }

   protected:
    // Does nothing, so a started download stays open until Finish ends it.
    void StartTask() override {}
  };
  struct Download {
    UserAvatarSourceType type;
    std::string uid;
    DateTime timestamp;
    std::shared_ptr<HeldDownload> task;
  };
  std::shared_ptr<IDownloadAvatarTask> DownloadingTask(UserAvatarSourceType type, const std::string& uid,
                                                       const std::optional<std::string>&,
                                                       DateTime timestamp) override {
    // No task is returned and nothing is recorded for an address kind that cannot be fetched, so
    // the download count stays the same.
    if (type == UserAvatarSourceType::Unknown) return nullptr;
    downloads.push_back({type, uid, timestamp, std::make_shared<HeldDownload>()});
    return downloads.back().task;
  }
  std::vector<Download> downloads;
};

class AvatarsTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process, and a callback left over from one test must not run
  // in the next.
  void TearDown() override { MessageQueue::Instance().Clear(); }

  static AvatarTexture Placeholder(int size) {
    return UsersAvatarsManager::MakeTexture(Image(size, size, Rgba8{10, 20, 30, 255}));
  }
  // No picture means a failed download. The step afterwards is needed because the outcome is
  // delivered through the message queue.
  void Finish(std::size_t download, std::optional<Rgba8> picture) {
    auto& task = backend->downloads.at(download).task;
    if (picture)
      task->FinishSuccessfully(std::make_shared<Image>(64, 64, *picture));
    else
      task->FinishUnsuccessfully("offline");
    MessageQueue::Instance().Step(0.1f);
  }
  // For a 64 by 64 texture this reads the pixel at 32, 32.
  static Rgba8 Centre(const AvatarTexture& texture) {
    const Image& pixels = *texture->Pixels();
    return pixels.At(pixels.Width() / 2, pixels.Height() / 2);
  }

  // Declared before the manager because the manager is constructed from it.
  std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
  UsersAvatarsManager avatars{backend};
  const DateTime monday = DateTime(2026, 3, 30);
};

constexpr Rgba8 Red{200, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 200, 255};

TEST_F(AvatarsTest, OneDownloadFillsEveryHolderOfAUserAndASmallerSizeCopiesIt) {
  // No address is known yet, so this request goes to the cache as download 0.
  AvatarTexture big = avatars.GetUserAvatar("u1", Placeholder(64));
  EXPECT_EQ(avatars.GetUserAvatar("u1", Placeholder(64)), big) << "same user, same size: one texture";
  AvatarTexture medium = avatars.GetUserAvatar("u1", Placeholder(48));
  EXPECT_NE(medium, big);
  avatars.RegisterUserAvatarUrl("u1", "https://pictures.example/u1.png", monday);
  ASSERT_EQ(backend->downloads.size(), 2u) << "the unknown address first, replaced by the known one";
  EXPECT_EQ(backend->downloads[0].type, UserAvatarSourceType::Cache);
  EXPECT_EQ(backend->downloads[1].type, UserAvatarSourceType::Web);
  // Download 0 was replaced when the address became known, so its late blue picture must not reach
  // the texture.
  Finish(0, Blue);
  EXPECT_NE(Centre(big), Blue) << "the replaced download is discarded";
  Finish(1, Red);
  EXPECT_EQ(Centre(big), Red);
  EXPECT_EQ(Centre(medium), Red);

  // The size 32 fits inside the loaded 48 and 64, so the picture is ready at once and the count
  // stays at two.
  AvatarTexture small = avatars.GetUserAvatar("u1", Placeholder(32));
  EXPECT_EQ(Centre(small), Red) << "copied from a loaded holder at least as large";
  // The size 128 is larger than any loaded holder, so it cannot be filled by a copy.
  avatars.GetUserAvatar("u1", Placeholder(128));
  EXPECT_EQ(backend->downloads.size(), 3u) << "a larger size downloads again";
}

TEST_F(AvatarsTest, ANewerAddressShowsTheIndicatorOverThePictureAndAFailureRestoresIt) {
  AvatarTexture avatar = avatars.GetUserAvatar("u1", Placeholder(64));
  avatars.RegisterUserAvatarUrl("u1", "https://pictures.example/a.png", monday);
  // Index 1 is the download for the registered address. Index 0 was the cache request made before
  // it.
  Finish(1, Red);
  avatars.RegisterUserAvatarUrl("u1", "https://pictures.example/a.png", monday);
  EXPECT_EQ(backend->downloads.size(), 2u) << "the same timestamp loads nothing";
  // The later timestamp starts the new download, as the repeated call above shows that an equal
  // one does not.
  avatars.RegisterUserAvatarUrl("u1", "https://pictures.example/b.png", monday.AddDays(1));
  ASSERT_EQ(backend->downloads.size(), 3u);
  EXPECT_NE(Centre(avatar), Red) << "the loading indicator is drawn over the picture";
  // The old picture has to survive under the indicator, or there would be nothing to restore here.
  Finish(2, std::nullopt);
  EXPECT_EQ(Centre(avatar), Red) << "a failure brings the picture back";
  avatars.GetUserAvatar("u1", Placeholder(64));
  EXPECT_EQ(backend->downloads.size(), 4u) << "and the next request tries again";
}

TEST_F(AvatarsTest, UnusablePlaceholdersUnsupportedAddressesAndReleases) {
  // A placeholder of 512 is not accepted, so the default one sets the texture's size.
  AvatarTexture huge = avatars.GetUserAvatar("u2", Placeholder(512));
  EXPECT_EQ(huge->Width(), UsersAvatarsManager::DefaultPlaceholder().Width());
  const auto unreadable = AvatarTexture(orvik::platform::Texture::FromImage(Image(8, 8)));
  EXPECT_EQ(avatars.GetUserAvatar("u3", unreadable)->Width(), UsersAvatarsManager::MaxSize);

  // Counted from here because the requests for u2 and u3 may have started downloads of their own.
  const std::size_t before = backend->downloads.size();
  avatars.RegisterUserAvatarUrl("u4", "ftp://pictures.example/u4.png", monday);
  AvatarTexture avatar = avatars.GetUserAvatar("u4", Placeholder(64));
  EXPECT_EQ(backend->downloads.size(), before) << "no task for an address kind the back-end cannot fetch";
  EXPECT_EQ(Centre(avatar), (Rgba8{10, 20, 30, 255})) << "the placeholder stays";
  avatars.GetUserAvatar("u4", Placeholder(64));
  EXPECT_EQ(backend->downloads.size(), before) << "and it is not tried again for that timestamp";

  // An address counts as registered even if it cannot be fetched, while asking for an avatar alone
  // registers nothing.
  EXPECT_TRUE(avatars.IsUserAvatarUrlRegistred("u4"));
  EXPECT_FALSE(avatars.IsUserAvatarUrlRegistred("u2"));
  avatars.ReleaseUserAvatar(avatar);
  // The test still holds the released texture, so a new one cannot reuse its address and the
  // comparison is sound.
  EXPECT_NE(avatars.GetUserAvatar("u4", Placeholder(64)), avatar) << "a release frees it for every caller";
}

TEST_F(AvatarsTest, TheLocalUsersTextureStaysTheSameWhenTheAccountChanges) {
  AvatarTexture local = avatars.GetLocalUserAvatar(std::nullopt, Placeholder(64));
  EXPECT_TRUE(backend->downloads.empty()) << "no local user yet";
  // The texture was handed out before any local user existed, and naming the user starts its
  // download.
  avatars.RegisterLocalUserAvatarUrl("me", "https://pictures.example/me.png", monday);
  ASSERT_EQ(backend->downloads.size(), 1u);
  Finish(0, Red);
  EXPECT_EQ(Centre(local), Red);
  // The timestamp is the same as before, but it belongs to another user, so a new download starts.
  avatars.RegisterLocalUserAvatarUrl("other", "https://pictures.example/other.png", monday);
  ASSERT_EQ(backend->downloads.size(), 2u);
  Finish(1, Blue);
  // Holders keep their pointer across the change of account, and just the pixels behind it are
  // replaced.
  EXPECT_EQ(avatars.GetLocalUserAvatar(std::nullopt, Placeholder(64)), local);
  EXPECT_EQ(Centre(local), Blue);
}

}  // namespace
}  // namespace ostrel
