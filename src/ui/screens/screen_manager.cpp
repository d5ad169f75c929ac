#include "ui/screens/screen_manager.h"

#include <algorithm>
#include <stdexcept>

#include "config/constants/global_config.h"
#include "engine/input/keyboard_input_capture.h"
#include "engine/orientation/canvas_setup.h"
#include "engine/orientation/orientation.h"
#include "engine/split/platform_split.h"
#include "framework/container/factory_container.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/widgets/toggle.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/back_key.h"
#include "ui/screens/crash_keys.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/spinner_interface.h"
#include "ui/screens/view_data_preloader.h"
#include "ui/screens/view_ref.h"
#include "ui/screens/widgets/boiler_spinner.h"
#include "ui/screens/widgets/layer_veil.h"

namespace orvik::ui {

using engine::OR;
using model::UIEvents;

namespace {

generic::Ref<ScreenManager> g_instance;
bool g_isActive = false;
bool g_isRaycasting = true;

template <class... T>
bool OneOf(ViewType type, T... types) {
  return ((type == types) || ...);
}

// The game dimmed behind a centred screen, as behind the common popups, and the screens' own ground.
constexpr platform::Color DimColor = platform::ColorFromBytes(5, 3, 10, 208);
constexpr platform::Color GroundColor = platform::ColorFromBytes(20, 15, 28);

bool IsFrame(ViewType type) {
  return OneOf(type, ViewType::LeftView, ViewType::RightView, ViewType::ClansView);
}

// Whether a view is laid out as a side screen: a column of a fixed width from the top of the screen to
// its bottom, which would leave the game showing beside it only as cut pieces.
bool IsColumn(const BaseView& view) {
  const platform::Node& root = view.OwnerNode();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    const platform::Node& child = root.Child(i);
    const platform::RectTransform* rect = platform::RectTransform::Find(child);
    if (rect == nullptr || !child.ActiveSelf()) continue;
    const bool tall = rect->AnchorMin().y == 0 && rect->AnchorMax().y == 1 && rect->SizeDelta().y > -100;
    if (tall && rect->AnchorMin().x == rect->AnchorMax().x) return true;
  }
  return false;
}

}  // namespace

// ---- Tabs -------------------------------------------------------------------------------------------

void ToggleEntry::On() const {
  if (platform::Toggle* t = toggle.Get()) t->SetIsOn(true, false);
}

void ToggleEntry::Off() const {
  if (platform::Toggle* t = toggle.Get()) t->SetIsOn(false, false);
}

void ToggleEntry::Describe(platform::Fields<ToggleEntry>& f) {
  f.Required("viewType", &ToggleEntry::viewType)
      .Optional("toggle", &ToggleEntry::toggle)
      .Optional("identifier", &ToggleEntry::identifier);
}

// ---- View groups ------------------------------------------------------------------------------------

bool ScreenManager::IsPersistent(ViewType type) {
  return OneOf(type, ViewType::GameHUDView, ViewType::InfoPanelView, ViewType::TutorialView,
               ViewType::MarkersView, ViewType::DialoguesView, ViewType::EffectsView);
}

bool ScreenManager::IsLeftPanelChild(ViewType type) {
  return OneOf(type, ViewType::HeroesView, ViewType::GildedHeroesView, ViewType::AchievementsView,
               ViewType::ArtifactsView, ViewType::PVPView, ViewType::SendLetterView,
               ViewType::InfinityGemView, ViewType::LootView);
}

bool ScreenManager::IsRightPanelChild(ViewType type) {
  return OneOf(type, ViewType::BankView, ViewType::MailView, ViewType::StatisticsView, ViewType::SettingsView,
               ViewType::LetterViewPortrait);
}

bool ScreenManager::IsClansPanelChild(ViewType type) {
  return OneOf(type, ViewType::ClansMenuView, ViewType::ClansRatingsView, ViewType::ClansSearchUIView,
               ViewType::ClanProfileView, ViewType::ClanMailView, ViewType::ClanPlayerProfileView,
               ViewType::CreateOrEditClanView, ViewType::ClanScienceView, ViewType::ClanScienceTreeView,
               ViewType::ClanScienceNodeView, ViewType::ClanArenaView, ViewType::ManageClanView,
               ViewType::Titles);
}

bool ScreenManager::IsClanView(ViewType type) {
  auto value = static_cast<int>(type);
  if (value >= static_cast<int>(ViewType::ClansView) && value <= static_cast<int>(ViewType::ClanArenaView))
    return true;
  if (OneOf(type, ViewType::ClanMailView, ViewType::ManageClanView, ViewType::Titles)) return true;
  return type == ViewType::ClanChatView && OR::Portrait();
}

bool ScreenManager::IsPartialView(ViewType type) {
  if (OR::Landscape()) return true;
  return OneOf(type, ViewType::InfoPanelView, ViewType::AbilitiesView, ViewType::MarkersView,
               ViewType::GildedHeroesView, ViewType::OffersView, ViewType::TutorialView,
               ViewType::DialoguesView, ViewType::DailyBonusesView, ViewType::EffectsView,
               ViewType::DailyTasksView, ViewType::WeeklyRatingsView, ViewType::Battler,
               ViewType::InfinityGemView, ViewType::BossSiege, ViewType::Castles, ViewType::TitlesMenu,
               ViewType::ClanMine, ViewType::Chess, ViewType::Marketplace, ViewType::Quests,
               ViewType::RatingBossView, ViewType::RoyalHunt, ViewType::Labyrinth, ViewType::ChessHistory,
               ViewType::ChessProfile);
}

// ---- Statics ----------------------------------------------------------------------------------------

ScreenManager::ScreenManager() = default;
ScreenManager::~ScreenManager() = default;

ScreenManager* ScreenManager::Instance() { return g_instance.Get(); }
bool ScreenManager::IsActive() { return g_isActive; }
bool ScreenManager::IsRaycasting() { return g_isRaycasting; }

bool ScreenManager::IsInGameScreen() {
  if (OR::Landscape()) return false;
  ScreenManager* manager = Instance();
  return manager && manager->CurrentView() == ViewType::GameHUDView;
}

float ScreenManager::ScreenTransitionTime() {
  ScreenManager* manager = Instance();
  if (!manager || !manager->GlobalConfig) return 0;
  return static_cast<float>(manager->GlobalConfig->LevelTransitionTime() / 2);
}

bool ScreenManager::Toggle(bool value) {
  ScreenManager* manager = Instance();
  if (!manager) return false;
  for (auto& [id, pack] : manager->_canvases) {
    if (platform::Canvas* canvas = pack.Canvas.Get()) canvas->SetEnabled(value);
  }
  g_isActive = value;
  if (manager->ScreenFade) manager->ScreenFade->Toggle(value);
  if (manager->Notifier) manager->Notifier->Notify<UIEvents::ToggleUI>(value);
  return true;
}

bool ScreenManager::ToggleRaycast(bool value) {
  ScreenManager* manager = Instance();
  if (!manager) return false;
  for (auto& [id, pack] : manager->_canvases) {
    if (platform::CanvasGroup* group = pack.Raycaster.Get()) group->SetBlocksRaycasts(value);
  }
  g_isRaycasting = value;
  return true;
}

CanvasPack* ScreenManager::RegisterCanvasPack(platform::Canvas* canvas) {
  if (!canvas) return nullptr;
  std::uint64_t id = canvas->OwnerNode().Id();
  if (CanvasPack* found = _canvases.Find(id)) return found;
  platform::Node& node = canvas->OwnerNode();
  CanvasPack pack{node.Name(), generic::Ref<platform::Canvas>(canvas),
                  generic::Ref<engine::CanvasSetup>(node.GetComponent<engine::CanvasSetup>()),
                  generic::Ref<platform::CanvasGroup>(node.GetComponent<platform::CanvasGroup>())};
  canvas->SetEnabled(g_isActive);
  if (platform::CanvasGroup* group = pack.Raycaster.Get()) group->SetBlocksRaycasts(g_isRaycasting);
  // The canvas keeps the reference its root gave it: in the wide layout the root's setup follows the
  // landscape reference height, so the side panel is as wide in pixels as the game camera leaves it.
  return &_canvases.Set(id, std::move(pack));
}

void ScreenManager::RegisterCanvas(platform::Node& node, int order) {
  ScreenManager* manager = Instance();
  if (!manager) return;
  auto* canvas = node.GetComponent<platform::Canvas>();
  if (!canvas) canvas = &node.AddComponent<platform::Canvas>();
  if (platform::Canvas* own = manager->_canvas.Get()) canvas->SetRenderMode(own->RenderMode());
  canvas->SetSortOrder(order);
  canvas->SetOverrideSorting(true);
  if (!node.GetComponent<platform::CanvasGroup>()) node.AddComponent<platform::CanvasGroup>();
  if (canvas->IsRoot()) {
    if (platform::Canvas* own = manager->_canvas.Get()) {
      if (auto* ownScaler = own->OwnerNode().GetComponent<platform::CanvasScaler>()) {
        auto* scaler = node.GetComponent<platform::CanvasScaler>();
        if (!scaler) scaler = &node.AddComponent<platform::CanvasScaler>();
        scaler->SetReference(ownScaler->Reference());
        scaler->SetMatch(ownScaler->Match());
      }
    }
    auto* setup = node.GetComponent<engine::CanvasSetup>();
    if (!setup) setup = &node.AddComponent<engine::CanvasSetup>();
    if (engine::CanvasSetup* own = manager->_canvasSetup.Get(); own && own != setup)
      setup->CopySettings(*own);
  }
  CanvasPack* pack = manager->RegisterCanvasPack(canvas);
  if (pack && pack->Setup) pack->Setup->Handle();
}

// ---- Life -------------------------------------------------------------------------------------------

void ScreenManager::Awake() {
  g_instance = generic::Ref<ScreenManager>(this);
  platform::Node& self = OwnerNode();
  _canvas = generic::Ref<platform::Canvas>(
      self.GetComponentInParent<platform::Canvas>(platform::Search::IncludeInactive));
  if (platform::Canvas* canvas = _canvas.Get())
    _canvasSetup = generic::Ref<engine::CanvasSetup>(canvas->OwnerNode().GetComponent<engine::CanvasSetup>());

  platform::Node& parent = self.Parent() ? *self.Parent() : self;
  _canvases.Clear();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    if (auto* canvas = parent.Child(i).GetComponent<platform::Canvas>()) RegisterCanvasPack(canvas);
  }
  Toggle(false);
  LoadFonts();

  // The layer behind the topmost screen that needs one, on a canvas of its own that the manager moves
  // to just below that screen's; it only draws, and taps pass through it as they did before.
  platform::Node& layer = parent.AddChild("ScreenBackdrop");
  platform::RectTransform& rect = platform::RectTransform::Of(layer);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsets({0, 0}, {0, 0});
  auto& graphic = layer.AddComponent<platform::Graphic>();
  graphic.SetRaycastTarget(false);
  layer.AddComponent<LayerVeil>();  // a veil that lets the taps through
  _backdropLayer = generic::Ref<platform::Node>(&layer);
  _backdropGraphic = generic::Ref<platform::Graphic>(&graphic);
  RegisterCanvas(layer, 0);
  layer.SetActive(false);

  std::vector<BaseView*> views = parent.GetComponentsInChildren<BaseView>(platform::Search::IncludeInactive);
  for (BaseView* view : views) {
    ViewType type = view->GetViewType();
    if (_views.contains(type))
      throw std::logic_error("[ScreenManager] two scene views of type " + generic::EnumToString(type));
    _views.emplace(type, generic::Ref<BaseView>(view));
  }
  for (BaseView* view : views) {
    platform::Node& node = view->OwnerNode();
    if (node.GetComponent<ViewRef>()) continue;
    auto& ref = node.AddComponent<ViewRef>();
    ref.SetData(*view);
    if (auto* canvas = node.GetComponent<platform::Canvas>()) ref.SetOrder(canvas->SortOrder());
  }
  for (ViewRef* ref : parent.GetComponentsInChildren<ViewRef>(platform::Search::IncludeInactive)) {
    ViewType type = ref->GetViewType();
    auto existing =
        std::find_if(_refs.begin(), _refs.end(), [&](const auto& entry) { return entry.first == type; });
    if (existing != _refs.end()) {
      existing->second = generic::Ref<ViewRef>(ref);
    } else {
      _refs.emplace_back(type, generic::Ref<ViewRef>(ref));
    }
  }
}

void ScreenManager::OnDestroy() {
  if (g_instance.Get() != this) return;
  g_instance = {};
  // A game that ends in a battle, its screens hidden and deaf to taps, leaves neither to the next game
  // in the process: its screens start hidden, as every game's do, and take taps.
  g_isActive = false;
  g_isRaycasting = true;
}

void ScreenManager::OnInjected() {
  _preloader = std::make_unique<NetworkViewDataPreloader>();
  if (Container) Container->BuildUp(*_preloader);
  if (_escapeRegistered) return;
  try {
    engine::KeyboardInputCapture::AddHandler(engine::KeyCode::Escape,
                                             generic::Handler<>(this, &ScreenManager::ProcessEscapePressed));
    _escapeRegistered = true;
  } catch (const std::logic_error& error) {
    platform::LogWarning(std::string("[ScreenManager] no back key: ") + error.what());
  }
}

void ScreenManager::OnDispose() {
  if (_escapeRegistered) {
    engine::KeyboardInputCapture::RemoveHandler(
        engine::KeyCode::Escape, generic::Handler<>(this, &ScreenManager::ProcessEscapePressed));
    _escapeRegistered = false;
  }
  if (_preloader) _preloader->OnDispose();
}

generic::Steps ScreenManager::Initialize() {
  for (auto& [type, ref] : _refs) {
    if (!ref) continue;
    if (IsPersistent(type) && type != ViewType::TutorialView) {
      InitView(type);
    } else if (!IsPersistent(type)) {
      if (auto view = _views.find(type); view != _views.end() && view->second) view->second->Toggle(false);
    }
  }
  TurnOnInteraction();
  for (ViewType frame : {ViewType::LeftView, ViewType::RightView, ViewType::ClansView}) {
    auto view = _views.find(frame);
    if (view != _views.end() && view->second) {
      view->second->Toggle(false);
    } else if (frame == ViewType::ClansView) {
      throw std::logic_error("[ScreenManager] the UI scene has no ClansView");
    }
  }
  SetCurrentView(ViewType::GameHUDView);
  _lastClosedViewParam.clear();
  _lastClosedView = ViewType::Undefined;
  if (Notifier) Notifier->Notify<UIEvents::TrackScreen>(generic::EnumToString(_currentView));
  _isInitialized = true;
  co_yield generic::NextFrame();
}

void ScreenManager::TurnOnInteraction() {
  if (_eventSystem) _eventSystem->SetEnabled(true);
}

void ScreenManager::Describe(platform::Fields<ScreenManager>& f) {
  f.Optional("leftPanelToggles", &ScreenManager::_leftPanelToggles)
      .Optional("rightPanelToggles", &ScreenManager::_rightPanelToggles)
      .Optional("landscapePanelToggles", &ScreenManager::_landscapePanelToggles)
      .Optional("boilerSpinner", &ScreenManager::_boilerSpinner);
}

// ---- State ------------------------------------------------------------------------------------------

void ScreenManager::SetCurrentView(ViewType type) {
  _currentView = type;
  crash_keys::Set("current_view", generic::EnumToString(type));
}

void ScreenManager::SetLeftPanelState(LeftPanelState state) {
  LeftPanelState previous = _leftPanelState;
  _leftPanelState = state;
  if (Notifier) Notifier->Notify<UIEvents::LeftPanelStateChanged>(state, previous);
  if (OR::Landscape() && state != previous) LightTheLeftTabs();
}

ViewRef* ScreenManager::RefOf(ViewType type) const {
  for (const auto& [t, ref] : _refs) {
    if (t == type) return ref.Get();
  }
  return nullptr;
}

ViewPosition ScreenManager::GetViewPosition(ViewType type) const {
  ViewRef* ref = RefOf(type);
  return ref ? ref->GetViewPosition() : ViewPosition::Undefined;
}

BaseView* ScreenManager::GetView(ViewType type) {
  ViewRef* ref = RefOf(type);
  return ref ? ref->GetView() : nullptr;
}

bool ScreenManager::ViewActive(ViewType type) const {
  ViewRef* ref = RefOf(type);
  return ref && ref->IsActive();
}

bool ScreenManager::ViewInitialized(ViewType type) const {
  ViewRef* ref = RefOf(type);
  return ref && ref->IsInitialized();
}

// ---- Opening ----------------------------------------------------------------------------------------

void ScreenManager::OpenPanelByView(ViewType type, std::string preloadDataID, bool pushHistory,
                                    bool hideOpenedView) {
  OpenView(type, false, std::move(preloadDataID), pushHistory, hideOpenedView);
}

void ScreenManager::OpenView(ViewType type, bool returningBack, std::string preloadID, bool pushHistory,
                             bool hideOpenedView) {
  ViewRef* ref = RefOf(type);
  if (!ref) return;
  // While the side panel is disabled (a tutorial, a boss fight) its screens stay shut; the one asked for
  // is dropped, and said so, since its caller is not told.
  if (OR::Landscape() && _leftPanelState == LeftPanelState::Disabled &&
      ref->GetViewPosition() == ViewPosition::Left) {
    platform::LogWarning("[ScreenManager] " + generic::EnumToString(type) +
                         " does not open: the side panel is disabled");
    return;
  }
  // A view whose template is found nowhere cannot open: the screens stay as they are.
  if (!ref->CanLoad()) {
    platform::LogError("[ScreenManager] no template for the view " + generic::EnumToString(type));
    return;
  }

  bool push = type != _currentView && IsClanView(type) && pushHistory && IsClanView(_currentView);
  if (push && !returningBack && _history.Count() > 0 && _history.Peek().first == type) {
    auto popped = _history.Pop();
    ViewType below = _history.Count() > 0 ? _history.Peek().first : ViewType::GameHUDView;
    if (below == _currentView) {
      push = false;
    } else {
      _history.Push(std::move(popped));
    }
  }
  if (Notifier) Notifier->Notify<UIEvents::ViewStartedLoading>(type);

  auto continuation = [this, life = generic::Ref<ScreenManager>(this), type, returningBack, preloadID, push,
                       hideOpenedView] {
    if (life) FinishOpening(type, returningBack, preloadID, push, hideOpenedView);
  };
  if (_preloader && RoutineExecutor) {
    RoutineExecutor->StartRoutine(_preloader->PreloadData(type, preloadID, continuation));
  } else {
    continuation();
  }
}

void ScreenManager::FinishOpening(ViewType type, bool returningBack, const std::string& preloadID, bool push,
                                  bool hideOpenedView) {
  if (Notifier) Notifier->Notify<UIEvents::ViewLoaded>(type);
  if (push && !returningBack) _history.Push({_currentView, _currentPreloadID});

  if (hideOpenedView) {
    if (!OR::Landscape()) {
      if (_currentView != ViewType::Undefined && !IsPersistent(_currentView)) ToggleView(_currentView, false);
    } else {
      // A screen laid over the middle stands on the game dimmed as it was: the panels' screens stay
      // behind it, where hiding them would leave their frames standing empty beside it. So does the
      // abilities' panel over the fight, and the ascension's question it asks.
      const bool overTheMiddle = BackdropOf(type) == ScreenBackdrop::Dim || type == ViewType::AbilitiesView;
      std::vector<std::pair<ViewType, generic::Ref<ViewRef>>> refs = _refs;
      for (auto& [other, ref] : refs) {
        // The left frame follows its own rule below.
        if (other == type || other == ViewType::LeftView || !ref) continue;
        if (overTheMiddle && IsPanelScreen(other)) continue;
        if (ShouldHideView(*ref, type)) ToggleView(other, false);
      }
      // A screen of the side panel's place takes the current view from a screen laid over the middle or
      // standing in that place itself, such as the chat, the abilities or a clan mine, which gives way:
      // it stood on over the fight, and the back key, which acts on the current view, never reached it.
      if (GetViewPosition(type) == ViewPosition::Left && !IsFrame(type) && _currentView != type &&
          !IsPersistent(_currentView) && !IsFrame(_currentView) &&
          GetViewPosition(_currentView) == ViewPosition::Undefined)
        ToggleView(_currentView, false);
    }
  }
  ToggleView(ViewType::GameHUDView, IsPartialView(type));
  // In the wide layout a screen of the left side stands in the side panel's place, whether one of the
  // panel's tabs or one without a tab such as a siege or the composer, and the right panel over the
  // scene's far side: both at once would leave the fight a slot between them. The right panel's
  // screen gives way with its frame, as the side panel folds away for a right panel.
  if (OR::Landscape() && GetViewPosition(type) == ViewPosition::Left && !IsFrame(type)) GiveWayToTheLeft();

  if (!_leftPanelToggles.empty()) {
    if (IsLeftPanelChild(type)) {
      ToggleView(ViewType::LeftView, true);
      _leftFrameOpened = true;
      for (const ToggleEntry& entry : _leftPanelToggles) entry.Toggle(entry.viewType == type);
    } else if (hideOpenedView && (!OR::Landscape() || IsClansPanelChild(type))) {
      // In the wide layout the frame stays: its plate and tab column draw the place that the game's
      // camera leaves for the panel, and nothing else would draw it. Only the clans' frame, which
      // stands in the same place, replaces it.
      ToggleView(ViewType::LeftView, false);
    }
  }
  if (!_rightPanelToggles.empty()) {
    if (IsRightPanelChild(type)) {
      ToggleView(ViewType::RightView, true);
      int bankTab = _bankTab ? _bankTab() : 0;
      for (const ToggleEntry& entry : _rightPanelToggles) {
        bool on = entry.viewType == type && (type != ViewType::BankView || entry.identifier == bankTab);
        entry.Toggle(on);
      }
    } else if (hideOpenedView && !(OR::Landscape() && AnyActive(&ScreenManager::IsRightPanelChild))) {
      ToggleView(ViewType::RightView, false);
    }
  }
  if (!_landscapePanelToggles.empty()) {
    auto tab =
        std::find_if(_landscapePanelToggles.begin(), _landscapePanelToggles.end(), [&](const ToggleEntry& e) {
          return e.viewType == type ||
                 (e.viewType == ViewType::HeroesView && type == ViewType::GildedHeroesView) ||
                 (e.viewType == ViewType::ClansMenuView && IsClansPanelChild(type));
        });
    if (tab != _landscapePanelToggles.end()) {
      for (auto it = _landscapePanelToggles.begin(); it != _landscapePanelToggles.end(); ++it)
        it->Toggle(it == tab);
    }
  }
  if (IsClansPanelChild(type)) {
    ToggleView(ViewType::ClansView, true);
  } else if (hideOpenedView) {
    if (!OR::Landscape() || !AnyActive(&ScreenManager::IsClansPanelChild))
      ToggleView(ViewType::ClansView, false);
  }
  // Once the clans' frame has gone, the left frame takes its place again.
  if (OR::Landscape() && _leftFrameOpened && !ViewActive(ViewType::ClansView))
    ToggleView(ViewType::LeftView, true);

  if (_currentView != type) {
    _lastClosedViewParam = _currentPreloadID;
    _lastClosedView = _currentView;
  }
  // A view already open is closed first, so that its mediator is bound again with the new data.
  if (!IsPersistent(type)) ToggleView(type, false);
  if (_currentView != type) _prevView = _currentView;
  SetCurrentView(type);
  _currentPreloadID = preloadID;
  ToggleView(type, true);

  if (_leftPanelState == LeftPanelState::Hidden && GetViewPosition(type) == ViewPosition::Left)
    _leftPanelState = LeftPanelState::Visible;
  if (OR::Landscape()) LightTheLeftTabs();
}

// In the wide layout the left frame stays up beside screens that are not of its group (the army camp,
// the weekly ratings, the chat), where the tall one hides it: its tab column then lights the tab of the
// screen still open in it, the heroes' for the heroes' own pages (their gilded page, a hero's page, the
// inventory, the infinity gem and the craft of their altar, which all take the heroes' place), and no
// tab once none of its screens stands, rather than the tab of the screen that gave way or of a page
// folded away with the panel. A panel folded away for the right panel keeps its screen open out of
// sight, to bring it back when the right one closes, and lights no tab meanwhile either. It is read
// again from what stands after each screen opens or goes and each time the panel folds or unfolds.
void ScreenManager::LightTheLeftTabs() {
  const bool folded = _leftPanelState == LeftPanelState::Hidden;
  const bool heroesPage = std::any_of(_refs.begin(), _refs.end(), [](const auto& entry) {
    return OneOf(entry.first, ViewType::GildedHeroesView, ViewType::HeroExpandedView, ViewType::LootView,
                 ViewType::InfinityGemView, ViewType::CraftView) &&
           entry.second && entry.second->IsActive();
  });
  for (const ToggleEntry& entry : _leftPanelToggles)
    entry.Toggle(!folded &&
                 (ViewActive(entry.viewType) || (entry.viewType == ViewType::HeroesView && heroesPage)));
}

void ScreenManager::Notify(bool open, bool finished, BaseView* view) {
  if (!_isInitialized || !Notifier) return;
  if (open) {
    finished ? Notifier->Notify<UIEvents::ViewFinishedOpening>(view)
             : Notifier->Notify<UIEvents::ViewStartedOpening>(view);
  } else {
    finished ? Notifier->Notify<UIEvents::ViewFinishedClosing>(view)
             : Notifier->Notify<UIEvents::ViewStartedClosing>(view);
  }
}

void ScreenManager::ToggleView(ViewType type, bool open) {
  ViewRef* ref = RefOf(type);
  if (!ref || ref->IsActive() == open) return;
  BaseView* view = ref->GetView();
  if (!view) return;  // a view whose template cannot be found stays closed
  view->Toggle(open);
  ArrangeBackdrop();
  ArrangeVeils();
  Notify(open, false, view);
  if (open &&
      !OneOf(type, ViewType::Undefined, ViewType::MarkersView, ViewType::LeftView, ViewType::RightView,
             ViewType::TutorialView, ViewType::ClansView, ViewType::DialoguesView, ViewType::EffectsView)) {
    if (_isInitialized && Notifier)
      Notifier->Notify<UIEvents::TrackScreen>(generic::EnumToString(_currentView));
  }
  Notify(open, true, view);
}

bool ScreenManager::ShouldHideView(const ViewRef& ref, ViewType next) const {
  ViewType type = ref.GetViewType();
  if (type == ViewType::Undefined || IsPersistent(type)) return false;
  ViewPosition position = ref.GetViewPosition();
  ViewPosition nextPosition = GetViewPosition(next);
  if (ViewRef* current = RefOf(_currentView); current && current->GetViewPosition() == ViewPosition::Popup) {
    if (type == _currentView) return true;
    // Back to the game from a popup view, the panels' screens stay, for the back key reaches them from
    // the game screen; a screen laid over the middle, such as the map a popup was shown over, would
    // stand over the fight with the game screen current, where no back key reaches it.
    if (next == ViewType::GameHUDView)
      return position == ViewPosition::Undefined && !IsPanelScreen(type) && !IsFrame(type);
    return position == nextPosition;
  }
  if (position == ViewPosition::Popup) return true;
  switch (nextPosition) {
    case ViewPosition::Left:
      return position == ViewPosition::Left;
    case ViewPosition::Right:
      return position == ViewPosition::Right;
    case ViewPosition::Popup:
      return false;
    default:
      return true;
  }
}

void ScreenManager::GiveWayToTheLeft() {
  std::vector<std::pair<ViewType, generic::Ref<ViewRef>>> refs = _refs;
  for (auto& [other, ref] : refs) {
    if (!IsRightPanelChild(other) || !ref || !ref->IsActive()) continue;
    ToggleView(other, false);
    for (const ToggleEntry& entry : _rightPanelToggles)
      if (entry.viewType == other) entry.Off();
  }
  ToggleView(ViewType::RightView, false);
}

bool ScreenManager::IsPanelScreen(ViewType type) {
  return IsLeftPanelChild(type) || IsRightPanelChild(type) || IsClansPanelChild(type);
}

bool ScreenManager::AnyActive(bool (*group)(ViewType)) const {
  return std::any_of(_refs.begin(), _refs.end(), [&](const auto& entry) {
    return group(entry.first) && entry.second && entry.second->IsActive();
  });
}

ScreenBackdrop ScreenManager::BackdropOf(ViewType type) const {
  ViewRef* ref = RefOf(type);
  if (!ref || type == ViewType::Undefined || IsPersistent(type) || IsFrame(type) || ref->OverTheGame())
    return ScreenBackdrop::Game;
  const ViewPosition position = ref->GetViewPosition();
  if (OR::Landscape()) {
    // A screen in a panel's place has the frames and the game around it; a popup view dims the game
    // itself; a screen laid over the middle of the screen stands on the game dimmed.
    if (position != ViewPosition::Undefined || ref->HasPanelSlot()) return ScreenBackdrop::Game;
    return ScreenBackdrop::Dim;
  }
  // In the tall layout, where the game screen is hidden the screens stand on their own ground. Where it
  // shows, a screen of a panel's group has the panel's frame around it and a popup view dims the game
  // itself, unless it is laid out as a side screen; any other screen fills the phone, since beside one
  // narrower than the phone the game would show only as cut pieces.
  if (!ViewActive(ViewType::GameHUDView)) return ScreenBackdrop::Ground;
  if (position == ViewPosition::Popup && ref->Loaded() != nullptr && IsColumn(*ref->Loaded()))
    return ScreenBackdrop::Ground;
  if (position == ViewPosition::Popup || IsPanelScreen(type)) return ScreenBackdrop::Game;
  return ScreenBackdrop::Ground;
}

void ScreenManager::ArrangeBackdrop() {
  platform::Node* layer = _backdropLayer.Get();
  if (!layer) return;
  const ViewRef* top = nullptr;
  ScreenBackdrop backdrop = ScreenBackdrop::Game;
  for (const auto& [type, ref] : _refs) {
    if (!ref || !ref->IsActive()) continue;
    ScreenBackdrop wanted = BackdropOf(type);
    if (wanted == ScreenBackdrop::Game) continue;
    if (top == nullptr || ref->Order() >= top->Order()) {
      top = ref.Get();
      backdrop = wanted;
    }
  }
  // The panels' screens that stay behind a screen over the middle sort below its veil, so that it dims
  // them with the rest of the game; otherwise each keeps its own order.
  const bool dimPanels = top != nullptr && backdrop == ScreenBackdrop::Dim && OR::Landscape();
  for (const auto& [type, ref] : _refs) {
    if (!ref || !IsPanelScreen(type)) continue;
    auto* canvas = ref->OwnerNode().GetComponent<platform::Canvas>();
    if (canvas == nullptr) continue;
    canvas->SetSortOrder(dimPanels ? std::min(ref->Order(), top->Order() - 2) : ref->Order());
  }
  if (top == nullptr) {
    layer->SetActive(false);
    return;
  }
  // With the game screen hidden the ground is the floor under every screen and its frame. Otherwise
  // it stands just below the screen that asked for it, over the game; but a screen shown over another
  // one that stands over the game, as the autochess history over its lobby, stands on that one: the
  // ground goes below the lowest of them, so that it hides the game and not the screen beneath, which
  // the upper screen's own veil dims as in the wide layout.
  int order = -1;
  if (ViewActive(ViewType::GameHUDView)) {
    order = top->Order() - 1;
    if (backdrop == ScreenBackdrop::Ground) {
      for (const auto& [type, ref] : _refs) {
        if (!ref || !ref->IsActive() || ref->Order() >= top->Order()) continue;
        if (BackdropOf(type) == ScreenBackdrop::Ground || ref->GetViewPosition() == ViewPosition::Popup)
          order = std::min(order, ref->Order() - 1);
      }
    }
  }
  if (auto* canvas = layer->GetComponent<platform::Canvas>()) canvas->SetSortOrder(order);
  if (platform::Graphic* graphic = _backdropGraphic.Get())
    graphic->SetColor(backdrop == ScreenBackdrop::Dim ? DimColor : GroundColor);
  layer->SetActive(true);
}

void ScreenManager::LateUpdate(const platform::FrameTime& /*time*/) { ArrangeVeils(); }

void ScreenManager::ArrangeVeils() {
  // Every layer that may lay a veil, in whatever order they are drawn: the screens, their dimming
  // layer, the popups and the battles' own panels, each under a canvas drawn over the screen. A popup
  // that another suspends hides its veil with its content.
  std::vector<platform::Node*> layers;
  const platform::World& world = OwnerNode().OwnerWorld();
  for (platform::Canvas* canvas : platform::Canvas::AllEnabled()) {
    if (canvas->IsRoot() && canvas->RenderMode() == platform::CanvasRenderMode::Overlay &&
        &canvas->OwnerNode().OwnerWorld() == &world)
      layers.push_back(&canvas->OwnerNode());
  }
  // The busy spinner's shade and the screen fade are no layers: they stand over whatever is open.
  std::vector<const platform::Node*> aside;
  for (auto* overlay : {dynamic_cast<platform::Component*>(Spinner.Get()),
                        dynamic_cast<platform::Component*>(ScreenFade.Get())})
    if (overlay != nullptr) aside.push_back(&overlay->OwnerNode());
  _veils.Arrange(layers, aside);
}

void ScreenManager::InitView(ViewType type) {
  ViewRef* ref = RefOf(type);
  if (!ref) return;
  BaseView* view = ref->GetView();
  if (!view) return;
  view->Toggle(true);
  if (Notifier) Notifier->Notify<UIEvents::ViewStartedOpening>(view);
}

void ScreenManager::ShowPopup(ViewType type) {
  ViewRef* ref = RefOf(type);
  if (!ref || ref->GetViewPosition() != ViewPosition::Popup) return;
  if (_currentView != type) {
    _prevView = _currentView;
    _popupShownOver[type] = _currentView;
  }
  ToggleView(type, true);
  SetCurrentView(type);
  _openedPopups.insert(type);
}

void ScreenManager::HideView(ViewType type, bool force) {
  if (type == ViewType::Undefined) return;
  // Hiding a screen below the one on top, such as the first of two stacked popups, leaves the top one
  // current; otherwise the current view would name a hidden screen that the back key kept hiding. So
  // does a screen forced away from under another, such as the folded side panel's screen below one over
  // the middle: with no current view the back key would not reach the screen still open.
  if (force) {
    if (type == _currentView || !ViewActive(_currentView)) SetCurrentView(ViewType::Undefined);
  } else if (type == _currentView || !ViewActive(_currentView)) {
    SetCurrentView(ViewAfterHiding(type));
  }
  ToggleView(type, false);
  _openedPopups.erase(type);
  // A tab stays lit only while its screen is open.
  for (const auto* toggles : {&_leftPanelToggles, &_rightPanelToggles, &_landscapePanelToggles})
    for (const ToggleEntry& entry : *toggles)
      if (entry.viewType == type) entry.Off();
  if (OR::Landscape()) LightTheLeftTabs();
}

// The previous view, unless that is the hidden view itself or a popup screen closed since: then the
// view that popup was shown over, down the stack of popups to one still on screen.
ViewType ScreenManager::ViewAfterHiding(ViewType hidden) const {
  ViewType next = _prevView;
  for (std::size_t step = 0; step <= _popupShownOver.size(); ++step) {
    auto below = _popupShownOver.find(next);
    bool gone = next == hidden || (below != _popupShownOver.end() && !ViewActive(next));
    if (!gone) return next;
    next = below != _popupShownOver.end() ? below->second : ViewType::GameHUDView;
  }
  return ViewType::GameHUDView;
}

void ScreenManager::HideActiveViews() {
  _leftFrameOpened = false;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<ViewType> popups(_openedPopups.begin(), _openedPopups.end());
    for (ViewType popup : popups) HideView(popup, true);
    // Every screen goes below: none stays current.
    if (!popups.empty()) SetCurrentView(ViewType::Undefined);
    std::vector<std::pair<ViewType, generic::Ref<ViewRef>>> refs = _refs;
    for (auto& [type, ref] : refs) {
      if (ref && ref->IsActive() && !IsPersistent(type)) ToggleView(type, false);
    }
  }
}

// ---- History ----------------------------------------------------------------------------------------

void ScreenManager::OpenPreviousView() {
  if (_history.Count() == 0) {
    OpenView(ViewType::GameHUDView, true, {}, false, true);
    return;
  }
  auto [type, id] = _history.Pop();
  OpenView(type, true, id, false, true);
}

void ScreenManager::ClearHistory(ViewType defaultViewType) {
  _history.Clear();
  if (defaultViewType != ViewType::Undefined) _history.Push({defaultViewType, {}});
}

void ScreenManager::RemoveFromHistory(ViewType type) {
  std::vector<std::pair<ViewType, std::string>> entries = _history.ToArray();  // newest first
  auto found =
      std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == type; });
  if (found == entries.end()) return;
  entries.erase(found);
  _history.Clear();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) _history.Push(*it);
}

// ---- Back key ---------------------------------------------------------------------------------------

void ScreenManager::ToggleExitPopup() {
  if (!BackKeys) return;
  if (BackKeys->exitPopupVisible && BackKeys->exitPopupVisible()) {
    if (BackKeys->hideExitPopup) BackKeys->hideExitPopup();
  } else if (engine::SplitBase::ExitMenuSupported() && BackKeys->showExitPopup) {
    BackKeys->showExitPopup();
  }
}

void ScreenManager::TryHideLeftPanel() {
  if (_leftPanelState == LeftPanelState::Visible) {
    SetLeftPanelState(LeftPanelState::Hidden);
  } else {
    ToggleExitPopup();
  }
}

void ScreenManager::ProcessEscapePressed() {
  if (!_isInitialized) {
    ToggleExitPopup();
    return;
  }
  if (BackKeys && BackKeys->Consume()) return;
  if (PopupManager && PopupManager->AnyPopupVisible()) {
    if (Popup* opened = PopupManager->OpenedPopup()) opened->TryClose();
    return;
  }
  BoilerSpinner* boiler = _boilerSpinner.Get();
  if ((Spinner && Spinner->IsActive()) || (boiler && boiler->IsActive())) {
    ToggleExitPopup();
    return;
  }
  if (BackKeys) {
    if (const BackKeyTable::Action* action = BackKeys->Find(_currentView)) {
      (*action)(*this);
      return;
    }
  }
  ViewType current = _currentView;
  if (OneOf(current, ViewType::Undefined, ViewType::GameHUDView)) {
    TryHideLeftPanel();
  } else if (OneOf(current, ViewType::HeroesView, ViewType::AchievementsView, ViewType::MailView,
                   ViewType::StatisticsView, ViewType::SettingsView, ViewType::PVPView,
                   ViewType::ArtifactsView)) {
    // In the wide layout the mail, the statistics and the settings stand in the right panel, which the
    // side panel folds away for: folding the side panel would leave them open, and the key would only
    // ask whether to quit over them.
    OR::Portrait() || IsRightPanelChild(current) ? Open(ViewType::GameHUDView) : TryHideLeftPanel();
  } else if (OneOf(current, ViewType::CraftView, ViewType::ClansMenuView, ViewType::LootView)) {
    // A screen laid over the side panel rather than in it would stay over the fight once the panel had
    // folded away: it goes back to the heroes first, as in the tall layout.
    OR::Portrait() || GetViewPosition(current) == ViewPosition::Popup ? Open(ViewType::HeroesView)
                                                                      : TryHideLeftPanel();
  } else if (_openedPopups.empty()) {
    ToggleExitPopup();
  } else {
    HideView(current, false);
  }
}

}  // namespace orvik::ui
