#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/image/image.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// The currencies' marks as the packing step drew them, read at the sizes the game draws them: beside a
// price, 1.75 times the capitals of its text, and in a counter of the HUD.
class CurrencyMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    art = ContentRoot().parent_path() / "build/test/content_server/art";
    if (!std::filesystem::is_directory(art)) GTEST_SKIP() << "the art is not packed";
  }
  platform::Image Mark(const std::string& file, int size) const {
    auto image = platform::Image::Load(art / (file + ".png"));
    EXPECT_TRUE(image.Ok()) << image.ErrorText();
    return image.Ok() ? image.Value().Resized(size, size) : platform::Image(size, size);
  }
  // The share of the picture drawn solid, where a player sees its shape rather than a glow.
  static float SolidShare(const platform::Image& image) {
    int solid = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) solid += image.At(x, y).a >= 192 ? 1 : 0;
    return static_cast<float>(solid) / static_cast<float>(image.Width() * image.Height());
  }
  // The share of the picture's width between its leftmost and rightmost solid columns.
  static float SolidWidth(const platform::Image& image) {
    int left = image.Width(), right = -1;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.At(x, y).a >= 192) left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : static_cast<float>(right - left + 1) / static_cast<float>(image.Width());
  }
  std::filesystem::path art;
};

// A price's capitals stand 12 pixels high on the wide screen's buttons, its mark 21; the HUD's counters
// draw theirs 34 pixels wide.
TEST_F(CurrencyMarks, TheVoidShardsAndTheBottleReadAsWholePicturesAtAPricesSize) {
  struct Case {
    const char* file;
    int size;
    float solid, width;
  };
  for (const Case& c :
       {Case{"ui/loot/void_shards", 21, 0.3F, 0.8F}, Case{"ui/loot/void_shards", 34, 0.3F, 0.8F},
        Case{"ui/marks/potion", 21, 0.45F, 0.85F}, Case{"ui/marks/potion", 34, 0.45F, 0.85F}}) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.size));
    const platform::Image mark = Mark(c.file, c.size);
    EXPECT_GE(SolidShare(mark), c.solid) << "a speck or a few thin strokes";
    EXPECT_GE(SolidWidth(mark), c.width) << "narrower than the place it stands in";
  }
}

}  // namespace
}  // namespace orvik::ui::testing
