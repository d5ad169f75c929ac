/*
 * Shows a clan's profile: one of two headers, an information panel with member rows under it in
 * one recycling list, and a popup that confirms leaving or counts down to the next join.
 * SetClanData and SetClanBonus store what the cells will need, so they come before UpdateItems or
 * UpdateScroller, which reload the list. The list then asks NumberOfCells, CellSize and CellAt for
 * its content; cell 0 is the information panel, and building it stores the height that CellSize
 * gives out. FollowLayout afterwards adds rows for free places. Clicks travel back from panel,
 * rows and popup into the view's own events.
 */
#include "features/clans/profile/clan_profile_ui_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "features/clans/profile/clans_player_ui_item.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "model/players/avatar.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::clans {

namespace {

// Removal goes through the plain button's listener list and is skipped when either button is gone.
// OnDestroy builds its handlers anew, so a handler has to match the one from Awake by object and
// method: change both places together.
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

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* l = label.Get()) l->SetText(std::move(text));
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

}  // namespace

// ---- header

void ClanProfileUIHeader::Setup(const model::IClan& clan, bool showLocation) {
  SetText(_clanNameText, ui::UIHelper::FormattedClanName(&clan, true));
  SetText(_influenceText, generic::BigNumber::Grouped(static_cast<double>(clan.InfluencePoints())));
  SetText(_scienceText, generic::BigNumber::Grouped(static_cast<double>(clan.SciencePoints())));
  if (platform::Label* members = _membersText.Get()) {
    members->SetText(generic::BigNumber::Grouped(static_cast<double>(clan.MembersCount())) + " / " +
                     generic::BigNumber::Grouped(static_cast<double>(clan.MaxMembersCount())));
    // The colour is set in both cases because a header can be filled again for another clan and
    // would otherwise stay red. 50 of 50 is still normal; 51 of 50 turns red.
    members->SetColor(clan.MembersCount() > clan.MaxMembersCount() ? TooMuchMembersColor
                                                                   : NormalMembersColor);
  }
  // The country's name is written whatever showLocation says; only the flag depends on it.
  SetText(_languageText, ui::UIHelper::CountryName(clan.Location()));
  if (showLocation)
    if (gui::ImageBind* flag = _flagImage.Get()) flag->SetSpriteName(clan.Location());
  if (platform::Node* flag = _flagElement.Get()) flag->SetActive(showLocation);
  // Two digits for each part, so 5 March 2021 reads 05.03.21.
  const generic::DateTime created = clan.CreatedAt();
  SetText(_createdDate,
          fmt::format("{:02}.{:02}.{:02}", created.Day(), created.Month(), created.Year() % 100));
  if (ui::ClanLogoImage* logo = _logo.Get()) {
    // The emblem is initialized once, before its first update; later calls of Setup only update
    // it.
    if (!_logoInitialized) logo->Initialize();
    _logoInitialized = true;
    logo->UpdateLogo(clan.Logo(), clan.Privacy());
  }
}

// All parts are optional, and Setup checks each for null, so a header template may leave some out.
void ClanProfileUIHeader::Describe(platform::Fields<ClanProfileUIHeader>& f) {
  f.Optional("_clanNameText", &ClanProfileUIHeader::_clanNameText)
      .Optional("_influenceText", &ClanProfileUIHeader::_influenceText)
      .Optional("_scienceText", &ClanProfileUIHeader::_scienceText)
      .Optional("_membersText", &ClanProfileUIHeader::_membersText)
      .Optional("_languageText", &ClanProfileUIHeader::_languageText)
      .Optional("_createdDate", &ClanProfileUIHeader::_createdDate)
      .Optional("_flagImage", &ClanProfileUIHeader::_flagImage)
      .Optional("_flagElement", &ClanProfileUIHeader::_flagElement)
      .Optional("_logo", &ClanProfileUIHeader::_logo);
}

// ---- the leave and join-wait panel

void ClanProfileInfoPopup::Awake() {
  Listen(_btnYes, true, generic::Handler<>(this, &ClanProfileInfoPopup::OnYes));
  Listen(_btnNo, true, generic::Handler<>(this, &ClanProfileInfoPopup::Close));
  Listen(_btnOk, true, generic::Handler<>(this, &ClanProfileInfoPopup::Close));
}

void ClanProfileInfoPopup::OnDestroy() {
  Listen(_btnYes, false, generic::Handler<>(this, &ClanProfileInfoPopup::OnYes));
  Listen(_btnNo, false, generic::Handler<>(this, &ClanProfileInfoPopup::Close));
  Listen(_btnOk, false, generic::Handler<>(this, &ClanProfileInfoPopup::Close));
}

void ClanProfileInfoPopup::ShowLeaveConfirm() {
  SetText(_title, Texts().Get(LeaveClanInfoTitle));
  SetText(_text, Texts().Format(LeaveClanInfoText, {std::to_string(JoinClanCooldownHours)}));
  ShowButton(_btnOk, false);
  ShowButton(_btnYes, true);
  ShowButton(_btnNo, true);
  Show();
  // Stops a countdown that an earlier ShowWaitJoin left running; Update would otherwise keep
  // writing the time under the question.
  _stopTimer = true;
}

void ClanProfileInfoPopup::ShowWaitJoin(generic::TimeSpan timeTillJoin) {
  _timeTillJoin = timeTillJoin;
  SetText(_title, Texts().Get(CantJointTitle));
  SetText(_text, Texts().Get(CantJointText));
  ShowButton(_btnOk, true);
  ShowButton(_btnYes, false);
  ShowButton(_btnNo, false);
  _stopTimer = false;
  SetText(_timer, TimerText(_timeTillJoin));
  Show();
}

void ClanProfileInfoPopup::Show() {
  if (platform::Node* content = _content.Get()) content->SetActive(true);
}

// Leaves _stopTimer and _timeTillJoin as they are: Update does nothing while the content is
// hidden, so the countdown stands still until ShowWaitJoin sets a new time.
void ClanProfileInfoPopup::Close() {
  if (platform::Node* content = _content.Get()) content->SetActive(false);
  SetText(_timer, {});
}

bool ClanProfileInfoPopup::IsShown() const {
  platform::Node* content = _content.Get();
  return content != nullptr && content->ActiveSelf();
}

std::string ClanProfileInfoPopup::TimerText(generic::TimeSpan left) {
  // Hours come from the total ticks, so days are not lost: 1 day, 2 hours, 3 minutes and 4 seconds
  // give 26:03:04.
  const std::int64_t hours = left.Ticks() / generic::TimeSpan::TicksPerHour;
  return fmt::format("{:02}:{:02}:{:02}", hours, left.Minutes(), left.Seconds());
}

void ClanProfileInfoPopup::Update(const platform::FrameTime& time) {
  if (!IsShown() || _stopTimer) return;
  // The end is checked before the text is written, so a negative time is never shown. With 0.5 s
  // left and a frame of 0.6 s the rest becomes -0.1 s; the next Update sets it to zero, writes
  // 00:00:00 and stops.
  if (_timeTillJoin.TotalSeconds() <= 0) {
    _stopTimer = true;
    _timeTillJoin = generic::TimeSpan::Zero();
  }
  SetText(_timer, TimerText(_timeTillJoin));
  if (!_stopTimer) _timeTillJoin = _timeTillJoin - generic::TimeSpan::FromSeconds(time.delta);
}

void ClanProfileInfoPopup::OnYes() {
  // The view listens through OnLeaveConfirmed, so the Leave event goes out while the popup is
  // still open.
  YesClick.Dispatch();
  Close();
}

void ClanProfileInfoPopup::Describe(platform::Fields<ClanProfileInfoPopup>& f) {
  f.Required("_content", &ClanProfileInfoPopup::_content)
      .Required("_title", &ClanProfileInfoPopup::_title)
      .Required("_text", &ClanProfileInfoPopup::_text)
      .Required("_timer", &ClanProfileInfoPopup::_timer)
      .Required("_btnOk", &ClanProfileInfoPopup::_btnOk)
      .Required("_btnYes", &ClanProfileInfoPopup::_btnYes)
      .Required("_btnNo", &ClanProfileInfoPopup::_btnNo);
}

// ---- the screen

void ClanProfileUIView::OnInitialize() {
  if (ClanProfileInfoPopup* popup = _infoPopup.Get()) {
    popup->YesClick.Please(true, this, &ClanProfileUIView::OnLeaveConfirmed);
    popup->Close();
  }
  if (platform::RecyclingList* list = _list.Get()) list->SetSource(this);
  // Until a panel of this screen exists, the list lays out with the template's own.
  if (_panelPrefab) {
    // A throwaway copy of the panel is measured only to give CellSize a first height for cell 0;
    // CellAt replaces it with the real one.
    platform::Node& probe = _panelPrefab.Instantiate(&OwnerNode());
    probe.SetActive(false);
    if (auto* panel = probe.GetComponent<ClanInfoPanel>()) _clanPanelHeight = panel->GetHeight();
    probe.Destroy();
  }
}

void ClanProfileUIView::FollowLayout() {
  platform::RecyclingList* list = _list.Get();
  if (list == nullptr) return;
  // The panel and a few members end the frame under them; the clan's free places stand after them in
  // the height the frame has at its whole height, as many rows as fit and as the clan has free.
  ui::KeepFrameUnder(*list, _fullOffsetMin, true);
  auto* frame = platform::RectTransform::Find(list->OwnerNode());
  if (frame == nullptr || !_fullOffsetMin || !_hasMembers || !_freePrefab) return;
  // One free row takes its own height plus the gap to its neighbour, the same height CellSize
  // gives a member row.
  const float pitch = MemberRowHeight + list->Spacing();
  const float whole = list->ViewLength() + ui::FrameRaise(*frame, *_fullOffsetMin);
  // The free rows already placed are taken out of the content's length, or the count would swing
  // from frame to frame. Say the pitch is 130, the whole height 1000 and panel with members 600:
  // three rows fit and the content grows to 990. Measured with them, only 10 would be left and the
  // next frame would drop all three.
  const float used = list->ContentLength() - static_cast<float>(_freeRows) * pitch;
  const int free = std::max(0, _maxMembers - static_cast<int>(_itemDatas.size()));
  // The half unit absorbs rounding: 389.8 left at a pitch of 130 still counts as three rows. The
  // clamp gives none when the members overfill the frame, and no more than the clan has free.
  const int rows = std::clamp(static_cast<int>(std::floor((whole - used + 0.5F) / pitch)), 0, free);
  // This runs each frame, so the list is reloaded only when the count changes. _freeRows is set
  // before the reload because NumberOfCells reads it.
  if (rows == _freeRows) return;
  _freeRows = rows;
  list->ReloadData(true);
}

void ClanProfileUIView::OnDestroy() {
  if (ClanProfileInfoPopup* popup = _infoPopup.Get())
    popup->YesClick.Please(false, this, &ClanProfileUIView::OnLeaveConfirmed);
  if (ClanInfoPanel* panel = _clanInfoPanel.Get()) {
    panel->LeaveButtonClicked.Please(false, this, &ClanProfileUIView::OnLeaveClick);
    panel->JoinButtonClicked.Please(false, this, &ClanProfileUIView::OnJoinClick);
    panel->PlayersSortChange.Please(false, this, &ClanProfileUIView::OnPanelSort);
    panel->RewardClicked.Please(false, this, &ClanProfileUIView::OnPanelReward);
  }
  ui::InteractableView::OnDestroy();
}

void ClanProfileUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
  if (!isActive)
    if (ClanInfoPanel* panel = _clanInfoPanel.Get()) panel->OnClose();
}

void ClanProfileUIView::HideInforPopup() {
  if (ClanProfileInfoPopup* popup = _infoPopup.Get()) popup->Close();
}

void ClanProfileUIView::SetClanData(const model::IClan& clan, Avatars avatars, bool joinButtonVisible,
                                    bool leaveButtonVisible, bool showLeaveConfirmation, bool onlineVisible,
                                    Rewards rewards, std::function<generic::DateTime()> serverTime,
                                    std::string realm, bool showLocation, CompetitionEnabled comps) {
  _serverTime = std::move(serverTime);
  _onlineVisible = onlineVisible;
  const bool npc = clan.Privacy() == model::ClanPrivacy::Npc;
  // One header is switched on and the other off on every call, as the view may go from an ordinary
  // clan to an Npc one and back. The Npc header never shows a flag.
  if (ClanProfileUIHeader* header = _defaultHeader.Get()) {
    header->OwnerNode().SetActive(!npc);
    if (!npc) header->Setup(clan, showLocation);
  }
  if (ClanProfileUIHeader* header = _npcHeader.Get()) {
    header->OwnerNode().SetActive(npc);
    if (npc) header->Setup(clan, false);
  }
  _avatars = std::move(avatars);
  const std::string& description = clan.Description();
  // Only Npc and Newbie clans may carry a localization key as their description. A player's text
  // that happens to equal a key is not translated.
  const bool gameClan = npc || clan.Privacy() == model::ClanPrivacy::Newbie;
  if (description.empty()) {
    _description = Texts().Get("CLAN_PROFILE_DESCRIPTION_PLACEHOLDER");
  } else if (gameClan && Texts().HasKey(description)) {
    _description = Texts().Get(description);
  } else {
    // Written by a player: shown as written, never as markup.
    _description = ui::UIHelper::Literal(description);
  }
  _joinButtonVisible = joinButtonVisible;
  _leaveButtonVisible = leaveButtonVisible;
  _showLeaveConfirmation = showLeaveConfirmation;
  _rewards = std::move(rewards);
  _realm = std::move(realm);
  _clanPrivacy = clan.Privacy();
  _competitions = comps;
  _maxMembers = clan.MaxMembersCount();
}

void ClanProfileUIView::SetClanBonus(const model::ClanBonusInfo& bonus) { _clanBonus = bonus; }

void ClanProfileUIView::UpdateItems(const std::vector<model::ClanMemberExtended>* data, bool resetScroll,
                                    model::PlayersSortColumn playersSort, std::string ratingIcon) {
  // Null and an empty vector differ: null leaves the panel as the only cell, while an empty vector
  // still allows free rows under it.
  _hasMembers = data != nullptr;
  _itemDatas = data ? *data : std::vector<model::ClanMemberExtended>{};
  _playersSort = playersSort;
  _ratingIcon = std::move(ratingIcon);
  UpdateScroller(resetScroll);
}

void ClanProfileUIView::UpdateScroller(bool resetScroll) {
  platform::RecyclingList* list = _list.Get();
  if (list == nullptr) return;
  const float height = _clanPanelHeight;
  // CellAt may change _clanPanelHeight during this reload, which is why the old value is kept for
  // the comparison. The second reload passes true so that it keeps the scroll position the first
  // one settled on.
  list->ReloadData(!resetScroll);
  // The panel's height follows its description and blocks, known once it holds this clan's: lay the
  // list out again with it.
  if (_clanPanelHeight != height) list->ReloadData(true);
}

void ClanProfileUIView::ClearRecycled() {
  // The list keeps its recycled cells by template; reloading hands them out again, so nothing is kept
  // that another clan's data could show through.
}

void ClanProfileUIView::ShowWaitJoinPopup(generic::TimeSpan timeLeft) {
  if (ClanProfileInfoPopup* popup = _infoPopup.Get()) popup->ShowWaitJoin(timeLeft);
}

float ClanProfileUIView::ScrollPosition() const {
  platform::RecyclingList* list = _list.Get();
  return list ? list->ScrollPosition() : 0;
}

void ClanProfileUIView::SetScrollPosition(float position) {
  if (platform::RecyclingList* list = _list.Get()) list->SetScrollPosition(position);
}

int ClanProfileUIView::NumberOfCells(platform::RecyclingList& /*list*/) {
  // The one extra cell is the information panel. Without members _freeRows is left out, since it
  // may still hold the count of the clan shown before.
  return _hasMembers ? static_cast<int>(_itemDatas.size()) + 1 + _freeRows : 1;
}

float ClanProfileUIView::CellSize(platform::RecyclingList& /*list*/, int index) {
  return index == 0 ? _clanPanelHeight : MemberRowHeight;
}

platform::RecyclingCell& ClanProfileUIView::CellAt(platform::RecyclingList& list, int index) {
  if (index == 0) {
    bool isNew = false;
    auto& panel = static_cast<ClanInfoPanel&>(list.TakeCell(_panelPrefab, &isNew));
    // The panel is remembered here because OnDestroy unsubscribes from it, and OnToggle closes it,
    // through _clanInfoPanel.
    if (isNew || _clanInfoPanel.Get() != &panel) {
      _clanInfoPanel = generic::Ref<ClanInfoPanel>(&panel);
      panel.LeaveButtonClicked.Please(true, this, &ClanProfileUIView::OnLeaveClick);
      panel.JoinButtonClicked.Please(true, this, &ClanProfileUIView::OnJoinClick);
    }
    panel.PlayersSortChange.Please(true, this, &ClanProfileUIView::OnPanelSort);
    panel.RewardClicked.Please(true, this, &ClanProfileUIView::OnPanelReward);
    panel.SetData(_description, _joinButtonVisible, _leaveButtonVisible, _clanPrivacy, _playersSort, _realm,
                  _competitions);
    panel.SetBonusData(&_clanBonus, _clanPrivacy);
    panel.SetRewardsData(&_rewards);
    // Read after the three setters, since the height follows the description and blocks they fill
    // in.
    _clanPanelHeight = panel.GetHeight();
    return panel;
  }
  // With three members, cells 1 to 3 show _itemDatas[0] to [2], and cell 4 is the first free
  // place, labelled 4.
  if (index > static_cast<int>(_itemDatas.size())) {
    // A free place of the clan, numbered on from its members.
    auto& free = list.TakeCell(_freePrefab);
    for (auto* label : free.OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_placeText") label->SetText(std::to_string(index));
    return free;
  }
  const auto& member = _itemDatas[static_cast<std::size_t>(index - 1)];
  auto& row = static_cast<ClansPlayerUIItem&>(list.TakeCell(_memberPrefab));
  // An avatar that is not in the map falls back to the entry under the default key, and to null if
  // there is none.
  auto found = _avatars.find(member.Avatar);
  if (found == _avatars.end()) found = _avatars.find(std::string());
  const model::IAvatar* avatar = found != _avatars.end() ? found->second.get() : nullptr;
  // The row's click handler holds a Ref and not the bare pointer, so a click that comes after the
  // view is gone does nothing.
  generic::Ref<ClanProfileUIView> self(this);
  row.SetData(
      member, avatar, index, _playersSort, _onlineVisible,
      [self](const std::string& id) {
        if (ClanProfileUIView* view = self.Get()) view->OnRowClick(id);
      },
      _serverTime ? _serverTime() : generic::DateTime::MinValue(), _ratingIcon);
  return row;
}

void ClanProfileUIView::OnLeaveClick() {
  // With confirmation on, nothing is dispatched yet: Leave goes out from OnLeaveConfirmed once the
  // player presses Yes.
  if (_showLeaveConfirmation) {
    if (ClanProfileInfoPopup* popup = _infoPopup.Get()) popup->ShowLeaveConfirm();
    return;
  }
  ButtonClicked.Dispatch(ClanProfileUIButton::Leave);
}

void ClanProfileUIView::OnLeaveConfirmed() { ButtonClicked.Dispatch(ClanProfileUIButton::Leave); }
void ClanProfileUIView::OnJoinClick() { ButtonClicked.Dispatch(ClanProfileUIButton::Join); }
void ClanProfileUIView::OnPanelSort(model::PlayersSortColumn column) { PlayersSortChange.Dispatch(column); }
void ClanProfileUIView::OnPanelReward(std::int32_t id) { RewardClicked.Dispatch(id); }
void ClanProfileUIView::OnRowClick(const std::string& playerId) { ItemClicked.Dispatch(playerId); }

// Only _freePrefab is optional. Without it FollowLayout returns before counting, _freeRows stays 0
// and CellAt never reaches its free-place branch.
void ClanProfileUIView::Describe(platform::Fields<ClanProfileUIView>& f) {
  f.Required("_memberPrefab", &ClanProfileUIView::_memberPrefab)
      .Required("_panelPrefab", &ClanProfileUIView::_panelPrefab)
      .Required("_list", &ClanProfileUIView::_list)
      .Required("_scrollRect", &ClanProfileUIView::_scrollRect)
      .Required("_defaultHeader", &ClanProfileUIView::_defaultHeader)
      .Required("_npcHeader", &ClanProfileUIView::_npcHeader)
      .Required("_infoPopup", &ClanProfileUIView::_infoPopup)
      .Optional("_freePrefab", &ClanProfileUIView::_freePrefab);
}

}  // namespace orvik::features::clans
