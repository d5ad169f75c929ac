/*
 * Messages of each log level must reach the functions added to that level's list and no others.
 */
#include "framework/core/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::framework {
namespace {

std::vector<std::string> received;
void Collect(std::string_view message) { received.emplace_back(message); }
void CollectWarning(std::string_view message) { received.push_back("warning " + std::string(message)); }

TEST(LoggerTest, EachLevelReachesItsOwnList) {
  received.clear();
  Logger::OnInfo.Add(&Collect);
  Logger::OnInfo.Add(&Collect);
  Logger::OnWarning.Add(&CollectWarning);
  // Nothing has been added to the error list, so the message leaves no trace.
  Logger::LogError("dropped");
  Logger::Log("info");
  // Collect was added twice and one Remove takes away one entry, so the next message arrives once.
  Logger::OnInfo.Remove(&Collect);
  Logger::Log("once");
  Logger::LogWarning("careful");
  EXPECT_EQ(received, (std::vector<std::string>{"info", "info", "once", "warning careful"}));
  Logger::OnInfo.Clear();
  Logger::OnWarning.Clear();
}

}  // namespace
}  // namespace orvik::framework
