/*
 * Decides when to ask for a rating, shows the popup and opens the store page of the platform. A
 * purchase event or a caller naming a place enters through TryToShowRateGamePopup, which checks
 * the limits and starts ShowRoutine; that waits for a fitting game mode and hands over to
 * ShowRateGamePopup. The popup's two buttons come back through callbacks into OnAgreed and Track.
 * The counts per place live in the player's profile, while the time of the last popup lives in the
 * cached preferences, shared by all places.
 */
#include "features/accounts/rate_game_controller.h"

#include <fmt/core.h>
#include <cstdio>

#include "config/bank/bank_item_info.h"
#include "config/constants/global_config.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "framework/core/logger.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "model/events/bank_events.h"
#include "model/events/stat_events.h"
#include "model/gameplay/game_mode.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/player_profiles.h"
#include "model/time/analytics_keys.h"
#include "net/session/split.h"
#include "platform/system/url_opener.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/rate_game_popup.h"
#include "ui/screens/screen_manager.h"

namespace orvik::features::accounts {

using generic::DateTime;
using generic::TimeSpan;

namespace {

// A function-local static, so the opener is created on first use and shared by all controllers. It
// is empty until SetStoreOpener fills it, and empty means the system's opener.
std::function<void(const std::string&)>& StoreOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

// A replaced opener takes the address alone and the system's is not tried after it. A failure of
// the system's opener is only logged, so the caller carries on either way.
void Open(const std::string& url) {
  if (StoreOpener()) {
    StoreOpener()(url);
    return;
  }
  if (auto opened = platform::OpenUrl(url); !opened)
    framework::Logger::LogWarning("[RateGameController] " + opened.ErrorText());
}

}  // namespace

std::int32_t RateGameController::ShowLimit(const std::string& location) {
  if (location == RateGameConst::Hero) return 5;
  if (location == RateGameConst::HeroAurora || location == RateGameConst::Restart) return 1;
  // Any other place, such as "daily_boss" or "pvp", gets 3 prompts, counted for each place
  // separately.
  return RateGameConst::LegacyCap;
}

// Month, day and year come in the order ParseShowDate reads them; change both together, or saved
// times stop parsing and the 24-hour pause is lost.
std::string RateGameController::FormatShowDate(DateTime time) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.Month(), time.Day(), time.Year(),
                     time.Hour(), time.Minute(), time.Second());
}

std::optional<DateTime> RateGameController::ParseShowDate(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The extra %c catches trailing text: "05/17/2024 13:45:10" fills exactly 6 fields, while
  // "05/17/2024 13:45:10Z" fills 7 and is refused. An empty text fills none and is refused too.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                  &tail) != 6)
    return std::nullopt;
  // sscanf checks only the shape, so numbers that the DateTime constructor rejects by throwing end
  // as no date instead of an exception in the caller.
  try {
    return DateTime(year, month, day, hour, minute, second);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string RateGameController::AppStorePage(const std::string& appId) {
  return "https://apps.apple.com/app/id" + appId;
}

std::string RateGameController::PlayStorePage(const std::string& applicationId) {
  return "https://play.google.com/store/apps/details?id=" + applicationId;
}

std::string RateGameController::HuaweiMarketPage(const std::string& applicationId) {
  return "appmarket://details?id=" + applicationId;
}

void RateGameController::SetStoreOpener(std::function<void(const std::string&)> opener) {
  StoreOpener() = std::move(opener);
}

void RateGameController::OnInjected() {
  BankNotifier->Please<model::BankEvents::ItemPurchased>(true, this, &RateGameController::OnItemPurchased);
}

// Takes the same event, object and method as OnInjected, so the two calls must stay a matching
// pair.
void RateGameController::OnDispose() {
  BankNotifier->Please<model::BankEvents::ItemPurchased>(false, this, &RateGameController::OnItemPurchased);
}

void RateGameController::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info) {
  if (!info || !info->Entry()) return;
  for (const auto& loot : info->Entry()->LootFromPack) {
    // Returns at the first match, so a pack holding the hero twice still asks once. Null loot
    // entries are skipped.
    if (loot && loot->ID() == AuroraLootId) {
      TryToShowRateGamePopup(RateGameConst::HeroAurora);
      return;
    }
  }
}

std::string RateGameController::GetShowDate() const {
  return engine::PlayerPrefsWithCache::Shared().GetString(Key);
}

void RateGameController::TryToShowRateGamePopup(const char* location) {
  if (!net::Split::ShowRateGame() || location == nullptr) return;
  const auto& counters = *PlayerProfile->RateGameCounter;
  // Only the presence of the key counts, not its value.
  if (counters.Find(RateGameConst::ClickedRate) != nullptr) return;
  const std::string place(location);
  const std::int32_t* shown = counters.Find(place);
  if ((shown != nullptr ? *shown : 0) >= ShowLimit(place)) return;
  // A text that does not parse counts as no earlier popup, so only the count limits the place
  // then. The pause spans places: a popup for "pvp" also holds back "hero" for 24 hours.
  if (auto last = ParseShowDate(GetShowDate())) {
    if (Clock->UtcNow() - *last < TimeSpan::FromHours(24)) return;
  }
  // Restart works on the routine kept in _showRoutine, the same one PopupPending looks at. Nothing
  // has been counted yet, so a wait that ends without a popup uses up no prompt.
  generic::RoutineExtensions::Restart(*RoutineExecutor, ShowRoutine(place, 3.0F), _showRoutine);
}

// Takes the location by value because the coroutine runs on after its caller's string is gone.
generic::Steps RateGameController::ShowRoutine(std::string location, float delay) {
  co_yield generic::Wait::Seconds(delay);
  if (!ui::ScreenManager::IsActive()) co_return;
  float waited = 0;
  while (true) {
    const model::GameMode mode = GameplayController->CurrentMode();
    if (GameplayController->Enabled() &&
        (mode == model::GameMode::Clicker || mode == model::GameMode::Custom)) {
      ShowRateGamePopup(location);
      co_return;
    }
    // The mode is tested before the time is added, so a fitting mode on the first pass shows the
    // popup at once. The wait is given up when the summed steps reach 10.
    waited += RoutineExecutor->ExecuteRoutineStep();
    if (waited >= 10.0F) co_return;
    co_yield generic::NextFrame();
  }
}

// Checks no limits itself; those are TryToShowRateGamePopup's. The location and variant are stored
// first because Track reads them, also later from the callbacks.
void RateGameController::ShowRateGamePopup(const std::string& location) {
  _currentLocation = location;
  (*PlayerProfile->RateGameCounter)[location] += 1;
  engine::PlayerPrefsWithCache::Shared().SetString(Key, FormatShowDate(Clock->UtcNow()));
  _currentVariant = Selected;
  auto args = std::make_shared<ui::RateGameUIPopupArgs>();
  args->Variant = _currentVariant;
  // The popup can outlive the controller, so the callback tests the reference before touching any
  // member.
  args->OnOk = [this, self = generic::Ref<RateGameController>(this)] {
    if (self) OnAgreed();
  };
  args->OnBack = [this, self = generic::Ref<RateGameController>(this)] {
    if (self) Track(model::client_consts::fb_keys::evt::RatePopupCancelled);
  };
  PopupManager->ShowPopup<ui::RateGameUIPopup>(args);
  Track(model::client_consts::fb_keys::evt::RatePopupShown);
}

// The mark is set before the platform is looked at, so it holds even where no store page opens.
void RateGameController::OnAgreed() {
  (*PlayerProfile->RateGameCounter)[RateGameConst::ClickedRate] = 1;
  const std::string& application = engine::Settings::BundleIdentifier();
  switch (engine::SplitBase::CurrentPlatform()) {
    case engine::Platform::Apple:
      Open(AppStorePage(GlobalConfig->IOSAppID()));
      break;
    case engine::Platform::Huawei:
      Open(HuaweiMarketPage(application));
      break;
    case engine::Platform::GPlay:
      // No in-app review service is at hand, so the review falls back to the store's page at once.
      Open(PlayStorePage(application));
      break;
    default:
      // No store was opened here, so no agreed event is sent.
      return;
  }
  Track(model::client_consts::fb_keys::evt::RatePopupAgreed);
}

void RateGameController::Track(const char* eventName) {
  StatNotifier->Notify<model::StatEvents::RateGame>(std::string(eventName), _currentLocation,
                                                    _currentVariant);
}

}  // namespace orvik::features::accounts
