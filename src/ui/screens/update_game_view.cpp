/*
 * Fills the update popup and carries out its buttons. The mediator subscribes to the view's two
 * events and then hands the announced version to SetData, which builds the texts from the shared
 * sources, the platform and the small table. Update runs UpdateClientCommand and back hides the
 * popup, while the support clicks are handled by the view itself. SetSources has to come before
 * SetData for the support id, the warning and the installed version to appear.
 */
#include "ui/screens/update_game_view.h"

#include <memory>
#include <utility>

#include "engine/split/platform_split.h"
#include "framework/core/facade.h"
#include "localization/small_localization.h"
#include "model/networking/networking_params.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/client/networking_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/update_client_command.h"

namespace orvik::ui {

namespace {

// One set for the whole program, built on first use, so the static SupportId and DataWarning work
// without a view.
UpdateGameView::Sources& TheSources() {
  static UpdateGameView::Sources sources;
  return sources;
}

std::string Small(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

// "{0}" and "{1}" filled; the text as it stands around them.
std::string Fill(std::string text, const std::string& first, const std::string& second) {
  // The search goes on behind the inserted value, so a value that holds its own token cannot loop
  // forever. "{0} to {1}" with 1.2 and 1.3 becomes "1.2 to 1.3". The tokens are filled in turn, so
  // a "{1}" inside the first value would be filled too.
  for (auto [token, value] : {std::pair{std::string("{0}"), first}, std::pair{std::string("{1}"), second}}) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
      text.replace(at, token.size(), value);
  }
  return text;
}

}  // namespace

void UpdateGameView::SetSources(Sources sources) { TheSources() = std::move(sources); }

std::optional<std::string> UpdateGameView::SupportId() {
  const auto& source = TheSources().supportId;
  std::optional<std::string> id = source ? source() : std::nullopt;
  // An id of another length counts as none, which hides its rows in SetData and makes the copy
  // click do nothing.
  if (!id || id->size() != 8) return std::nullopt;
  return id;
}

std::string UpdateGameView::DataWarning() {
  const auto& warningKey = TheSources().warningKey;
  std::string key = warningKey ? warningKey() : std::string();
  // A platform whose warning the small table lacks has none, rather than its key shown as one.
  if (key.empty() || !localization::SmallLocalization::Shared().Contains(key)) return std::string();
  return Small(key);
}

std::string UpdateGameView::TextKey() {
  using P = engine::Platform;
  // Gives only the key; SetData looks it up and fills in the versions. A platform without a case
  // of its own gets the general text.
  switch (engine::SplitBase::CurrentPlatform()) {
    case P::Apple:
      return "GAME_UPDATE_CLIENT_TEXT_IOS";
    case P::GPlay:
      return "GAME_UPDATE_CLIENT_TEXT_ANDROID";
    case P::Web:
      return "GAME_UPDATE_CLIENT_TEXT_WEB";
    case P::GameRoom:
      return "GAME_UPDATE_CLIENT_TEXT_GAMEROOM";
    case P::Steam:
      return "GAME_UPDATE_CLIENT_TEXT_STEAM";
    case P::MailRuGames:
      return "GAME_UPDATE_CLIENT_TEXT_MAILRU";
    case P::Huawei:
      return "GAME_UPDATE_CLIENT_TEXT_HUAWEI";
    case P::AndroidStandalone:
      return "GAME_UPDATE_CLIENT_TEXT_ANDROID_STANDALONE";
    default:
      return "GAME_UPDATE_CLIENT_TEXT";
  }
}

void UpdateGameView::SetData(std::string newVersion) {
  _version = std::move(newVersion);
  std::optional<std::string> id = SupportId();
  // Without an id the label is left untouched, as its header and row are hidden just below.
  if (id) platform::SetText(_supportIdText, *id);
  platform::SetActive(_supportIdHeader, id.has_value());
  platform::SetActive(_supportId, id.has_value());

  // A missing source leaves {0} blank rather than dropping the whole text.
  const auto& installed = TheSources().installedVersion;
  platform::SetText(_info, Fill(Small(TextKey()), installed ? installed() : std::string(), _version));

  std::string warning = DataWarning();
  platform::SetText(_dontRemoveText, warning);
  platform::SetActive(_dontRemove, !warning.empty());

  platform::SetText(_supportMailHeader, Small("GAME_UPDATE_SUPPORT_HEADER"));
  platform::SetText(_supportMail, NetworkingHelper::GetSupportUrl());
  platform::SetText(_supportIdHeaderText, Small("GAME_UPDATE_SUPPORT_ID_HEADER"));

  // Where app links are not supported the popup only informs: the update button goes and the back
  // button stays.
  bool canUpdate = engine::SplitBase::AppLinkSupported();
  platform::SetActive(_okBtn, canUpdate);
  if (canUpdate) platform::SetCaption(_okBtn, Small("UPDATE"));
  platform::SetCaption(_cancelBtn, Small("BACK"));
}

void UpdateGameView::OnSupportMailClick() { NetworkingHelper::ContactSupport(); }

void UpdateGameView::OnSupportIdClick() {
  // The id is asked for again at the click instead of being read from the label; with none the
  // clipboard keeps what it had.
  if (std::optional<std::string> id = SupportId()) platform::Clipboard::SetText(*id);
}

void UpdateGameView::Describe(platform::Fields<UpdateGameView>& f) {
  // The click methods are registered by name beside the parts, so renaming one here must go along
  // with whatever refers to that name.
  f.Optional("_info", &UpdateGameView::_info)
      .Optional("_dontRemove", &UpdateGameView::_dontRemove)
      .Optional("_dontRemoveText", &UpdateGameView::_dontRemoveText)
      .Optional("_supportMailHeader", &UpdateGameView::_supportMailHeader)
      .Optional("_supportMail", &UpdateGameView::_supportMail)
      .Optional("_supportIdHeader", &UpdateGameView::_supportIdHeader)
      .Optional("_supportIdHeaderText", &UpdateGameView::_supportIdHeaderText)
      .Optional("_supportId", &UpdateGameView::_supportId)
      .Optional("_supportIdText", &UpdateGameView::_supportIdText)
      .Optional("_buttonsRoot", &UpdateGameView::_buttonsRoot)
      .Optional("_okBtn", &UpdateGameView::_okBtn)
      .Optional("_cancelBtn", &UpdateGameView::_cancelBtn)
      .Method("OnOkClick", &UpdateGameView::OnOkClick)
      .Method("OnCancelClick", &UpdateGameView::OnCancelClick)
      .Method("OnSupportMailClick", &UpdateGameView::OnSupportMailClick)
      .Method("OnSupportIdClick", &UpdateGameView::OnSupportIdClick);
}

void UpdateGameMediator::Initialize(const std::vector<std::any>& initParams) {
  // Nothing is subscribed or filled when the view could not be set up. Without networking params
  // or an announced version the text is filled with an empty {1}.
  if (!InitializeView(initParams)) return;
  Please(true);
  View->SetData(NetworkingParams && NetworkingParams->NewClientVersion ? *NetworkingParams->NewClientVersion
                                                                       : std::string());
}

void UpdateGameMediator::Remove() {
  // Has to come before RemoveView, since Please reaches the events through View and does nothing
  // without it.
  Please(false);
  RemoveView();
}

// One method for both directions keeps each subscription paired with its removal; an event added
// here is covered by Initialize and Remove alike.
void UpdateGameMediator::Please(bool subscribe) {
  if (!View) return;
  View->OkClicked.Please(subscribe, this, &UpdateGameMediator::OnOkClicked);
  View->CancelClicked.Please(subscribe, this, &UpdateGameMediator::OnCancelClicked);
}

void UpdateGameMediator::OnOkClicked() {
  if (!CommandRunner) return;
  // Each click makes a new command under shared ownership, as on standalone Android its routine
  // runs on after this method returns.
  auto command = std::make_shared<UpdateClientCommand>();
  CommandRunner->ExecuteCommand<std::string>(*command, std::string());
}

void UpdateGameMediator::OnCancelClicked() {
  if (ScreenManager) ScreenManager->HideView(model::ViewType::UpdateGamePopup, false);
}

}  // namespace orvik::ui
