/*
 * Points the process-wide resource root at a temporary folder, fills it with a few files, and
 * looks them up by relative path. Lookups may leave out the extension or contain redundant
 * separators, but must stay below the root.
 */
#include "platform/assets/packaged_resources.h"

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

class PackagedResourcesTest : public ::testing::Test {
 protected:
  // The root is shared by the whole process, so the old one is kept here and put back in TearDown.
  void SetUp() override {
    _previous = PackagedResources::Root();
    PackagedResources::SetRoot(_folder / "content");
    for (auto [path, text] : {std::pair{"Data/DeviceDatabase.csv", "ModelName;TargetFPS\n"},
                              std::pair{"Configs/Localization/small_localization.txt", "HELLO=Hello"},
                              std::pair{"Configs/Localization/other.json", "{}"}}) {
      ASSERT_TRUE(WriteFileAtomically(_folder / "content" / path, std::string_view(text)));
    }
    // This file really exists just outside the root, so a refused load of it comes from the path
    // rule and not from a missing file.
    ASSERT_TRUE(WriteFileAtomically(_folder / "secret.txt", std::string_view("outside")));
  }
  void TearDown() override { PackagedResources::SetRoot(_previous); }

  testing::TempFolder _folder;
  std::filesystem::path _previous;
};

TEST_F(PackagedResourcesTest, LoadsByPathWithOrWithoutTheExtension) {
  auto table = PackagedResources::LoadText("Data/DeviceDatabase.csv");
  ASSERT_TRUE(table) << table.ErrorText();
  EXPECT_EQ(*table, "ModelName;TargetFPS\n");
  EXPECT_EQ(*PackagedResources::LoadText("Configs/Localization/small_localization"), "HELLO=Hello");
  EXPECT_TRUE(PackagedResources::Exists("Configs//Localization/./other.json"));
  auto missing = PackagedResources::Load("Data/Nothing.csv");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("Data/Nothing.csv"), std::string::npos);
  // Listing goes down into subfolders and returns paths relative to the root in sorted order,
  // whatever order the files were written in.
  EXPECT_EQ(PackagedResources::List("Configs", AssetKind::Text),
            (std::vector<std::string>{"Configs/Localization/other.json",
                                      "Configs/Localization/small_localization.txt"}));
}

TEST_F(PackagedResourcesTest, PathsNeverLeaveTheContentFolder) {
  // The second path enters Data and climbs two levels, ending beside the root; the third is
  // absolute.
  for (const std::string& path : std::vector<std::string>{"../secret.txt", "Data/../../secret.txt",
                                                          (_folder / "secret.txt").string(), ""}) {
    EXPECT_FALSE(PackagedResources::Load(path)) << path;
  }
  EXPECT_TRUE(PackagedResources::List("..", AssetKind::Text).empty());
}

}  // namespace
}  // namespace orvik::platform
