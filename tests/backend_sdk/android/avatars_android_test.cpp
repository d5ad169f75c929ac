/*
 * Runs the Android avatar backend against a scripted Java bridge whose downloader succeeds, fails
 * or hands over a bad file depending on the uuid. Each load starts a task and steps the message
 * queue until the task has finished. The bridge, the log sink and the queue are global, so the
 * test puts them back at the end, after the backend is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend_sdk/android/android_avatars.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

namespace fs = std::filesystem;
using orvik::platform::Image;

// Gives up after five real seconds without failing the test, so callers must check the outcome.
// The short sleep leaves time for work on other threads.
void StepUntilFinished(const std::shared_ptr<ITask>& task) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!task->Finished() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AndroidAvatarsTest, TheLibrarysFileBecomesThePictureOrTheTaskFails) {
  fs::path dir = fs::temp_directory_path() / ("gloomdelver-avatars-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(Image(4, 4).SavePng(dir / "u1.png").Ok());
  // The name ends in .png but the content is plain text, so loading it has to fail.
  std::ofstream(dir / "junk.png") << "no picture";

  ScriptedBridge bridge;
  SetBridge(&bridge);
  auto downloader = MakeObject("users.AvatarDownloader");
  std::vector<JavaArgs> asked;
  // The uuid is argument 0 and the listener argument 3. "missing" fails without a message,
  // "nofile" succeeds without a file, and any other uuid gets the path of its own .png in the test
  // folder.
  downloader->On("downloadAvatar", [&](const JavaArgs& args) {
    asked.push_back(args);
    std::string uuid = std::get<std::string>(args[0]);
    if (uuid == "missing") {
      bridge.Fire(args[3], "onDownloadFailed", {});
    } else if (uuid == "nofile") {
      bridge.Fire(args[3], "onDownloadSucceeded", {});
    } else {
      auto file = MakeObject("java.io.File");
      std::string path = (dir / (uuid + ".png")).string();
      file->On("getAbsolutePath", [path](const JavaArgs&) { return JavaValue(path); });
      bridge.Fire(args[3], "onDownloadSucceeded", {JavaRef(file)});
    }
    return JavaValue();
  });
  bridge.Prepare("users.AvatarDownloader", downloader);
  Log::SetSink([](LogLevel, const std::string&) {});
  {
    // The inner scope destroys the backend while the bridge is still set.
    AndroidAvatarsBackend backend;
    orvik::generic::DateTime when(2026, 3, 1, 12, 0);
    auto load = [&](const char* uuid, UserAvatarSourceType type, std::optional<std::string> url) {
      auto task = backend.DownloadingTask(type, uuid, url, when);
      // The backend may return no task for a source, and then there is nothing to start.
      if (task) {
        task->Start();
        StepUntilFinished(task);
      }
      return task;
    };
    auto picture = load("u1", UserAvatarSourceType::Web, "https://example.invalid/u1.png");
    ASSERT_TRUE(picture->Success()) << picture->ErrorMessage();
    EXPECT_EQ(picture->Result()->Width(), 4);

    // No address still asks the library, which may answer from its own cache.
    auto cached = load("nofile", UserAvatarSourceType::Cache, std::nullopt);
    EXPECT_TRUE(cached->Success());
    // Success without a file is no error; it gives a null picture.
    EXPECT_EQ(cached->Result(), nullptr);
    // The missing address reaches Java as an empty value, not as an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(asked.back()[1]));

    auto failed = load("missing", UserAvatarSourceType::Web, "https://example.invalid/m.png");
    EXPECT_FALSE(failed->Success());
    EXPECT_EQ(failed->ErrorMessage(), "<no error message>");

    // The library reports success here, but the task fails because the file cannot be read as a
    // picture.
    auto junk = load("junk", UserAvatarSourceType::Web, "https://example.invalid/j.png");
    EXPECT_FALSE(junk->Success());
    EXPECT_NE(junk->ErrorMessage().find("Can not load texture from"), std::string::npos)
        << junk->ErrorMessage();

    EXPECT_EQ(load("g", UserAvatarSourceType::Gamecenter, "gamecenter:g"), nullptr);
    // Four downloads were asked for: u1, nofile, missing and junk. The Gamecenter source never
    // reached the library.
    EXPECT_EQ(asked.size(), 4u);
  }
  // No address means the cache, whereas an address without a known scheme is Unknown. The scheme
  // is matched without regard to case.
  EXPECT_EQ(GetAvatarUrlType(std::nullopt), UserAvatarSourceType::Cache);
  EXPECT_EQ(GetAvatarUrlType("HTTPS://host/a.png"), UserAvatarSourceType::Web);
  EXPECT_EQ(GetAvatarUrlType("ftp://host/a.png"), UserAvatarSourceType::Unknown);
  EXPECT_EQ(GetAvatarUrlType("noscheme"), UserAvatarSourceType::Unknown);
  Log::SetSink({});
  MessageQueue::Instance().Clear();
  // The bridge is a local of this test, so the global pointer is cleared before it goes out of
  // scope.
  SetBridge(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ostrel::android::testing
