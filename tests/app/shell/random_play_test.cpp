#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/play_session.h"
#include "backend_sdk/core/guid.h"
#include "generic/enums/enums.h"
#include "generic/random/random.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/profiles/player_profiles.h"
#include "platform/canvas/label.h"
#include "platform/input/input_events.h"
#include "platform/system/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/selectable.h"
#include "ui/hud/game_hud_view.h"
#include "ui/popups/exit_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {
namespace {

// Every error the game logs, from any thread, kept with its text for the failure message.
class ErrorCatcher final : public platform::LogSink {
 public:
  void Write(const platform::LogMessage& message) override {
    if (message.type != platform::LogType::Error && message.type != platform::LogType::Exception &&
        message.type != platform::LogType::Assert)
      return;
    std::lock_guard lock(_mutex);
    _lines.push_back(std::string(platform::LogTypeName(message.type)) + ": " + message.text);
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

struct Layout {
  const char* name;
  glm::ivec2 screen;
  std::uint32_t seed;
};

// A player who taps anywhere, on the monster and on whatever can be pressed, drags lists, turns the
// wheel, presses the back key and waits, for an hour of the game's clock. Nothing it does may log an
// error, and every few minutes the game must come back to the fight through the back key alone.
//
// GLOOMDELVER_RANDOM_SEED replays a seed that failed; GLOOMDELVER_RANDOM_MINUTES sets the length and
// GLOOMDELVER_RANDOM_CHECK (seconds) checks the way back to the fight more often, to find where it is lost;
// GLOOMDELVER_RANDOM_TRACE names a file to write everything the player did into, frame by frame.
//
// The walk's path is meant to depend on its seed alone: the game's clock and the server's move by the
// frames, as the frame loop's real time does, the game's own draws and its server's come from the seed, the
// work the game hands to its worker threads is done where it is handed over, its requests to its own server
// go one at a time, the match server serves only between frames, and after every frame the walk waits until
// the server has answered whatever the game asked, so that each answer comes in the same frame however fast
// or loaded the machine is. Two traces of one seed compare line by line: each line holds the frame, the
// screen, and what the walk chose from.
//
// A run plays ten minutes in each layout; GLOOMDELVER_RANDOM_MINUTES=60 plays the hour.
class RandomPlay : public testing::PlaySession, public ::testing::WithParamInterface<Layout> {
 protected:
  // A tenth of a second a frame keeps an hour within a few minutes under the sanitizers; taps still
  // come one a frame or slower, as a quick player's do.
  static constexpr double Step = 1.0 / 10.0;
  const double CheckEvery = FromEnvironment("GLOOMDELVER_RANDOM_CHECK", 5 * 60);
  static constexpr int MostBackPresses = 12;
  static constexpr double TapsLandWithin = 10;
  // How long a screen may wait behind the spinner for the server, in the game's time: every answer is
  // in the game's hands before the frame after its request.
  static constexpr double ServerAnswersWithin = 30;
  // The machine's time the server may take over one frame's requests before the walk fails.
  static constexpr std::chrono::seconds ServerStallsAfter{60};

  // The match server's deals and the server's own draws (what a chest gives, the drops, a craft's
  // successes) come from the seed too.
  RandomPlay() {
    lockstep = true;
    dealSeed = seed;
    drawSeed = seed;
  }

  void SetUp() override {
    // The game's own draws (a critical tap, a drop) come from the seed too, and so do the identifiers it
    // makes: the new account's, which puts the player in one of the bank's screening groups, and what
    // its requests and messages are known by.
    generic::random_utils::SetSeed(seed);
    ostrel::Guid::SeedRandom(seed);
    ASSERT_NO_FATAL_FAILURE(Launch(GetParam().screen));
    RunTheServerClockOnFrames();
    // What the player's input leads to; the start is other tests' concern.
    platform::EngineLog::AddSink(errors);
    // Yes in the exit question would end the run; here it is only counted.
    ui::ExitPopup::SetQuit([this] { ++quitsAsked; });
    statistics = container->Resolve<model::StatisticsProfile>();
    gameplay = container->Resolve<model::IGameplayController>();
    spinner = container->Resolve<ui::ISpinner>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(statistics, nullptr);
  }
  void TearDown() override {
    ostrel::Guid::SeedRandom(std::nullopt);
    platform::EngineLog::RemoveSink(errors);
    WriteTrace();
  }

  void Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game->Host().RunFrames(1, Step);
      played += Step;
      if (stalled) continue;
      if (!game->AwaitTheServer(ServerStallsAfter)) {
        stalled = true;
        ADD_FAILURE() << "the server left a request unanswered for " << ServerStallsAfter.count()
                      << " s of the machine's time at " << played << " s of play; lately:" << Recent();
      }
    }
  }
  void Wait(double seconds) { Run(std::max(1, static_cast<int>(seconds / Step))); }

  glm::vec2 Screen() const { return glm::vec2(game->Host().ScreenSize()); }
  glm::vec2 AnyPoint() {
    std::uniform_real_distribution<float> x(0, Screen().x - 1), y(0, Screen().y - 1);
    return {x(random), y(random)};
  }
  bool Reaches(glm::vec2 point, const platform::Node& node) const {
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
      if (hit == &node) return true;
    return false;
  }
  static bool OnScreen(glm::vec2 point, glm::vec2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
  }

  // The widgets a player could press now: interactable, on the screen and not covered.
  std::vector<platform::Selectable*> Pressable() const {
    std::vector<platform::Selectable*> found;
    for (auto* widget : game->Host().GetWorld().FindObjectsOfType<platform::Selectable>()) {
      if (!widget->IsInteractable()) continue;
      const glm::vec2 centre = platform::RectTransform::Of(widget->OwnerNode()).WorldBounds().Center();
      if (OnScreen(centre, Screen()) && Reaches(centre, widget->OwnerNode())) found.push_back(widget);
    }
    return found;
  }
  std::vector<platform::ScrollRect*> Scrollable() const {
    std::vector<platform::ScrollRect*> found;
    for (auto* scroll : game->Host().GetWorld().FindObjectsOfType<platform::ScrollRect>())
      if (OnScreen(platform::RectTransform::Of(scroll->OwnerNode()).WorldBounds().Center(), Screen()))
        found.push_back(scroll);
    return found;
  }

  // The points of the scene's tap button that a tap reaches now; none while anything covers the fight.
  std::vector<glm::vec2> MonsterPoints() const {
    std::vector<glm::vec2> points;
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const auto area = platform::RectTransform::Of(button->OwnerNode()).WorldBounds();
      for (int row = 1; row < 8; ++row)
        for (int column = 1; column < 8; ++column) {
          const glm::vec2 point{area.x + area.width * column / 8, area.y + area.height * row / 8};
          if (OnScreen(point, Screen()) && Reaches(point, button->OwnerNode())) points.push_back(point);
        }
    }
    return points;
  }

  // What a tap at the middle of the scene reaches, from the top node down, for a failure's message.
  std::string Covering() const {
    std::string path;
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(centre); hit != nullptr; hit = hit->Parent())
        path += std::string(hit->Name()) + " < ";
    }
    return path.empty() ? "nothing" : path;
  }

  // The popup queue as the back key sees it, for a failure's message.
  std::string Popups() const {
    auto* popups = container->TryResolve<ui::IPopupManager>();
    if (popups == nullptr || !popups->AnyPopupVisible()) return "none";
    const ui::Popup* opened = popups->OpenedPopup();
    return opened ? std::string(opened->OwnerNode().Name()) : std::string("queued, none on screen");
  }

  double Kills() const { return statistics->MobsKilled + statistics->BossesKilled; }

  std::string Obstacle() const {
    auto* loop = container->TryResolve<model::IObstacleLoop>();
    auto* obstacle = loop ? loop->CurrentObstacle() : nullptr;
    if (!obstacle) return "none";
    return obstacle->Health().ToString() + " of " + obstacle->MaxHealth().ToString();
  }

  void Tap(glm::vec2 point) {
    Trace("tap " + std::to_string(point.x) + "," + std::to_string(point.y));
    game->Tap(point);
    Run(2);
  }
  // The last things the player did, for a failure's message.
  void Note(std::string what) {
    std::ostringstream line;
    line << played << " s " << what;
    recent.push_back(line.str());
    if (recent.size() > 60) recent.erase(recent.begin());
    Trace(std::move(what));
  }
  // Everything the player did, with the screen it met and the kills made so far, kept only when
  // GLOOMDELVER_RANDOM_TRACE asks for it.
  void Trace(std::string what) {
    if (tracePath.empty()) return;
    std::ostringstream line;
    line << played << " s, frame " << game->Host().Loop().FrameCount() << " [" << game->ScreenName() << "; "
         << Kills() << " kills; " << Pressable().size() << " pressable, " << Scrollable().size() << " lists, "
         << MonsterPoints().size() << " points on the monster; obstacle " << Obstacle() << "] " << what;
    // GLOOMDELVER_RANDOM_TRACE_WIDGETS adds the names of the widgets chosen from, to find what one run
    // had that another lacked.
    if (std::getenv("GLOOMDELVER_RANDOM_TRACE_WIDGETS") != nullptr) {
      line << " {";
      for (auto* widget : Pressable()) line << " " << widget->OwnerNode().Name();
      line << " }";
    }
    trace.push_back(line.str());
  }
  void WriteTrace() const {
    if (tracePath.empty()) return;
    std::ofstream file(tracePath);
    for (const auto& line : trace) file << line << "\n";
  }
  std::string Recent() const {
    std::string all;
    for (const auto& line : recent) all += "\n  " + line;
    return all;
  }

  // While a screen waits behind the spinner for the server, the back key asks whether to quit and no
  // tap reaches the game: the player waits for the answer. A spinner held for longer than any answer
  // takes is left for the check that follows to report.
  void AwaitTheServer() {
    if (!spinner->IsActive()) return;
    Note("wait for the server");
    const double until = played + ServerAnswersWithin;
    while (spinner->IsActive() && played < until) Run(1);
  }

  void Back() {
    Note("back (" + std::string(generic::EnumName(screens->CurrentView())) + ")");
    game->Host().KeyPress(platform::keys::kEscape);
    Run(3);
  }
  void Drag() {
    auto scrolls = Scrollable();
    glm::vec2 from = AnyPoint();
    if (!scrolls.empty() && random() % 3 != 0) {
      auto& scroll = scrolls[random() % scrolls.size()]->OwnerNode();
      const auto area = platform::RectTransform::Of(scroll).WorldBounds();
      std::uniform_real_distribution<float> x(area.x, area.Right()), y(area.y, area.Top());
      from = {x(random), y(random)};
    }
    const glm::vec2 to = AnyPoint();
    const int moves = 2 + static_cast<int>(random() % 10);
    Trace("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) +
          "," + std::to_string(to.y) + " in " + std::to_string(moves));
    game->Host().PointerDown(from);
    Run(1);
    for (int move = 1; move <= moves; ++move) {
      game->Host().PointerMove(from + (to - from) * (static_cast<float>(move) / moves));
      Run(1);
    }
    game->Host().PointerUp(to);
    Run(2);
  }
  void Wheel() {
    auto scrolls = Scrollable();
    glm::vec2 at = AnyPoint();
    if (!scrolls.empty())
      at =
          platform::RectTransform::Of(scrolls[random() % scrolls.size()]->OwnerNode()).WorldBounds().Center();
    std::uniform_real_distribution<float> lines(-8, 8);
    const float turn = lines(random);
    Trace("wheel " + std::to_string(at.x) + "," + std::to_string(at.y) + " by " + std::to_string(turn));
    game->Host().Wheel(at, {0, turn});
    Run(2);
  }

  // One thing a player does: mostly taps, on the monster and on what can be pressed.
  void Act() {
    const auto roll = random() % 100;
    if (roll < 30) {
      auto points = MonsterPoints();
      Tap(points.empty() ? AnyPoint() : points[random() % points.size()]);
    } else if (roll < 60) {
      auto widgets = Pressable();
      if (widgets.empty()) return Tap(AnyPoint());
      auto* widget = widgets[random() % widgets.size()];
      last.clear();
      for (auto* node = &widget->OwnerNode(); node != nullptr && last.size() < 80; node = node->Parent())
        last += std::string(node->Name()) + (node->Parent() ? "/" : "");
      Note("press " + last + " (" + std::string(generic::EnumName(screens->CurrentView())) + ")");
      Tap(platform::RectTransform::Of(widget->OwnerNode()).WorldBounds().Center());
    } else if (roll < 72) {
      const glm::vec2 point = AnyPoint();
      auto* hit = game->Host().Canvases().Raycast(point);
      Note("tap on " + (hit ? std::string(hit->Name()) : std::string("nothing")));
      Tap(point);
    } else if (roll < 82) {
      Note("drag");
      Drag();
    } else if (roll < 87) {
      Wheel();
    } else if (roll < 93) {
      Back();
    } else {
      std::uniform_real_distribution<double> span(0.2, 4);
      const double seconds = span(random);
      Trace("wait " + std::to_string(seconds) + " s");
      Wait(seconds);
    }
  }

  // The way out of a match: the yes of the question whether to leave it, which the back key opens and
  // closes by turns, else the leave button of its results, where the back key does nothing; null
  // when neither is shown.
  platform::Button* LeaveMatch() const {
    auto under = [](const platform::Node& node, std::string_view name) {
      for (auto* up = node.Parent(); up != nullptr; up = up->Parent())
        if (up->Name() == name) return true;
      return false;
    };
    platform::Button* leave = nullptr;
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>()) {
      const platform::Node& node = button->OwnerNode();
      if (!node.ActiveInHierarchy() || !button->IsInteractable()) continue;
      if (node.Name() == "_yesButton" && under(node, "MatchConfirmationPopup")) return button;
      if (under(node, "_resultsButtons"))
        for (auto* label : node.GetComponentsInChildren<platform::Label>())
          if (label->Text() == "Leave") leave = button;
    }
    return leave;
  }

  // The back key, pressed a few times, always leads back to a fight that a tap reaches; the exit
  // question that it opens on the main screen closes again with one more press. A match the player
  // leaves, saying yes when asked.
  void ExpectBackToTheFight() {
    for (int press = 0; press < MostBackPresses; ++press) {
      AwaitTheServer();
      if (!ui::ExitPopup::IsVisible() && !MonsterPoints().empty()) break;
      Back();
      Wait(0.5);
      // A realm the player first enters starts with the profile editor, which the back key leaves
      // open: the newcomer keeps the offered name.
      if (game->TakeOfferedName()) {
        Note("keep the offered name");
        Wait(1.5);
      }
      for (int step = 0; step < 2; ++step) {
        platform::Button* leave = LeaveMatch();
        if (leave == nullptr) break;
        Note("leave the match");
        Tap(platform::RectTransform::Of(leave->OwnerNode()).WorldBounds().Center());
        Wait(1.5);
      }
    }
    // A level change darkens the scene for a moment; within a few seconds a tap must land. Once the
    // heroes kill every monster as soon as it has scrolled in, no tap can: that is the fight going on,
    // as long as a tap reaches the scene. The taps come at uneven spacing, for at a fixed one they can
    // keep missing the single frame in which a monster stands.
    AwaitTheServer();
    const std::int64_t clicks = statistics->TotalClicks;
    const double kills = Kills();
    bool reached = false;
    const double until = played + TapsLandWithin;
    while (played < until && statistics->TotalClicks == clicks) {
      auto points = MonsterPoints();
      if (points.empty()) {
        Run(1);
        continue;
      }
      reached = true;
      game->Host().PointerDown(points.front());
      Run(1);
      game->Host().PointerUp(points.front());
      Run(static_cast<int>(random() % 3));
    }
    Trace("back at the fight: " + std::to_string(statistics->TotalClicks - clicks) + " taps landed, " +
          std::to_string(Kills()) + " kills");
    if (statistics->TotalClicks == clicks && reached && Kills() > kills) return;
    ASSERT_GT(statistics->TotalClicks, clicks)
        << "no tap reached the fight for " << TapsLandWithin << " s after " << MostBackPresses
        << " presses of the back key, at " << played
        << " s; exit question shown: " << ui::ExitPopup::IsVisible() << "; last pressed: " << last << "; "
        << MonsterPoints().size() << " points reach the scene's tap button, gameplay "
        << (gameplay->Enabled() ? "on" : "off") << " in mode " << generic::EnumName(gameplay->CurrentMode())
        << (gameplay->Scrolling() ? ", scrolling" : "") << (spinner->IsActive() ? ", spinner held" : "")
        << ", obstacle " << Obstacle() << " after " << Kills() - kills << " kills meanwhile; screen "
        << generic::EnumName(screens->CurrentView()) << ", side panel "
        << generic::EnumName(screens->GetLeftPanelState()) << ", popup " << Popups()
        << "; the scene's middle reaches " << Covering() << "; lately:" << Recent();
  }

  std::shared_ptr<ErrorCatcher> errors = std::make_shared<ErrorCatcher>();
  model::StatisticsProfile* statistics = nullptr;
  model::IGameplayController* gameplay = nullptr;
  ui::ISpinner* spinner = nullptr;
  const std::uint32_t seed = FromEnvironment("GLOOMDELVER_RANDOM_SEED", GetParam().seed);
  std::mt19937 random;
  double played = 0;
  int quitsAsked = 0;
  std::string last;
  std::vector<std::string> recent;
  const std::string tracePath = [] {
    const char* path = std::getenv("GLOOMDELVER_RANDOM_TRACE");
    return std::string(path ? path : "");
  }();
  std::vector<std::string> trace;
  bool stalled = false;
};

TEST_P(RandomPlay, RandomInputLogsNoErrorAndNeverLocksTheScreen) {
  const double minutes = FromEnvironment("GLOOMDELVER_RANDOM_MINUTES", 10);
  SCOPED_TRACE("GLOOMDELVER_RANDOM_SEED=" + std::to_string(seed));
  random.seed(seed);

  const auto started = std::chrono::steady_clock::now();
  double nextCheck = played + CheckEvery;
  const double end = played + minutes * 60;
  std::size_t errorsSeen = 0;
  while (played < end) {
    Act();
    if (played >= nextCheck) {
      ASSERT_NO_FATAL_FAILURE(ExpectBackToTheFight());
      nextCheck += CheckEvery;
    }
    auto lines = errors->Lines();
    for (; errorsSeen < lines.size(); ++errorsSeen)
      ADD_FAILURE() << "logged at " << played << " s, after pressing " << last << ": " << lines[errorsSeen];
    ASSERT_LT(errorsSeen, 20U) << "stopping after a score of errors";
    ASSERT_FALSE(game->Host().Loop().IsQuitting()) << "the game quit at " << played << " s";
    ASSERT_FALSE(stalled);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectBackToTheFight());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << GetParam().name << ": " << played << " s of play in " << wall << " s, " << quitsAsked
            << " quits asked and declined\n";
}

INSTANTIATE_TEST_SUITE_P(Wide, RandomPlay, ::testing::Values(Layout{"Landscape", {1280, 720}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Tall, RandomPlay, ::testing::Values(Layout{"Portrait", {720, 1280}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::app
