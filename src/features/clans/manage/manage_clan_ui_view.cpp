/*
 * Shows the clan management screen: the button that opens the leadership popup, the popup's offer
 * or refusal, and the rows that set the player's standing against the terms. The mediator passes
 * in the computed values through SetData and SetTerms, and the view turns them into localized
 * texts and visible nodes. The popup's buttons and the term rows react to those values alone;
 * nothing here asks the server. Widgets are reached through Refs that are tested for null before
 * use, so a missing one is skipped.
 */
#include "features/clans/manage/manage_clan_ui_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

namespace {

// Adds through the ActionButton but removes through the plain Button's own listener list. The
// handler is built anew for the removal, so it has to name the same object and method as the one
// added.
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
  // No and OK both just close the popup; they differ in when SetData shows them.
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

// Can be called while the popup is hidden: it sets the texts and buttons but leaves the popup's
// own visibility to Show and Hide.
void ClanRequestLeadershipPopup::SetData(bool canRequestLeadership, generic::TimeSpan blockTill) {
  const double days = blockTill.TotalDays();
  // Both conditions must hold. An eligible player with 5 days of block left gets the refusal texts
  // and the OK button, plus the line with the days.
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
    // A begun day counts as whole, so 0.2 days reads as 1 and never as 0. Just after a change of
    // lead, 30 days and 6 minutes would round up to 31, which the cap brings back to 30.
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
}

void ManageClanUIView::OnDestroy() {
  Listen(_reqBtn, false, generic::Handler<>(this, &ManageClanUIView::OnRequestClick));
}

void ManageClanUIView::OnInitialize() {
  // Hidden before the base class initializes, so the screen doesn't start with the popup open,
  // whatever state its template left it in.
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->Hide();
  ui::InteractableView::OnInitialize();
}

void ManageClanUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // Closed as the screen goes off, so the popup is not still open when the screen comes back.
  // Switching on leaves it alone.
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get(); popup != nullptr && !isActive) popup->Hide();
}

void ManageClanUIView::SetData(bool canRequestLeadership, generic::TimeSpan blockTill) {
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->SetData(canRequestLeadership, blockTill);
}

// Repeats the comparisons behind the mediator's canRequest, one for each row, so that the player
// sees which term fails. Change the two together, or the rows could all look met while the popup
// refuses.
void ManageClanUIView::SetTerms(const ClanLeadershipStanding& s) {
  using generic::BigNumber;
  const auto grouped = [](double value) { return BigNumber::Grouped(value); };
  if (ClanLeadershipTerm* term = _daysTerm.Get()) {
    // Rounded down for display and kept from going below 0 if the clocks disagree, while the test
    // uses the exact value: 30.5 days reads as 30 and still counts as more than 30.
    const double days = std::max(0.0, std::floor(s.memberDays));
    term->Set(Texts().Format(DaysTermKey, {grouped(s.neededDays)}),
              Texts().Format(DaysYoursKey, {grouped(days)}), s.memberDays > s.neededDays);
  }
  if (ClanLeadershipTerm* term = _levelTerm.Get()) {
    term->Set(Texts().Format(LevelTermKey, {grouped(s.neededLevel)}),
              Texts().Format(LevelYoursKey, {grouped(s.maxLevel)}), s.maxLevel > s.neededLevel);
  }
  if (ClanLeadershipTerm* term = _rankTerm.Get()) {
    term->Set(Texts().Format(RankTermKey, {ui::UIHelper::GetLocalizedClanRank(s.neededRank)}),
              Texts().Format(RankYoursKey, {ui::UIHelper::GetLocalizedClanRank(s.rank)}),
              s.rank == s.neededRank);
  }
  if (ClanLeadershipTerm* term = _leadTerm.Get()) {
    // The days as the request's own block text counts them: taken up to the next whole day, at most 30,
    // said in the row's one short line (the request's block text wraps in the wide row).
    const double days = s.blockTill.TotalDays();
    const std::string yours =
        days > 0
            ? Texts().Format(LeadWaitKey, {std::to_string(static_cast<int>(std::min(std::ceil(days), 30.0)))})
            : Texts().Get(LeadFreeKey);
    // Met at exactly zero days as well, the same bound the popup uses for its offer.
    term->Set(Texts().Get(LeadTermKey), yours, days <= 0);
  }
}

void ManageClanUIView::OnRequestClick() {
  if (ClanRequestLeadershipPopup* popup = _reqPopup.Get()) popup->Show();
}

void ManageClanUIView::Describe(platform::Fields<ManageClanUIView>& f) {
  // The button and popup are required, but the term rows are optional: SetTerms skips a row that
  // the template doesn't have.
  f.Required("_reqBtn", &ManageClanUIView::_reqBtn)
      .Required("_reqPopup", &ManageClanUIView::_reqPopup)
      .Optional("_daysTerm", &ManageClanUIView::_daysTerm)
      .Optional("_levelTerm", &ManageClanUIView::_levelTerm)
      .Optional("_rankTerm", &ManageClanUIView::_rankTerm)
      .Optional("_leadTerm", &ManageClanUIView::_leadTerm);
}

// The result is stored before any widget is touched, so _isMet is right even when labels or marks
// are missing. The two marks get opposite states, which leaves one of them on.
void ClanLeadershipTerm::Set(const std::string& condition, const std::string& yours, bool met) {
  _isMet = met;
  if (platform::Label* label = _condition.Get()) label->SetText(condition);
  if (platform::Label* label = _yours.Get()) label->SetText(yours);
  if (platform::Node* node = _met.Get()) node->SetActive(met);
  if (platform::Node* node = _unmet.Get()) node->SetActive(!met);
}

void ClanLeadershipTerm::Describe(platform::Fields<ClanLeadershipTerm>& f) {
  f.Required("_condition", &ClanLeadershipTerm::_condition)
      .Required("_yours", &ClanLeadershipTerm::_yours)
      .Required("_met", &ClanLeadershipTerm::_met)
      .Required("_unmet", &ClanLeadershipTerm::_unmet);
}

}  // namespace orvik::features::clans
