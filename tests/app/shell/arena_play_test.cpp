// A clan arena fight played through taps against the game's server: a member of a clan opens the arena
// from the clans menu, its attack starts the fight, taps on the opponent win it, the won-battle popup
// leads back to the clicker, and the chest the win placed waits in the arena's row after a restart,
// starts its unlock and is cracked for the bottles its button names, as many as the server takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/support/refused_routes.h"
#include "config/arena/clan_arena_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "core/pvp/pvp_loop.h"
#include "features/arena/clan_arena_controller.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "net/session/online_controller.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "ui/clans/arena_ui_popup.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t TapHero = 1;
constexpr std::int32_t DamageHero = 2;
constexpr const char* kClanId = "6c2f8b63-1e7d-4f5e-8b62-3a8e4d0f9b21";
constexpr const char* kLeader = "1d5a4b0f-7a2c-4c8b-9e3f-2b3c4d5e6f42";

class ArenaPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  features::arena::ClanArenaController* Fight() {
    return container->Resolve<features::arena::ClanArenaController>();
  }
  ui::ArenaUIPopup* ResultPopup() {
    return dynamic_cast<ui::ArenaUIPopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  features::arena::ClanArenaUIView* Arena() {
    return dynamic_cast<features::arena::ClanArenaUIView*>(screens->GetView(ViewType::ClanArenaView));
  }
  // The chest's popup is as tall as what it shows: its buttons stand just under the last line shown over
  // them (the chest's description, its time or the prize), with no empty band between, whichever of
  // them shows.
  static void ExpectThePopupAsTallAsItShows(features::arena::ClanArenaChestPopup& chest,
                                            std::string_view what) {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Label* title = nullptr;
    float foot = 1e9F;
    for (auto* label : chest.OwnerNode().GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      const std::string_view name = label->OwnerNode().Name();
      if (name == "_chestTitle") title = label;
      if (name == "_chestDescription" || name == "_chestTime" || name == "_prizeCount" ||
          name == "_itemDescription")
        foot = std::min(foot, bounds(label->OwnerNode()).y);
    }
    ASSERT_NE(title, nullptr) << what;
    ASSERT_LT(foot, 1e9F) << what << ": something shows over the buttons";
    platform::Node* dialog = title->OwnerNode().Parent();
    ASSERT_NE(dialog, nullptr);
    const platform::Rect box = bounds(*dialog);
    const platform::Rect buttons = bounds(One(chest.OwnerNode(), "_chestButton").OwnerNode());
    EXPECT_GT(foot, buttons.Top()) << what << ": the buttons stand under what the popup shows";
    EXPECT_LT(foot - buttons.Top(), 0.08F * box.height)
        << what << ": the buttons stand " << foot - buttons.Top() << " px under what the popup shows, in a "
        << box.height << " px popup";
    EXPECT_LT(buttons.y - box.y, 0.12F * box.height) << what << ": the popup ends under its buttons";
  }
  // A strong tap hero, a damage hero and a place in a clan, written while the game is stopped: the
  // opponent's hit points are those of a boss of the highest level reached, or measured by the
  // player's tap or a fifth of his damage a second, whichever is more, and taps deal the tap damage.
  void PrepareMember() {
    (void)PutHero(TapHero, 400, true);
    (void)PutHero(DamageHero, 10, true);
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Duelists", "DUE"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Member));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, kLeader, model::ClanRank::Leader));
  }
  void OpenArena() {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheClansMenu("CLANS_MENU_BUTTON_ARENA", ViewType::ClanArenaView,
                                                 [&] { return Arena() != nullptr; }));
  }
  // What stands where on the arena's screen, in both layouts: the league's crest under the title, drawn
  // large and sharp, then the league's row, the counts, the chests, the rest and the button, each row
  // close under the one before, down to the panel's foot, where the room left over stood as empty
  // bands between them.
  void ExpectTheScreenFilledByWhatItShows() {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    std::function<platform::Node*(platform::Node&, std::string_view)> named =
        [&](platform::Node& under, std::string_view name) -> platform::Node* {
      if (under.Name() == name) return &under;
      for (std::size_t i = 0; i < under.ChildCount(); ++i)
        if (auto* found = named(under.Child(i), name)) return found;
      return nullptr;
    };
    platform::Node& view = Arena()->OwnerNode();
    platform::Node* round = named(view, "_round");
    ASSERT_NE(round, nullptr) << "the round's count";
    platform::Node& column = *round->Parent()->Parent()->Parent();
    const float scale = bounds(column).height / platform::RectTransform::Of(column).Size().y;
    // The rows that show something: an empty node spread between two rows, or one faded out, is a band.
    std::vector<platform::Rect> rows;
    for (std::size_t i = 0; i < column.ChildCount(); ++i) {
      platform::Node& row = column.Child(i);
      const auto* faded = row.GetComponent<platform::CanvasGroup>();
      if (row.ActiveSelf() && row.ChildCount() > 0 && (faded == nullptr || faded->Alpha() > 0))
        rows.push_back(bounds(row));
    }
    ASSERT_GE(rows.size(), 5U);
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_LE(rows[i - 1].y - rows[i].Top(), 16.0F * scale + 2.0F)
          << "an empty band of " << rows[i - 1].y - rows[i].Top() << " pixels stands over row " << i;
    EXPECT_LE(rows.back().y - bounds(column).y, 2.0F) << "the button stands at the panel's foot";
    platform::Node* crest = named(view, "_leagueIcon");
    ASSERT_NE(crest, nullptr);
    auto* image = crest->GetComponent<platform::CanvasImage>();
    ASSERT_NE(image, nullptr);
    const platform::Rect place = bounds(*crest);
    const float drawn = std::min(place.width, place.height);
    EXPECT_LE(place.Top(), rows.front().Top() + 1.0F) << "the crest stands at the top";
    EXPECT_GE(place.y, rows[1].Top() - 1.0F) << "the crest stands over the league's row";
    EXPECT_GE(drawn, 0.2F * bounds(column).height) << "the crest is drawn large";
    const platform::Sprite* sprite = image->GetSprite();
    ASSERT_NE(sprite, nullptr) << "the league's crest is drawn";
    EXPECT_GE(sprite->size.y, 0.9F * drawn)
        << "the crest is drawn " << sprite->size.y << " high and shown " << drawn;
  }
  // Taps where the opponent stands, every frame, until the fight is decided. The fight's clock follows
  // the game's time, which the test runs on the frames, so that a loaded machine taps as often in each
  // of its seconds as a player.
  bool TapUntilDecided(double seconds) {
    const glm::ivec2 size = game->Host().ScreenSize();
    const glm::vec2 opponent(GetParam() ? size.x * 0.7F : size.x * 0.5F, size.y * 0.45F);
    tapped = {};
    return Await(
        [&] {
          if (!Fight()->BattleInProgress()) return true;
          tapped.Note(container->Resolve<core::PVPLoop>()->CurrentObstacle(), Gameplay()->Enabled());
          game->Host().Tap(opponent);
          return false;
        },
        seconds);
  }
  testing::FightTaps tapped;
};

TEST_P(ArenaPlay, AMemberWinsAnArenaFightByTapsAndItsChestWaitsInTheRow) {
  model::IPendingChestsController* chests = nullptr;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10))
      << "a member may fight in the arena";
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  // A member who may fight finds the arena in the shortcut list, and its button leads there.
  auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
  ASSERT_TRUE(hud != nullptr && hud->LeftHudButtons() != nullptr);
  ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
  ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10)) << "the list shows";
  ui::LeftButton* shortcut = list->ButtonOf(ui::ShortcutButtonType::ArenaPVP);
  ASSERT_NE(shortcut, nullptr) << "the arena has its button in the list";
  ASSERT_TRUE(Await([&] { return shortcut->Shown(); }, 10)) << "a member who may fight sees it";
  EXPECT_FALSE(list->ButtonOf(ui::ShortcutButtonType::Chest)->Shown()) << "no chest is ready";
  TapOn(list->OwnerNode());
  ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
  TapOn(shortcut->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanArenaView) && Arena() != nullptr; }, 10))
      << "the shortcut opens the arena";
  features::arena::ClanArenaUIView* arena = Arena();
  ASSERT_TRUE(arena->AttackInteractable()) << "a damage hero and no rest";
  ExpectTheScreenFilledByWhatItShows();
  for (auto* slot : arena->Chests()) EXPECT_FALSE(slot->HasChest());

  TapOn(arena->AttackButton()->OwnerNode());
  ASSERT_TRUE(Await(
      [&] {
        return Gameplay()->CurrentMode() == model::GameMode::Arena && Fight()->BattleInProgress() &&
               Gameplay()->Enabled();
      },
      30))
      << "the fight began: mode " << static_cast<int>(Gameplay()->CurrentMode()) << ", fighting "
      << Fight()->BattleInProgress();
  ASSERT_TRUE(Fight()->Opponent().has_value()) << "a named opponent";
  // The fight's expendables and the chat strip share the row under it; neither stands over the other.
  {
    platform::Node& hud = ViewNode(model::ViewType::GameHUDView);
    platform::Node* expendables = hud.Find("_expendables");
    platform::Node* strip = hud.Find("_chatPreview");
    ASSERT_NE(expendables, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(expendables->ActiveInHierarchy()) << "the arena's fight shows its expendables";
    if (strip->ActiveInHierarchy())
      EXPECT_TRUE(platform::RectTransform::Of(*expendables)
                      .WorldBounds()
                      .Intersect(platform::RectTransform::Of(*strip).WorldBounds())
                      .Empty())
          << "the chat strip stands clear of the expendables";
  }

  ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided on the clock at the latest";
  ASSERT_TRUE(Await([&] { return ResultPopup() != nullptr; }, 30)) << "the fight was reported";
  ASSERT_TRUE(Settled());
  ui::ArenaUIPopup* popup = ResultPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(Buttons(popup->OwnerNode(), "_winOk").empty()) << "the fight was won: " << tapped.Told();
  platform::Button& ok = One(popup->OwnerNode(), "_winOk");
  chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_EQ(chests->PlacedChests().size(), 1u) << "the win placed a chest";

  Press(ok);
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "the popup leads back to the clicker";

  const std::int32_t bottle = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(bottle, 500));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10)) << "the chest outlives a restart";
  chests = container->Resolve<model::IPendingChestsController>();

  // Its unlock starts at the slot's popup, which then offers to crack it for the bottles it names.
  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(ExpectThePopupAsTallAsItShows(*chest, "the chest to start"));
  EXPECT_TRUE(chest->ButtonGreen()) << "nothing is being opened: the chest may start";
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(ExpectThePopupAsTallAsItShows(*chest, "the chest counting down"));
  const std::string label = chest->ButtonText();
  const std::int64_t price = std::stoll(label.substr(label.find_last_of(' ') + 1));
  ASSERT_GT(price, 0) << label;
  auto* loot = container->Resolve<model::ILootHelper>();
  const auto held = [&] {
    return static_cast<std::int64_t>(model::loot_helper::Count(*loot, config::LootType::Bottle));
  };
  const std::int64_t before = held();
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().empty(); }, 10)) << "cracked";
  EXPECT_EQ(held(), before - price) << "the bottles the button named";
  ASSERT_NO_FATAL_FAILURE(Stop());
  auto db = Server();
  auto row = db.Prepare("SELECT amount FROM game_loot WHERE kind = 'item' AND item = ?");
  row.Bind(1, std::to_string(bottle));
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Int(0), before - price) << "the server took the same";
}

// A member carries expendables into an arena fight: the panel counts each kind he holds, a storm scroll
// read strikes the opponent for a fifth of his health and cools down on its button, the server takes it
// off his store, and once cooled down the scroll is read again.
TEST_P(ArenaPlay, AMemberReadsAStormScrollInAFightAndTheServerTakesEachOne) {
  constexpr std::int32_t StormScroll = 12;
  constexpr std::int32_t DamageTonic = 15;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  ASSERT_NO_FATAL_FAILURE(GrantItem(StormScroll, 3));
  ASSERT_NO_FATAL_FAILURE(GrantItem(DamageTonic, 2));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  TapOn(Arena()->AttackButton()->OwnerNode());
  ASSERT_TRUE(Await(
      [&] {
        return Gameplay()->CurrentMode() == model::GameMode::Arena && Fight()->BattleInProgress() &&
               Gameplay()->Enabled();
      },
      30))
      << "the fight began";

  platform::Node& hud = ViewNode(model::ViewType::GameHUDView);
  const auto button = [&](std::string_view name) -> platform::Node& {
    platform::Node* panel = hud.Find("_expendables");
    platform::Node* node = panel != nullptr ? panel->Find(name) : nullptr;
    if (node == nullptr) throw std::runtime_error("no " + std::string(name));
    return *node;
  };
  const auto count = [&](std::string_view name) {
    return std::string(button(name).Find("count")->GetComponent<platform::Label>()->Text());
  };
  const auto pressable = [&](std::string_view name) {
    return button(name).GetComponent<gui::ActionButton>()->Interactable();
  };
  const auto cooling = [&](std::string_view name) {
    return button(name).Find("fill")->GetComponent<platform::CanvasImage>()->FillAmount();
  };
  ASSERT_TRUE(Await([&] { return count("_bombButton") == "3"; }, 10)) << "shows " << count("_bombButton");
  EXPECT_EQ(count("_dpcButton"), "2");
  EXPECT_EQ(count("_autocastButton"), "0");
  EXPECT_TRUE(pressable("_bombButton"));
  EXPECT_TRUE(pressable("_dpcButton"));
  EXPECT_FALSE(pressable("_autocastButton")) << "none held";
  ASSERT_TRUE(Settled());
  Save("expendables_ready_" + std::string(GetParam() ? "W" : "T"));

  model::IObstacle* opponent = container->Resolve<core::PVPLoop>()->CurrentObstacle();
  ASSERT_NE(opponent, nullptr);
  const double full = static_cast<double>(opponent->MaxHealth());
  const double before = static_cast<double>(opponent->Health());
  ASSERT_GT(before, 0.5 * full);
  TapOn(button("_bombButton"));
  ASSERT_TRUE(Await([&] { return count("_bombButton") == "2"; }, 5)) << "one scroll read";
  EXPECT_LE(static_cast<double>(opponent->Health()), before - 0.19 * full) << "a fifth of his health";
  EXPECT_GT(cooling("_bombButton"), 0.5F) << "the scroll cools down on its button";
  EXPECT_FALSE(pressable("_bombButton")) << "while it cools down";
  EXPECT_TRUE(pressable("_dpcButton")) << "each kind cools down by itself";
  Save("expendables_cooling_" + std::string(GetParam() ? "W" : "T"));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredItem(StormScroll), 2) << "the server took the scroll";

  // A tap while it cools down reads nothing.
  TapOn(button("_bombButton"));
  EXPECT_EQ(count("_bombButton"), "2");
  const float early = cooling("_bombButton");
  ASSERT_TRUE(Await([&] { return cooling("_bombButton") < early; }, 10)) << "the cooldown runs";
  ASSERT_TRUE(Await([&] { return pressable("_bombButton"); }, 60)) << "cooled down";
  EXPECT_EQ(cooling("_bombButton"), 0.0F);
  ASSERT_TRUE(Fight()->BattleInProgress()) << "the fight runs on untapped";
  TapOn(button("_bombButton"));
  ASSERT_TRUE(Await([&] { return count("_bombButton") == "1"; }, 5)) << "a second scroll read";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredItem(StormScroll), 1) << "the server keeps the count";
  EXPECT_EQ(StoredItem(DamageTonic), 2) << "the tonics untouched";
  ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided";
}

// A chest in the arena's row unlocks in its time: its unlock starts at the slot's popup, the server
// counts it down while the game is away, and once its time has passed the popup offers to collect it
// for nothing, which takes the chest off the row and off the server.
TEST_P(ArenaPlay, AChestWhoseUnlockRanItsTimeIsCollectedForNothing) {
  constexpr const char* kChest = "5b0e3c1a-9d2f-4e8a-b7c6-1f2e3d4c5b6a";
  constexpr std::int32_t kWooden = 1;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  const std::string uid = AccountUid();
  {
    auto db = Server();
    auto chest = db.Prepare(
        "INSERT INTO arena_chests (account_uid, id, config_id, created_at, unlocked_at, progress_left)"
        " VALUES (?, ?, ?, ?, 0, 2147483647)");
    chest.Bind(1, uid).Bind(2, kChest).Bind(3, static_cast<std::int64_t>(kWooden)).Bind(4, serverNow.Ticks());
    chest.Step();
  }
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10))
      << "the placed chest waits in the row";
  const auto opening = container->Resolve<config::IClanArenaConfig>()->GetChestEntry(kWooden);
  ASSERT_NE(opening, nullptr);

  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Its time passes while the game is away.
  AwayFor(generic::TimeSpan::FromSeconds(opening->OpeningTime + 60));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10));
  chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(chest->TimeRowShown()) << "nothing is left to count";
  EXPECT_TRUE(chest->ButtonGreen()) << "it opens for nothing";
  EXPECT_EQ(chest->ButtonText(),
            localization::Localization::Shared().Get(features::arena::ClanArenaChest::ReadyKey));
  auto* loot = container->Resolve<model::ILootHelper>();
  const generic::Quad bottles = model::loot_helper::Count(*loot, config::LootType::Bottle);
  // What the chest's pack can give, and how much of each the player holds before.
  std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> prizes;
  for (const auto& drop : config::LootConfigExtensions::PackChanceInfo(
           *container->Resolve<config::ILootConfig>(), opening->Packs, false))
    prizes[drop.LootEntry()->ID()] = {drop.MinCount(), drop.MaxCount()};
  ASSERT_FALSE(prizes.empty());
  std::map<std::int32_t, generic::Quad> held;
  for (const auto& [id, range] : prizes) held[id] = model::loot_helper::Count(*loot, id);
  Press(One(chest->OwnerNode(), "_chestButton"));
  auto* chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().empty(); }, 10)) << "opened";
  const std::string prizeTitle =
      localization::Localization::Shared().Get(features::arena::ClanArenaChestPopup::PrizeTitleKey);
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible() && chest->TitleText() == prizeTitle; }, 10))
      << "the popup shows the prize";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(ExpectThePopupAsTallAsItShows(*chest, "the prize"));
  {
    // The prize stands under a line as thin as the game's other dividers, where a thick bar stood.
    platform::Node* separator = testing::NodeNamed(chest->OwnerNode(), "_prizeSeparator");
    ASSERT_TRUE(separator != nullptr && separator->ActiveInHierarchy() && separator->ChildCount() == 1);
    const auto& line = platform::RectTransform::Of(separator->Child(0));
    const float scale = line.WorldBounds().width / line.Size().x;
    EXPECT_LE(line.WorldBounds().height, 8.0F * scale) << "the divider is a line";
  }
  EXPECT_EQ(model::loot_helper::Count(*loot, config::LootType::Bottle), bottles) << "no bottles taken";
  EXPECT_FALSE(Arena()->Chests()[0]->HasChest()) << "the row is empty";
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
  ASSERT_NE(won, 0) << "the prize arrived";
  EXPECT_TRUE(chest->ButtonGreen());
  EXPECT_EQ(chest->ButtonText(), localization::Localization::Shared().Get("OK"));
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return !chest->IsChestRootVisible(); }, 5)) << "OK closes the prize";
  ASSERT_NO_FATAL_FAILURE(Stop());
  auto db = Server();
  auto row = db.Prepare("SELECT COUNT(*) FROM arena_chests WHERE account_uid = ?");
  row.Bind(1, uid);
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Int(0), 0) << "the server opened it";
  auto item = db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
  item.Bind(1, uid).Bind(2, std::to_string(won));
  ASSERT_TRUE(item.Step()) << "the server holds the prize";
  EXPECT_EQ(item.Int(0), static_cast<std::int64_t>(held[won]) + amount) << "the server granted the same";
}

// A member resting after a lost fight is offered to end his rest for bottles, and reads the league table:
// each dialog is as tall as what it shows, where the offer stood as a tall frame round its one line.
TEST_P(ArenaPlay, ARestingMemberReadsTheOfferToEndHisRestAndTheLeagueTableEachAsTallAsWhatItShows) {
  const std::string layout = GetParam() ? "wide" : "tall";
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  {
    // The fight lost a minute ago: the rest runs for a while yet.
    auto db = Server();
    auto member = db.Prepare(
        "INSERT INTO arena_members (account_uid, round, fights, open, locked_until, skipped, skipped_day,"
        " skipped_at, chests_made) VALUES (?, 1, 1, 1, ?, 0, 0, 0, 0)");
    member.Bind(1, AccountUid()).Bind(2, (serverNow + generic::TimeSpan::FromMinutes(30)).Ticks());
    member.Step();
  }
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  features::arena::ClanArenaUIView* arena = Arena();
  ASSERT_TRUE(Await([&] { return Arena()->TimerHintVisible(); }, 10)) << "the member rests";
  ASSERT_TRUE(Settled());
  // Across the wide screen the arena's captions and figures, its rest and its reset among them, stand at
  // the wide column's sizes, where the tall screen shrunk into the column set them at 12 pixels.
  if (layout == "wide") testing::ExpectReadAtTheWideColumnSize(arena->OwnerNode(), "the clan arena");
  const auto named = [](platform::Node& under, std::string_view name) {
    return testing::NodeNamed(under, std::string(name));
  };

  features::arena::ClanArenaInfoPopup* offer = arena->InfoPopup();
  ASSERT_NE(offer, nullptr);
  TapOn(One(arena->OwnerNode(), "_timerResetButton").OwnerNode());
  ASSERT_TRUE(Await([&] { return offer->Shown(); }, 5)) << "the reset opens its offer";
  ASSERT_TRUE(Settled());
  Save("arena_rest_offer_" + layout);
  {
    platform::Node& root = offer->OwnerNode();
    platform::Node* title = named(root, "_infoTitle");
    platform::Node* text = named(root, "_infoText");
    ASSERT_TRUE(title && text);
    EXPECT_NE(offer->PriceText().find_first_of("0123456789"), std::string::npos) << offer->PriceText();
    ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
        *title->Parent(), *title, {text}, One(root, "_infoBack").OwnerNode(), "the offer"));
    // Across the wide screen it is drawn at the wide dialogs' sizes in the arena's place, not as the tall
    // dialog shrunk into it.
    if (layout == "wide") testing::ExpectReadAtTheWideDialogSize(*title->Parent(), "the offer");
  }
  Press(One(offer->OwnerNode(), "_infoBack"));
  ASSERT_TRUE(Await([&] { return !offer->Shown(); }, 5)) << "back closes the offer";

  features::arena::ClanArenaLeaguesInfoPopup* leagues = arena->LeaguesInfo();
  ASSERT_NE(leagues, nullptr);
  Press(One(arena->OwnerNode(), "_leagueButton"));
  ASSERT_TRUE(Await([&] { return leagues->IsLeaguesInfoVisible(); }, 5)) << "the league table opens";
  ASSERT_TRUE(Settled());
  Save("arena_leagues_" + layout);
  // Across the wide screen the league table is drawn larger in the arena's place than the tall table shrunk
  // into it, its leagues' captions and figures at the wide column's sizes.
  if (layout == "wide") testing::ExpectReadAtTheWideColumnSize(leagues->OwnerNode(), "the league table");
  {
    platform::Node& root = leagues->OwnerNode();
    ASSERT_FALSE(leagues->Items().empty()) << "the leagues are listed";
    platform::Node* title = named(root, "_leaguesTitle");
    platform::Node* scroll = named(root, "_leaguesScroll");
    platform::Node* list = named(root, "_leaguesList");
    ASSERT_TRUE(title && scroll && list);
    // Each row's name, captions and figures stand inside the row, where the name ran out past its edge.
    for (const auto& ref : leagues->Items()) {
      auto* item = ref.Get();
      ASSERT_NE(item, nullptr);
      const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
      for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        const platform::Rect text = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
        EXPECT_TRUE(text.x >= row.x - 1 && text.Right() <= row.Right() + 1)
            << label->Text() << " stands from " << text.x << " to " << text.Right() << " in a row from "
            << row.x << " to " << row.Right();
      }
    }
    const platform::Rect shown = platform::RectTransform::Of(*scroll).WorldBounds();
    const platform::Rect rows = platform::RectTransform::Of(*list).WorldBounds();
    if (rows.height <= shown.height + 1) {
      ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
          *title->Parent(), *title, {list}, One(root, "_leaguesBack").OwnerNode(), "the league table"));
    } else {
      // A table longer than its place scrolls in a dialog as tall as the place allows.
      const platform::Rect box = platform::RectTransform::Of(*title->Parent()).WorldBounds();
      EXPECT_GT(box.height, 0.8F * static_cast<float>(game->Host().ScreenSize().y)) << "the table scrolls";
    }
  }
  Press(One(leagues->OwnerNode(), "_leaguesBack"));
  EXPECT_TRUE(Await([&] { return !leagues->IsLeaguesInfoVisible(); }, 5)) << "back closes the table";
}

// The server turns down an arena fight's start and its report with what is no kick: each refusal is
// told by the game's own words, the game stays connected and the member is back in the clicker, with no
// result and no chest for the refused report.
class ArenaRefusedPlay : public ArenaPlay {
 protected:
  ArenaRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  // The refusal is told by its own words: what stands after it (`outcome`) behind the common sentence
  // `key`.
  void ToldAndPlaysOn(const char* key, const char* outcome) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, testing::RefusalWords(key, outcome));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await(
        [&] {
          return Message() == nullptr && Gameplay()->CurrentMode() == model::GameMode::Clicker &&
                 Gameplay()->Enabled();
        },
        30))
        << "play goes on in the clicker";
    EXPECT_FALSE(Fight()->BattleInProgress());
  }

  testing::RefusedRoutes refusals{
      {{"POST", "/api/pvp/arena/start/?"}, {"POST", "/api/pvp/arena/finish/?"}, {"GET", "/api/profile"}}};
};

TEST_P(ArenaRefusedPlay, ARefusedStartAndARefusedReportAreToldAndThePlayGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();

  refusals.Refuse("POST", "/api/pvp/arena/start/?", 409);
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  TapOn(Arena()->AttackButton()->OwnerNode());
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_REQUEST_REFUSED", "REFUSED_ARENA_START"));

  refusals.Refuse("POST", "/api/pvp/arena/start/?", 0);
  refusals.Refuse("POST", "/api/pvp/arena/finish/?", 500);
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  TapOn(Arena()->AttackButton()->OwnerNode());
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress() && Gameplay()->Enabled(); }, 30))
      << "the fight began";
  ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided on the clock at the latest";
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_SERVER_TROUBLE", "REFUSED_ARENA_FINISH"));
  EXPECT_EQ(ResultPopup(), nullptr) << "a refused report shows no result";
  EXPECT_TRUE(container->Resolve<model::IPendingChestsController>()->PlacedChests().empty())
      << "nor places a chest";
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/arena/start/?"), 1);
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/arena/finish/?"), 1);
}

// The profile the arena's screen reads before it opens, refused by the server, is told and the screen
// stays closed with the game going on; it opens once the server answers again.
TEST_P(ArenaRefusedPlay, ARefusedProfileIsToldAndTheArenaStaysClosed) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  ASSERT_NO_FATAL_FAILURE(PrepareMember());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  if (Buttons(UiRoot(), "_clansButton").empty()) {
    Press(One(UiRoot(), "_heroesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
  }
  Press(One(UiRoot(), "_clansButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  refusals.Refuse("GET", "/api/profile", 500);
  Press(Captioned(ViewNode(ViewType::ClansMenuView),
                  localization::Localization::Shared().Get("CLANS_MENU_BUTTON_ARENA")));
  ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
  ASSERT_TRUE(Settled());
  std::string text;
  for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_text") text = label->Text();
  EXPECT_EQ(text, localization::Localization::Shared().Get("POPUP_SERVER_TROUBLE"));
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
  EXPECT_FALSE(ViewActive(ViewType::ClanArenaView));
  EXPECT_EQ(refusals.Refused("GET", "/api/profile"), 1);
  Press(One(Message()->OwnerNode(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 30));
  refusals.Refuse("GET", "/api/profile", 0);
  ASSERT_NO_FATAL_FAILURE(OpenArena());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArenaRefusedPlay, ::testing::Values(true),
                         [](const auto&) { return std::string("Wide"); });

INSTANTIATE_TEST_SUITE_P(Layouts, ArenaPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
