#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/limited.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/ref.h"
#include "model/events/ui_events.h"
#include "platform/scene/component.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/veil_stack.h"

namespace orvik::config {
class IGlobalConfig;
}  // namespace orvik::config
namespace orvik::engine {
class CanvasSetup;
}  // namespace orvik::engine
namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::platform {
class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class Toggle;
}  // namespace orvik::platform

namespace orvik::ui {

class BackKeyTable;
class BoilerSpinner;
class IPopupManager;
class IScreenFade;
class ISpinner;
class NetworkViewDataPreloader;
class ViewRef;

// One tab of a panel's tab bar and the view it stands for.
struct ToggleEntry {
  ViewType viewType = ViewType::Undefined;
  generic::Ref<platform::Toggle> toggle;
  int identifier = 0;  // tells several tabs of one view apart (the bank's vertical tabs)

  // Switches the tab without raising its change callbacks.
  void On() const;
  void Off() const;
  void Toggle(bool on) const { on ? On() : Off(); }
  static void Describe(platform::Fields<ToggleEntry>& f);
};

// What stands behind a screen: the game as it is (the screen sits in a panel's place, brings its own
// dimmed backdrop or is drawn over the live game), the game dimmed, or the screens' own ground over the
// whole viewport, where the game is hidden or would show only as cut pieces beside a narrow screen.
enum class ScreenBackdrop : std::uint8_t { Game, Dim, Ground };

// One registered canvas: switched on and off with the whole UI, and its pointer input with it.
struct CanvasPack {
  std::string Title;
  generic::Ref<platform::Canvas> Canvas;
  generic::Ref<engine::CanvasSetup> Setup;
  generic::Ref<platform::CanvasGroup> Raycaster;
};

// The one component that opens and closes the game's views. It sits below the UI root beside every
// view, placeholder and popup reference; it keeps the views by type, their canvases, the current and
// previous view, the clan screens' history, the panel frames and the back key.
class ScreenManager final : public platform::Component, public IScreenManager, public framework::IDependent {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, Notifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::IFactoryContainer, Container);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(IPopupManager, PopupManager);
  DEPENDENCY(ISpinner, Spinner);
  DEPENDENCY(BackKeyTable, BackKeys);

  ScreenManager();
  ~ScreenManager() override;

  static ScreenManager* Instance();
  static bool IsActive();
  static bool IsRaycasting();
  // In portrait, whether the game screen is the current view; false in landscape.
  static bool IsInGameScreen();
  // Half the configured level transition time; 0 without a manager or a config.
  static float ScreenTransitionTime();
  // Enables or disables every registered canvas (and the fade); false without a manager.
  static bool Toggle(bool value);
  static bool ToggleRaycast(bool value);
  // Gives a node's canvas its order and the manager's settings, then registers it.
  static void RegisterCanvas(platform::Node& node, int order);
  static bool IsClanView(ViewType type);
  static bool IsPartialView(ViewType type);
  static bool IsPersistent(ViewType type);
  static bool IsLeftPanelChild(ViewType type);
  static bool IsRightPanelChild(ViewType type);
  static bool IsClansPanelChild(ViewType type);
  // A screen of the left, right or clans panel's group, which opens inside its panel's frame.
  static bool IsPanelScreen(ViewType type);
  // What stands behind a view in the current layout: the one rule of every screen and popup view.
  ScreenBackdrop BackdropOf(ViewType type) const;
  // The layer the manager lays behind the topmost screen that asks for one; hidden when none does.
  platform::Node* BackdropLayer() const { return _backdropLayer.Get(); }

  // The input that TurnOnInteraction enables; the application gives its event system.
  void SetEventSystem(platform::EventSystem* events) { _eventSystem = events; }
  // The bank's current vertical tab, which chooses the bank's tab of the right panel.
  void SetBankTabSource(std::function<int()> source) { _bankTab = std::move(source); }

  bool IsInLevelTransition() const override { return _isInLevelTransition; }
  void SetIsInLevelTransition(bool value) override { _isInLevelTransition = value; }
  LeftPanelState GetLeftPanelState() const override { return _leftPanelState; }
  void SetLeftPanelState(LeftPanelState state) override;
  ViewType CurrentView() const override { return _currentView; }
  ViewType PrevView() const override { return _prevView; }
  ViewType LastClosedView() const override { return _lastClosedView; }
  const std::string& LastClosedViewParam() const override { return _lastClosedViewParam; }

  generic::Steps Initialize() override;
  void LoadFonts() override {}
  void TurnOnInteraction() override;
  void OpenPanelByView(ViewType type, std::string preloadDataID = {}, bool pushHistory = true,
                       bool hideOpenedView = true) override;
  void RemoveFromHistory(ViewType type) override;
  void ClearHistory(ViewType defaultViewType) override;
  ViewPosition GetViewPosition(ViewType type) const override;
  BaseView* GetView(ViewType type) override;
  bool ViewActive(ViewType type) const override;
  bool ViewInitialized(ViewType type) const override;
  void HideView(ViewType type, bool force = false) override;
  void OpenPreviousView() override;
  void ShowPopup(ViewType type) override;
  void HideActiveViews() override;
  void InitView(ViewType type) override;

  // The history, newest first.
  std::vector<std::pair<ViewType, std::string>> History() const { return _history.ToArray(); }
  bool IsInitialized() const { return _isInitialized; }
  // The back key: battle scenes and popups first, then back from the current view.
  void ProcessEscapePressed();
  NetworkViewDataPreloader* Preloader() const { return _preloader.get(); }

  void Awake() override;
  void LateUpdate(const platform::FrameTime& time) override;
  void OnDestroy() override;
  void OnInjected() override;
  void OnDispose() override;
  static void Describe(platform::Fields<ScreenManager>& f);

 private:
  void SetCurrentView(ViewType type);
  void OpenView(ViewType type, bool returningBack, std::string preloadID, bool pushHistory,
                bool hideOpenedView);
  void FinishOpening(ViewType type, bool returningBack, const std::string& preloadID, bool pushHistory,
                     bool hideOpenedView);
  void ToggleView(ViewType type, bool open);
  bool ShouldHideView(const ViewRef& ref, ViewType next) const;
  ViewType ViewAfterHiding(ViewType hidden) const;
  ViewRef* RefOf(ViewType type) const;
  CanvasPack* RegisterCanvasPack(platform::Canvas* canvas);
  void Notify(bool open, bool finished, BaseView* view);
  void ToggleExitPopup();
  void TryHideLeftPanel();
  void Open(ViewType type) { OpenView(type, false, {}, true, true); }
  void ArrangeBackdrop();
  // Dims the game once under the open screens and popups, however many veils they lay.
  void ArrangeVeils();
  // Whether a screen of the group is open.
  bool AnyActive(bool (*group)(ViewType)) const;
  void LightTheLeftTabs();
  // Closes the right panel's screens and frame for a screen of the left side in the wide layout.
  void GiveWayToTheLeft();

  std::vector<ToggleEntry> _leftPanelToggles;
  std::vector<ToggleEntry> _rightPanelToggles;
  std::vector<ToggleEntry> _landscapePanelToggles;
  generic::Ref<BoilerSpinner> _boilerSpinner;
  generic::Ref<platform::Node> _backdropLayer;
  generic::Ref<platform::Graphic> _backdropGraphic;
  VeilStack _veils;
  // Whether the wide layout's left frame has been opened since the screens were last all put away: it
  // then stays, but for the clans' frame standing in its place.
  bool _leftFrameOpened = false;

  ViewType _prevView = ViewType::Undefined;
  bool _isInLevelTransition = false;
  generic::Ref<platform::Canvas> _canvas;
  generic::Ref<engine::CanvasSetup> _canvasSetup;
  ViewType _lastClosedView = ViewType::Undefined;
  std::string _lastClosedViewParam;
  LeftPanelState _leftPanelState = LeftPanelState::Disabled;
  std::string _currentPreloadID;
  generic::LimitedStack<std::pair<ViewType, std::string>> _history{30, 10};
  std::unique_ptr<NetworkViewDataPreloader> _preloader;
  bool _isInitialized = false;
  platform::EventSystem* _eventSystem = nullptr;
  std::unordered_map<ViewType, generic::Ref<BaseView>> _views;
  std::vector<std::pair<ViewType, generic::Ref<ViewRef>>> _refs;  // in hierarchy order
  // In the order the canvases were registered, which is the layout's order: toggling the screens enables
  // them in it again, so that of two canvases at one sort order the later one still draws and takes
  // taps over the earlier, as it did before, whatever their nodes' ids.
  generic::OrderedMap<std::uint64_t, CanvasPack> _canvases;
  std::unordered_set<ViewType> _openedPopups;
  // The view each popup screen was shown over, kept after it hides so that a stack of them unwinds.
  std::unordered_map<ViewType, ViewType> _popupShownOver;
  ViewType _currentView = ViewType::Undefined;
  std::function<int()> _bankTab;
  bool _escapeRegistered = false;
};

}  // namespace orvik::ui
