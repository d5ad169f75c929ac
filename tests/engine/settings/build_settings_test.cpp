/*
 * Checks the reading of the build settings text, the report on a bad settings file, the swap of
 * server addresses and the lookups in command-line texts. A record is parsed by FromText and takes
 * effect through Settings::Use, after which Settings and SharedConfig answer from it. That record
 * and OverrideServerPath are static, so they outlive a test unless it resets them.
 */
#include "engine/settings/build_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/settings/command_line_provider.h"

namespace orvik::engine {
namespace {

constexpr const char* kSettings =
    R"(bootstrapUrl: "https://a.example/bootstrap; https://b.example/bootstrap;https://c.example/bootstrap"
branch: "master"
build: "b12x12"
bundlesUrl: "https://cdn.example/bundles"
bundleIdentifier: "com.example.gloom"
contentKey: "000102030405060708090a0b0c0d0e0f10"
)";

TEST(BuildSettings, ReadsTheTextFormAndSplitsAddresses) {
  BuildSettingsRecord record = BuildSettingsRecord::FromText(kSettings);
  ASSERT_TRUE(record.IsValid);
  EXPECT_EQ(record.Branch, "master");
  // For b12x12 the letters are skipped, and 12 and 12 join to 1212.
  EXPECT_EQ(record.Build, 1212) << "the digits of the line, in order";
  EXPECT_EQ(record.BundleIdentifier, "com.example.gloom");
  // The 34 hex digits make 17 bytes, the last pair giving 0x10.
  ASSERT_EQ(record.ContentKey.size(), 17u);
  EXPECT_EQ(record.ContentKey[16], 0x10);
  Settings::Use(record);
  // The first separator is followed by a space and the second is not; neither leaves a blank in
  // the addresses.
  EXPECT_EQ(Settings::BootstrapUrls(),
            (std::vector<std::string>{"https://a.example/bootstrap", "https://b.example/bootstrap",
                                      "https://c.example/bootstrap"}));
  EXPECT_EQ(SharedConfig::ContentKey().size(), 17u);
  EXPECT_FALSE(BuildSettingsRecord::FromText("branch: \"master\"").IsValid)
      << "a missing line gives the empty record";
}

TEST(BuildSettings, AFileThatIsNotTheSettingsSaysWhatIsWrongWithIt) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "build_settings_problem";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / Settings::FileName;
  // A file left by an earlier run would hide the missing case.
  std::filesystem::remove(file);
  // The temporary stream closes at the end of the statement, so the text is written out before
  // ProblemWith reads it.
  auto write = [&](const char* text) { std::ofstream(file, std::ios::binary) << text; };

  std::optional<std::string> problem = Settings::ProblemWith(file);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("missing"), std::string::npos) << *problem;
  EXPECT_NE(problem->find(file.string()), std::string::npos) << "it names the file: " << *problem;
  write("branch: \"master\"\n");
  problem = Settings::ProblemWith(file);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("incomplete"), std::string::npos) << *problem;
  write(kSettings);
  EXPECT_EQ(Settings::ProblemWith(file), std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(BuildSettings, ReplaceServerSwapsTheReleaseCandidatePath) {
  Settings::OverrideServerPath = "rc7";
  EXPECT_EQ(Settings::ReplaceServer("https://rc1.example/api"), "https://rc7.example/api");
  EXPECT_EQ(Settings::ReplaceServer("https://live.example/api"), "https://live.example/api");
  Settings::OverrideServerPath.reset();
  EXPECT_EQ(Settings::ReplaceServer("https://rc1.example/api"), "https://rc1.example/api");
}

TEST(CommandLineProvider, ChecksAreSubstringsAndArgsPreferTheLocalFile) {
  CommandLineProvider provider("game --showTalentsPlease --port=1", "--port=2\n--sound-debug",
                               "x--port=3 --port=");
  EXPECT_TRUE(provider.Check("--showTalents")) << "a longer word that begins with the switch counts";
  EXPECT_TRUE(provider.Check("--sound-debug"));
  EXPECT_FALSE(provider.Check("--aadisabled"));
  EXPECT_FALSE(provider.Check(""));
  // The word x--port=3 does not begin with the switch and --port= has nothing after it, and Arg
  // does not fall back to the 1 or 2 of the other texts.
  EXPECT_EQ(provider.Arg("--port"), "") << "the local text holds the prefix but no usable word";
}

TEST(CommandLineProvider, LineEndsSeparateSwitches) {
  CommandLineProvider provider("game", "--chatLocale=ru\r\n--port=8080\n", "");
  // The carriage return is cut off too, or the value would end in it.
  EXPECT_EQ(provider.Arg("--chatLocale"), "ru");
  EXPECT_EQ(provider.Arg("--port"), "8080");
  EXPECT_EQ(provider.Arg("--missing"), "");
}

}  // namespace
}  // namespace orvik::engine
