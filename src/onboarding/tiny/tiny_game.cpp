/*
 * Runs the placeholder game: waking makes it the current tutorial, its frame update steps the
 * routines it was given, and Init marks it finished at once. The scene installer puts it into the
 * scenes the host left unregistered.
 */
#include "onboarding/tiny/tiny_game.h"

#include "generic/routines/routine.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::onboarding {

TinyGame::~TinyGame() {
  // A newer game may already have taken these places, so they are cleared when they still point
  // here.
  if (_instance == this) _instance = nullptr;
  if (TinyTutorial::Current() == this) TinyTutorial::SetCurrent(nullptr);
}

platform::Node* TinyGame::Obj() const { return &OwnerNode(); }

// The placeholder has nothing to play: the player goes straight on to the game, as if he had left it.
void TinyGame::Init(const TinyInitData&) {
  _skipped = true;
  _completed = true;
}

void TinyGame::OnAwake() {
  _instance = this;
  TinyTutorial::SetCurrent(this);
}

void TinyGame::Update(const platform::FrameTime& time) {
  // Stored before the routines run, since ExecuteRoutineStep hands out this value.
  _frameTime = static_cast<float>(time.delta);
  OnUpdate();
}

std::shared_ptr<generic::IRoutine> TinyGame::StartRoutine(generic::Steps body) {
  auto routine = generic::Routine::Make(std::move(body));
  _routines.Add(routine);
  // The first step runs at once here; the overload below leaves a ready routine unadvanced.
  routine->MoveNext();
  return routine;
}

std::shared_ptr<generic::IRoutine> TinyGame::StartRoutine(std::shared_ptr<generic::IRoutine> routine) {
  if (routine) _routines.Add(routine);
  return routine;
}

void TinyGame::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  if (routine) _routines.Remove(routine.get());
}

void InstallOnboardingScenes(platform::World& world) {
  for (const char* name : {"TinyClicker", "Mindgame"}) {
    if (world.HasSceneBuilder(name)) continue;
    world.RegisterScene(
        name, [](platform::Scene& scene) { scene.CreateRoot("TinyGame").AddComponent<TinyGame>(); });
  }
}

}  // namespace orvik::onboarding
