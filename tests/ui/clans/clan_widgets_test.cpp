// The clan screens' shared widgets on their own templates: the emblem, the swatches, the flag chooser
// and the text entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generic/random/random.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clans/clan_swatches.h"
#include "ui/clans/clans_text_input.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

using model::ClanLogo;
using model::ClanPrivacy;

// What the widgets' events reported, in order.
struct Recorder {
  std::vector<int> indices;
  std::vector<std::string> flags;
  int ok = 0, cancel = 0;
  // The handlers are member functions because Please takes an object and a member pointer. A
  // test's Recorder therefore has to be alive whenever a widget raises an event.
  void OnIndex(int index) { indices.push_back(index); }
  void OnFlag(std::string flag) { flags.push_back(std::move(flag)); }
  void OnOk() { ++ok; }
  void OnCancel() { ++cancel; }
};

// The content folder is found through ORVIK_SOURCE_DIR. Without that variable the path is
// relative, so the tests then have to run from the source root.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Shared ground for the widget tests: a headless world with the theme and game art loaded and one
// canvas to hang templates on. Tests get their widgets through Make or Logo, and the static
// helpers read back what an emblem currently shows.
class ClanWidgetsTest : public ::testing::Test {
 protected:
  ClanWidgetsTest() : host(glm::ivec2{720, 1280}) {
    InstallUiComponents();
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    // A failure here is recorded but does not stop the test, since the fatal ASSERT macros return
    // from the function and cannot be used in a constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The scaler's reference equals the host's 720 by 1280 screen, so sizes set in the tests are
    // not rescaled for another resolution.
    library->AddSource("test/canvas",
                       "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    canvas = &library->Instantiate("test/canvas", nullptr);
  }
  // Each call builds a further copy under the same canvas, so one test can hold several widgets
  // side by side.
  platform::Node& Make(const std::string& name) { return library->Instantiate(name, canvas); }
  // Initialize is called by hand before the emblem is handed out, because that is the step that
  // gives its image a material of its own, which MaterialOf and ColorParam read.
  ClanLogoImage& Logo() {
    auto* logo = Make("ui/clans/clan_logo").GetComponent<ClanLogoImage>();
    logo->Initialize();
    return *logo;
  }
  // The reference lasts only as long as the emblem's present material: calling Initialize again
  // replaces and frees it, so fetch it anew after that.
  static const platform::Material& MaterialOf(const ClanLogoImage& logo) {
    return *logo.Image()->GetMaterial();
  }
  static platform::Color ColorParam(const ClanLogoImage& logo, std::string_view name) {
    return MaterialOf(logo).GetColor(platform::Material::PropertyId(name));
  }
  // This reads the node's own switch, so a part counts as shown even if a parent above it is
  // turned off.
  static bool Shown(const platform::Component* part) { return part->OwnerNode().ActiveSelf(); }
  static platform::CanvasImage* Special(ClanLogoImage& logo) {
    return logo.OwnerNode().Find("_specialImage")->GetComponent<platform::CanvasImage>();
  }
  static platform::Node* Placeholder(ClanLogoImage& logo) { return logo.OwnerNode().Find("_defaultImage"); }

  // The host comes first because the library is built on its world. Members are destroyed in
  // reverse order, so the library goes before the world it refers to.
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* canvas = nullptr;
};

TEST_F(ClanWidgetsTest, NoEmblemShowsOnlyThePlaceholderAndAnUnnamedPlaceholderKeepsItsVisibility) {
  ClanLogoImage& logo = Logo();
  // A composed emblem is shown first, so that the update with no emblem has layers to hide and a
  // Config to leave untouched.
  logo.UpdateLogo(ClanLogo{2, 1, 3, 4});
  logo.UpdateLogo(std::nullopt);
  EXPECT_TRUE(Placeholder(logo)->ActiveSelf());
  EXPECT_FALSE(Shown(Special(logo)));
  EXPECT_FALSE(logo.ImageEnabled());
  EXPECT_EQ(logo.Config(), (ClanLogo{2, 1, 3, 4})) << "the last composed emblem is kept";

  logo.SetDefaultImage("");
  // The placeholder is still on from the first half of the test. Switching it off by hand makes
  // the next update telling: if that update set the visibility itself, the placeholder would come
  // back on.
  Placeholder(logo)->SetActive(false);
  logo.UpdateLogo(std::nullopt);
  EXPECT_FALSE(Placeholder(logo)->ActiveSelf());
  EXPECT_FALSE(Shown(Special(logo)));
}

// The four numbers are base colour, base shape, logo colour and logo picture. A negative colour or
// logo picture makes an emblem special, and the base shape then picks the special picture: {-1, 2,
// 2, 2} gives clan_special_2. Shapes -3 and 3 have no such picture and give clan_special_1;
// wrapping them round three pictures would have given clan_special_0.
TEST_F(ClanWidgetsTest, SpecialEmblemsFallBackToTheSecondAndNeverCompose) {
  struct Case {
    ClanLogo config;
    std::string sprite;
  } cases[] = {
      {ClanLogo::Unknown(), "clan_special_1"},   {ClanLogo{-1, 0, 2, 2}, "clan_special_0"},
      {ClanLogo{-1, 2, 2, 2}, "clan_special_2"}, {ClanLogo{0, -3, -1, 2}, "clan_special_1"},
      {ClanLogo{0, 3, 1, -1}, "clan_special_1"},
  };
  for (const Case& c : cases) {
    // Each case gets a new emblem whose Config starts empty, so finding it empty afterwards shows
    // that a special emblem is not stored as a composed one.
    ClanLogoImage& logo = Logo();
    logo.UpdateLogo(c.config, ClanPrivacy::Dead);
    EXPECT_TRUE(Shown(Special(logo))) << c.config.ToString();
    EXPECT_EQ(Special(logo)->SpriteName(), c.sprite) << c.config.ToString();
    EXPECT_FALSE(Placeholder(logo)->ActiveSelf());
    EXPECT_FALSE(logo.ImageEnabled());
    EXPECT_FALSE(logo.Config().has_value());
  }
}

// An emblem keeps its round shape in a place of another shape: each of its layers is drawn in the
// largest square the place holds, in its middle, where a row's taller place drew it as an oval.
TEST_F(ClanWidgetsTest, AnEmblemInAPlaceOfAnotherShapeIsDrawnSquareInItsMiddle) {
  // One place is taller than wide and the other wider than tall, so each axis is once the limiting
  // one: the expected sides are 30 and 60.
  for (const glm::vec2 place : {glm::vec2{30, 47}, glm::vec2{120, 60}}) {
    ClanLogoImage& logo = Logo();
    platform::RectTransform::Of(logo.OwnerNode()).SetSize(place);
    logo.UpdateLogo(ClanLogo{2, 1, 3, 4});
    // The mesh is read without running a frame, so the layout is rebuilt here for the new size to
    // count.
    platform::LayoutRebuilder::ForceRebuildImmediate(platform::RectTransform::Of(logo.OwnerNode()));
    const platform::GraphicMesh& mesh = logo.Image()->LocalMesh();
    ASSERT_FALSE(mesh.parts.empty());
    // The bounds start inside out, so the first vertex replaces all four, and they then grow over
    // the vertices of every part. A single layer drawn too wide is enough to fail the test.
    float left = 1e9F, right = -1e9F, bottom = 1e9F, top = -1e9F;
    for (const auto& part : mesh.parts)
      for (const auto& vertex : part.mesh.vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
      }
    const float side = std::min(place.x, place.y);
    EXPECT_NEAR(right - left, side, 0.5F) << place.x << " by " << place.y;
    EXPECT_NEAR(top - bottom, side, 0.5F) << place.x << " by " << place.y;
    // The mesh is in the image's own coordinates with the origin in the middle of the place, so a
    // 30 unit square should run from about -15 to 15 on both axes.
    EXPECT_NEAR((left + right) / 2, 0, 0.5F) << "in the place's middle";
    EXPECT_NEAR((bottom + top) / 2, 0, 0.5F) << "in the place's middle";
  }
}

TEST_F(ClanWidgetsTest, ComposedEmblemsWrapTheirIndicesRoundThePalettes) {
  ClanLogoImage& logo = Logo();
  // The palette sizes are fatal checks because the expected results rest on them: colour 10 of 8
  // wraps to 2, and shape 5 of 4 wraps to 1, hence clan_base_1 and clan_mask_1.
  ASSERT_EQ(logo.BaseColors().size(), 8U);
  ASSERT_EQ(logo.BaseSprites().size(), 4U);
  logo.UpdateLogo(ClanLogo{10, 5, 7, 9});
  EXPECT_TRUE(logo.ImageEnabled());
  EXPECT_FALSE(Shown(Special(logo)));
  EXPECT_FALSE(Placeholder(logo)->ActiveSelf());
  EXPECT_EQ(ColorParam(logo, "_MaskColor"), logo.BaseColors()[2]);
  EXPECT_EQ(ColorParam(logo, "_LogoDetailColor"), logo.LogoColors()[7 % logo.LogoColors().size()]);
  const platform::Sprite* base = gui::SpriteManager::FindSprite("clan_base_1");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(logo.Image()->GetSprite(), base);
  const platform::Material& m = MaterialOf(logo);
  // The mask has to follow the same wrapped index as the base sprite, or the emblem would be cut
  // to another shape's outline.
  EXPECT_EQ(m.GetTexture(platform::Material::PropertyId("_MaskTex")),
            gui::SpriteManager::FindSprite("clan_mask_1")->texture);
  // get_if gives null both when the property is missing and when it holds another type, so the one
  // check below covers both.
  const auto* coord = std::get_if<glm::vec4>(m.Find(platform::Material::PropertyId("_SpriteCoord")));
  ASSERT_NE(coord, nullptr);
  EXPECT_EQ(*coord, ClanLogoImage::GetSpriteCoords(*base));
  // The vector holds the sprite's edges in pairs, start and end across in x and y, start and end
  // upwards in z and w. Each difference is therefore the sprite's width or height within its
  // texture.
  EXPECT_FLOAT_EQ(coord->y - coord->x, base->uv.width);
  EXPECT_FLOAT_EQ(coord->w - coord->z, base->uv.height);
  // Config returns the indices as they were given, 10 and not 2: wrapping happens only when the
  // pictures and colours are looked up.
  EXPECT_EQ(logo.Config(), (ClanLogo{10, 5, 7, 9}));
}

// Of the four numbers only the base shape may be negative without making the emblem special. Here
// -1 counts back from 4 shapes to 3. The C++ remainder alone would not do, since -1 % 4 is -1.
TEST_F(ClanWidgetsTest, ANegativeBaseShapeOfAComposedEmblemCountsBackFromTheEnd) {
  ClanLogoImage& logo = Logo();
  logo.UpdateLogo(ClanLogo{1, -1, 1, 1});
  EXPECT_TRUE(logo.ImageEnabled());
  EXPECT_EQ(logo.Image()->GetSprite(), gui::SpriteManager::FindSprite("clan_base_3"));
  EXPECT_EQ(MaterialOf(logo).GetTexture(platform::Material::PropertyId("_MaskTex")),
            gui::SpriteManager::FindSprite("clan_mask_3")->texture);
}

TEST_F(ClanWidgetsTest, OnlyADeadClansComposedEmblemIsGreyed) {
  ClanLogoImage& logo = Logo();
  auto grey = [&logo] {
    // The fallback of -1 equals neither expected value, so a material without this property fails
    // the test instead of passing for an ungreyed one.
    return MaterialOf(logo).GetFloat(platform::Material::PropertyId("_Desaturation"), -1);
  };
  logo.UpdateLogo(ClanLogo{1, 1, 1, 1}, ClanPrivacy::Dead);
  EXPECT_EQ(grey(), 1);
  // The same emblem is shown again with only the privacy changed. An update that skipped unchanged
  // indices, or that set the grey without ever clearing it, would leave the 1 from the dead clan
  // in place.
  logo.UpdateLogo(ClanLogo{1, 1, 1, 1}, ClanPrivacy::Npc);
  EXPECT_EQ(grey(), 0);
  logo.UpdateLogo(ClanLogo{1, 1, 1, 1});
  EXPECT_EQ(grey(), 0);
}

// Emblems must not share a material, because UpdateLogo writes colours, textures and the grey into
// it, and one clan's emblem would then recolour another's.
TEST_F(ClanWidgetsTest, EachInitialisationGivesTheEmblemOneMaterialOfItsOwn) {
  ClanLogoImage& first = Logo();
  ClanLogoImage& second = Logo();
  EXPECT_NE(first.Image()->GetMaterial(), second.Image()->GetMaterial());
  EXPECT_TRUE(first.Image()->MaterialName().ends_with("Default Copy"));
  // Only a weak pointer is kept, so that the test itself does not hold the old material alive. Its
  // expiry shows that a second Initialize drops the earlier copy.
  std::weak_ptr<platform::Material> old = first.Image()->GetMaterial();
  first.Initialize();
  EXPECT_TRUE(old.expired());
  EXPECT_NE(first.Image()->GetMaterial(), nullptr);
}

TEST_F(ClanWidgetsTest, RandomEmblemsStayInsideThePalettesAndAnEmptyDrawKeepsTheLastOne) {
  ClanLogoImage& logo = Logo();
  // The fixed seed makes the 200 draws the same on each run, so the bounds on the empty count
  // below cannot fail by chance. The generator must outlive the draws, as the emblem is given its
  // address.
  generic::Random random(7);
  logo.SetRandom(&random);
  int empty = 0;
  for (int i = 0; i < 200; ++i) {
    std::optional<ClanLogo> before = logo.Config();
    std::optional<ClanLogo> shown = logo.GetRandomConfig(true);
    // A draw may return nothing only while no emblem has been composed yet; from then on an empty
    // draw hands back the last one.
    ASSERT_TRUE(shown.has_value() || !before.has_value());
    // A visible placeholder is how an empty draw is told apart, since the returned value is then
    // just the earlier emblem.
    if (Placeholder(logo)->ActiveSelf()) {
      ++empty;
      EXPECT_EQ(shown, before);
      continue;
    }
    EXPECT_FALSE(shown->IsSpecial());
    EXPECT_LT(shown->BaseColorIndex, 8);
    EXPECT_LT(shown->BaseSpriteIndex, 4);
    // The cast to an unsigned type turns a negative index into a huge number, so this one
    // comparison checks both ends of the range.
    EXPECT_LT(static_cast<std::size_t>(shown->LogoColorIndex), logo.LogoColors().size());
    EXPECT_LT(static_cast<std::size_t>(shown->LogoSpriteIndex), logo.LogoSprites().size());
  }
  // Between 21 and 79 empty draws out of 200 are accepted, roughly one in ten to two in five.
  EXPECT_GT(empty, 20);
  EXPECT_LT(empty, 80);
  // Passing false rules out the empty draw, so each of these calls has to hide the placeholder.
  for (int i = 0; i < 50; ++i) {
    logo.GetRandomConfig(false);
    EXPECT_FALSE(Placeholder(logo)->ActiveSelf());
  }
}

// The reported index is the one given to SetData, 3 and 5 here, and not the swatch's place among
// its siblings. A press only reports: the colour swatch stays unselected until SetSelected is
// called.
TEST_F(ClanWidgetsTest, SwatchesReportTheirIndexAndShowTheirSelection) {
  auto* color = Make("ui/clans/clan_color_item").GetComponent<ClanColorUIItem>();
  auto* picture = Make("ui/clans/clan_image_item").GetComponent<ClanImageUIItem>();
  Recorder clicks;
  color->ButtonClicked.Please(true, &clicks, &Recorder::OnIndex);
  picture->ButtonClicked.Please(true, &clicks, &Recorder::OnIndex);
  color->SetData(3, platform::colors::Black);
  picture->SetData(5, gui::SpriteManager::FindSprite("clan_base_2"));
  color->OwnerNode().GetComponent<platform::Button>()->Press();
  picture->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(clicks.indices, (std::vector<int>{3, 5}));
  EXPECT_FALSE(color->Selected());
  color->SetSelected(true);
  EXPECT_TRUE(color->Selected());
}

// Adds the flag popup to the emblem fixture. The base constructor has already run, so the canvas
// and templates are ready when the popup is made.
class FlagPopupTest : public ClanWidgetsTest {
 protected:
  FlagPopupTest() {
    popup = Make("ui/clans/choose_flag_popup").GetComponentInChildren<ChooseFlagUIPopup>();
    host.RunFrames(1);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : popup->Items()) names.push_back(row->FlagName());
    return names;
  }
  // The scroll position runs from 1 at the top row down to 0 at the bottom one.
  float Position() const {
    return popup->OwnerNode().GetComponentInChildren<platform::ScrollRect>()->VerticalNormalizedPosition();
  }

  ChooseFlagUIPopup* popup = nullptr;
};

// InitializeItems adds to the rows already there and skips names it has. The first call makes
// three rows from four names, and the second adds only ESP, after the others.
TEST_F(FlagPopupTest, RowsAreMadeOncePerNameAndTheChoiceIsMarked) {
  popup->InitializeItems({"GBR", "DEU", "GBR", "FRA"});
  popup->InitializeItems({"FRA", "ESP"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"GBR", "DEU", "FRA", "ESP"}));
  popup->SetSelectedFlag("FRA");
  for (const auto& row : popup->Items())
    EXPECT_EQ(row->Selected(), row->FlagName() == "FRA") << row->FlagName();

  Recorder clicked;
  popup->FlagButtonClicked.Please(true, &clicked, &Recorder::OnFlag);
  // Row 1 is DEU while FRA in row 2 holds the mark, so this press must raise the event, change
  // SelectedFlag and move the mark off the old row.
  popup->Items()[1]->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(clicked.flags, (std::vector<std::string>{"DEU"}));
  EXPECT_EQ(popup->SelectedFlag(), "DEU");
  EXPECT_TRUE(popup->Items()[1]->Selected());
  EXPECT_FALSE(popup->Items()[2]->Selected());
}

TEST_F(FlagPopupTest, ScrollingToAFlagReachesItsEdgeNearTheEndsAndItsPlaceInTheMiddle) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("F" + std::to_string(i));
  popup->InitializeItems(names);
  // The rows need frames to be laid out before scrolling to one of them by name can find its
  // place.
  host.RunFrames(2);
  Recorder buttons;
  popup->OkButtonClicked.Please(true, &buttons, &Recorder::OnOk);
  popup->CancelButtonClicked.Please(true, &buttons, &Recorder::OnCancel);

  // The list is moved to the middle first, so that arriving at 1 for the top row shows a real move
  // and not the starting position.
  popup->ScrollToPosition(0.5F);
  popup->ScrollToPosition("F0");  // the top row
  EXPECT_FLOAT_EQ(Position(), 1.0F);
  popup->ScrollToPosition("F59");  // the bottom row
  EXPECT_NEAR(Position(), 0.0F, 1e-4);
  popup->ScrollToPosition("F30");  // a middle row: its own place
  float middle = Position();
  EXPECT_GT(middle, 0.33F);
  EXPECT_LT(middle, 0.66F);
  // A name without a row must leave the scroll where the last call put it.
  popup->ScrollToPosition("nowhere");
  EXPECT_FLOAT_EQ(Position(), middle);
  EXPECT_EQ(buttons.ok + buttons.cancel, 0);
}

// With both rows on one line there is no height between the first and the last row to measure a
// flag's place against, so the request must change nothing.
TEST_F(FlagPopupTest, RowsThatAllStandAtOneHeightLeaveTheScrollAlone) {
  popup->InitializeItems({"GBR", "DEU"});  // one line of the grid
  host.RunFrames(2);
  popup->ScrollToPosition(0.25F);
  // The position is read back instead of assuming 0.25, since only its staying the same matters
  // here.
  float before = Position();
  popup->ScrollToPosition("DEU");
  EXPECT_FLOAT_EQ(Position(), before);
}

class TextInputTest : public ClanWidgetsTest {
 protected:
  TextInputTest() { input = Make("ui/clans/clans_text_input").GetComponent<ClansTextInput>(); }
  platform::InputField& Field() {
    // The search includes inactive nodes because the tests read the field after the input has been
    // hidden, for instance to see that its text was cleared.
    return *input->OwnerNode().GetComponentInChildren<platform::InputField>(
        platform::Search::IncludeInactive);
  }
  ClansTextInput* input = nullptr;
};

TEST_F(TextInputTest, LineBreaksStopOneShortOfTheLineLimit) {
  std::vector<std::string> asked;
  auto upper = [&asked](std::string_view text, std::size_t, char32_t c) -> char32_t {
    asked.emplace_back(text);
    return c == U'a' ? U'A' : c;
  };
  // The numbers after the text are the character limit, the frame's height and the line limit.
  input->Show("one", 180, 280, 3, nullptr, upper);
  // With a limit of 3, a break after one line is let through. A break after two lines is refused
  // by returning 0, although it would only start the third.
  EXPECT_EQ(input->ValidateInput("one", 3, U'\n'), U'\n');
  Field().SetText("one\ntwo");
  // The vertical tab and carriage return count as breaks too, so a paste cannot get past the limit
  // with them. The 7 is the text's length, which puts the caret at its end.
  for (char32_t br : {U'\n', U'\v', U'\r'}) EXPECT_EQ(input->ValidateInput("one\ntwo", 7, br), 0U);
  EXPECT_EQ(input->ValidateInput("one\ntwo", 7, U'a'), U'A') << "the caller's validator has the last word";

  // A line limit of 0 means no limit, so four lines still accept a break, and without a validator
  // the character comes back as it was typed.
  input->Show("", 180, 280, 0, nullptr, nullptr);
  Field().SetText("1\n2\n3\n4");
  EXPECT_EQ(input->ValidateInput("1\n2\n3\n4", 7, U'\n'), U'\n');
  EXPECT_EQ(input->ValidateInput("1", 1, U'a'), U'a');
}

TEST_F(TextInputTest, ShowSetsUpTheFieldAndOkHandsTheTextBackAfterHiding) {
  std::vector<std::string> closed;
  // This starts as true, so the later check holds only if the callback really ran and found the
  // input already hidden.
  bool activeWhenClosed = true;
  input->Show(
      "Delvers", 18, 80, 1,
      [&](const std::string& text) {
        closed.push_back(text);
        activeWhenClosed = input->OwnerNode().ActiveSelf();
      },
      nullptr);
  EXPECT_TRUE(input->OwnerNode().ActiveSelf());
  EXPECT_EQ(Field().Text(), "Delvers");
  EXPECT_EQ(Field().CharacterLimit(), 18);
  EXPECT_EQ(Field().LineLimit(), 1);
  // The reference is kept for the second Show, where the same frame must go from 80 to 280.
  platform::RectTransform& frame = platform::RectTransform::Of(*input->OwnerNode().Find("Column/_frame"));
  EXPECT_FLOAT_EQ(frame.Size().y, 80.0F);
  // Focus is checked only after frames have run, and the caret must then stand behind the last
  // letter so that typing continues the given text.
  host.RunFrames(2);
  EXPECT_TRUE(Field().IsFocused());
  EXPECT_EQ(Field().CaretPosition(), Field().Text().size());

  input->OwnerNode().Find("Column/Row/_okButton")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(closed, (std::vector<std::string>{"Delvers"}));
  EXPECT_FALSE(activeWhenClosed);
  EXPECT_EQ(Field().Text(), "");

  input->Show("Long text", 180, 280, 16, [&](const std::string& text) { closed.push_back(text); }, nullptr);
  EXPECT_FLOAT_EQ(frame.Size().y, 280.0F);
  // Going back hides the input without calling the second callback, so the list keeps the single
  // entry from the first round.
  input->OwnerNode().Find("Column/Row/_backButton")->GetComponent<platform::Button>()->Press();
  EXPECT_FALSE(input->OwnerNode().ActiveSelf());
  EXPECT_EQ(closed.size(), 1U) << "going back hands nothing over";
}

// The emblems as the player sees them: composed ones of each shape, a dead clan's, the special ones
// and the placeholder. Set ORVIK_SAVE_RENDERS to a folder to look at the picture.
TEST_F(ClanWidgetsTest, EmblemsDrawTheirLayers) {
  // Drawing needs a real GL context, so a machine without one skips the test instead of failing
  // it.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  library->AddSource("test/emblems", "<Row anchor=\"center\" size=\"700, 120\" gap=\"12\"/>");
  platform::Node& row = library->Instantiate("test/emblems", canvas);
  // Each pair is an emblem and a privacy. The four composed ones go through shapes 0 to 3, and the
  // last pair has no emblem and leaves the placeholder.
  std::vector<std::pair<std::optional<ClanLogo>, std::optional<ClanPrivacy>>> shown = {
      {ClanLogo{0, 0, 0, 0}, std::nullopt}, {ClanLogo{1, 1, 1, 1}, std::nullopt},
      {ClanLogo{2, 2, 3, 2}, std::nullopt}, {ClanLogo{4, 3, 4, 5}, ClanPrivacy::Dead},
      {ClanLogo::Unknown(), std::nullopt},  {std::nullopt, std::nullopt}};
  for (const auto& [config, privacy] : shown) {
    auto* logo = library->Instantiate("ui/clans/clan_logo", &row).GetComponent<ClanLogoImage>();
    logo->Initialize();
    logo->UpdateLogo(config, privacy);
  }
  host.RunFrames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), "clan_emblems");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{}) << "clan_emblems";
  // The counted area is the row's 700 pixel width and 100 pixels of its height round the middle of
  // the picture. The captured background colour is passed in so that it does not count as ink, and
  // 20000 of the 70000 pixels must differ from it.
  int cx = image.Value().Width() / 2, cy = image.Value().Height() / 2;
  EXPECT_GT(platform::testing::CountInk(image.Value(), {cx - 350, cy - 50, 700, 100},
                                        platform::Rgba8::From(platform::ParseColor("#0b0910").value())),
            20000);
}

}  // namespace
}  // namespace orvik::ui
