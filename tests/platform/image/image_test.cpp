/*
 * Follows pictures from file or memory to their place on an atlas page. The first tests cover
 * filling, encoding, decoding and resizing; the packer is then tested alone, and the atlas tests
 * look at the pages it fills. Those tests switch GL off so that page pixels stay readable, then
 * turn a sprite's uv rectangle back into pixel positions and compare what lies there. Since uv
 * heights are negative, uv.y is the bottom edge and uv.y + uv.height the top.
 */
#include "platform/image/image.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/image/skyline_packer.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/texture.h"

namespace orvik::platform {
namespace {

// The process id keeps test runs going on at the same time out of each other's files.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("orvik_image_" + std::to_string(::getpid()) + "_" + name);
}

TEST(Image, FillsEveryPixelWithTheColourGiven) {
  // Odd sizes, so that the doubling copies end on a part of the last pixel's run.
  for (auto [width, height] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{3, 5}, std::pair{37, 11}}) {
    for (Rgba8 fill : {Rgba8{0, 0, 0, 0}, Rgba8{255, 255, 255, 255}, Rgba8{10, 20, 30, 40}}) {
      Image image(width, height, fill);
      ASSERT_EQ(image.Width(), width);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          Rgba8 at = image.At(x, y);
          ASSERT_TRUE(at.r == fill.r && at.g == fill.g && at.b == fill.b && at.a == fill.a)
              << width << "x" << height << " at " << x << "," << y;
        }
      }
    }
  }
}

// Colour has to survive next to a low alpha of 40, so it can't be stored multiplied by it. The
// pixel at (1, 1) was not set and must come back fully transparent.
TEST(Image, PngRoundTripKeepsEveryChannel) {
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(2, 1, {10, 20, 30, 40});
  std::string path = TempPath("round.png").string();
  ASSERT_TRUE(image.SavePng(path));
  auto read = Image::Load(path);
  ASSERT_TRUE(read) << read.ErrorText();
  Image loaded = std::move(*read);
  ASSERT_EQ(loaded.Width(), 3);
  ASSERT_EQ(loaded.Height(), 2);
  EXPECT_EQ(loaded.At(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(loaded.At(2, 1), (Rgba8{10, 20, 30, 40}));
  EXPECT_EQ(loaded.At(1, 1), (Rgba8{0, 0, 0, 0}));
  std::filesystem::remove(path);
}

TEST(Image, BrokenMissingOrUnwritableFilesNameTheFile) {
  std::string broken = TempPath("broken.png").string();
  // A PNG signature with no valid chunk after it: recognised as PNG, then impossible to decode.
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is loaded.
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n truncated";
  std::string empty = TempPath("empty.jpg").string();
  // Creates an empty file. The braces matter: with parentheses this would declare a new variable
  // called empty.
  std::ofstream{empty};
  for (const std::string& path : {broken, empty, std::string("/nonexistent/none.png")}) {
    auto image = Image::Load(path);
    ASSERT_FALSE(image) << path;
    EXPECT_NE(image.ErrorText().find(path), std::string::npos) << image.ErrorText();
  }
  Status saved = Image(2, 2).SavePng("/proc/no_such_folder/out.png");
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.ErrorText().find("/proc/no_such_folder/out.png"), std::string::npos) << saved.ErrorText();
  std::filesystem::remove(broken);
  std::filesystem::remove(empty);
}

TEST(Image, ReadsJpeg) {
  Image source(16, 8, {200, 40, 40, 255});
  // The surface borrows the image's pixels, so source must outlive it. On a little-endian machine
  // ABGR8888 means the bytes lie as red, green, blue, alpha, the order Rgba8 uses; a row is 16 * 4
  // = 64 bytes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(source.Data(), 16, 8, 32, 16 * 4, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(surface, nullptr);
  std::string path = TempPath("photo.jpg").string();
  ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  auto image = Image::Load(path);
  ASSERT_TRUE(image) << image.ErrorText();
  EXPECT_EQ(image->Width(), 16);
  EXPECT_EQ(image->Height(), 8);
  Rgba8 pixel = image->At(8, 4);
  // JPEG is lossy, hence the tolerance, and has no alpha, so the picture comes back opaque.
  EXPECT_NEAR(pixel.r, 200, 8);
  EXPECT_NEAR(pixel.g, 40, 8);
  EXPECT_EQ(pixel.a, 255);
  std::filesystem::remove(path);
}

// The width is a big-endian number at bytes 16 to 19, after the 8-byte signature and the chunk's
// length and type; 0x000F4240 is 1000000. The chunk's checksum is not updated, so the "larger
// than" message also shows that size is judged before the data is decoded.
TEST(Image, RefusesAHugePngBeforeDecodingIt) {
  Bytes png = Image(2, 2).EncodePng();
  // The header's width becomes a million pixels; a crafted file would decode to terabytes.
  png[16] = 0x00;
  png[17] = 0x0F;
  png[18] = 0x42;
  png[19] = 0x40;
  auto image = Image::Decode(png, "huge.png");
  ASSERT_FALSE(image);
  EXPECT_NE(image.ErrorText().find("huge.png"), std::string::npos);
  EXPECT_NE(image.ErrorText().find("larger than"), std::string::npos);
}

// The left half is opaque white and the right half transparent black. At 2 by 2 each result pixel
// covers only one of them; at 1 by 1 half of the pixels are opaque, which gives an alpha near 128.
TEST(Image, ResizingAveragesAndKeepsTransparentEdgesClean) {
  Image image(4, 4, {0, 0, 0, 0});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) image.Set(x, y, {255, 255, 255, 255});
  }
  Image half = image.Resized(2, 2);
  EXPECT_EQ(half.At(0, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(half.At(1, 0).a, 0);
  Image mixed = image.Resized(1, 1);
  // Colour is weighted by alpha: transparent black does not darken the white.
  EXPECT_EQ(mixed.At(0, 0).r, 255);
  EXPECT_NEAR(mixed.At(0, 0).a, 128, 1);
}

TEST(SkylinePacker, PlacesWithoutOverlapUntilFull) {
  SkylinePacker packer(64, 64);
  std::vector<PixelRect> placed;
  int sizes[][2] = {{20, 10}, {30, 30}, {14, 40}, {64, 5}, {10, 10}, {25, 8}, {8, 25}};
  // One round covers 2480 of the page's 4096 pixels and four would need 9920, so some inserts have
  // to come back empty. Only the rectangles that were placed are compared.
  for (int round = 0; round < 4; ++round) {
    for (auto& size : sizes) {
      if (auto rect = packer.Insert(size[0], size[1])) placed.push_back(*rect);
    }
  }
  ASSERT_GE(placed.size(), 8u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const PixelRect& a = placed[i];
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.Right(), 64);
    EXPECT_LE(a.Bottom(), 64);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const PixelRect& b = placed[j];
      // Right and Bottom lie one past the last pixel, so rectangles that merely touch count as
      // apart.
      bool apart = a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  EXPECT_GT(packer.Occupancy(), 0.6f);
  // One pixel wider than the page, and then no width at all: both are refused rather than placed.
  EXPECT_FALSE(packer.Insert(65, 1));
  EXPECT_FALSE(packer.Insert(0, 4));
}

// Builds atlases as the game does before its window opens: with no GL to take them, the pages keep
// their pixels to be looked at, whether or not an earlier test opened a window.
class WithoutGl {
 public:
  // The old value is read before GL is switched off, and the destructor puts it back even when a
  // failed ASSERT leaves the test early. Copying is disabled, since a copy would restore the value
  // a second time.
  WithoutGl() : _was(GlAvailable()) { SetGlAvailable(false); }
  ~WithoutGl() { SetGlAvailable(_was); }
  WithoutGl(const WithoutGl&) = delete;
  WithoutGl& operator=(const WithoutGl&) = delete;

 private:
  bool _was;
};

TEST(SpriteAtlas, NamedSpritesWithBordersAcrossPages) {
  WithoutGl noGl;
  SpriteAtlas atlas("ui", 64, 2);
  atlas.Add("red", Image(40, 40, {255, 0, 0, 255}), {4, 5, 6, 7});
  atlas.Add("green", Image(40, 40, {0, 255, 0, 255}));
  atlas.Add("huge", Image(100, 20, {0, 0, 255, 255}));
  atlas.Build();
  // With 2 pixels of padding on each side a 40-pixel square takes 44, and two of them exceed 64
  // both across and down, so they get separate pages. The 100-pixel picture exceeds the page size
  // and gets a page of its own.
  EXPECT_EQ(atlas.PageCount(), 3);
  const Sprite* red = atlas.Find("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->size, glm::vec2(40, 40));
  EXPECT_EQ(red->border, (SpriteBorder{4, 5, 6, 7}));
  ASSERT_NE(atlas.Find("huge"), nullptr);
  EXPECT_EQ(atlas.Find("missing"), nullptr);
  EXPECT_EQ(atlas.Sprites().front().name, "red");

  // The sprite's uv rectangle reads its own pixels, bottom left corner first, padding extruded.
  Image pixels;
  // A sprite knows its texture but not its page number, so the page is found by comparing
  // textures.
  for (int p = 0; p < atlas.PageCount(); ++p) {
    if (atlas.PageTexture(p) == red->texture) pixels = atlas.PagePixels(p);
  }
  ASSERT_FALSE(pixels.Empty());
  const Image* page = &pixels;
  // Adding 0.5 rounds to the nearest pixel. The bottom edge lies one past the sprite's last row,
  // hence the - 1: for rows 2 to 41 the edge is 42 and the bottom row 41.
  int left = static_cast<int>(red->uv.x * static_cast<float>(page->Width()) + 0.5f),
      bottomRow = static_cast<int>(red->uv.y * static_cast<float>(page->Height()) + 0.5f) - 1;
  EXPECT_EQ(page->At(left, bottomRow), (Rgba8{255, 0, 0, 255}));
  // One pixel left of and below the sprite's corner, so this reads the padding.
  EXPECT_EQ(page->At(left - 1, bottomRow + 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_LT(red->uv.height, 0);

  // A page is no larger than what was packed on it: the wide sprite's own page is one padded row.
  const Sprite* huge = atlas.Find("huge");
  // 100 + 2 * 2 = 104 wide and 20 + 2 * 2 = 24 high.
  EXPECT_EQ(huge->texture->Width(), 104);
  EXPECT_EQ(huge->texture->Height(), 24);
  EXPECT_FLOAT_EQ(huge->uv.width, 100.0f / 104.0f);
  EXPECT_FLOAT_EQ(huge->uv.height, -20.0f / 24.0f);

  // A later build keeps earlier sprites where they are.
  const Sprite* before = atlas.Find("green");
  atlas.Add("blue", Image(8, 8, {0, 0, 255, 255}));
  atlas.Build();
  // The same pointer is expected, so sprites already handed out stay valid after another Build.
  EXPECT_EQ(atlas.Find("green"), before);
  EXPECT_NE(atlas.Find("blue"), nullptr);
}

// The red channel holds the column and the green one the row, so a pixel shows where it was copied
// from. The loops cover the 3 by 2 picture and two pixels around it, and clamping the offset names
// the nearest edge pixel: (-2, 3) must equal (0, 1).
TEST(SpriteAtlas, ThePaddingAroundASpriteRepeatsTheEdgePixelNearestIt) {
  WithoutGl noGl;
  Image picture(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      picture.Set(x, y, {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(20 + y), 7, 255});
  }
  SpriteAtlas atlas("ui", 16, 2);
  atlas.Add("spot", picture);
  atlas.Build();
  const Sprite* spot = atlas.Find("spot");
  ASSERT_NE(spot, nullptr);
  const Image pixels = atlas.PagePixels(0);
  ASSERT_FALSE(pixels.Empty());
  const Image* page = &pixels;
  int left = static_cast<int>(spot->uv.x * static_cast<float>(page->Width()) + 0.5f);
  int top = static_cast<int>((spot->uv.y + spot->uv.height) * static_cast<float>(page->Height()) + 0.5f);
  for (int dy = -2; dy < 4; ++dy) {
    for (int dx = -2; dx < 5; ++dx) {
      EXPECT_EQ(page->At(left + dx, top + dy), picture.At(std::clamp(dx, 0, 2), std::clamp(dy, 0, 1)))
          << "at " << dx << ", " << dy << " from the sprite's top left corner";
    }
  }
}

TEST(SpriteAtlas, ADeferredPictureIsReadWhenItsPageIsDrawnAndOneThatCantBeIsLeftEmpty) {
  auto folder = TempPath("deferred_atlas");
  std::filesystem::create_directories(folder);
  Image picture(6, 4, {0, 0, 255, 255});
  // A single red corner in a blue picture shows whether it was drawn the right way up.
  picture.Set(0, 0, {255, 0, 0, 255});  // top left
  ASSERT_TRUE(picture.SavePng(folder / "blue.png"));
  auto size = Image::ReadPngSize(folder / "blue.png");
  ASSERT_TRUE(size.Ok()) << size.ErrorText();
  EXPECT_EQ(*size, (PixelRect{0, 0, 6, 4}));
  ASSERT_TRUE(picture.SavePng(folder / "shrunk.png"));
  EXPECT_FALSE(Image::ReadPngSize(folder / "missing.png").Ok());

  WithoutGl noGl;
  SpriteAtlas atlas("art", 64, 1);
  // The size is given up front, so the atlas can reserve the place without opening the file.
  atlas.AddDeferred("blue", folder / "blue.png", {6, 4});
  atlas.AddDeferred("wrong", folder / "shrunk.png", {8, 8});  // the file changed after its size was read
  atlas.Add("green", Image(3, 3, {0, 255, 0, 255}));
  atlas.Build();
  const Sprite* blue = atlas.Find("blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->size, glm::vec2(6, 4));
  const Image pixels = atlas.PagePixels(0);
  ASSERT_FALSE(pixels.Empty());
  const Image* page = &pixels;
  int left = static_cast<int>(blue->uv.x * static_cast<float>(page->Width()) + 0.5f);
  int topRow = static_cast<int>((blue->uv.y + blue->uv.height) * static_cast<float>(page->Height()) + 0.5f);
  EXPECT_EQ(page->At(left, topRow), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(page->At(left + 5, topRow + 3), (Rgba8{0, 0, 255, 255}));
  const Sprite* wrong = atlas.Find("wrong");
  ASSERT_NE(wrong, nullptr);
  int wrongLeft = static_cast<int>(wrong->uv.x * static_cast<float>(page->Width()) + 0.5f);
  int wrongTop =
      static_cast<int>((wrong->uv.y + wrong->uv.height) * static_cast<float>(page->Height()) + 0.5f);
  // Promised as 8 by 8 but found to be 6 by 4, the picture is left out while its sprite and place
  // remain. Had it been drawn from the corner, this pixel would be opaque blue.
  EXPECT_EQ(page->At(wrongLeft + 2, wrongTop + 2).a, 0);
  std::filesystem::remove_all(folder);
}

// A failed AddFile leaves nothing behind, so the Build that follows makes no page.
TEST(SpriteAtlas, AddingABrokenFileNamesIt) {
  SpriteAtlas atlas;
  Status added = atlas.AddFile("/nonexistent/icons/sword.png");
  ASSERT_FALSE(added);
  EXPECT_NE(added.ErrorText().find("/nonexistent/icons/sword.png"), std::string::npos);
  atlas.Build();
  EXPECT_EQ(atlas.PageCount(), 0);
}

// Two sprites read the same file and share the page of their group, while the third gets another
// page although there is room on the first.
TEST(SpriteAtlas, EachGroupHasPagesOfItsOwnAndAPageOfFilesIsDrawnOnlyWhenAsked) {
  auto folder = TempPath("grouped_atlas");
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Image(6, 4, {0, 0, 255, 255}).SavePng(folder / "blue.png"));
  ASSERT_TRUE(Image(5, 5, {255, 0, 0, 255}).SavePng(folder / "red.png"));

  WithoutGl noGl;
  SpriteAtlas atlas("art", 64, 1);
  atlas.AddDeferred("blue", folder / "blue.png", {6, 4}, "sea");
  atlas.AddDeferred("red", folder / "red.png", {5, 5}, "fire");
  atlas.AddDeferred("blue again", folder / "blue.png", {6, 4}, "sea");
  atlas.Build();
  ASSERT_EQ(atlas.PageCount(), 2) << "one page for each group, though one would hold them all";
  const Sprite* blue = atlas.Find("blue");
  const Sprite* red = atlas.Find("red");
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_NE(blue->texture, red->texture);
  EXPECT_EQ(atlas.Find("blue again")->texture, blue->texture);

  // Nothing is read until the page is drawn; drawn, it holds its pictures where their sprites say.
  EXPECT_TRUE(blue->texture->IsOnDemand());
  // Before painting, the texture holds nothing on the GL side and keeps no pixels either.
  EXPECT_FALSE(blue->texture->Resident());
  EXPECT_EQ(blue->texture->KeptPixels(), nullptr);
  // The files are read during this call, so the folder can't be removed before it.
  const Image page = blue->texture->Painted();
  ASSERT_EQ(page.Width(), blue->texture->Width());
  int left = static_cast<int>(blue->uv.x * static_cast<float>(page.Width()) + 0.5f);
  int topRow = static_cast<int>((blue->uv.y + blue->uv.height) * static_cast<float>(page.Height()) + 0.5f);
  EXPECT_EQ(page.At(left + 5, topRow + 3), (Rgba8{0, 0, 255, 255}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvik::platform
