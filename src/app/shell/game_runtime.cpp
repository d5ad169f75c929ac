#include "app/shell/game_runtime.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "app/accounts/account_groups.h"
#include "app/accounts/onboarding_handover.h"
#include "app/accounts/placeholder_collection.h"
#include "app/accounts/user_profile_task.h"
#include "app/bootstrap/bootstrap_config.h"
#include "app/bootstrap/shared_bootstrap_config.h"
#include "app/content/game_content.h"
#include "app/content/update_game.h"
#include "app/quality/quality_levels.h"
#include "app/quality/render_controller.h"
#include "app/quality/render_quality.h"
#include "app/shell/app_host.h"
#include "app/shell/clicker_application.h"
#include "app/shell/entry_point.h"
#include "app/shell/network_hosts.h"
#include "app/shell/perf_overlay.h"
#include "app/shell/quit_commands.h"
#include "app/shell/sandbox.h"
#include "app/shell/shell_components.h"
#include "app/startup/game_networking_params.h"
#include "app/startup/initialization_task.h"
#include "app/startup/local_tasks.h"
#include "app/startup/onboarding_tasks.h"
#include "app/wrappers/attribution.h"
#include "app/wrappers/conversion_data_sender.h"
#include "app/wrappers/crash_reports.h"
#include "app/wrappers/pretend_ad_network.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "devtools/devtools_components.h"
#include "engine/device/quality_selector.h"
#include "engine/input/input_field_extension.h"
#include "engine/input/keyboard_input.h"
#include "engine/input/keyboard_input_capture.h"
#include "engine/monitor/resolution_extensions.h"
#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "engine/rendering/game_camera.h"
#include "engine/rendering/render_controller_service.h"
#include "engine/rendering/render_quality_service.h"
#include "engine/settings/build_settings.h"
#include "features/accounts/facebook_controller.h"
#include "features/accounts/install.h"
#include "features/accounts/login_sources.h"
#include "features/accounts/xel_linker.h"
#include "features/achievements/install.h"
#include "features/analytics/request_stats_collector.h"
#include "features/analytics/stats_collection_controller.h"
#include "features/arena/install.h"
#include "features/artifacts/install.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/bank/bank_popups.h"
#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/screens/bank_ui_mediator.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/battler/install.h"
#include "features/chat/install.h"
#include "features/clan_science/install.h"
#include "features/clans/install.h"
#include "features/clans/ratings/clans_ratings_ui_mediator.h"
#include "features/craft/install.h"
#include "features/day_rewards/install.h"
#include "features/heroes/install.h"
#include "features/loot/install.h"
#include "features/mail/install.h"
#include "features/market/install.h"
#include "features/notifications/install.h"
#include "features/offers/install.h"
#include "features/pvp/install.h"
#include "features/quests/install.h"
#include "features/rating_boss/install.h"
#include "features/ratings/install.h"
#include "features/realms/install.h"
#include "features/settings/install.h"
#include "features/sieges/install.h"
#include "features/statistics/install.h"
#include "features/tutorial/install.h"
#include "features/world_map/install.h"
#include "framework/core/keep_alive.h"
#include "framework/core/logger.h"
#include "gui/sprites/sprite_sources.h"
#include "gui/widgets/pointer_components.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/environment.h"
#include "local_server/server/local_server.h"
#include "localization/localization.h"
#include "model/networking/networking_params.h"
#include "net/session/split.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/tiny/tiny_game.h"
#include "platform/animation/clip_file.h"
#include "platform/assets/packaged_resources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/http/http_client.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/folders.h"
#include "platform/storage/key_store.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"
#include "platform/system/process_memory.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/exit_popup.h"
#include "ui/scene/level_scroller.h"
#include "ui/screens/view_ref.h"
#include "ui/screens/widgets/panel_place_cover.h"
#include "ui/sound/audio_mixer_wrapper.h"
#include "ui/sound/sound_controller.h"
#include "ui/ui_components.h"

namespace orvik::app {

namespace {

// The components of the features' templates, registered once a process.
void InstallFeatureComponents() {
  static const bool installed = [] {
    auto& registry = platform::ComponentRegistry::Global();
    features::heroes::InstallHeroesComponents(registry);
    features::artifacts::InstallComponents(registry);
    features::clan_science::InstallComponents(registry);
    features::loot::InstallComponents(registry);
    features::bank::InstallComponents(registry);
    features::craft::InstallComponents(registry);
    features::offers::InstallComponents(registry);
    features::quests::InstallComponents(registry);
    features::achievements::InstallComponents(registry);
    features::day_rewards::InstallComponents(registry);
    features::ratings::InstallComponents(registry);
    features::statistics::InstallComponents(registry);
    features::settings::InstallComponents(registry);
    features::accounts::InstallComponents(registry);
    features::battler::InstallComponents(registry);
    features::sieges::InstallComponents(registry);
    features::autochess::InstallComponents(registry);
    features::clans::InstallComponents(registry);
    features::arena::InstallComponents(registry);
    features::mail::InstallComponents(registry);
    features::market::InstallComponents(registry);
    features::world_map::InstallComponents(registry);
    features::realms::InstallComponents(registry);
    features::pvp::InstallComponents(registry);
    features::rating_boss::InstallComponents(registry);
    features::chat::InstallComponents(registry);
    onboarding::InstallTinyClickerComponents(registry);
    features::notifications::InstallComponents(registry);
    features::tutorial::InstallComponents(registry);
    InstallShellComponents(registry);
    return true;
  }();
  (void)installed;
}

// The render quality levels of the content, read once a process; the entry point applies the player's.
void InitQualityLevels() {
  static engine::QualitySettingsSelector selector;
  if (selector.Levels.empty()) {
    auto levels = LoadQualityLevels();
    if (!levels) {
      framework::Logger::LogError("[GameRuntime] " + levels.ErrorText());
      return;
    }
    selector.Levels = std::move(*levels);
  }
  selector.Init(std::nullopt);
}

void ToEngineLog(std::string_view line) { platform::EngineLog::Info(std::string(line)); }
void WarningToEngineLog(std::string_view line) { platform::EngineLog::Warning(std::string(line)); }
void ErrorToEngineLog(std::string_view line) { platform::EngineLog::Error(std::string(line)); }

}  // namespace

std::filesystem::path GameRuntime::DefaultContentFolder() {
  std::error_code error;
  auto program = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path("content_server") : program.parent_path() / "content_server";
}

GameRuntime::GameRuntime(platform::World& world, platform::FrameLoop& loop, platform::CanvasSystem& canvases,
                         platform::Window* window, GameOptions options)
    : _world(world),
      _loop(loop),
      _canvases(canvases),
      _window(window),
      _options(std::move(options)),
      _http(std::make_unique<platform::HttpClient>()) {
  // The engine's screen helpers read the game's window: the resolution popup's current size and
  // display modes, and the quality chosen for the screen.
  if (_window != nullptr) engine::ResolutionExtensions::SetWindow(_window);
  if (_options.deviceClock != nullptr) UseGameClock(_options.deviceClock);
}

GameRuntime::~GameRuntime() {
  Shutdown();
  if (_options.deviceClock != nullptr && &GameClock() == _options.deviceClock) UseGameClock(nullptr);
  if (_window != nullptr && engine::ResolutionExtensions::GameWindow() == _window)
    engine::ResolutionExtensions::SetWindow(nullptr);
}

void GameRuntime::Start() {
  if (_started) return;
  _started = true;
  framework::Logger::OnInfo.Add(&ToEngineLog);
  framework::Logger::OnWarning.Add(&WarningToEngineLog);
  framework::Logger::OnError.Add(&ErrorToEngineLog);
  engine::render_quality::SetService(&RenderQuality::Service());
  engine::render_controller::SetService(&RenderController::Service());
  // Events reach their trackers from the first frame on: the onboarding game reports its progress
  // before the game's container exists.
  features::analytics::InstallAnalyticsRouting([] {
    auto* application = BaseApplication::Instance();
    return application != nullptr ? application->SecondsPlayed() : 0.0F;
  });

  if (_options.serverUrl) {
    _serverUrl = *_options.serverUrl;
  } else {
    local_server::ServerSettings settings;
    settings.dataFolder = _options.serverData.empty() ? platform::Folders::Current().data / "local_server"
                                                      : _options.serverData;
    settings.contentFolder = _options.contentFolder.empty() ? DefaultContentFolder() : _options.contentFolder;
    local_server::ReadEnvironment(settings, engine::Settings::S().ContentKey);
    settings.clock = _options.serverClock;
    settings.playClock = _options.playClock;
    settings.dealSeed = _options.dealSeed;
    if (_options.drawSeed) settings.drawSeed = _options.drawSeed;
    settings.matchPort = 0;
    local_server::RouteTable routes;
    if (_options.serverRoutesFirst) _options.serverRoutesFirst(routes);
    local_server::backend::InstallBackend(routes);
    local_server::game::InstallGame(routes);
    if (_options.serverRoutesInstalled) _options.serverRoutesInstalled(routes);
    _server = std::make_unique<local_server::LocalServer>(std::move(settings), std::move(routes));
    _server->Start();
    _serverUrl = _server->BaseUrl();
  }
  engine::Settings::OverrideBootstrapUrl = _serverUrl + "/bootstrap";
  BaseEntryPoint::ShowSandbox = _options.sandbox;
  const char* storeEdition = std::getenv("GLOOMDELVER_STORE_EDITION");
  net::Split::SetStoreEdition(_options.storeEdition ||
                              (storeEdition && std::string_view(storeEdition) == "1"));
  std::string ads = _options.ads;
  if (const char* setting = std::getenv(PretendAdNetwork::OutcomeVariable); ads.empty() && setting)
    ads = setting;
  const std::optional<AdOutcome> adOutcome = PretendAdNetwork::ParseOutcome(ads);
  if (!ads.empty() && !adOutcome)
    throw std::invalid_argument(
        "The pretend adverts are one of watched, skipped, silent, failed and unavailable");
  if (adOutcome) PretendAdNetwork::SetDefaultOutcome(*adOutcome);
  net::Split::SetPretendAds(adOutcome.has_value());

  AppHost& host = AppHost::Current();
  host.world = &_world;
  host.loop = &_loop;
  host.http = _http.get();
  host.canvases = &_canvases;
  host.window = _window;
  host.developmentRun = _options.sandbox;
  InitializationTask::SetWorld(&_world);

  auto& sdk = ostrel::SdkStub::Instance();
  sdk.SetHttpClient(_http.get());
  sdk.SetPreferences(&platform::Preferences::Shared());

  auto screen = _canvases.ScreenSize();
  engine::OR::Setup(static_cast<int>(screen.x), static_cast<int>(screen.y), "");
  engine::KeyboardInputCapture::SetWorld(&_world);
  // A press becomes a drag after the same distance on the glass whatever the screen's density.
  gui::PhysicalScreenDragTreshold dragThreshold;
  dragThreshold._dragThresholdInMm = DragThresholdInMm;
  dragThreshold.Apply(_canvases.Events());
  // Yes in the exit question leaves as closing the window does: the game saves first.
  ui::ExitPopup::SetQuit([this] { _loop.RequestQuit(); });
  engine::KeyboardInputCapture::SetInput(&_canvases.Events().State());
  engine::mouse_touch_input::SetInput(&_canvases.Events().State());
  // A popup asked by a tap in a screen beside the fight stands in that screen's place.
  _canvases.Events().SetPressWatcher(&ui::PanelPlaceCover::TellPress);
  ui::InstallUiComponents();
  InstallFeatureComponents();
  // The developer's tools come into the game only in a development run.
  if (_options.sandbox) devtools::InstallDevtoolsComponents(platform::ComponentRegistry::Global());
  InitQualityLevels();
  _templates = std::make_unique<platform::TemplateLibrary>(_world, platform::PackagedResources::Root());
  _templates->LoadTheme();
  LoadThemeArt();
  LoadArt();
  ui::ViewRef::SetTemplateLibrary(_templates.get());
  ui::scene::LevelSettingConfig::SetLibrary(_templates.get());
  for (const std::string& error :
       platform::RegisterAnimationClips(platform::PackagedResources::Root() / "animations"))
    framework::Logger::LogError("[GameRuntime] " + error);
  engine::PoolManagerSingleton::SetWorld(&_world);
  engine::InputFieldExtension::LocalizeTitle = [](std::string_view key) {
    return localization::Localization::Shared().GetOrKey(key);
  };

  _loop.LateUpdated.Subscribe(this, &GameRuntime::OnLateUpdated);
  _loop.FrameEnded.Subscribe(this, &GameRuntime::OnFrameEnded);
  RegisterScenes();
  _world.LoadScene("Loader", platform::LoadMode::Additive);
}

void GameRuntime::LoadThemeArt() {
  // The theme's drawn sprites live as long as the canvas resources, as the packed art does, so a
  // process draws them once: every game that drew them again left one more atlas of them in the
  // resources, kept to the process's end.
  static bool loaded = false;
  if (loaded) return;
  if (auto theme = platform::LoadCanvasTheme(*_templates, platform::CanvasResources::Shared()); !theme) {
    framework::Logger::LogError("[GameRuntime] " + theme.ErrorText());
    return;
  }
  loaded = true;
}

void GameRuntime::LoadArt() {
  // The named sprites live as long as the canvas resources, so a process packs them once, from the art
  // that the packing step rasterised beside the content it serves.
  static bool loaded = false;
  if (loaded) return;
  const std::filesystem::path served =
      _options.contentFolder.empty() ? DefaultContentFolder() : _options.contentFolder;
  if (platform::Status art = gui::SpriteSources::Load(platform::PackagedResources::Root(), served / "art");
      !art.Ok()) {
    framework::Logger::LogError("[GameRuntime] " + art.ErrorText());
    return;
  }
  loaded = true;
  // The decoded art is in the atlas's textures now; the heap it took goes back to the system.
  platform::ProcessMemory::ReturnFreed();
}

void GameRuntime::RegisterScenes() {
  // The loader screen and the sound are the windowed game's; the headless game runs without them, unless
  // it asks for the loader screen.
  _world.RegisterScene("Loader", [this](platform::Scene& scene) {
    if (_window != nullptr || _options.loaderScreen) InstantiateInto(scene, "loader/loader");
    platform::Node& root = scene.CreateRoot("EntryPoint");
    // The desktop build has no store ids or attribution tokens; its one ad unit is the pretend
    // network's.
    engine::ProjectRuntimeSettings settings;
    settings.rewardedAdAndroidUnitId = PretendAdNetwork::RewardedUnit;
    root.AddComponent<ClickerEntryPoint>()._projectRuntimeSettings = std::move(settings);
    // The developer panel shows the performance monitor from here; the loader scene stays for the run.
    root.AddComponent<PerfOverlayLauncher>()._perfOverlay =
        platform::TemplateRef(*_templates, "devtools/perf_overlay");
    scene.CreateRoot("ConversionDataSender").AddComponent<ConversionDataSender>();
  });
  // Brought up by the entry point only in a development run.
  _world.RegisterScene(std::string(Sandbox::Scene),
                       [this](platform::Scene& scene) { InstantiateInto(scene, "devtools/sandbox"); });
  _world.RegisterScene("Clicker", [this](platform::Scene& scene) {
    if (_window != nullptr) {
      auto& sound = scene.CreateRoot("SoundEffectsController");
      sound.AddComponent<ui::AudioMixerWrapper>().UseMainMixer();
      sound.AddComponent<ui::SoundController>();
      // The developer's category switches, only in a run that debugs the sound.
      if (ui::SoundController::IsDebugMode()) InstantiateInto(scene, "sounds/sound_debug");
    }
    InstantiateInto(scene, "scene/clicker");
    // A player who has chosen no avatar shows the drawn portrait of one, packed with the art.
    auto& placeholders =
        scene.CreateRoot("XELPlaceholderCollection").AddComponent<XELPlaceholderCollection>();
    placeholders.SetArtFolder(
        (_options.contentFolder.empty() ? DefaultContentFolder() : _options.contentFolder) / "art");
    placeholders.SetPlaceholders(std::string(XELPlaceholderCollection::PackedPortrait),
                                 std::string(XELPlaceholderCollection::PackedPortrait));
    scene.CreateRoot("Application").AddComponent<ClickerApplication>();
  });
  _world.RegisterScene("UI", [this](platform::Scene& scene) { InstantiateInto(scene, "ui/root_portrait"); });
  // The card battle's scene, one template for both layouts under each layout's root name.
  _world.RegisterScene("Battler", [this](platform::Scene& scene) { InstantiateInto(scene, "battle/scene"); });
  _world.RegisterScene("BattlerPortrait", [this](platform::Scene& scene) {
    InstantiateInto(scene, "battle/scene");
    if (platform::Node* root = scene.Find("Battler_Ref")) root->SetName("BattlerPortrait_Ref");
  });
  _world.RegisterScene("UI_landscape",
                       [this](platform::Scene& scene) { InstantiateInto(scene, "ui/root_landscape"); });
  // The autochess board with the match HUD of both layouts; it stays hidden until a match connects.
  _world.RegisterScene(LoadScenesTask::ChessScene(), [this](platform::Scene& scene) {
    InstantiateInto(scene, "autochess/board/scene");
    // A touch on the HUD's canvases stays off the board.
    if (platform::Node* node = scene.Find("Chess/Controller"))
      if (auto* board = node->GetComponent<features::autochess::ChessSceneController>())
        board->Canvases = &_canvases;
  });
  // The scenes of features that are not built yet are empty.
  for (const std::string& name : {LoadScenesTask::GetSceneTitle(), std::string("Enhanced"), std::string("UI"),
                                  std::string("UI_landscape"), std::string("Battler"),
                                  std::string("BattlerPortrait"), LoadScenesTask::ChessScene()}) {
    if (!_world.HasSceneBuilder(name)) _world.RegisterScene(name, [](platform::Scene&) {});
  }
  // The first-run clicker, and the card mind game that the group of the mind game plays instead.
  _world.RegisterScene("TinyClicker",
                       [this](platform::Scene& scene) { InstantiateInto(scene, "onboarding/tiny_clicker"); });
  _world.RegisterScene("Mindgame",
                       [this](platform::Scene& scene) { InstantiateInto(scene, "onboarding/mind/game"); });
  // The Tower game that a lost tower boss of the clicker hands over to.
  _world.RegisterScene("TinyTowerGame",
                       [this](platform::Scene& scene) { InstantiateInto(scene, "onboarding/tower/game"); });
  // The Pyramid game that a lost pyramid boss hands over to.
  _world.RegisterScene("TinyPyramidGame",
                       [this](platform::Scene& scene) { InstantiateInto(scene, "onboarding/pyramid/game"); });
  onboarding::InstallOnboardingScenes(_world);
}

void GameRuntime::InstantiateInto(platform::Scene& scene, const std::string& name) {
  platform::Scene& previous = _world.ActiveScene();
  _world.SetActiveScene(scene);
  _templates->Instantiate(name);
  _world.SetActiveScene(previous);
}

void GameRuntime::OnLateUpdated(const platform::FrameTime& time) {
  _http->Poll();
  ostrel::MessageQueue::Instance().Step(static_cast<float>(time.unscaledDelta));
}

void GameRuntime::OnFrameEnded(const platform::FrameTime&) { framework::ReleaseDeferred(); }

ClickerApplication* GameRuntime::Application() const {
  return dynamic_cast<ClickerApplication*>(BaseApplication::Instance());
}

ClickerEntryPoint* GameRuntime::EntryPoint() const {
  return dynamic_cast<ClickerEntryPoint*>(BaseEntryPoint::Instance());
}

void GameRuntime::Shutdown() {
  if (!_started) return;
  _started = false;
  if (auto* application = Application()) application->Shutdown();
  _loop.LateUpdated.Unsubscribe(this, &GameRuntime::OnLateUpdated);
  _loop.FrameEnded.Unsubscribe(this, &GameRuntime::OnFrameEnded);
  for (auto* scene : _world.LoadedScenes()) {
    if (scene == &_world.Persistent()) continue;
    std::string name = scene->Name();
    _world.UnloadScene(name);
  }
  framework::ReleaseDeferred();
  ostrel::SdkStub::ResetInstance();
  if (_server) _server->Stop();
  _server.reset();
  InitializationTask::SetWorld(nullptr);
  // What the process learnt of the servers goes with them.
  GameNetworkingParams() = model::NetworkingParams{};
  // And its bootstrap: a section the next server leaves out would keep this one's settings.
  GameBootstrapConfig() = BootstrapConfig{};
  // And its content download and resource load, which hold this server's addresses.
  ForgetGameContent();
  // The sign-ins the link panel offers are those the server's bootstrap named, kept for the run.
  features::accounts::LinkAccountHelper::ResetCheckedSources();
  // The social network's login belongs to the game's run: one quit mid-dialog leaves none open.
  features::accounts::FacebookController::Reset();
  // The currency the linked account prefers is that account's: the next game's link chooses its own.
  features::accounts::XELLinker::ResetPreferredCurrency();
  // Events held back for services not yet ready, and the pings not yet reported, are this game's: the
  // next game would send them under its own player.
  features::analytics::StatsCollectionController::ClearEvents();
  features::analytics::RequestStatsCollector::Reset();
  UpdateGameCommand::Reset();
  // A game that quit leaves its quit behind: the next game's quit request is answered again.
  DelayedSaveCommand::Reset();
  UnexpectedQuitCommand::Reset();
  ui::ViewRef::SetTemplateLibrary(nullptr);
  ui::scene::LevelSettingConfig::SetLibrary(nullptr);
  ui::ExitPopup::SetQuit(nullptr);
  // The room the side panel and the top panel took from the game camera belongs to this game: the next
  // one, in another layout perhaps, starts with the whole screen.
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::TopOffset = 0;
  engine::BaseGameCamera::RightOffset = 0;
  engine::KeyboardInputCapture::SetWorld(nullptr);
  engine::KeyboardInputCapture::SetInput(nullptr);
  engine::mouse_touch_input::SetInput(nullptr);
  _canvases.Events().SetPressWatcher(nullptr);
  engine::PoolManagerSingleton::SetWorld(nullptr);
  engine::InputFieldExtension::LocalizeTitle = nullptr;
  AppHost::Current() = AppHost{};
  engine::Settings::OverrideBootstrapUrl.reset();
  engine::Settings::OverrideServerPath.reset();
  SharedBootstrapConfig::AccountGIdOverride.reset();
  // The onboarding's name, avatar and place wait for this game's profile to reach its server: a game
  // that ended first must not hand them to the next game's player.
  UserProfileTask::PlayerData.reset();
  // Whether the onboarding shows, and for which group, is decided again by the next game from its
  // own preferences: a device that played it must not make the next one skip it.
  DetectTutorialTask::SkipTutorial = false;
  ShowTutorialTask::ShowingTutorial = false;
  ShowTutorialTask::AccountGroupId = -1;
  AccountGroupSelector::Reset();
  // The attribution and analytics SDKs are started once a run, for its account: the next run starts
  // them for its own, and waits for its own attribution.
  AdjustWrapper::Reset();
  AmplitudeWrapper::Reset();
  // A crash report names the running game's player: the next game's names none until it knows its own.
  CrashReportMetadata::Reset();
  // The key that seals the credentials is the data folder's: the next game opens its own folder's.
  platform::KeyStore::ForgetShared();
  // The store's results still queued answer this game's purchases: the next game would show them as
  // its own.
  features::bank::InAppController::Listener().DropPending();
  // The bank's pages keep their scroll for the game's run, not into the next game's.
  features::bank::LandscapeBankMediator::ForgetScrollPositions();
  features::bank::BankUIMediator::ForgetScrollPositions();
  // And the clans' ratings their choice of ranking and scope.
  features::clans::ClansRatingsUIMediator::ForgetChoices();
  BaseApplication::OverridePaymentType = -1;
  BaseApplication::OverrideDisplayType = 0;
  BaseEntryPoint::ShowSandbox = false;
  PerfOverlayLauncher::Reset();
  engine::render_quality::SetService(nullptr);
  RenderQuality::Reset();
  engine::render_controller::SetService(nullptr);
  RenderController::Reset();
  framework::Logger::OnInfo.Remove(&ToEngineLog);
  framework::Logger::OnWarning.Remove(&WarningToEngineLog);
  framework::Logger::OnError.Remove(&ErrorToEngineLog);
}

}  // namespace orvik::app
