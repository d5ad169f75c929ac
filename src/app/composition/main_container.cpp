// The main container's registrations, in the game's order.
#include "app/composition/main_container.h"
#include "app/startup/initialization_task.h"

#include <memory>

#include "app/accounts/link/link_social_tasks.h"
#include "app/accounts/user_avatars_cache.h"
#include "app/bootstrap/bootstrap_config.h"
#include "app/composition/artifact_profiles.h"
#include "app/composition/event_families.h"
#include "app/composition/factory_provider.h"
#include "app/composition/game_container.h"
#include "app/composition/hidden_spinner.h"
#include "app/composition/quiet_loader.h"
#include "app/composition/silent_sound_controller.h"
#include "app/composition/ui_sources.h"
#include "app/content/game_content.h"
#include "app/shell/app_host.h"
#include "app/shell/base_application.h"
#include "app/shell/game_performance_manager.h"
#include "app/shell/network_hosts.h"
#include "app/startup/enter_game_error_handler.h"
#include "app/startup/game_networking_params.h"
#include "app/wrappers/common_localization_wrapper.h"
#include "app/wrappers/crash_reports.h"
#include "app/wrappers/firebase_user_id_provider.h"
#include "config/configure/clicker_configs.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/levels/levels_config.h"
#include "config/mail/mail_config.h"
#include "core/gameplay/date_time_provider.h"
#include "core/idle/idle_obstacles.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "features/accounts/facebook_controller.h"
#include "features/accounts/login_sources.h"
#include "features/accounts/stand_in_facebook_sdk.h"
#include "features/accounts/steam_controller.h"
#include "features/accounts/web_controller.h"
#include "features/accounts/web_dummy_controller.h"
#include "features/analytics/stats_collection_controller.h"
#include "features/chat/chat_translation_settings.h"
#include "features/notifications/install.h"
#include "features/world_map/install.h"
#include "framework/container/container.h"
#include "framework/container/providers.h"
#include "framework/container/scene_providers.h"
#include "framework/core/logger.h"
#include "framework/events/notifier.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/clans/clan_profile.h"
#include "model/events/event_groups.h"
#include "model/formulas/random_generator.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/loot/offers_profile.h"
#include "model/networking/networking_params.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile.h"
#include "model/settings/game_settings.h"
#include "model/stats/analytics.h"
#include "net/requests/request_controller.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "ui/loader/account_deleted_popup.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/loader/loader.h"
#include "ui/popups/exit_popup.h"
#include "ui/screens/back_key.h"
#include "ui/screens/crash_keys.h"
#include "ui/screens/view_data_preloader.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app::composition {

namespace {

template <class TKey, class TImpl, class... Args>
TImpl& Own(framework::Container& container, Args&&... args) {
  auto owned = std::make_unique<TImpl>(std::forward<Args>(args)...);
  TImpl& made = *owned;
  container.RegisterInstance<TKey>(std::move(owned));
  return made;
}

void RegisterConfigs(framework::Container& main) {
  auto& initializer = Own<config::GameInitializer, config::GameInitializer>(main, &main);
  std::optional<std::vector<std::uint8_t>> key;
  if (!engine::Settings::S().ContentKey.empty()) key = engine::Settings::S().ContentKey;
  initializer.RegisterMainConfig(key);
  config::AddClickerConfigs(initializer);
  // The idle forecast's obstacle table, filled by the levels and mobs with every configure pass.
  auto& idleObstacles = Own<core::idle::IdleObstacleConfig, core::idle::IdleObstacleConfig>(main);
  if (auto* levels = dynamic_cast<config::LevelsConfig*>(main.Resolve<config::ILevelsConfig>()))
    levels->ObstacleTable = &idleObstacles;
  config::AddFeatureConfigs(initializer, main.Resolve<config::IMobsConfig>(),
                            main.Resolve<config::ILootConfig>(), main.Resolve<config::IHeroesConfig>());
  features::world_map::InstallCatalogue(main);
  // The letters the game composes itself: a fixed catalogue, not read from the tables.
  main.RegisterSingleton<config::IMailConfig, config::MailConfig>();
}

void RegisterProfiles(framework::Container& main) {
  main.RegisterStandalone<model::PVPProfile>();
  // Made before the session starts, so that the decks the session brings reach it.
  main.RegisterStandalone<model::IDecksProfile, model::DecksProfile>();
  RegisterAlias<model::IPVPProfile, model::PVPProfile>(main);
  RegisterArtifactProfiles(main);
  main.RegisterSingleton<model::IGameSettings, model::GameSettings>()
      .RegisterSingleton<model::IClanProfile, model::ClanProfile>()
      .RegisterSingleton<model::IHeroesProfile, model::HeroesProfile>()
      .RegisterSingleton<model::IGoldProfile, model::GoldProfile>()
      .RegisterSingleton<model::IProgressProfile, model::ProgressProfile>()
      .RegisterSingleton<model::StatisticsProfile>()
      .RegisterSingleton<model::PlayerProfile>()
      .RegisterSingleton<model::OffersProfile>();
  // Every change of a held item is announced, so that the screens listing items follow it.
  RegisterMade<model::ILootProfile, model::LootProfile>(main, [](framework::IFactoryContainer& c) {
    auto profile = std::make_unique<model::LootProfile>();
    profile->SetNotifier(c.Resolve<framework::INotifier<model::ILootEvent>>());
    return profile;
  });
}

// The services every context shares: the seeded draws, the user's profile and the clocks.
void RegisterGlobalServices(framework::Container& main) {
  main.RegisterInstance<generic::IClock>(GameClock())
      .RegisterSingleton<model::IRandomGenerator, model::RandomGenerator>()
      .RegisterStandalone<model::IUserProfile, model::UserProfile>()
      .RegisterStandalone<model::IDateTimeProvider, core::DateTimeProvider>()
      .RegisterStandalone<FirebaseUserIdProvider>()
      .RegisterSingleton<GamePerformanceManager>()
      .RegisterInstance<localization::Localization>(localization::Localization::Shared());
  Own<localization::ILocalization, CommonLocalizationWrapper>(main, localization::Localization::Shared());
  // Other players' pictures, shared by every screen for the life of the process.
  main.RegisterSingleton<model::IUserAvatarsCache, UserAvatarsCache>();
  // The identities that a desktop store or a web portal would give the account linking at start; only
  // the web edition runs in a portal.
  main.RegisterSingleton<model::ISteamController, features::accounts::SteamController>();
  if (engine::SplitBase::CurrentPlatform() == engine::Platform::Web)
    main.RegisterSingleton<model::IWebController, features::accounts::WebController>();
  else
    main.RegisterSingleton<model::IWebController, features::accounts::WebDummyController>();
  // The social network's login, which the backend's own stand-in sign-in page serves on the desktop.
  auto& facebookSdk =
      Own<features::accounts::IFacebookSdk, features::accounts::StandInFacebookSdk>(main, GameClock());
  Own<model::IFacebookController, features::accounts::FacebookController>(main, facebookSdk);
  // The account links offered follow the providers that the bootstrap reply names, once it has, and
  // on the web those that the portal offers.
  Own<model::ILoginSources, features::accounts::LoginSources>(
      main,
      []() -> std::optional<std::vector<std::string>> {
        const auto& providers = GameBootstrapConfig().Social.Providers;
        if (providers.empty()) return std::nullopt;
        return providers;
      },
      [&main] { return main.Resolve<model::IWebController>()->GetProviders(); });
  // The chat offers translations when the bootstrap reply says so, read at each authentication.
  Own<features::chat::ChatTranslationSettings, features::chat::ChatTranslationSettings>(
      main, [] { return GameBootstrapConfig().Networking.ChatTranslate; });
}

void RegisterNetworking(framework::Container& main, framework::IApplication& app) {
  auto& executor = dynamic_cast<BaseApplication&>(app).Executor();
  auto& params = GameNetworkingParams();
  main.RegisterInstance<model::NetworkingParams>(params);
  auto& account = Own<net::IAccountAccess, SdkAccountAccess>(main);
  auto& networking = *main.Resolve<framework::INotifier<model::INetworkingEvent>>();
  auto& global = *main.Resolve<framework::INotifier<framework::IGlobalEvent>>();
  auto& requests = Own<net::IRequestController, net::RequestController>(
      main, executor, *AppHost::Current().http, params, account, networking);
  auto& host = Own<net::ISessionHost, DesktopSessionHost>(main);
  Own<net::ICommonSessionController, net::CommonSessionController>(main, requests, executor, params, host,
                                                                   global, networking);
  // The progress events carry the game's server-time estimate and its session clocks.
  auto& clocks = Own<net::IValidationHost, GameValidationHost>(
      main, GameClock(), [&main] { return main.TryResolve<model::IDateTimeProvider>(); });
  auto& sessionHost = Own<net::IClickerSessionHost, SdkClickerSessionHost>(main);
  RegisterMade<net::IClickerSessionController, net::ClickerSessionController>(
      main,
      [&requests, &clocks, &params, &sessionHost](framework::IFactoryContainer& c) {
        net::SessionNotifiers notifiers{*c.Resolve<framework::INotifier<model::INetworkingEvent>>(),
                                        *c.Resolve<framework::INotifier<model::IServerOfferEvent>>(),
                                        *c.Resolve<framework::INotifier<model::IPVPItemsEvent>>(),
                                        *c.Resolve<framework::INotifier<model::IPVPEvent>>(),
                                        *c.Resolve<framework::INotifier<model::IQuestEvent>>()};
        return std::make_unique<net::ClickerSessionController>(notifiers, requests, clocks, params,
                                                               &sessionHost);
      },
      true);
}

// The tables that features fill and the screens read: screen preloads and back keys. The table of
// views to mediators belongs to the game context, whose container the features' screens fill.
void RegisterScreenTables(framework::Container& main) {
  Own<ui::PreloadSteps, ui::PreloadSteps>(main);
  auto& backKeys = Own<ui::BackKeyTable, ui::BackKeyTable>(main);
  ui::BackKeyTable::AddNavigation(backKeys);
  ui::ExitPopup::InstallBackKeys(backKeys);
  // The back key gives up a provider's sign-in that waits for the browser, which holds input until then.
  backKeys.AddConsumer([] { return LinkOauthTask::Cancel(); });
  ui::crash_keys::SetSink(
      [](std::string_view key, std::string_view value) { CrashlyticsWrapper::SetCustomKey(key, value); });
}

}  // namespace

void RegisterMainContainer(framework::Container& main, framework::IApplication& app) {
  auto* application = dynamic_cast<BaseApplication*>(&app);
  features::analytics::InstallAnalyticsRouting(
      [application] { return application != nullptr ? application->SecondsPlayed() : 0.0F; });
  model::analytics::SetStartupEventSink(
      [](std::string_view state) { InitializationTask::TrackEvent(state); });
  main.RegisterInstance<generic::IRoutineExecutor>(dynamic_cast<BaseApplication&>(app).Executor());
  if (auto* world = AppHost::Current().world) main.RegisterInstance<platform::World>(*world);
  RegisterConfigs(main);
  RegisterEvents(main);
  RegisterProfiles(main);
  RegisterGlobalServices(main);
  RegisterNetworking(main, app);
  // The loading screen, its wait screen and the account-deleted notice, served by the quiet loader
  // until the loader scene brings them; the start-up's error handler shows failures on them.
  auto& loader = Own<QuietLoader, QuietLoader>(main);
  // The loader scene's screens where the game has a window; without one the quiet loader stands in.
  // The wait screen asks the server again, so it is built up when it is first used.
  ui::Loader* shown = ui::Loader::Instance();
  ui::GameUpdateWaiter* waiter = nullptr;
  ui::AccountDeletedPopup* deleted = nullptr;
  if (shown != nullptr) {
    platform::Node& screen = shown->OwnerNode();
    waiter = screen.GetComponentInChildren<ui::GameUpdateWaiter>(platform::Search::IncludeInactive);
    deleted = screen.GetComponentInChildren<ui::AccountDeletedPopup>(platform::Search::IncludeInactive);
  }
  if (waiter != nullptr) {
    main.RegisterProvider<ui::IGameUpdateWaiter, ui::GameUpdateWaiter>(
        std::make_unique<framework::CachingProvider<ui::GameUpdateWaiter>>(
            std::make_unique<framework::InstanceProvider<ui::GameUpdateWaiter>>(*waiter)));
  } else {
    main.RegisterInstance<ui::IGameUpdateWaiter>(loader);
  }
  if (deleted != nullptr) {
    main.RegisterInstance<ui::IAccountDeletedPopup>(*deleted);
  } else {
    main.RegisterInstance<ui::IAccountDeletedPopup>(loader);
  }
  main.RegisterInstance<ui::ILoader>(shown ? static_cast<ui::ILoader&>(*shown) : loader)
      .RegisterSingleton<model::IErrorHandler, EnterGameErrorHandler>();
  if (ui::SoundController::Instance() != nullptr) {
    // Built up once found, so that it follows the settings and sound events.
    main.RegisterCachedSceneObject<ui::ISoundController, ui::SoundController>("/SoundEffectsController");
  } else {
    main.RegisterSingleton<ui::ISoundController, SilentSoundController>();
  }
  main.RegisterSingleton<ui::ISpinner, HiddenSpinner>();
  features::notifications::Install(main);
  RegisterScreenTables(main);
  InstallUiSources();
  main.RegisterChildContainer<ClickerContainer>(ClickerContainer::Name());
}

}  // namespace orvik::app::composition
