/*
 * Checks two small helpers: typed preference values that are stored as text under one key, and the
 * names of bundles. A typed value reads the store afresh, so text written straight to the store
 * shows up at its next Value call.
 */
#include "engine/preferences/preference_parameters.h"

#include <gtest/gtest.h>

#include "engine/build/bundle_naming.h"
#include "generic/debug/errors.h"
#include "platform/storage/preferences.h"

namespace orvik::engine {
namespace {

TEST(PlayerPrefsParameters, TypedValuesOverOneKey) {
  platform::Preferences store("unused-prefs.txt");
  auto when = PlayerPrefsParameters::CreateDateTime(store, "when");
  when.SetValue(generic::DateTime(2024, 6, 5, 7, 8, 9));
  EXPECT_EQ(store.GetString("when"), "06/05/2024 07:08:09");
  EXPECT_EQ(when.Value(), generic::DateTime(2024, 6, 5, 7, 8, 9));
  store.SetString("when", "not a date");
  // Text that does not parse reads as the zero date, while HasAnyData still says true because the
  // key is there.
  EXPECT_EQ(when.Value(), generic::DateTime(0));
  EXPECT_TRUE(when.HasAnyData());
  auto span = PlayerPrefsParameters::CreateTimeSpan(store, "span");
  // One day, two hours and three seconds are stored as 1.02:00:03, with the days before the dot.
  span.SetValue(generic::TimeSpan::FromDays(1) + generic::TimeSpan::FromHours(2) +
                generic::TimeSpan::FromSeconds(3));
  EXPECT_EQ(store.GetString("span"), "1.02:00:03");
  auto count = PlayerPrefsParameters::CreateInt(store, "count");
  count.SetValue(4);
  EXPECT_EQ(static_cast<std::int32_t>(count), 4);
  count.DeleteData();
  EXPECT_EQ(count.Value(), 0);
  EXPECT_FALSE(count.HasAnyData());
}

TEST(BundlesUtils, NamesWithAndWithoutTheBuildNumber) {
  EXPECT_EQ(BundlesUtils::MakeBundleId("clicker_base", "1.2", 345, "android"),
            "clicker_base.1.2.b345.android");
  // A build number of 0 is still written, as b0; the form with no number comes from
  // MakeBundleFileNames, which gives both.
  EXPECT_EQ(BundlesUtils::MakeBundleFileName("clicker_base", "1.2", 0, "android"),
            "clicker_base.1.2.b0.android.plinth3d");
  auto ids = BundlesUtils::MakeBundleFileNames("clicker_base", "1.2", 345, RuntimePlatform::Android);
  EXPECT_EQ(ids.ToString(),
            "'clicker_base.1.2.b345.android.plinth3d' or 'clicker_base.1.2.android.plinth3d'");
  EXPECT_EQ(BundlesUtils::PlatformString(RuntimePlatform::LinuxPlayer), "pc");
  EXPECT_THROW(BundlesUtils::PlatformString(RuntimePlatform::Switch), generic::NotSupportedError);
}

}  // namespace
}  // namespace orvik::engine
