#include "app/support/headless_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/quit_commands.h"
#include "app/startup/abstract_command.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "framework/container/factory_container.h"
#include "generic/enums/enums.h"
#include "local_server/match/match_server.h"
#include "local_server/server/local_server.h"
#include "net/session/online_controller.h"
#include "platform/canvas/rect_transform.h"
#include "platform/http/http_client.h"
#include "platform/http/web_socket.h"
#include "platform/scene/node.h"
#include "platform/system/worker_pool.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app::testing {

namespace {

std::filesystem::path BuildFolder() { return std::filesystem::current_path(); }

// One folder a process, so that test programs running side by side never share a data folder; it is
// removed when the process ends.
struct ProcessFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("gloomdelver-tests-" + std::to_string(::getpid()));
  ~ProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& TestsFolder() {
  static ProcessFolder folder;
  return folder.path;
}

}  // namespace

generic::DateTime FramePlayClock::UtcNow() const {
  return std::max(generic::DateTime(_ticks.load()), _world.UtcNow());
}

void FramePlayClock::OnFrameEnded(const platform::FrameTime& time) {
  // The game's play moves by the frame's scaled time, which a faster time scale makes the longer.
  const double seconds = std::max(time.delta, time.unscaledDelta);
  const generic::DateTime next = UtcNow() + generic::TimeSpan::FromSeconds(std::max(0.0, seconds));
  _ticks.store(next.Ticks());
}

void FrameDeviceClock::OnFrameEnded(const platform::FrameTime& time) {
  _clock.Advance(generic::TimeSpan::FromSeconds(std::max(0.0, time.realTime - _counted)));
  _counted = time.realTime;
}

std::filesystem::path HeadlessGame::FreshFolder(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "game";
  auto folder = TestsFolder() / (test + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

HeadlessGame::HeadlessGame(Options options)
    : _options(options),
      _root(options.dataRoot ? *options.dataRoot : FreshFolder("data")),
      _folders(std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root))),
      _serverClock(options.serverTime),
      _host(std::make_unique<platform::HeadlessHost>(options.screen)) {
  // In lockstep the work the game hands to its worker threads (packing a request's body, decoding a
  // picture, loading an asset) is done where it is handed over, so that its result is there at the same
  // frame on every run rather than at whichever frame a thread of a loaded machine finished it.
  if (options.lockstep) platform::WorkerPool::RunJobsWhereTheyArePosted(true);
  engine::Settings::Use(engine::BuildSettingsRecord::FromFile(BuildFolder() / engine::Settings::FileName));
  if (!options.onboarding) {
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
    (void)prefs.Save();
  }
  // As the window does: the screen's size, and the layout it chooses, are this game's.
  engine::OR::Setup(options.screen.x, options.screen.y, "");
  engine::screen::Set(glm::vec2(options.screen));
  GameOptions game;
  game.serverUrl = options.serverUrl;
  game.serverData = _root / "server";
  game.contentFolder = BuildFolder() / "content_server";
  game.serverClock = &_serverClock;
  game.playClock = &_playClock;
  game.dealSeed = options.dealSeed;
  game.drawSeed = options.drawSeed;
  game.serverRoutesFirst = options.serverRoutesFirst;
  game.serverRoutesInstalled = options.serverRoutesInstalled;
  _host->Loop().FrameEnded.Subscribe(&_playClock, &FramePlayClock::OnFrameEnded);
  if (options.lockstep) {
    game.deviceClock = &_deviceClock;
    _host->Loop().FrameEnded.Subscribe(&_deviceClock, &FrameDeviceClock::OnFrameEnded);
  }
  game.loaderScreen = options.loaderScreen;
  game.sandbox = options.sandbox;
  _runtime =
      std::make_unique<GameRuntime>(_host->GetWorld(), _host->Loop(), _host->Canvases(), nullptr, game);
  _motion = std::make_unique<ScreenMotion>(_host->GetWorld());
  _guard =
      std::make_unique<ScreenGuard>(*_host, [this] { return ScreenName(); }, [this] { return Moving(); });
}

std::string HeadlessGame::Moving() { return _motion->Moving(_host->Loop().FrameCount()); }

std::string HeadlessGame::AwaitStill(int frames) {
  std::string moving = Moving();
  for (int frame = 0; frame < frames && !moving.empty(); ++frame) {
    _host->RunFrames(1, 1.0 / 30.0);
    if (_options.lockstep) (void)AwaitTheServer();
    moving = Moving();
  }
  if (moving.empty() && _guard) _guard->AtRest();
  return moving;
}

HeadlessGame::~HeadlessGame() {
  _guard.reset();
  _motion.reset();
  _runtime.reset();
  _host->Loop().FrameEnded.Unsubscribe(&_playClock, &FramePlayClock::OnFrameEnded);
  _host->Loop().FrameEnded.Unsubscribe(&_deviceClock, &FrameDeviceClock::OnFrameEnded);
  _host.reset();
  if (_options.lockstep) platform::WorkerPool::RunJobsWhereTheyArePosted(false);
}

void HeadlessGame::Start() {
  _runtime->Start();
  // In lockstep the game's requests to its own server go one at a time, in the order it sent them: two
  // at once, a write and a read, would be served in whichever order the server's threads took them,
  // and the read would find the write done or not.
  if (_options.lockstep) {
    platform::HostSettings oneAtATime;
    oneAtATime.maxConnections = 1;
    _runtime->Http().SetHostSettings("127.0.0.1", oneAtATime);
  }
  auto* server = _runtime->Server();
  if (auto* match = server && _options.lockstep ? server->Match() : nullptr) match->Hold(true);
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, double seconds) {
  // The budget runs out only once both the wall-clock time and as much game time have passed. What
  // the game waits for in its own time (a retry's pause, the loader's least showing, a popup's delay)
  // gets its frames however loaded the machine is, and what waits in wall time (an HTTP time-out, the
  // server's answer) gets its seconds however fast the frames run; a wait that never ends still fails.
  constexpr double kFrame = 1.0 / 60.0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const auto frames = static_cast<long>(std::ceil(seconds / kFrame));
  for (long frame = 0; !done(); ++frame) {
    if (frame >= frames && std::chrono::steady_clock::now() > deadline) return false;
    _host->RunFrames(1, kFrame);
    if (_options.takeOfferedName && frame % 30 == 0) TakeOfferedName();
    if (_options.lockstep) {
      if (!AwaitTheServer()) return false;
      continue;
    }
    // The server answers in real time; a frame need not spin faster than it.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

bool HeadlessGame::AwaitTheServer(std::chrono::milliseconds cap) {
  platform::HttpClient& http = _runtime->Http();
  if (http.ActiveCount() > 0 && !http.PumpUntil([&] { return http.ActiveCount() == 0; }, cap)) return false;
  AwaitTheMatch();
  return true;
}

void HeadlessGame::AwaitTheMatch() {
  auto* server = _runtime->Server();
  auto* match = server ? server->Match() : nullptr;
  if (match == nullptr) return;
  // In lockstep the match is served between frames only: held while a frame runs, it answers what the
  // frame sent here, and nothing reaches the game in the middle of a frame.
  if (_options.lockstep) match->Hold(false);
  struct HeldAgain {
    local_server::match::MatchServer* match;
    bool lockstep;
    ~HeldAgain() {
      if (lockstep) match->Hold(true);
    }
  } heldAgain{match, _options.lockstep};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Every message the game wrote is read first, and only then does the rooms' loop pass: a command read
  // after the pass (a preparation that every player has ended) would take effect at the next one,
  // which comes at a tick of the machine's time or after the next frame, whichever is first.
  for (;;) {
    const platform::WebSocket::Traffic traffic = platform::WebSocket::AllTraffic();
    const bool read = traffic.connecting == 0 && traffic.unwritten == 0 &&
                      static_cast<std::int64_t>(traffic.written) - _writtenBefore ==
                          static_cast<std::int64_t>(match->MessagesRead());
    if (traffic.live == 0 || read || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  // The rooms' loop passes now, at the clock the frames have moved, rather than at its next tick;
  // then every message on the way either end has reached the other.
  match->PassNow();
  for (;;) {
    const platform::WebSocket::Traffic traffic = platform::WebSocket::AllTraffic();
    const auto read = static_cast<std::int64_t>(match->MessagesRead());
    const auto written = static_cast<std::int64_t>(match->MessagesWritten());
    const bool delivered = traffic.connecting == 0 && traffic.unwritten == 0 &&
                           static_cast<std::int64_t>(traffic.written) - _writtenBefore == read &&
                           static_cast<std::int64_t>(traffic.received) - _receivedBefore == written;
    const bool quiet = traffic.live == 0 || delivered;
    const bool late = std::chrono::steady_clock::now() > deadline;
    if ((quiet && match->Settled()) || late) {
      // With no socket open, or after a wait that ran out (a message lost with a closed socket),
      // the counts start again from here.
      if (traffic.live == 0 || late) {
        if (late) std::fprintf(stderr, "the match connection did not settle within 5 s; counting afresh\n");
        _writtenBefore = static_cast<std::int64_t>(traffic.written) - read;
        _receivedBefore = static_cast<std::int64_t>(traffic.received) - written;
      }
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

void HeadlessGame::Tap(glm::vec2 point) {
  if (!_options.lockstep) return _host->Tap(point);
  _host->PointerDown(point);
  _host->RunFrames(1);
  (void)AwaitTheServer();
  _host->PointerUp(point);
  _host->RunFrames(1);
  (void)AwaitTheServer();
}

bool HeadlessGame::TakeOfferedName() {
  auto* application = _runtime->Application();
  auto* container = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
  auto* popups = container ? container->TryResolve<ui::IPopupManager>() : nullptr;
  auto* editor =
      popups ? dynamic_cast<features::accounts::LoginOrEditProfilePopup*>(popups->OpenedPopup()) : nullptr;
  if (editor == nullptr || editor->CurrentState() != ui::Popup::State::Opened) return false;
  // The newcomer taps the button that keeps the offered name, where it stands on the screen.
  for (auto* button : editor->OwnerNode().GetComponentsInChildren<platform::Button>()) {
    if (button->OwnerNode().Name() == "_createProfileButton" && button->OwnerNode().ActiveInHierarchy()) {
      Tap(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
      return true;
    }
  }
  return false;
}

std::string HeadlessGame::ScreenName() const {
  if (_host->Loop().IsQuitting()) return {};
  auto* application = _runtime->Application();
  auto* container = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
  auto* screens = container ? container->TryResolve<ui::IScreenManager>() : nullptr;
  if (screens == nullptr) return "the start";
  std::string name(generic::EnumName(screens->CurrentView()));
  auto* popups = container->TryResolve<ui::IPopupManager>();
  if (auto* popup = popups ? popups->OpenedPopup() : nullptr)
    name += " under the popup " + popup->OwnerNode().Name();
  return name;
}

bool HeadlessGame::StartedUp() const {
  auto* application = _runtime->Application();
  if (!application || !application->Facade() || AbstractCommand::HasInstance()) return false;
  auto* container = application->Facade()->GlobalContainer();
  auto* online = container ? container->TryResolve<net::IOnlineController>() : nullptr;
  return online && online->Connected();
}

}  // namespace orvik::app::testing
