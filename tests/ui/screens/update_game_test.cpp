#include <gtest/gtest.h>

#include "engine/split/platform_split.h"
#include "localization/small_localization.h"
#include "model/networking/networking_params.h"
#include "platform/assets/packaged_resources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/client/networking_helper.h"
#include "ui/screens/update_game_view.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// The client update popup over the game, with the built-in texts, as the HUD's update button opens it.
class UpdateGameTest : public ::testing::TestWithParam<bool> {
 protected:
  UpdateGameTest() : ui(GetParam()) {
    previousRoot = platform::PackagedResources::Root();
    platform::PackagedResources::SetRoot(ContentRoot());
    localization::SmallLocalization::Shared().Load("english", std::nullopt);
    previousPlatform = engine::SplitBase::CurrentPlatform();
    params.NewClientVersion = "1.42.0";
    UpdateGameView::SetSources(
        {[this] { return supportId; }, [this] { return warningKey; }, [] { return "1.38.2"; }});
    UpdateGameMediator::SetUpdateAction([this] { ++updates; });
    // The support address comes from the built-in texts, as the shell wires it.
    NetworkingHelper::SetSources(
        {[](std::string_view key) { return localization::SmallLocalization::Shared().Get(key); },
         {},
         {},
         {}});
    ui.container.RegisterInstance(params);
    ui.map.Add(ViewType::UpdateGamePopup,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  ~UpdateGameTest() override {
    UpdateGameView::SetSources({});
    UpdateGameMediator::SetUpdateAction({});
    NetworkingHelper::SetSources({});
    engine::SplitBase::SetPlatform(previousPlatform);
    platform::PackagedResources::SetRoot(previousRoot);
  }
  void Open(engine::Platform platform) {
    engine::SplitBase::SetPlatform(platform);
    if (!ui.started) {
      ui.Start();
      ui.container.BuildUp(mediator);
    }
    ui.screens->ShowPopup(ViewType::UpdateGamePopup);
    ui.Frames(2);
    view = dynamic_cast<UpdateGameView*>(ui.screens->GetView(ViewType::UpdateGamePopup));
    ASSERT_NE(view, nullptr);
  }
  platform::Node& Node(const char* name) {
    platform::Node* found = FindByName(view->OwnerNode(), name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : view->OwnerNode();
  }
  static platform::Node* FindByName(platform::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (platform::Node* found = FindByName(root.Child(i), name)) return found;
    return nullptr;
  }
  std::string Text(const char* name) {
    return std::string(Node(name).GetComponent<platform::Label>()->Text());
  }

  UiFixture ui;
  model::NetworkingParams params;
  UpdateGameMediator mediator;
  UpdateGameView* view = nullptr;
  std::optional<std::string> supportId = "AB12CD34";
  std::string warningKey = "GAME_UPDATE_WARNING_KEEP_DATA";
  int updates = 0;
  std::filesystem::path previousRoot;
  engine::Platform previousPlatform{};
};

TEST_P(UpdateGameTest, TellsBothVersionsAndUpdatesFromTheStore) {
  Open(engine::Platform::GPlay);
  EXPECT_NE(Text("_info").find("(1.38.2)"), std::string::npos);
  EXPECT_NE(Text("_info").find("1.42.0 from Google Play"), std::string::npos);
  EXPECT_TRUE(Node("_supportId").ActiveInHierarchy());
  EXPECT_EQ(Text("_supportIdText"), "AB12CD34");
  EXPECT_TRUE(Node("_dontRemove").ActiveInHierarchy());
  ui.host.Tap(platform::RectTransform::Of(Node("_okBtn")).WorldBounds().Center());
  ui.Frames(1);
  EXPECT_EQ(updates, 1);
  ui.host.Tap(platform::RectTransform::Of(Node("_cancelBtn")).WorldBounds().Center());
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::UpdateGamePopup));
}

TEST_P(UpdateGameTest, WithoutStoreLinksOrASupportIdOnlyBackRemains) {
  supportId = "AB12";  // not 8 characters
  warningKey.clear();
  Open(engine::Platform::Steam);
  EXPECT_FALSE(Node("_okBtn").ActiveInHierarchy());
  EXPECT_TRUE(Node("_cancelBtn").ActiveInHierarchy());
  EXPECT_FALSE(Node("_supportId").ActiveInHierarchy());
  EXPECT_FALSE(Node("_supportIdHeader").ActiveInHierarchy());
  EXPECT_FALSE(Node("_dontRemove").ActiveInHierarchy());
}

TEST_P(UpdateGameTest, IsDrawnWithItsTexts) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  Open(engine::Platform::GPlay);
  platform::Renderer renderer;
  ui.Frames(3);
  auto image =
      ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(
      image.Value(), std::string("popup_update") + (ui.landscape ? "_landscape" : "_portrait"));
  std::function<void(platform::Node&)> check = [&](platform::Node& node) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = node.GetComponent<platform::Label>()) {
      EXPECT_FALSE(label->Overflows()) << node.Name() << " \"" << label->Text() << "\"";
      for (const char* raw : {"GAME_UPDATE", "_URL"})
        EXPECT_EQ(label->Text().find(raw), std::string::npos) << "a raw key in " << node.Name();
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) check(node.Child(i));
  };
  check(view->OwnerNode());
}

INSTANTIATE_TEST_SUITE_P(Orientations, UpdateGameTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
