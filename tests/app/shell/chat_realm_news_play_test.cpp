// The realm's news in the clan's chat, played by taps against the local server: the leader of a clan
// that holds a lair summons its first boss from the royal hunt, and after a restart finds the clan's
// channel telling that he found the boss, drawn in both layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/list_place_check.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "lair_holder_session.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"

namespace orvik::app::testing {
namespace {

using features::sieges::RoyalHuntView;
using model::RoyalHuntViewState;
using model::ViewType;

constexpr const char* kClanId = "c1a7b6e4-0000-4000-8000-0000000000c8";

class ChatRealmNewsPlay : public LairHolderSession {
 protected:
  RoyalHuntView* Hunt() { return HuntView(); }
  std::string SiegeOf(const std::string& lair) {
    auto db = Server();
    auto row = db.Prepare("SELECT siege_id FROM royal_hunt_lairs WHERE id = ?");
    row.Bind(1, lair);
    return row.Step() ? row.Text(0) : std::string();
  }
  platform::Node& Chat() { return ViewNode(ViewType::ClanChatView); }
  void OpenClanChat() {
    features::chat::ChatPreviewPanel* strip = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          strip = UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>();
          return strip != nullptr && strip->OwnerNode().ActiveInHierarchy();
        },
        30))
        << "the HUD shows the chat strip";
    ASSERT_TRUE(
        TapUntil([&] { TapOn(strip->OwnerNode()); }, [&] { return ViewActive(ViewType::ClanChatView); }));
    ASSERT_TRUE(Settled());
    for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy())
        TapOn(tab->OwnerNode());
    ASSERT_TRUE(Settled());
  }
  // The text of the first card on screen that reads `words`, or empty.
  std::string CardReading(const std::string& words) {
    for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageTextUIItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : cell->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_messageText" && label->Text().find(words) != std::string::npos)
          return std::string(label->Text());
    }
    return {};
  }

  void Play(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen, kClanId));
    std::string lair;
    ASSERT_NO_FATAL_FAILURE(HoldTheFirstLair(screen, kClanId, lair));
    std::int32_t index = -1;
    ASSERT_NO_FATAL_FAILURE(IndexOfHeldLair(lair, kClanId, index));
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    ASSERT_TRUE(TapUntil([&] { Press(One(Hunt()->OwnerNode(), "_bossesButton")); },
                         [&] { return InState(RoyalHuntViewState::Bosses); }));
    platform::Node& bosses = Hunt()->BossesRoot()->OwnerNode();
    ASSERT_TRUE(Await([&] { return !Buttons(bosses, "_summonButton").empty(); }, 20));
    ASSERT_TRUE(
        TapUntil([&] { Press(One(bosses, "_summonButton")); }, [&] { return !SiegeOf(lair).empty(); }))
        << "the server holds the summoned boss's siege";

    // After a restart the clan's channel tells of the find.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenClanChat());
    std::string card;
    ASSERT_TRUE(Await([&] { return !(card = CardReading("To arms!")).empty(); }, 30))
        << "the clan's channel tells of the summoned boss";
    EXPECT_NE(card.find("Warren\u00A0Wolves"), std::string::npos)
        << "named after the lair's first boss: " << card;
    // The channel's one line stands at its foot, by the box it is written in, as a longer talk ends
    // there, in both layouts, with no picture drawn under it as the channel's only one, where the clan's
    // emblem stood enlarged in the height it left.
    ASSERT_TRUE(Settled());
    platform::Node* lines = testing::NodeNamed(Chat(), "_lines");
    platform::Node* view = lines != nullptr ? lines->Parent() : nullptr;
    ASSERT_TRUE(lines != nullptr && view != nullptr);
    EXPECT_EQ(testing::NodeNamed(Chat(), "_linesPicture"), nullptr) << "a picture under the channel's line";
    platform::Node* box = testing::NodeNamed(Chat(), "_textInputRoot");
    ASSERT_NE(box, nullptr);
    const platform::Rect frame = platform::RectTransform::Of(*view).WorldBounds();
    const glm::vec2 written = platform::RectTransform::Of(*box).WorldBounds().Center();
    // The foot is the edge of the channel's frame nearer the box the lines are written in.
    const bool low = std::abs(written.y - frame.y) < std::abs(written.y - frame.Top());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < lines->ChildCount(); ++i) {
      platform::Node& cell = lines->Child(i);
      if (!cell.ActiveInHierarchy()) continue;
      ++shown;
      const platform::Rect at = platform::RectTransform::Of(cell).WorldBounds();
      const float foot = low ? at.y - frame.y : frame.Top() - at.Top();
      EXPECT_LT(foot, 0.25F * frame.height) << "a line " << foot << " px over the channel's foot";
    }
    EXPECT_GT(shown, 0U);
    Save(name);
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
};

TEST_F(ChatRealmNewsPlay, ALairsSummonedBossIsToldInTheClansChatInTheWideLayout) {
  Play(Landscape, "chat_realm_news_landscape");
}

TEST_F(ChatRealmNewsPlay, ALairsSummonedBossIsToldInTheClansChatInTheTallLayout) {
  Play(Portrait, "chat_realm_news_portrait");
}

}  // namespace
}  // namespace orvik::app::testing
