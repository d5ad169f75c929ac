/*
 * Tests loading pictures from disk and resampling them in memory. Loading starts on a LoadTask and
 * completes while the message queue is stepped, so the fixture's Load pumps the queue until the
 * task ends. Log sink, threshold and queue are process-wide, so the fixture sets them up and puts
 * them back around each test. The scaling tests work on images alone and need none of this.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/texture_loader.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using orvik::platform::Image;
using orvik::platform::Rgba8;

// Does no work of its own: TextureLoader finishes it from outside, so there is nothing to start.
class LoadTask final : public TaskBaseOf<Texture> {
 protected:
  void StartTask() override {}
};

class TextureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("gloomdelver-texture-" + std::to_string(::getpid()));
    fs::create_directories(_dir);
    Log::SetThreshold(LogLevel::Verbose);
    // Only errors are kept, which lets the tests count them while lines of other levels pass by.
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    // The sink captures the fixture and has to go before the fixture is destroyed.
    Log::SetSink({});
    Log::SetThreshold(LogLevel::Info);
    MessageQueue::Instance().Clear();
    fs::remove_all(_dir);
  }
  // Gives up after five seconds and then returns the task unfinished, so callers check Finished,
  // Success or the message first. The short sleep leaves time for loading that runs outside this
  // thread.
  std::shared_ptr<LoadTask> Load(const fs::path& path, bool quiet = false) {
    auto task = std::make_shared<LoadTask>();
    TextureLoader::LoadFile(path.string(), task, quiet);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!task->Finished() && std::chrono::steady_clock::now() < until) {
      MessageQueue::Instance().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task;
  }
  fs::path _dir;
  std::vector<std::string> errors;
};

TEST_F(TextureLoaderTest, APictureLoadsAndAnythingElseFailsWithItsReason) {
  // PNG is lossless, so the pixel read back can be compared exactly; (2, 1) is the far corner of a
  // 3 by 2 picture.
  Image picture(3, 2, Rgba8{10, 20, 30, 255});
  ASSERT_TRUE(picture.SavePng(_dir / "a.png").Ok());
  auto loaded = Load(_dir / "a.png");
  ASSERT_TRUE(loaded->Success()) << loaded->ErrorMessage();
  EXPECT_EQ(loaded->Result()->Width(), 3);
  EXPECT_EQ(loaded->Result()->At(2, 1), (Rgba8{10, 20, 30, 255}));

  // A missing file fails at once, logging nothing.
  auto task = std::make_shared<LoadTask>();
  // Called directly instead of through Load, to show that the task ends without a single queue
  // step.
  TextureLoader::LoadFile((_dir / "none.png").string(), task, false);
  ASSERT_TRUE(task->Finished());
  EXPECT_EQ(task->ErrorMessage(), "[TextureLoader] File " + (_dir / "none.png").string() + " is not found");
  EXPECT_TRUE(errors.empty());

  // Bytes that are no picture are a failure, not an empty picture.
  std::ofstream(_dir / "junk.png") << "not a picture";
  auto junk = Load(_dir / "junk.png", true);
  ASSERT_TRUE(junk->Finished());
  EXPECT_FALSE(junk->Success());
  EXPECT_EQ(junk->ErrorMessage().rfind(
                "[TextureLoader] Can not load texture from " + (_dir / "junk.png").string(), 0),
            0u)
      << junk->ErrorMessage();
  EXPECT_EQ(errors.size(), 1u);  // decoding failures are logged even when quiet

  // Too large a file is refused before anything is read, and not retried.
  fs::path huge = _dir / "huge.png";
  std::ofstream(huge).close();
  // Extending an empty file sets its size without writing a gigabyte of data on file systems that
  // support sparse files.
  fs::resize_file(huge, TextureLoader::MaxFileBytes + 1);
  errors.clear();
  auto started = std::chrono::steady_clock::now();
  auto big = Load(huge);
  // Taking less than one retry pause shows that no second attempt was made.
  EXPECT_LT(std::chrono::steady_clock::now() - started,
            std::chrono::milliseconds(TextureLoader::RetryPauseMilliseconds));
  EXPECT_EQ(big->ErrorMessage(), "[TextureLoader] Can not load file from " + huge.string() +
                                     " : [TextureLoader] Too large file " + huge.string() +
                                     " to read : 1000000001");
  EXPECT_EQ(errors, std::vector<std::string>{big->ErrorMessage()});
}

// Ranges exclude their end, and the last worker takes the remainder: 50 rows over 4 workers give
// 12 each, with 14 for the last. Fewer rows than workers, or a second argument of 1, lowers the
// number of ranges.
TEST(TextureScaleTest, RowsAreSharedByAtMostFourWorkers) {
  EXPECT_EQ(TextureScale::WorkerRows(50, 8),
            (std::vector<std::pair<int, int>>{{0, 12}, {12, 24}, {24, 36}, {36, 50}}));
  EXPECT_EQ(TextureScale::WorkerRows(3, 8), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(TextureScale::WorkerRows(50, 1), (std::vector<std::pair<int, int>>{{0, 50}}));
  EXPECT_EQ(TextureScale::WorkerRows(1, 8), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST(TextureScaleTest, ResamplesBilinearlyAndCompositesOverWhiteForAnOpaqueTarget) {
  // A left-to-right ramp from black to white stays a ramp, every row written alike.
  Image ramp(2, 2);
  for (int y = 0; y < 2; ++y) {
    ramp.Set(0, y, {0, 0, 0, 255});
    ramp.Set(1, y, {255, 255, 255, 255});
  }
  // Starts with an odd colour so that a row left unwritten would show. Split among four workers,
  // rows 0, 37 and 99 belong to three different ones.
  Image wide(4, 100, Rgba8{1, 2, 3, 4});
  TextureScale::Bilinear(ramp, wide);
  for (int y : {0, 37, 99}) {
    EXPECT_EQ(wide.At(0, y).r, 0) << y;
    // 255 / 4 is 63.75, rounded to 64; halfway is 127.5, rounded to 128.
    EXPECT_EQ(wide.At(1, y).r, 64) << y;   // 1/4 of the way
    EXPECT_EQ(wide.At(2, y).r, 128) << y;  // 1/2
    EXPECT_EQ(wide.At(3, y).a, 255) << y;
  }

  Image mixed(2, 1);
  mixed.Set(0, 0, {0, 0, 0, 0});
  mixed.Set(1, 0, {10, 20, 30, 255});
  Image opaque(4, 2, Rgba8{});
  TextureScale::Bilinear(mixed, opaque, true);
  EXPECT_EQ(opaque.At(0, 0), (Rgba8{255, 255, 255, 255}));  // fully transparent turns white

  Image same(2, 1);
  // Equal sizes give an exact copy. With the step seen in the ramp, one source gap divided by the
  // target width, column 1 would land halfway between the two pixels and blend them.
  TextureScale::Bilinear(mixed, same);
  EXPECT_EQ(same.At(1, 0), (Rgba8{10, 20, 30, 255}));
}

}  // namespace
}  // namespace ostrel
