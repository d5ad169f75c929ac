// Two players of one clan, each on a device of his own against one server, played one after the other:
// the first shares a recipe from the craft screen's list by taps, and the second finds its card in the
// clan's chat, learns it from the card's button, sees the recipe's popup and the card turn to known, and
// keeps the recipe after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shell/play_session.h"
#include "backend_sdk/core/guid.h"
#include "core/recipes/recipe_controller.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "features/craft/craft_cells.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "model/players/user_profile.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using model::ViewType;

// Plays the real game through its widgets and checks each result on screen and in the server's
// store. The fixture's helpers either open that store through Server() to seed and query rows, or
// find nodes in the open views and tap them. Each test first launches and stops a game to learn
// its account id, seeds rows for that id, then launches again so that the game starts from them.
// `root` picks the device and has to be set before Launch. Widget lookups may return null, so
// waits repeat them on each poll instead of keeping a pointer.
constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c1b7";
// The first recipe of the content, of two ingredients.
constexpr std::int32_t kRecipe = 1;

class ChatRecipeShare : public PlaySession {
 protected:
  // Read while a game runs and kept as a string, because the seeding needs the id after Stop.
  std::string OwnId() { return container->Resolve<model::IUserProfile>()->Id(); }

  // Can be called for several players: the clan's row is inserted by the first call and ignored
  // afterwards, while the membership is replaced. The player must have been launched once before,
  // since the level is set by an UPDATE, which changes nothing and reports no error when the
  // account has no progress row.
  void JoinTheClan(const std::string& uid, std::int32_t rank) {
    auto db = Server();
    db.Exec(std::string("INSERT OR IGNORE INTO world_clans (id, name, prefix, description, country, emblem,"
                        " privacy, min_level, min_influence, min_science, max_users, created_at) VALUES ('") +
            kClanId +
            "', 'Keepers of the Moss', 'MOSS', '', 'EN', '1_1_1_1', 0, 1, 0, 0, 30, 638000000000000000)");
    auto join = db.Prepare(
        "INSERT OR REPLACE INTO world_clan_members (player_id, clan_id, rank, since, newbie) VALUES (?, ?, ?,"
        " 638000000000000000, 0)");
    join.Bind(1, uid);
    join.Bind(2, std::string(kClanId));
    join.Bind(3, static_cast<std::int64_t>(rank));
    join.Step();
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 60 WHERE account_uid = ?");
    level.Bind(1, uid);
    level.Step();
  }
  // Asks the store, not the game, so it turns true only once the server has written the row.
  // Recipes() gives the game's own side of the same fact.
  bool ServerKnows(const std::string& uid) {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
    row.Bind(1, uid);
    row.Bind(2, static_cast<std::int64_t>(kRecipe));
    return row.Step();
  }
  // COUNT(*) yields a row even when nothing matches, so no shares reads as 0. The -1 stands for a
  // query without a result and can't be mistaken for a count.
  std::int64_t Shares(const std::string& uid) {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM recipe_shares WHERE account_uid = ?");
    row.Bind(1, uid);
    return row.Step() ? row.Int(0) : -1;
  }
  core::RecipeController& Recipes() { return *container->Resolve<core::RecipeController>(); }

  // The bottom of the heroes list holds the craft button.
  void OpenCraft() {
    auto* scroll = ViewNode(ViewType::HeroesView).GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Judges by the button's centre: one that only shows an edge in the viewport does not count
    // yet, and the wheel goes on. The empty check comes first because front() needs an element.
    auto inView = [&] {
      auto found = Buttons(ViewNode(ViewType::HeroesView), "_craftButton");
      return !found.empty() &&
             scroll->Viewport().WorldBounds().Contains(
                 platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
    };
    ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), inView)) << "the craft button is reached by scrolling";
    Press(One(ViewNode(ViewType::HeroesView), "_craftButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CraftView); }, 10));
    ASSERT_TRUE(Settled());
  }
  // Null when the recipe isn't listed or its row is hidden, which lets a wait poll it while the
  // list fills.
  features::craft::RecipeUIItem* Row(std::int32_t id) {
    for (auto* row : ViewNode(ViewType::CraftView).GetComponentsInChildren<features::craft::RecipeUIItem>())
      if (row->RecipeId() == id && row->OwnerNode().ActiveInHierarchy()) return row;
    return nullptr;
  }

  features::chat::ChatPreviewPanel* Strip() {
    return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>();
  }
  platform::Node& Chat() { return ViewNode(ViewType::ClanChatView); }
  void OpenClanChat() {
    // The null check has to precede the use of the strip, which may not exist yet just after a
    // launch.
    ASSERT_TRUE(Await([&] { return Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    TapOn(Strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
    ASSERT_TRUE(Settled());
    // Returns at the first active clan tab, so the failure after the loop is reached only when
    // there is none.
    for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>()) {
      if (tab->Type() != model::ChatType::Clan || !tab->OwnerNode().ActiveInHierarchy()) continue;
      TapOn(tab->OwnerNode());
      ASSERT_TRUE(Settled());
      return;
    }
    FAIL() << "no clan tab";
  }
  // Takes the first active card without comparing recipes, which is enough while the test shares
  // just one.
  features::chat::ChatMessageRecipeUIItem* Card() {
    for (auto* card : Chat().GetComponentsInChildren<features::chat::ChatMessageRecipeUIItem>())
      if (card->OwnerNode().ActiveInHierarchy()) return card;
    return nullptr;
  }
  bool PopupShown() {
    for (auto* popup : Chat().GetComponentsInChildren<features::craft::RecipeInfoWidget>())
      if (popup->OwnerNode().ActiveInHierarchy()) return true;
    return false;
  }
  // A path that leads nowhere also reads as not shown. The first test therefore expects each of
  // its two paths shown at one stage and hidden at the other, so a wrong path would fail it.
  static bool Shown(platform::Node& under, std::string_view path) {
    platform::Node* node = under.Find(path);
    return node != nullptr && node->ActiveInHierarchy();
  }
};

TEST_F(ChatRecipeShare, ARecipeSharedFromTheCraftScreenIsLearntFromItsCardByAClanmate) {
  // Both devices play against the first one's server.
  const fs::path sharerDevice = root;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string sharer = OwnId();
  ASSERT_NO_FATAL_FAILURE(Stop());
  const fs::path mateDevice = HeadlessGame::FreshFolder("mate");
  // The mate's server folder is a link into the sharer's, so both accounts live in one store while
  // the rest of each device stays apart. It has to be there before the mate's first launch, which
  // would otherwise play against a store of its own.
  fs::create_directory_symlink(sharerDevice / "server", mateDevice / "server");
  root = mateDevice;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string mate = OwnId();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NE(sharer, mate) << "a device of its own is a player of its own";
  JoinTheClan(sharer, 1);
  JoinTheClan(mate, 3);
  {
    // The block closes the statement and the store before the next launch.
    auto db = Server();
    auto known = db.Prepare("INSERT INTO game_recipes (account_uid, recipe_id, favorite) VALUES (?, ?, 0)");
    known.Bind(1, sharer);
    known.Bind(2, static_cast<std::int64_t>(kRecipe));
    known.Step();
  }

  // The sharer's recipe list offers the share, which goes once and is then spent until the list hides.
  root = sharerDevice;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCraft());
  Press(One(ViewNode(ViewType::CraftView), "_recipeButton"));
  ASSERT_TRUE(Await([&] { return Row(kRecipe) != nullptr; }, 20)) << "the known recipe is listed";
  ASSERT_TRUE(Settled());
  Press(One(Row(kRecipe)->OwnerNode(), "_shareButton"));
  ASSERT_TRUE(Await([&] { return Shares(sharer) == 1; }, 20)) << "the server keeps the share";
  EXPECT_TRUE(Await([&] { return Buttons(Row(kRecipe)->OwnerNode(), "_shareButton").empty(); }, 5))
      << "shared once while the list shows";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The clanmate finds the card in the clan's chat and learns the recipe from it.
  root = mateDevice;
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The starting point for the later check: being in the clan and sharing the store has not given
  // the mate the recipe.
  EXPECT_EQ(Recipes().GetRecipe(kRecipe), nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenClanChat());
  ASSERT_TRUE(Await([&] { return Card() != nullptr; }, 30)) << "the shared recipe's card";
  ASSERT_TRUE(Settled());
  // Used only up to the press; later checks call Card() again, so they hold even if the chat shows
  // the message in another cell.
  platform::Node& card = Card()->OwnerNode();
  EXPECT_FALSE(Card()->Known());
  EXPECT_TRUE(Shown(card, "_bubble/_recipe/_learnButton"));
  EXPECT_FALSE(Shown(card, "_bubble/_recipe/_known"));
  Press(One(card, "_learnButton"));
  ASSERT_TRUE(Await([&] { return ServerKnows(mate); }, 20)) << "the server teaches the clanmate";
  ASSERT_TRUE(Await([&] { return PopupShown(); }, 10)) << "the recipe's popup";
  // Checked without a wait: the game must hold the recipe by the time the popup shows.
  EXPECT_NE(Recipes().GetRecipe(kRecipe), nullptr) << "the game keeps the learnt recipe";
  ASSERT_TRUE(Await([&] { return Card() != nullptr && Card()->Known(); }, 10));
  EXPECT_TRUE(Shown(Card()->OwnerNode(), "_bubble/_recipe/_known")) << "the card turns to known";
  EXPECT_FALSE(Shown(Card()->OwnerNode(), "_bubble/_recipe/_learnButton"));
  Press(Captioned(Chat(), "OK"));
  ASSERT_TRUE(Await([&] { return !PopupShown(); }, 10)) << "the popup closes";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // `root` is still the mate's device, so this is the same player restarted.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCraft());
  Press(One(ViewNode(ViewType::CraftView), "_recipeButton"));
  EXPECT_TRUE(Await([&] { return Row(kRecipe) != nullptr; }, 20))
      << "the learnt recipe is kept by the server";
}

// A clanmate's finished science is a card in the clan's chat whose button opens that science's node.
TEST_F(ChatRecipeShare, AFinishedSciencesCardOpensItsNode) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string own = OwnId();
  ASSERT_NO_FATAL_FAILURE(Stop());
  JoinTheClan(own, 1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenClanChat());
  generic::Json record = generic::Json::MakeObject();
  record.Set("type", "sciencecompl");
  record.Set("text", "101");
  record.Set("nickname", "Old Bones");
  // A fresh id per run, by which the lookup below tells this record's cell from other cells with
  // an icon.
  const std::string uid = ostrel::Guid::Random().ToString();
  // Only the server writes such a record: it goes straight into its store between requests.
  ASSERT_TRUE(Await(
      [&] {
        // Opening the store or writing may throw while the running server uses it. False makes
        // Await play on and try again for up to 20 seconds, and true ends it after the first write
        // that succeeds, so the record goes in once.
        try {
          auto db = Server();
          db.Prepare(
                "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at) VALUES (?, ?, "
                "?, ?, ?)")
              .Bind(1, std::string("CL-") + kClanId)
              .Bind(2, uid)
              .Bind(3, "another-player")
              .Bind(4, generic::WriteJson(record))
              .Bind(5, local_server::backend::TimeText(game->ServerClock().UtcNow()))
              .Run();
          return true;
        } catch (const std::exception&) {
          return false;
        }
      },
      20));
  // The return type is spelled out because a cell pointer and nullptr would not deduce to one
  // type.
  auto card = [&]() -> features::chat::ChatMessageWithIconUIItem* {
    for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageWithIconUIItem>())
      if (cell->OwnerNode().ActiveInHierarchy() && cell->MessageId.ToString() == uid) return cell;
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return card() != nullptr; }, 30)) << "the finished science's card";
  ASSERT_TRUE(Settled());
  Press(One(card()->OwnerNode(), "_bubble"));
  EXPECT_TRUE(Await([&] { return ViewActive(ViewType::ClanScienceNodeView); }, 10))
      << "the card opens its science's node";
}

}  // namespace
}  // namespace orvik::app::testing
