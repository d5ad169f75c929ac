/*
 * Checks that routines advance with the frames of a headless host through a component, or with the
 * ticks of a static editor executor. Count raises a counter once per step and never ends, so the
 * counter tells how many steps have run. The component runs the first step inside StartRoutine,
 * while the editor executor leaves it to the next Tick.
 */
#include "framework/routines/routine_executor.h"

#include <gtest/gtest.h>

#include "platform/host/headless_host.h"

namespace orvik::framework {
namespace {

generic::Steps Count(int* counter) {
  while (true) {
    ++*counter;
    co_yield generic::NextFrame{};
  }
}

TEST(RoutineExecutorTest, StepsItsRoutinesOncePerFrameAndSurvivesSceneLoads) {
  platform::HeadlessHost host;
  host.GetWorld().RegisterScene(
      "Level", [](platform::Scene& scene) { scene.CreateRoot("Executor").AddComponent<RoutineExecutor>(); });
  host.GetWorld().LoadScene("Level");
  auto* executor = host.GetWorld().FindObjectOfType<RoutineExecutor>();
  ASSERT_NE(executor, nullptr);

  int counter = 0;
  auto routine = executor->StartRoutine(Count(&counter));
  EXPECT_EQ(counter, 1);  // the first step runs inside the call
  host.RunFrames(2, 0.25);
  // One step from the start and one for each of the two frames.
  EXPECT_EQ(counter, 3);
  EXPECT_FLOAT_EQ(executor->ExecuteRoutineStep(), 0.25f);

  host.GetWorld().LoadScene("Level", platform::LoadMode::Single);
  // The first executor outlives the Single load and the loaded scene adds its own, hence two.
  EXPECT_EQ(host.GetWorld().FindObjectsOfType<RoutineExecutor>().size(), 2u);
  executor->StopRoutine(routine);
  host.RunFrames(1);
  EXPECT_EQ(counter, 3);
}

TEST(RoutineExecutorTest, GetOrCreateReusesAnyExecutorOnTheNode) {
  platform::HeadlessHost host;
  platform::Node& node = host.GetWorld().CreateScene("S").CreateRoot("N");
  generic::IRoutineExecutor& first = RoutineExecutorComponent::GetOrCreate(node);
  // Comparing addresses shows that the second call found the first executor instead of adding
  // another.
  EXPECT_EQ(&RoutineExecutorComponent::GetOrCreate(node), &first);
  EXPECT_EQ(node.ComponentCount(), 1u);
}

}  // namespace
}  // namespace orvik::framework

namespace orvik::framework {
namespace {

TEST(EditorRoutineExecutorTest, StartsWithoutRunningAndStopsWithoutBreaking) {
  int counter = 0;
  auto routine = EditorRoutineExecutor::Start(Count(&counter));
  EXPECT_EQ(counter, 0);
  EditorRoutineExecutor::Tick();
  EXPECT_EQ(counter, 1);
  EditorRoutineExecutor::Stop(routine);
  // Stop takes the caller's handle by reference and clears it.
  EXPECT_EQ(routine, nullptr);
  EditorRoutineExecutor::Tick();
  EXPECT_EQ(counter, 1);
}

}  // namespace
}  // namespace orvik::framework
