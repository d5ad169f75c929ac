#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/constants/global_config.h"
#include "engine/input/keyboard_input_capture.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_library.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_storage.h"
#include "ui/screens/back_key.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/screen_fade.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/spinner_interface.h"
#include "ui/screens/view_data_preloader.h"
#include "ui/screens/view_mediators.h"
#include "ui/screens/view_ref.h"
#include "ui/ui_components.h"

namespace orvik::ui::testing {

// A screen that records what reaches it.
class TestView final : public InteractableView {
 public:
  int initializations = 0;
  std::vector<bool> toggles;

 protected:
  void OnInitialize() override { ++initializations; }
  void OnToggle(bool isActive) override {
    toggles.push_back(isActive);
    InteractableView::OnToggle(isActive);
  }
};

// A mediator that binds its view and, while bound, listens to the popups closing, as screens do.
class TestMediator final : public BaseMediator<TestView> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  int initializes = 0;
  int removes = 0;
  std::string data;

  void Initialize(const std::vector<std::any>& initParams) override {
    if (!InitializeView(initParams)) return;
    ++initializes;
    Please(true);
  }
  void Remove() override {
    ++removes;
    Please(false);
    RemoveView();
  }

 private:
  void Please(bool subscribe) {
    UINotifier->Please<model::UIEvents::PopupClosed>(subscribe, this, &TestMediator::OnPopupClosed);
  }
  void OnPopupClosed() {}
};

// The spinner as its holders see it: the owners that hold it now, and every toggle.
class FakeSpinner final : public ISpinner, public generic::Tracked {
 public:
  using ISpinner::Toggle;
  std::vector<const generic::Tracked*> owners;
  int toggles = 0;
  bool IsActive() const override { return !owners.empty(); }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked* owner, float, bool, float, bool, bool) override {
    ++toggles;
    std::erase(owners, owner);
    if (enable) owners.push_back(owner);
  }
  void Reset() override { owners.clear(); }
  void ShowText(const std::string&) override {}
  void ToggleTest(bool) override {}
  bool TestVisible() const override { return false; }
};

inline void InstallTestComponents() {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
  InstallUiComponents(registry);
  if (registry.Find(typeid(TestView)) == nullptr) registry.Register<TestView, BaseView>("TestView");
}

// The screens every view is drawn on: the wide one, and a tall phone of each common shape.
inline std::vector<glm::ivec2> Screens() { return {{1280, 720}, {720, 1280}, {540, 1200}}; }
inline std::string ScreenName(glm::ivec2 screen) {
  return std::to_string(screen.x) + "x" + std::to_string(screen.y);
}
inline std::string ScreenTestName(const ::testing::TestParamInfo<glm::ivec2>& info) {
  return ScreenName(info.param);
}

inline std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// The game's UI root in one orientation, with the services the screen manager is built up with, test
// views behind the placeholders it opens, and a mediator for each.
class UiFixture {
 public:
  explicit UiFixture(bool landscape) : UiFixture(landscape ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {}
  // A screen of any size; wider than tall is the landscape layout.
  explicit UiFixture(glm::ivec2 screen) : landscape(screen.x > screen.y), host(screen) {
    InstallTestComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    engine::screen::Set(glm::vec2(host.ScreenSize()));
    engine::KeyboardInputCapture::SetWorld(&host.GetWorld());
    engine::KeyboardInputCapture::SetInput(&host.Canvases().Events().State());
    host.GetWorld().CreateScene("UI");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    ViewRef::SetTemplateLibrary(library.get());
  }

  ~UiFixture() {
    if (started) container.Dispose();
    ViewRef::SetTemplateLibrary(nullptr);
    engine::KeyboardInputCapture::SetWorld(nullptr);
    engine::KeyboardInputCapture::SetInput(nullptr);
  }

  // The template behind a placeholder: a test view of that type.
  void AddView(ViewType type, std::string extra = {}) {
    // The game screen and the info panel have a template of their own for each orientation.
    std::string name = "views/" + SnakeName(type);
    if (type == ViewType::GameHUDView) name = landscape ? "hud/game_hud_view" : "hud/game_hud_view_portrait";
    if (type == ViewType::InfoPanelView)
      name = landscape ? "hud/info_panel_view" : "hud/info_panel_view_portrait";
    // The developer's test panel is the developer tools' template; a test view stands in for it here.
    if (type == ViewType::TestPanelView) name = "devtools/test_panel";
    library->AddSource(name, "<Node anchor=\"stretch\"><TestView viewType=\"" + generic::EnumToString(type) +
                                 "\"/>" + extra + "</Node>");
    mediators[type];
    map.Add(type, [this, type](framework::IFactoryContainer&) -> framework::IMediator* {
      return &mediators.at(type);
    });
  }

  // Instantiates the root, builds the services up and runs the manager's initialisation.
  void Start() {
    for (ViewType frame :
         {ViewType::LeftView, ViewType::RightView, ViewType::ClansView, ViewType::GameHUDView,
          ViewType::InfoPanelView, ViewType::EffectsView, ViewType::MarkersView, ViewType::DialoguesView}) {
      mediators[frame];
      map.Add(frame, [this, frame](framework::IFactoryContainer&) -> framework::IMediator* {
        return &mediators.at(frame);
      });
    }
    AddView(ViewType::GameHUDView);
    AddView(ViewType::InfoPanelView);
    // The story dialogues' screen is the tutorial feature's; the UI stands a test view in for it.
    AddView(ViewType::DialoguesView);
    std::string rootName = landscape ? "UI_Landscape_Ref" : "UI_Ref";
    std::string inner = landscape ? "clicker_ui_root_landscape" : "clicker_ui_root";
    root = &library->Instantiate(landscape ? "ui/root_landscape" : "ui/root_portrait", nullptr);
    std::string path = rootName + "/Root/" + inner;
    container.RegisterInstance<framework::IGlobalContainer>(container)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<platform::World>(host.GetWorld())
        .RegisterSingleton<framework::INotifier<model::IUIEvent>, framework::Notifier<model::IUIEvent>>()
        .RegisterSingleton<framework::INotifier<model::INetworkingEvent>,
                           framework::Notifier<model::INetworkingEvent>>()
        .RegisterInstance<generic::IRoutineExecutor>(routines)
        .RegisterInstance<ISpinner>(spinner)
        .RegisterInstance<config::IGlobalConfig>(globalConfig)
        .RegisterInstance(steps)
        .RegisterInstance(backKeys)
        .RegisterInstance(map)
        .RegisterSingleton<IPopupStorage, PopupStorage>()
        .RegisterSingleton<IPopupManager, PopupManager>()
        .RegisterSingleton<ViewMediatorBinding>()
        .RegisterCachedSceneObject<IScreenFade, ScreenFade>("/" + path + "/ScreenFade")
        .RegisterCachedSceneObject<IScreenManager, ScreenManager>("/" + path + "/ScreenManager");
    ui = container.Resolve<framework::INotifier<model::IUIEvent>>();
    networking = container.Resolve<framework::INotifier<model::INetworkingEvent>>();
    for (auto& [type, mediator] : mediators) container.BuildUp(mediator);
    container.Resolve<ViewMediatorBinding>();
    screens = dynamic_cast<ScreenManager*>(container.Resolve<IScreenManager>());
    popups = dynamic_cast<PopupManager*>(container.Resolve<IPopupManager>());
    fade = dynamic_cast<ScreenFade*>(container.Resolve<IScreenFade>());
    started = true;
    ScreenManager::Toggle(true);
    routines.StartRoutine(screens->Initialize());
    Frames(2);
    // The game screen unfolds the wide layout's left panel; until then its screens stay shut.
    if (landscape) screens->SetLeftPanelState(LeftPanelState::Hidden);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }

  // Opens a view and lets its preload run to its end.
  void Open(ViewType type, std::string id = {}, bool push = true) {
    screens->OpenPanelByView(type, std::move(id), push, true);
    Frames(1);
  }
  void Escape() {
    host.KeyPress(27);
    Frames(2);
  }

  TestView* View(ViewType type) { return dynamic_cast<TestView*>(screens->GetView(type)); }

  static std::string SnakeName(ViewType type) {
    std::string name = generic::EnumToString(type), out;
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = name[i];
      bool upper = c >= 'A' && c <= 'Z';
      if (upper && i > 0) {
        bool prevLower = name[i - 1] >= 'a' && name[i - 1] <= 'z';
        bool nextLower = i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z';
        bool prevUpper = name[i - 1] >= 'A' && name[i - 1] <= 'Z';
        if (prevLower || (prevUpper && nextLower)) out += '_';
      }
      out += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
  }

  bool landscape;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  framework::Container container;
  generic::RoutineRunner routines;
  FakeSpinner spinner;
  config::GlobalConfig globalConfig;
  PreloadSteps steps;
  BackKeyTable backKeys;
  ViewMediatorMap map;
  std::map<ViewType, TestMediator> mediators;
  platform::Node* root = nullptr;
  framework::INotifier<model::IUIEvent>* ui = nullptr;
  framework::INotifier<model::INetworkingEvent>* networking = nullptr;
  ScreenManager* screens = nullptr;
  PopupManager* popups = nullptr;
  ScreenFade* fade = nullptr;
  bool started = false;
};

}  // namespace orvik::ui::testing
