/*
 * Drives AbstractCommand through a small subclass whose tasks and entry list each test supplies,
 * then compares what the journal, the log, the analytics and the error handler recorded. A test
 * builds a command with Make, fills its tasks, calls Start and steps the runner frame by frame.
 * The tasks of a test write into one journal, so the order of its lines shows how they overlapped.
 * The guard against a second running command is static and outlives a single command, so several
 * tests also check that it is free again. The last test covers the naming and filtering of tracked
 * events alone.
 */
#include "app/startup/abstract_command.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/support/recorded_events.h"
#include "app/wrappers/crash_reports.h"
#include "framework/container/container.h"
#include "framework/core/keep_alive.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_executor.h"
#include "model/networking/error_handler.h"

namespace orvik::app {
namespace {

using testing::RecordedEvents;

// A task that records its runs and waits the given number of frames.
class FakeTask final : public InitializationTask {
 public:
  FakeTask(TaskType type, std::vector<std::string>& journal, int frames = 0, bool supported = true)
      : _type(type), _journal(journal), _frames(frames), _supported(supported) {}

  bool Supported() const override { return _supported; }
  TaskType Type() const override { return _type; }
  // The coroutine holds its own share of `args` while it waits. `onRun` comes after the waits and
  // before the end line, so a hook that throws leaves a `begin` in the journal without its `end`.
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override {
    _journal.push_back("begin " + generic::EnumToString(_type));
    for (int i = 0; i < _frames; ++i) co_yield generic::NextFrame();
    if (onRun) onRun(*args);
    _journal.push_back("end " + generic::EnumToString(_type));
  }

  std::function<void(TaskArguments&)> onRun;

 private:
  TaskType _type;
  // Belongs to the fixture and is shared by the tasks of a test, so it has to outlive them.
  std::vector<std::string>& _journal;
  int _frames;
  bool _supported;
};

// The smallest concrete command: it runs whatever list it was given and notes that it came to the
// end.
class ListCommand final : public AbstractCommand {
 public:
  // To be filled before Start, because CreateTasks moves the whole vector out; afterwards a task
  // is reached through FindTask.
  std::vector<std::unique_ptr<InitializationTask>> tasks;
  // Each entry pairs a task type with a flag: true holds the list until that task ends, false
  // starts the task and goes straight on to the next entry.
  std::vector<TaskEntry> list;
  // One object for the whole list, so a `Quit` set inside a task is what StopExecution reads
  // afterwards.
  std::shared_ptr<TaskArguments> args = std::make_shared<TaskArguments>();
  bool finished = false;

  void Start(framework::IGlobalContainer& container) {
    // When another command holds the guard, this one leaves before it registers tasks or starts a
    // routine, so `finished` stays false.
    if (CheckInstance()) return;
    Container = &container;
    RegisterTasks();
    // Body is a member coroutine and uses `this` after each wait, so the command must stay alive
    // as long as its routine does, even if the test lets go of its pointer.
    RoutineExecutor->StartRoutine(Retained(Body()));
  }

 protected:
  bool StopExecution() const override { return args->Quit; }
  TaskList CreateTasks() override { return std::move(tasks); }
  generic::Steps RunTask(InitializationTask& task) override { return task.Run(args); }
  std::string_view ClassName() const override { return "ListCommand"; }

 private:
  generic::Steps Body() {
    co_yield Execute(Entries(list));
    // Reached after a full run, after a quit and after a task that threw. The guard is freed
    // before `finished` is set, so a test that sees `finished` can expect no instance.
    ClearInstance();
    finished = true;
  }
};

class ErrorRecorder final : public model::IErrorHandler {
 public:
  generic::Steps HandleError(model::NetworkingException) override { co_return; }
  // A missing text is stored as an empty string, so a call without text still counts as one entry.
  generic::Steps ShowError(std::optional<model::NetworkingException>,
                           std::optional<std::string> text) override {
    shown.push_back(text.value_or(""));
    co_return;
  }
  generic::Steps ShowBanned(model::NetworkingException) override { co_return; }
  std::vector<std::string> shown;
};

// The crash reporter's "game_step" values, in the order they were set.
class StepRecorder final : public IAnalyticsSuitePort {
 public:
  std::vector<std::string> steps;
  bool ServicesAvailable() const override { return true; }
  // Answers within the call, so the test needs no frames between CheckAndInit and starting the
  // command.
  void CheckDependencies(std::function<void(bool)> answer) override { answer(true); }
  void Start() override {}
  void SetCustomKey(std::string_view key, std::string_view value) override {
    if (key == "game_step") steps.emplace_back(value);
  }
  void SetCrashUserId(std::string_view) override {}
  void SetAnalyticsUserId(std::string_view) override {}
  void LogAdImpression(const generic::Json&) override {}
};

// The runner and the error recorder are registered by reference and declared before the container,
// so they are destroyed after it.
class AbstractCommandTest : public ::testing::Test {
 protected:
  AbstractCommandTest() {
    container.RegisterInstance<generic::IRoutineExecutor>(runner).RegisterInstance<model::IErrorHandler>(
        errors);
    framework::Logger::OnInfo.Add(generic::Handler<std::string_view>::Closure(
        [this](std::string_view line) { log.emplace_back(line); }));
  }
  ~AbstractCommandTest() override {
    // The logger and the wrapper are static, and the log closure captures this fixture. Left in
    // place, they would reach into destroyed objects during the next test.
    framework::Logger::OnInfo.Clear();
    FirebaseWrapper::Reset();
    FirebaseWrapper::SetPort(nullptr);
  }

  std::shared_ptr<ListCommand> Make(std::vector<TaskEntry> list) {
    auto command = std::make_shared<ListCommand>();
    // Start uses the injected RoutineExecutor, so the command has to be built up before it is
    // started.
    container.BuildUp(*command);
    command->list = std::move(list);
    return command;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runner.Step();
  }

  generic::RoutineRunner runner;
  ErrorRecorder errors;
  framework::Container container;
  RecordedEvents events;
  std::vector<std::string> journal;
  std::vector<std::string> log;
};

TEST_F(AbstractCommandTest, WaitsForRunEntriesLaunchesOthersAndSkipsWhatIsMissingOrUnsupported) {
  auto command = Make({{TaskType::SmallLocalization, true},
                       {TaskType::SpriteManager, false},
                       {TaskType::IosATTTask, true},
                       {TaskType::Facebook, true},
                       {TaskType::PlayerPrefs, true}});
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::SmallLocalization, journal, 1));
  // Waits five frames against one for PlayerPrefs. As its entry is not waited for, PlayerPrefs
  // begins and ends while it is still running, and `end SpriteManager` comes last in the journal.
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::SpriteManager, journal, 5));
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::IosATTTask, journal, 0, false));
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::PlayerPrefs, journal, 1));
  StepRecorder crashes;
  FirebaseWrapper::SetPort(&crashes);
  FirebaseWrapper::CheckAndInit();
  command->Start(container);
  Frames(10);

  EXPECT_TRUE(command->finished);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin SmallLocalization", "end SmallLocalization",
                                               "begin SpriteManager", "begin PlayerPrefs", "end PlayerPrefs",
                                               "end SpriteManager"}));
  // The log line is written before the task is looked up or asked for support: Facebook has no
  // task here and IosATTTask is unsupported, yet both are logged.
  EXPECT_EQ(log, (std::vector<std::string>{"Run SmallLocalization", "Launch SpriteManager", "Run IosATTTask",
                                           "Run Facebook", "Run PlayerPrefs"}));
  EXPECT_EQ(crashes.steps,
            (std::vector<std::string>{"task SmallLocalization runned", "task SmallLocalization run finished",
                                      "task SpriteManager launched", "task PlayerPrefs runned",
                                      "task PlayerPrefs run finished"}))
      << "skipped entries leave the crash reporter's step as it was";
  EXPECT_TRUE(command->FindTask(TaskType::PlayerPrefs)->Initialized());
  EXPECT_FALSE(AbstractCommand::HasInstance());
}

TEST_F(AbstractCommandTest, QuitStopsTheListAfterTheRunningEntryAndReleasesTheGuard) {
  auto command =
      Make({{TaskType::Facebook, true}, {TaskType::LinkAccount, true}, {TaskType::StartSession, true}});
  auto facebook = std::make_unique<FakeTask>(TaskType::Facebook, journal, 1);
  // Set during the task's own run, so Facebook still writes its end line; the list stops before
  // LinkAccount, which has a task ready and would have shown in the journal.
  facebook->onRun = [](TaskArguments& args) { args.Quit = true; };
  command->tasks.push_back(std::move(facebook));
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::LinkAccount, journal));
  command->Start(container);
  Frames(5);

  EXPECT_EQ(journal, (std::vector<std::string>{"begin Facebook", "end Facebook"}));
  EXPECT_TRUE(command->finished);
  EXPECT_FALSE(AbstractCommand::HasInstance());
}

TEST_F(AbstractCommandTest, ASecondCommandInFlightIsDroppedWithAnEvent) {
  auto first = Make({{TaskType::StartSession, true}});
  first->tasks.push_back(std::make_unique<FakeTask>(TaskType::StartSession, journal, 3));
  first->Start(container);
  auto second = Make({{TaskType::StartSession, true}});
  second->tasks.push_back(std::make_unique<FakeTask>(TaskType::StartSession, journal));
  // The first command is still inside its three frames of waiting, so the guard is taken.
  second->Start(container);
  Frames(5);

  EXPECT_EQ(journal, (std::vector<std::string>{"begin StartSession", "end StartSession"}));
  const auto* dropped = events.Find("command_error");
  ASSERT_NE(dropped, nullptr);
  // Both commands are of the same class, so the running one and the dropped one report the same
  // name.
  EXPECT_EQ(dropped->props["inst"].AsString(), "ListCommand");
  EXPECT_EQ(dropped->props["curr"].AsString(), "ListCommand");
  EXPECT_EQ(dropped->props["accid"].AsString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(dropped->trackers, 14);
  EXPECT_FALSE(second->finished);
}

// A game shut down while its start-up command runs drops that command's routine; the next game's
// command must still run, not be taken for a second one in flight.
TEST_F(AbstractCommandTest, ACommandDroppedBeforeItsEndReleasesTheGuard) {
  auto first = Make({{TaskType::StartSession, true}});
  // Fifty frames of waiting against two steps: the routine is cut off long before Body could clear
  // the guard itself.
  first->tasks.push_back(std::make_unique<FakeTask>(TaskType::StartSession, journal, 50));
  first->Start(container);
  Frames(2);
  ASSERT_TRUE(AbstractCommand::HasInstance());
  std::weak_ptr<ListCommand> dropped = first;
  // With the test's pointer gone, the stopped routine was the last holder. The weak pointer is
  // checked after the deferred releases have run, and shows that the command was really destroyed.
  first.reset();
  runner.StopAll();
  framework::ReleaseDeferred();
  ASSERT_TRUE(dropped.expired());
  EXPECT_FALSE(AbstractCommand::HasInstance());

  auto next = Make({{TaskType::LoadResources, true}});
  next->tasks.push_back(std::make_unique<FakeTask>(TaskType::LoadResources, journal, 1));
  next->Start(container);
  Frames(5);
  EXPECT_TRUE(next->finished);
}

TEST_F(AbstractCommandTest, ATaskThatThrowsShowsTheErrorAndReleasesTheGuard) {
  auto command = Make({{TaskType::StartSession, true}, {TaskType::LoadResources, true}});
  auto failing = std::make_unique<FakeTask>(TaskType::StartSession, journal, 1);
  failing->onRun = [](TaskArguments&) { throw std::runtime_error("the session went away"); };
  command->tasks.push_back(std::move(failing));
  command->tasks.push_back(std::make_unique<FakeTask>(TaskType::LoadResources, journal));
  command->Start(container);
  Frames(5);

  EXPECT_EQ(errors.shown, (std::vector<std::string>{"the session went away"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin StartSession"}));
  // The exception ends the list but not Body, which carries on after Execute and finishes
  // normally.
  EXPECT_TRUE(command->finished);
  EXPECT_FALSE(AbstractCommand::HasInstance());
}

TEST(InitializationTaskTrackEvent, SendsOnlyMeaningfulPropertiesUnderAShortenedName) {
  RecordedEvents events;
  // An error text of nothing but white space and a progress of zero both count as absent, so
  // neither property is sent.
  InitializationTask::TrackEvent("start_session_failed", "  \t", 0);
  InitializationTask::TrackEvent("load_scene_BattlerPortrait_finished", "boom", 2);
  ASSERT_EQ(events.entries.size(), 2u);
  const auto& plain = events.entries[0];
  EXPECT_EQ(plain.name, "start_session_failed");
  EXPECT_FALSE(plain.props.Contains("error_message"));
  EXPECT_FALSE(plain.props.Contains("progress_value"));
  EXPECT_TRUE(plain.props.Contains("accid"));
  const auto& full = events.entries[1];
  // The 35 characters become 20: the first ten, `load_scene`, joined to the last ten of the name
  // once `finished` is cut to `fin`, `rtrait_fin`.
  EXPECT_EQ(full.name, "load_scenertrait_fin");
  EXPECT_EQ(full.props["error_message"].AsString(), "boom");
  EXPECT_EQ(full.props["progress_value"].AsDouble(), 2.0);
  // Thirty characters still pass unshortened.
  EXPECT_EQ(InitializationTask::EventName(std::string(30, 'x')), std::string(30, 'x'));
}

}  // namespace
}  // namespace orvik::app
