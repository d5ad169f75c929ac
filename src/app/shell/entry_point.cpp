/*
 * Brings the process from its first scene to a running game, as chains of routines that hand over
 * with co_yield or run alongside through StartRoutine. Start launches BaseRoad, which sets up
 * orientation, quality and the backend SDK in turn and then yields to the derived class's OnStart.
 * There the bootstrap, login and main scene load proceed together, and the tutorial detection
 * picks the short road or the one through the onboarding game. The routines share state instead of
 * passing results: the networking params tell the login when it may begin, and _canShowError holds
 * back the failures that ShowError reports.
 */
#include "app/shell/entry_point.h"

#include <algorithm>
#include <cctype>

#include "app/composition/entry_steps.h"
#include "app/shell/app_host.h"
#include "app/shell/base_application.h"
#include "app/shell/sandbox.h"
#include "app/startup/game_networking_params.h"
#include "app/startup/onboarding_tasks.h"
#include "app/startup/platform_tasks.h"
#include "app/wrappers/attribution.h"
#include "app/wrappers/crash_reports.h"
#include "app/wrappers/store_links.h"
#include "backend_sdk/core/sdk_utils.h"
#include "backend_sdk/sdk_main.h"
#include "engine/device/quality.h"
#include "engine/device/quality_selector.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "gui/toolkit/event_catcher.h"
#include "localization/locale_provider.h"
#include "model/networking/networking_params.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/world.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/loader/loader.h"
#include "ui/screens/update_client_command.h"

namespace orvik::app {

namespace {

// Not an owning pointer: null until the first Awake, then the entry point that last woke or began
// its road.
BaseEntryPoint* gInstance = nullptr;

// Unscaled, so a slowed or stopped game time does not stretch the loader's minimum times.
double RealNow() { return generic::RoutineClock().UnscaledTime(); }

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Told of the backend account each time the SDK sets it; lives as long as the SDK's root.
gui::XELEventListener& SdkListener() {
  static gui::XELEventListener listener;
  return listener;
}

}  // namespace

BaseEntryPoint::BaseEntryPoint() = default;

BaseEntryPoint* BaseEntryPoint::Instance() { return gInstance; }

const std::map<std::string, std::map<std::string, std::string>>& BaseEntryPoint::Texts() {
  // Row names must be lower case, since GetText lowers the language before the lookup. Each row
  // needs all four keys: English replaces a missing row, not a missing key within one.
  static const std::map<std::string, std::map<std::string, std::string>> texts = {
      {"russian",
       {{"OK", "OK"},
        {"EXIT", "Выход"},
        {"POPUP_TITLE_ERROR", "Ошибка"},
        {"POPUP_NO_SERVER_CONNECTION", "Нет соединения с сервером, проверьте подключение к интернету"}}},
      {"english",
       {{"OK", "OK"},
        {"EXIT", "Exit"},
        {"POPUP_TITLE_ERROR", "Error"},
        {"POPUP_NO_SERVER_CONNECTION", "The server isn\u2019t responding, check your internet connection."}}},
      {"german",
       {{"OK", "OK"},
        {"EXIT", "Verlassen"},
        {"POPUP_TITLE_ERROR", "Fehler"},
        {"POPUP_NO_SERVER_CONNECTION", "Der Server antwortet nicht. Überprüfe deine Internetverbindung."}}},
      {"french",
       {{"OK", "OK"},
        {"EXIT", "Quitter"},
        {"POPUP_TITLE_ERROR", "Erreur"},
        {"POPUP_NO_SERVER_CONNECTION",
         "Aucune réponse du serveur, veuillez vérifier votre connexion Internet."}}},
      {"polish",
       {{"OK", "OK"},
        {"EXIT", "Wyjście"},
        {"POPUP_TITLE_ERROR", "Błąd"},
        {"POPUP_NO_SERVER_CONNECTION", "Serwer nie odpowiada. Sprawdź swoje połączenie internetowe."}}},
      {"brazil",
       {{"OK", "OK"},
        {"EXIT", "Sair"},
        {"POPUP_TITLE_ERROR", "Erro"},
        {"POPUP_NO_SERVER_CONNECTION",
         "O servidor não está respondendo, confira sua conexão com a Internet."}}},
      {"italian",
       {{"OK", "OK"},
        {"EXIT", "Esci"},
        {"POPUP_TITLE_ERROR", "Errore"},
        {"POPUP_NO_SERVER_CONNECTION", "Il server non risponde, controlla la tua connessione a Internet."}}},
      {"spanish",
       {{"OK", "Vale"},
        {"EXIT", "Salir"},
        {"POPUP_TITLE_ERROR", "Error"},
        {"POPUP_NO_SERVER_CONNECTION", "El servidor no responde, comprueba tu conexión a Internet."}}},
      {"japanese",
       {{"OK", "OK"},
        {"EXIT", "終了"},
        {"POPUP_TITLE_ERROR", "エラー"},
        {"POPUP_NO_SERVER_CONNECTION",
         "サーバーの反応がありません。インターネット接続を確認してください。"}}},
      {"korean",
       {{"OK", "확인"},
        {"EXIT", "나가기"},
        {"POPUP_TITLE_ERROR", "오류"},
        {"POPUP_NO_SERVER_CONNECTION", "서버가 응답하지 않습니다. 인터넷 연결을 확인해주세요."}}},
  };
  return texts;
}

std::optional<std::string> BaseEntryPoint::GetText(std::string_view key) {
  // The row is copied on the first call and kept, so a later change of language does not reach
  // this object's texts.
  if (!_locale) {
    const auto& texts = Texts();
    auto found = texts.find(Lower(localization::LocaleProvider::Shared().GetLocalizationLanguage()));
    _locale = found != texts.end() ? found->second : texts.at("english");
  }
  auto entry = _locale->find(std::string(key));
  if (entry == _locale->end()) return std::nullopt;
  return entry->second;
}

void BaseEntryPoint::Awake() {
  // Set before the hook, so that Instance() already answers inside OnAwake.
  gInstance = this;
  OnAwake();
}

void BaseEntryPoint::Start() { StartRoutine(BaseRoad()); }

void BaseEntryPoint::InitLoggers() {}

void BaseEntryPoint::CheckData() {
  // Both checks only log. Start-up goes on without the selector or the settings, and BaseRoad and
  // SetQualityLevel test for them again before use.
  if (!engine::QualitySettingsSelector::Instance())
    framework::Logger::LogError("[BaseEntryPoint] Quality settings are not defined");
  if (!_projectRuntimeSettings)
    framework::Logger::LogError("[BaseEntryPoint] Runtime settings are not defined");
}

void BaseEntryPoint::SetupOrientation() {
  engine::OR::SetScreenOrientation(engine::DeviceOrientation::AutoRotation);
}

engine::QualitySettingLevel BaseEntryPoint::GetBaseLevel() {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::GPlayStandalone
             ? engine::QualitySettingLevel::High
             : engine::QualitySettingLevel::Normal;
}

void BaseEntryPoint::SetupQuality() {
  // 0 stands for no stored choice. On a first start GetBaseLevel decides and SetQualityLevel
  // stores the result, so a later start finds a non-zero value and keeps it even if the base level
  // would differ.
  int stored = engine::PlayerPrefsWithCache::Shared().GetInt(engine::shared_consts::RenderQualityKey, 0);
  SetQualityLevel(stored == 0 ? GetBaseLevel() : static_cast<engine::QualitySettingLevel>(stored));
}

void BaseEntryPoint::SetQualityLevel(engine::QualitySettingLevel level) {
  framework::Logger::Log("[BaseEntryPoint] Set Quality Level: " + generic::EnumToString(level));
  engine::PlayerPrefsWithCache::Shared().SetInt(engine::shared_consts::RenderQualityKey,
                                                static_cast<std::int32_t>(level));
  if (engine::QualitySettingsSelector::Instance()) engine::QualitySettingsSelector::Set(level);
}

generic::Steps BaseEntryPoint::TryShowSandboxRoutine() {
  if (!ShowSandbox) co_return;
  // Clearing the flag makes the rest of the run count as one without the panel.
  if (engine::PlayerPrefsWithCache::Shared().GetInt(Sandbox::SandboxSkip, 0) == 1) {
    ShowSandbox = false;
    co_return;
  }
  LogUserData();
  // A development run brings the panel's scene up here and goes on once the panel has closed.
  auto& world = AppHost::Current().world;
  if (world == nullptr || !world->HasSceneBuilder(Sandbox::Scene)) co_return;
  // The flag is static and may still be true from an earlier panel; without this the wait below
  // would end at once. It is cleared before the load so that the panel's own signal is not lost.
  Sandbox::Complete = false;
  world->LoadSceneAsync(std::string(Sandbox::Scene), platform::LoadMode::Additive);
  while (!Sandbox::Complete) co_yield generic::NextFrame();
}

void BaseEntryPoint::LogUserData() {
  std::string data =
      Sandbox::WithoutSecrets(ostrel::SdkMain::Utils().GetKeyValue("user", std::nullopt).value_or(""));
  framework::Logger::Log("Userdata: \n" + data);
  // The tail is logged only when the marker lies past the start: found at 12, the second entry
  // begins at character 12; found at 0, it would repeat the whole text. Both entries use the text
  // already stripped of secrets.
  if (std::size_t at = data.find("net.ostrel"); at != std::string::npos && at > 0)
    framework::Logger::Log("Userdata xel: \n" + data.substr(at));
}

generic::Steps BaseEntryPoint::BaseRoad() {
  gInstance = this;
  InitLoggers();
  if (_projectRuntimeSettings) _projectRuntimeSettings->Resolve();
  SetupOrientation();
  CheckData();
  FirebaseWrapper::CheckAndInit(&AdjustWrapper::SetPushToken);
  engine::project_utils::SetStaticParams();
  // Yielded rather than started alongside, so quality, the SDK and OnStart all wait until the
  // panel has closed.
  co_yield TryShowSandboxRoutine();
  SetupQuality();
  if (!ostrel::SdkMain::Initialized()) {
    gui::XELEventListener& listener = SdkListener();
    // The callback captures nothing and the listener is static, so neither depends on this
    // component, which may go before the SDK does.
    listener.AccountIdChanged = [](ostrel::Guid accountId) {
      AccountIdToPluginsProvider::TryAssign(accountId.ToString());
    };
    ostrel::SdkMain::Init(&listener, engine::Settings::Build(), engine::Settings::Branch());
  }
  co_yield OnStart();
}

generic::Steps ClickerEntryPoint::OnStart() {
  GameNetworkingParams().OnGameStarted(std::to_string(engine::Settings::Build()));
  ui::Loader::QuitApplication = &QuitApplication;
  ui::Loader::OpenAppLink = &NetworkingUtils::OpenAppLink;
  ui::GameUpdateWaiter::OpenAppLink = &NetworkingUtils::OpenAppLink;
  // No edition of this build updates itself, so the self-update has nothing to run.
  ui::UpdateClientCommand::SetActions({&NetworkingUtils::OpenAppLink, {}});
  if (auto* loader = ui::Loader::Instance()) {
    loader->Init(this);
    loader->ResetLoader();
    loader->ToggleSpinner(true);
    loader->ToggleProgressBar(false);
    StartRoutine(loader->Show(1));
  }
  // Both minimum times below count from here, not from the end of the scene load.
  _loaderStart = RealNow();
  StartRoutine(LoadBootstrapRoutine());
  StartRoutine(XelAuthRoutine());
  _mainScene = AppHost::Current().world->LoadSceneAsync("Clicker", platform::LoadMode::Additive);
  // Has to finish before SkipTutorial is read, as that answer sets when errors may show and which
  // road is taken.
  co_yield composition::DetectTutorialStep();
  _canShowError = composition::SkipTutorial();
  while (!_mainScene->IsDone()) co_yield generic::NextFrame();
  while (!BaseApplication::Instance()) co_yield generic::NextFrame();
  // The application component is created by the main scene's builder, so Init has to follow both
  // waits above.
  BaseApplication::Instance()->Init();
  if (composition::SkipTutorial()) {
    co_yield WebPlatformTask::TaskRun();
    co_yield SteamTask::TaskRun(nullptr);
    co_yield BaseApplication::Instance()->StartGame();
    while (!ostrel::SdkMain::Authenticated()) co_yield generic::NextFrame();
    while (RealNow() - _loaderStart < 0.5) co_yield generic::NextFrame();
    co_return;
  }
  // On the onboarding road these two tasks run alongside and do not hold up the player. The loader
  // stays at least 3 seconds in all: after a 2 second load the wait lasts 1 more, after 4 seconds
  // there is none.
  StartRoutine(WebPlatformTask::TaskRun());
  StartRoutine(SteamTask::TaskRun(nullptr));
  while (RealNow() - _loaderStart < 3.0) co_yield generic::NextFrame();
  co_yield Hide(0.25F);
  if (auto* loader = ui::Loader::Instance()) {
    loader->ToggleSpinner(false);
    loader->Toggle(false);
  }
  static const generic::SystemClock clock;
  AmplitudeStats::SetNewbieDayOfWeek(clock);
  co_yield TinyClickerRoutine();
  co_yield BaseApplication::Instance()->StartGame();
  // Releases the failures that have been waiting in ShowError since the new player's road began.
  _canShowError = true;
}

generic::Steps ClickerEntryPoint::LoadBootstrapRoutine() { co_yield composition::BootstrapStep(this); }

generic::Steps ClickerEntryPoint::XelAuthRoutine() {
  // Held by reference, so the loop sees the address once another routine has written it. This lets
  // the login start together with the bootstrap; an empty address counts as not yet known.
  auto& params = GameNetworkingParams();
  while (!params.BackendUrl || params.BackendUrl->empty()) co_yield generic::NextFrame();
  co_yield composition::BackendLoginStep(this);
}

generic::Steps ClickerEntryPoint::Hide(float p) {
  float counter = 0;
  while (counter <= 1) {
    co_yield generic::NextFrame();
    counter += generic::RoutineClock().ScaledFrameTime() / p;
  }
}

generic::Steps ClickerEntryPoint::TinyClickerRoutine() {
  co_yield ShowTutorialTask::Perform();
  co_yield generic::Wait::ScaledSeconds(1.0F);
  StartRoutine(composition::LoadResourcesUnderOnboarding());
  // The null test comes first because the tutorial may not exist yet; a missing one and an
  // unfinished one both keep the routine waiting.
  while (!onboarding::TinyTutorial::Current() || !onboarding::TinyTutorial::Current()->IsCompleted())
    co_yield generic::NextFrame();
}

generic::Steps ClickerEntryPoint::HandleError(model::NetworkingException exc) {
  co_yield ShowError(std::move(exc), std::nullopt);
}

// Until the exit popup exists, the message goes to the log and the step is tried again after a pause.
generic::Steps ClickerEntryPoint::ShowError(std::optional<model::NetworkingException> exc,
                                            std::optional<std::string> text) {
  while (!_canShowError) co_yield generic::NextFrame();
  ++_errorsShown;
  // A caller's text wins over the built-in one, even when it is empty; only nullopt, as
  // HandleError passes, selects the connection message.
  std::string message = text.value_or(GetText("POPUP_NO_SERVER_CONNECTION").value_or(""));
  framework::Logger::LogError(GetText("POPUP_TITLE_ERROR").value_or("") + ": " + message +
                              (exc ? " (" + exc->ToString() + ")" : std::string()));
  // The caller's co_yield resumes only after this pause, which spaces out repeated attempts.
  co_yield generic::Wait::Seconds(RetryPauseSeconds);
}

generic::Steps ClickerEntryPoint::ShowBanned(model::NetworkingException exc) {
  co_yield ShowError(std::move(exc), std::nullopt);
}

}  // namespace orvik::app
