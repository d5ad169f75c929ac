/*
 * Checks the two rows of waiting cards in the battle overlay, the attackers' and its mirror for
 * the defenders, against the overlay as the game's content builds it. Tests prepare the queues
 * with counts and callbacks, then run update, enter and return routines on the host's frames.
 * Afterwards they compare the unique ids in the slots, the clips a slot played and the counter.
 * The row and the counter are separate: a row shows up to eight cards, while the counter can stand
 * for more. The suite runs in portrait and in landscape.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/heroes/battler_hero_entry.h"
#include "features/battler/install.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using model::BattlerPartyCardData;

// The unique id is what the tests follow through the slots. The entry's ID is a different number,
// 3000 higher, so mixing up the two would show.
BattlerPartyCardData Card(std::int32_t id, battle_engine::CardType type = battle_engine::CardType::Hero,
                          std::int64_t count = 1) {
  auto entry = std::make_shared<config::BattlerHeroEntry>();
  entry->ID = 3000 + id;
  entry->Type = type;
  BattlerPartyCardData card;
  card.Enabled = true;
  card.Entry = entry;
  card.Count = count;
  card.UniqueID = id;
  return card;
}

std::vector<BattlerPartyCardData> Cards(std::initializer_list<std::int32_t> ids) {
  std::vector<BattlerPartyCardData> cards;
  for (std::int32_t id : ids) cards.push_back(Card(id));
  return cards;
}

// The overlay of the game, with its two queues, on a canvas of either orientation.
class BattleQueueTest : public ::testing::TestWithParam<bool> {
 protected:
  // The order matters: components, clips and theme are in place before the overlay is
  // instantiated, and the queues are fetched only once the overlay is on and showing the realm's
  // battle.
  BattleQueueTest() : ui(GetParam()) {
    // The registry is shared by the whole process, so another test may have installed the hero
    // components already. They are needed here because the slots show hero portraits.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    for (const std::string& error :
         platform::RegisterAnimationClips(ui::testing::ContentRoot() / "animations"))
      ADD_FAILURE() << error;
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    platform::Node& root =
        ui.library->Instantiate("battle/overlay", &ui.host.GetWorld().FindScene("UI")->CreateRoot("Holder"));
    overlay = root.GetComponent<BattlerUI>();
    ui.Frames(1);
    overlay->Toggle(true);
    overlay->ShowRealmBattler();
    attackers = overlay->Queue(true);
    defenders = overlay->Queue(false);
  }

  // The unique ids the slots show, 0 for an empty slot.
  static std::vector<std::int32_t> Shown(const BattleQueueComponent& queue) {
    std::vector<std::int32_t> ids;
    for (const auto& card : queue.Cards()) ids.push_back(card.d ? card.d->UniqueID : 0);
    return ids;
  }
  // Runs a queue's routine on the frames of the host to its end, within a bound.
  void Run(BattleQueueComponent& queue, generic::Steps steps) {
    // The queue starts the routine, but it only moves on with the host's frames, so the loop has
    // to supply them. The 600 frames keep a stuck routine from hanging the test.
    auto routine = queue.StartRoutine(std::move(steps));
    for (int i = 0; i < 600 && !routine->IsFinished(); ++i) ui.Frames(1);
    EXPECT_TRUE(routine->IsFinished());
  }
  // Notes the clip each slot plays, frame by frame, while a routine runs.
  std::vector<std::string> Clips(BattleQueueComponent& queue, std::int32_t slot, generic::Steps steps) {
    // Watches the one slot asked for and looks before each frame. A name is added only when it
    // differs from the last one, so a clip that plays for many frames is listed once, and a slot
    // that plays nothing gives an empty list.
    std::vector<std::string> seen;
    auto routine = queue.StartRoutine(std::move(steps));
    for (int i = 0; i < 600 && !routine->IsFinished(); ++i) {
      const auto* animation = queue.Cards()[static_cast<std::size_t>(slot)].a.Get();
      const auto* clip = animation != nullptr && animation->IsPlaying() ? animation->Current() : nullptr;
      if (clip != nullptr && (seen.empty() || seen.back() != clip->name)) seen.push_back(clip->name);
      ui.Frames(1);
    }
    return seen;
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  BattlerUI* overlay = nullptr;
  BattleQueueComponent* attackers = nullptr;
  BattleQueueComponent* defenders = nullptr;
  // Read by the skip callback of the test for entering cards, which can therefore switch skipping
  // on halfway.
  bool skip = false;
};

TEST_P(BattleQueueTest, TheQueuesAreCreatedOnceInTheirDrawingOrderAndPlaced) {
  ASSERT_NE(attackers, nullptr);
  ASSERT_NE(defenders, nullptr);
  overlay->PrepareBattlerQueues(3, 2, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(attackers->Cards().size(), 8U);
  // The plain queue is made from its last slot down, the mirrored one from its first up.
  const auto* aRoot = attackers->_cardsRoot.Get();
  const auto* dRoot = defenders->_cardsRoot.Get();
  // The order of the children is the drawing order, so the two queues run opposite ways: slot 0
  // comes last in the plain queue and first in the mirrored one.
  EXPECT_EQ(aRoot->Child(0).Name(), "QueuedCard 7");
  EXPECT_EQ(aRoot->Child(aRoot->ChildCount() - 1).Name(), "QueuedCard 0");
  EXPECT_EQ(dRoot->Child(0).Name(), "QueuedCard 0");
  const float dist = attackers->_dist;
  // A plain slot n stands at -(n + 1) times the distance, so slot 2 is at -3. A mirrored slot n
  // stands at n times it, so its slot 0 is on the anchor itself.
  EXPECT_EQ(platform::RectTransform::Of(attackers->Cards()[0].a->OwnerNode()).AnchoredPosition().x, -dist);
  EXPECT_EQ(platform::RectTransform::Of(attackers->Cards()[2].a->OwnerNode()).AnchoredPosition().x,
            -3 * dist);
  EXPECT_EQ(platform::RectTransform::Of(defenders->Cards()[0].a->OwnerNode()).AnchoredPosition().x, 0);
  EXPECT_EQ(platform::RectTransform::Of(defenders->Cards()[2].a->OwnerNode()).AnchoredPosition().x, 2 * dist);
  // The mirrored queue flips its portraits with a negative horizontal scale.
  EXPECT_LT(defenders->Cards()[0].c->Portrait()->OwnerNode().LocalScale().x, 0);
  EXPECT_GT(attackers->Cards()[0].c->Portrait()->OwnerNode().LocalScale().x, 0);
  // The mirrored queue uses clips of its own, named with an M at the end, in the order adding,
  // removing, entering, idling.
  EXPECT_EQ(defenders->States(), (std::vector<std::string>{"QueuedCardAddingM", "QueuedCardRemovingM",
                                                           "QueuedCardEnteringM", "QueuedCardIdlingM"}));
  // A second preparation reuses the cards.
  overlay->PrepareBattlerQueues(0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(aRoot->ChildCount(), 8U);
}

TEST_P(BattleQueueTest, TheCounterNeverGoesBelowZeroAndShortensLargeCounts) {
  // Covers both ends: a negative count reads as zero, 9999 is the last one written in full, and
  // 10000 is the first to be shortened.
  const std::pair<std::int32_t, std::string> cases[] = {
      {-3, "0"}, {9999, "9999"}, {10000, "9999+"}, {42, "42"}};
  for (const auto& [count, text] : cases) {
    attackers->SetupCount(count);
    EXPECT_EQ(attackers->_counter->Text(), text) << count;
  }
  attackers->SetupCount(0);
  // True picks the attackers, and the defenders' counter must stay as it was.
  overlay->IncrementQueueCount(true);
  EXPECT_EQ(attackers->Count(), 1);
  EXPECT_EQ(defenders->Count(), 0);
}

TEST_P(BattleQueueTest, TheAddButtonShowsOnlyWithItsActionAndTapsReportTheCardsId) {
  int adds = 0;
  std::vector<std::int32_t> infos;
  // After the two counts come the attackers' add action, the defenders', the tap handler and the
  // skip check. Only the attackers get an add action, so only their button may show.
  overlay->PrepareBattlerQueues(
      1, 1, [&adds] { ++adds; }, nullptr, [&infos](std::int32_t id) { infos.push_back(id); }, nullptr);
  EXPECT_TRUE(attackers->_addRoot->ActiveInHierarchy());
  EXPECT_FALSE(defenders->_addRoot->ActiveInHierarchy());
  attackers->_addButton->Press();
  EXPECT_EQ(adds, 1);
  attackers->SetupCard(1, Card(17, battle_engine::CardType::Unit, 40));
  auto& portrait = *attackers->Cards()[1].c;
  EXPECT_TRUE(portrait.OwnerNode().ActiveSelf());
  // The portrait's index holds the card's unique id, not its slot; the card sits in slot 1.
  EXPECT_EQ(portrait.Index, 17);
  EXPECT_TRUE(portrait._count->Enabled());
  EXPECT_EQ(portrait._count->Text(), "40");
  portrait._button->Press();
  // Pressed twice to show that each tap is reported and that the first does not use up the
  // handler.
  portrait._button->Press();
  EXPECT_EQ(infos, (std::vector<std::int32_t>{17, 17}));
  attackers->SetupCard(0, Card(5));
  // A hero's portrait has no count, while the unit above shows its 40.
  EXPECT_FALSE(attackers->Cards()[0].c->_count->Enabled());
  // No card empties the slot: the portrait hides, its index goes to -1 and its button stops taking
  // taps, so an empty slot cannot report an old id.
  attackers->SetupCard(1, std::nullopt);
  EXPECT_FALSE(portrait.OwnerNode().ActiveSelf());
  EXPECT_EQ(portrait.Index, -1);
  EXPECT_FALSE(portrait._button->Interactable());
  // Slots outside the row are passed over.
  attackers->SetupCard(-1, Card(3));
  attackers->SetupCard(16, Card(3));
  attackers->SampleCardAnimation(99, "QueuedCardIdling");
  Run(*attackers, attackers->PlayCardAnimation(-4, "QueuedCardAdding"));
}

TEST_P(BattleQueueTest, UpdatesKeepTheCardsThatStayInOrderAndAnimateTheRest) {
  overlay->PrepareBattlerQueues(0, 0, nullptr, nullptr, nullptr, nullptr);
  // An empty queue takes three cards into its first slots with the adding clip.
  EXPECT_EQ(Clips(*attackers, 2, attackers->UpdateCards(Cards({5, 7, 9}))),
            std::vector<std::string>{"QueuedCardAdding"});
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{5, 7, 9, 0, 0, 0, 0, 0}));
  // [5, 7, 9] to [7, 9, 11]: card 5 leaves, card 11 joins in slot 3.
  EXPECT_EQ(Clips(*attackers, 0, attackers->UpdateCards(Cards({7, 9, 11}))),
            std::vector<std::string>{"QueuedCardRemoving"});
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{7, 9, 11, 0, 0, 0, 0, 0}));
  // Every slot rests in its idle pose afterwards.
  EXPECT_FALSE(attackers->Cards()[0].a->IsPlaying());
  EXPECT_EQ(attackers->Cards()[0].a->OwnerNode().LocalScale().x, 1);
  // [7, 9] against [9, 7]: only 9 matches in order; slot 0 leaves, 7 joins behind it.
  Run(*attackers, attackers->UpdateCards(Cards({7, 9})));
  // Slot 2 is watched although card 7 ends in slot 1: it is added behind the row while its old
  // place still counts, and moves up when slot 0 has gone.
  EXPECT_EQ(Clips(*attackers, 2, attackers->UpdateCards(Cards({9, 7}))),
            std::vector<std::string>{"QueuedCardAdding"});
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{9, 7, 0, 0, 0, 0, 0, 0}));
  // More cards than the row shows fill the slots beyond it, and no more.
  Run(*attackers, attackers->UpdateCards(Cards({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The mirrored queue plays its own clips.
  EXPECT_EQ(Clips(*defenders, 0, defenders->UpdateCards(Cards({4}))),
            std::vector<std::string>{"QueuedCardAddingM"});
}

TEST_P(BattleQueueTest, EnteringCardsSlideTheRowAndLowerTheCounter) {
  overlay->PrepareBattlerQueues(6, 0, nullptr, nullptr, nullptr, [this] { return skip; });
  Run(*attackers, attackers->UpdateCards(Cards({5, 7, 9})));
  // Card 7 sits in the middle, in slot 1, so its leaving opens a gap that card 9 has to close. The
  // counter falls from 6 to 5 for the one card that entered.
  std::vector<std::string> clips = Clips(*attackers, 1, overlay->EnterCard(7, true));
  EXPECT_EQ(clips, std::vector<std::string>{"QueuedCardEntering"});
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{5, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(attackers->Count(), 5);
  // The row is laid out again from its anchor.
  EXPECT_EQ(attackers->Cards()[1].t->AnchoredPosition().x, 0);
  // A card that is not in the row, or an id of none, changes only the layout.
  Run(*attackers, attackers->EnterCards({42, 0}));
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{5, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(attackers->Count(), 5);
  // Skipped effects play no clip and no slide, yet the card still goes and the counter falls.
  skip = true;
  auto routine = attackers->StartRoutine(attackers->EnterCards({5}));
  // Four frames are far fewer than a clip and a slide would need, so finishing within them shows
  // that both were left out.
  ui.Frames(4);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(attackers->Cards()[0].a->IsPlaying());
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{9, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(attackers->Count(), 4);
}

TEST_P(BattleQueueTest, ACardBackFromTheFieldJoinsTheEndAndRaisesTheCounter) {
  overlay->PrepareBattlerQueues(2, 0, nullptr, nullptr, nullptr, nullptr);
  Run(*attackers, overlay->UpdateQueue(Cards({5, 7}), true, 2));
  // The row goes from two cards to three and the counter from 2 to 3 with it.
  Run(*attackers, overlay->ReturnCardToQueue(Card(3), true));
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{5, 7, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(attackers->Count(), 3);
  // Without a card the counter still rises, to 4, while the row keeps its three cards.
  Run(*attackers, overlay->ReturnCardToQueue(std::nullopt, true));
  EXPECT_EQ(attackers->Count(), 4);
  EXPECT_EQ(Shown(*attackers), (std::vector<std::int32_t>{5, 7, 3, 0, 0, 0, 0, 0}));
}

TEST_P(BattleQueueTest, LooksRightWithBothQueuesFilled) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // The counts show both forms of the counter, 14 in full and 10000 shortened. The empty add
  // action is there only to make the attackers' button appear.
  overlay->PrepareBattlerQueues(14, 10000, [] {}, nullptr, nullptr, nullptr);
  std::vector<BattlerPartyCardData> a = Cards({1, 2, 3, 4, 5});
  // One unit among the heroes, so that the capture also has a portrait with its count.
  a[1] = Card(2, battle_engine::CardType::Unit, 120);
  Run(*attackers, attackers->UpdateCards(a));
  Run(*defenders, defenders->UpdateCards(Cards({11, 12, 13})));
  // The banner waits out of sight.
  overlay->_roundAnimator->OwnerNode().SetActive(false);
  ui::testing::CaptureWithoutClipping(
      ui, std::string("battle_queues_") + (ui.landscape ? "landscape" : "portrait"));
}

// The parameter reaches the host as its landscape flag and gives each run its name.
INSTANTIATE_TEST_SUITE_P(Orientations, BattleQueueTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::battler
