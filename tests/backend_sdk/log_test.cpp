/*
 * Checks how Log filters messages by threshold, tells handlers of threshold changes and hands
 * messages to a logger. A recording logger covers the general rules, and a scripted bridge plays
 * the Java side to test the Android logger. Log keeps its logger and threshold between tests, so
 * the fixture resets both after each one.
 */
#include "backend_sdk/core/log.h"

#include <gtest/gtest.h>

#include "android/scripted_bridge.h"
#include "backend_sdk/android/android_logger.h"

namespace ostrel {
namespace {

// Keeps what reached it and the thresholds it was given.
class RecordingLogger final : public ILogger {
 public:
  LogLevel GetThreshold() override { return threshold; }
  void SetThreshold(LogLevel level) override {
    threshold = level;
    ++thresholdCalls;
  }
  void Verbose(const std::string& message) override { lines.push_back("V " + message); }
  void Debug(const std::string& message) override { lines.push_back("D " + message); }
  void Info(const std::string& message) override { lines.push_back("I " + message); }
  void Warning(const std::string& message) override { lines.push_back("W " + message); }
  void Error(const std::string& message) override { lines.push_back("E " + message); }

  // Differs from the Info that TearDown sets, so the test can see that the log took over the
  // logger's own level.
  LogLevel threshold = LogLevel::Warning;
  int thresholdCalls = 0;
  std::vector<std::string> lines;
};

class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The logger goes first, so the reset to Info is not passed on to it.
    Log::SetLogger(nullptr);
    Log::SetThreshold(LogLevel::Info);
  }
};

TEST_F(LogTest, TheThresholdFiltersEveryLevelAndMuteSilencesErrorsToo) {
  auto logger = std::make_shared<RecordingLogger>();
  Log::SetLogger(logger);
  EXPECT_EQ(Log::Threshold(), LogLevel::Warning) << "the log takes the logger's threshold";
  // The placeholder has no argument here; the Warning below shows that such text reaches the
  // logger unchanged.
  Log::Debug("d {0}");
  Log::Info("i");
  Log::Warning("w {0}");
  Log::Error("e");
  EXPECT_EQ(logger->lines, (std::vector<std::string>{"W w {0}", "E e"}));
  EXPECT_FALSE(Log::CheckThreshold(LogLevel::Info));
  EXPECT_TRUE(Log::CheckThreshold(LogLevel::Warning));

  Log::SetThreshold(LogLevel::Mute);
  Log::Error("silenced");
  EXPECT_EQ(logger->lines.size(), 2u);
  EXPECT_EQ(logger->threshold, LogLevel::Mute) << "the logger hears of the new threshold";
}

TEST_F(LogTest, HandlersHearEveryThresholdSetEvenAnUnchangedOne) {
  std::vector<LogLevel> heard;
  std::uint64_t handler = Log::AddThresholdChanged([&heard](LogLevel level) { heard.push_back(level); });
  Log::SetThreshold(LogLevel::Debug);
  Log::SetThreshold(LogLevel::Debug);
  // The handler refers to a local vector, so it must be removed before the test ends; the Error
  // set afterwards is not heard.
  Log::RemoveThresholdChanged(handler);
  Log::SetThreshold(LogLevel::Error);
  EXPECT_EQ(heard, (std::vector<LogLevel>{LogLevel::Debug, LogLevel::Debug}));
}

TEST_F(LogTest, TheAndroidLoggerSpeaksTheLibrarysLevelsAndLog) {
  android::testing::ScriptedBridge bridge;
  android::SetBridge(&bridge);
  // Plays the library's level: valueOf stores into it and getLogLevel reads it.
  std::string current = "WARN";  // the library's constants print in capitals
  bridge.Static("java.lang.Enum.valueOf", [&current](const android::JavaArgs& args) {
    // The first argument is the enum class and the second the constant's name.
    current = android::TextOf(args[1]);
    auto constant = android::testing::MakeObject("common.LogLevel");
    // The name is copied, so an object handed out earlier keeps its text when the level changes
    // later.
    constant->On("toString", [name = current](const android::JavaArgs&) { return android::JavaValue(name); });
    return android::JavaValue(android::JavaRef(constant));
  });
  bridge.Static("common.Log.getLogLevel", [&current](const android::JavaArgs&) {
    auto constant = android::testing::MakeObject("common.LogLevel");
    constant->On("toString", [name = current](const android::JavaArgs&) { return android::JavaValue(name); });
    return android::JavaValue(android::JavaRef(constant));
  });
  std::vector<std::string> written;
  bridge.Static("common.Log.w", [&written](const android::JavaArgs& args) {
    written.push_back(android::TextOf(args[0]));
    return android::JavaValue();
  });
  {
    Log::SetLogger(std::make_shared<android::Logger>());
    EXPECT_EQ(Log::Threshold(), LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    EXPECT_EQ(written, std::vector<std::string>{"kept"});
    EXPECT_EQ(bridge.Count("common.Log.i"), 0);

    Log::SetThreshold(LogLevel::Mute);
    EXPECT_EQ(current, "Mute") << "the member's own name goes to the library";
    current = "Loud";
    EXPECT_THROW(android::Logger().GetThreshold(), XelException) << "an unknown constant";
    Log::SetLogger(nullptr);
  }
  // The bridge is a local object, so the global pointer to it must be cleared before the test
  // returns.
  android::SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel
