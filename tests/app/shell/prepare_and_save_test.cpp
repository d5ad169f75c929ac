/*
 * Runs PrepareAndSaveCommand against a stub validation controller and a fresh preferences folder,
 * then checks two results: the value found in the preferences file and the flushes requested. The
 * fixture hands the same stub to the command directly and through the container. Each test sets up
 * its state first, since Run builds and executes a new command on the spot.
 */
#include <gtest/gtest.h>

#include "app/shell/quit_commands.h"
#include "app/support/headless_game.h"
#include "core/gameplay/gameplay_params.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/split/platform_split.h"
#include "framework/container/container.h"
#include "model/notifications/local_notifications_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"

namespace orvik::app {
namespace {

struct Sync final : net::IValidationController {
  bool connected = false;
  // One entry per FlushImmediately call, holding its addSaveEvent argument, so both the number of
  // flushes and their kind can be checked.
  std::vector<bool> flushes;
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  bool InFlushing() const override { return false; }
  bool Connected() const override { return connected; }
  void ClearEvents(const std::string&) override {}
  generic::Steps Flush(bool, ResultHandler, bool) override { co_return; }
  void FlushImmediately(bool addSaveEvent) override { flushes.push_back(addSaveEvent); }
  const net::ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  void SetConnected(bool value) override { connected = value; }
  const net::ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }
};

// Notifications wanted, but the device's service fails when asked about them.
struct FailingNotifications final : model::ILocalNotificationsController {
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  model::ILocalNotifications2& Notifications() override {
    throw std::runtime_error("no notification service");
  }
  void ResetNotifications() override {}
};

class PrepareAndSaveTest : public ::testing::Test {
 protected:
  PrepareAndSaveTest() {
    // The platform is static state that outlives the fixture, so the destructor sets it again for
    // whatever test runs next.
    engine::SplitBase::SetPlatform(engine::Platform::GPlay);
    container.RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<net::IValidationController>(sync);
  }
  ~PrepareAndSaveTest() override { engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone); }

  void Run() {
    auto command = std::make_shared<PrepareAndSaveCommand>();
    command->Services = &container;
    command->ValidationController = &sync;
    command->Execute(true);
  }
  // What the preferences file on disk holds.
  std::int32_t Stored(std::string_view key) {
    // A separate Preferences object loads the file anew, so a value that is only in the shared
    // cache does not count as stored.
    platform::Preferences disk(platform::Folders::Current().PreferencesFile());
    (void)disk.Load();
    // A missing key reads as -1, which differs from the 1 the test writes.
    return disk.GetInt(key, -1);
  }

  // Declared first, so the fresh folder is in place before the other members are built and until
  // they are destroyed.
  platform::ScopedFolders folders{platform::Folders::UnderRoot(testing::HeadlessGame::FreshFolder("prefs"))};
  FailingNotifications notifications;
  core::GameplayParams params;
  framework::Container container;
  Sync sync;
};

TEST_F(PrepareAndSaveTest, PreferencesReachTheDiskEvenWithoutASessionAndNothingIsFlushed) {
  engine::PlayerPrefsWithCache::Shared().SetInt("auto_advance", 1);
  Run();
  EXPECT_EQ(Stored("auto_advance"), 1);
  EXPECT_TRUE(sync.flushes.empty());
}

TEST_F(PrepareAndSaveTest, WithASessionTheQueueGoesOutAtOnceWithASaveFromTheClicker) {
  sync.connected = true;
  Run();
  // Equality with a one-element list demands exactly one flush, with addSaveEvent true; a second
  // flush would fail too.
  EXPECT_EQ(sync.flushes, std::vector<bool>{true});
}

TEST_F(PrepareAndSaveTest, ANotificationFailureStillLetsTheProgressGoOut) {
  // Only this test registers notifications and gameplay params; the others run with neither in the
  // container.
  container.RegisterInstance<model::ILocalNotificationsController>(notifications)
      .RegisterInstance<model::IGameplayParams>(params);
  sync.connected = true;
  Run();
  EXPECT_EQ(sync.flushes, std::vector<bool>{true});
}

}  // namespace
}  // namespace orvik::app
