/*
 * Puts the settings screen's state on its template's nodes and turns taps into the events the
 * header declares. OnInitialize picks the rows the platform allows and subscribes to the switch
 * rows and the promo field; OnDestroy takes the same subscriptions back. Between the two, callers
 * push texts and visibility through the setters, and Update decides on each frame whether the rows
 * may scroll. Describe binds the members to the template by name, and many of them are optional,
 * so code that calls into a part checks its reference first.
 */
#include "features/settings/screen/settings_ui_view.h"

#include <utility>

#include "engine/orientation/orientation.h"
#include "engine/split/platform_split.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::settings {

namespace {

// Searches depth first and starts with the root itself, so when two nodes share a name the one met
// first in child order wins. Returns null when no node has the name.
const platform::Node* FindNamed(const platform::Node& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (const platform::Node* found = FindNamed(root.Child(i), name)) return found;
  return nullptr;
}

}  // namespace

void SettingsUIView::OnInitialize() {
  // The rows that the platform decides once.
  const engine::Platform platform = engine::SplitBase::CurrentPlatform();
  // This flag decides both the orientation row and the quality row. The orientation row also needs
  // a phone, so a mobile device that is not one shows quality but not orientation.
  const bool mobile = engine::split::IsMobile(platform);
  if (SettingsToggleBlock* block = _orientationBlock.Get())
    block->OwnerNode().SetActive(mobile && engine::OR::IsPhone());
  // Both conditions must hold: the platform supports changing the resolution, and the screen is in
  // landscape at the moment of initialization. The row is not looked at again later in this class.
  platform::SetActive(_resolutionRoot,
                      engine::SplitBase::ChangeResolutionSupported() && engine::OR::Landscape());
  if (SettingsToggleBlock* block = _discordBlock.Get())
    block->OwnerNode().SetActive(platform != engine::Platform::Web);
  platform::SetActive(_qualityRoot, mobile);
  platform::SetActive(_notificationsGroup, true);
  // The account row starts hidden and SetAccount is what turns it on, so calling SetAccount before
  // this point would have its row hidden again.
  platform::SetActive(_accountRoot, false);
  Wire(true);
  // Submitting in the field is a second way to enter a code beside the promo button; both end in
  // PromoCodeEnter.
  if (platform::InputField* field = _promoInput.Get())
    field->onSubmit.Listeners.Please(true, this, &SettingsUIView::OnPromoSubmit);
  ui::InteractableView::OnInitialize();
}

void SettingsUIView::OnDestroy() {
  // A view that was never initialized has subscribed to nothing, so there is nothing to take back.
  if (!Initialized()) return;
  Wire(false);
  if (platform::InputField* field = _promoInput.Get())
    field->onSubmit.Listeners.Please(false, this, &SettingsUIView::OnPromoSubmit);
}

// One list serves both directions: true subscribes and false unsubscribes. A row added here is
// therefore also released on destruction, while a subscription made elsewhere needs its own
// removal in OnDestroy.
void SettingsUIView::Wire(bool on) {
  // Rows missing from the template are skipped, so an optional block needs no special case in the
  // list below.
  auto relay = [&](const generic::Ref<SettingsToggleBlock>& block, void (SettingsUIView::*method)()) {
    if (SettingsToggleBlock* b = block.Get()) b->OnClick.Please(on, this, method);
  };
  relay(_orientationBlock, &SettingsUIView::RelayOrientation);
  relay(_soundsBlock, &SettingsUIView::RelaySound);
  relay(_notificationsBlock, &SettingsUIView::RelayNotifications);
  relay(_notationsBlock, &SettingsUIView::RelayNotations);
  relay(_publicBlock, &SettingsUIView::RelayPublic);
  relay(_rulesBlock, &SettingsUIView::RelayRules);
  relay(_supportBlock, &SettingsUIView::RelaySupport);
  relay(_discordBlock, &SettingsUIView::RelayDiscord);
  relay(_translateBlock, &SettingsUIView::RelayTranslate);
  relay(_facebookBlock, &SettingsUIView::RelayFacebook);
}

void SettingsUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  _shown = isActive;
  // Scrolling is switched off as the screen hides. Update does nothing while _shown is false, so
  // it stays off until the first update after the screen is shown again.
  if (!isActive)
    if (platform::ScrollRect* scroll = _scroll.Get()) scroll->SetVertical(false);
}

void SettingsUIView::Update(const platform::FrameTime& /*time*/) {
  // Scrolling only when the rows do not fit.
  platform::ScrollRect* scroll = _scroll.Get();
  const platform::RectTransform* viewport = _viewport.Get();
  const platform::RectTransform* content = _content.Get();
  if (!_shown || !scroll || !viewport || !content) return;
  // The comparison is strict: a viewport 800 high with content 1200 high scrolls, while 800
  // against 800 does not. It is repeated on each update because rows can appear or vanish while
  // the screen is open, which may change the content's height.
  scroll->SetVertical(viewport->Size().y < content->Size().y);
}

void SettingsUIView::SetVersion(std::string text) { platform::SetText(_version, std::move(text)); }

void SettingsUIView::SetSupportAddress(std::string text) {
  platform::SetText(_supportAddress, std::move(text));
}

void SettingsUIView::SetSupportId(std::string idText, std::string description) {
  platform::SetText(_supportId, std::move(idText));
  platform::SetText(_settingsSupportId, std::move(description));
}

// The header is written even when the row is hidden, so a hidden row already holds the text passed
// with the last call.
void SettingsUIView::SetRealm(bool shown, std::string header) {
  platform::SetActive(_realmRoot, shown);
  platform::SetText(_realmHeader, std::move(header));
}

void SettingsUIView::SetLanguageTitle(std::string text) {
  platform::SetText(_languageTitle, std::move(text));
}

void SettingsUIView::SetQualityTitle(std::string text) { platform::SetText(_qualityTitle, std::move(text)); }

// Filling the account row also shows it. No method of this class hides it afterwards.
void SettingsUIView::SetAccount(std::string title, std::string description) {
  platform::SetActive(_accountRoot, true);
  platform::SetText(_accountTitle, std::move(title));
  platform::SetText(_accountDescription, std::move(description));
}

void SettingsUIView::ShowDelete(bool shown) { platform::SetActive(_deleteRoot, shown); }

void SettingsUIView::ShowTranslate(bool shown) {
  if (SettingsToggleBlock* block = _translateBlock.Get()) block->OwnerNode().SetActive(shown);
}

void SettingsUIView::ShowPromo(bool shown, const std::string& enterText) {
  platform::SetActive(_promoRoot, shown);
  // Hiding leaves the typed code and the description as they are; they are reset on the next
  // showing, which also replaces the result of an earlier attempt.
  if (!shown) return;
  SetPromoDescription(enterText);
  if (platform::InputField* field = _promoInput.Get()) field->SetText("", false);
}

void SettingsUIView::SetPromoDescription(std::string text) {
  platform::SetText(_promoDescription, std::move(text));
}

// Sends the field's present text exactly as typed, without trimming or checking it. An empty
// field, or a template without one, sends an empty string, so listeners must expect that.
void SettingsUIView::OnPromoClick() {
  const platform::InputField* field = _promoInput.Get();
  PromoCodeEnter.Dispatch(field ? field->Text() : std::string());
}

void SettingsUIView::OnPromoSubmit(std::string text) { PromoCodeEnter.Dispatch(std::move(text)); }

// An empty result has three possible causes: no node of that name, a node without a label of its
// own, or a label with no text. Only the node itself is asked for a label, not its children.
std::string SettingsUIView::Text(std::string_view id) const {
  const platform::Node* node = FindNamed(OwnerNode(), id);
  const platform::Label* label = node ? node->GetComponent<platform::Label>() : nullptr;
  return label ? std::string(label->Text()) : std::string();
}

// A missing node counts as not shown. The node's state in the hierarchy is asked for, so a row
// inside a hidden parent is not shown either.
bool SettingsUIView::Shown(std::string_view id) const {
  const platform::Node* node = FindNamed(OwnerNode(), id);
  return node != nullptr && node->ActiveInHierarchy();
}

void SettingsUIView::Describe(platform::Fields<SettingsUIView>& f) {
  // The strings are the names the template binds to, so renaming a member must leave its string
  // alone unless the templates change too. Most carry the leading underscore, but "supportIdColor"
  // does not. Turning a Required entry into an Optional one calls for a null check wherever
  // callers use its accessor.
  f.Optional("_orientationBlock", &SettingsUIView::_orientationBlock)
      .Required("_soundsBlock", &SettingsUIView::_soundsBlock)
      .Optional("_notificationsBlock", &SettingsUIView::_notificationsBlock)
      .Required("_notationsBlock", &SettingsUIView::_notationsBlock)
      .Optional("_publicBlock", &SettingsUIView::_publicBlock)
      .Optional("_rulesBlock", &SettingsUIView::_rulesBlock)
      .Optional("_facebookBlock", &SettingsUIView::_facebookBlock)
      .Optional("_discordBlock", &SettingsUIView::_discordBlock)
      .Optional("_supportBlock", &SettingsUIView::_supportBlock)
      .Optional("_translateBlock", &SettingsUIView::_translateBlock)
      .Required("_scroll", &SettingsUIView::_scroll)
      .Required("_viewport", &SettingsUIView::_viewport)
      .Required("_content", &SettingsUIView::_content)
      .Optional("_supportAddress", &SettingsUIView::_supportAddress)
      .Optional("_supportId", &SettingsUIView::_supportId)
      .Required("_version", &SettingsUIView::_version)
      .Optional("_settingsSupportId", &SettingsUIView::_settingsSupportId)
      .Optional("supportIdColor", &SettingsUIView::_supportIdColor)
      .Optional("_notificationsGroup", &SettingsUIView::_notificationsGroup)
      .Required("_languageTitle", &SettingsUIView::_languageTitle)
      .Required("_languagePopup", &SettingsUIView::_languagePopup)
      .Optional("_qualityRoot", &SettingsUIView::_qualityRoot)
      .Optional("_qualityTitle", &SettingsUIView::_qualityTitle)
      .Optional("_qualityPopup", &SettingsUIView::_qualityPopup)
      .Optional("_resolutionRoot", &SettingsUIView::_resolutionRoot)
      .Optional("_realmRoot", &SettingsUIView::_realmRoot)
      .Optional("_realmHeader", &SettingsUIView::_realmHeader)
      .Optional("_accountRoot", &SettingsUIView::_accountRoot)
      .Optional("_accountTitle", &SettingsUIView::_accountTitle)
      .Optional("_accountDescription", &SettingsUIView::_accountDescription)
      .Optional("_deleteRoot", &SettingsUIView::_deleteRoot)
      .Optional("_promoRoot", &SettingsUIView::_promoRoot)
      .Optional("_promoInput", &SettingsUIView::_promoInput)
      .Optional("_promoDescription", &SettingsUIView::_promoDescription)
      .Method("OnLanguageClick", &SettingsUIView::OnLanguageClick)
      .Method("OnQualityClick", &SettingsUIView::OnQualityClick)
      .Method("OnResolutionClick", &SettingsUIView::OnResolutionClick)
      .Method("OnServerListClick", &SettingsUIView::OnServerListClick)
      .Method("OnLinkClick", &SettingsUIView::OnLinkClick)
      .Method("OnDeleteClick", &SettingsUIView::OnDeleteClick)
      .Method("OnBlacklistClick", &SettingsUIView::OnBlacklistClick)
      .Method("OnPromoClick", &SettingsUIView::OnPromoClick)
      .Method("OnFacebookClick", &SettingsUIView::OnFacebookClick)
      .Method("OnVersionClick", &SettingsUIView::OnVersionClick);
}

}  // namespace orvik::features::settings
