// A clan's member fights in the clan arena late on a Monday and wins a chest, starts its unlock and
// closes his game; past the day's end, its time run, he opens it for nothing, and what it held is his
// once, in his game and on the server, across a restart, while his clan's leader, another player of the
// same server, finds him still his clan's member with the fight counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "app/shell/clan_profile_row.h"
#include "app/shell/mail_session.h"
#include "config/arena/clan_arena_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "core/pvp/pvp_loop.h"
#include "features/arena/clan_arena_controller.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "localization/localization.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "ui/clans/arena_ui_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using generic::DateTime;
using model::ViewType;

// TapHero and DamageHero are the hero ids handed to PutHero. Both are needed: the taps win the
// fight, and the attack button is expected to be interactable only with a damage hero there.
constexpr std::int32_t TapHero = 1;
constexpr std::int32_t DamageHero = 2;
constexpr const char* kClanId = "4e7b2c19-8a3d-4f6e-9c15-7d2a0b8e6f33";

// The getters look their object up on every call instead of keeping it, because the test stops and
// launches the game several times. A pointer taken before a Stop belongs to that run, so the test
// fetches its chest list and popup again after the next Launch.
class ClanArenaNights : public testing::MailSession {
 protected:
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  features::arena::ClanArenaController* Fight() {
    return container->Resolve<features::arena::ClanArenaController>();
  }
  // Null both when no popup is open and when the open one is of another type, so it can be polled
  // until the result arrives.
  ui::ArenaUIPopup* ResultPopup() {
    return dynamic_cast<ui::ArenaUIPopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  features::arena::ClanArenaUIView* Arena() {
    return dynamic_cast<features::arena::ClanArenaUIView*>(screens->GetView(ViewType::ClanArenaView));
  }
  // A fatal failure in here leaves only this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test too.
  void OpenArena() {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheClansMenu("CLANS_MENU_BUTTON_ARENA", ViewType::ClanArenaView,
                                                 [&] { return Arena() != nullptr; }));
  }
  // Taps where the opponent stands, every frame, until the fight is decided.
  bool TapUntilDecided(double seconds) {
    const glm::ivec2 size = game->Host().ScreenSize();
    // The point is a share of the screen, so it follows the resolution: on 1000 by 2000 pixels it
    // is (700, 900).
    const glm::vec2 opponent(size.x * 0.7F, size.y * 0.45F);
    // The condition also does the work, as each poll that finds the fight still on sends one tap.
    // The check comes before the tap, so no tap follows once the fight has ended. True means only
    // that the fight is over, won or lost; false means the time ran out.
    return Await(
        [&] {
          if (!Fight()->BattleInProgress()) return true;
          game->Host().Tap(opponent);
          return false;
        },
        seconds);
  }
  // Gives the first column of the first row, or -1 when no row matches, which keeps a missing row
  // apart from a stored 0. The query must have one placeholder, for the uid. A COUNT query yields
  // a row even for no matches, so ChestsOf gives 0 there.
  std::int64_t Stored(const std::string& sql, const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare(sql);
    read.Bind(1, uid);
    return read.Step() ? read.Int(0) : -1;
  }
  std::int64_t ChestsOf(const std::string& uid) {
    return Stored("SELECT COUNT(*) FROM arena_chests WHERE account_uid = ?", uid);
  }
  std::int64_t FightsOf(const std::string& uid) {
    return Stored("SELECT battles_fought FROM member_influence WHERE player_id = ?", uid);
  }
  std::int64_t WinsOf(const std::string& uid) {
    return Stored("SELECT battles_won FROM member_influence WHERE player_id = ?", uid);
  }
};

TEST_F(ClanArenaNights, AnArenaChestWonBeforeMidnightIsOpenedPastItOnceAndTheFightCounts) {
  // An hour before midnight on a Monday. The later jumps, to 0:30 and 6:00 on Tuesday, are
  // likewise made while the game is stopped.
  serverNow = DateTime(2026, 4, 6, 23, 0);
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string member = writer;
  const std::string leader = reader;
  // PutHero is given no account, so this makes sure that the current one is the member's and not
  // the leader's.
  ASSERT_EQ(AccountUid(), member) << "the heroes are put for the member";
  // A strong tap hero and a damage hero: the opponent falls to taps within the fight's clock.
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  {
    // The opponent's hit points are those of a boss of the highest level he reached.
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 5 WHERE account_uid = ?").Bind(1, member).Run();
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, leader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, member, model::ClanRank::Member));

  // Monday, late: the member fights and wins, and starts his chest's unlock.
  root = writerRoot;
  // Launch starts the game of whichever root is set, here the member's; the same switch later
  // brings up the leader's game and then the member's again.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10))
      << "a member may fight in the arena";
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Arena()->AttackInteractable()) << "a damage hero and no rest";
  TapOn(Arena()->AttackButton()->OwnerNode());
  // The fight must be seen running before the tapping starts: TapUntilDecided takes a battle not
  // in progress for a decided one and would return true at once.
  ASSERT_TRUE(Await(
      [&] {
        return Gameplay()->CurrentMode() == model::GameMode::Arena && Fight()->BattleInProgress() &&
               Gameplay()->Enabled();
      },
      30))
      << "the fight began";
  ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided on the clock at the latest";
  ASSERT_TRUE(Await([&] { return ResultPopup() != nullptr; }, 30)) << "the fight was reported";
  ASSERT_TRUE(Settled());
  // Only here is a win told from a loss, by the button that the result popup shows.
  ASSERT_FALSE(Buttons(ResultPopup()->OwnerNode(), "_winOk").empty()) << "the fight was won";
  Press(One(ResultPopup()->OwnerNode(), "_winOk"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "the popup leads back to the clicker";
  auto* chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_EQ(chests->PlacedChests().size(), 1u) << "the win placed a chest";
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10));
  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  // The rows below are read straight from the server's database, so the game's requests must be
  // answered before it stops.
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ChestsOf(member), 1);
  EXPECT_EQ(FightsOf(member), 1) << "the fight is counted";
  EXPECT_EQ(WinsOf(member), 1) << "the win is counted";

  // His leader's game, past midnight, still lists him in the clan.
  serverNow = DateTime(2026, 4, 7, 0, 30);
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
  Press(Captioned(ViewNode(ViewType::ClansMenuView),
                  localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
  EXPECT_TRUE(Await(
      [&] {
        // The view is checked first, so its rows are searched only once the profile is the active
        // view.
        return ViewActive(ViewType::ClanProfileView) &&
               !testing::MemberRowTexts(ViewNode(ViewType::ClanProfileView), member).empty();
      },
      20))
      << "the clan lists its member";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday morning, every chest's time run: he opens it for nothing.
  serverNow = DateTime(2026, 4, 7, 6, 0);
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10)) << "the chest outlived the night";
  chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_EQ(chests->PlacedChests().size(), 1u);
  // The entry has to be looked up before the chest is opened, since opening empties the list that
  // front() reads.
  const auto opening =
      container->Resolve<config::IClanArenaConfig>()->GetChestEntry(chests->PlacedChests().front().ConfigID);
  ASSERT_NE(opening, nullptr);
  auto* loot = container->Resolve<model::ILootHelper>();
  // What the chest's pack can give, and how much of each he holds before: its prize is drawn.
  std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> prizes;
  // Maps each loot id the packs may give to its smallest and largest count.
  for (const auto& drop : config::LootConfigExtensions::PackChanceInfo(
           *container->Resolve<config::ILootConfig>(), opening->Packs, false))
    prizes[drop.LootEntry()->ID()] = {drop.MinCount(), drop.MaxCount()};
  ASSERT_FALSE(prizes.empty());
  std::map<std::int32_t, generic::Quad> held;
  // Taken before the button is pressed, and for every candidate, since which one will grow is not
  // known yet.
  for (const auto& [id, range] : prizes) held[id] = model::loot_helper::Count(*loot, id);
  chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(chest->TimeRowShown()) << "nothing is left to count";
  EXPECT_TRUE(chest->ButtonGreen()) << "it opens for nothing";
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().empty(); }, 10)) << "opened";
  ASSERT_TRUE(Answered());
  // Zero stands for no prize found yet. With 7 held before and 10 now, grown is 3, which passes
  // for a range of 2 to 5; a second item that grew would find won already set and fail.
  std::int32_t won = 0;
  std::int64_t amount = 0;
  for (const auto& [id, range] : prizes) {
    const auto grown = static_cast<std::int64_t>(model::loot_helper::Count(*loot, id) - held[id]);
    if (grown == 0) continue;
    EXPECT_EQ(won, 0) << "one prize, not " << won << " and " << id;
    won = id;
    amount = grown;
    EXPECT_GE(grown, range.first);
    EXPECT_LE(grown, range.second);
  }
  // Also guards the lines below, where held[won] would quietly add an empty entry for an id of 0.
  ASSERT_NE(won, 0) << "the prize arrived";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ChestsOf(member), 0) << "the server opened it";
  // The amount was measured in the game, so equality here shows that the server's count rose by
  // the same number of the same item.
  EXPECT_EQ(ServerItem(member, won), static_cast<std::int64_t>(held[won]) + amount)
      << "the server granted the same";

  ASSERT_NO_FATAL_FAILURE(Launch());
  // The loot helper is resolved anew for this run. A prize granted again at the start would show:
  // 7 held and 3 won must give 10, not 13.
  EXPECT_EQ(model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), won),
            held[won] + generic::Quad(amount))
      << "the prize is his once, across a restart";
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  EXPECT_FALSE(Arena()->Chests()[0]->HasChest()) << "the opened chest does not come back";
  EXPECT_TRUE(container->Resolve<model::IPendingChestsController>()->PlacedChests().empty());
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Read again after the second run, to catch a grant that the restart might have repeated on the
  // server alone.
  EXPECT_EQ(ServerItem(member, won), static_cast<std::int64_t>(held[won]) + amount);
  EXPECT_EQ(FightsOf(member), 1) << "the fight stays counted";
  EXPECT_EQ(WinsOf(member), 1);
}

}  // namespace
}  // namespace orvik::app
