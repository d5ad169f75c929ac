// Two friends delve the week's labyrinth on its last evening, each in a game of his own on one server:
// each walks its floors, opening the chests on the way for void shards, one of them restarted in the
// middle of his run; past the week's end each finds the shards the chests gave him held once, in his
// game and on the server, and the new week's labyrinth waiting to be begun.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "model/loot/loot_helper.h"
#include "siege_fight_session.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {
namespace {

using features::sieges::LabyrinthUIView;
using generic::DateTime;
using model::LabyrinthState;

constexpr std::int32_t kUnlockingHero = 20;
constexpr std::int32_t kVoidShards = 37;
constexpr std::int32_t kBetaTicket = 53;

class LabyrinthWeekend : public SiegeFightSession {
 protected:
  LabyrinthUIView* View() { return screens->GetViewByType<LabyrinthUIView>(model::ViewType::Labyrinth); }
  features::sieges::LabyrinthMainUIView& Main() { return *View()->MainScreen(); }
  std::shared_ptr<const model::LabyrinthData> Run() {
    return Find<features::sieges::INetworkingLabyrinthRequests>()->Labyrinth();
  }
  bool InState(LabyrinthState state) {
    auto run = Run();
    return run && run->State == state && View() && Main().IsShown();
  }
  std::int64_t Shards() {
    return static_cast<std::int64_t>(model::loot_helper::Count(*Find<model::ILootHelper>(), kVoidShards));
  }
  std::int64_t StoredShards(const std::string& uid) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid).Bind(2, std::to_string(kVoidShards));
    return read.Step() ? read.Int(0) : 0;
  }
  void OpenFromShortcuts() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Labyrinth);
    ASSERT_NE(button, nullptr) << "the labyrinth stands in the shortcut list";
    ASSERT_TRUE(
        TapUntil([&] { TapOn(button->OwnerNode()); },
                 [&] { return ViewActive(model::ViewType::Labyrinth) && View() && Main().IsShown(); }));
  }
  // Walks up to `floors` passages down, or to the first guard, opening each chest on the way: the
  // passages are drawn for the player's own account, so a chest comes or not as the draws fall. The
  // shards the chests gave, as the game counted them up.
  std::int64_t Walk(int floors) {
    platform::Node& page = Main().OwnerNode();
    std::int64_t gained = 0;
    for (int floor = 0; floor < floors && !model::IsBoss(Run()->State) && !HasFatalFailure(); ++floor) {
      if (Run()->State == LabyrinthState::Chest) {
        const std::int64_t before = Shards();
        EXPECT_TRUE(TapUntil([&] { Press(One(page, "_chestButton")); },
                             [&] { return InState(LabyrinthState::Choice); }));
        EXPECT_GT(Shards(), before) << "the chest held void shards";
        gained += Shards() - before;
        Find<ui::IPopupManager>()->CloseAllPopups();
        EXPECT_TRUE(Await([&] { return !Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
        continue;
      }
      EXPECT_EQ(Run()->State, LabyrinthState::Choice);
      const std::int32_t level = Run()->Level;
      EXPECT_TRUE(TapUntil([&] { Press(One(page, "_path" + std::to_string(floor % 3))); },
                           [&] { return Run()->State != LabyrinthState::Choice || Run()->Level != level; }));
      EXPECT_TRUE(Await([&] { return Main().IsShown(); }, 20));
    }
    EXPECT_TRUE(Answered());
    return gained;
  }
  void Begin() {
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20)) << "the week's run waits";
    ASSERT_TRUE(TapUntil([&] { Press(One(Main().OwnerNode(), "_startButton")); },
                         [&] { return InState(LabyrinthState::Choice); }))
        << "the run has begun";
  }
  // Gives the second account what the first was given: his heroes and his loot.
  void CopyTheDelver(const std::string& from, const std::string& to) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_heroes (account_uid, config_id, record) SELECT ?, config_id, record FROM "
          "game_heroes"
          " WHERE account_uid = ? ON CONFLICT (account_uid, config_id) DO UPDATE SET record = "
          "excluded.record")
        .Bind(1, to)
        .Bind(2, from)
        .Run();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) SELECT ?, kind, item, amount FROM "
          "game_loot"
          " WHERE account_uid = ? AND kind = 'item' ON CONFLICT (account_uid, kind, item) DO UPDATE SET"
          " amount = excluded.amount")
        .Bind(1, to)
        .Bind(2, from)
        .Run();
  }
};

TEST_F(LabyrinthWeekend, TwoFriendsDelveOnTheWeeksLastEveningAndKeepTheirShardsPastItsEnd) {
  // The first delver, and the second, another device on the same server's data.
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<std::int32_t> heroes = CardHeroes(10);
  ASSERT_EQ(heroes.size(), 10u) << "the shipped data gives enough heroes a battle card";
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string first = AccountUid();
  const std::filesystem::path firstRoot = root;
  root = HeadlessGame::FreshFolder("friend");
  std::filesystem::create_directory_symlink(firstRoot / "server", root / "server");
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::filesystem::path secondRoot = root;
  std::string second;
  {
    auto db = Server();
    auto other = db.Prepare("SELECT account_uid FROM game_progress WHERE account_uid <> ?");
    other.Bind(1, first);
    ASSERT_TRUE(other.Step()) << "the friend is an account of his own";
    second = other.Text(0);
  }
  ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 20));
  {
    auto db = Server();
    ASSERT_EQ(StoreMaxReachedLevel(db, 4000), 2) << "both delvers are deep in the game";
  }
  model::HeroData hero;
  hero.ConfigId = kUnlockingHero;
  hero.State = model::HeroState::Active;
  hero.Level = 50;
  hero.Rarity = 1;
  (void)PutHero(hero);
  ASSERT_NO_FATAL_FAILURE(GrantItem(kVoidShards, 40));
  // While the labyrinth is in its beta, its ticket shows it too.
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBetaTicket, 1));
  CopyTheDelver(first, second);
  // A Sunday evening in the weeks of the shipped labyrinth schedule.
  serverNow = DateTime(2026, 8, 9, 20, 0);

  // The first walks some floors, his game restarts mid-run, and he walks on.
  root = firstRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Begin());
  std::int64_t firstGained = Walk(6);
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t reached = Run()->Level;
  const LabyrinthState standing = Run()->State;
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredShards(first), 40 + firstGained) << "the server paid each chest once";
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
  ASSERT_TRUE(Await([&] { return Run() != nullptr && Main().IsShown(); }, 20));
  EXPECT_EQ(Run()->Level, reached) << "the run stands where it stood";
  EXPECT_EQ(Run()->State, standing);
  EXPECT_EQ(Shards(), 40 + firstGained);
  if (Run()->State == LabyrinthState::Choice || Run()->State == LabyrinthState::Chest) firstGained += Walk(6);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredShards(first), 40 + firstGained);

  // The friend walks his own run the same evening.
  root = secondRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Begin());
  const std::int64_t secondGained = Walk(8);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredShards(second), 40 + secondGained);

  // Past the week's end each holds his shards once, and the new week's run waits to be begun.
  serverNow = DateTime(2026, 8, 10, 0, 30);
  for (const auto& [uid, folder, gained] :
       {std::tuple{first, firstRoot, firstGained}, std::tuple{second, secondRoot, secondGained}}) {
    SCOPED_TRACE(uid == first ? "the first" : "the friend");
    root = folder;
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(Shards(), 40 + gained);
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    EXPECT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20))
        << "the new week's run waits to be begun";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Shards(), 40 + gained);
    ASSERT_NO_FATAL_FAILURE(Stop());
    EXPECT_EQ(StoredShards(uid), 40 + gained);
  }
}

}  // namespace
}  // namespace orvik::app::testing
