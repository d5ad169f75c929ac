/*
 * Shows the notice of a deleted account and counts down to a pending deletion by the server's
 * clock. Show stores the ban data with a local time mark, and UpdateText works out the time left
 * from both and picks the countdown or the final text. Refresh repeats UpdateText while _reason is
 * PrepareToDelete; UpdateText moves _reason on when no time is left, and that ends Refresh.
 */
#include "ui/loader/account_deleted_popup.h"

#include <algorithm>

#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "localization/small_localization.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/client/networking_helper.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

using platform::SetText;

namespace {

std::string Small(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

std::string Replace(std::string text, std::string_view token, const std::string& value) {
  // The search goes on behind the inserted value, so a value that itself holds the token is not
  // replaced again.
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

void AccountDeletedPopup::Awake() { OwnerNode().SetActive(false); }

void AccountDeletedPopup::Show(const model::BanData& data) {
  OwnerNode().SetActive(true);
  _reason = data.Reason;
  _data = data;
  // BackendTime is taken as true at this moment, so the mark must be set before UpdateText reads
  // it.
  _localSync = generic::RoutineClock().UnscaledTime();
  SetText(_supportHeader, Small("GAME_UPDATE_SUPPORT_HEADER"));
  SetText(_supportText, Small("GAME_UPDATE_SUPPORT_ID_HEADER"));
  SetText(_linkText, NetworkingHelper::GetSupportUrl());
  std::string code = SupportId ? SupportId() : std::string();
  // A shorter id is shown whole, and an unset SupportId gives an empty label.
  SetText(_codeText, code.substr(0, std::min<std::size_t>(code.size(), 8)));
  UpdateText();
  // Checked after UpdateText: if the deletion time has already passed, _reason is AccDeleted by
  // now and no routine starts.
  if (_reason == model::BanReason::PrepareToDelete) StartRoutine(Refresh());
}

generic::Steps AccountDeletedPopup::Refresh() {
  while (_reason == model::BanReason::PrepareToDelete) {
    co_yield generic::Wait::Seconds(0.5);
    UpdateText();
  }
}

void AccountDeletedPopup::UpdateText() {
  // A BackendTime of 12:00:00 read 90 s after Show gives 12:01:30, whatever the device's own clock
  // says.
  const generic::DateTime now =
      _data.BackendTime + generic::TimeSpan::FromSeconds(generic::RoutineClock().UnscaledTime() - _localSync);
  // A deletion time in the past counts as 0. Without one the value stays at 2,678,400 s on each
  // refresh, so the final text does not come up.
  const double left =
      _data.SpecialTime ? std::max(0.0, (*_data.SpecialTime - now).TotalSeconds()) : NoDeletionTimeSeconds;
  if (left > 0 && _reason == model::BanReason::PrepareToDelete) {
    SetText(_header, Small("POPUP_ACC_REM_DELETED_HEADER"));
    const std::string timer = UIHelper::FormatTimer(left, 2, [](std::string_view key) { return Small(key); });
    SetText(_body,
            Replace(Small("POPUP_ACC_REM_DELETED_TEXT"), "{0}", "<color=#FFF2E6FF>" + timer + "</color>"));
    if (auto* root = _supportRoot.Get()) root->SetActive(true);
    return;
  }
  if (_reason == model::BanReason::PrepareToDelete) _reason = model::BanReason::AccDeleted;
  SetText(_header, Small("POPUP_ACC_DELETED"));
  SetText(_body, Small("POPUP_ACC_DELETED_TEXT"));
  if (auto* root = _supportRoot.Get()) root->SetActive(false);
}

void AccountDeletedPopup::OnCopyCode() {
  auto* code = _codeText.Get();
  // Copies the shortened code from the label, not the full id; an empty label leaves the clipboard
  // as it was.
  if (code && !code->Text().empty()) platform::Clipboard::SetText(std::string(code->Text()));
}

void AccountDeletedPopup::OnLinkClick() { NetworkingHelper::ContactSupport(); }
void AccountDeletedPopup::OnRulesClicked() { NetworkingHelper::ShowTerms(); }

void AccountDeletedPopup::Describe(platform::Fields<AccountDeletedPopup>& f) {
  f.Optional("_header", &AccountDeletedPopup::_header)
      .Optional("_body", &AccountDeletedPopup::_body)
      .Optional("_supportRoot", &AccountDeletedPopup::_supportRoot)
      .Optional("_supportHeader", &AccountDeletedPopup::_supportHeader)
      .Optional("_supportText", &AccountDeletedPopup::_supportText)
      .Optional("_linkText", &AccountDeletedPopup::_linkText)
      .Optional("_codeText", &AccountDeletedPopup::_codeText)
      .Method("OnCopyCode", &AccountDeletedPopup::OnCopyCode)
      .Method("OnLinkClick", &AccountDeletedPopup::OnLinkClick)
      .Method("OnRulesClicked", &AccountDeletedPopup::OnRulesClicked);
}

}  // namespace orvik::ui
