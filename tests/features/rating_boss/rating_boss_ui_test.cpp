// The rating boss's screen on its template over the shipped bosses and heroes: which panel the climb
// and the fight's results bring, the way back from each, the start that waits for the bottles, the
// rows of lost heroes, and its look in both orientations.
#include "features/rating_boss/rating_boss_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../core/support/shipped_game_data.h"
#include "../../ui/support/english_texts.h"
#include "../../ui/support/screen_fakes.h"
#include "config/abilities/ability_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "features/rating_boss/install.h"
#include "framework/events/notifier.h"
#include "localization/localization.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/profiles/progress_profile.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/screens/back_key.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::rating_boss {
namespace {

using State = RatingBossUIView::State;

// Without ORVIK_SOURCE_DIR the path falls back to "./content", so the tests then find their
// templates only when run from the source root.
std::filesystem::path Root() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// The tests name bosses by the ids of the shipped config: 1 and 2 form the first step, 3 and 4 the
// second. A change to that content can therefore change what these tests expect.
const config::IRatingBossConfig& Bosses() {
  return core::testing::ShippedGameData::Get().Config<config::IRatingBossConfig>();
}

// Searches depth first and returns the first match, so of two nodes with one name the earlier in
// the tree wins. The root itself is not compared, and an absent name gives null.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// The climb: the shipped steps for a player at level 60 who began at 1.
struct Climb final : model::IRatingBossController {
  // Tests write here to place the player: ConfigId for a boss already picked, Killed for the steps
  // climbed.
  model::RatingBossData data;
  std::int32_t TryToKillHero() override { return 0; }
  const model::RatingBossData& Data() const override { return data; }
  generic::Steps StartBattle(std::int32_t) override { co_return; }
  generic::Steps FinishBattle(model::VersusOutcome, std::shared_ptr<std::vector<std::int32_t>>) override {
    co_return;
  }
  // Reads Killed anew on each call, so a test moves the climb by changing one number. With 0
  // killed the screen offers bosses 1 and 2, with 1 killed it offers 3 and 4.
  const config::RatingBossTier* SearchBosses() const override {
    return Bosses().SearchBosses(data.Killed, 60, 1);
  }
  bool LastTaken() const override { return true; }
};

// Enough bottles, or a wait for them that the test ends.
struct Bottles final : model::IMagicBottlesHelper {
  std::int64_t held = 0;
  // Holds only the latest callback, since a new wait replaces the old one. It is not cleared after
  // a run; a test calls it by hand to play the arrival of the bottles.
  std::function<void()> waiting;
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  // With enough bottles the callback runs before this method returns, otherwise it is stored.
  // Nothing is taken from the held count in either case.
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> then) override {
    if (held >= price)
      then();
    else
      waiting = std::move(then);
  }
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
};

// One object stands in for both controllers, so a test sets the mode and the running fight in one
// place. The switching methods do nothing: the mode changes only when a test writes it.
struct Modes final : model::IGameplayController, model::IRatingBossClickerController {
  model::GameMode mode = model::GameMode::Clicker;
  bool fighting = false;
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return mode; }
  bool Enabled() const override { return true; }
  bool Scrolling() const override { return false; }
  void SetScrolling(bool) override {}
  void ToggleInteraction(bool, const void*) override {}
  void ResetInteraction() override {}
  void OnGamePaused(bool) override {}
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
  bool BattleInProgress() const override { return fighting; }
  generic::Steps StartBattle(std::shared_ptr<const config::RatingBossEntry>) override { co_return; }
};

// Opens and closes the one view as the game's binding does: the mediator is handed it on opening and
// removed on closing.
struct Screens final : ui::testing::RecordingScreens {
  std::function<void()> opened, closed;
  // The call is recorded even when the view is already open, but the opening hook runs only on a
  // real change. Moving between panels of an open screen thus does not initialise the mediator a
  // second time.
  void ShowPopup(model::ViewType type) override {
    RecordingScreens::ShowPopup(type);
    if (active == type) return;
    active = type;
    if (opened) opened();
  }
  // Hiding a view that is not the active one is recorded and otherwise ignored, so the mediator is
  // removed once per opening.
  void HideView(model::ViewType type, bool force) override {
    RecordingScreens::HideView(type, force);
    if (active != type) return;
    active.reset();
    if (closed) closed();
  }
};

// Keeps the arguments in order of arrival, so comparing a whole list checks how often an event
// came as well as what it carried.
struct Sent : generic::Tracked {
  std::vector<int> starts, caves;
  void OnStart(int id) { starts.push_back(id); }
  void OnCave(int level) { caves.push_back(level); }
};

// The size is a template parameter so that one fixture serves portrait and landscape. It sets both
// the host's screen and the canvas scaler's reference, which keeps the two equal.
template <int Width, int Height>
class ScreenFixture : public ::testing::Test {
 public:
  // The order matters: component types are registered before the library builds templates, and the
  // canvas exists before the view is placed under it. The mediator gets its collaborators before
  // any test can open the screen.
  ScreenFixture() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), Root());
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    library->AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                          std::to_string(Width) + ", " + std::to_string(Height) +
                                          "\"/></Canvas>");
    platform::Node& canvas = library->Instantiate("test/canvas", nullptr);
    // The view is a component on a node of the host's scene; the fixture keeps only a plain
    // pointer and must not delete it.
    view = library->Instantiate("rating_boss/rating_boss_view", &canvas).GetComponent<RatingBossUIView>();
    // The screen starts hidden, and the opening hook below turns it on.
    view->OwnerNode().SetActive(false);
    // The 42 is the level the tests later expect in SwitchToMainCave when the player leaves the
    // boss mode.
    progress.Restore(42, 60, -1, 60);
    mediator.RatingBossController = &climb;
    mediator.MagicBottlesHelper = &bottles;
    mediator.GameplayController = &modes;
    mediator.RatingBossClickerController = &modes;
    mediator.ProgressProfile = &progress;
    mediator.RatingBossConfig = const_cast<config::IRatingBossConfig*>(&Bosses());
    mediator.HeroesConfig = &core::testing::ShippedGameData::Get().Config<config::IHeroesConfig>();
    mediator.ScreenManager = &screens;
    mediator.UINotifier = &ui;
    // The cast matters: std::any remembers the exact type it was given and any_cast does not
    // convert a derived pointer to its base, so the view has to be stored as a BaseView pointer.
    screens.opened = [this] {
      view->OwnerNode().SetActive(true);
      mediator.Initialize({std::any(static_cast<ui::BaseView*>(view))});
    };
    // Closing undoes the opening in reverse: the mediator lets go while the node is still active,
    // then the node is hidden.
    screens.closed = [this] {
      mediator.Remove();
      view->OwnerNode().SetActive(false);
    };
    ui.Subscribe<model::UIEvents::SwitchToRatingBossClicked>(&sent, &Sent::OnStart);
    ui.Subscribe<model::UIEvents::SwitchToMainCave>(&sent, &Sent::OnCave);
  }

  bool Open() const { return screens.active.has_value(); }
  // The view is asked only while the popup is open, so a closed screen reads as None whatever
  // panel it showed last.
  State Panel() const { return Open() ? view->CurrentState() : State::None; }
  // Throws on a missing name so that a renamed template node fails the test with its name instead
  // of dereferencing null.
  platform::Node& Part(std::string_view name) {
    platform::Node* found = Deep(view->OwnerNode(), name);
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not on the screen");
    return *found;
  }
  // Checks the whole chain of parents, so a part that is itself on but sits in a hidden panel
  // counts as not shown.
  bool Shown(std::string_view name) { return Part(name).ActiveInHierarchy(); }
  std::string Text(std::string_view name) {
    return std::string(Part(name).template GetComponent<platform::Label>()->Text());
  }
  // A button without a label gives an empty string, which makes a search for the price fail as an
  // ordinary expectation.
  std::string Caption(std::string_view button) {
    auto* label = Part(button).template GetComponentInChildren<platform::Label>();
    return label != nullptr ? std::string(label->Text()) : std::string();
  }
  RatingBossChooseBossPopup& Choice() {
    return *dynamic_cast<RatingBossChooseBossPopup*>(view->Panel(State::SelectBoss));
  }
  // Keeps the order of the list, so comparing the ids also checks which button each boss is on.
  std::vector<std::int32_t> Offered() {
    std::vector<std::int32_t> ids;
    for (const auto& boss : Choice().Bosses()) ids.push_back(boss->ID);
    return ids;
  }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  std::unique_ptr<platform::TemplateLibrary> library;
  RatingBossUIView* view = nullptr;
  Climb climb;
  Bottles bottles;
  Modes modes;
  model::ProgressProfile progress;
  Screens screens;
  framework::Notifier<model::IUIEvent> ui;
  Sent sent;
  // Declared last and so destroyed first: it holds pointers to the members above, which must
  // outlive it.
  RatingBossUIMediator mediator;
};

using RatingBossScreenTest = ScreenFixture<720, 1280>;

// One mediator goes through two openings here and the list of sent events is not cleared between
// them, so the last check still expects the single start of boss 2.
TEST_F(RatingBossScreenTest, TheChoiceLeadsToThePreparationAndBackAndAStartWaitsForTheBottles) {
  mediator.ShowEntrance();
  host.RunFrames(2);
  ASSERT_EQ(Panel(), State::SelectBoss);
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{1, 2})) << "the first step by button position";
  ASSERT_EQ(Choice().Cells().size(), 2U);
  EXPECT_EQ(Choice().SelectedBoss()->ID, 1) << "the first opening selects the first variant";
  EXPECT_TRUE(Choice().Cells()[0]->Selected());
  EXPECT_FALSE(Choice().Cells()[1]->Selected());
  const auto easy = Bosses().GetBossById(1);
  // The text keys count from 1 while the grade counts from 0: grade 0 reads the key ending in
  // GR_1.
  EXPECT_EQ(Text("_chooseDifficulty"),
            Texts().Get("RATING_BOSS_POPUP_DIFFICULTY_GR_" + std::to_string(easy->DifficultyGrade + 1)));
  EXPECT_EQ(Text("_choosePoints"),
            Texts().Format("RATING_BOSS_POPUP_DESC_POINTS", {std::to_string(easy->Points)}));

  // The paid variant: only the pay button, with its bottles.
  Choice().Cells()[1]->OnClick();
  EXPECT_TRUE(Choice().Cells()[1]->Selected());
  Choice().OnSelectClick();
  ASSERT_EQ(Panel(), State::StartFight);
  const auto paid = Bosses().GetBossById(2);
  // Guards the shipped data: if boss 2 became free, the checks of the pay button and the wait
  // below would mean nothing, so the test stops here.
  ASSERT_GT(paid->BottlesCost, 0);
  EXPECT_FALSE(Shown("_attackButton"));
  EXPECT_TRUE(Shown("_payButton"));
  EXPECT_NE(Caption("_payButton").find(std::to_string(paid->BottlesCost)), std::string::npos);

  // Back on a fresh choice returns to the list, which keeps the choice.
  view->Panel(State::StartFight)->OnBackClick();
  ASSERT_EQ(Panel(), State::SelectBoss);
  EXPECT_EQ(Choice().SelectedBoss()->ID, 2);
  EXPECT_TRUE(sent.caves.empty());
  Choice().OnSelectClick();

  // Too few bottles: the start waits and sends nothing; once they come, the fight is asked for.
  bottles.held = paid->BottlesCost - 1;
  // One bottle short is the edge of the check. At a price of 100, a count of 99 waits while 100
  // would start at once.
  view->Panel(State::StartFight)->OnOkClick();
  EXPECT_TRUE(sent.starts.empty());
  ASSERT_TRUE(bottles.waiting);
  // The count is still one short here; the stored callback alone sends the start and closes the
  // screen.
  bottles.waiting();
  EXPECT_EQ(sent.starts, (std::vector<int>{2}));
  EXPECT_FALSE(Open()) << "the screen closes for the fight";

  // A free variant shows only the attack button; a screen closed before the bottles came starts nothing.
  mediator.ShowEntrance();
  Choice().Select(0);
  Choice().OnSelectClick();
  EXPECT_TRUE(Shown("_attackButton"));
  EXPECT_FALSE(Shown("_payButton"));
  bottles.held = 0;
  // Swaps the free boss for the paid one directly on the mediator, so that with no bottles held
  // the next start has to wait.
  mediator.Select(Bosses().GetBossById(2));
  view->Panel(State::StartFight)->OnOkClick();
  // Two steps back are needed: the first returns from the preparation to the list, the second
  // closes the screen.
  view->Panel(State::StartFight)->OnBackClick();
  view->Panel(State::SelectBoss)->OnBackClick();
  EXPECT_FALSE(Open());
  // Runs the callback left over from the closed screen. The list staying at one entry shows that a
  // late arrival of bottles no longer starts a fight.
  bottles.waiting();
  EXPECT_EQ(sent.starts, (std::vector<int>{2}));
}

TEST_F(RatingBossScreenTest, AnUnfinishedFightOpensOnItsPreparationAndBackLeavesTheBossMode) {
  // A boss already set in the climb's data makes the entrance skip the list. The mode set next is
  // what makes going back send the player to level 42.
  climb.data.ConfigId = 2;
  modes.mode = model::GameMode::RatingBoss;
  mediator.ShowEntrance();
  ASSERT_EQ(Panel(), State::StartFight);
  EXPECT_EQ(mediator.CurrentBoss()->ID, 2);
  // The back key does what the panel's back button does.
  ui::BackKeyTable keys;
  mediator.BackKeys = &keys;
  // Called by hand because the table was assigned after the fixture had wired the mediator; the
  // lookup below needs the action to be registered.
  mediator.OnInjected();
  const ui::BackKeyTable::Action* back = keys.Find(model::ViewType::RatingBossView);
  ASSERT_NE(back, nullptr);
  (*back)(screens);
  EXPECT_FALSE(Open());
  EXPECT_EQ(sent.caves, (std::vector<int>{42})) << "back from the boss mode to the clicker's level";
  // Closing also drops the choice, so the boss does not linger into the next opening.
  EXPECT_EQ(mediator.CurrentBoss(), nullptr);
}

TEST_F(RatingBossScreenTest, TheResultsShowTheirPanelsAndTheWayBackFollowsTheFight) {
  const auto boss = Bosses().GetBossById(1);
  const auto& heroes = core::testing::ShippedGameData::Get().Config<config::IHeroesConfig>();
  modes.mode = model::GameMode::RatingBoss;
  // This flag decides the way back: while a fight runs, back only closes the panel, and without
  // one it leaves for the clicker.
  modes.fighting = true;

  // A kill during the fight: one avatar with its hero named; back keeps the fight.
  mediator.ShowHeroKilled(boss, 2);
  ASSERT_EQ(Panel(), State::HeroesLost);
  EXPECT_TRUE(Shown("_lostOne"));
  EXPECT_FALSE(Shown("_lostThree"));
  EXPECT_EQ(Text("_oneDescription"), Texts().Format("RATING_BOSS_POPUP_HERO_KILLED_BY_SKILL_MESSAGE",
                                                    {Texts().Get(heroes.GetHeroEntry(2)->NameID)}));
  EXPECT_EQ(Text("_failedHint"), Texts().Get("RATING_BOSS_FAILED_HINT"));
  view->Panel(State::HeroesLost)->OnBackClick();
  EXPECT_FALSE(Open());
  EXPECT_TRUE(sent.caves.empty()) << "the fight goes on";

  // A defeat with three heroes lost picks the row of three and the hint for many; with none, the part
  // for none.
  modes.fighting = false;
  mediator.ShowDefeat(boss, {2, 3, 4});
  ASSERT_EQ(Panel(), State::HeroesLost);
  EXPECT_TRUE(Shown("_lostThree"));
  EXPECT_FALSE(Shown("_lostOne"));
  EXPECT_FALSE(Shown("_noneLostRoot"));
  EXPECT_EQ(Text("_failedHint"), Texts().Get("RATING_BOSS_FAILED_HINT_MULTI"));
  EXPECT_NE(Text("_failedTitle").find(Texts().Get(boss->MobEntry->NameID)), std::string::npos);
  // The screen is still open from the defeat before, so the same panel has to swap the row of
  // three for the part for none without a fresh opening.
  mediator.ShowDefeat(boss, {});
  EXPECT_TRUE(Shown("_noneLostRoot"));
  EXPECT_FALSE(Shown("_lostRoot"));
  view->Panel(State::HeroesLost)->OnBackClick();
  EXPECT_EQ(sent.caves, (std::vector<int>{42})) << "back from a defeat leaves the boss mode";

  // A victory, back: the next step's variants while there are any, else the clicker.
  climb.data.Killed = 1;
  mediator.ShowVictory(boss);
  ASSERT_EQ(Panel(), State::BossDefeated);
  view->Panel(State::BossDefeated)->OnBackClick();
  ASSERT_EQ(Panel(), State::SelectBoss);
  // One kill moves the search to the second step, whose variants are bosses 3 and 4.
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{3, 4}));
  // A count past the last step leaves no boss to offer, so back from the victory closes the screen
  // instead of showing the list.
  climb.data.Killed = 99;
  mediator.ShowVictory(boss);
  view->Panel(State::BossDefeated)->OnBackClick();
  EXPECT_FALSE(Open());
  // One entry came from the defeat and one from this last victory; the victory that led on to the
  // list sent none.
  EXPECT_EQ(sent.caves, (std::vector<int>{42, 42}));
}

// A free function shared by both orientations, which is why the fixture's members are public.
template <int W, int H>
void LooksRight(ScreenFixture<W, H>& f, const std::string& name) {
  platform::Renderer renderer;
  // A failed capture ends only this lambda, since ASSERT returns from the function it stands in;
  // the remaining panels are still tried.
  auto look = [&](const std::string& shot) {
    f.host.RunFrames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    // Saved before the checks, so a picture is there to look at for a failing panel too.
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, the foes' faces among them, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.view->OwnerNode()), std::vector<std::string>{}) << shot;
    // Labels in hidden panels are passed over, as only the active ones appear in the picture.
    for (platform::Label* label : f.view->OwnerNode().template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  const auto boss = Bosses().GetBossById(2);
  // All five panels are shown in one opening, each call replacing the panel before it. Boss 2
  // costs bottles, so the preparation is drawn with its pay button.
  f.mediator.ShowEntrance();
  look(name + "_choice");
  f.mediator.Select(boss);
  look(name + "_preparation");
  f.mediator.ShowHeroKilled(boss, 2);
  look(name + "_hero_killed");
  f.mediator.ShowDefeat(boss, {2, 3, 4});
  look(name + "_defeat");
  f.mediator.ShowVictory(boss);
  look(name + "_victory");
}

TEST_F(RatingBossScreenTest, EveryPanelShowsWithNothingClipped) {
  // Drawing needs a GL context, so a machine without one skips the test. The check stands in the
  // test body because GTEST_SKIP returns only from the function it is in.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "rating_boss_portrait");
}

using RatingBossScreenLandscapeTest = ScreenFixture<1280, 720>;

// The same panels on a screen only 720 high, where text that fits in portrait may run out of room.
TEST_F(RatingBossScreenLandscapeTest, EveryPanelShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "rating_boss_landscape");
}

}  // namespace
}  // namespace orvik::features::rating_boss
