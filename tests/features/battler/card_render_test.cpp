/*
 * Draws battle cards from the game's own templates on a real field, in portrait and landscape, and
 * saves the pictures for viewing. SetUp loads the art and a field, Place stands a card on one of
 * its points, and Save draws the world and checks that the place of each listed card falls inside
 * the picture. Tests that play actions call StartScene before Place, since Place ties a card to
 * the scene's effects and texts only when the scene exists. They then advance the host's time in
 * steps and check how far the action has got.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle_engine/ability_results.h"
#include "card_fixture.h"
#include "engine/fx/prefab_fx.h"
#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/card_text.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/animated_sequence.h"
#include "features/battler/install.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/scene/battler_scene_controller_base.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardStatusMask;
using battle_engine::CardType;
using battle_engine::Effect;
using testing::MakeSnapshot;

// A battle scene over the test's field: pooled effects and rising texts, its routines stepped by the
// frame loop through a component of its own.
class RenderScene final : public BattlerSceneControllerBase {
 public:
  generic::RoutineRunner runner;
  // Both pointers are borrowed and stay null until StartScene fills them; the pool belongs to the
  // test and the location to the factory's field.
  engine::IPoolManager* pool = nullptr;
  IBattlerLocation* location = nullptr;
  generic::IRoutineExecutor* RoutineExecutor() const override {
    // The accessor is const but hands out a runner that must start routines, hence the cast.
    return const_cast<generic::RoutineRunner*>(&runner);
  }
  engine::IPoolManager* PoolManager() const override { return pool; }
  // Effects are played in full here and a request to skip them is ignored, so the timings the
  // tests check hold.
  bool SkipEffects() const override { return false; }
  void SetSkipEffects(bool) override {}
  IBattlerLocation* GetLocation() const override { return location; }
  void Update(const platform::FrameTime&) override { runner.Step(); }
  void OnDestroy() override { runner.StopAll(); }
};

// A league battle's field with four cards a side, drawn from the game's own templates in both
// orientations: what a player sees between two hits.
class CardRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  // True gives a landscape screen of 1280 by 720, false a portrait one of 720 by 1280. Component
  // types are registered here, before SetUp builds any node from the library.
  CardRenderTest() : host(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library.LoadTheme();
  }

  void SetUp() override {
    // The skip stands in SetUp because GoogleTest then leaves out the test body as well, and
    // because its skip and ASSERT macros cannot be used in a constructor.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()));
    // The sprite sources are loaded once for the whole process. The flag turns true only on
    // success, so after a failed load the next test tries again.
    static bool artLoaded = false;
    const auto art = ui::testing::ContentRoot().parent_path() / "build/test/content_server/art";
    if (!artLoaded) artLoaded = gui::SpriteSources::Load(ui::testing::ContentRoot(), art).Ok();
    platform::Scene& scene = host.GetWorld().CreateScene("Battle");
    platform::Node& root = scene.CreateRoot("Battle");
    platform::Node& cameraNode = root.AddChild("Camera");
    camera = &cameraNode.AddComponent<platform::Camera>();
    camera->background = platform::ParseColor("#0c0a10").value();
    factory = &root.AddComponent<BattlerLocationFactory>();
    factory->_battlerLocations = {{{0}, "Arena", nullptr}};
    // The loader is shared by the whole class and captures this test's library, so each SetUp sets
    // it anew before a field is loaded. The name Arena becomes the template
    // battle/locations/Arena.
    BattlerLocationFactory::TemplateLoader = [this](const std::string& name) -> const platform::Node* {
      return &library.Get("battle/locations/" + name);
    };
    factory->Initialize(&root.AddChild("Location"), camera);
    factory->LoadBattlerLocation();
    ASSERT_NE(factory->Location.Get(), nullptr);
    const glm::vec2 size(host.ScreenSize());
    // The field is laid out by width over height: about 1.78 in landscape and 0.5625 in portrait.
    // This needs the location that the load above has just made.
    factory->Location->SetPositions(size.x / size.y);
  }

  // Slots run through the own side's points and on into the opponent's. With four own points, slot
  // 3 is the last of them and slot 4 becomes the opponent's point 0. The slot must be less than
  // the points of both sides together, as the index is used unchecked.
  BattlerCard& Place(int slot, const model::CardSnapshot& snapshot, const std::string& icon,
                     const std::string& frame, const std::string& avatar = "") {
    BattlerLocation& location = *factory->Location;
    const auto& own = location.OwnSide()->CardPoints();
    const bool mine = slot < static_cast<int>(own.size());
    const BattlerCardPoint& point =
        mine ? own[slot] : location.OpponentSide()->CardPoints()[slot - own.size()];
    platform::Node& node = library.Instantiate("battle/card", point.Root.Get());
    auto* card = node.GetComponent<BattlerCard>();
    card->Initialize(slot);
    card->SetScale(!mine, point.Scale, false);
    model::HeroFrameData frameData;
    // The same snapshot is set as both the shown and the target state, so the card starts with
    // nothing left to animate between them.
    frameData.FrameSpriteName = frame;
    card->SetData(snapshot, CardInfo::FromData(nullptr, icon, avatar, frameData),
                  {SnapshotType::Animated, SnapshotType::Target});
    // Without a scene the card is only drawn. With one it gets the shared executor, takes its
    // effects from the scene and reports its hits to it, so StartScene has to come before Place in
    // a test that plays actions.
    if (scene != nullptr) {
      card->EffectExecutor = executor.get();
      card->GetEffectInstanceFunc = [this, card](const EffectTemplate& t) {
        return scene->GetActionEffectInstance(card, t);
      };
      card->OnHit.Please(true, generic::Handler<BattlerCard*, CardHit>::Closure(
                                   [this](BattlerCard* c, CardHit hit) { scene->CardHit(c, hit); }));
    }
    return *card;
  }

  // Two frames run before the picture is taken, and they step the scene's routines too, so saving
  // in the middle of an action moves it on slightly. A failed ASSERT in here ends only Save; the
  // calling test goes on.
  void Save(const std::string& name) {
    host.RunFrames(2);
    platform::Renderer renderer;
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(host.ScreenSize()));
    auto image = view.Capture(renderer, host.ScreenSize(), 0, platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok());
    // Every card stands inside the picture: its portrait covers the middle of its place.
    for (BattlerCard* card : cards) {
      // The check uses the card's initial position, not its present one, so a card that is lunging
      // or hidden is still judged by its place on the field.
      const glm::vec3 screen = camera->WorldToScreenPoint(card->InitialPosition());
      EXPECT_GT(screen.x, 0);
      EXPECT_LT(screen.x, host.ScreenSize().x);
      EXPECT_GT(screen.y, 0);
      EXPECT_LT(screen.y, host.ScreenSize().y);
    }
    // The suffix keeps the two orientations from writing over each other's picture.
    platform::testing::SaveForViewing(image.Value(), name + (GetParam() ? "_landscape" : "_portrait"));
  }

  // The scene that hands out effects, for the tests that play actions.
  void StartScene() {
    // Needs the field from SetUp, and keeps the location standing at this moment: a field loaded
    // later does not reach the scene by itself.
    platform::Node& node = host.GetWorld().ActiveScene().CreateRoot("Scene");
    scene = &node.AddComponent<RenderScene>();
    pool = std::make_unique<engine::PoolManager>(&host.GetWorld());
    scene->pool = pool.get();
    scene->location = factory->Location.Get();
    scene->_root = generic::Ref<platform::Node>(&node.AddChild("Texts"));
    // The library gives out its templates as const, while the scene's field wants a plain pointer,
    // hence the cast.
    scene->_text =
        const_cast<BattlerCardText*>(library.Get("battle/card_text").GetComponent<BattlerCardText>());
    // Built on the runner inside the scene component, so it can only be made once that component
    // exists.
    executor = std::make_unique<ClearableRoutineExecutorWrapper>(scene->runner);
  }

  // The host is declared first and so destroyed last. The library is built on its world, and the
  // executor and the pool are gone before the world that holds the scene and its runner.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ui::testing::ContentRoot()};
  RenderScene* scene = nullptr;
  std::unique_ptr<engine::PoolManager> pool;
  std::unique_ptr<ClearableRoutineExecutorWrapper> executor;
  platform::Camera* camera = nullptr;
  BattlerLocationFactory* factory = nullptr;
  std::vector<BattlerCard*> cards;
};

TEST_P(CardRenderTest, FourAgainstFourWithHurtBuffedStackedAndStatusCards) {
  // The cards cover the bar's cases: 310 left of 800, a maximum raised from 1800 to 2400 with 2100
  // left, and further down one lowered from 1000 to 700 with 650 left.
  auto hurt = MakeSnapshot(1001, 800);
  hurt.HpValue = 310;
  auto buffed = MakeSnapshot(1002, 1800);
  buffed.Stats->Set(battle_engine::StatType::HP, 2400);
  buffed.HpValue = 2100;
  buffed.ProcChanse = 0.15;
  auto stack = MakeSnapshot(1003, 120, 5, CardType::Unit);
  stack.HpValue = 430;
  auto strong = MakeSnapshot(1004, 950);
  strong.StatusValue = CardStatusMask::Strong;
  strong.Effects = std::make_shared<const battle_engine::EffectList>(battle_engine::EffectList{Effect::Burn});
  auto silenced = MakeSnapshot(2001, 1400);
  silenced.StatusValue = CardStatusMask::Silent;
  silenced.Effects = std::make_shared<const battle_engine::EffectList>(
      battle_engine::EffectList{Effect::Poison, Effect::Stun});
  auto debuffed = MakeSnapshot(2002, 1000);
  debuffed.Stats->Set(battle_engine::StatType::HP, 700);
  debuffed.HpValue = 650;
  auto full = MakeSnapshot(2003, 1100);
  auto dead = MakeSnapshot(2004, 900);
  cards = {
      &Place(0, hurt, "hero_1", "portrait-epic"),       &Place(1, buffed, "hero_2", "portrait-rare"),
      &Place(2, stack, "hero_3", "portrait-common"),    &Place(3, strong, "hero_4", "portrait-legendary"),
      &Place(4, silenced, "hero_5", "portrait-mythic"), &Place(5, debuffed, "hero_6", "portrait-uncommon"),
      &Place(6, full, "hero_7", "portrait-rare"),       &Place(7, dead, "hero_8", "portrait-epic")};
  // 430 points at 120 a unit would be three whole units and part of a fourth, yet the counter
  // reads 5: it follows the count the snapshot was given and is not worked out from the hit
  // points.
  EXPECT_EQ(cards[2]->HitPoints()->_counterText->Text(), "5");
  EXPECT_TRUE(cards[2]->HitPoints()->_counterRoot->ActiveSelf());
  // A card with a count of one shows no counter.
  EXPECT_FALSE(cards[0]->HitPoints()->_counterRoot->ActiveSelf());
  // The text gives the hit points left, not the maximum of 2400.
  EXPECT_EQ(cards[1]->HitPoints()->_text->Text(), "2100");
  // The last card falls, and its place stays empty.
  cards[7]->Hit(0, BattlerConstants::DefaultCount, SnapshotType::Animated, true,
                battle_engine::HitResultType::Damaged, Effect::None, std::nullopt);
  // The hidden card stays in the list, so Save still checks that its empty place is inside the
  // picture.
  cards[7]->Hide();
  Save("battle_cards");
}

// A hero whose row names an animated avatar, which the field cannot play, shows its icon; an avatar
// that is a picture shows in its place.
TEST_P(CardRenderTest, AnAnimatedAvatarLeavesTheCardItsIcon) {
  cards = {&Place(0, MakeSnapshot(1001, 800), "hero_20", "portrait-rare", "hero_20_anim"),
           &Place(4, MakeSnapshot(2001, 800), "hero_1", "portrait-rare", "hero_2")};
  EXPECT_EQ(cards[0]->Portrait()->IconName(), "hero_20");
  // This card was given hero_1 as its icon, so hero_2 can only have come from the avatar.
  EXPECT_EQ(cards[1]->Portrait()->IconName(), "hero_2");
  Save("battle_card_avatars");
}

TEST_P(CardRenderTest, AStrikeLungesSparksOnTheStruckCardAndRaisesItsDamage) {
  StartScene();
  cards = {&Place(0, MakeSnapshot(1001, 800), "hero_1", "portrait-epic"),
           &Place(4, MakeSnapshot(2001, 1400), "hero_5", "portrait-mythic")};
  // An action finds cards by their position in this list, so empty references fill places 1 to 3
  // and the struck card stands at index 4, matching both its slot and the hit's CardPos.
  const CardList list{generic::Ref<BattlerCard>(cards[0]), generic::Ref<BattlerCard>(),
                      generic::Ref<BattlerCard>(), generic::Ref<BattlerCard>(),
                      generic::Ref<BattlerCard>(cards[1])};
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = 4;
  // This is what the struck card has left, not the damage: it falls from 1400 to 1150, a loss of
  // 250.
  hit->Hp = 1150;
  battle_engine::Attack attack;
  attack.Source = battle_engine::StatType::ATK;
  auto result = std::make_shared<battle_engine::PhysicalAttackResult>(attack, hit, std::nullopt);
  auto* action = cards[0]->GetAction<BattlerCardAttackAction>(0);
  ASSERT_NE(action, nullptr);
  auto playback = action->SourceInitialize(result, list);
  // The look of an ATK hit: the lunge out and back, and the spark on the struck card.
  EXPECT_FLOAT_EQ(action->GetDuration(*playback, 0), 0.32F * 2 + 0.35F);
  scene->StartRoutine(action->Play(false, playback));
  // The whole strike takes 0.99 seconds, so at 0.3 it is still under way, but the hit has already
  // landed: the points have dropped, one text is rising and an effect is out of the pool.
  host.Advance(0.3);
  EXPECT_EQ(cards[1]->Hp(), 1150);
  EXPECT_EQ(scene->ShownTextCount(), 1U);
  EXPECT_FALSE(scene->Popped().empty());
  Save("battle_strike");
  // Well past the end of the strike, the text must be gone and the attacker back on its own place.
  host.Advance(3);
  EXPECT_EQ(scene->ShownTextCount(), 0U);
  EXPECT_NEAR(glm::distance(cards[0]->CardTransform().Position(), cards[0]->InitialPosition()), 0, 1e-3);
}

// The active node of that name in the battle, or none.
platform::Node* Shown(platform::World& world, const std::string& name) {
  // The first match in the order of the walk wins; the walk goes on but later nodes of the same
  // name are passed over. Pooled nodes that have been switched off are not found, which lets the
  // callers use a null result as proof that an effect is over.
  platform::Node* found = nullptr;
  world.ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
    if (found == nullptr && node.Name() == name) found = const_cast<platform::Node*>(&node);
  });
  return found;
}

TEST_P(CardRenderTest, ASpellFliesAnOrbToTheStruckCardAndBurstsThereFrameByFrame) {
  StartScene();
  cards = {&Place(0, MakeSnapshot(1001, 800), "hero_1", "portrait-epic"),
           &Place(4, MakeSnapshot(2001, 1400), "hero_5", "portrait-mythic")};
  const CardList list{generic::Ref<BattlerCard>(cards[0]), generic::Ref<BattlerCard>(),
                      generic::Ref<BattlerCard>(), generic::Ref<BattlerCard>(),
                      generic::Ref<BattlerCard>(cards[1])};
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = 4;
  hit->Hp = 1150;
  battle_engine::Attack attack;
  // Only the source stat differs from the strike above, and it alone turns the lunge into a spell.
  attack.Source = battle_engine::StatType::WIS;
  auto result = std::make_shared<battle_engine::PhysicalAttackResult>(attack, hit, std::nullopt);
  auto* action = cards[0]->GetAction<BattlerCardAttackAction>(0);
  ASSERT_NE(action, nullptr);
  auto playback = action->SourceInitialize(result, list);
  // The look of a WIS hit: the orb's flight, then the burst on the struck card; the caster stays put.
  EXPECT_FLOAT_EQ(action->GetDuration(*playback, 0), 0.4F + 0.45F);
  scene->StartRoutine(action->Play(false, playback));
  // Halfway through the flight of 0.4 seconds, before anything can land.
  host.Advance(0.2);
  platform::Node* orb = Shown(host.GetWorld(), "Orb");
  ASSERT_NE(orb, nullptr);
  const glm::vec3 from = cards[0]->InitialPosition();
  const glm::vec3 to = cards[1]->InitialPosition();
  // The orb's offset is projected on the line between the two cards and divided by that line's
  // squared length, giving 0 at the caster and 1 at the target. A sideways curve in the flight
  // does not change the result, and the wide bounds of 0.2 and 0.95 leave room for easing.
  const float along = glm::dot(orb->Position() - from, to - from) / glm::dot(to - from, to - from);
  EXPECT_GT(along, 0.2F) << "the orb is on its way";
  EXPECT_LT(along, 0.95F);
  EXPECT_NEAR(glm::distance(cards[0]->CardTransform().Position(), from), 0, 1e-3);
  EXPECT_EQ(cards[1]->Hp(), 1400) << "nothing lands before the orb";
  Save("battle_spell_flight");
  // About 0.55 seconds in all: past the flight's 0.4, so the hit has landed, and short of 0.85, so
  // the burst is still playing.
  host.Advance(0.35);
  EXPECT_EQ(cards[1]->Hp(), 1150);
  platform::Node* ring = Shown(host.GetWorld(), "Ring");
  ASSERT_NE(ring, nullptr);
  auto* sequence = ring->GetComponent<AnimatedSequence>();
  ASSERT_NE(sequence, nullptr);
  EXPECT_TRUE(sequence->IsPlaying());
  auto* sprite = ring->GetComponent<platform::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->textureScale.x, 0.25F) << "one cell of the four by four sheet";
  Save("battle_spell_burst");
  // Past the longest an effect waits before it goes back.
  host.Advance(4);
  EXPECT_EQ(Shown(host.GetWorld(), "Orb"), nullptr) << "the orb is back in its pool";
  EXPECT_EQ(Shown(host.GetWorld(), "Ring"), nullptr);
}

// The fields the game's battle scene lists for a week's boss siege, a lair's siege and the labyrinth
// hold every card those battles field, and each stands inside the picture.
TEST_P(CardRenderTest, TheBossSiegeLairAndLabyrinthFieldsHoldTheirFullSides) {
  // The lists are read from the battle scene's template without building the scene, and copied
  // into the test's own factory, so the fields tested are those the game lists. The search takes
  // in inactive nodes, so the factory is found even if its node is switched off.
  const auto* listed = library.Get("battle/scene")
                           .GetComponentInChildren<BattlerLocationFactory>(platform::Search::IncludeInactive);
  ASSERT_NE(listed, nullptr);
  factory->_siegeLocations = listed->_siegeLocations;
  factory->_lairSiegeLocations = listed->_lairSiegeLocations;
  factory->_labyrinthLocations = listed->_labyrinthLocations;
  struct Battle {
    std::string name;
    std::function<void()> load;
    int own;
    int opponents;
  };
  // The last two numbers are how many cards each side fields. A field may offer more places than
  // that, but not fewer.
  const std::vector<Battle> battles = {
      {"boss_siege", [this] { factory->LoadLocation(1); }, 6, 5},
      {"lair_siege", [this] { factory->LoadLocation(8000); }, 6, 5},
      {"labyrinth", [this] { factory->LoadLabyrinthLocation(); }, 12, 10},
  };
  for (const Battle& battle : battles) {
    SCOPED_TRACE(battle.name);
    // The id from before the load is kept to show that it changes; otherwise the checks below
    // could pass on the field left from the previous battle.
    const std::int32_t shown = factory->LocationID;
    battle.load();
    ASSERT_NE(factory->LocationID, shown) << "no field of its own";
    // Taken again after each load, since a reference to the former field would not follow the
    // factory to the new one.
    BattlerLocation& location = *factory->Location;
    const glm::vec2 size(host.ScreenSize());
    location.SetPositions(size.x / size.y);
    ASSERT_GE(location.OwnSide()->CardPoints().size(), static_cast<std::size_t>(battle.own));
    ASSERT_GE(location.OpponentSide()->CardPoints().size(), static_cast<std::size_t>(battle.opponents));
    // Opponents' slots start after all the own places, not after the cards standing there: with 8
    // places and 6 cards the first opponent takes slot 8, as slot 6 would still be on the own
    // side.
    const int ownPlaces = static_cast<int>(location.OwnSide()->CardPoints().size());
    // Save must check only the cards of the field now shown.
    cards.clear();
    // The eight portraits repeat, so slot 8 shows hero_1 again. The opponents start three further
    // on, their first card showing hero_4 and their sixth hero_1.
    for (int slot = 0; slot < battle.own; ++slot)
      cards.push_back(&Place(slot, MakeSnapshot(1001 + slot, 900), "hero_" + std::to_string(1 + slot % 8),
                             "portrait-rare"));
    for (int slot = 0; slot < battle.opponents; ++slot)
      cards.push_back(&Place(ownPlaces + slot, MakeSnapshot(2001 + slot, 1200),
                             "hero_" + std::to_string(1 + (slot + 3) % 8), "portrait-epic"));
    Save("battle_field_" + battle.name);
  }
}

// Each test runs twice, first in portrait and then in landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, CardRenderTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::features::battler
