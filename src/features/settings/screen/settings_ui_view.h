// The settings screen: switch rows for sound, notifications, notation, orientation, portrait blur and
// chat translation, the language and quality choosers, the realm, account, deletion, promo code and
// blacklist rows, the links, and the version and support id. It shows state and raises events.
#pragma once

#include <string>

#include "features/settings/screen/settings_widgets.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
// Names alone are enough here, because this header uses these types only through Ref, pointers and
// references; the source file includes the definitions it needs.
class Button;
struct FrameTime;
class InputField;
class Label;
class Node;
class RectTransform;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::settings {

// Clicks reach the events by two routes. Switch rows raise their own OnClick, which Wire connects
// to the private Relay methods; the other buttons call the public click methods that Describe
// registers by name. Either way the view changes no setting itself: whoever listens decides, then
// calls the setters.
class SettingsUIView final : public ui::InteractableView {
 public:
  // Says only that the quality row was tapped; the level picked afterwards comes from the Apply
  // event of the popup that Quality() returns.
  generic::Enevt<> QualityClicked;
  generic::Enevt<> OrientationBtnClicked;
  // Like the quality row, this only announces the tap. The pick, the confirmation and the
  // cancelling are events of LanguagePopup().
  generic::Enevt<> LanguageClicked;
  generic::Enevt<> SoundBtnClicked;
  generic::Enevt<> NotificationsBtnClicked;
  // Raised by the row that the template and the accessors call notations.
  generic::Enevt<> NumbersFormatBtnClicked;
  generic::Enevt<> PublicBtnClicked;
  // Has two sources, the switch row's relay and the template's OnFacebookClick, so a template may
  // use either form of the link.
  generic::Enevt<> FBBtnClicked;
  generic::Enevt<> RulesBtnClicked;
  generic::Enevt<> SupportBtnClicked;
  generic::Enevt<> TranslateBtnClicked;
  generic::Enevt<> DiscordBtnClicked;
  // Carries the code as typed, possibly empty, from either the promo button or a submit in the
  // field.
  generic::Enevt<std::string> PromoCodeEnter;
  generic::Enevt<> ShowServerList;
  generic::Enevt<> ChangeResolutionClick;
  generic::Enevt<> ViewBlacklist;
  generic::Enevt<> LinkClicked;
  generic::Enevt<> DeleteClicked;
  // A tap on the version text, where the performance monitor's hidden switch lies.
  generic::Enevt<> VersionClicked;

  // These accessors lend pointers that the view's references resolve at the moment of the call.
  // Except for Sounds and Notations, the rows are optional in the template, so callers must expect
  // null.
  SettingsToggleBlock* Orientation() const { return _orientationBlock.Get(); }
  SettingsToggleBlock* Sounds() const { return _soundsBlock.Get(); }
  SettingsToggleBlock* Notifications() const { return _notificationsBlock.Get(); }
  SettingsToggleBlock* Notations() const { return _notationsBlock.Get(); }
  SettingsToggleBlock* Public() const { return _publicBlock.Get(); }
  SettingsToggleBlock* Rules() const { return _rulesBlock.Get(); }
  SettingsToggleBlock* Support() const { return _supportBlock.Get(); }
  SettingsToggleBlock* Discord() const { return _discordBlock.Get(); }
  SettingsToggleBlock* Translate() const { return _translateBlock.Get(); }
  SettingsLanguagePopup* LanguagePopup() const { return _languagePopup.Get(); }
  // Optional in the template, unlike the language popup, so check for null before setting a level
  // or showing it.
  QualityPopup* Quality() const { return _qualityPopup.Get(); }
  platform::InputField* PromoInput() const { return _promoInput.Get(); }

  void SetVersion(std::string text);
  void SetSupportAddress(std::string text);
  void SetSupportId(std::string idText, std::string description);
  // The view applies this colour to nothing itself; it is there for the caller that composes the
  // support id text.
  platform::Color SupportIdColor() const { return _supportIdColor; }
  void SetRealm(bool shown, std::string header);
  void SetLanguageTitle(std::string text);
  void SetQualityTitle(std::string text);
  void SetAccount(std::string title, std::string description);
  void ShowDelete(bool shown);
  void ShowTranslate(bool shown);
  // Shows or hides the promo row; showing it empties the field and asks for a code.
  void ShowPromo(bool shown, const std::string& enterText);
  // Replaces the line under the promo field, for example with the outcome of a code. The text
  // stays until the next call or until ShowPromo shows the row again.
  void SetPromoDescription(std::string text);
  // The text of a label of the screen by its id, for checks.
  std::string Text(std::string_view id) const;
  bool Shown(std::string_view id) const;

  // Keeps the scrolling in step with the height of the rows; it has no effect while the screen is
  // hidden.
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<SettingsUIView>& f);

  // The buttons of the template.
  void OnLanguageClick() { LanguageClicked.Dispatch(); }
  void OnQualityClick() { QualityClicked.Dispatch(); }
  void OnResolutionClick() { ChangeResolutionClick.Dispatch(); }
  void OnServerListClick() { ShowServerList.Dispatch(); }
  void OnLinkClick() { LinkClicked.Dispatch(); }
  void OnDeleteClick() { DeleteClicked.Dispatch(); }
  void OnBlacklistClick() { ViewBlacklist.Dispatch(); }
  void OnPromoClick();
  void OnFacebookClick() { FBBtnClicked.Dispatch(); }
  void OnVersionClick() { VersionClicked.Dispatch(); }

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;
  void OnDestroy() override;

 private:
  void Wire(bool on);
  void OnPromoSubmit(std::string text);
  // The relays are named methods because subscribing and unsubscribing must both name the same
  // object and method; Wire passes each of them for both.
  void RelayOrientation() { OrientationBtnClicked.Dispatch(); }
  void RelaySound() { SoundBtnClicked.Dispatch(); }
  void RelayNotifications() { NotificationsBtnClicked.Dispatch(); }
  void RelayNotations() { NumbersFormatBtnClicked.Dispatch(); }
  void RelayPublic() { PublicBtnClicked.Dispatch(); }
  void RelayRules() { RulesBtnClicked.Dispatch(); }
  void RelaySupport() { SupportBtnClicked.Dispatch(); }
  void RelayDiscord() { DiscordBtnClicked.Dispatch(); }
  void RelayTranslate() { TranslateBtnClicked.Dispatch(); }
  void RelayFacebook() { FBBtnClicked.Dispatch(); }

  // Describe binds these references to the template. An optional one may stay empty, which is why
  // Get() is tested before a row is used.
  generic::Ref<SettingsToggleBlock> _orientationBlock;
  generic::Ref<SettingsToggleBlock> _soundsBlock;
  generic::Ref<SettingsToggleBlock> _notificationsBlock;
  generic::Ref<SettingsToggleBlock> _notationsBlock;
  generic::Ref<SettingsToggleBlock> _publicBlock;
  generic::Ref<SettingsToggleBlock> _rulesBlock;
  generic::Ref<SettingsToggleBlock> _facebookBlock;
  generic::Ref<SettingsToggleBlock> _discordBlock;
  generic::Ref<SettingsToggleBlock> _supportBlock;
  generic::Ref<SettingsToggleBlock> _translateBlock;
  generic::Ref<platform::ScrollRect> _scroll;
  // Update compares the heights of these two: the window the rows are seen through, and the rows
  // together.
  generic::Ref<platform::RectTransform> _viewport;
  generic::Ref<platform::RectTransform> _content;
  generic::Ref<platform::Label> _supportAddress;
  generic::Ref<platform::Label> _supportId;
  generic::Ref<platform::Label> _version;
  generic::Ref<platform::Label> _settingsSupportId;
  // The opaque pale yellow used when the template gives no colour of its own, since the field is
  // optional there.
  platform::Color _supportIdColor{0.95F, 0.85F, 0.6F, 1};
  generic::Ref<platform::Node> _notificationsGroup;
  generic::Ref<platform::Label> _languageTitle;
  generic::Ref<SettingsLanguagePopup> _languagePopup;
  generic::Ref<platform::Node> _qualityRoot;
  generic::Ref<platform::Label> _qualityTitle;
  generic::Ref<QualityPopup> _qualityPopup;
  generic::Ref<platform::Node> _resolutionRoot;
  generic::Ref<platform::Node> _realmRoot;
  generic::Ref<platform::Label> _realmHeader;
  generic::Ref<platform::Node> _accountRoot;
  generic::Ref<platform::Label> _accountTitle;
  generic::Ref<platform::Label> _accountDescription;
  generic::Ref<platform::Node> _deleteRoot;
  generic::Ref<platform::Node> _promoRoot;
  generic::Ref<platform::InputField> _promoInput;
  generic::Ref<platform::Label> _promoDescription;
  // Follows OnToggle. It starts false, so Update leaves the scroll area alone until the screen is
  // first shown.
  bool _shown = false;
};

}  // namespace orvik::features::settings
