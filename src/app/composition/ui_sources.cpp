#include "app/composition/ui_sources.h"

#include <optional>
#include <string>

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/game_content.h"
#include "engine/preferences/cached_preferences.h"
#include "features/analytics/stats_collection_controller.h"
#include "localization/localization.h"
#include "localization/small_localization.h"
#include "model/ui/view_type.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/popup.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app::composition {

namespace {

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
    if (const std::string& text = table.Get(key); !text.empty()) return text;
  }
  return localization::SmallLocalization::Shared().Get(key);
}

std::string Link(const std::optional<std::string>& link) { return link.value_or(std::string()); }

}  // namespace

void InstallUiSources() {
  ui::Popup::SetBlockerSink(&ReportBlocker);
  ui::NetworkingHelper::SetSources({
      .text = &Text,
      .supportUrl = [] { return Link(GameBootstrapConfig().SupportUrl); },
      .termsUrl = [] { return Link(GameBootstrapConfig().TermsUrl); },
      .shortSupportId = [] { return features::analytics::StatsCollectionController::ShortSupportID(); },
  });
}

std::int32_t CurrentBankTab() {
  return engine::PlayerPrefsWithCache::Shared().GetInt(
      BankTabKey, static_cast<std::int32_t>(model::VerticalBankTab::Default));
}

}  // namespace orvik::app::composition
