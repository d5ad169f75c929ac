/*
 * Tests a key-value store saved as lines of text, each with a type letter, a key and a value.
 * Values are set in memory, written by Save and read back by Load through a second object, so the
 * file is the only link between the two. Other cases cover type changes, damaged lines, and the
 * shared store, which depends on the folders in force when it is asked for.
 */
#include "platform/storage/preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

TEST(Preferences, TypedValuesSurviveSaveAndLoad) {
  testing::TempFolder folder;
  auto file = folder / "config/preferences.txt";
  {
    // The inner scope ends this object before the next one loads, so nothing below can come from
    // its memory.
    Preferences prefs(file);
    ASSERT_TRUE(prefs.Load());  // no file yet: an empty store
    prefs.SetInt("render_quality", 2);
    // The lowest int32 is -2147483648, whose magnitude does not fit an int32; reading the digits
    // first and negating afterwards would overflow.
    prefs.SetInt("lowest", std::numeric_limits<std::int32_t>::min());
    // Floats are compared exactly after loading, so the saved text must carry enough digits to
    // give back the same bits.
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("tiny", -3.4028235e38f);
    // Tab, newline, backslash and '=' could each be mistaken for part of the line format, so they
    // must be escaped or read in a way that restores them; the next key tests the same for names.
    prefs.SetString("name", "Grim\tRiver\nsecond line \\ = done");
    prefs.SetString("key with = and \\", "");
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  Preferences prefs(file);
  ASSERT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.GetInt("render_quality"), 2);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("tiny"), -3.4028235e38f);
  EXPECT_EQ(prefs.GetString("name"), "Grim\tRiver\nsecond line \\ = done");
  EXPECT_TRUE(prefs.HasKey("key with = and \\"));
  EXPECT_EQ(prefs.Keys().size(), 6u);
}

TEST(Preferences, OneTypePerKeyAndDefaultsForTheRest) {
  Preferences prefs("unused");
  prefs.SetInt("k", 5);
  // A getter of another type does not convert the stored 5; it returns the caller's default, as
  // for an absent key.
  EXPECT_EQ(prefs.GetString("k", "none"), "none");
  EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
  // Setting the key as a string replaces the integer instead of standing beside it.
  prefs.SetString("k", "text");
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetString("k"), "text");
  EXPECT_EQ(prefs.GetInt("absent"), 0);
  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
  prefs.SetInt("a", 1);
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Keys().empty());
}

TEST(Preferences, DamagedLinesAreReportedWithTheFileAndTheRestIsKept) {
  testing::TempFolder folder;
  auto file = folder / "preferences.txt";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("# header\n"
                                                         "i good=7\n"
                                                         "i bad=seven\n"
                                                         "x what=1\n"
                                                         "s dangling=ends with \\\n"
                                                         "i huge=99999999999\n"
                                                         "s also good=yes\r\n")));
  Preferences prefs(file);
  // Load reports failure yet keeps the good lines, so a false status does not mean an empty store.
  Status status = prefs.Load();
  ASSERT_FALSE(status);
  EXPECT_NE(status.ErrorText().find(file.string()), std::string::npos);
  EXPECT_NE(status.ErrorText().find("3 4 5 6"), std::string::npos) << status.ErrorText();
  EXPECT_EQ(prefs.GetInt("good"), 7);
  EXPECT_EQ(prefs.GetString("also good"), "yes");
  EXPECT_EQ(prefs.Keys().size(), 2u);
}

// Two games played one after another in one process, each in its own data folder, each read their
// own preferences: the second must not log in with the first one's account.
TEST(Preferences, TheSharedStoreFollowsTheCurrentFolders) {
  testing::TempFolder first, second;
  {
    ScopedFolders folders(Folders::UnderRoot(first.Path()));
    Preferences::Shared().SetString("account", "first");
    ASSERT_TRUE(Preferences::Shared().Save());
  }
  {
    // Shared is asked for again under each set of folders; a reference kept from the first scope
    // would not show the switch.
    ScopedFolders folders(Folders::UnderRoot(second.Path()));
    EXPECT_FALSE(Preferences::Shared().HasKey("account"));
    Preferences::Shared().SetString("account", "second");
    ASSERT_TRUE(Preferences::Shared().Save());
  }
  // Going back to the first folders must bring back their value, untouched by the save made under
  // the second.
  ScopedFolders folders(Folders::UnderRoot(first.Path()));
  EXPECT_EQ(Preferences::Shared().GetString("account"), "first");
}

}  // namespace
}  // namespace orvik::platform
