/*
 * Loads the shipped theme from the source tree and checks that its sprites and styles are there
 * and that the sprite names used by the content's templates can be found. Other tests draw a panel
 * in memory and feed broken sprite files to the loader. The tests on shipped content find it
 * through ORVIK_SOURCE_DIR and fail when it isn't set. They install the canvas components before
 * they create a template library.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/canvas/canvas_components.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/templates/template_library.h"

namespace orvik::platform {
namespace {

TEST(ThemeSprites, TheShippedThemeDrawsItsPanelsWithSlicedBorders) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  // An unset variable gives a null pointer, from which a path must not be built, so the test has
  // to stop here.
  ASSERT_NE(source, nullptr);
  auto atlas = LoadThemeSprites(std::filesystem::path(source) / "content" / "theme" / "sprites.xml");
  ASSERT_TRUE(atlas.Ok()) << atlas.ErrorText();
  const Sprite* panel = atlas.Value().atlas->Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->border.Empty());
  EXPECT_NE(atlas.Value().atlas->Find("button"), nullptr);
}

TEST(ThemeSprites, TheCanvasThemeLoadsStylesAndSpritesTogether) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  InstallCanvasComponents();
  World world;
  TemplateLibrary library(world, std::filesystem::path(source) / "content");
  CanvasResources resources;
  Status loaded = LoadCanvasTheme(library, resources);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
  EXPECT_TRUE(library.HasStyle("heading"));
  const Sprite* dialog = resources.FindSprite("dialog");
  ASSERT_NE(dialog, nullptr);
  // Drawn at the theme's density, measured in canvas units.
  EXPECT_EQ(dialog->size / resources.PixelsPerUnit(dialog), glm::vec2(96, 96));
}

// The names of the icons the game adds to the theme's sprites at its start (their own check reads that
// each is drawn).
std::set<std::string> NamedIcons(const std::filesystem::path& content) {
  // A file that can't be opened raises no error here: the text stays empty and so does the set of
  // names. The caller checks for a known icon to notice this.
  std::ifstream file(content / "theme" / "icon_sprites.xml");
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  // Matches an Svg element only when name is its first attribute; an icon with another attribute
  // in front is not collected. The pattern itself holds a parenthesis followed by a quote, which
  // would end a plain raw string, hence the re delimiter.
  const std::regex name(R"re(<Svg\s+name="([^"]+)")re");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(all.begin(), all.end(), name); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1].str());
  return names;
}

// A sprite name that neither the theme nor the game's named icons hold draws nothing on screen; every
// image the game ships names one.
TEST(ThemeSprites, EveryImageUnderContentNamesASpriteOfTheTheme) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  InstallCanvasComponents();
  World world;
  TemplateLibrary library(world, std::filesystem::path(source) / "content");
  CanvasResources resources;
  ASSERT_TRUE(LoadCanvasTheme(library, resources).Ok());
  const std::set<std::string> icons = NamedIcons(std::filesystem::path(source) / "content");
  // Stops the test when the icon file was missing or didn't match, as an empty set would report
  // each image that uses a game icon.
  ASSERT_TRUE(icons.contains("mark_attack"));
  for (const std::string& name : library.ListTemplates()) {
    if (name.starts_with("theme/")) continue;
    const Node* prototype = nullptr;
    try {
      prototype = &library.Get(name);
    } catch (const TemplateError&) {
      continue;  // the test of every template reports it
    }
    // Inactive nodes are searched too, since an image hidden at first may be shown later.
    prototype->ForEachInSubtree(Search::IncludeInactive, [&](const Node& node) {
      for (CanvasImage* image : node.GetComponents<CanvasImage>()) {
        // An image without a sprite name is allowed. A wrong name adds a failure without ending
        // the test, so one run lists them all.
        if (!image->SpriteName().empty() && resources.FindSprite(image->SpriteName()) == nullptr &&
            !icons.contains(std::string(image->SpriteName())))
          ADD_FAILURE() << name << ": " << node.Path()
                        << " names no sprite of the theme: " << image->SpriteName();
      }
    });
  }
}

TEST(ThemeSprites, APanelIsOpaqueInsideTransparentAtItsCornersAndBorderedAtItsEdge) {
  PanelShape shape;
  shape.width = 40;
  shape.height = 20;
  shape.radius = 8;
  shape.borderWidth = 2;
  shape.fillTop = shape.fillBottom = colors::White;
  shape.border = {1, 0, 0, 1};
  Image image = DrawPanel(shape);
  // Three sample points: the middle has the white fill, (0, 0) lies outside the rounded corner of
  // radius 8, and (20, 0) is on the straight top edge inside the 2 pixel border, so it is pure
  // red.
  EXPECT_EQ(image.At(20, 10), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(image.At(0, 0).a, 0);
  EXPECT_EQ(image.At(20, 0), (Rgba8{255, 0, 0, 255}));
  // The slice is 9 on each side, one more than the radius of 8, so the rounded corners lie wholly
  // outside the part that stretches.
  EXPECT_EQ(PanelBorder(shape), (SpriteBorder{9, 9, 9, 9}));
}

TEST(ThemeSprites, BrokenFilesNameThemselves) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "orvik_bad_sprites.xml";
  // In turn: a panel without a name, a size of 9000, a colour that can't be read, a density of 40,
  // a wrong root element and XML that breaks off.
  for (const char* text :
       {"<Sprites><Panel size=\"8\"/></Sprites>", "<Sprites><Panel name=\"a\" size=\"9000\"/></Sprites>",
        "<Sprites><Panel name=\"a\" fill=\"gold-ish\"/></Sprites>", "<Sprites density=\"40\"/>", "<Other/>",
        "<Sprites"}) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the loader opens the file. Each round overwrites the one before.
    std::ofstream(file) << text;
    auto atlas = LoadThemeSprites(file);
    ASSERT_FALSE(atlas.Ok()) << text;
    EXPECT_NE(atlas.ErrorText().find("orvik_bad_sprites.xml"), std::string::npos) << atlas.ErrorText();
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace orvik::platform
