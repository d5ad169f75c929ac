// The avatar picker on its own template: filling, choosing, the account's picture and scrolling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/sprites/image_bind.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/image/image.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/pvp/pvp_icon_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

constexpr const char* AccId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// Falls back to the working directory when the variable is not set, so the tests then have to be
// started from the source root.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Makes a 16 by 16 picture with an 8 by 8 square, pixels 4 to 11 each way, in a second colour.
// Ownership passes from the released pointer to the shared one. No window is asked for here, and
// one caller does without a GL context.
std::shared_ptr<platform::Texture> Picture() {
  platform::Image image(16, 16, {70, 150, 190, 255});
  for (int i = 4; i < 12; ++i)
    for (int j = 4; j < 12; ++j) image.Set(i, j, {230, 200, 120, 255});
  return std::shared_ptr<platform::Texture>(platform::Texture::FromImage(std::move(image)).release());
}

// Builds the popup from its real template under a canvas of the host's size, with no game around
// it. The members are public because Look, a free function, works on the fixture from outside. The
// default size lets TEST_F construct it without arguments, while the wide fixture passes its own.
class PVPIconPopupTest : public ::testing::Test {
 public:
  explicit PVPIconPopupTest(glm::ivec2 size = {720, 1280}) : host(size) {
    InstallUiComponents();
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The scaler's reference is the host's own size, for example "720, 1280", so the same fixture
    // fits both orientations.
    library->AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                          std::to_string(size.x) + ", " + std::to_string(size.y) +
                                          "\"/></Canvas>");
    canvas = &library->Instantiate("test/canvas", nullptr);
    popup = library->Instantiate("ui/pvp/pvp_icon_popup", canvas).GetComponentInChildren<PVPIconUIPopup>();
    host.RunFrames(1);
  }
  // Lists the cells in their order, with the account cell included even while it is hidden.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& cell : popup->Items()) names.push_back(cell->IconName());
    return names;
  }
  // The popup's part of that id, however deep it lies.
  platform::Node& Part(std::string_view id) const {
    for (auto* node :
         popup->OwnerNode().GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive))
      if (node->OwnerNode().Name() == id) return node->OwnerNode();
    throw std::runtime_error("no part " + std::string(id));
  }
  std::string PreviewSprite() const {
    return Part("_previewImage").GetComponent<gui::ImageBind>()->SpriteName();
  }
  // The scroll position as a share of the way: 1 is the top and 0 the bottom.
  float Position() const {
    return popup->OwnerNode().GetComponentInChildren<platform::ScrollRect>()->VerticalNormalizedPosition();
  }

  ui::testing::EnglishTexts texts;
  // The host is declared before the library and so outlives it, which matters because the library
  // is built on the host's world.
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* canvas = nullptr;
  PVPIconUIPopup* popup = nullptr;
};

TEST_F(PVPIconPopupTest, EachNameGetsOneCellAfterTheHiddenAccountCell) {
  // The repeated moth in this list adds nothing. The second call then finds the skull already
  // there and adds only the lantern, which gives three named cells behind the account cell.
  popup->InitializeItems({"avatar_moth", "avatar_skull", "avatar_moth"});
  popup->InitializeItems({"avatar_skull", "avatar_lantern"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"<Empty>", "avatar_moth", "avatar_skull", "avatar_lantern"}));
  ASSERT_EQ(popup->AccountItem(), popup->Items()[0].Get());
  EXPECT_FALSE(popup->AccountItem()->OwnerNode().ActiveSelf());
}

TEST_F(PVPIconPopupTest, AClickChoosesTheCellAndTheCloseButtonIsReported) {
  popup->InitializeItems({"avatar_moth", "avatar_skull"});
  popup->SetSelectedIcon("avatar_moth");
  // Index 0 is the account cell and index 1 the moth, so index 2 is the skull.
  popup->Items()[2]->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(popup->SelectedIcon(), "avatar_skull");
  EXPECT_FALSE(popup->Items()[1]->Selected());
  EXPECT_TRUE(popup->Items()[2]->Selected());
  EXPECT_EQ(PreviewSprite(), "avatar_skull");

  int closed = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&closed};
  // The handler is registered with true and taken off with false, using the same object and
  // method. It has to come off before the test ends, because the counter is local and the popup
  // outlives it.
  popup->OnCloseClicked.Please(true, &counter, &Counter::On);
  Part("_closeButton").GetComponent<platform::Button>()->Press();
  EXPECT_EQ(closed, 1);
  popup->OnCloseClicked.Please(false, &counter, &Counter::On);
}

TEST_F(PVPIconPopupTest, ThePreviewFollowsTheKindOfIdEvenWhenNoCellHasIt) {
  popup->InitializeItems({"avatar_moth"});
  popup->SetSelectedIcon("avatar_moth");
  popup->SetSelectedIcon("avatar_unknown");
  // Choosing an id without a cell must also clear the moth's mark, not just fail to set a new one.
  for (const auto& cell : popup->Items()) EXPECT_FALSE(cell->Selected()) << cell->IconName();
  EXPECT_EQ(PreviewSprite(), "avatar_unknown");
  EXPECT_TRUE(Part("_previewImage").ActiveSelf());

  // An account id switches the preview from the sprite image to the raw image, even though no
  // picture has been supplied yet.
  popup->SetSelectedIcon(std::string("xel://") + AccId);
  EXPECT_FALSE(Part("_previewImage").ActiveSelf());
  EXPECT_TRUE(Part("_previewRawImage").ActiveSelf());

  // With nothing chosen the preview goes back to the sprite image, and its old sprite name must be
  // gone.
  popup->SetSelectedIcon("");
  EXPECT_TRUE(Part("_previewImage").ActiveSelf());
  EXPECT_FALSE(Part("_previewRawImage").ActiveSelf());
  EXPECT_EQ(PreviewSprite(), "");
}

TEST_F(PVPIconPopupTest, TheAccountPictureIsOfferedFirstOnlyWhileThereIsOne) {
  popup->InitializeItems({"avatar_moth"});
  const std::string xel = std::string("xel://") + AccId;
  // The account's icon is chosen before its picture arrives, so SetupAvatara has to mark the cell
  // as selected by itself.
  popup->SetSelectedIcon(xel);
  auto picture = Picture();
  popup->SetupAvatara(picture, AccId);
  PVPIconUIItem* account = popup->AccountItem();
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(account->OwnerNode().ActiveSelf());
  EXPECT_EQ(account->IconName(), xel);
  EXPECT_TRUE(account->Selected());
  EXPECT_EQ(Part("_previewRawImage").GetComponent<platform::RawImage>()->GetTexture(), picture.get());
  // Inside the cell the sprite image gives way to the raw image, the same switch the preview
  // makes.
  EXPECT_FALSE(account->OwnerNode().Find("_image")->ActiveSelf());
  EXPECT_TRUE(account->OwnerNode().Find("_rawImage")->ActiveSelf());

  account->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(popup->SelectedIcon(), xel);

  // Taking the picture away hides the cell but does not remove it, so the pointer stays usable
  // below.
  popup->SetupAvatara(nullptr, AccId);
  EXPECT_FALSE(account->OwnerNode().ActiveSelf());
  popup->InitializeItems({"avatar_moth", "avatar_skull"});
  // Three cells are the account cell, the moth from the first filling and the newly added skull.
  EXPECT_EQ(popup->Items().size(), 3U) << "refilling keeps the account cell and adds only new names";
  EXPECT_EQ(popup->Items()[0].Get(), account);
}

TEST_F(PVPIconPopupTest, ScrollingAlignsTheTopEdgeTheBottomEdgeOrTheCentre) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("avatar_" + std::to_string(i));
  popup->InitializeItems(names);
  // The grid needs frames to lay out its sixty cells before a scroll position can be worked out
  // from them.
  host.RunFrames(2);
  popup->ScrollToPosition("avatar_0");  // the top row
  EXPECT_FLOAT_EQ(Position(), 1.0F);
  popup->ScrollToPosition("avatar_59");  // the bottom row
  EXPECT_NEAR(Position(), 0.0F, 1e-4);
  popup->ScrollToPosition("avatar_30");  // a middle row: its centre
  float middle = Position();
  // A range is enough here: the exact value depends on the row's height and the number of columns,
  // but a middle row must land in about the middle third.
  EXPECT_GT(middle, 0.33F);
  EXPECT_LT(middle, 0.66F);
  // An unknown name must leave the scroll where the last call put it.
  popup->ScrollToPosition("nowhere");
  EXPECT_FLOAT_EQ(Position(), middle);
}

TEST_F(PVPIconPopupTest, AGridOnOneRowDoesNotScroll) {
  popup->InitializeItems({"avatar_moth", "avatar_skull"});
  host.RunFrames(2);
  auto* scroll = popup->OwnerNode().GetComponentInChildren<platform::ScrollRect>();
  // The position is read first and compared afterwards, so the test does not depend on which value
  // a grid without overflow reports.
  const float before = scroll->VerticalNormalizedPosition();
  popup->ScrollToPosition("avatar_skull");
  EXPECT_FLOAT_EQ(Position(), before);
}

// Set ORVIK_SAVE_RENDERS to a folder to look at the pictures.
void Look(PVPIconPopupTest& f, const std::string& shot) {
  // The skip returns from this function only. That is enough because the call is the whole body of
  // both tests that use it.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  std::vector<std::string> names = {"avatar_lantern", "avatar_moth",  "avatar_skull", "lantern",     "skull",
                                    "title_usurper",  "title_warden", "title_herald", "title_jester"};
  f.popup->InitializeItems(names);
  f.popup->SetupAvatara(Picture(), AccId);
  f.popup->SetSelectedIcon("avatar_moth");
  f.host.RunFrames(3);
  platform::Renderer renderer;
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), shot);
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
  int cx = image.Value().Width() / 2, cy = image.Value().Height() / 2;
  // The box holds 300,000 pixels, of which more than 20,000, one in fifteen, must differ from the
  // background. It fits both sizes: in a frame 720 high the centre is 360, so it runs from 60 to
  // 660.
  EXPECT_GT(platform::testing::CountInk(image.Value(), {cx - 250, cy - 300, 500, 600},
                                        platform::Rgba8::From(platform::ParseColor("#0b0910").value())),
            20000);
}

TEST_F(PVPIconPopupTest, DrawsInPortrait) { Look(*this, "pvp_icon_popup_tall"); }

class PVPIconPopupWideTest : public PVPIconPopupTest {
 protected:
  // Only the size differs. The fixture keeps a constructor without arguments, which TEST_F needs.
  PVPIconPopupWideTest() : PVPIconPopupTest({1280, 720}) {}
};

TEST_F(PVPIconPopupWideTest, DrawsInLandscape) { Look(*this, "pvp_icon_popup_wide"); }

}  // namespace
}  // namespace orvik::ui
