/*
 * Checks that the cloud save manager keeps one C++ object per save, however many Java objects the
 * library hands out for it, and that its tasks end even for saves it does not know. The helpers
 * build scripted Java saves and step the message queue until a condition holds. The first test
 * walks a save through writing, closing, downloading and deleting, with real files in a temporary
 * directory. The second covers listing and putting. Each manager lives in an inner scope, so it is
 * gone before the queue is cleared and the bridge removed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "backend_sdk/android/android_cloud_saves.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

namespace fs = std::filesystem;

// Takes a condition instead of a task, so a test can also wait for callbacks that come after a
// task's end. It returns without an error after five seconds.
template <typename Done>
void StepUntil(Done done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void StepUntilFinished(const std::shared_ptr<ITask>& task) {
  StepUntil([&] { return task->Finished(); });
}

// The strings are captured by value because the methods run long after the arguments are gone. The
// uid is an object read through toString, as a Java UUID is, and the remote hash is an empty
// value, which the wrapper reports as no hash.
std::shared_ptr<FakeObject> Save(const std::string& uid, const std::string& identifier,
                                 const std::string& path) {
  auto save = MakeObject("storage.CloudSave");
  save->On("getUid",
           [uid](const JavaArgs&) {
             auto id = MakeObject("java.util.UUID");
             id->On("toString", [uid](const JavaArgs&) { return JavaValue(uid); });
             return JavaValue(JavaRef(id));
           })
      .On("getIdentifier", [identifier](const JavaArgs&) { return JavaValue(identifier); })
      .On("getFilePath", [path](const JavaArgs&) { return JavaValue(path); })
      .On("getSize", [](const JavaArgs&) { return JavaValue(std::int64_t(6)); })
      .On("getRemoteHash", [](const JavaArgs&) { return JavaValue(); })
      .On("latestInCache", [](const JavaArgs&) { return JavaValue(true); })
      .On("uploadedToServer", [](const JavaArgs&) { return JavaValue(false); });
  return save;
}

TEST(AndroidCloudSavesTest, OneObjectPerSaveAndEveryTaskEndsEvenForASaveNobodyKnows) {
  // The process id keeps runs at the same time apart. The test creates neither this directory nor
  // "sub", so the write below has to work without them.
  fs::path dir = fs::temp_directory_path() / ("gloomdelver-saves-" + std::to_string(::getpid()));
  ScriptedBridge bridge;
  SetBridge(&bridge);
  // Swallows log output, since some of the tasks are meant to fail.
  Log::SetSink([](LogLevel, const std::string&) {});
  const std::string a = "11111111-2222-4333-8444-555555555555";
  const std::string b = "22222222-2222-4333-8444-555555555555";
  auto slot = Save(a, "slot1", (dir / "sub" / "slot1.sav").string());
  auto stranger = Save(b, "other", (dir / "other.sav").string());
  // The save is captured by reference: a shared pointer copied into the object's own method table
  // would keep the object alive for ever.
  slot->On("download", [&](const JavaArgs& args) {
    // The progress comes as a boxed Float object that is read through floatValue, not as a plain
    // number.
    auto boxed = MakeObject("java.lang.Float");
    boxed->On("floatValue", [](const JavaArgs&) { return JavaValue(0.5F); });
    bridge.Fire(args[0], "onDownloadProgress", {JavaRef(slot), JavaRef(boxed)});
    bridge.Fire(args[0], "onDownloadSucceeded", {JavaRef(slot)});
    return JavaValue();
  });
  // The library answers about a save that the manager never listed.
  stranger->On("download", [&](const JavaArgs& args) {
    bridge.Fire(args[0], "onDownloadSucceeded", {JavaRef(stranger)});
    return JavaValue();
  });
  auto store = MakeObject("storage.StorageManager");
  // Only the first save is listed, which leaves the other one unknown to the manager. Each
  // getSaveGame call makes a new Java object with the same uid, so a match has to come from the
  // uid.
  store->On("getAllSaveGameList", [&](const JavaArgs&) { return JavaValue(std::vector<JavaRef>{slot}); })
      .On("getSaveGame", [&](const JavaArgs&) { return JavaValue(JavaRef(Save(a, "slot1", "x"))); })
      .On("checkIdentifierValid",
          [](const JavaArgs& args) {
            // Any identifier without a slash is valid: "slot1" passes, "../escape" does not.
            return JavaValue(std::get<std::string>(args[0]).find('/') == std::string::npos);
          })
      .On("delete", [&](const JavaArgs& args) {
        bridge.Fire(args[1], "onTaskSucceeded", {});
        return JavaValue();
      });
  {
    AndroidCloudSaveManager saves(store);
    auto first = saves.Saves().at(0);
    EXPECT_EQ(saves.GetCloudSaveById("slot1", std::nullopt), first);  // a new Java object, the same save
    EXPECT_THROW(saves.GetOrCreateNew("../escape", std::nullopt), XelException);

    // The reads are the library's, asked each time; a hash it does not give is none.
    EXPECT_EQ(first->Size(), 6);
    EXPECT_EQ(first->RemoteHash(), std::nullopt);
    EXPECT_TRUE(first->LatestInCache());
    EXPECT_FALSE(first->UploadedToServer());

    // Nothing has been written yet, and a file that is not there reads as no content, not as an
    // error.
    EXPECT_EQ(first->ReadFromCache(), std::nullopt);
    auto out = first->OpenForWrite();
    out->Write("gold=5");
    // Nothing reaches the cache or the library before the write is closed.
    EXPECT_EQ(first->ReadFromCache(), std::nullopt);
    EXPECT_EQ(bridge.Count("storage.CloudSave#setCacheModified"), 0);
    ASSERT_TRUE(out->Close());
    // A second close reports false and, as the count below shows, does not tell the library about
    // the change again.
    EXPECT_FALSE(out->Close());
    EXPECT_EQ(bridge.Count("storage.CloudSave#setCacheModified"), 1);
    auto read = first->DownloadAndRead();
    std::vector<float> progress;
    // Subscribed before the queue is stepped again, so that the single progress event is not
    // missed.
    read->NotifyProgressChanged(
        [&](IProgressTask<CloudSaveContent>& task) { progress.push_back(task.Progress()); });
    // The scripted library calls each listener method from a thread of its own, so the progress may
    // reach the main thread after the end of the transfer.
    StepUntil([&] { return read->Finished() && !progress.empty(); });
    // Exact comparison works here because 0.5 has an exact binary form.
    EXPECT_EQ(progress, std::vector<float>{0.5F});
    ASSERT_TRUE(read->Success()) << read->ErrorMessage();
    EXPECT_EQ(read->Result(), CloudSaveContent(orvik::platform::ToBytes("gold=5")));

    // Built directly on a Java save that the manager never listed. The library reports success for
    // it, yet the task has to end as failed instead of staying open.
    AndroidCloudSave unknown(stranger, &saves);
    auto lost = unknown.DownloadAndRead();
    StepUntilFinished(lost);
    ASSERT_TRUE(lost->Finished());
    EXPECT_FALSE(lost->Success());

    // The scripted delete answers success to every call, so this refusal can only come from the
    // C++ side.
    auto refused = saves.Delete(std::make_shared<AndroidCloudSave>(stranger, &saves));
    StepUntilFinished(refused);
    EXPECT_EQ(refused->ErrorMessage(), "Unknown save");
    auto deleted = saves.Delete(first);
    StepUntilFinished(deleted);
    EXPECT_TRUE(deleted->Success()) << deleted->ErrorMessage();
    // The script would still list the save, so an empty result shows that the manager dropped its
    // own record and did not ask again.
    EXPECT_TRUE(saves.Saves().empty());
  }
  Log::SetSink({});
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
  fs::remove_all(dir);
}

// Java objects for the same uid differ from call to call here, so equal pointers prove that saves
// are matched by uid.
TEST(AndroidCloudSavesTest, ListingAndPuttingKeepOneObjectPerSaveAndRefuseBadNames) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  Log::SetSink([](LogLevel, const std::string&) {});
  const std::string a = "11111111-2222-4333-8444-555555555555";
  const std::string b = "33333333-2222-4333-8444-555555555555";
  auto slot = Save(a, "slot1", "slot1.sav");
  auto file = MakeObject("java.io.File");
  // Makes the constructor call return this known object, so the test can check that exactly this
  // file was handed to put.
  bridge.Prepare("java.io.File", file);
  JavaArgs putArgs;
  auto store = MakeObject("storage.StorageManager");
  store->On("getAllSaveGameList", [&](const JavaArgs&) { return JavaValue(std::vector<JavaRef>{slot}); })
      .On("getSaveGameList",
          [&](const JavaArgs&) {
            // The same save as a fresh Java object, and one the manager has not seen.
            return JavaValue(std::vector<JavaRef>{Save(a, "slot1", "x"), Save(b, "slot2", "y")});
          })
      .On("checkIdentifierValid",
          [](const JavaArgs& args) {
            return JavaValue(std::get<std::string>(args[0]).find('/') == std::string::npos);
          })
      .On("put", [&](const JavaArgs& args) {
        putArgs = args;
        // The identifier "empty" stands for a put that gives no save back.
        return std::get<std::string>(args[1]) == "empty" ? JavaValue()
                                                         : JavaValue(JavaRef(Save(b, "slot2", "y")));
      });
  {
    AndroidCloudSaveManager saves(store);
    auto first = saves.Saves().at(0);
    auto listed = saves.GetCloudSaveList(std::nullopt);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0], first);
    EXPECT_EQ(listed[1]->Identifier(), "slot2");
    // One save from the start plus the new one from the listing makes two; the known save was not
    // added twice.
    EXPECT_EQ(saves.Saves().size(), 2U);

    auto put = saves.Put("slot2.sav", "slot2", std::nullopt);
    // The library returned yet another Java object for the second uid, and the manager answers
    // with the object it made during the listing.
    EXPECT_EQ(put, listed[1]);
    ASSERT_EQ(putArgs.size(), 3U);
    EXPECT_EQ(ObjectOf(putArgs[0]), JavaRef(file));
    EXPECT_EQ(bridge.Count("new java.io.File"), 1);
    // An empty answer from the library becomes a null pointer. The Java file is created before
    // that answer, so it counts as the second one below.
    EXPECT_EQ(saves.Put("none.sav", "empty", std::nullopt), nullptr);
    EXPECT_THROW(saves.Put("x.sav", "../escape", std::nullopt), XelException);
    EXPECT_EQ(bridge.Count("new java.io.File"), 2);  // nothing made for the refused name
  }
  Log::SetSink({});
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing
