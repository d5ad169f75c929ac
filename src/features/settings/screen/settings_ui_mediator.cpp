/*
 * Runs the settings screen: Initialize attaches the view, subscribes the handlers and fills in
 * toggles and texts, and Remove drops the subscriptions before the view goes. Toggle handlers
 * change a setting directly or through an event, then call UpdateButtonStates, which reads the
 * states afresh. Language and quality changes end in SetupAllTexts, which rebuilds the composed
 * texts. The mediator itself remembers the language picked in the popup and the count of version
 * taps. The view and its popups can be absent, so they are looked up and checked at the point of
 * use.
 */
#include "features/settings/screen/settings_ui_mediator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <utility>

#include "backend_sdk/core/sdk_utils.h"
#include "backend_sdk/sdk_main.h"
#include "config/constants/global_config.h"
#include "config/realms/realms_config.h"
#include "engine/device/quality_selector.h"
#include "engine/language/language_utils.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "localization/small_localization.h"
#include "model/chat/chat_controller.h"
#include "model/events/gameplay_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/change_resolution_popup.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/scene/portrait_blur_settings.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::features::settings {

using engine::Platform;
using engine::SplitBase;

namespace {

// The social network's site, before a page id.
constexpr std::string_view kSocialSite = "https://www.facebook.com/";

bool OneOf(Platform platform, std::initializer_list<Platform> list) {
  return std::find(list.begin(), list.end(), platform) != list.end();
}

// Anything but the landscape key counts as not landscape, including a preference that holds some
// other value.
bool PreferredLandscape() {
  return engine::PlayerPrefsWithCache::Shared().GetString(engine::OR::PrefKey) == engine::OR::LandscapeKey;
}

// Cuts whitespace at the end only: "AB12 " becomes "AB12", while " AB12" is unchanged. The cast
// matters because isspace is undefined for negative char values.
std::string TrimEnd(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Turns float channels into a hex tag, rounding to the nearest byte. Example: (1.0, 0.5, 0.0)
// gives 255, 128 and 0, hence "#ff8000". The clamp keeps each channel at two hex digits.
std::string ColorTag(platform::Color color) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

// Levels without a name of their own, None among them, give an empty key, which the caller must
// test before looking it up.
const char* QualityKey(engine::QualitySettingLevel level) {
  switch (level) {
    case engine::QualitySettingLevel::Low:
      return "SETTINGS_QUALITY_LOW";
    case engine::QualitySettingLevel::Normal:
      return "SETTINGS_QUALITY_NORMAL";
    case engine::QualitySettingLevel::High:
      return "SETTINGS_QUALITY_HIGH";
    default:
      return "";
  }
}

// A function-local static gives one switch shared by all mediators. It is built on first use, so
// it can be set before any mediator exists.
std::function<void()>& OverlaySwitch() {
  static std::function<void()> toggle;
  return toggle;
}

// Falls back to None when the selector has no current level, so callers need no null check.
engine::QualitySettingLevel CurrentQuality() {
  const engine::QualityLevelData* current = engine::QualitySettingsSelector::Current();
  return current ? current->Level : engine::QualitySettingLevel::None;
}

}  // namespace

void SettingsUIMediator::SetOverlaySwitch(std::function<void()> toggle) {
  OverlaySwitch() = std::move(toggle);
}

bool SettingsUIMediator::PromoShown() {
  return SplitBase::IsSteamBased(SplitBase::CurrentPlatform()) || SplitBase::IsEditor();
}

// The build number must reach the configured minimum on a listed platform. With a minimum of 120,
// build 119 hides the button and 120 shows it. The editor shows it whatever the build.
bool SettingsUIMediator::DeleteShown(std::int32_t deleteAccountMin) {
  const bool platform =
      OneOf(SplitBase::CurrentPlatform(),
            {Platform::Apple, Platform::GPlay, Platform::GPlayStandalone, Platform::SelfStandalone});
  return (engine::Settings::Build() >= deleteAccountMin && platform) || SplitBase::IsEditor();
}

// Also decides whether SetupAllTexts fills in the quality title and the popup's level.
bool SettingsUIMediator::QualityShown() {
  return OneOf(SplitBase::CurrentPlatform(), {Platform::Apple, Platform::GPlay, Platform::Amazon,
                                              Platform::Huawei, Platform::AndroidStandalone});
}

void SettingsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  SettingsUIView* view = View.Get();
  // Without a current player the view stays attached, but nothing is subscribed or filled in.
  if (UserProfile->CurrentPlayer().ID.empty()) return;
  Please(true);
  UpdateButtonStates();
  if (SettingsLanguagePopup* popup = view->LanguagePopup()) popup->Hide();
  if (QualityPopup* quality = view->Quality()) quality->Hide();
  view->ShowPromo(PromoShown(), Localization->Get("SETTINGS_PROMO_ENTER"));
  view->ShowDelete(DeleteShown(GlobalConfig->DeleteAccountMin()));
  view->ShowTranslate(ChatController->AutoTranslateSupported());
  SetupAllTexts();
}

void SettingsUIMediator::Remove() {
  // Has to come before RemoveView, since Please reaches the events through the view.
  if (View.Get()) Please(false);
  RemoveView();
}

void SettingsUIMediator::OnLanguageUpdated(std::string language) {
  // The base handles the change first, then the texts composed in this class are built again in
  // the new language.
  ui::MediatorCore::OnLanguageUpdated(std::move(language));
  SetupAllTexts();
}

// One list serves both directions, so a handler added here is subscribed and removed alike. Keep
// each event paired with the same method, and add new events here, not in Initialize.
void SettingsUIMediator::Please(bool subscribe) {
  SettingsUIView* view = View.Get();
  if (!view) return;
  view->SoundBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnSound);
  view->NotificationsBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnNotifications);
  view->NumbersFormatBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnNumbersFormat);
  view->OrientationBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnOrientation);
  view->PublicBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnPublic);
  view->TranslateBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnTranslate);
  view->FBBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnFacebook);
  view->DiscordBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnDiscord);
  view->RulesBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnRules);
  view->SupportBtnClicked.Please(subscribe, this, &SettingsUIMediator::OnSupport);
  view->LanguageClicked.Please(subscribe, this, &SettingsUIMediator::OnLanguage);
  view->QualityClicked.Please(subscribe, this, &SettingsUIMediator::OnQuality);
  view->ChangeResolutionClick.Please(subscribe, this, &SettingsUIMediator::OnResolution);
  view->ViewBlacklist.Please(subscribe, this, &SettingsUIMediator::OnBlacklist);
  view->ShowServerList.Please(subscribe, this, &SettingsUIMediator::OnServerList);
  view->LinkClicked.Please(subscribe, this, &SettingsUIMediator::OnLink);
  view->DeleteClicked.Please(subscribe, this, &SettingsUIMediator::OnDelete);
  view->PromoCodeEnter.Please(subscribe, this, &SettingsUIMediator::OnPromoCode);
  view->VersionClicked.Please(subscribe, this, &SettingsUIMediator::OnVersionTap);
  // The two popups are optional parts of the view, so their events are linked only when they
  // exist.
  if (QualityPopup* quality = view->Quality())
    quality->Apply.Please(subscribe, this, &SettingsUIMediator::OnQualityApply);
  if (SettingsLanguagePopup* popup = view->LanguagePopup()) {
    popup->LanguageCancelClicked.Please(subscribe, this, &SettingsUIMediator::OnLanguageCancel);
    popup->LanguageOkClicked.Please(subscribe, this, &SettingsUIMediator::OnLanguageOk);
    popup->LanguageListClicked.Please(subscribe, this, &SettingsUIMediator::OnLanguageChosen);
  }
  SettingsNotifier->Please<model::SettingsEvents::NotificationSettingsChanged>(
      subscribe, this, &SettingsUIMediator::OnNotificationSettingsChanged);
}

void SettingsUIMediator::SetupAllTexts() {
  SettingsUIView* view = View.Get();
  if (!view) return;
  const std::string build = std::to_string(engine::Settings::Build());
  const std::string& branch = engine::Settings::Branch();
  // Shows the branch and the build: branch "main" with build 512 reads "main #512". With no branch
  // the build number takes its place, giving "512 #512".
  view->SetVersion(Localization->Format("SETTINGS_VERSION",
                                        {fmt::format("{} #{}", branch.empty() ? build : branch, build)}));
  view->SetSupportAddress(ui::NetworkingHelper::GetSupportUrl());
  std::string supportId = ui::NetworkingHelper::ShortSupportId();
  // The support id is passed twice, once plain for the label and once wrapped in a colour tag for
  // the description, with the colour taken from the view.
  view->SetSupportId(Localization->Format("SETTINGS_SUPPORT_ID", {supportId}),
                     Localization->Format(
                         "SETTINGS_SUPPORT_DESCR",
                         {fmt::format("<color={}>{}</color>", ColorTag(view->SupportIdColor()), supportId)}));
  const std::int32_t realm = UserProfile->RealmId();
  // The realm name stays empty when the realm cannot be switched or has no config; the header is
  // formatted either way.
  const bool switchable = RealmsConfig->CanSwitchRealmFrom(realm);
  std::string realmName;
  if (switchable)
    if (auto config = RealmsConfig->FindConfig(realm)) realmName = Localization->Get(config->NameKey);
  view->SetRealm(switchable, Localization->Format("SETTINGS_REALM_HEADER", {realmName}));
  view->SetLanguageTitle(Localization->Format(
      "SETTINGS_LANGUAGE_VALUE", {engine::LanguageUtils::GetLanguageTitle(Localization->Language())}));
  if (QualityShown()) {
    const engine::QualitySettingLevel level = CurrentQuality();
    const char* key = QualityKey(level);
    // An unnamed level yields an empty title value instead of a lookup with an empty key.
    view->SetQualityTitle(
        Localization->Format("SETTINGS_QUALITY_TITLE", {*key ? Localization->Get(key) : ""}));
    if (QualityPopup* quality = view->Quality()) quality->SetLevel(static_cast<int>(level));
  }
  view->SetAccount(Localization->Get("SETTINGS_ACCOUNT_LINK_TITLE"),
                   Localization->Get("SETTINGS_ACCOUNT_LINK_DESCRIPTION"));
  // Each refresh of the texts restarts the tap count, so a language or quality change in the
  // middle of a series of taps means starting over.
  _versionTaps = 0;
}

// Counts taps up to OverlayTaps. If that were 5, four taps would only count and the fifth would
// reset the counter and call the switch. The counter is reset even when no switch has been set.
void SettingsUIMediator::OnVersionTap() {
  if (++_versionTaps < OverlayTaps) return;
  _versionTaps = 0;
  if (OverlaySwitch()) OverlaySwitch()();
}

// Two toggles show the reverse of what one might expect: orientation is on when landscape is not
// preferred, and translate is on when auto-translation is disabled. Rules, support and Discord
// only open something, so they are drawn as on.
void SettingsUIMediator::UpdateButtonStates() {
  SettingsUIView* view = View.Get();
  if (!view) return;
  // Tolerates a missing block, so a view need not have every toggle.
  auto set = [](SettingsToggleBlock* block, bool on) {
    if (block) block->Set(on);
  };
  set(view->Sounds(), GameSettings->SoundsIsOn());
  set(view->Notifications(), LocalNotifications->Enabled());
  set(view->Notations(), GameSettings->NumbersFormatIsScientific());
  set(view->Orientation(), !PreferredLandscape());
  set(view->Public(), ui::scene::PortraitBlurSettings::GetBlurSetting());
  set(view->Rules(), true);
  set(view->Support(), true);
  set(view->Discord(), true);
  set(view->Translate(), ChatController->AutoTranslateDisabled());
}

// The argument is ignored because the refresh reads the state from the notifications controller
// itself.
void SettingsUIMediator::OnNotificationSettingsChanged(bool /*enabled*/) { UpdateButtonStates(); }

void SettingsUIMediator::OnSound() {
  // The change is requested through an event, and the refresh then reads the setting back, so the
  // toggle shows what is in force and not what was asked for.
  SettingsNotifier->Notify<model::SettingsEvents::ChangeSoundsSettings>(!GameSettings->SoundsIsOn());
  UpdateButtonStates();
}

void SettingsUIMediator::OnNotifications() {
  SettingsNotifier->Notify<model::SettingsEvents::ChangeNotificationsSettings>(
      !LocalNotifications->Enabled());
  // Covers a change that took effect during the notification; OnNotificationSettingsChanged
  // redraws the toggles whenever the change event arrives.
  UpdateButtonStates();
}

void SettingsUIMediator::OnNumbersFormat() {
  SettingsNotifier->Notify<model::SettingsEvents::ChangeNumbersFormatSettings>(
      !GameSettings->NumbersFormatIsScientific());
  UpdateButtonStates();
}

// Flips and saves the preference, then shows a hint. Nothing in this method turns the screen
// itself.
void SettingsUIMediator::OnOrientation() {
  engine::PlayerPrefsWithCache& prefs = engine::PlayerPrefsWithCache::Shared();
  prefs.SetString(engine::OR::PrefKey, PreferredLandscape() ? std::string_view() : engine::OR::LandscapeKey);
  prefs.Save();
  UpdateButtonStates();
  PopupManager->ShowPopup<ui::InfoPopup>(std::make_shared<ui::InfoPopupArgs>(
      Localization->Get("SETTINGS_ORIENTATION_HINT"), std::function<void()>()));
}

void SettingsUIMediator::OnPublic() {
  // Setting and saving are separate calls; the save follows so that it covers the new value.
  ui::scene::PortraitBlurSettings::SetBlurSetting(!ui::scene::PortraitBlurSettings::GetBlurSetting());
  ui::scene::PortraitBlurSettings::SaveBlurSetting();
  UpdateButtonStates();
}

void SettingsUIMediator::OnTranslate() {
  // The flag is a negative one: passing true turns auto-translation off.
  ChatController->SetAutoTranslateDisabled(!ChatController->AutoTranslateDisabled());
  UpdateButtonStates();
}

void SettingsUIMediator::OnFacebook() {
  const std::string& id = GlobalConfig->FacebookGroupId();
  // In a web build outside the editor the page opens as an ordinary link; everywhere else the SDK
  // opens it from the bare id.
  if (SplitBase::CurrentPlatform() == Platform::Web && !SplitBase::IsEditor()) {
    ui::NetworkingHelper::OpenLink(std::string(kSocialSite) + id);
    return;
  }
  ostrel::SdkMain::Utils().OpenFacebookPage(id);
}

void SettingsUIMediator::OnDiscord() {
  // The address is a localization entry, so it can differ from one language to another.
  ui::NetworkingHelper::OpenLink(Localization->Get("SETTINGS_DISCORD_LINK"));
}

void SettingsUIMediator::OnRules() { ui::NetworkingHelper::ShowTerms(); }

void SettingsUIMediator::OnSupport() { ui::NetworkingHelper::ContactSupport(); }

void SettingsUIMediator::OnLanguage() {
  SettingsUIView* view = View.Get();
  SettingsLanguagePopup* popup = view ? view->LanguagePopup() : nullptr;
  if (!popup) return;
  popup->Show();
  // Starts again from the language in force at each opening, so a choice dropped with Cancel does
  // not linger and OK without a choice keeps the current language.
  _selectedLanguage = Localization->Language();
  popup->Select(_selectedLanguage);
}

// Only remembers the choice; the switch waits for OK.
void SettingsUIMediator::OnLanguageChosen(std::string language) { _selectedLanguage = std::move(language); }

void SettingsUIMediator::OnLanguageCancel() {
  if (SettingsUIView* view = View.Get())
    if (SettingsLanguagePopup* popup = view->LanguagePopup()) popup->Hide();
}

void SettingsUIMediator::OnLanguageOk() { RoutineExecutor->StartRoutine(SwitchLanguage(_selectedLanguage)); }

// Hides the switch behind a fade. The language is taken by value, so the routine keeps its own
// copy even if another one is picked while the fade runs.
generic::Steps SettingsUIMediator::SwitchLanguage(std::string language) {
  co_yield ScreenFade->FadeInOnTopOfWindows(LanguageFadeSeconds);
  try {
    // The view is fetched only now because the screen may have been closed during the fade.
    if (SettingsUIView* view = View.Get())
      if (SettingsLanguagePopup* popup = view->LanguagePopup()) popup->Hide();
    localization::Localization::Shared().SwitchLanguage(language);
    localization::SmallLocalization::Shared().Load(language, std::nullopt);
    // Reached only when both localizations took the language; an exception skips the save.
    engine::PlayerPrefsWithCache::Shared().Save();
  } catch (const std::exception&) {
    // A language that cannot be loaded leaves the one in force; the screen still clears.
  }
  // Placed after the handler because a coroutine cannot yield inside a catch block, and so that
  // the fade is lifted after success and failure alike.
  co_yield ScreenFade->FadeOutOnTopOfWindows(LanguageFadeSeconds);
}

void SettingsUIMediator::OnQuality() {
  if (SettingsUIView* view = View.Get())
    if (QualityPopup* quality = view->Quality()) quality->Show();
}

// Hides the popup if there is one, but applies the level even when the view is gone.
void SettingsUIMediator::OnQualityApply(int level) {
  SettingsUIView* view = View.Get();
  if (QualityPopup* quality = view ? view->Quality() : nullptr) quality->Hide();
  engine::QualitySettingsSelector::Set(static_cast<engine::QualitySettingLevel>(level));
  // Stores the level the selector reports after the change, not the one requested, so the
  // preference matches what is in force. It stores None if the selector reports no level.
  engine::PlayerPrefsWithCache::Shared().SetInt(engine::shared_consts::RenderQualityKey,
                                                static_cast<std::int32_t>(CurrentQuality()));
  // Brings the quality title and the popup's selected level in line with the new setting.
  SetupAllTexts();
}

void SettingsUIMediator::OnResolution() { ui::ShowChangeResolutionPopup(*PopupManager); }

void SettingsUIMediator::OnBlacklist() { UINotifier->Notify<model::UIEvents::ShowBlacklistView>(); }

void SettingsUIMediator::OnServerList() { UINotifier->Notify<model::UIEvents::ShowServerListView>(); }

void SettingsUIMediator::OnLink() { UINotifier->Notify<model::UIEvents::ShowLinkAccountView>(); }

void SettingsUIMediator::OnDelete() {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("SETTINGS_ACCOUNT_REMOVE_TITLE");
  args->Text = Localization->Get("SETTINGS_ACCOUNT_REMOVE_POP_DESCRIPTION");
  args->Error = Localization->Get("SETTINGS_ACCOUNT_REMOVE_POP_ERROR");
  // In the editor a single "+" replaces the localized keyword. It must be set before Text2, which
  // quotes it to the player.
  args->ConfirmationText = SplitBase::IsEditor() ? "+" : Localization->Get("SETTINGS_ACCOUNT_REMOVE_KEYWORD");
  args->Text2 = Localization->Format("SETTINGS_ACCOUNT_REMOVE_POP2_DESCRIPTION", {args->ConfirmationText});
  // The popup keeps a Ref instead of a bare pointer, so confirming after the mediator is gone does
  // nothing. The deletion itself is left to whoever handles the event.
  args->OnConfirm = [self = generic::Ref<SettingsUIMediator>(this)] {
    if (SettingsUIMediator* mediator = self.Get())
      mediator->GameplayNotifier->Notify<model::GameplayEvents::DeleteAccount>();
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args, {}, true);
}

void SettingsUIMediator::OnPromoCode(std::string code) {
  // Stops on blank input; all_of is true for an empty range, so an empty code ends here too and no
  // request starts.
  if (std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
  RoutineExecutor->StartRoutine(PromosController->TryToUsePromoCode(
      TrimEnd(std::move(code)),
      [self = generic::Ref<SettingsUIMediator>(this)](model::PromoUseResult result) {
        if (SettingsUIMediator* mediator = self.Get()) mediator->OnPromoResult(result);
      },
      false));
}

void SettingsUIMediator::OnPromoResult(model::PromoUseResult result) {
  SettingsUIView* view = View.Get();
  // The screen may have closed while the code was being checked, and then there is nowhere to show
  // the result.
  if (!view) return;
  const char* key = nullptr;
  switch (result) {
    case model::PromoUseResult::UsedSuccessfully:
      key = "SETTINGS_PROMO_SUCCESS";
      break;
    case model::PromoUseResult::AlreadyUsed:
      key = "SETTINGS_PROMO_IN_USE";
      break;
    case model::PromoUseResult::DoesntExist:
      key = "SETTINGS_PROMO_NOT_EXISTS";
      break;
    case model::PromoUseResult::CantUse:
      key = "SETTINGS_PROMO_EXPIRED";
      break;
    default:
      // Other results have no text here, so the description on the screen stays as it was.
      return;
  }
  view->SetPromoDescription(Localization->Get(key));
}

}  // namespace orvik::features::settings
