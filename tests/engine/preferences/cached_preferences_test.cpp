/*
 * Checks a cache that holds preference writes until they are flushed to a store. Reads look at
 * pending values first; SetToPrefs moves them to the store and reports whether anything changed,
 * and Save also writes the file. The shared cache is bound to the current data folder and drops
 * its pending values when that changes.
 */
#include "engine/preferences/cached_preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"
#include "platform/support/temp_folder.h"

namespace orvik::engine {
namespace {

class CachedPreferencesTest : public ::testing::Test {
 protected:
  // The order matters: the store's path needs the folder, and the cache needs the store.
  platform::testing::TempFolder temp;
  platform::Preferences store{temp.Path() / "prefs.txt"};
  PlayerPrefsWithCache cache{store};
};

TEST_F(CachedPreferencesTest, PendingValuesAreReadFirstAndReachTheStoreOnFlush) {
  cache.SetInt("k", 5);
  EXPECT_EQ(cache.GetInt("k", 0), 5);
  EXPECT_TRUE(cache.HasKey("k"));
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_TRUE(cache.SetToPrefs());
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_FALSE(cache.SetToPrefs()) << "nothing pending";
  cache.SetInt("k", 5);
  EXPECT_FALSE(cache.SetToPrefs()) << "the stored value costs nothing";
}

TEST_F(CachedPreferencesTest, ValuesEqualToTheOldMissingMarkersAreKept) {
  // Extreme values are ordinary data here. Whether a key is missing must not be judged by
  // comparing its value with a marker.
  cache.SetInt("i", std::numeric_limits<std::int32_t>::min());
  cache.SetFloat("f", std::numeric_limits<float>::lowest());
  cache.SetString("s", "!@#$%^&*");
  cache.SetString("empty", "");
  EXPECT_TRUE(cache.SetToPrefs());
  EXPECT_EQ(store.GetInt("i"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetFloat("f"), std::numeric_limits<float>::lowest());
  EXPECT_EQ(store.GetString("s"), "!@#$%^&*");
  EXPECT_TRUE(store.HasKey("empty"));
}

TEST_F(CachedPreferencesTest, DeletingDropsPendingValuesAndTypesAreSeparate) {
  // One key can have a pending value of each type, and DeleteKey drops them both, so the flush
  // after it has nothing to do.
  cache.SetInt("k", 1);
  cache.SetString("k", "one");
  EXPECT_EQ(cache.GetInt("k"), 1);
  EXPECT_EQ(cache.GetString("k"), "one");
  cache.DeleteKey("k");
  EXPECT_FALSE(cache.SetToPrefs());
  EXPECT_FALSE(cache.HasKey("k"));
  store.SetString("t", "text");
  // The key exists, but as a string, so the int 0 must count as a change.
  cache.SetInt("t", 0);
  EXPECT_TRUE(cache.SetToPrefs()) << "a key stored as another type takes the new value";
}

TEST_F(CachedPreferencesTest, SaveWritesTheFile) {
  cache.SetString("lang", "german");
  EXPECT_TRUE(cache.Save());
  // A second object reads the file afresh, so the check cannot be met by what store holds in
  // memory.
  platform::Preferences reread(temp.Path() / "prefs.txt");
  ASSERT_TRUE(reread.Load().Ok());
  EXPECT_EQ(reread.GetString("lang"), "german");
}

// Two games in one process, each in a data folder of its own: the shared cache reads and writes the
// current folder's store, and a value the first left pending never reaches the second.
TEST(SharedCachedPreferencesTest, TheSharedCacheFollowsTheDataFolder) {
  platform::testing::TempFolder first;
  platform::testing::TempFolder second;
  {
    platform::ScopedFolders folders{platform::Folders::UnderRoot(first.Path())};
    PlayerPrefsWithCache::Shared().SetInt("played", 1);
    EXPECT_TRUE(PlayerPrefsWithCache::Shared().Save());
    // Set after Save and never flushed, so it exists only in the cache when the folder changes.
    PlayerPrefsWithCache::Shared().SetInt("pending", 7);
  }
  {
    platform::ScopedFolders folders{platform::Folders::UnderRoot(second.Path())};
    EXPECT_FALSE(PlayerPrefsWithCache::Shared().HasKey("played")) << "the first folder's store";
    EXPECT_FALSE(PlayerPrefsWithCache::Shared().HasKey("pending")) << "the first folder's pending value";
    // The same key and value as in the first folder. Compared with the first store it would look
    // unchanged and be skipped.
    PlayerPrefsWithCache::Shared().SetInt("played", 1);
    EXPECT_TRUE(PlayerPrefsWithCache::Shared().Save());
    EXPECT_TRUE(platform::Preferences::Shared().HasKey("played")) << "saved though the first held the same";
  }
  // Back in the first folder, the saved value is there again, while the pending one was dropped
  // for good and not just hidden.
  platform::ScopedFolders folders{platform::Folders::UnderRoot(first.Path())};
  EXPECT_TRUE(PlayerPrefsWithCache::Shared().HasKey("played"));
  EXPECT_FALSE(PlayerPrefsWithCache::Shared().HasKey("pending"));
}

}  // namespace
}  // namespace orvik::engine
