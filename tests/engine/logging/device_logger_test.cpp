/*
 * Starts loggers in a temporary folder with a fixed time passed in, which makes file names and
 * record text exactly predictable. The tests cover the clearing of old files, the choice of a free
 * name and the delivery of records to subscribers. The profiling and memory texts are checked as
 * plain functions, without a logger.
 */
#include "engine/logging/device_logger.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/support/temp_folder.h"

namespace orvik::engine {
namespace {

// Counts by name prefix, so old and new logs both count; each true comparison adds one.
std::size_t LogCount(const std::filesystem::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    n += entry.path().filename().string().starts_with("log");
  return n;
}

TEST(DeviceLogger, KeepsAboutTenFilesAndNamesTwoStartsApart) {
  platform::testing::TempFolder temp;
  for (int i = 0; i < 12; ++i) {
    std::filesystem::path file = temp.Path() / ("log_old_" + std::to_string(i) + ".txt");
    std::ofstream(file) << i;
    // Write times are set by hand, since files made in a quick loop would be nearly the same age.
    // File 0 becomes 100 hours old and file 11 becomes 89.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(100 - i));
  }
  generic::DateTime now(2024, 6, 5, 7, 8, 9);
  DeviceLogger first, second;
  ASSERT_TRUE(first.Initialize(temp.Path(), now));
  EXPECT_EQ(LogCount(temp.Path()), 10u);
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "log_old_0.txt")) << "the oldest go";
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "log_old_3.txt"));
  EXPECT_EQ(first.File().filename(), "log_UTC_2024-06-05_07-08-09.txt");
  // Same folder and same second, so the plain name is taken and a number is appended.
  ASSERT_TRUE(second.Initialize(temp.Path(), now));
  EXPECT_EQ(second.File().filename(), "log_UTC_2024-06-05_07-08-09_1.txt");
}

TEST(DeviceLogger, RecordsOnlyOnceStarted) {
  platform::testing::TempFolder temp;
  DeviceLogger logger;
  std::vector<std::string> records;
  logger.LogCallBack.Subscribe(
      generic::Handler<std::string>::Closure([&](std::string r) { records.push_back(r); }));
  generic::DateTime now(2024, 6, 5, 7, 8, 9);
  // A record sent before Initialize is lost, not held back: the list has one entry after the next
  // call.
  logger.HandleLog("early", "", platform::LogType::Log, now);
  EXPECT_TRUE(records.empty());
  ASSERT_TRUE(logger.Initialize(temp.Path(), now));
  logger.HandleLog("hello", "at main", platform::LogType::Warning, now);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], "UTC_2024-06-05_07-08-09\nWarning : hello\nat main\n\n");
  EXPECT_EQ(ProfilingText("load", 1234), "[Profiling] load secs 1.234");
  // Milliseconds become seconds without trailing zeros, so 1000 prints as 1.
  EXPECT_EQ(ProfilingText("load", 1000), "[Profiling] load secs 1");
}

TEST(DeviceLogger, MemoryIsLoggedInWholeMebibytesWithItsTag) {
  // Sizes round down: five bytes over 3 MB still print 3, and one byte short of 2 MB prints 1.
  const MemorySizes sizes{.reserved = 3 * 1048576 + 5,
                          .used = 2 * 1048576 - 1,
                          .reservedFree = 1048576,
                          .heap = 0,
                          .heapUsed = 7 * 1048576};
  EXPECT_EQ(MemoryText(sizes, std::nullopt),
            "Memory: Reserved 3 MB, Used 1 MB, Free 1 MB, Heap 0 MB, Heap used 7 MB");
  EXPECT_EQ(MemoryText(sizes, "after load"),
            "Memory: Reserved 3 MB, Used 1 MB, Free 1 MB, Heap 0 MB, Heap used 7 MB after load");
}

}  // namespace
}  // namespace orvik::engine
