/*
 * Writes through two loggers of the same name and reads the file back, with the platform's folders
 * redirected to a temporary root for the test's scope.
 */
#include "engine/logging/partial_logger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/storage/folders.h"

namespace orvik::engine {
namespace {

TEST(PartialLogger, AppendsTimedLinesToItsFileAndNeedsItsSwitch) {
  // The process id keeps parallel runs apart, and leftovers are removed so that old lines can't
  // satisfy the checks.
  auto root = std::filesystem::temp_directory_path() / ("gloomdelver-tests-" + std::to_string(::getpid())) /
              "partial-logger";
  std::filesystem::remove_all(root);
  platform::ScopedFolders folders(platform::Folders::UnderRoot(root));
  EXPECT_EQ(PartialLogger::TryInit("chess_never_switched_on"), nullptr);

  // Constructing directly needs no switch, unlike TryInit above.
  PartialLogger logger("chess");
  PartialLogger same("chess");
  ASSERT_TRUE(logger.Log("first"));
  ASSERT_TRUE(same.Log("second"));
  EXPECT_EQ(logger.Path().parent_path(), platform::Folders::Current().data);
  EXPECT_TRUE(logger.Path().filename().string().starts_with("chess_"));
  std::ifstream in(logger.Path());
  std::stringstream text;
  text << in.rdbuf();
  std::string lines = text.str();
  EXPECT_NE(lines.find(" first\n"), std::string::npos);
  // The two paths may differ, so the second line is looked for only when they match.
  if (logger.Path() == same.Path()) EXPECT_NE(lines.find(" second\n"), std::string::npos);
  EXPECT_EQ(lines[2], '_') << "lines begin with HH_mm_ss";
}

}  // namespace
}  // namespace orvik::engine
