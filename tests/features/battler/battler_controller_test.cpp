/*
 * Plays battles through the game's battle scene, overlay and controller on a headless host, and
 * checks what the player would see and hear. BattleFixture builds the scene from its template,
 * connects the controller and records sounds and banners as they come; time passes only when a
 * test advances the manual clock and steps the runner. The battles are hand-made logs over two
 * decks of four, with positions 0 to 3 for the attackers and 4 to 7 for the defenders. The tests
 * go from single overlay panels to matches and sieges, then to the alliance bonuses, and end with
 * a rendered result panel.
 */
#include "features/battler/controller/battler_controller.h"

#include <gtest/gtest.h>

#include "../../ui/support/english_texts.h"
#include "../../ui/support/ui_fixture.h"
#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "engine/orientation/orientation.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/bonuses/battler_bonuses_controller.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_hit_points.h"
#include "features/battler/card/card_info.h"
#include "features/battler/install.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_sources.h"
#include "localization/localization.h"
#include "model/events/battler_events.h"
#include "model/events/sound_events.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"
#include "support/battler_world.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::battler {
namespace {

using model::BattlerBattleResult;
using model::BattlerBattleType;

// Battle deals both decks from these two heroes alone, so they are all that the config has to
// know.
constexpr std::string_view kCards =
    "1;;;;hero;3001;100;10;20;;;;1000;100;50;20;30;100;0;1;CARD_1;0;\n"
    "4;;;;hero;3004;0;30;60;;;;1000;100;50;20;20;100;0;1;CARD_4;0;\n";

// The config's hit points and the current ones get the same number, so the card enters the battle
// at full health.
std::shared_ptr<const model::ICardData> Card(std::int32_t id, std::int64_t hp) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(id);
  config->SetCardType(battle_engine::CardType::Hero);
  config->Set(battle_engine::StatType::HP, hp);
  auto data = std::make_shared<model::CardData>();
  data->SetConfig(config);
  data->CountValue = 1;
  data->HpValue = hp;
  return data;
}

// A battle of four against four in which the attacker's first card strikes the defender's first.
model::BattleResult Battle(battle_engine::ArenaWinner winner, std::int64_t hitHp) {
  model::BattleResult battle;
  battle.Winner = winner;
  // The decks mirror each other, 1 4 1 4 against 4 1 4 1. The 1000 hit points matter elsewhere:
  // OnSound takes anything below that as a sign that a card was struck.
  for (int i = 0; i < 4; ++i) {
    battle.FirstDeckConfig.push_back(Card(i % 2 == 0 ? 1 : 4, 1000));
    battle.SecondDeckConfig.push_back(Card(i % 2 == 0 ? 4 : 1, 1000));
  }
  auto hit = std::make_shared<battle_engine::HitResult>();
  // Positions run on across both decks, so 4 is the first card of the second deck and 0, the
  // source given to AttackResult below, the first card of the first.
  hit->CardPos = 4;
  // This is what the card has left, not what it loses: a hitHp of 600 takes 400 from a card of
  // 1000, and the tests later read the same 600 from Cards()[4].
  hit->Hp = hitHp;
  battle_engine::Attack attack;
  attack.Source = battle_engine::StatType::ATK;
  std::vector<battle_engine::RoundContentPtr> contents{std::make_shared<battle_engine::AttackResult>(
      0, battle_engine::AbilityResultList{
             std::make_shared<battle_engine::PhysicalAttackResult>(attack, hit, std::nullopt)})};
  battle.Rounds.emplace_back(std::move(contents));
  return battle;
}

// The game's battle scene from its template, with the controller over it, stepped by a manual clock.
class BattleFixture {
 public:
  // The components are registered before the template is instantiated, since its nodes are made of
  // them. The routine clock and the view template library are set process-wide to members of this
  // object, so the destructor has to take them back.
  explicit BattleFixture(glm::ivec2 screen = {1280, 720}) : world(kCards, ""), host(screen) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(screen.x, screen.y, "");
    generic::SetRoutineClock(&clock);
    library.LoadTheme();
    ui::ViewRef::SetTemplateLibrary(&library);
    // A broken clip is reported as a failure but does not stop the setup, so one run names all the
    // errors.
    for (const std::string& error :
         platform::RegisterAnimationClips(ui::testing::ContentRoot() / "animations"))
      ADD_FAILURE() << error;
    platform::Scene& scene = host.GetWorld().CreateScene("Battler");
    platform::Scene& previous = host.GetWorld().ActiveScene();
    // Instantiate is not told a scene, so the new one is made active for the call and the previous
    // one restored right after.
    host.GetWorld().SetActiveScene(scene);
    library.Instantiate("battle/scene");
    host.GetWorld().SetActiveScene(previous);
    battle = scene.Find("Battler_Ref/BattlerSceneController")->GetComponent<BattlerSceneController>();
    // Set before the first frame, so that the scene already has its executor when its nodes start
    // to run. The overlay is fetched only after that frame.
    battle->Executor = &runner;
    host.RunFrames(1);
    overlay = battle->BattlerUI();
    controller.BattlerSceneController = battle;
    controller.RoutineExecutor = &runner;
    controller.BattlerNotifier = &battlerEvents;
    controller.Sounds = &sounds;
    controller.BattlerConfig = &world.battlerConfig;
    controller.UserProfile = &me;
    // Starts and removals go into one list with a sign in front, so a single comparison checks
    // both the names and their order.
    sounds.Subscribe<model::SoundEvents::PlayAmbient>(generic::Handler<model::PlayAmbientArgs>::Closure(
        [this](model::PlayAmbientArgs args) { ambient.push_back("+" + args.Name); }));
    sounds.Subscribe<model::SoundEvents::RemoveAmbient>(
        generic::Handler<std::string>::Closure([this](std::string name) { ambient.push_back("-" + name); }));
    engine::SoundNotifier::PlaySound().Subscribe(this, &BattleFixture::OnSound);
  }
  // SoundNotifier is shared beyond this object, so the handler must be removed before the object
  // goes. The routines are stopped while the scene they work on still exists, and the global
  // pointers to the library and the clock are cleared before those members are destroyed.
  ~BattleFixture() {
    engine::SoundNotifier::PlaySound().Unsubscribe(this, &BattleFixture::OnSound);
    runner.StopAll();
    ui::ViewRef::SetTemplateLibrary(nullptr);
    generic::SetRoutineClock(nullptr);
  }

  // The sound of the round number marks the moment when the banner appears, so the label is read
  // right then and not searched for in later frames. Other sounds are only noted by name.
  void OnSound(engine::PlaySoundArgs args) {
    if (args.GroupKey != "battler_league_round_num") {
      played.push_back(args.GroupKey);
      return;
    }
    // The banner: which number, and whether any card had been struck yet.
    bool struck = false;
    // Cards start at 1000, so a value between 0 and 1000 means a strike has landed. The null check
    // is needed for places that hold no card. A banner that came late would carry the suffix and
    // break the comparison.
    for (const auto& card : battle->Cards()) struck = struck || (card && card->Hp() < 1000 && card->Hp() > 0);
    banners.push_back(Text(overlay->_roundValue) + (struck ? " after a hit" : ""));
  }

  // The outcome and the rating are fixed, whatever the battles say: the player "me" attacks and
  // wins, and the score goes from 100 to 112, which the panel shows as +12.
  std::shared_ptr<model::BattlerBattleData> Match(std::vector<model::BattleResult> battles) {
    auto data = std::make_shared<model::BattlerBattleData>();
    data->Id = "m1";
    data->UserId = "me";
    data->Attacker.ID = "me";
    data->Attacker.Name = "Me";
    data->Defender.ID = "bot";
    data->Defender.Name = "Bot";
    data->Result = BattlerBattleResult::Win;
    data->AttackerScoreChange = {100, 112, false};
    for (auto& b : battles) data->Battles.emplace_back(std::move(b));
    return data;
  }

  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) {
      // The frame's layout first, then the routines, as a frame of the game runs them.
      host.RunFrames(1);
      clock.Advance(seconds);
      runner.Step();
    }
  }
  // Steps until the show routine has ended, within a bound.
  void PlayToEnd() {
    // 3000 frames at a thirtieth of a second are 100 seconds of battle. A show that hangs leaves
    // the loop there, and the caller's check of ResultShown fails instead of the test running on
    // without end.
    for (int i = 0; i < 3000 && !ResultShown(); ++i) Frames(1);
  }
  // Asks for the whole chain of parents, so a result panel left on inside a hidden overlay does
  // not count as shown.
  bool ResultShown() const { return overlay->_finishBattleRoot->ActiveInHierarchy(); }
  // An unset label reads as empty text, so that a test fails on the comparison and does not crash.
  static std::string Text(const generic::Ref<platform::Label>& label) {
    return label ? std::string(label->Text()) : std::string();
  }

  testing::BattlerWorld world;
  generic::ManualRoutineClock clock;
  // Outlives the scene, whose cards' executors run on it.
  generic::RoutineRunner runner;
  platform::HeadlessHost host;
  // Built from the host's world, so it has to be declared after the host.
  platform::TemplateLibrary library{host.GetWorld(), ui::testing::ContentRoot()};
  framework::Notifier<model::IBattlerEvent> battlerEvents;
  framework::Notifier<model::ISoundEvent> sounds;
  testing::Me me;
  BattlerSceneController* battle = nullptr;
  BattlerUI* overlay = nullptr;
  BattlerController controller;
  std::vector<std::string> banners;
  std::vector<std::string> played;
  std::vector<std::string> ambient;
};

TEST(BattlerUITest, TheSiegeRoundCounterMarksARoundPastTheLimit) {
  BattleFixture f;
  // A limit of 0 means there is none and reads as "~". Only a round above its limit turns green: 6
  // of 5 does, 5 of 5 stays plain.
  const std::tuple<std::int64_t, std::int64_t, std::string> cases[] = {
      {3, 0, "3 / ~"}, {6, 5, "<color=green>6</color> / 5"}, {5, 5, "5 / 5"}, {1, 30, "1 / 30"}};
  for (const auto& [round, limit, text] : cases) {
    f.overlay->SetSiegeRound(round, limit);
    EXPECT_EQ(BattleFixture::Text(f.overlay->_siegeRound), text) << round << " of " << limit;
  }
}

TEST(BattlerUITest, TheArenaResultShowsTheRatingChangeWithItsSignOrTheTrainingMark) {
  BattleFixture f;
  f.overlay->Toggle(true);
  struct Case {
    model::ScoreChange change;
    bool training;
    bool ratingShown;
    std::string diff;
  };
  // The first two numbers are the rating before and after, so 50 to 38 gives -12 and 50 to 1550
  // gives +1,500 with its separator; no change still has a sign. The rating is hidden both by the
  // third field of the change and by training, but only training shows its mark.
  const Case cases[] = {{{50, 50, false}, false, true, "+0"}, {{50, 38, false}, false, true, "-12"},
                        {{50, 57, false}, false, true, "+7"}, {{50, 1550, false}, false, true, "+1,500"},
                        {{50, 57, true}, false, false, ""},   {{50, 57, false}, true, false, ""}};
  for (const Case& c : cases) {
    // The label is shared by all cases, so it is emptied first; otherwise the cases with a hidden
    // rating would read the text of the case before them.
    f.overlay->_scoreDiff->SetText("");
    auto routine = f.runner.StartRoutine(
        f.overlay->ShowArenaBattleResult(BattlerBattleResult::Defeat, c.change, std::nullopt, c.training));
    f.Frames(2);
    EXPECT_TRUE(routine->IsFinished());
    EXPECT_EQ(f.overlay->_arenaScoreRoot->ActiveInHierarchy(), c.ratingShown);
    EXPECT_EQ(f.overlay->_trainBtlTxt->ActiveInHierarchy(), c.training);
    EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreDiff), c.diff);
    EXPECT_FALSE(f.overlay->_chestRoot->ActiveInHierarchy());
  }
  // Six cases, six sounds: the defeat is heard also where no rating is shown.
  EXPECT_EQ(f.played, std::vector<std::string>(6, "battler_btl_result_lose"));
  // A chest shows its sprite; the emblem shows the defeat's own state without rays.
  auto routine = f.runner.StartRoutine(f.overlay->ShowArenaBattleResult(
      BattlerBattleResult::Defeat, {50, 57, false}, std::string("chest_2"), false));
  // No frame runs between the start and this check: the runner takes a routine up to its first
  // wait inside StartRoutine, and the chest is set within that part.
  EXPECT_TRUE(f.overlay->_chestRoot->ActiveInHierarchy());
  EXPECT_EQ(f.overlay->_rewardChest->SpriteName(), "chest_2");
  auto* emblem = f.overlay->_emblem.Get();
  ASSERT_NE(emblem, nullptr);
  for (const auto& state : emblem->_states)
    EXPECT_EQ(state.Root->ActiveSelf(),
              state.Type == BattlerBattleType::Arena && state.Result == BattlerBattleResult::Defeat);
  EXPECT_FALSE(emblem->_rays->ActiveSelf());
}

TEST(BattlerUITest, TheEmblemFallsBackToItsKindsUnknownState) {
  BattleFixture f;
  BattleEmblemComponent& emblem = *f.overlay->_emblem;
  // Collects all the active states and not just the first, so a state left on from the previous
  // Setup would show up as a second name.
  auto shown = [&emblem] {
    std::vector<std::string> names;
    for (const auto& state : emblem._states)
      if (state.Root->ActiveSelf()) names.push_back(state.Root->Name());
    return names;
  };
  emblem.Setup(BattlerBattleType::Arena, "t", BattlerBattleResult::Draw);
  EXPECT_EQ(shown(), std::vector<std::string>{"ArenaDraw"});
  emblem.Setup(BattlerBattleType::Siege, "t", BattlerBattleResult::Win);
  EXPECT_EQ(shown(), std::vector<std::string>{"SiegeWin"});
  EXPECT_TRUE(emblem._rays->ActiveSelf());
  // Sieges have no state of their own for a defeat, so SiegeOther takes its place, and the rays
  // lit by the win before have to go out again.
  emblem.Setup(BattlerBattleType::Siege, "t", BattlerBattleResult::Defeat);
  EXPECT_EQ(shown(), std::vector<std::string>{"SiegeOther"});
  EXPECT_FALSE(emblem._rays->ActiveSelf());
  // A kind with a single state shows it for every result.
  emblem.Setup(BattlerBattleType::Castle, "Held", BattlerBattleResult::Win);
  EXPECT_EQ(shown(), std::vector<std::string>{"Realm"});
  EXPECT_EQ(BattleFixture::Text(emblem._states[5].Title), "Held");
}

TEST(BattlerUITest, ABossThatHealedShowsNoDamageAndItsHealing) {
  BattleFixture f;
  // A siege's result brings no chest, and shows no empty place for one.
  ASSERT_TRUE(f.overlay->_chestRoot->ActiveSelf());
  // Negative damage means that the boss gained: the damage line is held at 0 and the healing line
  // shows the same figures without their sign, 1,500 and 2.50. The total of 0 leaves its line
  // empty.
  auto routine = f.runner.StartRoutine(
      f.overlay->ShowBossSiegeResult(battle_engine::ArenaWinner::Defender, -1500, -2.5F, 0, 0));
  EXPECT_TRUE(f.overlay->_bossSiegeScoreRoot->ActiveSelf());
  EXPECT_FALSE(f.overlay->_arenaScoreRoot->ActiveSelf());
  EXPECT_TRUE(f.overlay->_bossSiegeHeal->OwnerNode().ActiveSelf());
  // The expected lines are formatted from the same shared texts that the overlay uses, so the
  // checks are about the numbers and the choice of the line, not about its wording.
  const auto& texts = localization::Localization::Shared();
  EXPECT_EQ(BattleFixture::Text(f.overlay->_bossSiegeHitPointsValue),
            texts.Format(BattlerUI::BossSiegeScoreValueKey, {"0", "0"}));
  EXPECT_EQ(BattleFixture::Text(f.overlay->_bossSiegeHeal),
            texts.Format(BattlerUI::BossSiegeScoreHealKey, {"1,500", "2.50"}));
  EXPECT_EQ(BattleFixture::Text(f.overlay->_bossSiegeHitPointsTotal), "");
  EXPECT_FALSE(f.overlay->_chestRoot->ActiveSelf());
  // The healing line has to disappear again after the previous result. Percentages get two
  // decimals, so 12.345 reads 12.35 and 20 reads 20.00.
  auto hurt = f.runner.StartRoutine(
      f.overlay->ShowBossSiegeResult(battle_engine::ArenaWinner::Attacker, 1234567, 12.345F, 2000000, 20));
  EXPECT_FALSE(f.overlay->_bossSiegeHeal->OwnerNode().ActiveSelf());
  EXPECT_EQ(BattleFixture::Text(f.overlay->_bossSiegeHitPointsValue),
            texts.Format(BattlerUI::BossSiegeScoreValueKey, {"1,234,567", "12.35"}));
  EXPECT_EQ(BattleFixture::Text(f.overlay->_bossSiegeHitPointsTotal),
            texts.Format(BattlerUI::BossSiegeScoreTotalKey, {"2,000,000", "20.00"}));
  // A first attack's damage is the whole of it: the line is not said twice.
  auto first = f.runner.StartRoutine(
      f.overlay->ShowBossSiegeResult(battle_engine::ArenaWinner::Attacker, 20000, 100, 20000, 100));
  EXPECT_FALSE(f.overlay->_bossSiegeHitPointsTotal->OwnerNode().ActiveSelf());
}

TEST(BattlerUITest, PlayersShowTheirFlagOrTheWorldsAndHideFlagsWithoutLocations) {
  BattleFixture f;
  model::PlayerBattleData left;
  left.Name = "Ana";
  // A location of blanks counts as none, so the flag falls back to the world's, WOR.
  left.Location = " ";
  left.Clan = model::ClanBaseData{.ID = "c", .Name = "Crows", .Prefix = "CRW"};
  model::PlayerBattleData right;
  right.Name = "<b>Bo</b>";
  right.Location = "DEU";
  f.overlay->SetPlayers(left, right, true);
  EXPECT_EQ(f.overlay->_flag[0]->SpriteName(), "WOR");
  EXPECT_EQ(f.overlay->_flag[1]->SpriteName(), "DEU");
  EXPECT_EQ(BattleFixture::Text(f.overlay->_playerText[0]), "Ana [CRW]");
  // Another player's name never opens a tag of its own.
  EXPECT_NE(BattleFixture::Text(f.overlay->_playerText[1]), "<b>Bo</b>");
  // A marker that no player's location would give: when flags are off, the sprite must be left as
  // it is and only the flag's parent node hidden.
  f.overlay->_flag[0]->SetSpriteName("x");
  f.overlay->SetPlayers(left, right, false);
  EXPECT_FALSE(f.overlay->_flag[0]->OwnerNode().Parent()->ActiveSelf());
  EXPECT_EQ(f.overlay->_flag[0]->SpriteName(), "x");
  // The left side has no clan this time, so its logo is hidden while the right side takes the one
  // passed; the two sides are set independently.
  f.overlay->SetClans(nullptr, &*left.Clan);
  EXPECT_FALSE(f.overlay->_clanLogoRoot[0]->ActiveSelf());
  EXPECT_TRUE(f.overlay->_clanLogoRoot[1]->ActiveSelf());
}

TEST(BattlerUITest, AFadeToBlackEndsWithTheCurtainHidden) {
  BattleFixture f;
  f.overlay->Toggle(true);
  f.overlay->SetFade(platform::colors::Black);
  EXPECT_TRUE(f.overlay->_fadeRoot->ActiveSelf());
  auto routine = f.runner.StartRoutine(f.overlay->Fade(false, 0.5F));
  // Three frames of 0.1 seconds are 0.3 of the 0.5 that the fade lasts, so the curtain must be
  // caught partly transparent. The ten frames after that carry it well past its end.
  f.Frames(3, 0.1);
  EXPECT_TRUE(f.overlay->_fadeRoot->ActiveSelf());
  EXPECT_GT(f.overlay->_fade->GetColor().a, 0.0F);
  EXPECT_LT(f.overlay->_fade->GetColor().a, 1.0F);
  f.Frames(10, 0.1);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(f.overlay->_fadeRoot->ActiveSelf());
  // What hides the curtain is its root, not its alpha. The colour is opaque again once the fade is
  // over.
  EXPECT_FLOAT_EQ(f.overlay->_fade->GetColor().a, 1.0F);
}

TEST(BattlerControllerTest, AMatchOfThreeBattlesShowsEachBannerAfterItsCardsAndBeforeItsRounds) {
  BattleFixture f;
  int exits = 0;
  f.controller.ShowArenaBattle(f.Match({Battle(battle_engine::ArenaWinner::Attacker, 600),
                                        Battle(battle_engine::ArenaWinner::None, 700),
                                        Battle(battle_engine::ArenaWinner::Defender, 800)}),
                               true, "me", true, [&exits] { ++exits; });
  // The mode, the scene and the arena panel are set inside the call itself; no frame has run yet.
  EXPECT_EQ(f.controller.Mode(), BattlerBattleType::Arena);
  EXPECT_TRUE(f.battle->IsShown());
  EXPECT_TRUE(f.overlay->_arenaRoot->ActiveSelf());
  EXPECT_TRUE(f.overlay->_skipBattleRoot->ActiveSelf());
  // Not in a clan: nothing to share.
  EXPECT_FALSE(f.overlay->_shareBtn->OwnerNode().ActiveSelf());
  f.PlayToEnd();
  ASSERT_TRUE(f.ResultShown());
  // The plain numbers carry the proof: no banner has the " after a hit" suffix, so all three came
  // up while the cards of their battle were still untouched.
  EXPECT_EQ(f.banners, (std::vector<std::string>{"1", "2", "3"}));
  // The draw scored for nobody.
  EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreText[0]), "1");
  EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreText[1]), "1");
  EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreDiff), "+12");
  EXPECT_EQ(BattleFixture::Text(f.overlay->_newScore), "112");
  // The ambient sound is already gone when the result shows, and three battles have started it
  // only once.
  EXPECT_EQ(f.ambient, (std::vector<std::string>{"+" + std::string(BattlerController::Ambient),
                                                 "-" + std::string(BattlerController::Ambient)}));
  EXPECT_FLOAT_EQ(f.controller.RoundProgress(), 1.0F);
  // The last battle's hit stands on the struck card.
  EXPECT_EQ(f.battle->Cards()[4]->Hp(), 800);
  // Skip and exit both leave once.
  f.overlay->OnExitClick();
  f.overlay->OnSkipClick();
  EXPECT_EQ(exits, 1);
  // Hiding goes back to where the controller began: no mode, no scene, no overlay, and the cards
  // removed and not merely hidden.
  f.controller.HideBattle();
  EXPECT_EQ(f.controller.Mode(), BattlerBattleType::Undefined);
  EXPECT_FALSE(f.battle->IsShown());
  EXPECT_FALSE(f.overlay->OwnerNode().ActiveSelf());
  EXPECT_TRUE(f.battle->Cards().empty());
}

TEST(BattlerControllerTest, AOneBattleMatchShowsNoBannerAndASecondShowReplacesTheFirst) {
  BattleFixture f;
  int first = 0;
  int second = 0;
  f.controller.ShowArenaBattle(f.Match({Battle(battle_engine::ArenaWinner::Attacker, 600)}), true, "me",
                               false, [&first] { ++first; });
  // Lets the first show get under way, so that the second one has running routines to replace.
  f.Frames(5);
  f.controller.ShowArenaBattle(f.Match({Battle(battle_engine::ArenaWinner::Defender, 900)}), true, "me",
                               false, [&second] { ++second; });
  f.PlayToEnd();
  // The banner tells the battles of a match apart, so a match of one goes without it.
  EXPECT_TRUE(f.banners.empty());
  EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreText[0]), "0");
  EXPECT_EQ(BattleFixture::Text(f.overlay->_scoreText[1]), "1");
  EXPECT_EQ(f.battle->Cards()[4]->Hp(), 900);
  f.controller.ExitBattler();
  // A replaced show has not been left by the player, so its callback is dropped. The score and the
  // 900 hit points above likewise come from the second match alone.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(BattlerControllerTest, TheHiddenSkipButtonComesAfterThirtySecondsOfRealTimeUnlessTheBattleIsHidden) {
  BattleFixture f;
  auto match = f.Match({Battle(battle_engine::ArenaWinner::Attacker, 600)});
  f.controller.ShowArenaBattle(match, false, "me", false, [] {});
  EXPECT_FALSE(f.overlay->_skipBattleRoot->ActiveSelf());
  // Game time stands still; real time runs on.
  for (int i = 0; i < 29; ++i) {
    // The two arguments are real and game seconds. With game time at 0 the battle does not move
    // on, so only a timer on real time can bring the button. 29 seconds are too few, and the 1.5
    // after the loop make it 30.5.
    f.clock.Advance(1, 0);
    f.runner.Step();
  }
  EXPECT_FALSE(f.overlay->_skipBattleRoot->ActiveSelf());
  f.clock.Advance(1.5, 0);
  f.runner.Step();
  EXPECT_TRUE(f.overlay->_skipBattleRoot->ActiveSelf());
  // Starts a second wait for the button and hides the battle at once, so that a timer surviving
  // HideBattle would have something to do later.
  f.controller.ShowArenaBattle(match, false, "me", false, [] {});
  f.controller.HideBattle();
  f.controller.ShowArenaBattle(match, true, "me", false, [] {});
  // The third show offers the button from the start, so no timer of its own is needed. Switched
  // off by hand, the button could only return through the wait left from the hidden show; 40
  // seconds are enough to notice that.
  f.overlay->ToggleSkipBattle(false);
  for (int i = 0; i < 40; ++i) {
    f.clock.Advance(1, 0);
    f.runner.Step();
  }
  EXPECT_FALSE(f.overlay->_skipBattleRoot->ActiveSelf());
}

TEST(BattlerControllerTest, ASiegeCountsItsRoundsAndEndsOnTheBossResult) {
  BattleFixture f;
  auto battle = std::make_shared<model::BattleResult>(Battle(battle_engine::ArenaWinner::Attacker, 500));
  f.controller.ShowBossSiege(battle, 3, {1500, 2.5F, 0, 0}, 30, true, BattlerPartySelector::Mode::Default,
                             [] {});
  EXPECT_EQ(f.controller.Mode(), BattlerBattleType::Siege);
  EXPECT_TRUE(f.overlay->_siegeRoot->ActiveSelf());
  EXPECT_FALSE(f.overlay->_arenaRoot->ActiveSelf());
  // Sharing is the arena's only.
  f.controller.OnShareBtlClick();
  EXPECT_FALSE(f.overlay->_shareBtn->OwnerNode().ActiveSelf());
  f.PlayToEnd();
  ASSERT_TRUE(f.ResultShown());
  // The log has a single entry, and the counter still reads 1 and not 0, although an opening entry
  // is not counted in longer logs.
  EXPECT_EQ(BattleFixture::Text(f.overlay->_siegeRound), "1 / 30");
  EXPECT_TRUE(f.overlay->_bossSiegeScoreRoot->ActiveSelf());
  // The result's sound comes with its animation, a frame after the panel is laid out.
  f.Frames(1);
  EXPECT_EQ(f.played, std::vector<std::string>{"battler_btl_result_win"});
}

TEST(BattlerControllerTest, ASiegesCounterEndsOnItsLastFoughtRound) {
  // The log opens with the opening's entry, then one entry per fought round: ten fought rounds
  // read "10 / 10" at the end, where counting the opening as a round of its own read "11 / 10".
  for (const auto& [entries, text] : std::vector<std::pair<int, std::string>>{
           {11, "10 / 10"}, {4, "3 / 10"}, {12, "<color=green>11</color> / 10"}}) {
    // A new fixture per case, so that no counter text or result panel is carried over from the
    // case before.
    BattleFixture f;
    auto battle = std::make_shared<model::BattleResult>(Battle(battle_engine::ArenaWinner::Defender, 1));
    // Battle already supplies the first entry; rounds without contents fill the log up to the
    // wanted length. Twelve entries are eleven fought rounds, one past the limit of ten, hence the
    // green number.
    while (static_cast<int>(battle->Rounds.size()) < entries)
      battle->Rounds.emplace_back(std::vector<battle_engine::RoundContentPtr>{});
    f.controller.ShowBossSiege(battle, 3, {1, 0, 0, 0}, 10, true, BattlerPartySelector::Mode::Default, [] {});
    f.PlayToEnd();
    ASSERT_TRUE(f.ResultShown());
    EXPECT_EQ(BattleFixture::Text(f.overlay->_siegeRound), text) << entries << " entries";
  }
}

TEST(BattlerControllerTest, ArenaAndSiegeShowsPutTheRewinderAway) {
  BattleFixture f;
  BattleRewinderWidget* rewinder = f.overlay->Rewinder();
  ASSERT_NE(rewinder, nullptr);
  // Switched on before both shows, since the first one has already put it away and the second
  // check would otherwise pass without the siege doing anything.
  rewinder->Activate(&f.runner);
  f.controller.ShowArenaBattle(f.Match({Battle(battle_engine::ArenaWinner::Attacker, 600)}), true, "me", true,
                               [] {});
  EXPECT_FALSE(rewinder->Active());
  EXPECT_FALSE(rewinder->OwnerNode().ActiveSelf());
  rewinder->Activate(&f.runner);
  auto battle = std::make_shared<model::BattleResult>(Battle(battle_engine::ArenaWinner::Attacker, 600));
  f.controller.ShowBossSiege(battle, 3, {1500, 2.5F, 0, 0}, 30, true, BattlerPartySelector::Mode::Default,
                             [] {});
  EXPECT_FALSE(rewinder->Active());
}

// A training battle on the battle screen: the strike lunges at its target and sparks on it, the spell
// flies its orb, each struck card's bar and number follow its hits, and the arena result panel shows
// the training mark, no rating, the win's emblem and the win's sound.
TEST(BattlerControllerTest, ATrainingBattleShowsItsEffectsBarsAndItsResult) {
  BattleFixture f;
  model::BattleResult battle = Battle(battle_engine::ArenaWinner::Attacker, 600);
  auto hit = std::make_shared<battle_engine::HitResult>();
  // The second strike comes from position 1 and hits position 5, so cards 4 and 5 end on different
  // values, 600 and 300, and card 6 stays whole for comparison.
  hit->CardPos = 5;
  hit->Hp = 300;
  battle_engine::Attack spell;
  // The source of the attack decides how it is shown: the attack stat of the first strike makes
  // the card lunge, wisdom sends an orb.
  spell.Source = battle_engine::StatType::WIS;
  std::vector<battle_engine::RoundContentPtr> contents{std::make_shared<battle_engine::AttackResult>(
      1, battle_engine::AbilityResultList{
             std::make_shared<battle_engine::PhysicalAttackResult>(spell, hit, std::nullopt)})};
  battle.Rounds.emplace_back(std::move(contents));
  auto data = f.Match({battle});
  data->Training = true;
  f.controller.ShowArenaBattle(data, true, "me", true, [] {});
  // Searches all the active nodes by name, because the effects are created during the battle and
  // the test has no reference to them.
  const auto active = [&f](std::string_view name) {
    bool found = false;
    f.host.GetWorld().ForEachNode(platform::Search::ActiveOnly,
                                  [&](const platform::Node& node) { found = found || node.Name() == name; });
    return found;
  };
  bool lunged = false, sparked = false, flew = false;
  std::vector<std::string> struck;
  for (int i = 0; i < 3000 && !f.ResultShown(); ++i) {
    f.Frames(1);
    const auto& cards = f.battle->Cards();
    // The cards are not there in the first frames, and the places can still be empty; reading them
    // would go through null.
    if (cards.size() < 6 || !cards[0] || !cards[5]) continue;
    // The movement and the effects last only a few frames, so each flag stays on once it was seen.
    // The small distance keeps rounding errors from counting as a lunge.
    lunged =
        lunged || glm::distance(cards[0]->CardTransform().Position(), cards[0]->InitialPosition()) > 0.05F;
    sparked = sparked || active("strike_spark");
    flew = flew || active("Orb");
    const std::string shown(cards[5]->HitPoints()->_text->Text());
    // Keeps only changes, so the whole battle shrinks to the values shown one after another: 1000,
    // then 300 with no step between them.
    if (struck.empty() || struck.back() != shown) struck.push_back(shown);
  }
  ASSERT_TRUE(f.ResultShown());
  EXPECT_TRUE(lunged) << "the strike moves its card toward the target";
  EXPECT_TRUE(sparked) << "and sparks on the struck card";
  EXPECT_TRUE(flew) << "the spell's orb flies";
  EXPECT_EQ(struck, (std::vector<std::string>{"1000", "300"}))
      << "the second target's number follows its hit";
  const auto& cards = f.battle->Cards();
  EXPECT_EQ(std::string(cards[4]->HitPoints()->_text->Text()), "600");
  // With a common limit the bars must be ordered like the hit points: 300 is shorter than 600, and
  // 600 shorter than the untouched 1000.
  EXPECT_LT(cards[5]->HitPoints()->_hpBar->OwnerNode().LocalScale().x,
            cards[4]->HitPoints()->_hpBar->OwnerNode().LocalScale().x)
      << "the bar of the harder hit card is shorter";
  EXPECT_LT(cards[4]->HitPoints()->_hpBar->OwnerNode().LocalScale().x,
            cards[6]->HitPoints()->_hpBar->OwnerNode().LocalScale().x);
  EXPECT_TRUE(f.overlay->_trainBtlTxt->ActiveInHierarchy());
  EXPECT_FALSE(f.overlay->_arenaScoreRoot->ActiveInHierarchy()) << "a training battle moves no rating";
  for (const auto& state : f.overlay->_emblem->_states)
    EXPECT_EQ(state.Root->ActiveSelf(),
              state.Type == BattlerBattleType::Arena && state.Result == BattlerBattleResult::Win);
  // The sound comes with the panel's animation, some frames after the panel itself, so the loop
  // waits for it, at most 300 frames or ten seconds.
  for (int i = 0;
       i < 300 && std::find(f.played.begin(), f.played.end(), "battler_btl_result_win") == f.played.end();
       ++i)
    f.Frames(1);
  EXPECT_NE(std::find(f.played.begin(), f.played.end(), "battler_btl_result_win"), f.played.end())
      << ::testing::PrintToString(f.played);
}

// The battle bonuses of a battle on the scene of the game: bonus 1 and bonus 2 are the two levels of
// alliance 7, at two and four cards.
class BonusesFixture : public BattleFixture {
 public:
  // The base has already built the scene, so battle is set by now. The bonuses are handed to the
  // controller too, so a test can either play results directly or go through a match.
  BonusesFixture() {
    bonuses.Config = &world.bonusesConfig;
    bonuses.BattlerSceneController = battle;
    bonuses.Localization = &keyTexts;
    controller.BattlerBonusesController = &bonuses;
    // Tests that play results without a match never call a show, so the scene is switched on here.
    battle->Toggle(true);
  }
  static battle_engine::BonusData Data(std::int32_t id, std::optional<std::int32_t> deck,
                                       std::int32_t progress,
                                       battle_engine::BonusState state = battle_engine::BonusState::Added) {
    battle_engine::BonusData data;
    data.Id = id;
    data.Deck = deck;
    data.Progress = progress;
    data.State = state;
    return data;
  }
  // Runs one bonus result through to its end, within 200 frames. It has no deltas, so only the
  // lists change and the cards are left alone.
  void Play(std::vector<battle_engine::BonusData> datas) {
    auto routine = runner.StartRoutine(bonuses.BonusAction(battle_engine::BonusResult(std::move(datas), {})));
    for (int i = 0; i < 200 && !routine->IsFinished(); ++i) Frames(1);
  }
  // Answers what the player can see: a hidden strip lists nothing, and hidden items are passed
  // over, since Items can still hold them after the list has become shorter.
  static std::vector<std::int32_t> Shown(const BattleBonusScroller& scroller) {
    std::vector<std::int32_t> ids;
    if (!scroller.OwnerNode().ActiveSelf()) return ids;
    for (const auto& item : scroller.Items())
      if (item->OwnerNode().ActiveSelf()) ids.push_back(item->Id());
    return ids;
  }

  testing::KeyTexts keyTexts;
  BattlerBonusesController bonuses;
};

TEST(BattlerBonusesTest, EachSidesStripListsItsOwnBonusesAndOnesOfNoSideGoToBoth) {
  BonusesFixture f;
  f.bonuses.Switch(BattlerBattleType::Arena);
  auto& attackers = *f.overlay->BonusScrollerAttackers();
  auto& defenders = *f.overlay->BonusScrollerDefenders();
  EXPECT_TRUE(f.overlay->BonusShortcut()->_root->ActiveSelf());
  // Bonus 2 belongs to deck 0 and bonus 1 to no deck, so the attackers list both, sorted by id,
  // and the defenders only bonus 1.
  f.Play({BonusesFixture::Data(2, 0, 4), BonusesFixture::Data(1, std::nullopt, 2)});
  EXPECT_EQ(f.Shown(attackers), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(f.Shown(defenders), (std::vector<std::int32_t>{1}));
  // Bonus 1 carries the steps of the whole alliance, its own two cards and the four of bonus 2.
  EXPECT_EQ(f.bonuses.Attackers[0].Groups, (std::vector<std::int32_t>{2, 4}));
  // A removed bonus goes at the next result, whatever else its state says.
  f.Play({BonusesFixture::Data(2, 0, 4,
                               static_cast<battle_engine::BonusState>(
                                   static_cast<std::int32_t>(battle_engine::BonusState::Removed) |
                                   static_cast<std::int32_t>(battle_engine::BonusState::Upgraded))),
          BonusesFixture::Data(1, 1, 2)});
  // Besides the removed bonus 2, the attackers also lose bonus 1, which this result gives to deck
  // 1 only: a result replaces the lists and does not add to them.
  EXPECT_TRUE(f.Shown(attackers).empty());
  EXPECT_EQ(f.Shown(defenders), (std::vector<std::int32_t>{1}));
  // Clearing takes away the shortcut as well, so no button is left that would open an empty menu.
  f.bonuses.Clear();
  EXPECT_TRUE(f.Shown(defenders).empty());
  EXPECT_FALSE(f.overlay->BonusShortcut()->_root->ActiveSelf());
}

TEST(BattlerBonusesTest, TheGroupMenuOpensFromTheMenuAndBackShowsTheMenuWithCurrentData) {
  BonusesFixture f;
  f.bonuses.Switch(BattlerBattleType::Siege);
  f.Play({BonusesFixture::Data(1, 0, 3)});
  BattleBonusMenu& menu = *f.overlay->BonusMenu();
  BattleBonusGroupMenu& groups = *f.overlay->BonusGroupMenu();
  f.overlay->BonusShortcut()->_button->Press();
  EXPECT_TRUE(menu.IsShown());
  EXPECT_FALSE(menu._emptyRoot->ActiveSelf());
  ASSERT_FALSE(menu._attackers->Items().empty());
  // Pressing a bonus leads to its group, and the two menus are not shown together: the list closes
  // as the group opens.
  menu._attackers->Items()[0]->_button->Press();
  EXPECT_FALSE(menu.IsShown());
  EXPECT_TRUE(groups.IsShown());
  EXPECT_EQ(groups.GroupId(), 7);
  EXPECT_EQ(groups._title->Text(), "[ALLIANCE_NAME_7]");
  // The group shows both of its levels from the config, although only bonus 1 has been played so
  // far.
  ASSERT_EQ(groups.Items().size(), 2U);
  EXPECT_EQ(groups.Items()[1]->Id(), 2);
  // While the group shows, the sides change; back shows the menu with what they have now.
  f.Play({BonusesFixture::Data(1, 0, 3), BonusesFixture::Data(2, 1, 4)});
  groups._backButton->Press();
  EXPECT_FALSE(groups.IsShown());
  EXPECT_TRUE(menu.IsShown());
  EXPECT_TRUE(menu._defenders->OwnerNode().ActiveSelf());
  // Bonus 2 was given to the defenders while the menu was closed, so it can only be here if going
  // back fills the menu anew.
  EXPECT_EQ(menu._defenders->Items()[0]->Id(), 2);
  // A strip's tap opens the group too; an id below 1 keeps the group shown last.
  f.bonuses.ShowBonusInfo(0);
  EXPECT_EQ(groups.GroupId(), 7);
}

TEST(BattlerBonusesTest, TheMatchSwitchesTheBonusesForEachBattleAndClearsThemAfter) {
  BonusesFixture f;
  model::BattleResult battle = Battle(battle_engine::ArenaWinner::Attacker, 600);
  // The contents are copied, extended and made into a new round. The bonus result goes in front,
  // so that it is played before the strike.
  std::vector<battle_engine::RoundContentPtr> contents = battle.Rounds[0].Contents();
  contents.insert(contents.begin(), std::make_shared<battle_engine::BonusResult>(
                                        std::vector<battle_engine::BonusData>{BonusesFixture::Data(1, 0, 2)},
                                        std::vector<battle_engine::BonusDelta>{}));
  battle.Rounds[0] = battle_engine::RoundResult(std::move(contents));
  f.controller.ShowArenaBattle(f.Match({battle}), true, "me", true, [] {});
  bool listed = false;
  for (int i = 0; i < 3000 && !f.ResultShown(); ++i) {
    f.Frames(1);
    // The strip is empty again by the time the result shows, so the bonus has to be noticed while
    // the battle runs.
    listed = listed || !f.Shown(*f.overlay->BonusScrollerAttackers()).empty();
  }
  EXPECT_TRUE(listed);
  // The end of the match empties the lists but leaves the mode as the match set it.
  EXPECT_TRUE(f.bonuses.Attackers.empty());
  EXPECT_EQ(f.bonuses.Mode, BattlerBattleType::Arena);
}

// A side of four cards of one alliance opens its battle at the group's second level: the bonus stands in
// the attackers' strip and in the menu's attackers, not the defenders', and its changes reach each of
// the four cards before the first strike.
TEST(BattlerBonusesTest, AFourCardSidesAllianceShowsInItsStripTheMenuAndOnItsCards) {
  BonusesFixture f;
  model::BattleResult battle = Battle(battle_engine::ArenaWinner::Attacker, 600);
  std::vector<battle_engine::BonusDelta> deltas;
  // One delta for each of the four attackers raises it from 1000 to 1250; the positions of the
  // defenders get none.
  for (std::int32_t position = 0; position < 4; ++position) {
    battle_engine::BonusDelta delta;
    delta.Position = position;
    delta.Hp = 1250;
    deltas.push_back(delta);
  }
  std::vector<battle_engine::RoundContentPtr> contents = battle.Rounds[0].Contents();
  contents.insert(contents.begin(), std::make_shared<battle_engine::BonusResult>(
                                        std::vector<battle_engine::BonusData>{BonusesFixture::Data(2, 0, 4)},
                                        std::move(deltas)));
  battle.Rounds[0] = battle_engine::RoundResult(std::move(contents));
  f.controller.ShowArenaBattle(f.Match({battle}), true, "me", true, [] {});
  BattleBonusScroller& attackers = *f.overlay->BonusScrollerAttackers();
  BattleBonusScroller& defenders = *f.overlay->BonusScrollerDefenders();
  std::vector<std::int32_t> strip;
  // Stops at the first frame in which the strip lists something, so the menu is opened while the
  // bonus is still in force.
  for (int i = 0; i < 3000 && strip.empty(); ++i) {
    f.Frames(1);
    strip = f.Shown(attackers);
  }
  EXPECT_EQ(strip, std::vector<std::int32_t>{2});
  EXPECT_TRUE(f.Shown(defenders).empty());
  BattleBonusMenu& menu = *f.overlay->BonusMenu();
  f.overlay->BonusShortcut()->_button->Press();
  ASSERT_TRUE(menu.IsShown());
  ASSERT_EQ(menu._attackers->Items().size(), 1U);
  EXPECT_EQ(menu._attackers->Items()[0]->Id(), 2);
  // An empty list and a hidden one are equally right: either way the player sees no bonus for the
  // defenders.
  EXPECT_TRUE(menu._defenders->Items().empty() || !menu._defenders->OwnerNode().ActiveSelf());
  menu._closeButton->Press();
  // Before the strike lands the four cards stand with what the alliance gave them.
  const auto& cards = f.battle->Cards();
  bool raised = false;
  for (int i = 0; i < 3000 && !f.ResultShown() && !raised; ++i) {
    f.Frames(1);
    // All four have to stand at 1250 in the same frame. The size check comes first, because the
    // range of four must exist before it is read.
    raised = cards.size() >= 8 && std::all_of(cards.begin(), cards.begin() + 4,
                                              [](const auto& card) { return card && card->Hp() == 1250; });
  }
  EXPECT_TRUE(raised) << "every card of the side shows its bonus";
  f.PlayToEnd();
  ASSERT_TRUE(f.ResultShown());
  // Starts at 5 because the card at 4 is the one that was struck and stands at 600; the other
  // three defenders must still have their 1000.
  for (std::size_t i = 5; i < 8; ++i) EXPECT_EQ(cards[i]->Hp(), 1000) << "the other side gets nothing: " << i;
}

// The overlay as the player sees it at the end of a won match with a chest, in both layouts.
class BattlerUIRender : public ::testing::TestWithParam<bool> {};

TEST_P(BattlerUIRender, TheResultPanelOfAWonMatchFitsItsTexts) {
  // Drawing needs a GL context, so without one the test is skipped and not failed.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  BattleFixture f(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280});
  // Whether a label overflows depends on the length of its text, so this test uses the real
  // English wording in place of bare keys.
  ui::testing::EnglishTexts texts;
  ASSERT_TRUE(platform::LoadCanvasTheme(f.library, platform::CanvasResources::Shared()));
  const auto art = ui::testing::ContentRoot().parent_path() / "build/test/content_server/art";
  static bool artLoaded = false;
  // The flag is static, so the second layout reuses the art that the first one loaded; a failed
  // load leaves it false and is tried again. The two sprite checks further down show whether the
  // art was found.
  if (!artLoaded) artLoaded = gui::SpriteSources::Load(ui::testing::ContentRoot(), art).Ok();
  BattlerUI& ui = *f.overlay;
  ui.Toggle(true);
  ui.ShowArenaPanel();
  model::PlayerBattleData left;
  left.Name = "Mirela";
  left.Clan = model::ClanBaseData{.ID = "c", .Name = "Crows", .Prefix = "CRW"};
  model::PlayerBattleData right;
  right.Name = "Hollow Tom";
  ui.SetPlayers(left, right, true);
  ui.SetClans(&*left.Clan, nullptr);
  ui.SetScore(2, 1);
  // Puts the overlay in the state of a finished match: nothing left to skip, and the share button
  // on offer.
  ui.ToggleSkipBattle(false);
  ui.SwitchShareBtn(true, true);
  auto routine = f.runner.StartRoutine(ui.ShowArenaBattleResult(
      model::BattlerBattleResult::Win, {1180, 1212, false}, std::string("chest_2"), false));
  // Thirty frames are one second, which gives the panel time to lay itself out and open before the
  // picture is taken.
  f.Frames(30, 1.0 / 30);
  EXPECT_NE(ui._rewardChest->GetSprite(), nullptr) << "the chest's glyph is found";
  EXPECT_NE(ui._flag[0]->GetSprite(), nullptr) << "and so is the flag's";
  platform::Renderer renderer;
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#2a2230").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("battle_result_") + (GetParam() ? "landscape" : "portrait"));
  // The banner waits out of sight; everything shown must fit.
  ui._roundAnimator->OwnerNode().SetActive(false);
  // Goes through all the active labels and reports those that overflow by path and text, so one
  // run names every clipped label of the layout. The nodes arrive as const, hence the cast.
  f.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
    if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
        label && label->Overflows())
      ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
  });
}

// Runs the test once with false, the portrait screen, and once with true, the landscape one.
INSTANTIATE_TEST_SUITE_P(Layouts, BattlerUIRender, ::testing::Bool());

}  // namespace
}  // namespace orvik::features::battler
