// A league round of four cards against four played on the game's own card template: every card
// strikes once, frame by frame at 60 frames a second, and the same round skipped to its end in one call.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle_engine/ability_results.h"
#include "engine/fx/prefab_fx.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_text.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/install.h"
#include "features/battler/scene/battler_scene_controller_base.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/card_data.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"

namespace {

using namespace orvik;
using features::battler::BattlerCard;
using features::battler::BattlerCardAttackAction;
using features::battler::CardList;
using features::battler::SnapshotType;

// Field builds eight cards in a headless world and plays one warm-up round; both benchmarks then
// reset the cards and play the same round again. Round is a coroutine that yields one card's
// attack after another. The first benchmark starts it on the scene's runner, which moves only when
// the host advances a frame and calls the scene's Update. The second makes a routine of its own
// and runs it to the end with no frames in between. Content is read from ORVIK_SOURCE_DIR, or from
// the working directory if that is not set.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// The same health goes into the config, the card data and the snapshot, so the card starts at its
// full value wherever it is read from.
model::CardSnapshot Snapshot(std::int32_t id, std::int64_t hp) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(id);
  config->SetCardType(battle_engine::CardType::Hero);
  config->Set(battle_engine::StatType::HP, hp);
  auto data = std::make_shared<model::CardData>();
  data->SetConfig(config);
  data->CountValue = 1;
  data->HpValue = hp;
  model::CardSnapshot snapshot(data);
  snapshot.HpValue = hp;
  snapshot.CountValue = 1;
  return snapshot;
}

// A single physical hit on the card at position `target`, wrapped as the result that an attack
// action takes.
battle_engine::AbilityResultPtr Attack(std::int32_t target, std::int64_t hp) {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = target;
  hit->Hp = hp;
  battle_engine::Attack attack;
  attack.Source = battle_engine::StatType::ATK;
  return std::make_shared<battle_engine::PhysicalAttackResult>(attack, hit, std::nullopt);
}

// The battle scene's part that matters here: pooled effects and rising texts, routines stepped by the
// frame loop.
class Scene final : public features::battler::BattlerSceneControllerBase {
 public:
  generic::RoutineRunner runner;
  engine::IPoolManager* pool = nullptr;
  // The interface is const but callers need a runner they can change. The cast is valid because
  // the scene is created as a non-const component.
  generic::IRoutineExecutor* RoutineExecutor() const override {
    return const_cast<generic::RoutineRunner*>(&runner);
  }
  engine::IPoolManager* PoolManager() const override { return pool; }
  // Effects are not skipped and the setter is ignored, so the effects' cost stays in the
  // measurement.
  bool SkipEffects() const override { return false; }
  void SetSkipEffects(bool) override {}
  features::battler::IBattlerLocation* GetLocation() const override { return nullptr; }
  // The only place where this scene's routines move: without a host frame a started round stands
  // still.
  void Update(const platform::FrameTime&) override { runner.Step(); }
  void OnDestroy() override { runner.StopAll(); }
};

struct Field {
  // The library is built from the host's world, so the host has to be declared before it.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  std::unique_ptr<engine::PoolManager> pool;
  Scene* scene = nullptr;
  std::unique_ptr<features::battler::ClearableRoutineExecutorWrapper> executor;
  CardList cards;

  Field() {
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    features::battler::InstallComponents(platform::ComponentRegistry::Global());
    platform::Scene& scene = host.GetWorld().CreateScene("Battle");
    platform::Node& sceneNode = scene.CreateRoot("Scene");
    // The local `scene` is the platform's scene and hides the member of the same name, hence
    // `this->` throughout the constructor.
    this->scene = &sceneNode.AddComponent<Scene>();
    pool = std::make_unique<engine::PoolManager>(&host.GetWorld());
    this->scene->pool = pool.get();
    this->scene->_root = orvik::generic::Ref<platform::Node>(&sceneNode.AddChild("Texts"));
    // The library hands out a const template while the field wants a mutable pointer; the text
    // prototype still belongs to the library.
    this->scene->_text = const_cast<features::battler::BattlerCardText*>(
        library.Get("battle/card_text").GetComponent<features::battler::BattlerCardText>());
    executor = std::make_unique<features::battler::ClearableRoutineExecutorWrapper>(this->scene->runner);
    for (int i = 0; i < 8; ++i) {
      platform::Node& point = scene.CreateRoot("Point");
      // Cards 0 to 3 stand at x = -4 and 4 to 7 at x = 4, three units apart in height: card 5 is
      // at (4, 3, 0), level with card 1.
      point.SetPosition({i < 4 ? -4.0F : 4.0F, static_cast<float>(i % 4) * 3, 0});
      auto* card = library.Instantiate("battle/card", &point).GetComponent<BattlerCard>();
      // The index is also the card's place in `cards`, and Round aims its attacks by the same
      // numbers.
      card->Initialize(i);
      card->EffectExecutor = executor.get();
      // The closures below outlive this loop pass, so they copy the scene's pointer instead of
      // referring to a local.
      Scene* owner = this->scene;
      card->GetEffectInstanceFunc = [owner, card](const features::battler::EffectTemplate& t) {
        return owner->GetActionEffectInstance(card, t);
      };
      card->OnHit.Please(true, generic::Handler<BattlerCard*, features::battler::CardHit>::Closure(
                                   owner, [owner](BattlerCard* c, features::battler::CardHit hit) {
                                     owner->CardHit(c, hit);
                                   }));
      cards.emplace_back(card);
    }
    // One round first, so that the pool holds its effects and texts as it does in a battle.
    Reset();
    auto round = this->scene->StartRoutine(Round(cards));
    while (!round->IsFinished()) host.Advance(1.0 / 60);
    // The round ends before its last texts and effects do; two more seconds let them go back to
    // the pool.
    host.Advance(2);
  }

  // Puts every card back to 1000 health, so that each round starts from the same state and not
  // from the last round's hits.
  void Reset() {
    for (const auto& card : cards)
      card->SetData(Snapshot(100 + card->Id, 1000), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  }

  // The list is taken by value because a coroutine outlives the call that makes it; the copy lives
  // in its frame, where a reference could be left dangling.
  static generic::Steps Round(CardList cards) {
    for (std::int32_t i = 0; i < 8; ++i) {
      auto* action = cards[static_cast<std::size_t>(i)]->GetAction<BattlerCardAttackAction>(0);
      // The attack is prepared only when the loop reaches its card. Card 1 strikes 5 and card 5
      // strikes 1; the hits carry 900 for card 0 down to 200 for card 7, so none brings a card to
      // zero.
      co_yield action->Play(false,
                            action->SourceInitialize(Attack((i + 4) % 8, 1000 - 100 * (i + 1)), cards));
    }
  }
};

void BM_RoundOfFourAgainstFourAtSixtyFrames(benchmark::State& state) {
  Field field;
  double cpuSeconds = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Resetting the cards is kept out of both the benchmark's time and the CPU clock started
    // below.
    field.Reset();
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    auto round = field.scene->StartRoutine(Field::Round(field.cards));
    // Counts the frames that the round takes, since its length comes from the routines and is not
    // fixed here.
    while (!round->IsFinished()) {
      field.host.Advance(1.0 / 60);
      ++frames;
    }
    cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }
  // Frames are averaged per round, while the CPU time is spread over all frames: 0.03 s over 150
  // frames would give 200 microseconds each.
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpuSeconds * 1e6 / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_RoundOfFourAgainstFourAtSixtyFrames)->Unit(benchmark::kMillisecond);

void BM_RoundSkippedToItsEndInOneCall(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    state.PauseTiming();
    field.Reset();
    state.ResumeTiming();
    auto round = generic::Routine::Make(Field::Round(field.cards));
    // No frame passes inside this call, so only the round's own steps are timed.
    generic::RoutineExecute::RunToEnd(*round);
    state.PauseTiming();
    field.host.Advance(2);  // the texts and effects it left rise and go back
    // Timing has to be running again at the end of the pass, because the next one opens by pausing
    // it.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoundSkippedToItsEndInOneCall)->Unit(benchmark::kMicrosecond);

}  // namespace
