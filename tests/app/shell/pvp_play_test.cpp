// PvP runs played through taps against the game's server, in both layouts: kills on the clicker turn up
// an opponent whose shortcut leads into the fight. A run won by taps reports the opponent, one of his
// heroes and the hearts it brought, which the server keeps; a run lost on the clock reports the hero it
// cost, whom the heroes list shows fallen after a restart, and then a tip. The victory's OK, and the
// tip's after a defeat, lead back to the clicker. The fight's clock runs on the frames, so that a loaded
// machine's taps get as many frames for each of its seconds as a player's.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/support/refused_routes.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "core/pvp/pvp_loop.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_list_items.h"
#include "features/pvp/pvp_controller.h"
#include "features/pvp/pvp_result_popup.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_services.h"
#include "net/session/online_controller.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/world/sprite_renderer.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t TapHero = 1;
// A damage hero the player owns: the one a lost run may take, and what lets opponents turn up at all.
constexpr std::int32_t DamageHero = 2;

class PvpPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  const char* Layout() const { return GetParam() ? "wide" : "tall"; }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  model::IPVPController* Run() { return container->Resolve<model::IPVPController>(); }
  ui::GameHUDLeftButtons* List() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    return hud ? hud->LeftHudButtons() : nullptr;
  }
  features::pvp::PVPResultUIPopup* ResultPopup() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    return dynamic_cast<features::pvp::PVPResultUIPopup*>(popups->OpenedPopup());
  }
  generic::Quad Hearts() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Heart);
  }
  static std::string TextOf(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return {};
  }
  // The sprite of the portrait under a section of the result.
  static std::string PortraitOf(platform::Node& under, std::string_view section) {
    for (auto* image : under.GetComponentsInChildren<gui::ImageBind>())
      for (platform::Node* up = &image->OwnerNode(); up != nullptr; up = up->Parent())
        if (up->Name() == section) return image->SpriteName();
    return {};
  }
  std::string HeroName(const config::HeroConfigEntry& entry) {
    return std::string(localization::Localization::Shared().Get(entry.NameID));
  }

  // A tap hero of the given level and a damage hero, on a level past the first where opponents turn up,
  // written while the game is stopped: an opponent's hit points come from the level table or from the
  // player's damage.
  void PreparePlayer(std::int32_t tapLevel) {
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(16));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(16));
    (void)PutHero(TapHero, tapLevel, true);
    (void)PutHero(DamageHero, 10, true);
  }
  glm::vec2 FightPoint() {
    const glm::ivec2 size = game->Host().ScreenSize();
    return {GetParam() ? size.x * 0.7F : size.x * 0.5F, size.y * 0.45F};
  }

  // Taps the clicker's monsters until a kill turns up an opponent, whose shortcut then shows in the HUD's
  // list, and taps the shortcut: the server names the opponent and the fight begins, unless the server
  // refuses the start.
  void MeetAnOpponentByKills(bool begins = true) {
    ui::GameHUDLeftButtons* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(container->Resolve<model::IPVPProfile>()->HasPending());
    ui::LeftButton* pvp = nullptr;
    const auto shown = [&] {
      pvp = list->ButtonOf(ui::ShortcutButtonType::RandomPVP);
      return pvp != nullptr && pvp->Shown() && list->ListShown();
    };
    ASSERT_TRUE(Await(
        [&] {
          if (container->Resolve<model::IPVPProfile>()->HasPending()) {
            if (list->OwnerNode().ActiveInHierarchy() && !list->ListShown()) TapOn(list->OwnerNode());
            return shown();
          }
          game->Host().Tap(FightPoint());
          return false;
        },
        240))
        << "kills turned up an opponent and his shortcut: pending "
        << container->Resolve<model::IPVPProfile>()->HasPending() << ", kills since the last run "
        << container->Resolve<model::IPVPProfile>()->MobsKilledSinceLastPVP() << ", level "
        << container->Resolve<model::IProgressProfile>()->CurrentLevel() << " of "
        << container->Resolve<model::IProgressProfile>()->MaxReachedLevel() << ", taps at " << FightPoint().x
        << ", " << FightPoint().y;
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(shown());
    TapOn(pvp->OwnerNode());
    if (!begins) return;
    ASSERT_TRUE(
        Await([&] { return Gameplay()->CurrentMode() == model::GameMode::PVP && Run()->InProgress(); }, 30))
        << "the server named the opponent and the fight began";
    EXPECT_FALSE(container->Resolve<model::IPVPProfile>()->HasPending());
  }
  std::string OpponentName() {
    const auto& opponent = dynamic_cast<features::pvp::PVPController&>(*Run()).Opponent();
    return opponent ? opponent->Name : std::string();
  }

  // The OK of a victory leads back to the clicker.
  void CloseResult(std::string_view ok) {
    Press(One(ResultPopup()->OwnerNode(), ok));
    ASSERT_TRUE(Await(
        [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
        << "the OK leads back to the clicker";
  }
};

TEST_P(PvpPlay, ARunWonByTapsShowsTheOpponentAHeroAndTheHeartsWhichOutliveARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(400));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const generic::Quad heartsBefore = Hearts();
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponentByKills());
  const std::string opponent = OpponentName();
  ASSERT_FALSE(opponent.empty()) << "a named opponent";

  testing::FightTaps tapped;
  ASSERT_TRUE(Await(
      [&] {
        if (ResultPopup() != nullptr) return true;
        if (Run()->InProgress()) {
          tapped.Note(container->Resolve<core::PVPLoop>()->CurrentObstacle(), Gameplay()->Enabled());
          game->Host().Tap(FightPoint());
        }
        return false;
      },
      120))
      << "the run was reported: " << tapped.Told();
  ASSERT_TRUE(Settled());
  features::pvp::PVPResultUIPopup* popup = ResultPopup();
  ASSERT_NE(popup, nullptr);
  platform::Node& content = popup->OwnerNode();
  ASSERT_FALSE(Buttons(content, "_victoryOk").empty()) << "the run was won: " << tapped.Told();
  EXPECT_NE(TextOf(content, "_victoryTitle").find(opponent), std::string::npos)
      << "the title names the opponent";

  // One of the opponent's heroes stands in the portrait and in the message.
  const std::string portrait = PortraitOf(content, "_victoryRoot");
  std::shared_ptr<const config::HeroConfigEntry> shown;
  for (const auto& entry : container->Resolve<config::IHeroesConfig>()->GetAllHeroes())
    if (!portrait.empty() && entry->IconID == portrait) shown = entry;
  ASSERT_NE(shown, nullptr) << "a hero's portrait, not " << portrait;
  EXPECT_NE(TextOf(content, "_victoryMessage").find(HeroName(*shown)), std::string::npos);

  const generic::Quad won = Hearts() - heartsBefore;
  ASSERT_GT(won, generic::Quad(0)) << "the victory brought hearts";
  const std::string received = TextOf(content, "_victoryReceived");
  EXPECT_NE(received.find(std::to_string(static_cast<std::int64_t>(won))), std::string::npos) << received;
  ASSERT_NO_FATAL_FAILURE(Save(std::string("pvp_won_") + Layout()));
  // Across the wide screen the result is drawn at the wide dialogs' scale, not as the tall dialog shrunk.
  if (GetParam()) {
    platform::Node* dialog = content.Find("_content/_victoryRoot");
    ASSERT_NE(dialog, nullptr);
    testing::ExpectReadAtTheWideDialogSize(*dialog, "the victory");
  }
  ASSERT_NO_FATAL_FAILURE(CloseResult("_victoryOk"));
  const generic::Quad hearts = Hearts();

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Hearts(), hearts) << "the server kept the hearts it granted";
}

TEST_P(PvpPlay, ARunLostOnTheClockShowsTheLostHeroWhoIsFallenInTheListAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(400));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponentByKills());
  const std::string opponent = OpponentName();

  // The player never taps: the clock runs out.
  ASSERT_TRUE(Await([&] { return Run()->InProgress() || ResultPopup() != nullptr; }, 20));
  ASSERT_TRUE(Settled());
  if (ResultPopup() == nullptr) {
    ASSERT_NO_FATAL_FAILURE(Save(std::string("pvp_fight_") + Layout()));
    {
      // The duel's clock beside its skull says what it counts, the time left, whole at its size.
      platform::Label* clock = nullptr;
      for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_progressLabel") clock = label;
      ASSERT_TRUE(clock && clock->OwnerNode().ActiveInHierarchy()) << "the duel's clock shows";
      const std::string text(clock->Text());
      EXPECT_TRUE(text.ends_with(" s left")) << text;
      EXPECT_LE(clock->Measure().x, platform::RectTransform::Of(clock->OwnerNode()).Size().x + 0.5F)
          << "the duel's clock is shrunk into its pill: " << text;
    }
    // The banners that open a duel and a boss fight stand over the middle of the fight, under the
    // opponent's name, where across the wide screen they stood at a fixed place beside it.
    for (const char* banner : {"_pvpMessageCanvasGroup", "_bossMessageCanvasGroup"}) {
      platform::Node* shown = testing::NodeNamed(UiRoot(), banner);
      platform::Node* name = testing::NodeNamed(UiRoot(), "_nameAndHPRoot");
      ASSERT_TRUE(shown != nullptr && name != nullptr) << banner;
      EXPECT_NEAR(platform::RectTransform::Of(*shown).WorldBounds().Center().x,
                  platform::RectTransform::Of(*name).WorldBounds().Center().x, 2)
          << banner << " stands under the opponent's name";
      // Nor does it cover a button of the fight while it shows, where the tall one covered the abilities.
      const platform::Rect over = platform::RectTransform::Of(*shown).WorldBounds();
      int buttons = 0;
      for (auto* button : UiRoot().GetComponentsInChildren<platform::Button>()) {
        platform::Node& at = button->OwnerNode();
        const platform::Rect place = platform::RectTransform::Of(at).WorldBounds();
        // The HUD's buttons, not the panels and the fight's own tap areas.
        if (!at.ActiveInHierarchy() || place.width > 200 || place.height > 200) continue;
        buttons += at.Name() == "_abilitiesButton" ? 1 : 0;
        const platform::Rect met = over.Intersect(place);
        EXPECT_FALSE(met.width > 0.5F && met.height > 0.5F)
            << banner << " covers " << at.Name() << " by " << met.width << " x " << met.height << " px";
      }
      EXPECT_EQ(buttons, 1) << "the abilities stand beside the fight";
    }
    // The opponent stands in the fight as a figure of his own, where a hero's framed portrait stood
    // in the forest for every opponent.
    int drawn = 0;
    for (const auto* sprite : game->Host().GetWorld().FindObjectsOfType<platform::SpriteRenderer>()) {
      if (!sprite->OwnerNode().ActiveInHierarchy() ||
          sprite->OwnerNode().Path().find("pvp_opponent") == std::string::npos ||
          sprite->OwnerNode().Name() != "Body")
        continue;
      ++drawn;
      EXPECT_FALSE(sprite->SpriteName().starts_with("hero_"))
          << "the opponent is drawn by " << sprite->SpriteName();
    }
    EXPECT_GT(drawn, 0) << "the opponent stands in the fight";
  }
  ASSERT_TRUE(Await([&] { return ResultPopup() != nullptr; }, 240)) << "the run was reported";
  ASSERT_TRUE(Settled());
  features::pvp::PVPResultUIPopup* popup = ResultPopup();
  ASSERT_NE(popup, nullptr);
  platform::Node& content = popup->OwnerNode();
  EXPECT_NE(TextOf(content, "_defeatTitle").find(opponent), std::string::npos) << "a defeat names who won";
  EXPECT_TRUE(container->Resolve<model::IHeroesProfile>()->IsHeroDead(DamageHero))
      << "the server took the damage hero out of play";
  const auto lost = container->Resolve<config::IHeroesConfig>()->GetHeroEntry(DamageHero);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(PortraitOf(content, "_defeatHeroRoot"), lost->IconID) << "the lost hero's portrait";
  EXPECT_NE(TextOf(content, "_defeatMessage").find(HeroName(*lost)), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(Save(std::string("pvp_lost_") + Layout()));
  if (GetParam()) {
    platform::Node* dialog = content.Find("_content/_defeatRoot");
    ASSERT_NE(dialog, nullptr);
    testing::ExpectReadAtTheWideDialogSize(*dialog, "the defeat");
  }
  // The defeat's OK brings a tip, under which the fight waits; the tip's OK leads back to the clicker.
  Press(One(content, "_defeatOk"));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await(
      [&] { return dynamic_cast<features::pvp::PVPTipsUIPopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "a lost run shows a tip";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save(std::string("pvp_tip_") + Layout()));
  {
    // The tip is as tall as its text: the text's place is the height of its lines, with no empty band
    // under them over the button.
    platform::Label* message = nullptr;
    for (auto* label : popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_message") message = label;
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->Text().empty()) << "the tip says what to grow";
    const glm::vec2 place = platform::RectTransform::Of(message->OwnerNode()).Size();
    const float lines = message->Measure(place.x).y;
    EXPECT_LT(place.y - lines, 24) << "the tip's " << lines << " units of text stand in a place of "
                                   << place.y;
    // Beside the hero stands the picture of what the tip tells the player to grow.
    platform::Node* tip = nullptr;
    for (auto* image : popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<platform::CanvasImage>(
             platform::Search::IncludeInactive))
      if (image->OwnerNode().Name() == "_tipImage") tip = &image->OwnerNode();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ActiveInHierarchy()) << "the tip is pictured";
    const auto* drawn = tip->GetComponent<platform::CanvasImage>();
    EXPECT_TRUE(drawn != nullptr && drawn->GetSprite() != nullptr) << "the tip's picture is drawn";
  }
  EXPECT_EQ(Gameplay()->CurrentMode(), model::GameMode::PVP) << "play waits under the tip";
  Press(One(popups->OpenedPopup()->OwnerNode(), "_ok"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "the tip's OK leads back to the clicker";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  if (!ViewActive(ViewType::HeroesView)) {
    Press(One(UiRoot(), "_heroesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
  }
  EXPECT_TRUE(Await(
      [&] {
        for (auto* cell :
             ViewNode(ViewType::HeroesView).GetComponentsInChildren<features::heroes::HeroUIItem>())
          if (cell->Data() != nullptr && cell->Data()->HeroInfo != nullptr &&
              cell->Data()->HeroInfo->ConfigId() == DamageHero)
            return cell->Shown() == features::heroes::HeroUIItem::State::Dead;
        return false;
      },
      10))
      << "the heroes list shows the lost hero fallen after a restart";
}

// The server turns down a run's start and its report: each refusal is told by the game's own words, the
// game stays connected and goes back to the clicker, and nothing the refused report would have brought
// is granted.
class PvpRefusedPlay : public PvpPlay {
 protected:
  PvpRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  // The refusal's popup says `key`, never that the connection was lost; its OK closes it and play goes
  // on in the clicker.
  // The refusal is told by its own words: the title names the duel or its result, the text what
  // stands after it (`outcome`) behind the common sentence `key`.
  void ToldAndPlaysOn(const char* key, const char* title, const char* outcome) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    const auto& texts = localization::Localization::Shared();
    EXPECT_EQ(TextOf(Message()->OwnerNode(), "_text"), testing::RefusalWords(key, outcome));
    EXPECT_EQ(TextOf(Message()->OwnerNode(), "_title"), texts.Get(title));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    ASSERT_NO_FATAL_FAILURE(Save(std::string("pvp_refused_") + key));
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await(
        [&] {
          return Message() == nullptr && Gameplay()->CurrentMode() == model::GameMode::Clicker &&
                 Gameplay()->Enabled();
        },
        30))
        << "play goes on in the clicker";
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected());
  }

  testing::RefusedRoutes refusals{{{"POST", "/api/pvp/random/start"}, {"POST", "/api/pvp/random/finish"}}};
};

TEST_P(PvpRefusedPlay, ARefusedStartAndARefusedReportAreToldAndPlayGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(400));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const generic::Quad heartsBefore = Hearts();

  // A start turned down, then one the server fails at: no fight begins, and the opponent still waits.
  refusals.Refuse("POST", "/api/pvp/random/start", 409);
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponentByKills(false));
  ASSERT_NO_FATAL_FAILURE(
      ToldAndPlaysOn("POPUP_REQUEST_REFUSED", "REFUSED_DUEL_TITLE", "REFUSED_DUEL_START"));
  EXPECT_FALSE(Run()->InProgress());
  EXPECT_TRUE(container->Resolve<model::IPVPProfile>()->HasPending()) << "the opponent still waits";
  refusals.Refuse("POST", "/api/pvp/random/start", 500);
  ui::LeftButton* pvp = List()->ButtonOf(ui::ShortcutButtonType::RandomPVP);
  ASSERT_TRUE(pvp != nullptr && pvp->Shown()) << "the opponent's shortcut stays";
  if (!List()->ListShown()) TapOn(List()->OwnerNode());
  ASSERT_TRUE(Await([&] { return List()->ListShown(); }, 10));
  TapOn(pvp->OwnerNode());
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_SERVER_TROUBLE", "REFUSED_DUEL_TITLE", "REFUSED_DUEL_START"));
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/random/start"), 2);

  // The start goes through; the run is won by taps and its report turned down.
  refusals.Refuse("POST", "/api/pvp/random/start", 0);
  refusals.Refuse("POST", "/api/pvp/random/finish", 409);
  if (!List()->ListShown()) TapOn(List()->OwnerNode());
  ASSERT_TRUE(Await([&] { return List()->ListShown(); }, 10));
  TapOn(List()->ButtonOf(ui::ShortcutButtonType::RandomPVP)->OwnerNode());
  ASSERT_TRUE(
      Await([&] { return Gameplay()->CurrentMode() == model::GameMode::PVP && Run()->InProgress(); }, 30))
      << "the fight began";
  ASSERT_TRUE(Await(
      [&] {
        if (Message() != nullptr || ResultPopup() != nullptr) return true;
        if (Run()->InProgress()) game->Host().Tap(FightPoint());
        return false;
      },
      240))
      << "the run was reported";
  EXPECT_EQ(ResultPopup(), nullptr) << "a refused report shows no result";
  ASSERT_NO_FATAL_FAILURE(
      ToldAndPlaysOn("POPUP_REQUEST_REFUSED", "REFUSED_RESULT_TITLE", "REFUSED_DUEL_FINISH"));
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/random/finish"), 1);
  EXPECT_EQ(Hearts(), heartsBefore) << "the refused report brought nothing";

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Hearts(), heartsBefore) << "nor did the server keep anything of it";
}

INSTANTIATE_TEST_SUITE_P(Layouts, PvpRefusedPlay, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("Wide"); });

INSTANTIATE_TEST_SUITE_P(Layouts, PvpPlay, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Wide" : "Tall";
});

}  // namespace
}  // namespace orvik::app
