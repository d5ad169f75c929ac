#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/shell/play_session.h"
#include "config/abilities/hero_abilities_config.h"
#include "generic/enums/enums.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/localization.h"
#include "localization/ui_localize.h"
#include "model/abilities/abilities.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/input/input_events.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/system/log.h"
#include "platform/system/url_opener.h"
#include "platform/widgets/selectable.h"
#include "platform/window/window.h"
#include "platform/world/world_view.h"
#include "ui/hud/abilities/ability_button.h"
#include "ui/hud/game_hud_view.h"
#include "ui/popups/exit_popup.h"
#include "ui/screens/spinner.h"

namespace orvik::app {
namespace {

// What the game logs that a player's session must never produce: errors, failed assertions,
// exceptions, and the canvas's word that an image names a sprite nobody has.
class FaultCatcher final : public platform::LogSink {
 public:
  void Write(const platform::LogMessage& message) override {
    const bool fault =
        message.type == platform::LogType::Error || message.type == platform::LogType::Assert ||
        message.type == platform::LogType::Exception ||
        (message.type == platform::LogType::Warning && message.text.starts_with("[CanvasImage] No sprite"));
    if (!fault) return;
    std::lock_guard lock(_mutex);
    _lines.push_back(std::string(platform::LogTypeName(message.type)) + ": " + message.text);
  }
  std::vector<std::string> Take() {
    std::lock_guard lock(_mutex);
    return std::exchange(_lines, {});
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _lines;
};

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

// Pictures of what the player sees, one after each press, for a look by eye: the scene and the screens over
// it, drawn as the window draws them. Only when GLOOMDELVER_FIRST_SHOTS names a folder.
class Shots {
 public:
  static std::unique_ptr<Shots> FromEnvironment() {
    const char* folder = std::getenv("GLOOMDELVER_FIRST_SHOTS");
    if (folder == nullptr || *folder == '\0') return nullptr;
    // One hidden window gives the GL context for the whole program; closing a context leaks in the driver.
    static platform::Window* window = [] {
      platform::WindowOptions options;
      options.width = 64;
      options.height = 64;
      options.visible = false;
      options.vsync = false;
      auto opened = platform::Window::Open(options);
      return opened ? opened->release() : nullptr;
    }();
    if (window == nullptr) return nullptr;
    return std::make_unique<Shots>(folder);
  }
  explicit Shots(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
  }

  void Save(platform::HeadlessHost& host, const std::string& name) {
    const glm::ivec2 size = host.ScreenSize();
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(size));
    _renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    _renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    view.Draw(_renderer, host.Loop().ScaledTime(), target.get());
    host.Canvases().Draw(_renderer, target.get());
    char number[8];
    std::snprintf(number, sizeof number, "%03d", ++_count);
    (void)_renderer.ReadPixels(target.get()).SavePng(_folder / (std::string(number) + " " + name + ".png"));
  }

 private:
  std::filesystem::path _folder;
  platform::Renderer _renderer;
  int _count = 0;
};

struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// A new player's first half hour, as a careful newcomer plays it: taps the monster, hires and levels
// heroes, calls the boss whenever the HUD offers it, and after its first minute and at the end goes through
// every screen and popup that the HUD leads to, pressing each visible button once and walking back with the
// back key. Whatever is on screen meanwhile must read as text (no key, no empty localised label), show
// its sprites, and answer its buttons; nothing may log an error.
//
// A run plays the first GLOOMDELVER_FIRST_MINUTES minutes of the game's clock (3 by default);
// GLOOMDELVER_FIRST_MINUTES=30 plays the whole half hour.
class FirstHalfHour : public testing::PlaySession, public ::testing::WithParamInterface<Layout> {
 protected:
  static constexpr double Step = 1.0 / 10.0;
  static constexpr int MostPresses = 400;

  void SetUp() override {
    shots = Shots::FromEnvironment();
    platform::SetUrlOpenerProgram("true");
    platform::EngineLog::AddSink(faults);
    ASSERT_NO_FATAL_FAILURE(LaunchTheGame());
    Collect("starting");
  }
  // Every start of the game sets the exit question's quit again, so the walk's yes is declined here
  // after each one: a restart must not turn the walk's yes into a real quit.
  void LaunchTheGame() {
    ASSERT_NO_FATAL_FAILURE(Launch(GetParam().screen));
    ui::ExitPopup::SetQuit([this] { ++quitsAsked; });
    ASSERT_NO_FATAL_FAILURE(TakeServices());
  }
  void TakeServices() {
    progress = container->Resolve<model::IProgressProfile>();
    statistics = container->Resolve<model::StatisticsProfile>();
    gameplay = container->Resolve<model::IGameplayController>();
    abilities = container->Resolve<model::IAbilitiesController>();
    heroAbilities = container->Resolve<config::IHeroAbilitiesConfig>();
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(abilities, nullptr);
    ASSERT_NE(heroAbilities, nullptr);
  }
  void TearDown() override {
    ui::ExitPopup::SetQuit(nullptr);
    platform::EngineLog::RemoveSink(faults);
    platform::SetUrlOpenerProgram("xdg-open");
  }

  void Run(int frames) {
    game->Host().RunFrames(frames, Step);
    played += frames * Step;
  }
  // Whether the screen waits for the server: the spinner holds it from the request until its answer.
  bool WaitingForTheServer() const {
    for (auto* spinner : game->Host().GetWorld().FindObjectsOfType<ui::Spinner>())
      if (spinner->IsHeld()) return true;
    return false;
  }
  // Waits as a player does for what the last press asked of the server, so that what the walk finds
  // next, and what the back key does, never depend on how soon the local server answers. Frames are
  // short and paced, so that a slow answer costs little of the game's own time; an answer that opens
  // a popup is given the frames to lay it out. The wait gives up only once a minute of the game's time
  // and a minute of wall time have both passed: what the request waits for in the game's time (a
  // retry's pause) gets its frames however loaded the machine is, and the server's answer its seconds
  // however fast the frames run.
  void AwaitTheServer() {
    if (!WaitingForTheServer()) return;
    constexpr double kFrame = 1.0 / 60.0;
    constexpr double kMost = 60;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMost);
    for (double waited = 0; WaitingForTheServer(); waited += kFrame) {
      if (waited >= kMost && std::chrono::steady_clock::now() > deadline) break;
      game->Host().RunFrames(1, kFrame);
      played += kFrame;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(WaitingForTheServer()) << "the server answered within a minute (" << GetParam().name << ")";
    Run(Settle / 2);
  }
  glm::vec2 Screen() const { return glm::vec2(game->Host().ScreenSize()); }
  static bool OnScreen(glm::vec2 point, glm::vec2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
  }
  bool Reaches(glm::vec2 point, const platform::Node& node) const {
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
      if (hit == &node) return true;
    return false;
  }
  static std::string PathOf(const platform::Node& node) {
    std::string path;
    for (const auto* at = &node; at != nullptr; at = at->Parent())
      path = std::string(at->Name()) + (path.empty() ? "" : "/") + path;
    return path;
  }
  // A node the player sees: active, on the screen, and with some area.
  bool Visible(platform::Node& node) const {
    if (!node.ActiveInHierarchy()) return false;
    const auto bounds = platform::RectTransform::Of(node).WorldBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    return bounds.Right() > 0 && bounds.Top() > 0 && bounds.x < Screen().x && bounds.y < Screen().y;
  }

  // The widgets a player could press now: interactable, on the screen and not covered. The monster's
  // tap area is the fight, not a button.
  std::vector<platform::Selectable*> Pressable() const {
    std::vector<platform::Selectable*> found;
    for (auto* widget : game->Host().GetWorld().FindObjectsOfType<platform::Selectable>()) {
      if (!widget->IsInteractable() || dynamic_cast<ui::InvisibleButton*>(widget) != nullptr) continue;
      const glm::vec2 centre = platform::RectTransform::Of(widget->OwnerNode()).WorldBounds().Center();
      if (OnScreen(centre, Screen()) && Reaches(centre, widget->OwnerNode())) found.push_back(widget);
    }
    return found;
  }
  // Everything a press now reaches: the widgets above, and the ability buttons that can be used, which
  // take the press themselves. The abilities come first, before the panel's own close button.
  std::vector<platform::Node*> PressTargets() const {
    std::vector<platform::Node*> found;
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::AbilityButton>()) {
      if (!button->Interactable()) continue;
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      if (OnScreen(centre, Screen()) && Reaches(centre, button->OwnerNode()))
        found.push_back(&button->OwnerNode());
    }
    for (auto* widget : Pressable()) found.push_back(&widget->OwnerNode());
    return found;
  }
  // Whether one of the abilities that heroes bring has opened.
  bool AHeroAbilityIsOpen() const {
    for (auto* ability : abilities->Abilities())
      if (heroAbilities->FindHero(ability->Entry().Type).first != 0 && !ability->Locked()) return true;
    return false;
  }
  std::vector<glm::vec2> MonsterPoints() const {
    std::vector<glm::vec2> points;
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const auto area = platform::RectTransform::Of(button->OwnerNode()).WorldBounds();
      for (int row = 2; row < 7; row += 2)
        for (int column = 2; column < 7; column += 2) {
          const glm::vec2 point{area.x + area.width * column / 8, area.y + area.height * row / 8};
          if (OnScreen(point, Screen()) && Reaches(point, button->OwnerNode())) points.push_back(point);
        }
    }
    return points;
  }
  bool AtTheFight() const { return !ui::ExitPopup::IsVisible() && !MonsterPoints().empty(); }
  // What a tap in the middle of the fight's area reaches instead of it, for a failure's message.
  std::string CoverOfTheFight() const {
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      platform::Node* hit = game->Host().Canvases().Raycast(centre);
      return hit == nullptr ? "nothing" : PathOf(*hit);
    }
    return "no tap area";
  }

  // A button is dead when pressing it reaches nothing: a plain button with no method bound by its
  // template, no handler added by code, and no other component of its node taking the click.
  static bool Dead(platform::Selectable& widget) {
    auto* button = dynamic_cast<platform::Button*>(&widget);
    if (button == nullptr || typeid(*button) != typeid(platform::Button)) return false;
    if (!button->onClick.Bindings().empty() || button->onClick.Listeners.Count() > 0) return false;
    for (auto* component : button->OwnerNode().GetComponents<platform::Component>()) {
      if (component == button) continue;
      if (dynamic_cast<platform::IPointerClickHandler*>(component) != nullptr ||
          dynamic_cast<platform::IPointerDownHandler*>(component) != nullptr ||
          dynamic_cast<platform::IPointerUpHandler*>(component) != nullptr)
        return false;
    }
    return true;
  }

  // Everything wrong on the screen now, once for each node, with what the player had just done.
  void Audit(const std::string& after) {
    const auto& texts = localization::Localization::Shared();
    static const std::regex keyLike("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    auto report = [&](const platform::Node& node, const std::string& what) {
      const std::string path = PathOf(node);
      if (reported.insert(path + " " + what).second)
        ADD_FAILURE() << path << ": " << what << " (" << GetParam().name << ", at " << played << " s, after "
                      << after << ")";
    };
    auto& world = game->Host().GetWorld();
    for (auto* label : world.FindObjectsOfType<platform::Label>()) {
      if (!label->Enabled() || !Visible(label->OwnerNode())) continue;
      const std::string text(label->Text());
      if (!text.empty() &&
          ((texts.HasKey(text) && texts.Get(text) != text) || std::regex_match(text, keyLike)))
        report(label->OwnerNode(), "shows the raw key \"" + text + "\"");
      if (auto* localize = label->OwnerNode().GetComponent<localization::UILocalizeRichText>())
        if (!localize->key.empty() && !texts.HasKey(localize->key))
          report(label->OwnerNode(), "has no text for its key \"" + localize->key + "\"");
    }
    for (auto* image : world.FindObjectsOfType<platform::CanvasImage>()) {
      if (!image->Enabled() || !Visible(image->OwnerNode())) continue;
      const platform::Sprite* sprite = image->GetSprite();
      if (!image->SpriteName().empty() && sprite == nullptr)
        report(image->OwnerNode(), "names the sprite \"" + image->SpriteName() + "\", which is not there");
      if (sprite != nullptr && sprite->name == gui::SpriteManager::ErrorSpriteName)
        report(image->OwnerNode(), "shows the missing-sprite mark");
      if (auto* bind = image->OwnerNode().GetComponent<gui::ImageBind>()) {
        const std::string& name = bind->_spriteName;
        if (!name.empty() && name != gui::SpriteManager::EmptySpriteName &&
            gui::SpriteManager::FindSprite(name, false) == nullptr)
          report(image->OwnerNode(), "is bound to the sprite \"" + name + "\", which is not there");
      }
    }
    for (auto* widget : Pressable())
      if (Dead(*widget)) report(widget->OwnerNode(), "is a button that nothing answers");
    Collect(after);
  }
  void Collect(const std::string& after) {
    for (const auto& line : faults->Take())
      ADD_FAILURE() << "logged (" << GetParam().name << ", at " << played << " s, after " << after
                    << "): " << line;
  }

  std::string Obstacle() const {
    auto* loop = container->TryResolve<model::IObstacleLoop>();
    auto* obstacle = loop ? loop->CurrentObstacle() : nullptr;
    if (!obstacle) return "none";
    return obstacle->Health().ToString() + " of " + obstacle->MaxHealth().ToString();
  }

  void Back(const std::string& why) {
    AwaitTheServer();
    game->Host().KeyPress(platform::keys::kEscape);
    Run(5);
    AwaitTheServer();
    Audit("the back key, " + why);
  }
  // Whether a step of the in-game tutorial is on screen, waiting for the player to do what it shows.
  bool ATutorialStepIsShown() const {
    bool shown = false;
    game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      shown = shown || node.Name().starts_with("Substage");
    });
    return shown;
  }
  // A tutorial's dialog waits for the player to answer it, and the back key closes none of it: the
  // newcomer presses the dialog's own button, as a player does. True when something was pressed.
  bool FollowTheTutorial(const std::string& why) {
    if (!ATutorialStepIsShown()) return false;
    for (auto* target : PressTargets()) {
      const std::string path = PathOf(*target);
      if (path.find("TutorialViewRef") == std::string::npos) continue;
      game->Host().Tap(platform::RectTransform::Of(*target).WorldBounds().Center());
      Run(Settle / 2);
      AwaitTheServer();
      Audit("answering the tutorial at " + path + ", " + why);
      if (verbose) std::cout << played << " s: answered the tutorial at " << path << "\n";
      return true;
    }
    return false;
  }
  // The back key leads back to the fight; the exit question it opens there closes with one more press.
  void BackToTheFight(const std::string& why) {
    for (int press = 0; press < 12 && !AtTheFight(); ++press) {
      if (!FollowTheTutorial(why)) Back(why);
      for (int frame = 0; frame < 20 && !AtTheFight(); ++frame) Run(1);
    }
    EXPECT_TRUE(AtTheFight()) << "the back key does not lead back to the fight after " << why << " ("
                              << GetParam().name << ", screen " << generic::EnumName(screens->CurrentView())
                              << (ui::ExitPopup::IsVisible() ? ", the exit question open" : "")
                              << ", the fight's middle covered by " << CoverOfTheFight() << ")";
  }

  // Every widget that the HUD leads to, pressed once: after each press the screen is checked, then
  // whatever the press opened is gone through in turn, and the back key walks back to the fight.
  void PressEverything(const std::string& round) {
    BackToTheFight(round);
    std::set<std::string> pressed;
    int presses = 0;
    bool unfolded = false;
    while (presses < MostPresses) {
      platform::Node* next = nullptr;
      std::string path;
      for (auto* target : PressTargets()) {
        path = PathOf(*target);
        if (!pressed.contains(path)) {
          next = target;
          break;
        }
      }
      if (next == nullptr) {
        // A folded side panel hides its tabs: its button, pressed again, brings them back.
        if (AtTheFight() && screens->GetLeftPanelState() == model::LeftPanelState::Hidden && !unfolded) {
          unfolded = true;
          for (auto* widget : Pressable())
            if (widget->OwnerNode().Name() == "_hideLeftPanelButton") {
              game->Host().Tap(platform::RectTransform::Of(widget->OwnerNode()).WorldBounds().Center());
              Run(Settle / 2);
            }
          continue;
        }
        if (AtTheFight()) break;
        Back("everything under " + std::string(generic::EnumName(screens->CurrentView())) + " was pressed");
        if (!AtTheFight() && PressTargets().empty()) BackToTheFight(round);
        continue;
      }
      pressed.insert(path);
      ++presses;
      game->Host().Tap(platform::RectTransform::Of(*next).WorldBounds().Center());
      Run(Settle / 2);
      AwaitTheServer();
      Audit("pressing " + path);
      if (shots) shots->Save(game->Host(), std::string(GetParam().name) + " " + ShortName(path));
      if (verbose)
        std::cout << played << " s: pressed " << path << " -> " << generic::EnumName(screens->CurrentView())
                  << "\n";
      if (game->Host().Loop().IsQuitting()) FAIL() << "the game quit after pressing " << path;
    }
    EXPECT_LT(presses, MostPresses) << "the walk through the screens does not end";
    BackToTheFight(round);
    std::cout << GetParam().name << " " << round << ": " << presses << " widgets pressed\n";
  }

  // The last two names of a path, for a picture's file name.
  static std::string ShortName(const std::string& path) {
    std::size_t last = path.rfind('/');
    std::size_t before =
        last == std::string::npos || last == 0 ? std::string::npos : path.rfind('/', last - 1);
    std::string name = before == std::string::npos ? path : path.substr(before + 1);
    std::replace(name.begin(), name.end(), '/', ' ');
    return name;
  }

  // Most abilities open with the heroes that bring them, a few hires in. A player who has not got so far
  // within the run is given the gold that a longer half hour brings, as the server's data while the game
  // is closed, and plays on after the restart until the first of those opens.
  void PlayUntilAnAbilityOpens() {
    if (AHeroAbilityIsOpen()) return;
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(std::int64_t{300000})));
    ASSERT_NO_FATAL_FAILURE(LaunchTheGame());
    Audit("the restart");
    for (int round = 0; round < 30 && !AHeroAbilityIsOpen(); ++round) ASSERT_NO_FATAL_FAILURE(Fight(5));
    ASSERT_TRUE(AHeroAbilityIsOpen()) << "heroes were levelled until an ability of theirs opened";
  }

  // The heroes list, where hires and levels are bought; the tall layout opens it from its tab.
  platform::Node* HeroesList() {
    if (!ViewActive(model::ViewType::HeroesView)) return nullptr;
    return &ViewNode(model::ViewType::HeroesView);
  }
  // Opens the heroes list as a player does: from the side panel's tab, or the HUD's heroes button
  // when the panel is folded or the layout is tall.
  void OpenHeroes() {
    for (auto* widget : Pressable()) {
      const auto& name = widget->OwnerNode().Name();
      if (name == "_heroesTab" || name == "_heroesButton") {
        game->Host().Tap(platform::RectTransform::Of(widget->OwnerNode()).WorldBounds().Center());
        Run(Settle / 2);
        return;
      }
    }
  }
  void BuyWhatIsAffordable() {
    if (HeroesList() == nullptr) OpenHeroes();
    auto* list = HeroesList();
    if (list == nullptr) return;
    // The walk through the screens may have left the list on its stars page, where nothing is hired:
    // the page button turns it back, as a player would before buying (the multiplier rests there).
    if (Buttons(*list, "_multiplierButton").empty())
      for (auto* page : Buttons(*list, "_pageButton")) {
        game->Host().Tap(platform::RectTransform::Of(page->OwnerNode()).WorldBounds().Center());
        Run(Settle / 2);
        list = HeroesList();
        if (list == nullptr) return;
        break;
      }
    for (const auto& held : HeldButtons(*list, "_buyButton")) {
      platform::Button* button = held.Get();
      if (button == nullptr) continue;
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      if (!OnScreen(centre, Screen())) continue;
      game->Host().Tap(centre);
      Run(3);
      ++buys;
    }
  }
  void CallTheBoss() {
    for (auto* button : Buttons(ViewNode(model::ViewType::GameHUDView), "_beatBossButton")) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      if (!Reaches(centre, button->OwnerNode())) continue;
      game->Host().Tap(centre);
      Run(3);
      return;
    }
  }

  // Taps the monster eight times a second for `seconds`, buying what the gold allows every few seconds
  // and calling the boss whenever the HUD offers it.
  void Fight(double seconds) {
    const double end = played + seconds;
    int step = 0;
    while (played < end) {
      auto points = MonsterPoints();
      if (!points.empty()) game->Host().Tap(points[step % points.size()]);
      Run(1);
      if (++step % 50 == 0) {
        // A tutorial that stopped the fight goes on as its player does what it shows.
        for (int follow = 0; follow < 8 && FollowTheTutorial("playing the fight"); ++follow) {
        }
        BuyWhatIsAffordable();
        // The tall layout's heroes list covers the HUD's boss button: the boss is called from the fight.
        if (!AtTheFight()) BackToTheFight("playing the fight");
        CallTheBoss();
        Audit("playing the fight");
        if (verbose)
          std::cout << played << " s: level " << progress->CurrentLevel() << ", clicks "
                    << statistics->TotalClicks << ", gold "
                    << model::loot_helper::Count(*container->Resolve<model::ILootHelper>(),
                                                 config::LootType::Gold)
                           .ToString()
                    << ", view " << generic::EnumName(screens->CurrentView()) << ", heroes list "
                    << (HeroesList() ? Buttons(*HeroesList(), "_buyButton").size() : 999) << ", gameplay "
                    << (gameplay->Enabled() ? "on" : "off") << (gameplay->Scrolling() ? " scrolling" : "")
                    << ", obstacle " << Obstacle() << "\n";
        if (verbose && shots) shots->Save(game->Host(), "fight " + std::to_string(static_cast<int>(played)));
      }
      if (progress->MaxReachedLevel() > bestLevel) bestLevel = progress->MaxReachedLevel();
      if (game->Host().Loop().IsQuitting()) FAIL() << "the game quit at " << played << " s";
    }
  }

  std::shared_ptr<FaultCatcher> faults = std::make_shared<FaultCatcher>();
  model::IProgressProfile* progress = nullptr;
  model::StatisticsProfile* statistics = nullptr;
  model::IGameplayController* gameplay = nullptr;
  model::IAbilitiesController* abilities = nullptr;
  config::IHeroAbilitiesConfig* heroAbilities = nullptr;
  std::unique_ptr<Shots> shots;
  std::set<std::string> reported;
  double played = 0;
  int quitsAsked = 0;
  int buys = 0;
  std::int32_t bestLevel = 0;
  const bool verbose = FromEnvironment("GLOOMDELVER_FIRST_VERBOSE", 0) != 0;
};

TEST_P(FirstHalfHour, ShowsNoRawKeyNoMissingSpriteNoDeadButtonAndLogsNoError) {
  const double minutes = FromEnvironment("GLOOMDELVER_FIRST_MINUTES", 3);
  const auto started = std::chrono::steady_clock::now();
  Audit("the start");
  ASSERT_NO_FATAL_FAILURE(Fight(60));
  ASSERT_NO_FATAL_FAILURE(PressEverything("the first look round"));
  ASSERT_NO_FATAL_FAILURE(Fight(minutes * 60 - 60));
  EXPECT_GT(buys, 0) << "the gold hired and levelled heroes";
  // The first boss falls within the minutes on a quiet machine; a loaded one answers the purchases
  // later in the game's time, so the fight may go on a little for it. What counts is that it falls.
  for (int extra = 0; extra < 4 && bestLevel <= 5; ++extra) ASSERT_NO_FATAL_FAILURE(Fight(30));
  EXPECT_GT(bestLevel, 5) << "the fight went on through the levels and a boss";
  ASSERT_NO_FATAL_FAILURE(PlayUntilAnAbilityOpens());
  ASSERT_NO_FATAL_FAILURE(PressEverything("the last look round"));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << GetParam().name << ": " << played << " s of play in " << wall << " s, best level " << bestLevel
            << ", " << statistics->TotalClicks << " taps on monsters, " << buys << " purchases tapped, "
            << quitsAsked << " quits asked and declined\n";
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstHalfHour,
                         ::testing::Values(Layout{"Landscape", {1280, 720}}, Layout{"Portrait", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::app
