/*
 * Defines how a Routine drives coroutine bodies. A body yields waits, nested bodies, parallel
 * routines, finally actions or a request to leave, and each MoveNext carries it on until something
 * has to be waited for, returning false when nothing is left to do. Nested bodies form levels that
 * are left innermost first. Routine::Run makes the first step at once, so logs are often checked
 * before any MoveNext. Time comes from a manual clock installed by the fixture, and the shared log
 * records the exact order of events.
 */
#include "generic/routines/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routines_set.h"

namespace orvik::generic {
namespace {

using Log = std::vector<std::string>;

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRoutineClock(&clock); }
  // The installed clock is a fixture member, so the global pointer must not outlive it.
  void TearDown() override { SetRoutineClock(nullptr); }
  ManualRoutineClock clock;
  Log log;
};

// Bodies are free functions taking the log by pointer, as a body's parameters are values.
Steps Frames(Log* log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log->push_back(name + std::to_string(i));
    co_yield NextFrame();
  }
  log->push_back(name + "end");
}

// The co_return is what makes this a coroutine; a body with no co_ keyword would be an ordinary
// function that returns no Steps.
Steps Nothing() { co_return; }

Steps Nested(Log* log) {
  log->push_back("outer");
  co_yield Nothing();
  co_yield Nothing();
  log->push_back("after nested");
  co_yield Frames(log, "in", 1);
  log->push_back("outer end");
}

TEST_F(RoutineTest, ABodyRunsUntilItYieldsAndNestedBodiesCostNoStep) {
  auto routine = Routine::Run(Frames(&log, "a", 1));
  EXPECT_EQ(log, (Log{"a0"}));
  EXPECT_TRUE(routine->IsStarted());
  EXPECT_FALSE(routine->IsFinished());
  // The step that reaches the end of the body already returns false; no further step is needed to
  // notice it.
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext());

  log.clear();
  auto nested = Routine::Run(Nested(&log));
  // Both empty bodies end inside the first step, so Run gets as far as the first frame wait of the
  // third nested body.
  EXPECT_EQ(log, (Log{"outer", "after nested", "in0"}));
  EXPECT_FALSE(nested->MoveNext());
  EXPECT_EQ(log.back(), "outer end");

  EXPECT_TRUE(Routine::Run(Nothing())->IsFinished());
  // A routine without a body has nothing to step.
  EXPECT_FALSE(Routine().MoveNext());
}

Steps WaitsThenLogs(Log* log, int which) {
  switch (which) {
    case 0:
      co_yield Wait::Seconds(0.0f);
      break;
    case 1:
      co_yield Wait::Counts(0);
      break;
    case 2:
      co_yield Wait::Null();
      break;
    case 3:
      co_yield Wait::Counts(1);
      break;
    case 4:
      co_yield Wait::Counts(3);
      break;
  }
  log->push_back("done");
}

TEST_F(RoutineTest, WaitsThatAreAlreadyOverCostNoStep) {
  struct Case {
    int which;
    int stepsAfterRun;
  };
  // Counts(n) holds for n checks and Run makes the first one. Counts(3) is therefore checked by
  // Run and steps one and two, and ends in step three.
  for (auto [which, expected] : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 3}}) {
    auto routine = Routine::Run(WaitsThenLogs(&log, which));
    int steps = 0;
    // The limit of ten turns a wait that never ends into a failed expectation instead of a hang.
    for (; !routine->IsFinished() && steps < 10; ++steps) routine->MoveNext();
    EXPECT_EQ(steps, expected) << "case " << which;
  }
}

Steps Level(Log* log, int depth) {
  // The action captures its values by copy, because it runs while the level is being left and not
  // at this yield.
  co_yield Finally::Action([log, depth] { log->push_back("first" + std::to_string(depth)); });
  co_yield Finally::Action([log, depth] { log->push_back("second" + std::to_string(depth)); });
  if (depth == 3) co_yield Exit::With(std::string("bye"));
  // Levels 1 and 2 are suspended here when level 3 exits, so neither reaches the line below.
  if (depth < 3) co_yield Level(log, depth + 1);
  log->push_back("unreachable" + std::to_string(depth));
}

TEST_F(RoutineTest, ExitLeavesEveryLevelRunningFinallyActionsInnermostFirst) {
  auto routine = Routine::Run(Level(&log, 1));
  EXPECT_TRUE(routine->IsFinished());
  // Levels unwind from 3 to 1, but within one level the actions run in the order they were
  // registered.
  EXPECT_EQ(log, (Log{"first3", "second3", "first2", "second2", "first1", "second1"}));
  EXPECT_EQ(RoutineExecute::GetExitValue<std::string>(*routine), "bye");
  // The exit value must be asked for by its exact type; text is not converted to a number.
  EXPECT_THROW(RoutineExecute::GetExitValue<int>(*routine), std::bad_any_cast);
}

Steps BreaksOut(Log* log) {
  co_yield Finally::Action([log] { log->push_back("inner finally"); });
  co_yield Break::With(7);
  log->push_back("unreachable");
}

// The break inside the nested body ends that body only, so this one resumes. Its own break then
// ends the outermost level, which is why the routine's exit value is 8 and not 7.
Steps BreakParent(Log* log) {
  co_yield BreaksOut(log);
  log->push_back("parent goes on");
  co_yield Break::With(8);
  log->push_back("unreachable");
}

TEST_F(RoutineTest, BreakLeavesOnlyTheYieldingLevel) {
  auto routine = Routine::Run(BreakParent(&log));
  EXPECT_EQ(log, (Log{"inner finally", "parent goes on"}));
  EXPECT_EQ(RoutineExecute::GetExitValue<int>(*routine), 8);
  // A routine that ended without a value gives the default of the requested type, while one still
  // running throws.
  EXPECT_EQ(RoutineExecute::GetExitValue<int>(*Routine::Run(Nothing())), 0);
  auto running = Routine::Run(Frames(&log, "x", 2));
  EXPECT_THROW(RoutineExecute::GetExitValue<int>(*running), std::runtime_error);
}

Steps WithParallel(Log* log, std::shared_ptr<IRoutine>* side) {
  *side = Routine::Make(Frames(log, "side", 2));
  co_yield Parallel::Start(*side);
  log->push_back("main");
  // This ends the body but not the parallel routine started above, which keeps the whole routine
  // alive.
  co_yield Exit();
}

TEST_F(RoutineTest, ARoutineRunsUntilItsParallelSubRoutinesHaveEnded) {
  std::shared_ptr<IRoutine> side;
  auto routine = Routine::Run(WithParallel(&log, &side));
  // Run advanced only the main body. The side routine is first stepped by the first MoveNext and
  // ends in the third, which is why exactly two calls return true.
  EXPECT_EQ(log, (Log{"main"}));
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"main", "side0", "side1", "sideend"}));
}

Steps Forever(Log* log, std::string name) {
  co_yield Finally::Action([log, name] { log->push_back(name + " finally"); });
  for (;;) co_yield NextFrame();
}

Steps MainWithSides(Log* log, std::shared_ptr<IRoutine>* stopped) {
  co_yield Finally::Action([log] { log->push_back("main finally"); });
  co_yield Parallel::Start(Forever(log, "kept"));
  *stopped = Routine::Make(Forever(log, "stopped"));
  co_yield Parallel::Start(*stopped);
  co_yield NextFrame();
  // Stopping detaches the routine without breaking it, so it stays unfinished and its finally
  // action does not run.
  co_yield Parallel::Stop(*stopped);
  co_yield Forever(log, "body");
}

TEST_F(RoutineTest, BreakPopsTheBodyThenBreaksParallelRoutinesButNotStoppedOnes) {
  std::shared_ptr<IRoutine> stopped;
  auto routine = Routine::Run(MainWithSides(&log, &stopped));
  // This step takes the body past the stop and into its last nested level. It also starts the kept
  // routine, whose finally action is registered only once its body runs.
  routine->MoveNext();
  routine->Break();
  // A second break must not run the finally actions again.
  routine->Break();
  EXPECT_EQ(log, (Log{"body finally", "main finally", "kept finally"}));
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(stopped->IsFinished());
  EXPECT_FALSE(routine->MoveNext());

  log.clear();
  Routine unstarted(Forever(&log, "never"));
  // The body has not run yet, so no finally action was registered and none is logged.
  unstarted.Break();
  EXPECT_TRUE(unstarted.IsFinished());
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, WaitsOnTheClocksAndOnConditions) {
  bool flag = false;
  auto until = Wait::Until([&] { return flag; });
  auto whileSet = Wait::While([&] { return !flag; });
  auto seconds = Wait::Seconds(1.0);
  auto scaled = Wait::ScaledSeconds(1.0f);
  float timerNow = 0;
  // This wait measures time with the function passed to it, so advancing the fixture's clock
  // leaves it waiting until timerNow reaches 2.
  auto timer = Wait::Seconds(2.0f, [&] { return timerNow; });
  EXPECT_TRUE(until.MoveNext());
  EXPECT_TRUE(whileSet.MoveNext());
  flag = true;
  EXPECT_FALSE(until.MoveNext());
  EXPECT_FALSE(whileSet.MoveNext());

  // Real time moves by 1.0 and scaled time by 0.5. The one-second real wait is over as soon as its
  // limit is reached, while the scaled one needs a second advance.
  clock.Advance(1.0, 0.5);
  EXPECT_FALSE(seconds.MoveNext());
  EXPECT_TRUE(scaled.MoveNext());
  clock.Advance(1.0, 0.5);
  EXPECT_FALSE(scaled.MoveNext());
  EXPECT_TRUE(timer.MoveNext());
  timerNow = 2;
  EXPECT_FALSE(timer.MoveNext());
}

TEST_F(RoutineTest, TimeoutEndsOnItsConditionOrItsTimeAndStopsAskingOnceTimeIsUp) {
  int asked = 0;
  bool answer = false;
  // The comma counts the question and then returns the answer, so the test can tell whether the
  // condition was consulted.
  auto wait = Wait::Timeout(1.0f, [&] { return ++asked, answer; });
  EXPECT_TRUE(wait.MoveNext());
  answer = true;
  EXPECT_FALSE(wait.MoveNext());
  answer = false;
  asked = 0;
  auto timed = Wait::Timeout(1.0f, [&] { return ++asked, answer; });
  // The time limit runs from the creation of the wait, not from its first check. It is tested
  // before the condition, which leaves asked at zero.
  clock.Advance(1.5);
  EXPECT_FALSE(timed.MoveNext());
  EXPECT_EQ(asked, 0);
}

TEST_F(RoutineTest, DropTimeEndsTimeWaitsOnly) {
  struct Case {
    const char* name;
    Wait wait;
    bool ends;
  };
  std::vector<Case> cases;
  cases.push_back({"seconds float", Wait::Seconds(5.0f), true});
  cases.push_back({"seconds double", Wait::Seconds(5.0), true});
  cases.push_back({"scaled float", Wait::ScaledSeconds(5.0f), true});
  cases.push_back({"scaled double", Wait::ScaledSeconds(5.0), true});
  cases.push_back({"timeout", Wait::Timeout(5.0f, [] { return false; }), true});
  cases.push_back({"timer", Wait::Seconds(5.0f, [] { return 0.0f; }), false});
  cases.push_back({"until", Wait::Until([] { return false; }), false});
  cases.push_back({"counts", Wait::Counts(5), false});
  // The flag is static and affects waits in every routine, so it has to be cleared again before
  // other tests run. A wait with its own timer function is not ended by it.
  Wait::DropTime = true;
  for (auto& c : cases) EXPECT_EQ(!c.wait.MoveNext(), c.ends) << c.name;
  Wait::DropTime = false;
}

TEST_F(RoutineTest, AllAnyAndSequenceCombineEnumerators) {
  // For empty lists, All is over at once, Any has nothing that could end it, and Sequence has no
  // first entry to advance.
  EXPECT_FALSE(Wait::All(std::vector<EnumeratorPtr>{}).MoveNext());
  EXPECT_TRUE(Wait::Any(std::vector<EnumeratorPtr>{}).MoveNext());
  EXPECT_THROW(Wait::Sequence(std::vector<EnumeratorPtr>{}).MoveNext(), std::out_of_range);

  // All lasts as long as its longest entry, here two checks, while Any below ends with its
  // shortest.
  auto all = Wait::All(Wait::Counts(1), Wait::Counts(2));
  EXPECT_TRUE(all.MoveNext());
  EXPECT_TRUE(all.MoveNext());
  EXPECT_FALSE(all.MoveNext());

  auto any = Wait::Any(Wait::Counts(1), Wait::Counts(5));
  EXPECT_TRUE(any.MoveNext());
  EXPECT_FALSE(any.MoveNext());

  // The next entry of a sequence is first advanced at the next check.
  auto sequence = Wait::Counts(0).Then(Wait::Counts(1));
  // The first check only finds Counts(0) over, the second spends the single count of the next
  // entry, and the third ends the sequence.
  EXPECT_TRUE(sequence.MoveNext());
  EXPECT_TRUE(sequence.MoveNext());
  EXPECT_FALSE(sequence.MoveNext());

  // A body inside a wait runs as a routine, so its own waits are honoured.
  auto withBody = Wait::All(Frames(&log, "b", 1), Routine::Make(Nothing()));
  EXPECT_TRUE(withBody.MoveNext());
  EXPECT_FALSE(withBody.MoveNext());
  EXPECT_EQ(log, (Log{"b0", "bend"}));
}

struct Done : IAsyncOperation {
  bool done = false;
  bool IsDone() const override { return done; }
};

Steps AwaitsOperation(Log* log, std::shared_ptr<Done> operation) {
  // The yielded pointer shares ownership of the operation, and so does the parameter kept in the
  // coroutine frame, so the operation lives while the body waits for it.
  co_yield operation;
  log->push_back("loaded");
}

TEST_F(RoutineTest, AnAsyncOperationIsWaitedForAndOneAlreadyDoneCostsNoStep) {
  auto operation = std::make_shared<Done>();
  auto routine = Routine::Run(AwaitsOperation(&log, operation));
  EXPECT_TRUE(log.empty());
  operation->done = true;
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"loaded"}));
  EXPECT_TRUE(Routine::Run(AwaitsOperation(&log, operation))->IsFinished());
}

Steps Throws(Log* log) {
  log->push_back("before");
  co_yield NextFrame();
  throw std::runtime_error("body failed");
}

Steps CatchesNothing(Log* log) {
  co_yield Throws(log);
  log->push_back("parent goes on");
}

TEST_F(RoutineTest, ABodyThatThrewIsNeverResumed) {
  auto routine = Routine::Run(CatchesNothing(&log));
  // The exception passes through the routine to whoever steps it and leaves the routine
  // unfinished. The next step drops the failed body and resumes its parent, which logs and ends.
  EXPECT_THROW(routine->MoveNext(), std::runtime_error);
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"before", "parent goes on"}));
}

// Bodies that are member functions use the component through a bare pointer. Deriving from Tracked
// lets a routine notice that the object has been destroyed and stop before using it.
struct Component : Tracked {
  Log* log;
  std::shared_ptr<IRoutine> self;
  explicit Component(Log* log) : log(log) {}

  Steps Blink() {
    co_yield Finally::Action([this] { log->push_back("finally touches the component"); });
    for (int i = 0;; ++i) {
      log->push_back("blink" + std::to_string(i));
      co_yield NextFrame();
    }
  }

  Steps StopsItself() {
    co_yield Finally::Action([this] { log->push_back("self finally"); });
    co_yield NextFrame();
    // This runs while the body is executing, and a coroutine frame may only be destroyed while
    // suspended. The break therefore takes effect at the next yield, after which the finally
    // action runs.
    self->Break();
    log->push_back("runs on to its yield");
    co_yield NextFrame();
    log->push_back("unreachable");
  }
};

TEST_F(RoutineTest, ARoutineOwnedByADestroyedObjectStopsWithoutTouchingIt) {
  auto component = std::make_unique<Component>(&log);
  auto routine = Routine::Run(component->Blink());
  component.reset();
  EXPECT_FALSE(routine->MoveNext());
  // Even the finally action is skipped, because it would reach the log through the destroyed
  // component.
  EXPECT_EQ(log, (Log{"blink0"}));
}

Steps Outlives(Log* log, Component* component) {
  co_yield Finally::Action([log] { log->push_back("outer finally"); });
  co_yield component->Blink();
  log->push_back("outer goes on");
}

TEST_F(RoutineTest, ANestedLevelOfADestroyedObjectIsDroppedAndItsParentGoesOn) {
  auto component = std::make_unique<Component>(&log);
  auto routine = Routine::Run(Outlives(&log, component.get()));
  // Only the nested level belongs to the component. The outer body is a free function that no
  // longer uses its pointer, so it can resume and run its own finally action.
  component.reset();
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"blink0", "outer goes on", "outer finally"}));
}

// The parent is passed as a pointer to the caller's variable, because that variable is still empty
// while Run makes the first step. It is read only after the yield, two steps later.
Steps BreaksParent(Log* log, std::shared_ptr<Routine>* parent) {
  co_yield NextFrame();
  (*parent)->Break();
  log->push_back("child runs on");
}

Steps Parent(Log* log, std::shared_ptr<Routine>* self) {
  co_yield Finally::Action([log] { log->push_back("parent finally"); });
  co_yield Parallel::Start(BreaksParent(log, self));
  for (;;) co_yield NextFrame();
}

TEST_F(RoutineTest, AParallelSubRoutineMayBreakItsParent) {
  std::shared_ptr<Routine> parent;
  parent = Routine::Run(Parent(&log, &parent));
  parent->MoveNext();
  // The child breaks its parent in the middle of the parent's own step. The child finishes its
  // line first, and only then does the parent unwind.
  EXPECT_FALSE(parent->MoveNext());
  EXPECT_TRUE(parent->IsFinished());
  EXPECT_EQ(log, (Log{"child runs on", "parent finally"}));
  parent.reset();
}

TEST_F(RoutineTest, RunToEndEndsTimeWaitsAndRefusesEndlessOnes) {
  auto timed =
      std::make_shared<Routine>(MakeEnumerator(Wait::Seconds(100.0f).Then(Wait::ScaledSeconds(5.0))));
  // The clock never moves here, so the 105 seconds of waiting can end within three steps only
  // because time waits are dropped during the run. The flag is off again afterwards.
  RoutineExecute::RunToEnd(*timed, 3);
  EXPECT_TRUE(timed->IsFinished());
  EXPECT_FALSE(Wait::DropTime);
  auto endless = std::make_shared<Routine>(MakeEnumerator(Wait::Until([] { return false; })));
  // A wait on a condition is not shortened, so the step limit is what ends this run.
  EXPECT_THROW(RoutineExecute::RunToEnd(*endless, 50), InvalidOperationError);
}

// The interface is not Tracked itself, so a body started through it sees only a part of the
// object. Its virtual destructor makes it polymorphic, as a run-time cast from it to the Tracked
// base requires.
struct IAnimated {
  virtual ~IAnimated() = default;
  Steps Pulse(Log* log) {
    for (;;) {
      log->push_back("pulse");
      co_yield Wait::Seconds(1);
    }
  }
};
struct Sprite : Tracked, IAnimated {};

TEST_F(RoutineTest, ABodyOfAnInterfaceBelongsToTheWholeTrackedObject) {
  auto sprite = std::make_unique<Sprite>();
  auto routine = Routine::Run(sprite->Pulse(&log));
  clock.Advance(1.0);
  EXPECT_TRUE(routine->MoveNext());
  sprite.reset();
  clock.Advance(1.0);
  // The one-second wait is over by now, yet the body does not resume and no third pulse is logged.
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"pulse", "pulse"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfInTheMiddleOfAStep) {
  Component component(&log);
  auto routine = Routine::Run(component.StopsItself());
  component.self = routine;
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(log, (Log{"runs on to its yield", "self finally"}));
  component.self.reset();
}

}  // namespace
}  // namespace orvik::generic
