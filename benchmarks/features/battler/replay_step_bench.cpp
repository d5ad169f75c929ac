// A step of a realm battle watched as a replay, fifteen cards against fifteen: the rewinder's jump sets
// every card to the step's start and plays the step's round, every card striking once, to its end in
// one call, as the replay does when the player moves the slider.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "engine/fx/prefab_fx.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/card_text.h"
#include "features/battler/controller/battler_round_playback.h"
#include "features/battler/install.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/routine.h"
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
using features::battler::BattlerSceneController;

// Plays a thirty-card round through the battle's scene controller and its round playback. Field
// prepares an arena with two sides, loads it as the location, creates the cards and plays one
// round frame by frame as a warm-up. Each timed step then calls Reset, raises SkipTime and runs
// the battle routine within one call. Reset sets SkipTime back to zero, so raising it has to come
// after. The frames that clear away leftover effects run with the timing paused.
constexpr std::int32_t kSide = 15;
// Positions 0 to 14 are one side and 15 to 29 the other; Round and Reset both count through them
// in this order.
constexpr std::int32_t kCards = kSide * 2;

// An unset variable gives a null pointer, which must not reach the path's constructor, so the
// working directory takes its place.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// Health is written to the config, the data and the snapshot alike, and the count is one, so each
// card starts whole.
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

// Every card strikes the card facing it once.
battle_engine::RoundResult Round() {
  std::vector<battle_engine::RoundContentPtr> contents;
  for (std::int32_t i = 0; i < kCards; ++i) {
    auto hit = std::make_shared<battle_engine::HitResult>();
    // Adding half the cards and wrapping around gives the card opposite: 3 strikes 18, and 18
    // strikes (18 + 15) % 30 = 3.
    hit->CardPos = (i + kSide) % kCards;
    // Runs from 980 for the first attacker to 400 for the last, so no card falls and all thirty
    // strikes are played.
    hit->Hp = 1000 - 20 * (i + 1);
    battle_engine::Attack attack;
    attack.Source = battle_engine::StatType::ATK;
    // The attacker's position comes first, followed by a list with its one result.
    contents.push_back(std::make_shared<battle_engine::AttackResult>(
        i, battle_engine::AbilityResultList{
               std::make_shared<battle_engine::PhysicalAttackResult>(attack, hit, std::nullopt)}));
  }
  return battle_engine::RoundResult(std::move(contents));
}

// The routines of the scene stepped by the frame loop.
class Stepper final : public platform::Component {
 public:
  generic::RoutineRunner runner;
  // Routines started on this runner need host frames to move. The warm-up round uses it; the timed
  // step does not.
  void Update(const platform::FrameTime&) override { runner.Step(); }
  void OnDestroy() override { runner.StopAll(); }
};

// The playback is built on the controller, which lives in the host's world, so it is declared
// after the host and destroyed before it.
struct Field {
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  std::unique_ptr<engine::PoolManager> pool;
  Stepper* stepper = nullptr;
  BattlerSceneController* battle = nullptr;
  std::unique_ptr<features::battler::BattlerRoundPlayback> playback;

  Field() {
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    features::battler::InstallComponents(platform::ComponentRegistry::Global());
    platform::Scene& scene = host.GetWorld().CreateScene("Battle");
    platform::Scene& prototypes = host.GetWorld().CreateScene("Prototypes");
    platform::Node& arena = prototypes.CreateRoot("Arena");
    // The arena serves only as the source given to LoadLocation, so it is switched off before its
    // sides are added.
    arena.SetActive(false);
    // The return type is spelled out because a deduced one would drop the reference and copy the
    // component, and the arena needs the address of the one on the node.
    auto side = [&arena](const char* name, float x) -> features::battler::BattlerLocationSide& {
      platform::Node& node = arena.AddChild(name);
      node.SetPosition({x, 0, 0});
      auto& s = node.AddComponent<features::battler::BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      s._appearPoint = generic::Ref<platform::Node>(&node.AddChild("Appear"));
      for (int i = 0; i < kSide; ++i) {
        platform::Node& point = node.AddChild("Point");
        // Three columns lead away from the middle and five rows go up. Point 7 is in column 1 and
        // row 2, which is (-7, 6, 0) on the own side and (7, 6, 0) on the other.
        point.SetPosition(
            {x + static_cast<float>(i % 3) * (x > 0 ? 3 : -3), static_cast<float>(i / 3) * 3, 0});
        s._cardPoints.push_back({generic::Ref<platform::Node>(&point), 1});
      }
      return s;
    };
    auto& sides = arena.AddComponent<features::battler::BattlerLocationSides>();
    sides._ownSide = &side("Own", -4);
    sides._opponentSide = &side("Opponent", 4);
    arena.AddComponent<features::battler::BattlerLocation>()._sides = &sides;

    platform::Node& root = scene.CreateRoot("Battler");
    stepper = &root.AddComponent<Stepper>();
    pool = std::make_unique<engine::PoolManager>(&host.GetWorld());
    auto& factory = root.AddChild("Locations").AddComponent<features::battler::BattlerLocationFactory>();
    factory.Portrait = false;
    battle = &root.AddComponent<BattlerSceneController>();
    battle->_sceneRoot = generic::Ref<platform::Node>(&root.AddChild("SceneRoot"));
    battle->_root = generic::Ref<platform::Node>(&root.AddChild("Texts"));
    // The template comes as const and the field is mutable, so the cast bridges the two; the
    // library keeps ownership.
    battle->_text = const_cast<features::battler::BattlerCardText*>(
        library.Get("battle/card_text").GetComponent<features::battler::BattlerCardText>());
    battle->_locations = &factory;
    battle->_card = &library.Get("battle/card");
    battle->Pool = pool.get();
    battle->Executor = &stepper->runner;
    // The order counts: the controller is switched on, then gets its location, and then the cards,
    // as many on each side as the side has points.
    battle->Toggle(true);
    battle->LoadLocation(0, arena);
    battle->InitCards(kSide, kSide, false);
    playback = std::make_unique<features::battler::BattlerRoundPlayback>(*battle);
    // One step first, so that the pool holds its effects and texts as it does in a battle.
    Reset();
    // With SkipTime at zero from Reset, this round plays at its normal pace over many frames,
    // unlike the timed ones.
    auto round = stepper->runner.StartRoutine(playback->BattleRoutine({Round()}));
    while (!round->IsFinished()) host.Advance(1.0 / 60);
    host.Advance(2);
  }

  void Reset() {
    // One info without a config is shared by all thirty cards, as nothing in it differs between
    // them.
    const auto info = std::make_shared<features::battler::CardInfo>(nullptr, "", "", std::nullopt);
    std::vector<model::CardSnapshot> snapshots;
    for (std::int32_t i = 0; i < kCards; ++i) snapshots.push_back(Snapshot(100 + i, 1000));
    // Snapshots and infos are matched by index, so both lists must have kCards entries.
    battle->SetSnapshots(
        snapshots, std::vector<std::shared_ptr<const features::battler::ICardInfo>>(kCards, info), false);
    // Undoes the value that the benchmark sets, so that a round played after a plain Reset is not
    // skipped.
    playback->SkipTime = 0;
  }
};

void BM_ReplayStepOfThirtyCards(benchmark::State& state) {
  Field field;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    // Timed on purpose, since setting the cards to the step's start is part of the jump being
    // measured.
    field.Reset();
    field.playback->SkipTime = 1000;
    // Runs the routine directly and not on the stepper's runner, so no host frame is needed for it
    // to finish.
    auto round = generic::Routine::Run(field.playback->BattleRoutine({Round()}));
    benchmark::DoNotOptimize(round->IsFinished());
    cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.PauseTiming();
    // Lets the texts and effects of the skipped round play out, so that they do not pile up over
    // the iterations.
    field.host.Advance(2);
    state.ResumeTiming();
  }
  // CPU time only, without the two seconds of frames above: 0.5 s over 100 steps would read as 5
  // ms.
  state.counters["cpu_ms_per_step"] = cpuSeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplayStepOfThirtyCards)->Unit(benchmark::kMillisecond);

}  // namespace
