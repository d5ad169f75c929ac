// The royal hunt played by taps against the local server: the leader of a clan that holds a lair opens
// the hunt from the HUD's shortcut list, summons the lair's first boss from its bosses and joins its
// siege on the lair siege screen, then feeds the lair with bottles, which the server takes once a realm
// day, so that both feeding buttons are off after it, and finds the feeding in the lair's history.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "lair_holder_session.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/button.h"

namespace orvik::app::testing {
namespace {

using features::sieges::RoyalHuntView;
using model::RoyalHuntViewState;
using model::ViewType;

constexpr const char* kClanId = "c1a7b6e4-0000-4000-8000-0000000000a7";
constexpr std::int32_t kBottles = 10;

class RoyalHuntPlay : public LairHolderSession {
 protected:
  RoyalHuntView* View() { return HuntView(); }
  bool Usable(platform::Node& under, std::string_view name) { return !Buttons(under, name).empty(); }
  // The lair's experience and the time it was last fed, as the server keeps them.
  std::pair<std::int64_t, bool> Fed(const std::string& lair) {
    auto db = Server();
    auto row = db.Prepare("SELECT exp, fed_at FROM royal_hunt_lairs WHERE id = ?");
    row.Bind(1, lair);
    if (!row.Step()) return {-1, false};
    return {row.Int(0), row.Int(1) > 0};
  }
  std::int64_t Held(std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, AccountUid());
    row.Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  }
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    Frames(Settle);
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, name);
  }

  void Hunt(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen, kClanId, [&] { GrantItem(kBottles, 120); }));
    std::string lair;
    ASSERT_NO_FATAL_FAILURE(HoldTheFirstLair(screen, kClanId, lair));
    Save(name + "_map");

    // The clan's lair is opened from its place on the map.
    std::int32_t index = -1;
    ASSERT_NO_FATAL_FAILURE(IndexOfHeldLair(lair, kClanId, index));
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    Save(name + "_lair");
    platform::Node& screenNode = View()->OwnerNode();

    // The leader summons the lair's first boss and joins its siege.
    ASSERT_TRUE(TapUntil([&] { Press(One(screenNode, "_bossesButton")); },
                         [&] { return InState(RoyalHuntViewState::Bosses); }));
    platform::Node& bosses = View()->BossesRoot()->OwnerNode();
    ASSERT_TRUE(Await([&] { return Usable(bosses, "_summonButton"); }, 20));
    Save(name + "_bosses");
    ASSERT_TRUE(TapUntil([&] { Press(One(bosses, "_summonButton")); },
                         [&] {
                           auto db = Server();
                           auto row = db.Prepare("SELECT siege_id FROM royal_hunt_lairs WHERE id = ?");
                           row.Bind(1, lair);
                           return row.Step() && !row.Text(0).empty();
                         }))
        << "the server holds the summoned boss's siege";
    ASSERT_TRUE(Await([&] { return Usable(bosses, "_attackButton"); }, 20))
        << "the summoned boss is joined from its row";
    ASSERT_TRUE(TapUntil([&] { Press(One(bosses, "_attackButton")); },
                         [&] { return ViewActive(ViewType::LairSiege); }))
        << "joined, the siege opens on the lair siege screen";
    Save(name + "_siege");

    // Back on the lair, any member feeds it once a realm day.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenHunt());
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->OwnerNode(), "_economyButton")); },
                         [&] { return InState(RoyalHuntViewState::Economy); }));
    platform::Node& economy = View()->EconomyRoot()->OwnerNode();
    ASSERT_TRUE(Await([&] { return Usable(economy, "_bottleButton"); }, 20));
    Save(name + "_economy");
    ASSERT_TRUE(TapUntil([&] { Press(One(economy, "_bottleButton")); }, [&] { return Fed(lair).second; }));
    EXPECT_EQ(Fed(lair).first, 100) << "a feeding of bottles brings its step";
    EXPECT_EQ(Held(kBottles), 70) << "fifty bottles, the server's price";
    ASSERT_TRUE(Await([&] { return !Usable(economy, "_bottleButton"); }, 20))
        << "fed today, the bottles' button is off";
    EXPECT_FALSE(Usable(economy, "_voidButton")) << "and the void shards' too";
    Save(name + "_fed");
    // A tap on the button that is off asks nothing more.
    for (auto* button : economy.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_bottleButton") TapOn(button->OwnerNode());
    Frames(Settle);
    EXPECT_EQ(Held(kBottles), 70);
    EXPECT_EQ(Fed(lair).first, 100);

    // The lair's history names the feeding.
    ASSERT_TRUE(TapUntil([&] { Press(One(economy, "_historyButton")); },
                         [&] { return InState(RoyalHuntViewState::History); }));
    ASSERT_TRUE(Await([&] { return View()->HistoryRoot()->Count() >= 1; }, 20));
    Save(name + "_history");
  }
};

TEST_F(RoyalHuntPlay, ALeaderSummonsHisLairsBossJoinsItsSiegeFeedsTheLairOnceAndReadsItsHistory) {
  Hunt(Landscape, "royal_hunt_landscape");
}

TEST_F(RoyalHuntPlay, ALeaderHuntsInTheTallLayoutToo) { Hunt(Portrait, "royal_hunt_portrait"); }

}  // namespace
}  // namespace orvik::app::testing
