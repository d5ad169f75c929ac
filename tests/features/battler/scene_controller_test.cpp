/*
 * Drives the battle scene controller on a small arena: switching it on and off, filling slots,
 * giving cards their data, playing abilities, and finding the card under a tap. The fixture builds
 * the scene by hand and loads an arena whose points have simple coordinates, so expected positions
 * can be worked out from the numbers. A test then calls `InitCards` to create the slots and
 * `SetSnapshots` to fill them, in that order. Slots are numbered through both sides, own cards
 * first, and the same index is used for abilities, entry and taps.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "action_fixture.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/card_text.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/install.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "field_fixture.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "platform/canvas/event_handlers.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using testing::ActionWorld;
using testing::MakeSnapshot;

// A battle scene over a field of `own` against `opp` points, with the game's own card template.
struct SceneWorld : ActionWorld {
  // The world comes from the base class, which is built before this member and destroyed after it,
  // so the pool does not outlive the world it points to.
  engine::PoolManager pool{&host.GetWorld()};
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Scene* prototypes = nullptr;
  BattlerSceneController* battle = nullptr;
  BattlerLocationFactory* factory = nullptr;

  explicit SceneWorld(int own = 4, int opp = 4) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    // The battle's own component types are registered before the template library is built and its
    // card template fetched.
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ui::testing::ContentRoot());
    library->LoadTheme();
    prototypes = &host.GetWorld().CreateScene("Prototypes");
    platform::Node& root = scene->CreateRoot("Battler");
    platform::Node& sceneRoot = root.AddChild("SceneRoot");
    factory = &root.AddChild("Locations").AddComponent<BattlerLocationFactory>();
    factory->Portrait = false;
    battle = &root.AddComponent<BattlerSceneController>();
    battle->_sceneRoot = generic::Ref<platform::Node>(&sceneRoot);
    battle->_root = generic::Ref<platform::Node>(&root.AddChild("Texts"));
    battle->_locations = factory;
    battle->_card = &library->Get("battle/card");
    battle->Pool = &pool;
    battle->Executor = &runner;
    // One frame lets the controller's start run, and the start hides the scene. Switching on
    // before that would be undone by it.
    host.RunFrames(1);
    battle->Toggle(true);
    battle->LoadLocation(0, MakeLocation(own, opp));
  }

  // Builds an arena with the own side at x = -10 and the opponent at x = 10. Point i of a side
  // lies at z = i, so neighbours are one unit apart. The tests below rely on these distances.
  platform::Node& MakeLocation(int own, int opp) {
    platform::Node& root = prototypes->CreateRoot("Arena");
    root.SetActive(false);
    platform::Node& center = root.AddChild("Center");
    auto side = [&center](const char* name, int points, float x) -> BattlerLocationSide& {
      platform::Node& node = center.AddChild(name);
      node.SetPosition({x, 0, 0});
      auto& s = node.AddComponent<BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      platform::Node& appear = node.AddChild("Appear");
      // The appear point lies three times as far out, at x = -30 and x = 30, so a card waiting to
      // enter cannot be mistaken for one on its point.
      appear.SetPosition({x * 3, 0, 0});
      s._appearPoint = generic::Ref<platform::Node>(&appear);
      for (int i = 0; i < points; ++i) {
        platform::Node& point = node.AddChild("Point");
        point.SetPosition({x, 0, static_cast<float>(i)});
        s._cardPoints.push_back({generic::Ref<platform::Node>(&point), 1});
      }
      return s;
    };
    auto& sides = root.AddComponent<BattlerLocationSides>();
    sides._ownSide = &side("Own", own, -10);
    sides._opponentSide = &side("Opponent", opp, 10);
    root.AddComponent<BattlerLocation>()._sides = &sides;
    return root;
  }

  static std::shared_ptr<const ICardInfo> Info() {
    return std::make_shared<CardInfo>(nullptr, "", "", std::nullopt);
  }
};

TEST(BattlerSceneControllerTest, ToggleSwitchesOnceEachWayAndTheStartHidesTheScene) {
  ActionWorld world;
  platform::Node& root = world.scene->CreateRoot("Battler");
  auto& battle = root.AddComponent<BattlerSceneController>();
  battle._sceneRoot = generic::Ref<platform::Node>(&root.AddChild("SceneRoot"));
  world.host.RunFrames(1);  // the start hides the scene
  EXPECT_FALSE(battle.IsShown());
  EXPECT_FALSE(battle._sceneRoot->ActiveSelf());
  // `Toggle` reports whether anything changed. The scene is hidden already, so switching it off
  // again gives false.
  EXPECT_FALSE(battle.Toggle(false));
  EXPECT_TRUE(battle.Toggle(true));
  // Nothing but the first switch-on has happened here, so that call is what initializes the
  // controller.
  EXPECT_TRUE(battle.IsInitialized());
  EXPECT_FALSE(battle.Toggle(true));
  EXPECT_TRUE(battle._sceneRoot->ActiveSelf());
  EXPECT_TRUE(battle.Toggle(false));
  EXPECT_FALSE(battle.IsShown());
}

TEST(BattlerSceneControllerTest, SlotsTakeTheFirstPointsOfEachSideAndCardsAreReusedUntilSwitchedOff) {
  SceneWorld world(4, 17);
  // One own card and 17 opponents give 18 slots: slot 0 is the own one and slots 1 to 17 belong to
  // the opponent.
  world.battle->InitCards(1, 17, false);
  const CardList& cards = world.battle->Cards();
  ASSERT_EQ(cards.size(), 18U);
  EXPECT_EQ(world.battle->OwnersCount(), 1);
  // The number in the name is hexadecimal with two digits, so slot 15 reads 0f and slot 16 reads
  // 10.
  EXPECT_EQ(cards[15]->OwnerNode().Name(), "BattlerCard #0f");
  EXPECT_EQ(cards[16]->OwnerNode().Name(), "BattlerCard #10");
  EXPECT_EQ(cards[0]->OwnerNode().Parent(), world.battle->Location()->OwnSide()->CardPoints()[0].Root.Get());
  EXPECT_EQ(cards[1]->OwnerNode().Parent(),
            world.battle->Location()->OpponentSide()->CardPoints()[0].Root.Get());
  EXPECT_EQ(cards[3]->Id, 3);

  // A later battle of fewer slots reuses the same card objects and hides the rest.
  BattlerCard* first = cards[0].Get();
  world.battle->InitCards(4, 4, false);
  ASSERT_EQ(world.battle->Cards().size(), 8U);
  EXPECT_EQ(world.battle->Cards()[0].Get(), first);
  // Where the opponent begins depends on the own count. Slot 4 was the opponent's fourth card in
  // the 1 against 17 battle and is the first one now, so reused cards must be moved to their new
  // points.
  EXPECT_EQ(world.battle->Cards()[4]->OwnerNode().Parent(),
            world.battle->Location()->OpponentSide()->CardPoints()[0].Root.Get());

  // Too few points: the counts are kept, the cards stay as they were.
  world.battle->InitCards(5, 4, false);
  // Five own cards do not fit on four points. The count already says 5 while 8 cards from the
  // battle before remain, so `OwnersCount` and `Cards` do not match after such a call.
  EXPECT_EQ(world.battle->OwnersCount(), 5);
  EXPECT_EQ(world.battle->Cards().size(), 8U);
  EXPECT_TRUE(world.battle->CardRoots().empty());

  world.battle->Toggle(false);
  // Switching off ends the reuse: the list is emptied, and a later battle has to call `InitCards`
  // again.
  EXPECT_TRUE(world.battle->Cards().empty());
}

TEST(BattlerSceneControllerTest, DataPlacesLivingCardsAtTheAppearPointAndHidesTheFallenOtherwise) {
  SceneWorld world(2, 2);
  testing::ErrorCount errors;
  world.battle->InitCards(2, 2, false);
  const auto info = SceneWorld::Info();
  // The four slots cover the cases that matter: alive, fallen with 0 hit points, empty, and alive
  // on the other side.
  const std::vector<model::CardSnapshot> snapshots{MakeSnapshot(10, 100), MakeSnapshot(11, 0),
                                                   model::CardSnapshot(), MakeSnapshot(13, 50)};
  world.battle->SetSnapshots(snapshots, {info, info, info, info}, false);
  const CardList& cards = world.battle->Cards();
  EXPECT_TRUE(cards[0]->IsShown());
  EXPECT_FALSE(cards[1]->IsShown());  // no hit points
  EXPECT_FALSE(cards[2]->IsShown());  // empty
  EXPECT_TRUE(cards[3]->IsShown());
  // With the last argument false the living cards stand on their own points right away.
  EXPECT_NEAR(cards[3]->CardTransform().Position().x, cards[3]->InitialPosition().x, 1e-4);
  EXPECT_EQ(errors.count, 0);

  // The same data with the last argument true puts the living cards at the appear points, at -30
  // and 30.
  world.battle->SetSnapshots(snapshots, {info, info, info, info}, true);
  EXPECT_NEAR(cards[0]->CardTransform().Position().x, -30, 1e-4);
  EXPECT_NEAR(cards[3]->CardTransform().Position().x, 30, 1e-4);

  // A card without data is reported and keeps what it had.
  world.battle->SetSnapshots({MakeSnapshot(20, 70)}, {info}, true);
  // One snapshot for four slots leaves three cards without data, and each is reported once.
  EXPECT_EQ(errors.count, 3);
  EXPECT_EQ(cards[0]->TargetSnapshot().Hp(), 70);
  EXPECT_EQ(cards[3]->TargetSnapshot().Hp(), 50);

  // Entry moves the living cards onto their points and leaves the fallen hidden there.
  for (int i = 0; i < 4; ++i) {
    // Each entry is run to its end before the next one begins, so the positions below are final.
    auto routine = generic::Routine::Run(world.battle->CardAppear(i));
    generic::RoutineExecute::RunToEnd(*routine);
  }
  EXPECT_NEAR(cards[0]->CardTransform().Position().x, cards[0]->InitialPosition().x, 1e-3);
  EXPECT_TRUE(cards[0]->IsShown());
  EXPECT_FALSE(cards[2]->IsShown());
}

TEST(BattlerSceneControllerTest, AbilityActionsComeFromTheCardsOwnActionsOrTheFallback) {
  SceneWorld world(2, 2);
  world.battle->InitCards(2, 2, false);
  const auto info = SceneWorld::Info();
  world.battle->SetSnapshots(
      {MakeSnapshot(10, 100), MakeSnapshot(11, 100), MakeSnapshot(12, 100), MakeSnapshot(13, 100)},
      {info, info, info, info}, false);

  // No card at the id: an empty action of no length.
  for (std::int32_t id : {-1, 4}) {
    // The two ids lie just outside the valid slots 0 to 3. The result is still a usable action and
    // not an error, so callers can play it without checking the id first.
    CardAction none = world.battle->BaseAction(
        std::make_shared<battle_engine::PlainResult>(battle_engine::AbilityType::RunAway), id, true);
    EXPECT_EQ(none.Playback, nullptr);
    EXPECT_FLOAT_EQ(none.Action.Duration, 0);
  }

  // Running away goes through the fallback: it has a fixed length of 0.3 and no playback, so
  // callers must not count on `Playback` being set for each ability.
  CardAction away = world.battle->BaseAction(
      std::make_shared<battle_engine::PlainResult>(battle_engine::AbilityType::RunAway), 1, true);
  EXPECT_FLOAT_EQ(away.Action.Duration, 0.3F);
  EXPECT_EQ(away.Playback, nullptr);
  generic::RoutineExecute::RunToEnd(*away.Action.Action);
  EXPECT_FALSE(world.battle->Cards()[1]->IsShown());
  // The end state is emptied as well, not just the node hidden, so later checks do not take the
  // card for a living one.
  EXPECT_TRUE(world.battle->Cards()[1]->TargetSnapshot().IsEmpty());

  // A plain attack plays through the card's attack action and lands on the end state at once.
  CardAction attack = world.battle->BaseAction(testing::FromLog(battle_engine::PhysicalAttackResult(
                                                   battle_engine::Attack{},
                                                   [] {
                                                     auto hit = std::make_shared<battle_engine::HitResult>();
                                                     hit->CardPos = 2;
                                                     hit->Hp = 40;
                                                     return hit;
                                                   }(),
                                                   std::nullopt)),
                                               0, true);
  // Asserted before the action is run: a null playback here would mean the attack went to the
  // fallback and not to the card's own action.
  ASSERT_NE(attack.Playback, nullptr);
  EXPECT_GT(attack.Action.Duration, 0);
  // The flag is raised by hand because this test calls the action without the round playback,
  // which otherwise handles it. It is lowered again so that nothing after this runs with effects
  // skipped.
  world.battle->SetSkipEffects(true);
  generic::RoutineExecute::RunToEnd(*attack.Action.Action);
  world.battle->SetSkipEffects(false);
  // The animated snapshot is what the card shows, so this checks that the picture has caught up
  // with the 40 hit points of the hit.
  EXPECT_EQ(world.battle->Cards()[2]->AnimatedSnapshot().Hp(), 40);
}

TEST(BattlerSceneControllerTest, OwnersComeFromTheCacheThenTheQueue) {
  ActionWorld world;
  auto& battle = world.scene->CreateRoot("Battler").AddComponent<BattlerSceneController>();
  // Unit 0 stands for an empty slot and gets the empty owner id. An unknown unit gives nullopt, so
  // callers can tell the two apart.
  EXPECT_EQ(battle.SearchCardOwnerId(0), model::CardSnapshot::EmptyOwnerId());
  EXPECT_EQ(battle.SearchCardOwnerId(5), std::nullopt);
  // Set only now, so the same unit 5 goes from nullopt to p5 and the answer must come from the
  // queue.
  battle.CardOwnerFromQueue = [](std::int32_t unit) {
    return std::optional<std::string>("p" + std::to_string(unit));
  };
  EXPECT_EQ(battle.SearchCardOwnerId(5), "p5");
}

// Every battle text and effect node alive in the world, shown or idle.
std::size_t PooledNodes(const platform::World& world) {
  std::size_t count = 0;
  world.ForEachNode(platform::Search::IncludeInactive, [&count](const platform::Node& node) {
    if (node.Name() == "Text" || node.Name() == "Effect") ++count;
  });
  return count;
}

TEST(BattlerSceneControllerTest, FiftyBattlesEndedMidFlightLeaveThePooledInstancesFlat) {
  SceneWorld world(1, 1);
  platform::Node& text = world.prototypes->CreateRoot("Text");
  text.SetActive(false);
  auto& label = text.AddComponent<BattlerCardText>();
  label._text = &text.AddChild("Label").AddComponent<platform::WorldText>();
  world.battle->_text = &label;
  platform::Node& effectNode = world.prototypes->CreateRoot("Effect");
  effectNode.SetActive(false);
  // Five seconds is far longer than the single frame between the second effect and the switch-off,
  // so that effect is certainly still running when the battle ends.
  effectNode.AddComponent<BattlerActionSingleEffect>()._duration = 5;
  const EffectTemplate effect = EffectTemplate::Of(effectNode);

  std::vector<std::size_t> counts;
  for (int battle = 0; battle < 50; ++battle) {
    world.battle->Toggle(true);
    world.battle->InitCards(1, 1, false);
    ASSERT_EQ(world.battle->Cards().size(), 2U);
    BattlerCard* card = world.battle->Cards()[0].Get();
    // Two texts and an effect come and go, then a third text and a second effect are still out when
    // the battle is switched off.
    world.battle->CardHit(card, CardHit{-10, 0, true, battle_engine::Effect::None});
    world.battle->CardCure(card, 5);
    EXPECT_TRUE(world.battle->GetActionEffectInstance(card, effect));
    // Forty frames of 0.05 make two seconds, enough for the hit and cure texts to disappear. The
    // count of one further down therefore belongs to the miss text alone.
    for (int i = 0; i < 40; ++i) {
      world.Frame(0.05);
      world.host.RunFrames(1);
    }
    world.battle->CardMiss(card);
    EXPECT_TRUE(world.battle->GetActionEffectInstance(card, effect));
    world.Frame(0.05);
    EXPECT_EQ(world.battle->ShownTextCount(), 1U);
    // The battle is cut off while a text and an effect are out. Both have to go back to the pool
    // here, or the next battle would create new ones.
    world.battle->Toggle(false);
    world.host.RunFrames(1);
    counts.push_back(PooledNodes(world.host.GetWorld()));
  }
  // One instance lost per battle would put the last count 49 above the first. Comparing with the
  // first battle as well shows that the pool does not grow after its first use.
  EXPECT_EQ(counts[49], counts[1]);
  EXPECT_EQ(counts[49], counts[0]);
}

TEST(BattlerSceneControllerTest, AFieldTapOpensThePartyOfTheNearestLivingCardWithinReach) {
  SceneWorld world(2, 2);
  platform::Node& eye = world.scene->CreateRoot("Eye");
  // The camera hangs 30 above the ground in the middle of the arena. Z is 0.5 because the two
  // points of each side lie at 0 and 1.
  eye.SetPosition({0, 30, 0.5F});
  eye.SetRotation(glm::angleAxis(glm::radians(90.0F), glm::vec3(1, 0, 0)));  // looking down
  auto& camera = eye.AddComponent<platform::Camera>();
  world.battle->_camera = &camera;
  world.battle->InitCards(2, 2, false);
  const auto info = SceneWorld::Info();
  std::vector<model::CardSnapshot> snapshots{MakeSnapshot(10, 100), MakeSnapshot(11, 0), MakeSnapshot(12, 50),
                                             MakeSnapshot(13, 50)};
  // Gives the slots the unit ids 501 to 504. The party widget must receive these and not the slot
  // index, so the two are kept clearly different.
  for (std::size_t i = 0; i < snapshots.size(); ++i) snapshots[i].CardID = static_cast<std::int32_t>(501 + i);
  world.battle->SetSnapshots(snapshots, {info, info, info, info}, false);

  std::vector<std::int32_t> opened;
  bool opens = true;
  // Turns a place on the ground into the screen position a player would tap and sends it through
  // the real click handler. Each call starts with fresh event data, so the returned flag says
  // whether this very tap was taken.
  auto tapAt = [&](glm::vec3 ground) {
    platform::PointerEventData data;
    const glm::vec3 screen = camera.WorldToScreenPoint(ground);
    data.position = {screen.x, screen.y};
    world.battle->OnCardClick(data);
    return data.used;
  };
  EXPECT_FALSE(tapAt({0, 0, 0})) << "between the sides nothing is in reach";
  // The callback notes each unit it is asked about, even when it refuses, so the list shows which
  // taps reached a card and the flag shows which were accepted.
  world.battle->PartyWidget = [&](std::int32_t unitId) {
    opened.push_back(unitId);
    return opens;
  };
  EXPECT_FALSE(tapAt({0, 0, 0}));
  // Slot 0 stands at z = 0, only 0.1 away, so unit 501 is opened.
  EXPECT_TRUE(tapAt({-10, 0, 0.1F}));
  // The fallen card's own place reaches its living neighbour one point away.
  EXPECT_TRUE(tapAt({-10, 0, 1}));
  // The opponent's points are at x = 10. This tap is about 0.22 from slot 3 and about 0.92 from
  // slot 2, so the nearer unit 504 is opened.
  EXPECT_TRUE(tapAt({10.2F, 0, 0.9F}));
  EXPECT_FALSE(tapAt({-10, 0, 2.2F})) << "past the reach of the last point";
  opens = false;
  EXPECT_FALSE(tapAt({10, 0, 1})) << "a unit with no party leaves the tap unused";
  // The fourth entry comes from the refused tap: the widget was asked about 504, but its false
  // answer left the event unused. The taps out of reach added nothing.
  EXPECT_EQ(opened, (std::vector<std::int32_t>{501, 501, 504, 504}));
  // Halfway between two living cards the earlier slot wins; a ray along the ground meets nothing.
  EXPECT_EQ(world.battle->SlotUnderRay(platform::Ray{{10, 5, 0.5F}, {0, -1, 0}}), 2U);
  EXPECT_EQ(world.battle->SlotUnderRay(platform::Ray{{10, 5, 0.5F}, {0, 0.0005F, 1}}), std::nullopt);

  opened.clear();
  platform::PointerEventData used;
  // The tap lands right on slot 3, which would reach the widget otherwise. An event that something
  // else has already used must be ignored, so the list stays empty.
  used.used = true;
  const glm::vec3 screen = camera.WorldToScreenPoint({10, 0, 1});
  used.position = {screen.x, screen.y};
  world.battle->OnCardClick(used);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace orvik::features::battler
