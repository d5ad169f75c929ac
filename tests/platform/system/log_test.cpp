/*
 * Tests how a log message reaches its two kinds of receivers. Sinks get it at once on the writing
 * thread, while listeners hear it on the main thread, so a worker's message waits until
 * DeliverPending. The log is shared by the process, so each test removes what it added.
 */
#include "platform/system/log.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

// Keeps what reaches it, for a test's look.
class RecordingSink final : public LogSink {
 public:
  void Write(const LogMessage& message) override {
    texts.push_back(std::string(LogTypeName(message.type)) + " " + message.text);
  }
  std::vector<std::string> texts;
};

TEST(EngineLog, ListenersHearEveryMessageOnTheMainThreadInOrder) {
  auto sink = std::make_shared<RecordingSink>();
  EngineLog::AddSink(sink);
  std::vector<std::string> heard;
  auto id = EngineLog::Subscribe([&](const LogMessage& message) {
    heard.push_back(std::string(LogTypeName(message.type)) + " " + message.text);
    // Logging from inside a listener must work; the text differs from "first", so it does not set
    // itself off again.
    if (message.text == "first") LogInfo("from a listener");
  });

  LogWarning("first");
  EXPECT_EQ(heard, (std::vector<std::string>{"Warning first", "Log from a listener"}));

  // Joining ensures the message was written before the checks, so only its delivery is still open.
  std::thread([] { EngineLog::Write(LogType::Exception, "from a worker", "at frame 1\nat frame 2"); }).join();
  EXPECT_EQ(heard.size(), 2u);                               // waits for the main thread
  EXPECT_EQ(sink->texts.back(), "Exception from a worker");  // sinks see it at once
  EngineLog::DeliverPending();
  EXPECT_EQ(heard.back(), "Exception from a worker");

  EngineLog::Unsubscribe(id);
  LogError("unheard");
  // Still three: the warning, the nested log and the worker's exception.
  EXPECT_EQ(heard.size(), 3u);
  EngineLog::RemoveSink(sink);
  EXPECT_EQ(sink->texts.back(), "Error unheard");
}

TEST(EngineLog, FileSinkAppendsLinesWithTheirStackTraces) {
  testing::TempFolder folder;
  auto file = folder / "game.log";
  auto sink = std::make_shared<FileLogSink>(file);
  ASSERT_TRUE(sink->IsOpen());
  EngineLog::AddSink(sink);
  EngineLog::Write(LogType::Assert, "broken", "at Something()");
  EngineLog::RemoveSink(sink);
  // The sink object is still alive, so the text must reach the file without waiting for its
  // destructor.
  auto text = ReadTextFile(file);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Assert: broken\nat Something()\n"), std::string::npos) << *text;
}

}  // namespace
}  // namespace orvik::platform
