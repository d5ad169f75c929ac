#include "generic/debug/debug.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "generic/collections/multi_lock.h"

namespace orvik::generic {
namespace {

TEST(Debug, TimestampsShareAColourWithinAFrame) {
  std::string first = debug::Timestamp("hi", 3.5, 12);
  EXPECT_EQ(debug::Timestamp("hi", 3.5, 12), first);
  std::string next = debug::Timestamp("hi", 3.5, 13);
  EXPECT_NE(next.substr(0, 15), first.substr(0, 15));
  EXPECT_NE(first.find("0003.500[12]</color> | hi"), std::string::npos);
  EXPECT_EQ(debug::Colorize("m", "FF0000"), "<color=#FF0000>m</color>");
  EXPECT_EQ(debug::Colorize("m", "red"), "<color=red>m</color>");
  EXPECT_EQ(debug::Colorize("m", ""), "m");
}

TEST(Debug, FormatOperationsReachTheSink) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  debug::SetSink(
      [&](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  debug::Log("dropped");
  debug::LogWarningFormat("{} of {}", 1, 2);
  debug::SetSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::pair<LogLevel, std::string>{LogLevel::Warning, "1 of 2"}));
}

TEST(Assert, NamesTheCaller) {
  try {
    Assert::Is(false);
    FAIL();
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("ASSERT (at debug_test.cpp:", 0), 0u) << error.what();
  }
  EXPECT_NO_THROW(Assert::Is(true, "fine"));
  EXPECT_THROW(Assert::Is(false, "bad"), std::logic_error);
}

TEST(LogCollector, WritesAndAppendsFiles) {
  auto folder = std::filesystem::temp_directory_path() / ("gloomdelver_log_" + std::to_string(::getpid()));
  LogCollector log;
  log.AppendLine("one");
  log.Append("two");
  log.WriteToFile((folder / "run.txt").string());
  log.AppendToFile((folder / "run.txt").string());
  std::ifstream in(folder / "run.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "one\ntwoone\ntwo");
  log.AppendDateTime = true;
  log.WriteToFile((folder / "run.txt").string(), DateTime(2024, 5, 3, 15, 17, 9));
  EXPECT_TRUE(std::filesystem::exists(folder / "run_2024_05_03_17_09.txt"));
  EXPECT_THROW(log.WriteToFile((folder / "noext").string()), std::out_of_range);
  log.Clear();
  EXPECT_EQ(log.ToString(), "");
  std::filesystem::remove_all(folder);
}

struct Owner : Tracked {};

TEST(MultiLock, StaysLockedWhileAnyOwnerHoldsIt) {
  MultiLock lock("fader");
  std::vector<bool> changes;
  auto record = [&changes](bool locked) { changes.push_back(locked); };
  auto listener = Callback<void(bool)>::Closure(record);
  lock.Changed.Subscribe(listener);
  Owner a, b;
  EXPECT_TRUE(lock.Lock(&a));
  EXPECT_FALSE(lock.Lock(&a));
  EXPECT_TRUE(lock.Lock(&b) == false);
  EXPECT_FALSE(lock.Unlock(&a));
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_TRUE(lock.IsLockedBy(&b));
  EXPECT_FALSE(lock.IsLockedBy(&a));
  EXPECT_TRUE(lock.Unlock(&b));
  EXPECT_FALSE(lock.Unlock(&b));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(lock.IsLockedBy(static_cast<Owner*>(nullptr)));
  EXPECT_THROW(lock.Lock(static_cast<Owner*>(nullptr)), ArgumentError);
}

TEST(MultiLock, ADestroyedOwnerHoldsUntilTheNextTidy) {
  MultiLock lock;
  Owner other;
  {
    Owner gone;
    lock.Lock(&gone);
  }
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_TRUE(lock.Unlock(&other));
  EXPECT_FALSE(lock.IsLocked());
}

}  // namespace
}  // namespace orvik::generic
