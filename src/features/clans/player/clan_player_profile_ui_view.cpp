/*
 * Fills a player's profile screen from one ClanPlayerProfileData and turns the clicks on it into
 * events. SetData is the way in: it closes the rank picker and the kick question, keeps the data,
 * then hands parts of it to the header, the clan block, the title and the Setup methods, which
 * show or hide their own sections. Clicks run the other way, from the buttons through the handlers
 * joined in Awake to this view's own events. Kicking takes two steps, the button opening a
 * question and only its confirmation going further. Widgets are reached through Refs that may be
 * empty, so a missing one is skipped.
 */
#include "features/clans/player/clan_player_profile_ui_view.h"

#include <fmt/format.h>

#include <utility>

#include "config/bank/bank_entries.h"
#include "config/battler/battler_entries.h"
#include "features/clans/player/clan_rank_picker.h"
#include "features/clans/player/player_profile_title.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/clans/profile/loot_rewards_helper.h"
#include "features/heroes/hero_cells.h"
#include "features/loot/loot_ui_item.h"
#include "generic/handlers/handler.h"
#include "generic/math/color.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "generic/time/time_span.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/avatar.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/picture_under_list.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::clans {

namespace {

using model::PlayerFlag;

// Adds or removes one click handler, doing nothing when the button is absent. Callers build the
// handler anew for the removal, so it must name the same object and method as the one that was
// added.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    // Removal works on the click list of the inner platform button, and there is nothing to do
    // when the wrapper has none.
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

// Accepts an empty Ref, which lets callers switch optional template nodes without a check of their
// own.
void Show(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

// Switches the whole node that owns the button, so the button disappears instead of merely turning
// inactive.
void ShowButton(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* l = label.Get()) l->SetText(std::move(text));
}

// The shared instance is fetched at each call and not kept, so texts are looked up in whatever it
// holds at that moment.
const localization::Localization& Texts() { return localization::Localization::Shared(); }

}  // namespace

// ---- header

void PlayerProfileUIHeader::Setup(const model::Player& player, const model::IAvatar* avatar,
                                  bool showLocation, bool ownProfile, bool editAvailable) {
  // Setup runs again for each player shown, while the logo needs its Initialize just once and
  // before the first UpdateLogo further down.
  if (!_initialized) {
    _initialized = true;
    if (ui::ClanLogoImage* logo = _clanLogo.Get()) logo->Initialize();
  }
  // Rank is compared here whether or not the player has a clan; the portrait gets only the
  // resulting yes or no.
  if (ui::PlayerPortrait* portrait = _portrait.Get())
    portrait->Setup(avatar, player.Rank == model::ClanRank::Leader, ownProfile);
  const bool npc = player.PlayerType == PlayerFlag::Npc;
  // An NPC has no country line even if the caller asks for one. The changed flag then decides both
  // the flag and which of the two name labels is used.
  showLocation = showLocation && !npc;
  const std::string name = ui::UIHelper::ShownPlayerName(player.Name, player.PlayerType);
  // The name goes into exactly one of two labels, and the other is emptied and disabled. With the
  // location shown it is _playerNameText; without it, as for an NPC, it is _npcNameText. Both
  // branches must follow the same flag, or the name would appear twice or not at all.
  if (platform::Label* text = _playerNameText.Get()) {
    text->SetText(showLocation ? name : std::string());
    text->SetEnabled(showLocation);
  }
  if (platform::Label* text = _npcNameText.Get()) {
    text->SetText(showLocation ? std::string() : name);
    text->SetEnabled(!showLocation);
  }
  // Only the player's own profile opens the editor.
  ShowButton(_editButton, ownProfile && !npc && editAvailable);
  // The root is optional in the template, so the flag sprite below is set under its own check of
  // the same condition.
  Show(_countryRoot, showLocation);
  if (showLocation)
    if (gui::ImageBind* flag = _playerFlag.Get())
      flag->SetSpriteName(player.Location.empty() ? "WOR" : player.Location);
  SetText(_clanName, player.Clan ? ui::UIHelper::FormattedClanName(&*player.Clan, false) : std::string());
  // The logo is updated for a player without a clan too; otherwise a reused header would keep the
  // logo of the player shown before.
  if (ui::ClanLogoImage* logo = _clanLogo.Get()) {
    if (player.Clan) {
      logo->UpdateLogo(player.Clan->Logo, player.Clan->Privacy);
    } else {
      logo->UpdateLogo(std::nullopt, model::ClanPrivacy::Unknown);
    }
  }
  // Without a clan the button stays visible but can't be pressed, as there is no clan to open.
  if (gui::ActionButton* button = _clanButton.Get()) button->SetInteractable(player.Clan.has_value());
}

// Handed out so that the view can subscribe its own handlers in Please. The result may be null.
gui::ActionButton* PlayerProfileUIHeader::ClanButton() const { return _clanButton.Get(); }
gui::ActionButton* PlayerProfileUIHeader::EditButton() const { return _editButton.Get(); }

// Ties the template's field names to the members. The strings are separate from the member names,
// so renaming one side does not rename the other.
void PlayerProfileUIHeader::Describe(platform::Fields<PlayerProfileUIHeader>& f) {
  f.Required("_playerNameText", &PlayerProfileUIHeader::_playerNameText)
      .Required("_npcNameText", &PlayerProfileUIHeader::_npcNameText)
      .Required("_editButton", &PlayerProfileUIHeader::_editButton)
      .Optional("_countryRoot", &PlayerProfileUIHeader::_countryRoot)
      .Required("_playerFlag", &PlayerProfileUIHeader::_playerFlag)
      .Required("_portrait", &PlayerProfileUIHeader::_portrait)
      .Required("_clanName", &PlayerProfileUIHeader::_clanName)
      .Required("_clanLogo", &PlayerProfileUIHeader::_clanLogo)
      .Required("_clanButton", &PlayerProfileUIHeader::_clanButton);
}

// ---- clan block

void PlayerProfileUIClanData::Awake() {
  // Each handler added here has its counterpart in OnDestroy; a new button has to be entered in
  // both.
  Listen(_kickButton, true, generic::Handler<>(this, &PlayerProfileUIClanData::OnKick));
  Listen(_inviteButton, true, generic::Handler<>(this, &PlayerProfileUIClanData::OnInvite));
  Listen(_promoteButton, true, generic::Handler<>(this, &PlayerProfileUIClanData::OnPromote));
}

void PlayerProfileUIClanData::OnDestroy() {
  Listen(_kickButton, false, generic::Handler<>(this, &PlayerProfileUIClanData::OnKick));
  Listen(_inviteButton, false, generic::Handler<>(this, &PlayerProfileUIClanData::OnInvite));
  Listen(_promoteButton, false, generic::Handler<>(this, &PlayerProfileUIClanData::OnPromote));
}

// The own profile overrules the three flags, so a player is never offered to kick, invite or
// promote themselves. For example, KickButtonActive set together with OwnProfile still gives a
// hidden kick button.
void PlayerProfileUIClanData::SetupButtons(const ClanPlayerProfileData& data) {
  const bool kick = !data.OwnProfile && data.KickButtonActive;
  const bool invite = !data.OwnProfile && data.InviteButtonActive;
  const bool promote = !data.OwnProfile && data.PromoteButtonActive;
  ShowButton(_kickButton, kick);
  ShowButton(_inviteButton, invite);
  ShowButton(_promoteButton, promote);
  // A row with none of the managers' buttons would leave an empty band in the column.
  if (gui::ActionButton* button = _kickButton.Get())
    if (platform::Node* row = button->OwnerNode().Parent()) row->SetActive(kick || invite || promote);
}

// Fills the line that holds either the last entrance or the realm name, and the days spent in the
// clan. A deleted player gets neither, because the parent rows of both labels are switched off.
void PlayerProfileUIClanData::SetupTimers(bool showOnline, generic::DateTime currentTime,
                                          const model::Player& player,
                                          const std::optional<std::string>& realm) {
  const bool deleted = player.PlayerType == PlayerFlag::Deleted;
  // The text must be set before the row is switched, since the row's visibility is read back from
  // the label.
  if (platform::Label* online = _onlineTimeText.Get()) {
    if (showOnline) {
      online->SetText(ClansPlayerUIItem::GetOnlineText(player.LastOnlineTime, currentTime));
    } else {
      // The realm name stands in only when the online time may not be shown. An absent or blank
      // name becomes an empty string, which hides the row.
      online->SetText(realm && !generic::IsBlank(*realm) ? *realm : std::string());
    }
    // An empty line (neither the last entrance nor another realm to name) takes no room either.
    if (platform::Node* parent = online->OwnerNode().Parent())
      parent->SetActive(!deleted && !online->Text().empty());
  }
  if (platform::Label* days = _daysInClan.Get()) {
    // The parent is switched and not the label, so that whatever shares the row goes with it.
    if (platform::Node* parent = days->OwnerNode().Parent()) parent->SetActive(!deleted);
    days->SetText(
        Texts().Format(DaysInClanKey, {std::to_string((currentTime - player.ClanMemberSince).Days())}));
  }
}

// Without a clan the root is hidden and the old texts are left as they were; they are written
// again before a later clan is seen, within the same call.
void PlayerProfileUIClanData::SetupClan(const model::Player& player) {
  Show(_root, player.Clan.has_value());
  if (!player.Clan) return;
  SetText(_clanNameText,
          Texts().Get(ClanKey) + " " + Colorize(ui::UIHelper::FormattedClanName(&*player.Clan, true)));
  // The newbie mark is added before colouring, so it takes the same colour as the rank. A newbie's
  // line reads as the rank label, a space, then the rank followed by the mark in brackets.
  std::string rank = ui::UIHelper::GetLocalizedClanRank(player.Rank);
  if (player.ClanNewbie) rank += " (" + Texts().Get(NewbieKey) + ")";
  SetText(_clanRoleText, Texts().Get(RankKey) + " " + Colorize(rank));
}

// Wraps the value in a rich text colour tag built from _textColor. The value is put in as it is,
// without escaping, so tags inside it would be read by a label that understands them.
std::string PlayerProfileUIClanData::Colorize(const std::string& value) const {
  return "<color=#" + generic::color_utils::ColorToHex(_textColor) + ">" + value + "</color>";
}

// Only the colour is optional; a template may leave it out and the member keeps its own default.
void PlayerProfileUIClanData::Describe(platform::Fields<PlayerProfileUIClanData>& f) {
  f.Required("_root", &PlayerProfileUIClanData::_root)
      .Required("_clanNameText", &PlayerProfileUIClanData::_clanNameText)
      .Required("_clanRoleText", &PlayerProfileUIClanData::_clanRoleText)
      .Optional("_textColor", &PlayerProfileUIClanData::_textColor)
      .Required("_kickButton", &PlayerProfileUIClanData::_kickButton)
      .Required("_inviteButton", &PlayerProfileUIClanData::_inviteButton)
      .Required("_promoteButton", &PlayerProfileUIClanData::_promoteButton)
      .Required("_onlineTimeText", &PlayerProfileUIClanData::_onlineTimeText)
      .Required("_daysInClan", &PlayerProfileUIClanData::_daysInClan);
}

// ---- kick confirmation

void ClanProfileKickPopup::Awake() {
  Listen(_btnOk, true, generic::Handler<>(this, &ClanProfileKickPopup::OnOk));
  Listen(_btnBack, true, generic::Handler<>(this, &ClanProfileKickPopup::Hide));
}

// Takes off the same two handlers that Awake put on, the second being Hide itself, with no
// separate method for the back button.
void ClanProfileKickPopup::OnDestroy() {
  Listen(_btnOk, false, generic::Handler<>(this, &ClanProfileKickPopup::OnOk));
  Listen(_btnBack, false, generic::Handler<>(this, &ClanProfileKickPopup::Hide));
}

// The text is written before the content is switched on, so the question never appears with the
// name from an earlier use.
void ClanProfileKickPopup::Show(const std::string& text) {
  SetText(_text, text);
  if (platform::Node* content = _content.Get()) content->SetActive(true);
}

// Switches the content node only and may be called when it is already hidden, as SetData does on
// each refresh.
void ClanProfileKickPopup::Hide() {
  if (platform::Node* content = _content.Get()) content->SetActive(false);
}

// The node itself is the only record of the state, so there is no flag to keep in step. A missing
// node counts as not shown.
bool ClanProfileKickPopup::IsShown() const {
  platform::Node* content = _content.Get();
  return content != nullptr && content->ActiveSelf();
}

void ClanProfileKickPopup::Describe(platform::Fields<ClanProfileKickPopup>& f) {
  f.Required("_content", &ClanProfileKickPopup::_content)
      .Required("_text", &ClanProfileKickPopup::_text)
      .Required("_btnOk", &ClanProfileKickPopup::_btnOk)
      .Required("_btnBack", &ClanProfileKickPopup::_btnBack);
}

// ---- the screen

void ClanPlayerProfileUIView::Awake() { Please(true); }

// The view drops its own subscriptions first and only then lets the base class tear down.
void ClanPlayerProfileUIView::OnDestroy() {
  Please(false);
  ui::InteractableView::OnDestroy();
}

// One method serves both directions, with Awake passing true and OnDestroy false, so the two lists
// of handlers can't drift apart. Header, clan block, popup and title are separate components, and
// each is skipped when absent.
void ClanPlayerProfileUIView::Please(bool subscribe) {
  if (PlayerProfileUIHeader* header = _profileHeader.Get()) {
    // The header gives a bare pointer, so it is wrapped in a Ref again to suit Listen.
    if (gui::ActionButton* clan = header->ClanButton())
      Listen(generic::Ref<gui::ActionButton>(clan), subscribe,
             generic::Handler<>(this, &ClanPlayerProfileUIView::OnClanButton));
    if (gui::ActionButton* edit = header->EditButton())
      Listen(generic::Ref<gui::ActionButton>(edit), subscribe,
             generic::Handler<>(this, &ClanPlayerProfileUIView::OnEditButton));
  }
  Listen(_sendMsgBtn, subscribe, generic::Handler<>(this, &ClanPlayerProfileUIView::OnMessageButton));
  Listen(_blockBtn, subscribe, generic::Handler<>(this, &ClanPlayerProfileUIView::OnBlockButton));
  Listen(_battlerLogButton, subscribe, generic::Handler<>(this, &ClanPlayerProfileUIView::OnBattleLogButton));
  Listen(_trainBtlBtn, subscribe, generic::Handler<>(this, &ClanPlayerProfileUIView::OnTrainButton));
  if (PlayerProfileUIClanData* clan = _clanGroup.Get()) {
    // The clan block handles its own buttons and reports through these events. The kick event
    // leads to OnKickButton, which merely asks; the popup's OnKick, joined below, leads to
    // OnKickConfirmed.
    clan->KickButtonClicked.Please(subscribe, this, &ClanPlayerProfileUIView::OnKickButton);
    clan->InviteButtonClicked.Please(subscribe, this, &ClanPlayerProfileUIView::OnInviteButton);
    clan->PromoteButtonClicked.Please(subscribe, this, &ClanPlayerProfileUIView::OnPromoteButton);
  }
  if (ClanProfileKickPopup* kick = _kickPopup.Get())
    kick->OnKick.Please(subscribe, this, &ClanPlayerProfileUIView::OnKickConfirmed);
  if (PlayerProfileUITitle* title = _playerTitle.Get())
    title->OnAwardClick.Please(subscribe, this, &ClanPlayerProfileUIView::OnAwardTitle);
}

void ClanPlayerProfileUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // Scrolling follows the view's state, so the list can't be dragged while the view is switched
  // off.
  if (platform::ScrollRect* scroll = _scroller.Get()) scroll->SetEnabled(isActive);
}

// May be null if the template gives no picker, so callers have to check.
ClanPlayerProfileChangeRankUISubview* ClanPlayerProfileUIView::SelectRankSubview() const {
  return _selectRankSubview.Get();
}

ClanProfileKickPopup* ClanPlayerProfileUIView::KickPopup() const { return _kickPopup.Get(); }

// _clanId is written by SetData and is empty for a player without a clan; a click then sends
// nothing.
void ClanPlayerProfileUIView::OnClanButton() {
  if (_clanId && !_clanId->empty()) ViewClan.Dispatch(*_clanId);
}

// The name comes from the data kept by the last SetData, in the same shown form as in the header.
// Before any data has arrived the name is empty.
void ClanPlayerProfileUIView::OnKickButton() {
  const std::string name = _data.Player
                               ? ui::UIHelper::ShownPlayerName(_data.Player->Name, _data.Player->PlayerType)
                               : std::string();
  if (ClanProfileKickPopup* kick = _kickPopup.Get()) kick->Show(Texts().Format(KickConfirmationKey, {name}));
}

// Shows the given player, or refreshes the one already shown. Without a player the open subviews
// are still closed, but the kept data and the sections stay as they were.
void ClanPlayerProfileUIView::SetData(ClanPlayerProfileData data) {
  // Both subviews ask about the player shown until now. Left open, their answer could be taken for
  // the new one.
  if (auto* picker = _selectRankSubview.Get()) picker->Hide();
  if (ClanProfileKickPopup* kick = _kickPopup.Get()) kick->Hide();
  if (!data.Player) return;
  // This reference is still used after data is moved into _data, so it relies on Player being a
  // pointer: the move passes on the pointer while the player stays in place.
  const model::Player& player = *data.Player;
  // Must be compared before _playerId is overwritten on the next line, or the player would always
  // seem unchanged and the scroll position would never be reset.
  const bool playerChanged = player.ID != _playerId;
  _playerId = player.ID;
  _data = std::move(data);

  if (PlayerProfileUIHeader* header = _profileHeader.Get())
    header->Setup(player, _data.Avatar.get(), _data.ShowLocation, _data.OwnProfile, _data.EditAvailable);
  if (ui::PictureUnderList* under = _underContent.Get()) under->SetWanted(true);
  SetText(_titleText, Texts().Get(_data.OwnProfile ? OwnProfileTitleKey : OtherProfileTitleKey));
  // The presence of Realm marks a player from another realm; its text is needed only by
  // SetupTimers. Letters, the battle log and training battles are all withheld in that case.
  const bool otherRealm = _data.Realm.has_value();
  // NPCs and deleted players share one flag that closes the letter group, heroes, VIP status,
  // statistics, rewards, badges and the battler block. The chess block does not depend on it,
  // being governed by its own data.
  const bool hide = player.PlayerType == PlayerFlag::Npc || player.PlayerType == PlayerFlag::Deleted;

  Show(_sendMsgGroup, !hide && !_data.OwnProfile && !otherRealm);
  // Icon and caption show what a click will do and not the present state, so a blacklisted player
  // gets the unblock pair.
  if (gui::ImageBind* icon = _blockBtnIcon.Get())
    icon->SetSpriteName(player.Blacklisted ? "chat_button_not_ignored" : "chat_button_ignored");
  SetText(_blockBtnText,
          Texts().Get(player.Blacklisted ? "CLAN_PLAYER_PROFILE_UNBLOCK" : "CLAN_PLAYER_PROFILE_BLOCK"));

  SetupChess(_data.Chess);
  SetupBestHeroes(_data.BestHeroes, hide);
  SetupVipStatus(player, _data.VipInfo.get(), hide);
  // The clan's influence and science lines are not shown on a player's profile.
  SetupClanStats(0, 0, true);
  SetupPlayerStats(player, _data.MaxReachedLevel, hide);
  if (PlayerProfileUIClanData* clan = _clanGroup.Get()) {
    // The clock is a function that may be unset, hence the check before the call and the minimum
    // date in its place.
    const generic::DateTime now = _data.CurrentTime ? _data.CurrentTime() : generic::DateTime::MinValue();
    clan->SetupTimers(_data.ShowOnline, now, player, _data.Realm);
    clan->SetupButtons(_data);
    clan->SetupClan(player);
  }
  // Cleared when there is no clan, so that the clan button can't open the clan of the player shown
  // before.
  _clanId = player.Clan ? std::optional<std::string>(player.Clan->ID) : std::nullopt;
  SetupRewards(_data.Medals, hide);
  SetupBadges(_data.Badges, hide);
  SetupBattler(player, _data.BattlerLeagueEntry.get(), hide, otherRealm);
  if (PlayerProfileUITitle* title = _playerTitle.Get()) {
    // The time function goes in before Setup, so the title already has its clock when it is
    // filled.
    title->SetTimerFunction(_data.CurrentTime);
    title->Setup(_data.Title, _data.CanShowTitle);
  }
  Show(_deletedRoot, player.PlayerType == PlayerFlag::Deleted);
  ShowButton(_trainBtlBtn, !otherRealm && player.HasDefence);
  // Another player starts at the top; the same one, refreshed, keeps where the reader was.
  if (playerChanged)
    if (platform::ScrollRect* scroll = _scroller.Get()) scroll->SetNormalizedPosition({0, 1});
}

// The block depends on the data alone: no chess data means a hidden root and no further work.
void ClanPlayerProfileUIView::SetupChess(const std::optional<ClanPlayerProfileChessData>& chess) {
  Show(_chessRoot, chess.has_value());
  if (!chess) return;
  if (gui::ImageBind* icon = _chessIcon.Get()) icon->SetSpriteName(chess->Icon);
  SetText(_chessTitle, chess->Title);
  SetText(_chessSeason, chess->SeasonTitle);
  SetText(_chessScore, generic::BigNumber::Grouped(static_cast<double>(chess->Score)));
  SetText(_chessReachedScore, generic::BigNumber::Grouped(static_cast<double>(chess->ScoreReached)));
}

// Fills a fixed row of portrait slots in the order of the list. With three slots and two heroes,
// the third slot is switched off; heroes beyond the last slot are not shown.
void ClanPlayerProfileUIView::SetupBestHeroes(
    const std::vector<std::pair<std::shared_ptr<const model::HeroInfo>, model::HeroFrameData>>& heroes,
    bool hide) {
  Show(_bestHeroRoot, !hide && !heroes.empty());
  // Only hide ends the work early. An empty list still runs the loop, which switches off slots
  // left over from the previous player.
  if (hide) return;
  for (std::size_t i = 0; i < _bestHeroesPortraits.size(); ++i) {
    heroes::HeroPortrait* portrait = _bestHeroesPortraits[i].Get();
    // The labels are a separate list that may be shorter than the portraits, so the index is
    // checked before use.
    platform::Label* dps = i < _bestHeroesDps.size() ? _bestHeroesDps[i].Get() : nullptr;
    // An entry with a null hero leaves its slot off, and the heroes after it do not move up.
    const bool used = i < heroes.size() && heroes[i].first;
    if (portrait != nullptr) {
      portrait->OwnerNode().SetActive(used);
      if (used) portrait->SetHero(heroes[i].first->ID(), heroes[i].second);
    }
    if (dps == nullptr) continue;
    if (platform::Node* parent = dps->OwnerNode().Parent()) parent->SetActive(used);
    if (used) dps->SetText(generic::BigNumber::ShortenToString(heroes[i].first->CurrentMainStat, false));
  }
}

void ClanPlayerProfileUIView::SetupClanStats(std::int64_t influence, std::int64_t science, bool hide) {
  Show(_scinfGroup, !hide);
  if (hide) return;
  SetText(_influenceText, generic::BigNumber::Grouped(static_cast<double>(influence)));
  SetText(_scienceText, generic::BigNumber::Grouped(static_cast<double>(science)));
}

void ClanPlayerProfileUIView::SetupVipStatus(const model::Player& player,
                                             const config::VipAccountEntry* entry, bool hide) {
  // Without an entry there is no name or icon to read, so the section is hidden before entry is
  // touched. With one, a VipStatus below 1 still hides it.
  if (entry == nullptr) {
    Show(_vipStatusRoot, false);
    return;
  }
  Show(_vipStatusRoot, player.VipStatus >= 1 && !hide);
  SetText(_vipStatusText, Texts().Get(entry->NameID));
  if (gui::ImageBind* image = _vipStatusImage.Get()) image->SetSpriteName(entry->IconID);
}

// Writes the wins followed by their share of the battles, with one decimal. For example, 45 won of
// 60 gives 45 / 60 * 100, shown as 45 (75.0%).
std::string ClanPlayerProfileUIView::PvpText(std::int32_t won, std::int32_t fought) {
  // No battles gives a share of 0.0, which avoids dividing by zero. The casts come before the
  // division, as whole numbers would turn 45 / 60 into 0.
  const float share = fought < 1 ? 0.0F : static_cast<float>(won) / static_cast<float>(fought) * 100.0F;
  return fmt::format("{} ({:.1f}%)", generic::BigNumber::Grouped(static_cast<double>(won)), share);
}

void ClanPlayerProfileUIView::SetupPlayerStats(const model::Player& player, std::int32_t maxLevel,
                                               bool hide) {
  Show(_statsGroupRoot, !hide);
  if (hide) return;
  SetText(_maxLevelText, generic::BigNumber::Grouped(static_cast<double>(maxLevel)));
  SetText(_restartsText, generic::BigNumber::Grouped(static_cast<double>(player.AscensionCount)));
  SetText(_pvpBattlesWonText, PvpText(player.PVPBattlesWon, player.PVPBattlesFought));
}

// Medals and badges share the prefab and the updating helper but keep separate item lists and
// roots, so neither touches the other's items.
void ClanPlayerProfileUIView::SetupRewards(const std::vector<std::shared_ptr<model::LootUIItemData>>& list,
                                           bool hide) {
  Show(_rewardsRoot, !hide && !list.empty());
  platform::Node* root = _lootRewardsRoot.Get();
  // An empty list passes this check on purpose of the update: the helper is still called with it,
  // while the section itself is hidden above.
  if (hide || root == nullptr || !_lootItemPrefab) return;
  // The callback keeps a Ref and not a bare this, and looks the view up at each click. If the view
  // can't be found, the click is dropped.
  generic::Ref<ClanPlayerProfileUIView> self(this);
  UpdateLootRewardsList(list, _lootRewards, _lootItemPrefab, *root, [self](std::int32_t id) {
    if (auto* view = self.Get()) view->LootRewardClicked.Dispatch(id);
  });
}

void ClanPlayerProfileUIView::SetupBadges(const std::vector<std::shared_ptr<model::LootUIItemData>>& list,
                                          bool hide) {
  Show(_badgesRoot, !hide && !list.empty());
  platform::Node* root = _lootBadgesRoot.Get();
  if (hide || root == nullptr || !_lootItemPrefab) return;
  generic::Ref<ClanPlayerProfileUIView> self(this);
  // Same course as for the medals, but the id goes out through BadgeClicked, so the receiver can
  // tell the two lists apart.
  UpdateLootRewardsList(list, _lootBadges, _lootItemPrefab, *root, [self](std::int32_t id) {
    if (auto* view = self.Get()) view->BadgeClicked.Dispatch(id);
  });
}

// SetData passes its hide flag as isNpc, so the block is closed for deleted players as well as for
// NPCs.
void ClanPlayerProfileUIView::SetupBattler(const model::Player& player,
                                           const config::BattlerLeagueEntry* league, bool isNpc,
                                           bool otherRealm) {
  // All four conditions are needed: the league entry gives name and icon, the player's own league
  // info gives place and points, and a LeagueId of 0 or less counts as no league. The lines below
  // read both without further checks.
  const bool shown =
      league != nullptr && !isNpc && player.BattlerLeagueInfo && player.BattlerLeagueInfo->LeagueId > 0;
  Show(_battlerRoot, shown);
  if (!shown) return;
  if (gui::ImageBind* icon = _battlerCurrentLeagueIcon.Get()) icon->SetSpriteName(league->IconID);
  // Two lines in one label: the text found under the name key with the short suffix, then the text
  // under the plain key.
  SetText(_battlerCurrentLeagueName,
          Texts().Get(league->NameID + std::string(config::BattlerLeagueEntry::ShortSuffix)) + "\n" +
              Texts().Get(league->NameID));
  SetText(_battlerCurrentPlace, std::to_string(player.BattlerLeagueInfo->Rank));
  SetText(_battlerCurrentRating,
          generic::BigNumber::Grouped(static_cast<double>(player.BattlerLeagueInfo->Points)));
  // The league itself is shown for players of other realms too; only the button for the battle log
  // is withheld.
  ShowButton(_battlerLogButton, !otherRealm);
}

// The members named as optional here are used only through the null-checking helpers or an
// explicit check. A new optional one has to be treated the same way.
void ClanPlayerProfileUIView::Describe(platform::Fields<ClanPlayerProfileUIView>& f) {
  f.Required("_titleText", &ClanPlayerProfileUIView::_titleText)
      .Required("_profileHeader", &ClanPlayerProfileUIView::_profileHeader)
      .Required("_scroller", &ClanPlayerProfileUIView::_scroller)
      .Required("_sendMsgGroup", &ClanPlayerProfileUIView::_sendMsgGroup)
      .Required("_sendMsgBtn", &ClanPlayerProfileUIView::_sendMsgBtn)
      .Required("_blockBtn", &ClanPlayerProfileUIView::_blockBtn)
      .Required("_blockBtnIcon", &ClanPlayerProfileUIView::_blockBtnIcon)
      .Required("_blockBtnText", &ClanPlayerProfileUIView::_blockBtnText)
      .Required("_clanGroup", &ClanPlayerProfileUIView::_clanGroup)
      .Required("_scinfGroup", &ClanPlayerProfileUIView::_scinfGroup)
      .Required("_influenceText", &ClanPlayerProfileUIView::_influenceText)
      .Required("_scienceText", &ClanPlayerProfileUIView::_scienceText)
      .Required("_bestHeroRoot", &ClanPlayerProfileUIView::_bestHeroRoot)
      .Required("_bestHeroesPortraits", &ClanPlayerProfileUIView::_bestHeroesPortraits)
      .Required("_bestHeroesDps", &ClanPlayerProfileUIView::_bestHeroesDps)
      .Optional("_chessRoot", &ClanPlayerProfileUIView::_chessRoot)
      .Optional("_chessTitle", &ClanPlayerProfileUIView::_chessTitle)
      .Optional("_chessIcon", &ClanPlayerProfileUIView::_chessIcon)
      .Optional("_chessSeason", &ClanPlayerProfileUIView::_chessSeason)
      .Optional("_chessScore", &ClanPlayerProfileUIView::_chessScore)
      .Optional("_chessReachedScore", &ClanPlayerProfileUIView::_chessReachedScore)
      .Required("_vipStatusRoot", &ClanPlayerProfileUIView::_vipStatusRoot)
      .Required("_vipStatusImage", &ClanPlayerProfileUIView::_vipStatusImage)
      .Required("_vipStatusText", &ClanPlayerProfileUIView::_vipStatusText)
      .Required("_statsGroupRoot", &ClanPlayerProfileUIView::_statsGroupRoot)
      .Required("_maxLevelText", &ClanPlayerProfileUIView::_maxLevelText)
      .Required("_restartsText", &ClanPlayerProfileUIView::_restartsText)
      .Required("_pvpBattlesWonText", &ClanPlayerProfileUIView::_pvpBattlesWonText)
      .Required("_rewardsRoot", &ClanPlayerProfileUIView::_rewardsRoot)
      .Required("_lootRewardsRoot", &ClanPlayerProfileUIView::_lootRewardsRoot)
      .Required("_badgesRoot", &ClanPlayerProfileUIView::_badgesRoot)
      .Required("_lootBadgesRoot", &ClanPlayerProfileUIView::_lootBadgesRoot)
      .Required("_lootItemPrefab", &ClanPlayerProfileUIView::_lootItemPrefab)
      .Required("_battlerRoot", &ClanPlayerProfileUIView::_battlerRoot)
      .Required("_battlerCurrentPlace", &ClanPlayerProfileUIView::_battlerCurrentPlace)
      .Required("_battlerCurrentRating", &ClanPlayerProfileUIView::_battlerCurrentRating)
      .Required("_battlerCurrentLeagueIcon", &ClanPlayerProfileUIView::_battlerCurrentLeagueIcon)
      .Required("_battlerCurrentLeagueName", &ClanPlayerProfileUIView::_battlerCurrentLeagueName)
      .Optional("_battlerLogButton", &ClanPlayerProfileUIView::_battlerLogButton)
      .Optional("_trainBtlBtn", &ClanPlayerProfileUIView::_trainBtlBtn)
      .Optional("_deletedRoot", &ClanPlayerProfileUIView::_deletedRoot)
      .Required("_selectRankSubview", &ClanPlayerProfileUIView::_selectRankSubview)
      .Required("_kickPopup", &ClanPlayerProfileUIView::_kickPopup)
      .Required("_playerTitle", &ClanPlayerProfileUIView::_playerTitle)
      .Optional("_underContent", &ClanPlayerProfileUIView::_underContent);
}

}  // namespace orvik::features::clans
