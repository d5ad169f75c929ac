/*
 * Checks stepping through a display's size list, where the modes are sorted, freed of duplicates
 * and walked as a ring, and checks that missing resource files give null.
 */
#include "engine/monitor/resolutions.h"

#include <gtest/gtest.h>

#include "engine/binary/resource_text_reader.h"

namespace orvik::engine {
namespace {

using namespace resolutions;

TEST(Resolutions, StepThroughSortedSizesAndWrap) {
  std::vector<Resolution> modes = {{1920, 1080}, {1280, 720}, {1920, 1200}, {1920, 1080}};
  Resolution current{1000, 700};
  // The sorted ring is 1280x720, 1920x1080, 1920x1200.
  EXPECT_EQ(Next({1920, 1080}, modes, current, false, false), (Resolution{1920, 1200}));
  EXPECT_EQ(Next({1920, 1200}, modes, current, false, false), (Resolution{1280, 720}));
  EXPECT_EQ(Prev({1280, 720}, modes, current, false, false), (Resolution{1920, 1200}));
  EXPECT_EQ(Resolutions(modes, current, false, false).size(), 3u) << "duplicates removed";
  // The first flag adds the current size as a fourth entry; 1000x700 sorts to the front, so its
  // next is 1280x720.
  EXPECT_EQ(Resolutions(modes, current, true, false).size(), 4u);
  EXPECT_EQ(Next(current, modes, current, true, false), (Resolution{1280, 720}));
  EXPECT_EQ(Resolutions({}, {1080, 1920}, true, true).front(), Uniq({1920, 1080})) << "turned to landscape";
  // With no modes to step through, the given size comes back unchanged.
  EXPECT_EQ(Next({5, 5}, {}, {0, 0}, false, false), (Resolution{5, 5}));
  EXPECT_EQ(MakeString({1920, 1080}), "1920 x 1080");
}

TEST(PlinthResourceReader, MissingFilesGiveNothing) {
  PlinthResourceReader reader;
  EXPECT_EQ(reader.TryOpenFile("no/such/file.txt"), nullptr);
  EXPECT_EQ(reader.OpenFile("no/such/file.txt"), nullptr);
}

}  // namespace
}  // namespace orvik::engine
