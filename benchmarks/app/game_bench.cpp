// The whole game without a window, as a player meets it: a second start from a data folder that a
// first start filled, the frames of play that follow, built on the processor up to the GL calls, and the
// week's notifications made as the game goes away.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/game_runtime.h"
#include "app/shell/quit_commands.h"
#include "app/startup/abstract_command.h"
#include "app/support/stored_game.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/notifications/device_notifications.h"
#include "features/world_map/screen/world_map_ui_mediator.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "local_server/server/database.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/game_mode.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_upgrade_step.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_ui.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/host/headless_host.h"
#include "platform/http/http_client.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/storage/folders.h"
#include "platform/system/process_memory.h"
#include "platform/widgets/button.h"
#include "platform/world/world_view.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The build folder: the nearest folder above the program that holds the build settings.
fs::path BuildFolder() {
  std::error_code error;
  fs::path folder = fs::canonical("/proc/self/exe", error).parent_path();
  for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path())
    if (fs::exists(at / engine::Settings::FileName)) return at;
  return fs::current_path();
}

// The folders of this run of the benchmarks, apart from any other run's, so that two runs at once
// neither empty nor fill each other's data folders; removed when the run ends.
const fs::path& RunFolder() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / "gloomdelver-bench" / std::to_string(::getpid());
    ~Folder() {
      std::error_code error;
      fs::remove_all(path, error);
    }
  };
  static const Folder folder;
  return folder.path;
}

fs::path FreshFolder(const char* name) {
  auto folder = RunFolder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The game over a headless host, its frames on a virtual clock, the local server inside.
class Game {
 public:
  explicit Game(const fs::path& root)
      : _folders(std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(root))),
        _serverClock(testing::PlayedWeekNoon()),
        _host(std::make_unique<platform::HeadlessHost>(glm::ivec2(1280, 720))) {
    fs::path build = BuildFolder();
    engine::Settings::Use(engine::BuildSettingsRecord::FromFile(build / engine::Settings::FileName));
    // A device that has played the first-run clicker, so that start-up runs on into the game.
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
    (void)prefs.Save();
    GameOptions options;
    options.serverData = root / "server";
    options.contentFolder = build / "content_server";
    options.serverClock = &_serverClock;
    _runtime =
        std::make_unique<GameRuntime>(_host->GetWorld(), _host->Loop(), _host->Canvases(), nullptr, options);
  }
  ~Game() {
    _runtime.reset();
    _host.reset();
  }

  void Start() { _runtime->Start(); }
  generic::VirtualClock& ServerClock() { return _serverClock; }
  void Shutdown() { _runtime->Shutdown(); }
  platform::HeadlessHost& Host() { return *_host; }
  framework::Container* Main() const {
    auto* application = _runtime->Application();
    return application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
  }

  // Nothing the game asked of its server is still to come: every request sent, queued or waiting to be
  // tried again is answered and its answer applied.
  bool Answered() {
    framework::Container* container = Main();
    auto* requests = container ? container->TryResolve<net::IRequestController>() : nullptr;
    return requests != nullptr && !requests->Any() && _runtime->Http().ActiveCount() == 0;
  }

  // Opens a screen as its button opens it, once the game stands as a player's and has what it asks of
  // the server at start, and waits until the screen stands open with what it asks answered, however
  // long a loaded machine takes: a screen opened while the game still waited for the answers it starts
  // on (the realm's features, a preload under way) or while its panel is disabled does not open, or
  // closes again. False when it does not stand open by the limit.
  bool OpenTheScreen(ui::IScreenManager& screens, model::ViewType type) {
    if (!AwaitPlay(60).empty() || RunUntil([&] { return Answered(); }, 60) < 0) return false;
    screens.OpenPanelByView(type, {}, true, true);
    // What the opening sends may be queued only at the next frame.
    _host->RunFrames(1);
    return RunUntil([&] { return screens.ViewActive(type) && screens.ViewInitialized(type) && Answered(); },
                    60) >= 0;
  }

  // The start-up command has run its list and the session is connected: the next tap counts.
  bool StartedUp() const {
    auto* application = _runtime->Application();
    if (!application || !application->Facade() || AbstractCommand::HasInstance()) return false;
    auto* container = application->Facade()->GlobalContainer();
    auto* online = container ? container->TryResolve<net::IOnlineController>() : nullptr;
    return online && online->Connected();
  }

  // What keeps the game from standing as a player's stands once he is in it, empty when nothing does:
  // play in the clicker turned on, the side panel free to show, no popup waiting for an answer. A
  // tutorial that has begun turns play off and folds the side panel away until it is played through.
  std::string NotAtPlay() const {
    auto* container = composition::ClickerContainer::Active();
    auto* gameplay = container ? container->TryResolve<model::IGameplayController>() : nullptr;
    auto* screens = container ? container->TryResolve<ui::IScreenManager>() : nullptr;
    framework::Container* main = Main();
    auto* popups = main ? main->TryResolve<ui::IPopupManager>() : nullptr;
    if (!StartedUp() || gameplay == nullptr || screens == nullptr || popups == nullptr)
      return "the game has not started";
    if (gameplay->CurrentMode() != model::GameMode::Clicker) return "the game is not in the clicker";
    if (!gameplay->Enabled()) return "play is turned off";
    if (screens->GetLeftPanelState() == model::LeftPanelState::Disabled) return "the side panel is disabled";
    if (auto* popup = popups->OpenedPopup()) return "the popup " + popup->OwnerNode().Name() + " is open";
    return {};
  }
  // Runs frames until the game stands as a player's; what still keeps it from that when it does not.
  std::string AwaitPlay(double realSeconds = 120) {
    std::string notAtPlay;
    RunUntil([&] { return (notAtPlay = NotAtPlay()).empty(); }, realSeconds);
    return notAtPlay;
  }

  // Frames of 1/60 s until `done`; the frames run, or -1 once the limit has passed both in wall time
  // and in as much game time: what the game waits for in its own time gets its frames however loaded
  // the machine is, and what waits in wall time (the server's answer) gets its seconds however fast the
  // frames run.
  template <typename Done>
  long RunUntil(Done done, double realSeconds = 120) {
    auto deadline = Clock::now() + std::chrono::duration<double>(realSeconds);
    const auto budget = static_cast<long>(realSeconds * 60.0);
    long frames = 0;
    while (!done()) {
      if (frames >= budget && Clock::now() > deadline) return -1;
      _host->RunFrames(1);
      ++frames;
      if (frames % 30 == 0) TakeOfferedName();
      // The local server answers on its own threads; a frame need not spin faster than it.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return frames;
  }

 private:
  // A newcomer names himself before he enters: he keeps the name the editor offers, tapping its button
  // where it stands on the screen.
  void TakeOfferedName() {
    framework::Container* container = Main();
    auto* popups = container ? container->TryResolve<ui::IPopupManager>() : nullptr;
    auto* editor =
        popups ? dynamic_cast<features::accounts::LoginOrEditProfilePopup*>(popups->OpenedPopup()) : nullptr;
    if (editor == nullptr || editor->CurrentState() != ui::Popup::State::Opened) return;
    for (auto* button : editor->OwnerNode().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_createProfileButton" && button->OwnerNode().ActiveInHierarchy()) {
        _host->Tap(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
        return;
      }
  }

  std::unique_ptr<platform::ScopedFolders> _folders;
  generic::VirtualClock _serverClock;
  std::unique_ptr<platform::HeadlessHost> _host;
  std::unique_ptr<GameRuntime> _runtime;
};

// A data folder after a first start that ran to the end of start-up and closed cleanly.
// The device has been asked about notifications, as it is at the first start that comes after the
// second: the question would stand over the screens of every later start.
const fs::path& PlayedFolder() {
  static const fs::path folder = [] {
    fs::path root = FreshFolder("second-start");
    {
      Game first(root);
      first.Start();
      first.RunUntil([&] { return first.StartedUp(); });
      first.Shutdown();
    }
    testing::StoreNotificationsQuestionPut(root);
    return root;
  }();
  return folder;
}

// Wall time from the launch of a second start to the moment a tap is taken; the game-time counter
// is what the frames would take at 60 a second, which is where the start-up's own waits show.
void BM_SecondStartToFirstTap(benchmark::State& state) {
  const fs::path& root = PlayedFolder();
  double frames = 0;
  for (auto _ : state) {
    Game game(root);
    game.Start();
    long run = game.RunUntil([&] { return game.StartedUp(); });
    if (run < 0) {
      state.SkipWithError("the second start did not finish");
      break;
    }
    frames = static_cast<double>(run);
    state.PauseTiming();
    game.Shutdown();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["game_s"] = frames / 60.0;
}
BENCHMARK(BM_SecondStartToFirstTap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The processor time this thread has used, in microseconds: what a frame costs, whatever else the
// machine runs meanwhile.
double ThreadMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// One frame of play in the clicker after start-up, with the HUD and the heroes list on the screen
// and the monster tapped eight times a second: the frame's updates and the draw lists of the world
// and the canvases, counted by a renderer that makes no GL call. Timed by the processor time of the
// thread that runs the frame (the local server answers on threads of its own), and by the wall clock
// beside it, which a loaded machine stretches; the median and the 99th percentile come from every
// frame of the run.
void BM_ClickerFrameBeforeGl(benchmark::State& state) {
  // The account that the second start uses: the stand-in SDK keeps one login for the process.
  Game game(PlayedFolder());
  game.Start();
  if (std::string notAtPlay = game.AwaitPlay(); !notAtPlay.empty()) {
    state.SkipWithError(("the game did not reach play: " + notAtPlay).c_str());
    return;
  }
  platform::HeadlessHost& host = game.Host();
  platform::Renderer renderer(false);
  platform::WorldView view(host.GetWorld());
  renderer.SetScreenSize(1280, 720);
  // Settle the first monster and the HUD's first layout outside the figures.
  for (int i = 0; i < 120; ++i) host.RunFrames(1);

  // The monster stands right of the heroes list in the landscape screen.
  const glm::vec2 monster(970, 440);
  std::vector<double> micros, wallMicros;
  double drawCalls = 0;
  long frame = 0;
  for (auto _ : state) {
    // Eight taps a second at 60 frames: a press and a release every seventh or eighth frame.
    if (frame % 15 == 0 || frame % 15 == 7) host.Tap(monster);
    renderer.ResetStats();
    auto begin = Clock::now();
    double cpuBegin = ThreadMicros();
    host.RunFrames(1);
    view.Draw(renderer, host.Loop().ScaledTime());
    host.Canvases().Draw(renderer);
    micros.push_back(ThreadMicros() - cpuBegin);
    wallMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    drawCalls = std::max(drawCalls, static_cast<double>(renderer.Stats().drawCalls));
    ++frame;
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["wall_median_us"] = Percentile(wallMicros, 0.5);
  state.counters["wall_p99_us"] = Percentile(wallMicros, 0.99);
  state.counters["draw_calls_max"] = drawCalls;
  game.Shutdown();
}
BENCHMARK(BM_ClickerFrameBeforeGl)->Unit(benchmark::kMicrosecond)->Iterations(1800)->UseRealTime();

// The week's notifications as the pause's frame makes them: a player with a hero that fights on its own
// leaves the game, and the seven days of idle play are forecast and handed to the device's scheduling
// (the recording one of the desktop). The whole of it runs in the frame the game goes away in.
void BM_PauseForecastAndScheduling(benchmark::State& state) {
  // A copy of the played folder, so that the gold given here reaches no other benchmark.
  const fs::path root = FreshFolder("notifications");
  fs::copy(PlayedFolder(), root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  {
    local_server::Database db(root / "server" / "server.sqlite");
    auto grant = db.Prepare("UPDATE game_progress SET gold = ?");
    grant.Bind(1, generic::WriteJson(generic::Quad(5000).ToDict()));
    grant.Step();
  }
  Game game(root);
  game.Start();
  if (std::string notAtPlay = game.AwaitPlay(); !notAtPlay.empty()) {
    state.SkipWithError(("the game did not reach play: " + notAtPlay).c_str());
    return;
  }
  framework::Container* container = game.Main();
  // The first hero that deals damage per second, ten levels up: the forecast counts only that damage.
  constexpr std::int32_t FirstDpsHero = 2;
  auto& heroes = *container->Resolve<framework::INotifier<model::IHeroesEvent>>();
  heroes.Notify<model::HeroesEvents::CreateBaseHero>(FirstDpsHero);
  game.RunUntil([&] { return container->Resolve<model::IHeroesProfile>()->IsHeroPresent(FirstDpsHero); }, 20);
  heroes.Notify<model::HeroesEvents::DoHeroUpgrade>(FirstDpsHero, model::HeroUpgradeStep::Ten);
  for (int i = 0; i < 30; ++i) game.Host().RunFrames(1);
  auto* notifications = container->Resolve<model::ILocalNotificationsController>();
  auto* recording =
      dynamic_cast<features::notifications::RecordingLocalNotifications*>(&notifications->Notifications());
  if (recording == nullptr || !notifications->Enabled()) {
    state.SkipWithError("notifications are off on this device");
    return;
  }
  std::vector<double> micros;
  std::size_t scheduled = 0;
  for (auto _ : state) {
    auto begin = Clock::now();
    ScheduleLocalNotifications(*container);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    scheduled = recording->Scheduled().size();
  }
  if (scheduled == 0) state.SkipWithError("nothing was scheduled");
  state.counters["median_ms"] = Percentile(micros, 0.5) / 1000.0;
  state.counters["p99_ms"] = Percentile(micros, 0.99) / 1000.0;
  state.counters["scheduled"] = static_cast<double>(scheduled);
  game.Shutdown();
}
BENCHMARK(BM_PauseForecastAndScheduling)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

// A copy of the played folder whose player has reached `level`, and stands on it, with the tutorials
// of the levels below played as a player who got there has played them; empty when the played game
// stored no player.
fs::path FolderAtLevel(const std::string& name, std::int64_t level) {
  const fs::path root = FreshFolder(name.c_str());
  fs::copy(PlayedFolder(), root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  local_server::Database db(root / "server" / "server.sqlite");
  auto player = db.Prepare("SELECT account_uid FROM game_progress");
  if (!player.Step()) return {};
  const std::string uid = player.Text(0);
  testing::StoreMaxReachedLevel(db, level);
  testing::StoreRunLevel(db, uid, level);
  testing::StoreTutorialPlayed(db);
  return root;
}

// Opening the world map of a player far down the road: the blocks built for every five levels up to
// fifty past the run (2,011 blocks at level 10,000, 20,011 at 100,000), the markers of every event
// collected and the list's cells in view given their data, then one frame to lay them out.
void BM_OpenWorldMap(benchmark::State& state) {
  const auto level = static_cast<std::int64_t>(state.range(0));
  const fs::path root = FolderAtLevel("world-map-" + std::to_string(level), level);
  if (root.empty()) {
    state.SkipWithError("the played game stored no player");
    return;
  }
  Game game(root);
  game.Start();
  features::world_map::WorldMapUIMediator* map = nullptr;
  ui::IScreenManager* screens = nullptr;
  long started = game.RunUntil([&] {
    if (!game.StartedUp()) return false;
    auto* container = composition::ClickerContainer::Active();
    if (container == nullptr) return false;
    screens = container->Resolve<ui::IScreenManager>();
    map = dynamic_cast<features::world_map::WorldMapUIMediator*>(
        container->Resolve<model::IWorldMapUIMediator>());
    return map != nullptr;
  });
  if (started < 0) {
    state.SkipWithError("the game did not start");
    return;
  }
  if (std::string notAtPlay = game.AwaitPlay(); !notAtPlay.empty()) {
    state.SkipWithError(("the game did not reach play: " + notAtPlay).c_str());
    return;
  }
  screens->OpenPanelByView(model::ViewType::WorldMapUIView, {}, true, true);
  if (game.RunUntil([&] { return map->IsShown(); }, 30) < 0) {
    state.SkipWithError("the map did not open");
    return;
  }
  for (int i = 0; i < 30; ++i) game.Host().RunFrames(1);
  std::vector<double> micros;
  for (auto _ : state) {
    const double begin = ThreadMicros();
    map->UpdateMap();
    map->RefreshMap(0, 0);
    game.Host().RunFrames(1);
    micros.push_back(ThreadMicros() - begin);
  }
  state.counters["median_ms"] = Percentile(micros, 0.5) / 1000.0;
  state.counters["max_ms"] = Percentile(micros, 1.0) / 1000.0;
  // The level the map was built for, so that a figure from a game that did not take the level shows.
  state.counters["max_level"] = map->ProgressProfile->CurrentMaxLevel();
  game.Shutdown();
}
BENCHMARK(BM_OpenWorldMap)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

// One frame of a screen standing open at 1280 by 720, for a player at level 500 (where the league,
// the boss siege, autochess and the market are open): the bank and mail panels and the second stage's
// heaviest screens. The frame's updates and the draw lists of the world and the canvases are counted
// by a renderer that makes no GL call and timed by the thread's processor time, as in the clicker's
// frame. The screen is opened as its button opens it, once the game has what it starts on, and stands
// open with what it asks of the server answered and two seconds of its own before the frames are
// counted.
void BM_ScreenFrameBeforeGl(benchmark::State& state) {
  const auto type = static_cast<model::ViewType>(state.range(0));
  state.SetLabel(std::string(generic::EnumName(type)));
  const fs::path root = FolderAtLevel("screen-" + std::to_string(state.range(0)), 500);
  if (root.empty()) {
    state.SkipWithError("the played game stored no player");
    return;
  }
  Game game(root);
  game.Start();
  ui::IScreenManager* screens = nullptr;
  long started = game.RunUntil([&] {
    if (!game.StartedUp()) return false;
    auto* container = composition::ClickerContainer::Active();
    screens = container ? container->Resolve<ui::IScreenManager>() : nullptr;
    return screens != nullptr;
  });
  if (started < 0) {
    state.SkipWithError("the game did not start");
    return;
  }
  platform::HeadlessHost& host = game.Host();
  if (!game.OpenTheScreen(*screens, type)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  // Its fades and first layouts run out before the figures.
  for (int i = 0; i < 120; ++i) host.RunFrames(1);
  platform::Renderer renderer(false);
  platform::WorldView view(host.GetWorld());
  renderer.SetScreenSize(1280, 720);
  std::vector<double> micros;
  double drawCalls = 0;
  for (auto _ : state) {
    renderer.ResetStats();
    const double begin = ThreadMicros();
    host.RunFrames(1);
    view.Draw(renderer, host.Loop().ScaledTime());
    host.Canvases().Draw(renderer);
    micros.push_back(ThreadMicros() - begin);
    drawCalls = std::max(drawCalls, static_cast<double>(renderer.Stats().drawCalls));
  }
  if (!screens->ViewActive(type)) state.SkipWithError("the screen closed while it was measured");
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["draw_calls_max"] = drawCalls;
  game.Shutdown();
}
BENCHMARK(BM_ScreenFrameBeforeGl)
    ->ArgName("view")
    ->Arg(static_cast<int>(model::ViewType::BankView))
    ->Arg(static_cast<int>(model::ViewType::MailView))
    ->Arg(static_cast<int>(model::ViewType::Battler))
    ->Arg(static_cast<int>(model::ViewType::BossSiege))
    ->Arg(static_cast<int>(model::ViewType::Castles))
    ->Arg(static_cast<int>(model::ViewType::Chess))
    ->Arg(static_cast<int>(model::ViewType::Marketplace))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->UseRealTime();

// The screens' veils laid over a busy wide screen: a screen standing open (the bank in the side panel
// beside the fight, or one of the second stage's heaviest screens) and a message popup over it, at 1280
// by 720 for a player at level 500. What is timed is the
// screens' late update alone, which finds the open veils of every canvas drawn over the screen and lays
// one dim under them, by the thread's processor time; the frames between are run as the game runs them.
// The first arrangement after the popup opens is given apart, with the active nodes under the canvases
// drawn over the screen, which the arrangement has to look at.
void BM_ScreenVeilsOfABusyScreen(benchmark::State& state) {
  const fs::path root = FolderAtLevel("screen-veils-" + std::to_string(state.range(0)), 500);
  if (root.empty()) {
    state.SkipWithError("the played game stored no player");
    return;
  }
  Game game(root);
  game.Start();
  ui::ScreenManager* screens = nullptr;
  ui::IPopupManager* popups = nullptr;
  long started = game.RunUntil([&] {
    if (!game.StartedUp()) return false;
    auto* container = composition::ClickerContainer::Active();
    screens =
        container ? dynamic_cast<ui::ScreenManager*>(container->Resolve<ui::IScreenManager>()) : nullptr;
    popups = container ? container->Resolve<ui::IPopupManager>() : nullptr;
    return screens != nullptr && popups != nullptr;
  });
  if (started < 0) {
    state.SkipWithError("the game did not start");
    return;
  }
  platform::HeadlessHost& host = game.Host();
  const auto type = static_cast<model::ViewType>(state.range(0));
  state.SetLabel(std::string(generic::EnumName(type)));
  if (!game.OpenTheScreen(*screens, type)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  for (int i = 0; i < 120; ++i) host.RunFrames(1);
  ui::ShowMessagePopup(*popups, "A message over the screen");
  if (game.RunUntil([&] { return popups->OpenedPopup() != nullptr; }, 30) < 0) {
    state.SkipWithError("the popup did not open");
    return;
  }
  const platform::FrameTime time{};
  double first = ThreadMicros();
  screens->LateUpdate(time);
  first = ThreadMicros() - first;
  // Let the popup's opening run out before the figures.
  for (int i = 0; i < 60; ++i) host.RunFrames(1);
  double nodes = 0;
  for (platform::Canvas* canvas : platform::Canvas::AllEnabled())
    if (canvas->IsRoot() && canvas->RenderMode() == platform::CanvasRenderMode::Overlay)
      canvas->OwnerNode().ForEachInSubtree(platform::Search::ActiveOnly,
                                           [&](const platform::Node&) { ++nodes; });
  std::vector<double> micros;
  for (auto _ : state) {
    host.RunFrames(1);
    const double begin = ThreadMicros();
    screens->LateUpdate(time);
    micros.push_back(ThreadMicros() - begin);
  }
  if (!screens->ViewActive(type) || popups->OpenedPopup() == nullptr)
    state.SkipWithError("the screen or the popup closed while it was measured");
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1.0);
  state.counters["first_us"] = first;
  // Which of the frames took longest, to tell a frame's own work from a hitch of the machine.
  state.counters["max_at"] = static_cast<double>(std::ranges::max_element(micros) - micros.begin());
  state.counters["nodes"] = nodes;
  game.Shutdown();
}
BENCHMARK(BM_ScreenVeilsOfABusyScreen)
    ->ArgName("view")
    ->Arg(static_cast<int>(model::ViewType::BankView))
    ->Arg(static_cast<int>(model::ViewType::Castles))
    ->Arg(static_cast<int>(model::ViewType::Chess))
    ->Arg(static_cast<int>(model::ViewType::Marketplace))
    ->Arg(static_cast<int>(model::ViewType::WorldMapUIView))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->UseRealTime();

// Eight hours of game time in the clicker after start-up, the monster tapped four times a second
// and every frame drawn by a renderer without GL: the resident memory at the end of each hour, and
// how much the eighth hour's exceeds the first's. Frames are a tenth of a second, the server's clock
// keeps pace with them, and what the heap has freed is handed back before each reading, so that
// only what the game still holds is counted. Without GL no page of the art is ever drawn, so the
// level is lower than the window's, which holds the pages it shows; the growth is what this measures.
void BM_EightGameHoursResident(benchmark::State& state) {
  Game game(PlayedFolder());
  game.Start();
  if (std::string notAtPlay = game.AwaitPlay(); !notAtPlay.empty()) {
    state.SkipWithError(("the game did not reach play: " + notAtPlay).c_str());
    return;
  }
  platform::HeadlessHost& host = game.Host();
  platform::Renderer renderer(false);
  platform::WorldView view(host.GetWorld());
  renderer.SetScreenSize(1280, 720);
  constexpr double kFrameSeconds = 0.1;
  // A smoke run (ORVIK_BENCH_SMOKE) plays two game minutes for its two "hours": it shows only that
  // the bench still runs.
  const bool smoke = std::getenv("ORVIK_BENCH_SMOKE") != nullptr;
  const long framesAnHour = smoke ? 600 : 36000;
  const int hours = smoke ? 2 : 8;
  const glm::vec2 monster(970, 440);
  std::vector<double> hourly;
  for (auto _ : state) {
    for (int hour = 1; hour <= hours; ++hour) {
      for (long frame = 0; frame < framesAnHour; ++frame) {
        if (frame % 5 == 0 || frame % 5 == 2) host.Tap(monster);
        game.ServerClock().Advance(generic::TimeSpan::FromSeconds(kFrameSeconds));
        host.RunFrames(1, kFrameSeconds);
        view.Draw(renderer, host.Loop().ScaledTime());
        host.Canvases().Draw(renderer);
        // The local server answers on its own threads; let it keep up now and then.
        if (frame % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      platform::ProcessMemory::ReturnFreed();
      double mb = static_cast<double>(platform::ProcessMemory::Read().residentBytes) / (1024.0 * 1024.0);
      hourly.push_back(mb);
      state.counters["rss_h" + std::to_string(hour) + "_mb"] = mb;
    }
  }
  if (hourly.size() >= 8) state.counters["growth_pct"] = 100.0 * (hourly[7] - hourly[0]) / hourly[0];
  state.counters["peak_mb"] =
      static_cast<double>(platform::ProcessMemory::Read().peakResidentBytes) / (1024.0 * 1024.0);
  game.Shutdown();
}
BENCHMARK(BM_EightGameHoursResident)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace orvik::app
