#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/game_runtime.h"
#include "app/support/screen_guard.h"
#include "app/support/screen_motion.h"
#include "app/support/stored_game.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/clock.h"
#include "platform/frame/frame_time.h"
#include "platform/host/headless_host.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {

// The local server's measure of the player's play: it moves on with each frame the game runs, by the
// frame's time, and never stands behind the server's clock, so that the game's kills have the time
// their frames took however the test runs or holds the world's clock. Read on the server's thread.
class FramePlayClock final : public generic::IClock, public generic::Tracked {
 public:
  explicit FramePlayClock(const generic::IClock& world) : _world(world), _ticks(world.UtcNow().Ticks()) {}
  generic::DateTime UtcNow() const override;
  generic::TimeSpan SinceStart() const override { return _world.SinceStart(); }
  void OnFrameEnded(const platform::FrameTime& time);

 private:
  const generic::IClock& _world;
  std::atomic<std::int64_t> _ticks;
};

// The device's clock of a game whose frames a test steps: the system's date at the start, moved on at
// the end of each frame by the real time the frame loop counted for it, so that what the game counts on
// the device's clock (its own time since start, the server's time between two reports) has as many frames
// for each of its seconds however fast the machine runs them. Read on any thread.
class FrameDeviceClock final : public generic::IClock, public generic::Tracked {
 public:
  FrameDeviceClock() : _clock(generic::SystemClock().UtcNow()) {}
  generic::DateTime UtcNow() const override { return _clock.UtcNow(); }
  generic::TimeSpan SinceStart() const override { return _clock.SinceStart(); }
  void OnFrameEnded(const platform::FrameTime& time);

 private:
  generic::VirtualClock _clock;
  double _counted = 0;
};

// The whole game without a window: its own data folder, a virtual clock for the frames and for the
// local server, and the local server started inside the test. Screen tests build on it.
class HeadlessGame {
 public:
  struct Options {
    // A data folder to use again (a second start); none makes a fresh one.
    std::optional<std::filesystem::path> dataRoot;
    // Another server to play against instead of the local one.
    std::optional<std::string> serverUrl;
    glm::ivec2 screen{1280, 720};
    // The loader screen and its notices, as the windowed game shows them.
    bool loaderScreen = false;
    // A fresh device plays the first-run clicker before the game; the other tests start as a device
    // that has played it already.
    bool onboarding = false;
    // A newcomer takes the name the profile editor offers it, as if it tapped the create button.
    bool takeOfferedName = true;
    // Where the local server's clock starts (PlayedWeekNoon).
    generic::DateTime serverTime = PlayedWeekNoon();
    // A development run: the developer panel before start-up and the developer's tools in the game.
    bool sandbox = false;
    // Every frame RunUntil plays waits for the server's answers to what it asked before the next
    // frame runs, so that the start takes the same frames however fast the machine serves it; the
    // device's clock moves with the frames from the start.
    bool lockstep = false;
    // What the local server's autochess deals are drawn from; none draws them afresh.
    std::optional<std::uint64_t> dealSeed;
    // What the local server's chests, drops and crafts are drawn from; none draws them afresh.
    std::optional<std::uint64_t> drawSeed;
    // The local server's own answers of the test (`GameOptions`).
    std::function<void(local_server::RouteTable&)> serverRoutesFirst;
    std::function<void(const local_server::RouteTable&)> serverRoutesInstalled;
  };

  HeadlessGame() : HeadlessGame(Options{}) {}
  explicit HeadlessGame(Options options);
  ~HeadlessGame();

  // Loads the loader scene; its entry point starts the game.
  void Start();
  // Runs frames of 1/60 s until `done` holds; false once both `seconds` of wall time and as many
  // seconds of game time have passed without it.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30);
  // Waits, outside any frame, until every request the game has sent is answered and its answer has
  // reached the game's callbacks, the answers' own follow-ups included, and until the match server
  // has caught up with its clock, read every message the game sent it and the game has been handed
  // every message it wrote: the next frame then finds them all, however fast or slow the machine
  // served them. False once `cap` of wall time has passed with a request still out.
  bool AwaitTheServer(std::chrono::milliseconds cap = std::chrono::seconds(60));
  // The start-up command has run its list and the session is connected.
  bool StartedUp() const;
  // Taps the profile editor's create button when the editor stands open; false when it does not.
  bool TakeOfferedName();
  // A press and its release a frame apart, as the host taps; in lockstep each of the two frames waits
  // for the server's answers too, as every other frame does, so that what the tap asked comes at the
  // same frame however fast the machine serves it.
  void Tap(glm::vec2 point);

  platform::HeadlessHost& Host() { return *_host; }
  GameRuntime& Runtime() { return *_runtime; }
  generic::VirtualClock& ServerClock() { return _serverClock; }
  const generic::IClock& PlayClock() const { return _playClock; }
  const std::filesystem::path& DataRoot() const { return _root; }
  // What checks every frame the game plays for what no screen may show.
  ScreenGuard& Guard() { return *_guard; }
  // What of the screen is still moving at the frame just run (a fade, a tween, a card turning), named;
  // empty once the screen is at rest.
  std::string Moving();
  // Runs frames of 1/30 s while something of the screen moves, `frames` at most: a picture or a tap
  // then meets what the player sees come to rest. What still moves then, empty when nothing does.
  std::string AwaitStill(int frames);
  // The screen on top and the popup over it, for a report; empty before the screens exist.
  std::string ScreenName() const;

  // A fresh folder under the test's temporary folder.
  static std::filesystem::path FreshFolder(const std::string& name);

 private:
  Options _options;
  std::filesystem::path _root;
  std::unique_ptr<platform::ScopedFolders> _folders;
  generic::VirtualClock _serverClock;
  FramePlayClock _playClock{_serverClock};
  FrameDeviceClock _deviceClock;
  std::unique_ptr<platform::HeadlessHost> _host;
  std::unique_ptr<GameRuntime> _runtime;
  std::unique_ptr<ScreenMotion> _motion;
  std::unique_ptr<ScreenGuard> _guard;
  // The web sockets' counts that came before the match server's, which counts from its start.
  std::int64_t _writtenBefore = 0;
  std::int64_t _receivedBefore = 0;

  void AwaitTheMatch();
};

}  // namespace orvik::app::testing
