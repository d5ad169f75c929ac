/*
 * Loads small XML templates into a test host and reads back the labels, bindings, image setters
 * and switchers they produce. Language tests write a language file into a temporary folder and
 * start the shared Localization from it, while image tests register sprites by address and compare
 * those addresses with what an image shows. The language table and both sprite managers are
 * reached through shared or static calls, so their contents are not tied to one test's nodes. The
 * fixture therefore clears the named sprites and deletes the folder after each test, and a test
 * that needs an empty language table clears it first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gui/elements/labels.h"
#include "gui/elements/named_images.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/gui_components.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/storage/atomic_file.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui::elements {
namespace {

class LabelsAndImagesTest : public platform::testing::WidgetTest {
 protected:
  LabelsAndImagesTest() { InstallGuiComponents(); }
  ~LabelsAndImagesTest() override {
    NamedSpriteManager::Clear();
    // The error_code overload reports trouble through its argument instead of throwing a
    // filesystem error out of the destructor. A test that never wrote a language has no folder
    // here, and removing a missing path is not an error.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // Writes a language of the given texts and makes it the main table's.
  void UseLanguage(const std::string& language, std::vector<std::pair<std::string, std::string>> entries) {
    // An existing folder is accepted, so one test can call this twice to switch languages.
    std::filesystem::create_directories(_folder);
    const std::vector<std::uint8_t> key = {3, 1, 4};
    // The key that encodes the file must be the one passed to Init below, so both use the same
    // local. A failed ASSERT in this helper returns from the helper only; the calling test carries
    // on.
    ASSERT_TRUE(platform::WriteFileAtomically(_folder / localization::Localization::FileNameOf(language),
                                              localization::MakeLanguageFile(entries, key))
                    .Ok());
    ASSERT_TRUE(
        localization::Localization::Shared().Init(language, _folder.string() + "/", std::nullopt, key, true));
  }

  // The process id keeps test processes running at the same time out of each other's files. Tests
  // within one process reuse the path, each one removing it when it ends.
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("elements-texts-" + std::to_string(::getpid()));
};

TEST_F(LabelsAndImagesTest, ALabelFitsItsTextNoSmallerThanItsBaseSizeAndShowsItsOutlineOnlyWhenItHasOne) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <LocaLabel name="Fit" size="60, 40" adopt="Size" white-space="NoWrap" font-size="40" text="A rather long text"/>
      <LocaLabel name="Floor" size="60, 40" adopt="Size" white-space="NoWrap" font-size="40" base-size="30"
                 text="A rather long text"/>
      <LocaLabel name="Short" size="600, 40" adopt="Size" white-space="NoWrap" font-size="20" text="Hi"
                 outline-width="2"/>
    </Node>)");
  auto& fit = Get<LocaLabel>(root, "Fit");
  // Eighteen characters at size 40 do not fit 60 units of width without wrapping, so the size
  // shrinks. The inner label must be given the resolved size too, as it is the one that draws the
  // text.
  EXPECT_LT(fit.ResolvedFontSize(), 40);
  EXPECT_GT(fit.ResolvedFontSize(), 0);
  EXPECT_FLOAT_EQ(fit.MainLabel()->FontSize(), fit.ResolvedFontSize());
  // The same text in the same box, but base-size="30" stops the shrinking at 30.
  EXPECT_FLOAT_EQ(Get<LocaLabel>(root, "Floor").ResolvedFontSize(), 30);
  auto& shortLabel = Get<LocaLabel>(root, "Short");
  EXPECT_FLOAT_EQ(shortLabel.ResolvedFontSize(), 20);
  // The outline label exists either way; its node is switched on or off by whether an outline
  // width is set, which is why Background() can be read on both labels.
  EXPECT_TRUE(shortLabel.Background()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(fit.Background()->OwnerNode().ActiveSelf());
  // Both labels cover the element and carry its text; the outline lies under the text.
  EXPECT_EQ(shortLabel.Background()->Text(), "Hi");
  // Earlier siblings are drawn first, so the lower index puts the outline beneath.
  EXPECT_LT(shortLabel.Background()->OwnerNode().SiblingIndex(),
            shortLabel.MainLabel()->OwnerNode().SiblingIndex());
  EXPECT_EQ(shortLabel.MainLabel()->Rectangle().Size(), glm::vec2(600, 40));
}

TEST_F(LabelsAndImagesTest, AKeyMissingFromTheMainTableShowsNothingAndFromTheStartUpTableShowsTheKey) {
  UseLanguage("english", {{"KNOWN", "Known text"}});
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <LocaLabel name="Main" size="200, 40" localization-source="Normal"/>
      <LocaLabel name="Small" size="200, 40"/>
    </Node>)");
  // localization-source="Normal" sends this label's lookups to the table that UseLanguage filled.
  // A missing key there empties the text, and a later known key fills it again.
  auto& main = Get<LocaLabel>(root, "Main");
  main.SetLocaKey("NOT_THERE_AT_ALL");
  EXPECT_EQ(main.MainLabel()->Text(), "");
  main.SetLocaKey("KNOWN");
  EXPECT_EQ(main.MainLabel()->Text(), "Known text");
  // This label names no source and so uses the start-up table, where the key itself stands in for
  // a missing text.
  auto& small = Get<LocaLabel>(root, "Small");
  small.SetLocaKey("NOT_THERE_AT_ALL");
  EXPECT_EQ(small.MainLabel()->Text(), "NOT_THERE_AT_ALL");
  // An empty key keeps the text.
  small.SetLocaKey("");
  EXPECT_EQ(small.Text(), "NOT_THERE_AT_ALL");
}

TEST_F(LabelsAndImagesTest, ABindingMarksAMissingTextAndFollowsEachLanguageSwitch) {
  // Another test in the same process may have left a language loaded; without this the tag could
  // already have a text and the marking would not appear.
  localization::Localization::Shared().Clear();
  platform::Node& root =
      Load(R"(<Label size="300, 40"><LocalizationBinding tag="POPUP_TITLE_ERROR"/></Label>)");
  auto& label = Get<platform::Label>(root);
  // The tag is wrapped in rich text markup: red, struck through and underlined.
  EXPECT_EQ(label.Text(), "<color=red><s><u>POPUP_TITLE_ERROR</u></s></color>");
  UseLanguage("english", {{"POPUP_TITLE_ERROR", "Error"}});
  host.RunFrames(1);
  EXPECT_EQ(label.Text(), "Error");
  // The second Init replaces the English table. The binding keeps its tag, so one frame later the
  // label shows the German text without being set again.
  UseLanguage("german", {{"POPUP_TITLE_ERROR", "Fehler"}});
  host.RunFrames(1);
  EXPECT_EQ(label.Text(), "Fehler");
}

TEST_F(LabelsAndImagesTest, ANamedImageResolvesOnceAndAWaitingOneTakesItsSpriteWhenItArrives) {
  // Static because the managers hold on to the addresses, which must stay valid beyond this
  // function's nodes.
  static platform::Sprite icon, placeholder, late;
  icon.name = "icon";
  placeholder.name = "elements_wait";
  // Added as "Icon", asked for as "ICON" and read back as "icon": names are folded to lower case
  // on both sides.
  NamedSpriteManager::Add("Icon", &icon);
  SpriteManager::RegisterSprites({&placeholder}, true);
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Image name="A" size="50, 50"><ImageSetter placeholder="elements_wait"/></Image>
      <Image name="B" size="50, 50"><ImageSetter placeholder="elements_wait"/></Image>
    </Node>)");
  auto& a = Get<ImageSetter>(root, "A");
  a.SetSpriteName("ICON");
  EXPECT_TRUE(a.Resolved());
  EXPECT_EQ(a.SpriteName(), "icon");
  EXPECT_EQ(a.Image()->GetSprite(), &icon);
  // The same name again, in any case, does not look it up again: a sprite moved meanwhile stays.
  static platform::Sprite moved;
  // Writes straight into the table under the folded name, bypassing Add, so only a fresh lookup
  // could bring this sprite to the image.
  NamedSpriteManager::Sprites()["icon"] = &moved;
  a.SetSpriteName("icon");
  EXPECT_EQ(a.Image()->GetSprite(), &icon);

  auto& b = Get<ImageSetter>(root, "B");
  b.SetSpriteName("Late");
  EXPECT_FALSE(b.Resolved());
  EXPECT_EQ(b.Image()->GetSprite(), &placeholder);
  // No frame runs between this call and the checks: adding the sprite itself reaches the setter
  // that waits for the name.
  NamedSpriteManager::Add("late", &late);
  EXPECT_TRUE(b.Resolved());
  EXPECT_EQ(b.Image()->GetSprite(), &late);

  // The special name is folded like the others, but it leaves the image without a sprite instead
  // of showing the placeholder.
  b.SetSpriteName("<EMPTY>");
  EXPECT_EQ(b.SpriteName(), "<empty>");
  EXPECT_EQ(b.Image()->GetSprite(), nullptr);
  b.Clean();
  EXPECT_EQ(b.SpriteName(), "");
  EXPECT_FALSE(b.Resolved());
}

TEST_F(LabelsAndImagesTest, ASwitcherShowsTheLastSpriteForAnIndexPastTheEndAndClearsForNone) {
  static platform::Sprite one, two, three;
  one.name = "elements_one", two.name = "elements_two", three.name = "elements_three";
  SpriteManager::RegisterSprites({&one, &two, &three}, true);
  platform::Node& root = Load(
      R"(<Image size="50, 50"><ElementImageSwitcher sprites="elements_one; elements_two; elements_three" index="1"/></Image>)");
  auto& switcher = Get<ImageSwitcher>(root);
  auto& image = Get<platform::CanvasImage>(root);
  // The index counts from 0, so index="1" picks the second sprite.
  EXPECT_EQ(image.GetSprite(), &two);
  // With three sprites, 9 is cut to 2, and the stored index changes along with the picture.
  switcher.SetIndex(9);
  EXPECT_EQ(switcher.Index(), 2);
  EXPECT_EQ(image.GetSprite(), &three);
  // A negative index is kept as it is, not raised to 0, and means that no sprite is shown.
  switcher.SetIndex(-1);
  EXPECT_EQ(switcher.Index(), -1);
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_FALSE(image.Enabled()) << "a cleared image draws nothing";
  // A valid index must also enable the image again, since clearing had disabled it.
  switcher.SetIndex(0);
  EXPECT_TRUE(image.Enabled());
}

}  // namespace
}  // namespace orvik::gui::elements
