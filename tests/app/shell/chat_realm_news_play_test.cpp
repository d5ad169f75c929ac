// The realm's news in the clan's chat, played by taps against the local server: the leader of a clan
// that holds a lair summons its first boss from the royal hunt, and after a restart finds the clan's
// channel telling that he found the boss, drawn in both layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/button.h"
#include "play_session.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app::testing {
namespace {

using features::sieges::RoyalHuntView;
using model::RoyalHuntViewState;
using model::ViewType;

constexpr const char* kClanId = "c1a7b6e4-0000-4000-8000-0000000000c8";

class ChatRealmNewsPlay : public PlaySession {
 protected:
  void LaunchAsLeader(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(900));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(900));
    auto db = Server();
    auto clan = db.Prepare(
        "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
        " min_influence, min_science, max_users, created_at) VALUES (?, 'Hunters', 'HNT', '', 'WOR',"
        " '3_2_5_7', 1, 0, 0, 0, 50, ?)");
    clan.Bind(1, kClanId).Bind(2, serverNow.Ticks());
    clan.Step();
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    member.Bind(1, AccountUid())
        .Bind(2, kClanId)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, serverNow.Ticks());
    member.Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  RoyalHuntView* Hunt() { return screens->GetViewByType<RoyalHuntView>(ViewType::RoyalHunt); }
  bool InState(RoyalHuntViewState state) {
    return ViewActive(ViewType::RoyalHunt) && Hunt() && Hunt()->CurrentState.state == state;
  }
  // Taps, and taps again while what the tap should bring has not come, three times at most.
  bool TapUntil(const std::function<void()>& tap, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      tap();
      if (Await(done, 7)) return true;
      std::fprintf(stderr, "the tap did not take (attempt %d): tapping again\n", attempt + 1);
    }
    return false;
  }
  void OpenHunt() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    ASSERT_NE(hud, nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    ASSERT_TRUE(TapUntil([&] { TapOn(list->OwnerNode()); }, [&] { return list->ListShown(); }));
    auto* button = list->ButtonOf(ui::ShortcutButtonType::RoyalHunt);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Await([&] { return button->Shown(); }, 20)) << "the hunt stands in the shortcut list";
    ASSERT_TRUE(
        TapUntil([&] { TapOn(button->OwnerNode()); }, [&] { return InState(RoyalHuntViewState::Main); }));
  }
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
    Frames(Settle);
    for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy())
        TapOn(tab->OwnerNode());
    Frames(Settle);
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
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    Frames(Settle);
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, name);
  }

  void Play(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen));
    // The first look makes the realm's lairs; the clan then holds the first of them.
    ASSERT_NO_FATAL_FAILURE(OpenHunt());
    std::string lair;
    {
      auto db = Server();
      auto first = db.Prepare("SELECT id FROM royal_hunt_lairs ORDER BY config_id LIMIT 1");
      ASSERT_TRUE(first.Step()) << "the realm has its lairs";
      lair = first.Text(0);
    }
    ASSERT_NO_FATAL_FAILURE(Stop());
    Server()
        .Prepare("UPDATE royal_hunt_lairs SET owner = ? WHERE id = ?")
        .Bind(1, kClanId)
        .Bind(2, lair)
        .Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenHunt());

    auto* hunt = dynamic_cast<features::sieges::RoyalHuntMediator*>(
        composition::ClickerContainer::Active()->Resolve<features::sieges::IRoyalHuntMediator>());
    ASSERT_NE(hunt, nullptr);
    std::int32_t index = -1;
    ASSERT_TRUE(Await(
        [&] {
          const auto lairs = hunt->GetCurrentLairs();
          for (std::size_t i = 0; i < lairs.size(); ++i)
            if (lairs[i]->Id.Guid() == lair && lairs[i]->OwnerId == kClanId)
              index = static_cast<std::int32_t>(i);
          return index >= 0;
        },
        20))
        << "the map knows the clan's lair";
    features::sieges::RoyalHuntLairIcon* slot = nullptr;
    for (auto* icon :
         Hunt()->MainRoot()->OwnerNode().GetComponentsInChildren<features::sieges::RoyalHuntLairIcon>())
      if (icon->Index() == index) slot = icon;
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(
        TapUntil([&] { TapOn(slot->OwnerNode()); }, [&] { return InState(RoyalHuntViewState::Lair); }));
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
