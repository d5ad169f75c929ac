/*
 * Opens the artifacts screen in a UI fixture at each of the listed screen sizes and checks that
 * its list, its purchase offer and its reset panel appear with their texts whole. The fixture's
 * map hands out the stub mediator when the view type is opened; the stub fills the view with fixed
 * rows and keeps a pointer to it, through which the test then drives the panels. Without a GL
 * context the pictures are skipped while the other expectations still run.
 */
#include <gtest/gtest.h>

#include "features/artifacts/artifacts_ui_view.h"
#include "features/artifacts/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::artifacts {
namespace {

// Fills the real artifacts view with made-up rows, so that it can be looked at without the rules.
class StubMediator final : public framework::IMediator {
 public:
  // If the parameters hold no ArtifactsUIView, the cast gives null and the method leaves quietly;
  // SetUp then fails on the null view before a test body can use it.
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<ArtifactsUIView*>(ui::MediatorCore::ViewOf(initParams));
    if (!view) return;
    view->Initialize();
    // One header, three open artifacts, a reset button, a separator, a hidden header and one
    // hidden artifact make the eight rows that the test counts, four of them artifacts.
    std::vector<ArtifactUIItemData> rows{{ArtifactBankItemType::NormalHeader}};
    for (std::int32_t id : {20000, 30001, 20002}) rows.push_back(Row(id, false));
    rows.push_back({ArtifactBankItemType::ResetButtonItem});
    rows.push_back({ArtifactBankItemType::Separator});
    rows.push_back({ArtifactBankItemType::HiddenHeader});
    rows.push_back(Row(20028, true));
    view->UpdateArtifacts(rows);
    view->SetActiveSoulsText("1,250");
    view->SetInactiveSoulsText("40");
    view->SetHeartsText("12");
    view->SetShardsText("3");
    view->SetMultiplierButtonState("x10");
    view->SetNoArtifactsTextVisible(false);
    view->SetPurchaseArtifactsButtonEnabled(true);
    view->PurchaseSubview()->Hide();
    view->ResetSubview()->Hide();
  }
  void Remove() override { view = nullptr; }

  static ArtifactUIItemData Row(std::int32_t id, bool hidden) {
    model::ArtifactInfo info;
    info.ID = id;
    info.NameID = "ART_" + std::to_string(id);
    info.DescriptionID = "ART_" + std::to_string(id) + "_D";
    // The remainder picks the picture: 20000 gives art_0, 30001 gives art_1 and 20028 gives
    // art_28.
    info.IconID = "art_" + std::to_string(id % 100);
    info.BackgroundID = "art_frame";
    info.CurrentLevel = 7;
    info.MaxLevel = hidden ? 10000000 : 10;
    info.IsHidden = hidden;
    info.CanBeUpgraded = !hidden;
    // The last flag is false for 30001 alone, so one of the open artifacts differs from its
    // neighbours.
    return {ArtifactBankItemType::Artifact, info, 1234567, id != 30001};
  }

  ArtifactsUIView* view = nullptr;
};

class ArtifactsViewTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ArtifactsViewTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ui.map.Add(model::ViewType::ArtifactsView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::ArtifactsView);
    ui.Frames(3);
    ASSERT_NE(mediator.view, nullptr);
  }
  void Look(const std::string& what) {
    // A skip returns from Look alone: the test body goes on to its later expectations, though the
    // test is reported as skipped.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, "artifacts_" + what + "_" + ui::testing::ScreenName(GetParam()));
  }

  // Read by the screen as it wakes, so made before it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  StubMediator mediator;
};

TEST_P(ArtifactsViewTest, TheListAndItsPanelsShowWithNothingClipped) {
  EXPECT_EQ(mediator.view->Items().size(), 8U);
  // An artifact's level follows its caption, where "7/10" stood alone under the name, and its line
  // says what it does, where each read as its own name followed by "a relic of the deep".
  int levels = 0;
  for (auto* label : mediator.view->OwnerNode().GetComponentsInChildren<platform::Label>()) {
    // Labels in switched-off nodes are passed over, so that the count below covers what a player
    // would see.
    if (!label->OwnerNode().ActiveInHierarchy()) continue;
    const std::string& name = label->OwnerNode().Name();
    if (name == "_descriptionText")
      EXPECT_EQ(label->Text().find("relic of the deep"), std::string_view::npos);
    if (name != "_levelText") continue;
    platform::Node* row = label->OwnerNode().Parent();
    ASSERT_TRUE(row != nullptr && row->ChildCount() == 2 && &row->Child(1) == &label->OwnerNode());
    auto* caption = row->Child(0).GetComponent<platform::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "Level");
    ++levels;
  }
  EXPECT_EQ(levels, 4) << "each artifact's level";
  Look("list");
  std::vector<model::ArtifactInfo> offer;
  // Row fills Info on each call, so it can be dereferenced, and push_back copies the value before
  // the temporary row is gone.
  for (std::int32_t id : {20003, 20004, 20005}) offer.push_back(*StubMediator::Row(id, false).Info);
  auto* purchase = mediator.view->PurchaseSubview();
  purchase->Show(offer);
  purchase->Setup(true, 50, {});
  // Indices count from zero, so this picks the second of the three offers, 20004.
  purchase->OnItemClick(1);
  EXPECT_EQ(purchase->SelectedIndex(), 1);
  Look("offer");
  // The offer is closed first, so that the reset panel is captured without it.
  purchase->Hide();
  mediator.view->ResetSubview()->Show(1500, 20);
  Look("reset");
}

INSTANTIATE_TEST_SUITE_P(Screens, ArtifactsViewTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::artifacts
