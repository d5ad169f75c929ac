// The game context's registrations, in the game's order. Controllers whose feature is not built yet
// are left out until it comes.
#include "app/composition/game_container.h"

#include "app/accounts/account_link_hint.h"
#include "app/bootstrap/bootstrap_config.h"
#include "app/composition/factory_provider.h"
#include "app/composition/game_save.h"
#include "app/composition/workers.h"
#include "app/content/game_content.h"
#include "app/shell/app_host.h"
#include "app/shell/game_focus_controller.h"
#include "app/shell/network_hosts.h"
#include "app/wrappers/ad_revenue_sender.h"
#include "app/wrappers/pretend_ad_network.h"
#include "config/loot/loot_config.h"
#include "core/gameplay/install.h"
#include "core/heroes/heroes_info_helper.h"
#include "core/heroes/install.h"
#include "core/loot/install.h"
#include "core/loot/loot_controller.h"
#include "core/loot/loot_describer.h"
#include "core/loot/loot_list_former.h"
#include "devtools/test_panel/test_panel_key.h"
#include "devtools/test_panel/test_panel_mediator.h"
#include "engine/orientation/orientation.h"
#include "features/accounts/install.h"
#include "features/achievements/install.h"
#include "features/analytics/install.h"
#include "features/arena/install.h"
#include "features/artifacts/install.h"
#include "features/autochess/commands/chess_match_address.h"
#include "features/autochess/install.h"
#include "features/autochess/requests/chess_requests.h"
#include "features/bank/install.h"
#include "features/bank/server_offers/server_offers_controller.h"
#include "features/bank/time_warp_helper.h"
#include "features/battler/install.h"
#include "features/caves/install.h"
#include "features/chat/install.h"
#include "features/clan_science/install.h"
#include "features/clans/install.h"
#include "features/craft/install.h"
#include "features/daily_boss/install.h"
#include "features/day_rewards/install.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/heroes/install.h"
#include "features/loot/install.h"
#include "features/loot/rarity_styles.h"
#include "features/mail/install.h"
#include "features/market/install.h"
#include "features/notifications/install.h"
#include "features/offers/ads_controller.h"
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
#include "framework/core/logger.h"
#include "framework/core/thread_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/events/event_groups.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/offers/offers_controller.h"
#include "net/chess/chess_networking.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_controller.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"
#include "net/sync/validation_controller.h"
#include "net/sync/validation_reply.h"
#include "net/sync/validation_task.h"
#include "platform/storage/preferences.h"
#include "ui/clicker/effects_ui_mediator.h"
#include "ui/clicker/pause_restore_game_controller.h"
#include "ui/hud/install.h"
#include "ui/hud/markers/markers_ui_mediator.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_storage.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/game_camera.h"
#include "ui/scene/scene_controller.h"
#include "ui/screens/left_panel.h"
#include "ui/screens/screen_fade.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/spinner.h"
#include "ui/screens/view_mediators.h"
#include "ui/screens/view_ref.h"
#include "ui/screens/widgets/hero_frame_registry.h"
#include "ui/sound/sound_components.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app::composition {

namespace {

std::string UiRoot() { return engine::OR::Landscape() ? "UI_Landscape_Ref" : "UI_Ref"; }

std::string ScreenRoot() {
  return "/" + UiRoot() + "/Root/" +
         (engine::OR::Landscape() ? "clicker_ui_root_landscape" : "clicker_ui_root");
}

// The root of the clicker scene's template.
constexpr const char* SceneWorld = "/ClickerWorld";

ClickerContainer* gActive = nullptr;

// The autochess match server of the bootstrap, read when a match starts.
class BootstrapChessAddress final : public features::autochess::IChessMatchAddress {
 public:
  std::optional<std::string> GetConnectUrl() const override { return GameBootstrapConfig().Chess.BackendUrl; }
};

}  // namespace

ClickerContainer* ClickerContainer::Active() { return gActive; }

ClickerContainer::~ClickerContainer() {
  if (_saveHost) _saveHost->SetSavePreparer({});
  if (gActive == this) gActive = nullptr;
}

ClickerContainer::ClickerContainer() {
  gActive = this;
  // The rules, area by area in the order the game first needs them.
  core::InstallLootRules(*this);
  RegisterAlias<model::ILootController, core::LootController>(*this);
  core::InstallHeroRules(*this);
  features::realms::Install(*this);
  features::clan_science::Install(*this);
  features::clans::Install(*this);
  features::mail::Install(*this);
  features::market::Install(*this);
  features::chat::Install(*this);
  features::quests::Install(*this);
  features::achievements::Install(*this);
  features::day_rewards::Install(*this);
  features::caves::Install(*this);
  features::world_map::Install(*this);
  features::pvp::Install(*this);
  features::rating_boss::Install(*this);
  features::daily_boss::Install(*this);
  features::arena::Install(*this);
  features::ratings::Install(*this);
  features::battler::Install(*this);
  features::sieges::Install(*this);
  RegisterAlias<model::IHeroesInfoHelper, core::HeroesInfoHelper>(*this);
  // What the loot cells and lists show (the loot screens bring the popups), framed and tinted by the
  // rarity styles of the content; without the styles loot keeps the plain colour.
  RegisterSingleton<model::ILootDescriber, core::LootDescriber>()
      .RegisterSingleton<model::ILootListUIFormer, core::LootListUIFormer>();
  auto rarity = std::make_unique<model::LootRarity>();
  if (auto* library = ui::ViewRef::TemplateLibraryInUse();
      library && !features::loot::LoadRarityStyles(*library, *rarity))
    framework::Logger::LogError("[ClickerContainer] The loot rarity styles are missing");
  RegisterInstance<model::LootRarity>(std::move(rarity));
  features::accounts::Install(*this);
  core::InstallClickerRules(*this);
  // The clicker scene: its controller, and the effects and camera found by path in the clicker's world.
  RegisterSingleton<ui::scene::ISceneController, ui::scene::SceneController>();
  RegisterAlias<model::ISceneController, ui::scene::ISceneController>(*this);
  RegisterCachedSceneObject<ui::scene::IFXManager, ui::scene::FXManager>(std::string(SceneWorld) +
                                                                         "/FXManager_Ref");
  RegisterAlias<model::IFXManager, ui::scene::IFXManager>(*this);
  RegisterCachedSceneObject<engine::IGameCamera, ui::scene::GameCamera>(std::string(SceneWorld) +
                                                                        "/GameCamera");
  RegisterSingleton<ui::IPopupManager, ui::PopupManager>()
      .RegisterSingleton<ui::IPopupStorage, ui::PopupStorage>();
  RegisterMade<net::IValidationController, net::ValidationController>(
      *this, [this](framework::IFactoryContainer& c) {
        // Each state event carries the save's own parts, read from the profiles at that moment.
        if (auto* host = dynamic_cast<GameValidationHost*>(c.Resolve<net::IValidationHost>())) {
          _saveHost = host;
          // The container that resolves the controller is the main one, which finds this one's too.
          host->SetSavePreparer([&c] { return PrepareGameSave(c); });
        }
        auto controller = std::make_unique<net::ValidationController>(*c.Resolve<net::IRequestController>(),
                                                                      *c.Resolve<generic::IRoutineExecutor>(),
                                                                      *c.Resolve<net::IValidationHost>());
        // Each package carries the session's headers and reply handling, and its reply's corrections
        // reach the models that keep them, the in-app tickets checked against the player's stock.
        controller->SetValidationNotifier(c.Resolve<framework::INotifier<model::IValidationEvent>>());
        auto* session = c.Resolve<net::IClickerSessionController>();
        controller->SetPackageFactory([session](std::vector<net::ValidationEvent> events) {
          return session->SessionValidation(std::move(events));
        });
        auto parser = std::make_shared<net::ValidationReplyParser>(
            *c.Resolve<framework::INotifier<model::IValidationEvent>>(),
            *c.Resolve<framework::INotifier<model::IQuestEvent>>(),
            *c.Resolve<framework::INotifier<model::INetworkingEvent>>(),
            c.Resolve<framework::INotifier<model::IServerOfferEvent>>());
        parser->SetTicketSources(c.Resolve<config::ILootConfig>(), c.Resolve<model::ILootHelper>());
        controller->SetReplyHandler(
            [parser](const generic::Json& reply) { return parser->ParseResponse(reply); });
        return controller;
      });
  RegisterMade<net::IOnlineController, net::OnlineController>(
      *this,
      [](framework::IFactoryContainer& c) {
        auto online = std::make_unique<net::OnlineController>(*c.Resolve<net::IValidationController>(),
                                                              platform::Preferences::Shared());
        // Any stop of the game takes it offline, so that nothing more is queued or sent until a new
        // session has restored it.
        online->Please(true, *c.Resolve<framework::INotifier<framework::IGlobalEvent>>(),
                       *c.Resolve<framework::INotifier<model::INetworkingEvent>>());
        return online;
      },
      true);
  // The player's own profile as the server holds it, whose reply reaches the models that keep it.
  RegisterMade<net::INetworkingProfileRequests, net::NetworkingProfileRequests>(
      *this, [](framework::IFactoryContainer& c) {
        return std::make_unique<net::NetworkingProfileRequests>(
            *c.Resolve<framework::INotifier<model::INetworkingEvent>>());
      });
  RegisterStandalone<ui::ViewMediatorBinding>();
  RegisterStandalone<ValidationWorkerService>()
      .RegisterStandalone<StopGameWorkerService>()
      .RegisterStandalone<PendingLootFlagService>()
      .RegisterStandalone<SessionStockService>();
  if (net::Split::UsePauseFocus()) RegisterStandalone<GameFocusController>();
  RegisterCachedSceneObject<ui::IScreenManager, ui::ScreenManager>(ScreenRoot() + "/ScreenManager")
      .RegisterCachedSceneObject<ui::IScreenFade, ui::ScreenFade>(ScreenRoot() + "/ScreenFade")
      .RegisterCachedSceneObject<ui::IFader, ui::ScreenFade>(ScreenRoot() + "/ScreenFade")
      .RegisterCachedSceneObject<ui::ISpinner, ui::Spinner>(ScreenRoot() + "/SpinnerRef")
      .RegisterCachedSceneObject<model::IHeroFrameRegistry, ui::HeroFrameRegistry>(ScreenRoot() +
                                                                                   "/HeroFrameRegistry");
  RegisterSingleton<features::autochess::IChessRequestService, features::autochess::NetworkingChessRequests>()
      .RegisterSingleton<features::autochess::IChessMatchAddress, BootstrapChessAddress>();
  RegisterAlias<model::INetworkingChessRequests, features::autochess::IChessRequestService>(*this);
  // The match's socket, its pings and errors on the frame loop's thread, its round trip on the device's
  // clock.
  RegisterMade<model::chess::IChessNetworking, net::ChessNetworking>(
      *this, [](framework::IFactoryContainer& c) {
        return std::make_unique<net::ChessNetworking>(
            *c.Resolve<framework::IThreadHelper>(), *c.Resolve<generic::IRoutineExecutor>(),
            *c.Resolve<net::IRequestController>(), *c.Resolve<generic::IClock>());
      });
  features::autochess::Install(*this);
  // The reminder to link the account.
  RegisterSingleton<model::IAccountLinkHint, AccountLinkHint>();
  // The restore of a save: the profiles take its own parts, and the heroes list's order and the
  // offers' bonuses are rebuilt once they hold it.
  RegisterMade<ui::IPauseRestoreGameController, ui::PauseRestoreGameController>(
      *this, [](framework::IFactoryContainer& container) {
        auto restore = std::make_unique<ui::PauseRestoreGameController>(
            [&container](const model::IDataStorage& storage) { RestoreGameSave(container, storage); },
            [](framework::IFactoryContainer& c) {
              if (auto* heroes = c.TryResolve<core::HeroesInfoHelper>()) heroes->Initialize();
              // The running bonuses act again on the restored stats.
              if (auto* offers = c.TryResolve<model::IOffersController>()) offers->Initialize();
            });
        container.BuildUp(*restore);
        return restore;
      });
  ui::InstallHud(*this);
  // The clicker's ability, ascension and gold-spending sounds, heard for as long as the game runs.
  if (auto* sound = ui::SoundController::Instance())
    RegisterMade<ui::EventToSoundMapper, ui::EventToSoundMapper>(
        *this,
        [sound](framework::IFactoryContainer&) {
          return std::make_unique<ui::EventToSoundMapper>(sound, ui::ClickerAbilitySounds::Shipped());
        },
        true);
  features::statistics::Install(*this);
  features::analytics::Install(*this);
  features::notifications::InstallPermissionsChecker(*this);
  RegisterSingleton<model::IServerOffersController, features::bank::ServerOffersController>();
  // The time warp rebuilds the profiles from the server's save, as the login does.
  RegisterMade<model::ITimeWarpHelper, features::bank::TimeWarpHelper>(
      *this, [](framework::IFactoryContainer& container) {
        auto helper = std::make_unique<features::bank::TimeWarpHelper>(
            [&container](const model::IDataStorage& storage) { RestoreGameSave(container, storage); });
        container.BuildUp(*helper);
        return helper;
      });
  // The table of views to their mediators, which the features' screens fill below.
  auto table = std::make_unique<ui::ViewMediatorMap>();
  ui::AddHudScreens(*table);
  ui::InstallLeftPanel(*this, *table);
  ui::InstallEffectsOverlay(*this, *table);
  ui::InstallMarkers(*this, *table);
  RegisterAlias<model::IHeroAbilityWatch, features::heroes::IHeroesUIMediator>(*this);
  RegisterInstance<ui::ViewMediatorMap>(std::move(table));
  // The tutorial and the story dialogues, with their screens' rows of the table.
  features::tutorial::Install(*this);
  // The screens of the features in the game, each with its rows of the screen tables.
  features::heroes::Install(*this);
  features::artifacts::Install(*this);
  features::loot::Install(*this);
  features::craft::Install(*this);
  features::bank::Install(*this);
  features::clans::InstallScreens(*this);
  features::chat::InstallScreens(*this);
  features::clan_science::InstallScreens(*this);
  features::arena::InstallScreens(*this);
  features::battler::InstallScreens(*this);
  features::sieges::InstallScreens(*this);
  features::autochess::InstallScreens(*this);
  features::mail::InstallScreens(*this);
  features::market::InstallScreens(*this);
  features::quests::InstallScreens(*this);
  features::achievements::InstallScreens(*this);
  features::day_rewards::InstallScreens(*this);
  features::ratings::InstallScreens(*this);
  features::world_map::InstallScreens(*this);
  features::realms::InstallScreens(*this);
  features::accounts::InstallScreens(*this);
  features::pvp::InstallScreens(*this);
  features::rating_boss::InstallScreens(*this);
  // Rewarded adverts where the platform shows them (this build's own pretend network, when the
  // pretend adverts are on), with the reports of their revenue; none anywhere else.
  if (net::Split::IsAdsSupported()) {
    RegisterSingleton<model::IAdMediation, app::PretendAdNetwork>()
        .RegisterSingleton<model::IAdsController, features::offers::AdsController>()
        .RegisterStandalone<app::AdRevenueAttributionSender>();
  } else {
    RegisterSingleton<model::IAdsController, features::offers::DummyAdsController>();
  }
  // The clicker offers: for now the offer of the gold earned while away, which the offers screen shows.
  features::offers::Install(*this);
  features::statistics::InstallScreen(*this);
  features::settings::InstallScreen(*this);
  // The developer's test panel, in a development run only: its mediator, its row of the table and
  // the key that opens it.
  if (AppHost::Current().developmentRun) {
    RegisterMade<devtools::ITestPanelMediator, devtools::TestPanelMediator>(
        *this, [](framework::IFactoryContainer& container) {
          auto mediator = std::make_unique<devtools::TestPanelMediator>();
          mediator->World = AppHost::Current().world;
          mediator->Loop = AppHost::Current().loop;
          container.BuildUp(*mediator);
          return mediator;
        });
    Resolve<ui::ViewMediatorMap>()->Add<devtools::ITestPanelMediator>(model::ViewType::TestPanelView);
    RegisterStandalone<devtools::TestPanelKey>();
  }
}

}  // namespace orvik::app::composition
