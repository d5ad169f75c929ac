#include "features/clans/manage/manage_clan_ui_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::clans {

namespace {

void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

void ShowButton(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

}  // namespace

void ClanRequestLeadershipPopup::Awake() {
  Listen(_yesBtn, true, generic::Handler<>(this, &ClanRequestLeadershipPopup::OnYes));
  Listen(_noBtn, true, generic::Handler<>(this, &ClanRequestLeadershipPopup::Hide));
  Listen(_okBtn, true, generic::Handler<>(this, &ClanRequestLeadershipPopup::Hide));
}

void ClanRequestLeadershipPopup::OnDestroy() {
  Listen(_yesBtn, false, generic::Handler<>(this, &ClanRequestLeadershipPopup::OnYes));
  Listen(_noBtn, false, generic::Handler<>(this, &ClanRequestLeadershipPopup::Hide));
  Listen(_okBtn, false, generic::Handler<>(this, &ClanRequestLeadershipPopup::Hide));
}

void ClanRequestLeadershipPopup::Show() { OwnerNode().SetActive(true); }

void ClanRequestLeadershipPopup::Hide() { OwnerNode().SetActive(false); }

bool ClanRequestLeadershipPopup::IsShown() const { return OwnerNode().ActiveSelf(); }

void ClanRequestLeadershipPopup::SetData(bool canRequestLeadership, generic::TimeSpan blockTill) {
  const double days = blockTill.TotalDays();
  const bool offer = canRequestLeadership && days <= 0;
  if (platform::Label* title = _title.Get())
    title->SetText(Texts().Get(offer ? CanSendTitle : CannotSendTitle));
  if (platform::Label* info = _info.Get()) {
    info->SetText(
        offer ? Texts().Get(CanSendInfo)
              : Texts().Format(CannotSendInfo, {ui::UIHelper::GetLocalizedClanRank(model::ClanRank::Admin)}));
  }
  ShowButton(_yesBtn, offer);
  ShowButton(_noBtn, offer);
  ShowButton(_okBtn, !offer);
  platform::Label* more = _addInfo.Get();
  if (more == nullptr) return;
  if (days > 0) {
    const int left = static_cast<int>(std::min(std::ceil(days), 30.0));
    more->SetText(Texts().Format(BlockTillInfo, {std::to_string(left)}));
    more->OwnerNode().SetActive(true);
  } else {
    // Out of the layout too, so that the question closes up.
    more->OwnerNode().SetActive(false);
  }
}

void ClanRequestLeadershipPopup::Describe(platform::Fields<ClanRequestLeadershipPopup>& f) {
  f.Required("_title", &ClanRequestLeadershipPopup::_title)
      .Required("_info", &ClanRequestLeadershipPopup::_info)
      .Required("_addInfo", &ClanRequestLeadershipPopup::_addInfo)
      .Required("_yesBtn", &ClanRequestLeadershipPopup::_yesBtn)
      .Required("_okBtn", &ClanRequestLeadershipPopup::_okBtn)
      .Required("_noBtn", &ClanRequestLeadershipPopup::_noBtn);
}

void ManageClanUIView::Awake() {
  Listen(_reqBtn, true, generic::Handler<>(this, &ManageClanUIView::OnRequestClick));
  if (ui::PictureUnderList* under = _underClaim.Get()) under->SetWanted(true);
}

void ManageClanUIView::OnDestroy() {
  Listen(_reqBtn, false, generic::Handler<>(this, &ManageClanUIView::OnRequestClick));
}

void ManageClanUIView::OnInitialize() {
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->Hide();
  ui::InteractableView::OnInitialize();
}

void ManageClanUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get(); popup != nullptr && !isActive) popup->Hide();
}

void ManageClanUIView::SetData(bool canRequestLeadership, generic::TimeSpan blockTill) {
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->SetData(canRequestLeadership, blockTill);
}

void ManageClanUIView::OnRequestClick() {
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->Show();
}

void ManageClanUIView::Describe(platform::Fields<ManageClanUIView>& f) {
  f.Required("_reqBtn", &ManageClanUIView::_reqBtn)
      .Required("_reqPopup", &ManageClanUIView::_reqPopup)
      .Optional("_underClaim", &ManageClanUIView::_underClaim);
}

}  // namespace orvik::features::clans
