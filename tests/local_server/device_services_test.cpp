/*
 * Exercises the statistics tracker, the push channels and the cloud saves that the SDK stub offers
 * a device. Each test starts a device first and then reaches its service through
 * SdkStub::Instance(); the statistics and cloud save tests also sign in before they use theirs.
 * The services finish their work later, so the tests drive it with Wait or RunUntil, or step the
 * message queue by hand, and compare the state before and after.
 */
#include "backend_fixture.h"
#include "backend_sdk/standalone/cloud_saves.h"
#include "backend_sdk/standalone/event_tracker.h"
#include "backend_sdk/standalone/push_manager.h"
#include "generic/routines/routine_clock.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::testing {
namespace {

TEST_F(BackendTest, StatisticsGoOutInBatchesOfTenAndOnlyNoContentEndsABatch) {
  StartDevice("phone");
  Wait(Authenticate());
  auto& tracker = ostrel::SdkStub::Instance().GetEventTracker();
  tracker.SetAwait(std::chrono::milliseconds(50));
  generic::Json props = generic::Json::MakeObject();
  props.Set("level", 3);
  // Twenty-five custom events and the purchase make 26 records, which go out as batches of 10, 10
  // and 6: the three 204 answers counted below.
  for (int i = 0; i < 25; ++i) tracker.TrackCustom("boss_defeated", props);
  tracker.ItemPurchased("gems_small", "order-7", 0.99f, "USD");
  RunUntil([&] { return !tracker.Sending(); });
  EXPECT_EQ(tracker.Pending(), 0u);
  EXPECT_EQ(_log->Count("POST /api/v2/statistics 204"), 3);
  EXPECT_EQ(_log->Count("Wrong response code for statistic event"), 0);
  // A default Json as the properties leaves the "data" key out of the record altogether.
  generic::Json record = ostrel::EventTracker::MakeRecord("x", generic::Json());
  EXPECT_EQ(record["plt"].AsString(), "standalone");
  EXPECT_EQ(record["uid"].AsString(), Main()->Id().ToString());
  EXPECT_FALSE(record.Contains("data"));
}

TEST_F(BackendTest, PushChannelsChangeAfterTheLatencyOnTheMainThread) {
  StartDevice("phone");
  auto& push = ostrel::SdkStub::Instance().GetPushManager();
  push.SetLatency(30);
  auto first = push.Subscribe({"A", "B"});
  // Read before anything has run the loop, so the change must still be pending.
  EXPECT_TRUE(push.ChannelsSubscribed().empty());
  Wait(first);
  Wait(push.Subscribe({"A"}));
  // The list keeps duplicates: the second subscription to A adds another entry, and the one
  // Unsubscribe below removes both.
  EXPECT_EQ(push.ChannelsSubscribed(), (std::vector<std::string>{"A", "B", "A"}));
  Wait(push.Unsubscribe({"A"}));
  EXPECT_EQ(push.ChannelsSubscribed(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(push.PendingCount(), 0u);
}

// The latency passes on the frame loop's real time, so that where something else steps the frames it
// takes as many of them however fast they run, and no wall-clock time ends it sooner.
TEST_F(BackendTest, PushLatencyPassesWithTheFrameLoopsRealTime) {
  StartDevice("phone");
  generic::ManualRoutineClock frames;
  generic::SetRoutineClock(&frames);
  // Declared after frames and so destroyed before it: the global pointer is cleared while the
  // clock still exists, also when the test leaves early.
  struct Restore {
    ~Restore() { generic::SetRoutineClock(nullptr); }
  } restore;
  auto& queue = ostrel::MessageQueue::Instance();
  auto task = ostrel::SdkStub::Instance().GetPushManager().Subscribe({"A"});
  for (int step = 0; step < 5; ++step) queue.Step(0.016F);
  frames.Advance(1.4);
  // The steps' own 0.016 s must not count. Ten of them on top of the 1.4 s would make 1.56 s, past
  // the latency, and the check below would fail.
  for (int step = 0; step < 5; ++step) queue.Step(0.016F);
  EXPECT_FALSE(task->Finished()) << "1.4 s of the 1.5 s latency";
  frames.Advance(0.2);
  for (int step = 0; step < 5; ++step) queue.Step(0.016F);
  EXPECT_TRUE(task->Finished());
}

TEST_F(BackendTest, CloudSavesMoveBetweenTheTwoCopiesInsideTheUsersFolder) {
  StartDevice("phone");
  Wait(Authenticate());
  auto& saves = ostrel::SdkStub::Instance().GetCloudSaveManager();
  for (const char* bad : {"", "has space", "../up", "naïve"}) {
    EXPECT_THROW(saves.GetOrCreateNew(bad), ostrel::XelException) << bad;
  }
  auto save = std::dynamic_pointer_cast<ostrel::CloudSave>(saves.GetOrCreateNew("slot_1"));
  ASSERT_NE(save, nullptr);
  auto writer = save->OpenForWrite();
  writer->Write("progress");
  ASSERT_TRUE(writer->Close().Ok());
  // Closing the writer does not upload: the save counts as uploaded only after ForceUpload.
  EXPECT_FALSE(save->UploadedToServer());
  Wait(save->ForceUpload());
  EXPECT_TRUE(save->UploadedToServer());
  EXPECT_EQ(save->RemoteHash(), std::optional<std::string>(platform::Md5Hex(platform::AsBytes("progress"))));
  // Both copies stay inside this user's data folder.
  auto root = std::filesystem::weakly_canonical(_root / "phone" / "data");
  // A search from position 0 can match only at the very start, so a result of 0 means that the
  // path begins with the root. Both sides are made canonical first, so that ".." or a link cannot
  // hide where a path leads.
  for (const auto& path : {save->LocalPath(), save->ServerPath()}) {
    EXPECT_EQ(std::filesystem::weakly_canonical(path).string().rfind(root.string(), 0), 0u) << path;
  }

  auto listed = saves.RefreshCloudSaveList();
  Wait(listed);
  ASSERT_EQ(listed->Result().size(), 1u);
  auto again = std::dynamic_pointer_cast<ostrel::CloudSave>(listed->Result()[0]);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Identifier(), "slot_1");
  // With the local copy gone, the eight bytes of "progress" have to come from the server's copy.
  std::filesystem::remove(again->LocalPath());
  auto download = again->ForceDownload();
  Wait(download);
  ASSERT_TRUE(download->Success()) << download->ErrorMessage();
  ASSERT_TRUE(download->Result());
  EXPECT_EQ(platform::AsText(*download->Result()), "progress");
  EXPECT_EQ(again->Size(), 8);

  Wait(saves.Delete(again));
  EXPECT_TRUE(saves.GetCloudSaveList().empty());
  // A second delete reports its failure through the returned task, which is read here without a
  // wait.
  auto gone = saves.Delete(again);
  EXPECT_EQ(gone->ErrorMessage(), "Save not found");
}

}  // namespace
}  // namespace orvik::local_server::testing
