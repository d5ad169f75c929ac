/*
 * Implements the clan letter form as parts that report upward: member rows and the filter row
 * signal the recipients popup, the popup signals the message tab, and the tab dispatches the
 * finished letter to its listeners. The popup keeps two sets of ids: _editing follows the toggles
 * while it is open, and MarkedMembers holds the confirmed choice that the tab reads. Show copies
 * the confirmed set into _editing, and OnOk writes it back. Toggles set by code are guarded by
 * flags, so they do not return as clicks. ClanMailUIView only forwards to its tab.
 */
#include "features/mail/compose/clan_mail_ui_view.h"

#include <algorithm>
#include <limits>

#include "features/mail/compose/send_units_popup.h"
#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/players/avatar.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::mail {

using model::ClanMember;
using model::ClanRank;

namespace {

// A text made only of blanks moves start up to end and gives an empty string, which SendEnabled
// relies on to refuse such a letter.
std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  std::size_t start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return std::string(text.substr(start, end - start));
}

std::string DisplayName(const ClanMember& member) {
  return ui::UIHelper::FormattedPlayerName(member.Name, member.PlayerType);
}

// The ranks with a toggle of their own. Leader is not among them, so a leader is marked only by
// the row or by the toggle for all.
constexpr ClanRank kFilterRanks[] = {ClanRank::Admin, ClanRank::Elder, ClanRank::Warrior, ClanRank::Member};

}  // namespace

// A member row.

void ClanMailRecieverUIItem::Awake() {
  if (auto* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Subscribe(this, &ClanMailRecieverUIItem::OnToggle);
}

void ClanMailRecieverUIItem::OnDestroy() { Toggle.Dispose(); }

void ClanMailRecieverUIItem::OnToggle(bool marked) {
  if (!_setting) Toggle.Dispatch(marked, _playerId);
}

bool ClanMailRecieverUIItem::Marked() const { return _toggle.Get() && _toggle->IsOn(); }

void ClanMailRecieverUIItem::SetData(const ClanMember& data, const model::IAvatar* avatar, bool marked,
                                     int index) {
  // Set before the toggle changes, because OnToggle reports this id with each click.
  _playerId = data.ID;
  if (auto* portrait = _avatar.Get()) portrait->Setup(avatar, false, false);
  platform::SetActive(_crown, data.Rank == ClanRank::Leader);
  platform::SetText(_name, ui::UIHelper::Literal(DisplayName(data)));
  platform::SetText(_rank, ui::UIHelper::GetLocalizedClanRank(data.Rank));
  // The index counts members from zero: row 0 is dark, row 1 normal, row 2 dark again.
  if (auto* background = _background.Get()) background->SetColor(index % 2 == 1 ? _normalColor : _darkColor);
  // Rows are reused for other members as the list scrolls. The flag keeps OnToggle quiet while the
  // new member's mark is put in, or the popup would take it for a click.
  _setting = true;
  if (auto* toggle = _toggle.Get()) toggle->SetIsOn(marked, false);
  _setting = false;
}

void ClanMailRecieverUIItem::Describe(platform::Fields<ClanMailRecieverUIItem>& f) {
  using R = ClanMailRecieverUIItem;
  f.Optional("_avatar", &R::_avatar)
      .Required("_name", &R::_name)
      .Optional("_rank", &R::_rank)
      .Optional("_background", &R::_background)
      .Required("_toggle", &R::_toggle)
      .Optional("_crown", &R::_crown)
      .Optional("_normalColor", &R::_normalColor)
      .Optional("_darkColor", &R::_darkColor);
}

// The filter row.

platform::Toggle* ClanMailRecieversToggles::ToggleOf(ClanRank rank) const {
  // Unknown is the key of the toggle for all members. A rank without a toggle, such as Leader,
  // gives null, which the callers pass over.
  switch (rank) {
    case ClanRank::Unknown:
      return _all.Get();
    case ClanRank::Admin:
      return _deputy.Get();
    case ClanRank::Elder:
      return _captain.Get();
    case ClanRank::Warrior:
      return _warrior.Get();
    case ClanRank::Member:
      return _member.Get();
    default:
      return nullptr;
  }
}

void ClanMailRecieversToggles::Awake() {
  for (ClanRank rank :
       {ClanRank::Unknown, ClanRank::Admin, ClanRank::Elder, ClanRank::Warrior, ClanRank::Member})
    if (platform::Toggle* toggle = ToggleOf(rank))
      toggle->onValueChanged.Listeners.Subscribe(generic::Handler<bool>::Closure(this, [this, rank](bool) {
        // One closure serves each toggle with its rank captured. Changes made through Set are
        // dropped here.
        if (!_silent) OnChanged(rank);
      }));
}

void ClanMailRecieversToggles::OnDestroy() { FilterChanged.Dispose(); }

std::set<ClanRank> ClanMailRecieversToggles::OnRanks() const {
  std::set<ClanRank> on;
  for (ClanRank rank :
       {ClanRank::Unknown, ClanRank::Admin, ClanRank::Elder, ClanRank::Warrior, ClanRank::Member})
    if (IsOn(rank)) on.insert(rank);
  return on;
}

// Sends the whole set of lit toggles with the changed one, because switching the toggle for all
// off depends on which ranks are still on.
void ClanMailRecieversToggles::OnChanged(ClanRank rank) { FilterChanged.Dispatch(rank, OnRanks()); }

bool ClanMailRecieversToggles::IsOn(ClanRank rank) const {
  const platform::Toggle* toggle = ToggleOf(rank);
  return toggle != nullptr && toggle->IsOn();
}

void ClanMailRecieversToggles::Set(ClanRank rank, bool on) {
  platform::Toggle* toggle = ToggleOf(rank);
  if (toggle == nullptr) return;
  // Silences the change handler for the length of the call, so recomputing a toggle does not start
  // another filter pass.
  _silent = true;
  toggle->SetIsOn(on, false);
  _silent = false;
}

void ClanMailRecieversToggles::RecheckAllToggle(std::size_t usrCount, std::size_t markedCount) {
  // An empty clan leaves the toggle off, although 0 marked of 0 would otherwise count as all.
  Set(ClanRank::Unknown, usrCount > 0 && markedCount >= usrCount);
}

void ClanMailRecieversToggles::RecheckToggles(const std::vector<ClanMember>& users,
                                              const std::set<std::string>& markedUsers,
                                              const std::optional<std::string>& changedUserId) {
  std::vector<ClanRank> ranks(std::begin(kFilterRanks), std::end(kFilterRanks));
  // A change to one member can alter only that rank's toggle, so the others are skipped. An id
  // that is not found rechecks all four ranks. For a leader Set finds no toggle, and only the one
  // for all is refreshed.
  if (changedUserId) {
    auto changed =
        std::find_if(users.begin(), users.end(), [&](const ClanMember& m) { return m.ID == *changedUserId; });
    if (changed != users.end()) ranks = {changed->Rank};
  }
  for (ClanRank rank : ranks) {
    bool anyMarked = false, anyUnmarked = false;
    for (const auto& user : users) {
      if (user.Rank != rank) continue;
      (markedUsers.contains(user.ID) ? anyMarked : anyUnmarked) = true;
    }
    // The toggle is on only if the rank has members and all of them are marked: 2 of 3 warriors
    // give off, and so does a clan without warriors.
    Set(rank, anyMarked && !anyUnmarked);
  }
  std::size_t marked = 0;
  // Counts members of the list and not the size of the set, so a marked id that is not in the list
  // cannot help light the toggle for all.
  for (const auto& user : users) marked += markedUsers.contains(user.ID) ? 1 : 0;
  RecheckAllToggle(users.size(), marked);
}

void ClanMailRecieversToggles::Reset() {
  for (ClanRank rank :
       {ClanRank::Unknown, ClanRank::Admin, ClanRank::Elder, ClanRank::Warrior, ClanRank::Member})
    Set(rank, false);
}

void ClanMailRecieversToggles::Describe(platform::Fields<ClanMailRecieversToggles>& f) {
  using T = ClanMailRecieversToggles;
  f.Required("_all", &T::_all)
      .Required("_deputy", &T::_deputy)
      .Required("_captain", &T::_captain)
      .Required("_warrior", &T::_warrior)
      .Required("_member", &T::_member);
}

// The recipients popup.

void ClanMailRecieversPopup::Init() {
  // Init is called from the tab, SetData and Show; the guard keeps the buttons from being
  // subscribed more than once.
  if (_inited) return;
  _inited = true;
  if (auto* list = _list.Get()) list->SetSource(this);
  // The height is measured on the prefab because the list asks for cell sizes through CellSize,
  // which has only an index to go by.
  if (_memberPrefab)
    _memberHeight =
        platform::RectTransform::Of(const_cast<platform::Node&>(_memberPrefab.Prototype())).Size().y;
  if (_filterPrefab)
    _filterHeight =
        platform::RectTransform::Of(const_cast<platform::Node&>(_filterPrefab.Prototype())).Size().y;
  if (auto* b = _okBtn.Get()) b->Subscribe(generic::Handler<>(this, &ClanMailRecieversPopup::OnOk));
  if (auto* b = _closeBtn.Get()) b->Subscribe(generic::Handler<>(this, &ClanMailRecieversPopup::Close));
  OwnerNode().SetActive(true);
  Close();
}

bool ClanMailRecieversPopup::Shown() const {
  // A popup with a canvas is judged by that canvas alone; without one the node's active state
  // decides.
  const auto* canvas = OwnerNode().GetComponent<platform::Canvas>();
  return canvas != nullptr ? canvas->Enabled() : OwnerNode().ActiveSelf();
}

void ClanMailRecieversPopup::Reload() {
  if (auto* list = _list.Get()) list->ReloadData(false);
}

void ClanMailRecieversPopup::SetData(const Avatars& avatars, std::vector<ClanMember> data,
                                     const std::vector<std::string>& selected) {
  Init();
  _avatars = avatars;
  _members = std::move(data);
  // Strongest rank first. The stable sort keeps members of equal rank in the order they came in.
  std::stable_sort(_members.begin(), _members.end(), [](const ClanMember& a, const ClanMember& b) {
    return model::RankStrong(a.Rank) > model::RankStrong(b.Rank);
  });
  bool added = false;
  // Avatars are keyed by member id, so a preselected id without an entry there is ignored. The
  // insert has to stand before the ||: with added in front, the first success would stop later ids
  // from being inserted.
  for (const auto& id : selected)
    if (_avatars.contains(id)) added = MarkedMembers.insert(id).second || added;
  // Sent once after the whole loop, so listeners do not refresh for each id.
  if (added) MarkedMembersChanged.Dispatch();
  if (auto* filters = _filters.Get()) filters->RecheckToggles(_members, MarkedMembers, std::nullopt);
  // A clan of the player alone says so under the filters, where they stood over nothing.
  if (auto* line = _emptyText.Get()) line->SetActive(_members.empty());
  Reload();
}

bool ClanMailRecieversPopup::EmptyTextShown() const {
  const platform::Node* line = _emptyText.Get();
  return line != nullptr && line->ActiveSelf();
}

void ClanMailRecieversPopup::Show() {
  Init();
  // Copied after Init, because a first Init ends in Close, which empties _editing.
  _editing = MarkedMembers;
  if (auto* canvas = OwnerNode().GetComponent<platform::Canvas>()) canvas->SetEnabled(true);
  OwnerNode().SetActive(true);
  if (auto* list = _list.Get())
    if (auto* scroll = list->Scroll()) scroll->SetEnabled(true);
  if (auto* filters = _filters.Get()) filters->RecheckToggles(_members, _editing, std::nullopt);
  Reload();
}

void ClanMailRecieversPopup::OnOk() {
  // The set is written before the signal, since the message tab reads MarkedMembers while handling
  // it. Close comes last because it empties _editing.
  MarkedMembers = _editing;
  MarkedMembersChanged.Dispatch();
  Close();
}

void ClanMailRecieversPopup::Close() {
  // Only the working copy is dropped. MarkedMembers stays as it was, so leaving by the close
  // button discards the edits.
  _editing.clear();
  if (auto* canvas = OwnerNode().GetComponent<platform::Canvas>()) canvas->SetEnabled(false);
  if (auto* list = _list.Get())
    if (auto* scroll = list->Scroll()) scroll->SetEnabled(false);
  if (auto* filters = _filters.Get()) filters->Reset();
  OwnerNode().SetActive(false);
}

void ClanMailRecieversPopup::Reset() {
  if (auto* filters = _filters.Get()) filters->Reset();
  MarkedMembers.clear();
  _editing.clear();
  // Sent even if nothing was marked; the message tab uses the signal to refresh its recipients
  // line, send button and attachments.
  MarkedMembersChanged.Dispatch();
  Reload();
}

// Changes the working copy only; the tab hears nothing until OnOk. Passing the id limits the
// recheck to that member's rank and the toggle for all.
void ClanMailRecieversPopup::OnMemberToggle(bool marked, std::string playerId) {
  if (marked) {
    _editing.insert(playerId);
  } else {
    _editing.erase(playerId);
  }
  if (auto* filters = _filters.Get()) filters->RecheckToggles(_members, _editing, playerId);
}

void ClanMailRecieversPopup::OnFilterChanged(ClanRank rank, std::set<ClanRank> on) {
  const std::set<std::string> before = _editing;
  for (const auto& member : _members) {
    bool mark = false;
    // The toggle for all touches each member, a rank's toggle only its own rank. Switching all off
    // still keeps the ranks whose toggles are on: with only Elder lit, the elders stay marked and
    // the rest, leaders included, are unmarked.
    if (rank == ClanRank::Unknown) {
      mark = on.contains(ClanRank::Unknown) || on.contains(member.Rank);
    } else if (member.Rank == rank) {
      mark = on.contains(rank);
    } else {
      continue;
    }
    if (mark) {
      _editing.insert(member.ID);
    } else {
      _editing.erase(member.ID);
    }
  }
  if (_editing == before) return;
  if (auto* filters = _filters.Get()) {
    std::size_t marked = 0;
    for (const auto& member : _members) marked += _editing.contains(member.ID) ? 1 : 0;
    // Only the toggle for all is recomputed. The rank toggles keep the state the player gave them,
    // which a later change of the toggle for all reads again.
    filters->RecheckAllToggle(_members.size(), marked);
  }
  // The marks changed behind the toggles of the visible rows, so those rows need refreshing.
  if (auto* list = _list.Get()) list->RefreshActiveCells();
}

int ClanMailRecieversPopup::NumberOfCells(platform::RecyclingList&) {
  // Cell 0 is the filter row, so an empty clan still has one cell and the members begin at cell 1.
  return static_cast<int>(_members.size()) + 1;
}

float ClanMailRecieversPopup::CellSize(platform::RecyclingList&, int index) {
  return index == 0 ? _filterHeight : _memberHeight;
}

platform::RecyclingCell& ClanMailRecieversPopup::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  if (index == 0) {
    auto& cell = list.TakeCell(_filterPrefab, &isNew);
    if (auto* filters = dynamic_cast<ClanMailRecieversToggles*>(&cell)) {
      // A reused cell keeps its subscription. Subscribing again would run the handler more than
      // once for a single change.
      if (isNew) filters->FilterChanged.Subscribe(this, &ClanMailRecieversPopup::OnFilterChanged);
      // Remembered so that the popup can recheck the toggles later. Until this cell has been built
      // the pointer is empty, which is why its users test it.
      _filters = filters;
    }
    return cell;
  }
  auto& cell = list.TakeCell(_memberPrefab, &isNew);
  if (auto* row = dynamic_cast<ClanMailRecieverUIItem*>(&cell)) {
    if (isNew) row->Toggle.Subscribe(this, &ClanMailRecieversPopup::OnMemberToggle);
    // Cell 3 shows _members[2]. The same shifted index goes to the row, so the colours alternate
    // from the first member and not from the filter row.
    const ClanMember& member = _members[static_cast<std::size_t>(index - 1)];
    auto avatar = _avatars.find(member.ID);
    row->SetData(member, avatar != _avatars.end() ? avatar->second.get() : nullptr,
                 _editing.contains(member.ID), index - 1);
  }
  return cell;
}

void ClanMailRecieversPopup::OnDestroy() { MarkedMembersChanged.Dispose(); }

void ClanMailRecieversPopup::Describe(platform::Fields<ClanMailRecieversPopup>& f) {
  using P = ClanMailRecieversPopup;
  f.Required("_memberPrefab", &P::_memberPrefab)
      .Required("_filterPrefab", &P::_filterPrefab)
      .Required("_list", &P::_list)
      .Optional("_okBtn", &P::_okBtn)
      .Optional("_closeBtn", &P::_closeBtn)
      .Optional("_emptyText", &P::_emptyText);
}

// The message tab.

void ClanMailMessageTab::Init() {
  if (_inited) return;
  _inited = true;
  if (auto* input = _input.Get()) {
    // The field holds the typed text to the limit that OnValue counts down from and OnSendClick
    // cuts to.
    input->SetCharacterLimit(static_cast<int>(MaxLetterLength));
    input->onValueChanged.Listeners.Subscribe(this, &ClanMailMessageTab::OnValue);
    input->onEndEdit.Listeners.Subscribe(this, &ClanMailMessageTab::OnEntry);
  }
  if (auto* popup = _recipientsPopup.Get()) {
    popup->Init();
    popup->MarkedMembersChanged.Subscribe(this, &ClanMailMessageTab::OnMarkedChanged);
  }
  platform::SetText(_recipientsText, localization::Localization::Shared().Get(EmptyRecieversKey));
  platform::SetText(_charsLeft, std::to_string(MaxLetterLength));
  if (auto* popup = _popup.Get()) {
    // The callback is stored in another object, so it holds a tracked reference and does nothing
    // once the tab is gone.
    generic::Ref<ClanMailMessageTab> self(this);
    popup->LootSelected = [self](std::int32_t id) {
      if (auto* tab = self.Get()) tab->ShowLootCounter(id);
    };
  }
  if (auto* b = _sendBtn.Get()) b->Subscribe(generic::Handler<>(this, &ClanMailMessageTab::OnSendClick));
  if (auto* b = _attachBtn.Get()) b->Subscribe(generic::Handler<>(this, &ClanMailMessageTab::OnAttachClick));
  if (auto* b = _recipientsBtn.Get())
    b->Subscribe(generic::Handler<>(this, &ClanMailMessageTab::OnRecipientsClick));
}

void ClanMailMessageTab::OnRecipientsClick() {
  if (auto* popup = _recipientsPopup.Get()) popup->Show();
}

std::int64_t ClanMailMessageTab::Marked() const {
  const auto* popup = _recipientsPopup.Get();
  // This count governs the send button and is also handed to the attachments, so a change of
  // recipients has to refresh both.
  return popup != nullptr ? static_cast<std::int64_t>(popup->MarkedMembers.size()) : 0;
}

// The stored message is already trimmed, so a text of spaces alone does not enable sending.
bool ClanMailMessageTab::SendEnabled() const { return Marked() > 0 && !_message.empty(); }

void ClanMailMessageTab::RefreshSend() {
  if (auto* send = _sendBtn.Get()) send->SetInteractable(SendEnabled());
}

void ClanMailMessageTab::OnValue(std::string text) {
  _message = Trimmed(text);
  // The counter uses the text as typed, blanks included, while the message is stored trimmed: two
  // spaces before "hi" use up 4 characters. Signed arithmetic lets an overlong text show a
  // negative number instead of wrapping round.
  platform::SetText(_charsLeft, std::to_string(static_cast<std::int64_t>(MaxLetterLength) -
                                               static_cast<std::int64_t>(TextLength(text))));
  RefreshSend();
}

void ClanMailMessageTab::OnEntry(std::string text) {
  _message = Trimmed(text);
  RefreshSend();
}

void ClanMailMessageTab::SetData(const Avatars& avatars, const std::vector<ClanMember>& data,
                                 Attaching attaching, const std::vector<std::string>& selectedRecipients,
                                 const std::string& prevLetterId) {
  Init();
  // Clears the message, loot and marks of the previous opening before the new selection comes in;
  // run later, it would wipe the preselected recipients.
  Reset();
  platform::SetActive(_attachLocked, attaching == Attaching::Locked);
  platform::SetActive(_attachEnabled, attaching == Attaching::Enabled);
  if (auto* attach = _attachBtn.Get()) attach->SetInteractable(attaching == Attaching::Enabled);
  // Has to precede the popup's SetData: preselected recipients make the popup signal at once, and
  // RecipientsLine looks their names up in this list.
  _members = data;
  RefreshSend();
  UpdateLoot();
  if (auto* popup = _recipientsPopup.Get()) popup->SetData(avatars, data, selectedRecipients);
  _prevLetterId = prevLetterId;
}

void ClanMailMessageTab::Reset() {
  if (auto* popup = _popup.Get()) popup->Hide();
  _attachments.Clear();
  UpdateLoot();
  if (auto* input = _input.Get()) input->SetText("", false);
  // Cleared before the popup is reset, whose signal makes the tab work out the send button again
  // from the message and the marks.
  _message.clear();
  if (auto* popup = _recipientsPopup.Get()) popup->Reset();
}

void ClanMailMessageTab::HideAttachEnabled() { platform::SetActive(_attachEnabled, false); }

void ClanMailMessageTab::OnSendClick() {
  // Checks the condition again at the click, so a letter without text or recipients is not
  // dispatched whatever state the button is in.
  if (!SendEnabled()) return;
  auto letter = std::make_shared<ClanLetterData>();
  if (auto* popup = _recipientsPopup.Get())
    letter->Receivers.assign(popup->MarkedMembers.begin(), popup->MarkedMembers.end());
  letter->Loot = _attachments.Selected();
  letter->Text = CutText(_message, MaxLetterLength);
  letter->PrevLetterId = _prevLetterId;
  SendMessageClicked.Dispatch(std::shared_ptr<const ClanLetterData>(letter));
}

std::string ClanMailMessageTab::RecipientsLine() const {
  const auto* popup = _recipientsPopup.Get();
  if (popup == nullptr || popup->MarkedMembers.empty())
    return localization::Localization::Shared().Get(EmptyRecieversKey);
  std::string line;
  // The marked ids are kept sorted by their text.
  for (const auto& id : popup->MarkedMembers) {
    // A marked id that is not among the members is left out of the line, though Marked still
    // counts it.
    auto member =
        std::find_if(_members.begin(), _members.end(), [&](const ClanMember& m) { return m.ID == id; });
    if (member == _members.end()) continue;
    line += (line.empty() ? "" : ", ") + DisplayName(*member);
  }
  // The dots are added after the cut, so a shortened line is three characters longer than the
  // limit.
  if (TextLength(line) > MaxRecieversSymbolCount) line = CutText(line, MaxRecieversSymbolCount) + "...";
  return line;
}

void ClanMailMessageTab::OnMarkedChanged() {
  // Runs after OnOk, after a reset and after a preselection; the send button, the loot rows and
  // the recipients line all depend on the marked set.
  RefreshSend();
  UpdateLoot();
  platform::SetText(_recipientsText, ui::UIHelper::Literal(RecipientsLine()));
}

LetterAttachments::Parts ClanMailMessageTab::AttachmentParts() {
  // The parts are put together for each call, so a field that is not set simply arrives as null.
  // The removal closure refreshes the rows itself, because Remove is given only the index.
  generic::Ref<ClanMailMessageTab> self(this);
  return {_lootRowPrefab, _lootRoot.Get(), _popup.Get(), [self](std::size_t index) {
            if (auto* tab = self.Get()) {
              tab->_attachments.Remove(index);
              tab->UpdateLoot();
            }
          }};
}

void ClanMailMessageTab::ShowLootAttach(const std::vector<std::shared_ptr<model::LootUIItemData>>& datas) {
  generic::Ref<ClanMailMessageTab> self(this);
  // The count comes back through AddLoot, which also refreshes the rows and raises LootAdded.
  _attachments.Offer(AttachmentParts(), datas, Marked(), [self](std::int32_t id, std::int64_t count) {
    if (auto* tab = self.Get()) tab->AddLoot(id, count);
  });
}

void ClanMailMessageTab::ShowLootCounter(std::int32_t id) {
  _attachments.ShowCounter(AttachmentParts(), id, Marked());
}

void ClanMailMessageTab::AddLoot(std::int32_t id, std::int64_t count) {
  // A refused addition changes nothing here: the rows are not refreshed, and LootAdded, which
  // leads the mediator to its trade warning, is not raised.
  if (!_attachments.Add(id, count)) return;
  UpdateLoot();
  LootAdded.Dispatch();
}

// Passes the current number of recipients along with the parts, so it must run after a change to
// either the loot or the marks.
void ClanMailMessageTab::UpdateLoot() { _attachments.Refresh(AttachmentParts(), Marked()); }

void ClanMailMessageTab::OnDestroy() {
  SendMessageClicked.Dispose();
  SendLootClicked.Dispose();
  LootAdded.Dispose();
}

void ClanMailMessageTab::Describe(platform::Fields<ClanMailMessageTab>& f) {
  using T = ClanMailMessageTab;
  f.Required("_recipientsPopup", &T::_recipientsPopup)
      .Optional("_attachLocked", &T::_attachLocked)
      .Optional("_attachEnabled", &T::_attachEnabled)
      .Optional("_recipientsText", &T::_recipientsText)
      .Optional("_charsLeft", &T::_charsLeft)
      .Required("_input", &T::_input)
      .Required("_lootRoot", &T::_lootRoot)
      .Required("_popup", &T::_popup)
      .Required("_lootRowPrefab", &T::_lootRowPrefab)
      .Required("_sendBtn", &T::_sendBtn)
      .Optional("_attachBtn", &T::_attachBtn)
      .Optional("_recipientsBtn", &T::_recipientsBtn);
}

// The screen.

void ClanMailUIView::OnInitialize() {
  if (auto* tab = _tab.Get()) {
    // Init runs before the node is switched on, so the tab's handlers and starting texts are in
    // place by the time it shows.
    tab->Init();
    tab->OwnerNode().SetActive(true);
  }
}

void ClanMailUIView::SetData(const Avatars& avatars, const std::vector<ClanMember>& data, Attaching attaching,
                             const std::vector<std::string>& recipientIds, const std::string& prevLetterId) {
  if (auto* tab = _tab.Get()) tab->SetData(avatars, data, attaching, recipientIds, prevLetterId);
}

void ClanMailUIView::Reset() {
  if (auto* tab = _tab.Get()) tab->Reset();
}

void ClanMailUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (!isActive)
    if (auto* tab = _tab.Get()) tab->HideAttachEnabled();
}

void ClanMailUIView::Describe(platform::Fields<ClanMailUIView>& f) {
  f.Required("_tab", &ClanMailUIView::_tab);
}

}  // namespace orvik::features::mail
