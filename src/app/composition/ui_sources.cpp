/*
 * Connects the static hooks of shared screens, popups and helpers to the running game, so that
 * those classes need no knowledge of where their texts, links and versions come from.
 * InstallUiSources fills the hooks with plain functions and lambdas that capture nothing. Each
 * hook reads its source when it is called, not when it is installed, so a configuration or text
 * table that changes later is still picked up. CurrentBankTab stands apart from the hooks and
 * reads one stored preference.
 */
#include "app/composition/ui_sources.h"

#include <optional>
#include <string>

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/game_content.h"
#include "app/shell/perf_overlay.h"
#include "app/startup/game_networking_params.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "features/analytics/stats_collection_controller.h"
#include "features/settings/screen/settings_ui_mediator.h"
#include "localization/localization.h"
#include "localization/small_localization.h"
#include "model/networking/networking_params.h"
#include "model/ui/view_type.h"
#include "ui/client/networking_helper.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/popups/popup.h"
#include "ui/screens/update_game_view.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app::composition {

namespace {

// Opening and closing both pass the address of the popup's owner node, which tells the sound
// controller which view the change belongs to. Without a sound controller or a popup the report is
// dropped.
void ReportBlocker(bool opened, const generic::Tracked* popup) {
  auto* sound = ui::SoundController::Instance();
  if (sound == nullptr || popup == nullptr) return;
  // Only popups report themselves here.
  const auto* shown = static_cast<const ui::Popup*>(popup);
  sound->OnFullscreenViewVisibilityChange(opened, &shown->OwnerNode());
}

// The game's table once it is loaded, the small built-in one before, and the key itself last.
std::string Text(std::string_view key) {
  auto& table = localization::Localization::Shared();
  if (table.IsInitialized()) {
    // An empty entry in the loaded table counts as missing, so such a key still gets its chance in
    // the small table.
    if (const std::string& text = table.Get(key); !text.empty()) return text;
  }
  return localization::SmallLocalization::Shared().Get(key);
}

std::string Link(const std::optional<std::string>& link) { return link.value_or(std::string()); }

// The player's short support id, when it has its full eight characters.
std::optional<std::string> SupportId() {
  std::string id = features::analytics::StatsCollectionController::ShortSupportID();
  // An id of seven characters gives none rather than a partial id. The networking helper's hook
  // below bypasses this check and hands over the id as it is.
  if (id.size() != 8) return std::nullopt;
  return id;
}

// The platform's warning about keeping the game data across an update.
std::string VersionWarningKey() {
  using engine::Platform;
  // The result is a text key, not the text itself. A platform without a case of its own gets the
  // general warning.
  switch (engine::SplitBase::CurrentPlatform()) {
    case Platform::Apple:
      return "GAME_UPDATE_CLIENT_IOS";
    case Platform::GPlay:
      return "GAME_UPDATE_CLIENT_ANDROID";
    case Platform::Web:
      return "GAME_UPDATE_CLIENT_WEB";
    case Platform::Steam:
      return "GAME_UPDATE_CLIENT_STEAM";
    case Platform::MailRuGames:
      return "GAME_UPDATE_CLIENT_MAILRU";
    case Platform::Huawei:
      return "GAME_UPDATE_CLIENT_HUAWEI";
    case Platform::AndroidStandalone:
      return "GAME_UPDATE_CLIENT_ANDROID_STANDALONE";
    default:
      return "GAME_UPDATE_CLIENT";
  }
}

}  // namespace

void InstallUiSources() {
  // The switch asks for the overlay's present state on every call, so it stays right when
  // something else has shown or hidden the overlay.
  features::settings::SettingsUIMediator::SetOverlaySwitch(
      [] { PerfOverlayLauncher::TogglePerfOverlay(!PerfOverlayLauncher::PerfOverlayVisible()); });
  ui::Popup::SetBlockerSink(&ReportBlocker);
  ui::NetworkingHelper::SetSources({
      .text = &Text,
      .supportUrl = [] { return Link(GameBootstrapConfig().SupportUrl); },
      .termsUrl = [] { return Link(GameBootstrapConfig().TermsUrl); },
      .shortSupportId = [] { return features::analytics::StatsCollectionController::ShortSupportID(); },
  });
  // The client-update cover over the loader says which version is installed and which to install.
  ui::GameUpdateWaiter::InstalledVersion = [] { return std::to_string(engine::Settings::Build()); };
  // Empty text stands for "no newer version known", since this hook has no optional to return.
  ui::GameUpdateWaiter::KnownLatestVersion = [] {
    return GameNetworkingParams().NewClientVersion.value_or(std::string());
  };
  ui::GameUpdateWaiter::SupportId = [] { return SupportId().value_or(std::string()); };
  ui::UpdateGameView::SetSources({
      .supportId = &SupportId,
      .warningKey = &VersionWarningKey,
      .installedVersion = [] { return std::to_string(engine::Settings::Build()); },
  });
}

std::int32_t CurrentBankTab() {
  return engine::PlayerPrefsWithCache::Shared().GetInt(
      model::BankTabKey, static_cast<std::int32_t>(model::VerticalBankTab::Default));
}

}  // namespace orvik::app::composition
