/*
 * Tests the content manager on a scripted library and one real file. The list starts with one
 * entry, and a refresh swaps in new Java objects and adds a second entry. Cached reads are then
 * tried with and without a file on disk, and a download has to report its progress and give the
 * file's text. Listener calls come from other threads, so tasks that wait for the library finish
 * only while the test steps the message queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend_sdk/android/android_content.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

namespace fs = std::filesystem;

// Returns quietly when the five seconds are over; the caller checks whether the task succeeded.
void StepUntilFinished(const std::shared_ptr<ITask>& task) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!task->Finished() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The type is an object that is read through toString, as a Java enum would be, and not a plain
// string.
std::shared_ptr<FakeObject> Content(const std::string& title, const std::string& type,
                                    const std::string& path) {
  auto content = MakeObject("rcontent.Content");
  auto kind = MakeObject("rcontent.ContentType");
  kind->On("toString", [type](const JavaArgs&) { return JavaValue(type); });
  content->On("getTitle", [title](const JavaArgs&) { return JavaValue(title); })
      .On("getType", [kind](const JavaArgs&) { return JavaValue(JavaRef(kind)); })
      .On("getCachedFilePath", [path](const JavaArgs&) { return JavaValue(path); });
  return content;
}

TEST(AndroidContentTest, TheListRefreshesInPlaceAndDownloadsReportProgressThenTheFile) {
  fs::path dir = fs::temp_directory_path() / ("gloomdelver-rcontent-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Only this file exists. The banner's path never gets one, which is what makes its reads fail
  // below.
  std::ofstream(dir / "rules.json") << R"({"a":1})";

  ScriptedBridge bridge;
  SetBridge(&bridge);
  Log::SetSink([](LogLevel, const std::string&) {});
  auto rules = Content("rules", "JSON", (dir / "rules.json").string());
  auto banner = Content("banner", "Image", (dir / "banner.png").string());
  // Shared with the script: getContentList returns what it holds at the time of the call, so a
  // refresh can change the answer.
  std::vector<JavaRef> listed{rules};
  std::vector<float> progress;
  auto manager = MakeObject("rcontent.ContentManager");
  manager->On("getContentList", [&](const JavaArgs&) { return JavaValue(listed); })
      .On("refreshContentList", [&](const JavaArgs& args) {
        // The list changes before the success is fired, because whoever reacts to that success
        // must find the new entries. The type is now spelled "json", and the rules entry is a
        // different Java object.
        listed = {Content("rules", "json", (dir / "rules.json").string()), banner};
        bridge.Fire(args[1], "onDownloadSucceeded", {});
        return JavaValue();
      });
  {
    AndroidContentManager contents(manager);
    auto first = std::dynamic_pointer_cast<AndroidContent>(contents.GetContentById("rules", std::nullopt));
    ASSERT_NE(first, nullptr);
    // The Java type "JSON" is read as text.
    EXPECT_EQ(first->Type(), ContentType::Text);

    auto refreshed = contents.RequestContentList(std::nullopt);
    StepUntilFinished(refreshed);
    ASSERT_TRUE(refreshed->Success()) << refreshed->ErrorMessage();
    ASSERT_EQ(refreshed->Result().size(), 2u);
    EXPECT_EQ(refreshed->Result()[0], first);  // the record of a file still listed is kept
    EXPECT_EQ(contents.GetContentById("banner", std::nullopt)->Type(), ContentType::Image);

    auto text = contents.GetContentById("rules", std::nullopt)->ReadTextFromCache();
    // Checked without stepping the queue: a read from the cache is finished when the call returns.
    ASSERT_TRUE(text->Success());
    EXPECT_EQ(text->Result(), R"({"a":1})");
    auto missing = contents.GetContentById("banner", std::nullopt)->ReadBinaryFromCache();
    EXPECT_EQ(missing->ErrorMessage(), "File not found");
    auto picture = contents.GetContentById("banner", std::nullopt)->ReadTextureFromCache();
    EXPECT_FALSE(picture->Success());

    // The Java objects changed, so the download goes to the newest one; script it there.
    auto fresh = std::dynamic_pointer_cast<FakeObject>(first->Object());
    fresh->On("download", [&](const JavaArgs& args) {
      auto file = MakeObject("java.io.File");
      // The path is copied into the method, because the file object is asked for it on another
      // thread, when this local may be gone.
      std::string path = (dir / "rules.json").string();
      file->On("getAbsolutePath", [path](const JavaArgs&) { return JavaValue(path); });
      bridge.Fire(args[0], "onDownloadProgress", {JavaValue(), 0.5f});
      // The two events run on separate threads, so the pause gives the progress a head start over
      // the end of the download.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      bridge.Fire(args[0], "onDownloadSucceeded", {JavaValue(), JavaRef(file)});
      return JavaValue();
    });
    auto download = first->DownloadAsText();
    download->NotifyProgressChanged(
        [&](IProgressTask<std::string>& task) { progress.push_back(task.Progress()); });
    StepUntilFinished(download);
    // The progress may still arrive after the task has finished, so the queue gets up to 50 more
    // steps before the check.
    for (int i = 0; i < 50 && progress.empty(); ++i) {
      MessageQueue::Instance().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(download->Success()) << download->ErrorMessage();
    EXPECT_EQ(download->Result(), R"({"a":1})");
    EXPECT_EQ(progress, std::vector<float>{0.5f});
  }
  Log::SetSink({});
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ostrel::android::testing
