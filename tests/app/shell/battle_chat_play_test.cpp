// The chat inside a realm battle, played by taps against the local server: the battle screen of a live
// siege, its fighters on the field, shows the newest lines in its strip, a tap slides the chat in over
// the battle, a line typed there goes out and is delivered, blocking is offered and profiles and
// letters are not, and the back key slides the chat out and gives the strip back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/shell/play_session.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/chat/factory/chat_message_ui_data.h"
#include "features/chat/ui/battle_chat_component.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_scroller.h"
#include "model/chat/battle_chat.h"
#include "model/chat/chat_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/recycling_list.h"
#include "realm_siege_session.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app::testing {
namespace {

class BattleChatPlay : public RealmSiegeSession, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  features::battler::BattlerSceneController* Scene() {
    return dynamic_cast<features::battler::BattlerSceneController*>(
        container->Resolve<features::battler::IBattlerSceneController>());
  }
  platform::Node& Overlay() { return Scene()->BattlerUI()->OwnerNode(); }
  features::chat::ChatPreviewPanel* Strip() {
    return Overlay().GetComponentInChildren<features::chat::ChatPreviewPanel>();
  }
  features::chat::BattleChatComponent* Panel() {
    return Overlay().GetComponentInChildren<features::chat::BattleChatComponent>(
        platform::Search::IncludeInactive);
  }
  bool PanelShown() {
    auto* panel = Panel();
    auto* animator = panel ? panel->Animator() : nullptr;
    return animator != nullptr && animator->OwnerNode().ActiveInHierarchy() &&
           animator->NormalizedPanelPosition() >= 1;
  }
  bool StripShows() {
    auto* strip = Strip();
    if (strip == nullptr || !strip->OwnerNode().ActiveInHierarchy()) return false;
    for (auto* label : strip->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name().starts_with("_line") && !label->Text().empty()) return true;
    return false;
  }
  std::vector<std::string> PanelLines() {
    std::vector<std::string> lines;
    for (auto* cell : Panel()->OwnerNode().GetComponentsInChildren<features::chat::ChatMessageTextUIItem>()) {
      for (auto* label : cell->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_messageText") lines.emplace_back(label->Text());
    }
    return lines;
  }
  // The screen's canvases, named after the layout.
  void SaveScreen(const std::string& name) {
    Save(name + "_" + (GetParam().x > GetParam().y ? "wide" : "tall"));
  }
};

TEST_P(BattleChatPlay, TheStripOpensTheChatOverTheBattleALineGoesOutAndTheBackKeyClosesIt) {
  // A live siege of the realm, its fighters on the field, as a clan's member watches it.
  ASSERT_NO_FATAL_FAILURE(WatchALiveSiege(GetParam()));
  ASSERT_NE(Scene()->BattleChat(), nullptr) << "the battle screen has its chat";
  ASSERT_TRUE(Await([&] { return StripShows(); }, 30)) << "the battle's strip shows the bots' talk";
  EXPECT_FALSE(Panel()->OwnerNode().ActiveInHierarchy()) << "the chat waits, closed";
  SaveScreen("battle_chat_strip");

  TapOn(Strip()->OwnerNode());
  ASSERT_TRUE(Await([&] { return PanelShown(); })) << "the strip slides the chat in";
  ASSERT_TRUE(Await([&] { return PanelLines().size() >= 3; }, 30)) << "the chat shows its channel's lines";
  ASSERT_TRUE(Settled());
  SaveScreen("battle_chat_open");
  if (GetParam().x > GetParam().y) {
    // Across the wide screen the chat over the battle is drawn at the scale of the chat beside the fight
    // (a unit at the screen's height over 1130), not at the battle canvas's own, which set it half as
    // large again, and it covers the attackers' side of the field.
    platform::Node& panel = Panel()->Animator()->OwnerNode();
    const float scale = glm::length(glm::vec3(panel.LocalToWorld()[1]));
    EXPECT_GE(scale, GetParam().y / 1130.0F) << "no smaller than the chat beside the fight";
    EXPECT_LT(scale, GetParam().y / 1130.0F * 1.05F) << "and hardly larger";
    const platform::Rect drawn = platform::RectTransform::Of(panel).WorldBounds();
    EXPECT_NEAR(drawn.height, GetParam().y, 1) << "the chat stands as high as the screen";
    EXPECT_NEAR(drawn.width, GetParam().x / 2.0F, 2) << "and as wide as the attackers' half";
  }

  const std::string line = "Hold the mine, I am coming";
  auto* field = Panel()->OwnerNode().GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText(line);
  Press(Captioned(Panel()->OwnerNode(), "Send"));
  ASSERT_TRUE(Await([&] {
    auto lines = PanelLines();
    return std::ranges::find(lines, line) != lines.end();
  })) << "the own line shows at once";
  ASSERT_TRUE(Await([&] {
    for (model::ChatType type : {model::ChatType::Common, model::ChatType::Local}) {
      auto& lines = container->Resolve<model::IChatController>()->GetMessages(type);
      for (std::size_t i = 0; i < lines.Count(); ++i)
        if (lines.At(i).Text == line && lines.At(i).State == model::ChatMessageState::SentSuccessfully)
          return true;
    }
    return false;
  })) << "and is delivered";

  // A bot's line offers blocking only: no profile and no letter in a battle. The list glides down to
  // the new line and hides the actions while it moves, so the line is tapped once the list is at rest.
  auto* scroller = Panel()->OwnerNode().GetComponentInChildren<features::chat::ChatScroller>();
  ASSERT_NE(scroller, nullptr);
  auto* list = scroller->OwnerNode().GetComponentInChildren<platform::RecyclingList>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Await([&] {
    const float bottom = std::max(0.0F, list->ContentLength() - list->ViewLength());
    return std::abs(list->ScrollPosition() - bottom) < 0.1F;
  })) << "the list comes to rest at its newest line";
  Frames(2);
  // The newest cell showing a line a bot sent, its bubble wholly inside the list's view.
  const platform::Rect view = platform::RectTransform::Of(list->OwnerNode()).WorldBounds();
  auto fullyInView = [&](platform::Node& node) {
    const platform::Rect bubble = platform::RectTransform::Of(node).WorldBounds();
    return bubble.x >= view.x && bubble.y >= view.y && bubble.x + bubble.width <= view.x + view.width &&
           bubble.y + bubble.height <= view.y + view.height;
  };
  auto sentByABot = [&](const model::ChatMessageId& id) {
    for (const auto& item : scroller->Messages()) {
      const auto* left = dynamic_cast<const features::chat::ChatMessageLeftUIData*>(item.get());
      if (item->Id == id) return left != nullptr && left->Player && !left->Player->Id.empty();
    }
    return false;
  };
  features::chat::ChatMessageLeftUIItem* botLine = nullptr;
  for (auto* cell : Panel()->OwnerNode().GetComponentsInChildren<features::chat::ChatMessageLeftUIItem>()) {
    if (!cell->OwnerNode().ActiveInHierarchy() || !sentByABot(cell->MessageId)) continue;
    const auto bubbles = Buttons(cell->OwnerNode(), "_bubble");
    if (bubbles.empty() || !fullyInView(bubbles.front()->OwnerNode())) continue;
    if (botLine == nullptr || cell->SendTime > botLine->SendTime) botLine = cell;
  }
  ASSERT_NE(botLine, nullptr) << "a bot's line is on screen";
  Press(One(botLine->OwnerNode(), "_bubble"));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Buttons(Panel()->OwnerNode(), "_ignoreButton").empty()) << "blocking is offered";
  EXPECT_TRUE(Buttons(Panel()->OwnerNode(), "_profileButton").empty()) << "no profile in a battle";
  EXPECT_TRUE(Buttons(Panel()->OwnerNode(), "_letterButton").empty()) << "no letter in a battle";

  // The back key closes the chat and nothing else: the battle stays, the strip comes back.
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(Await([&] { return !Panel()->OwnerNode().ActiveInHierarchy(); }))
      << "the back key closes the chat";
  EXPECT_TRUE(Scene()->IsShown()) << "the battle goes on";
  ASSERT_TRUE(Await([&] { return StripShows(); })) << "the strip is back";

  // The close button slides it out as well.
  TapOn(Strip()->OwnerNode());
  ASSERT_TRUE(Await([&] { return PanelShown(); }));
  Press(One(Panel()->OwnerNode(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return !Panel()->OwnerNode().ActiveInHierarchy(); }))
      << "the close button slides it out";
  ASSERT_TRUE(Await([&] { return StripShows(); }));

  // Leaving the battle puts the strip away.
  container->Resolve<features::battler::IBattlerController>()->HideBattle();
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy());
  ui::ScreenManager::Toggle(true);
  ui::ScreenManager::ToggleRaycast(true);
  ASSERT_NO_FATAL_FAILURE(Stop());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleChatPlay,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         [](const auto& info) {
                           return std::string(info.param.x > info.param.y ? "Wide" : "Tall");
                         });

}  // namespace
}  // namespace orvik::app::testing
