/*
 * Fills one shared panel for whichever realm entity Show is given, and keeps its height fitted to
 * its content. Show stores the arguments in _args first, and the kind tests, Owner, LeaderText and
 * CanSend all read from there, so they describe nothing before the first Show or after Hide.
 * Clicks travel the other way: Awake wires the buttons, the portraits and the status block to the
 * panel's own events, and the listeners decide what follows. FollowLayout works apart from Show
 * and reacts to what Show left visible, above all whether the send button or its warning is on.
 */
#include "features/realms/castles/castle_root.h"

#include <algorithm>
#include <cmath>

#include "config/royal_hunt/lair_entries.h"
#include "features/realms/castles/castle_widgets.h"
#include "features/realms/castles/clan_battle_status.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entity_extensions.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::realms {

namespace {

localization::Localization& Texts() { return localization::Localization::Shared(); }
std::string Lookup(std::string_view key) { return Texts().GetOrKey(key); }

// One set of localization keys for a kind of entity. Of each pair, the "Ours" key is used when the
// viewer's clan owns the entity and the plain one otherwise. The sets below are filled by position
// and the fields share one type, so a field that is added or moved must be matched in each set by
// hand.
struct KindTexts {
  std::string_view description, enemy, enemyOurs, ally, allyOurs, none;
};

constexpr KindTexts kMainCastle{"CASTLE_BATTLE_DESC",
                                "CASTLE_STATUS_ENEMY",
                                "CASTLE_SECOND_STATUS_CAPTURED_ALLY",
                                "CASTLE_SECOND_STATUS_CAPTURED_ENEMY",
                                "CASTLE_STATUS_ALLY",
                                "CASTLE_STATUS_NONE"};
constexpr KindTexts kOutpost{"CASTLE_SECOND_BATTLE_DESC",       "CASTLE_SECOND_STATUS_ENEMY",
                             "CASTLE_SECOND_STATUS_KING_ENEMY", "CASTLE_SECOND_STATUS_ALLY",
                             "CASTLE_SECOND_STATUS_KING_ALLY",  "CASTLE_SECOND_STATUS_NONE"};
// The description is empty because Show takes a lair's text from its config entry. Each side's key
// is given twice, so the wording does not change with the lair's owner.
constexpr KindTexts kLair{"",
                          "ROYAL_HUNT_LAIR_INFO_STATUS_ENEMY",
                          "ROYAL_HUNT_LAIR_INFO_STATUS_ENEMY",
                          "ROYAL_HUNT_LAIR_INFO_STATUS_ALLY",
                          "ROYAL_HUNT_LAIR_INFO_STATUS_ALLY",
                          "ROYAL_HUNT_LAIR_INFO_STATUS_NONE"};
// Show looks these keys up as they are, without filling in an owner's name as it does for the
// other sets.
constexpr KindTexts kMine{"CLAN_MINE_DESC",        "CLAN_MINE_STATUS_ENEMY", "CLAN_MINE_STATUS_ENEMY",
                          "CLAN_MINE_STATUS_ALLY", "CLAN_MINE_STATUS_ALLY",  "CLAN_MINE_STATUS_NONE"};

}  // namespace

// Null both when there is no owner side and when the side carries no clan data. The result points
// into stored data, so do not keep it across Show or Hide, which replace or drop _args.data.
const model::ClanBaseData* CastlesUICastleRoot::Owner() const {
  const model::RealmSide* side = model::RealmEntityDataExtensions::OwnerSide(_args.data.get());
  return side && side->Data ? &*side->Data : nullptr;
}

// The four kind tests are false without an entity, so code guarded by one of them may dereference
// _args.data unchecked.
bool CastlesUICastleRoot::IsDarkCastle() const { return _args.data && _args.data->Id.IsMainDarkCastle(); }
bool CastlesUICastleRoot::IsAvanpost() const { return _args.data && _args.data->Id.IsAvanpost(); }
bool CastlesUICastleRoot::IsLair() const { return _args.data && _args.data->Id.IsLair(); }
bool CastlesUICastleRoot::IsClanMine() const { return _args.data && _args.data->Id.IsClanMine(); }

// A missing leader and a name that formats to blank both give "...", so callers do not have to
// handle an empty string.
std::string CastlesUICastleRoot::LeaderText() const {
  if (!_args.leader) return "...";
  std::string name = ui::UIHelper::FormattedPlayerName(_args.leader->Name, _args.leader->PlayerType);
  return generic::IsBlank(name) ? "..." : name;
}

bool CastlesUICastleRoot::CanSend() const {
  const model::RealmEntityData* data = _args.data.get();
  if (data == nullptr) return false;
  const bool ours = data->OwnerId.value_or(std::string()) == _args.selfClanId;
  if (IsAvanpost() || IsClanMine()) return true;
  if (IsDarkCastle()) {
    // The player's own castle, or one with no castle details, needs no further test.
    if (ours || !data->DarkCastleAddition) return true;
    const auto& dependencies = data->DarkCastleAddition->Dependencies;
    // Another clan's main castle opens only when every dependency is captured: with three of them
    // and two captured this is false. An empty list gives true, as all_of holds for an empty
    // range.
    return std::all_of(dependencies.begin(), dependencies.end(),
                       [](const model::CastleDependency& d) { return d.Captured; });
  }
  // Only the presence of a shield counts here, not its time, so a shield that has run out must be
  // passed as none for a foreign lair to open.
  if (IsLair()) return ours || !_args.shield;
  return false;
}

void CastlesUICastleRoot::Show(ShowArgs args) {
  _args = std::move(args);
  const model::RealmEntityData* data = _args.data.get();
  if (ClanBattleStatus* statuses = _statuses.Get()) statuses->Init(_args.timer);
  platform::SetActive(_root, true);

  std::string title;
  if (IsAvanpost())
    title = Lookup("CASTLE_SECOND_BATTLE_TITLE");
  else if (IsDarkCastle())
    title = Lookup("CASTLE_BATTLE_TITLE");
  else if (IsClanMine())
    title = Lookup("CLAN_MINE_TITLE");
  else if (IsLair())
    title = _args.lairEntry ? Lookup(_args.lairEntry->NameID) : std::string();
  platform::SetText(_title, title);

  const model::ClanBaseData* owner = Owner();
  // Updated without an owner too, so that a panel reused for an unowned entity does not keep the
  // previous clan's logo.
  if (ui::ClanLogoImage* logo = _ownerLogo.Get())
    logo->UpdateLogo(owner ? owner->Logo : std::nullopt,
                     owner ? std::optional(owner->Privacy) : std::nullopt);
  if (platform::Button* button = _ownerLogoButton.Get()) button->SetInteractable(owner != nullptr);
  platform::SetText(_ownerName, ui::UIHelper::FormattedClanName(owner, true));
  platform::SetText(_leaderName, LeaderText());
  // A mine and a lair are shown with no leader at all: their panel leaves the leader's line out
  // rather than show "..." under the clan's name.
  if (platform::Label* leader = _leaderName.Get())
    leader->OwnerNode().SetActive(_args.leader.has_value() || !(IsClanMine() || IsLair()));
  platform::SetText(_levelText, std::to_string(_args.level));

  if (PlayerPortraitsList* members = _members.Get()) {
    // For a null or empty list the whole row is hidden and Setup is skipped; the old portraits
    // stay in it unseen until the next list arrives.
    const bool any = _args.players && !_args.players->empty();
    members->OwnerNode().SetActive(any);
    if (any) members->Setup(_args.players.get());
  }

  // The blank test keeps a viewer without a clan from counting as an owner. An absent OwnerId
  // equals no string, so an unowned entity is not ours either.
  const bool ours = !generic::IsBlank(_args.selfClanId) && data && data->OwnerId == _args.selfClanId;
  const KindTexts* kind = IsDarkCastle() ? &kMainCastle
                          : IsAvanpost() ? &kOutpost
                          : IsLair()     ? &kLair
                          : IsClanMine() ? &kMine
                                         : nullptr;
  // The name put into the status texts: the main castle is named by its leader, everything else by
  // its owner clan, with "..." when there is no name.
  std::string value;
  if (IsDarkCastle()) {
    value = LeaderText();
  } else {
    const std::string name = ui::UIHelper::FormattedClanName(owner, false);
    value = generic::IsBlank(name) ? "..." : name;
  }
  auto status = [&](std::string_view key) {
    if (kind == nullptr) return std::string();
    return IsClanMine() ? Lookup(key) : Texts().Format(key, {value});
  };
  std::string description;
  if (IsLair())
    description = _args.lairEntry ? Lookup(_args.lairEntry->DescriptionID) : "...";
  else if (kind)
    description = Lookup(kind->description);
  platform::SetText(_description, description);
  // All three texts are written on every call, and ownership only picks the key within a pair. For
  // an outpost of the viewer's clan these are CASTLE_SECOND_STATUS_KING_ENEMY and
  // CASTLE_SECOND_STATUS_KING_ALLY, and for another's the two keys without KING.
  platform::SetText(_enemyStatus, kind ? status(ours ? kind->enemyOurs : kind->enemy) : "");
  platform::SetText(_allyStatus, kind ? status(ours ? kind->allyOurs : kind->ally) : "");
  platform::SetText(_noneStatus, kind ? status(kind->none) : "");

  if (ClanBattleStatus* statuses = _statuses.Get()) {
    // Only castles pass their shield on to the status block; a lair's shield affects CanSend
    // alone.
    const bool castle = IsDarkCastle() || IsAvanpost();
    statuses->SetupStages(data, _args.selfClanId, castle ? _args.shield : std::nullopt, _args.defenderPower);
    if (platform::RectTransform* icon = _headerIcon.Get())
      icon->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                      statuses->ShortMode() ? _headerIconBigSize : _headerIconSmallSize);
  }
  if (gui::ImageBind* header = _headerImage.Get()) header->SetSpriteName("<Empty>");
  // The kind tests in this condition also guarantee that data is not null inside the branch.
  if (gui::ImageBind* picture = _headerPicture.Get(); picture && (IsDarkCastle() || IsAvanpost())) {
    const bool ruined = data->DarkCastleAddition && data->DarkCastleAddition->Captured;
    // Gives 0 for the main castle, 1 for its ruin, 2 for an outpost and 3 for its ruin, which is
    // the order _castleSprites must keep.
    const std::size_t index = (IsDarkCastle() ? 0 : 2) + (ruined ? 1 : 0);
    // The place in _outpostSprites: the second outpost in ruins gives 2 * (2 - 1) + 1 = 3. The max
    // keeps castleIndex 0 from becoming -1 and wrapping to a huge unsigned number.
    const std::size_t own =
        2 * static_cast<std::size_t>(std::max(_args.castleIndex - 1, 0)) + (ruined ? 1 : 0);
    if (IsAvanpost() && _args.castleIndex > 0 && own < _outpostSprites.size())
      picture->SetSpriteName(_outpostSprites[own]);
    else if (index < _castleSprites.size())
      picture->SetSpriteName(_castleSprites[index]);
  } else if (picture && IsClanMine() && _castleSprites.size() > ClanMineSprite) {
    picture->SetSpriteName(_castleSprites[ClanMineSprite]);
  } else if (picture && IsLair() && _args.lairEntry && !_args.lairEntry->IconID.empty()) {
    // A lair is pictured as the royal hunt's map pictures it, where the panel showed the Dark Castle.
    picture->SetSpriteName(_args.lairEntry->IconID);
  }

  const bool canSend = CanSend();
  // The button needs a clan, a reachable entity and a player who is not blocked, while the warning
  // depends on the entity alone. A blocked player before a reachable entity therefore sees
  // neither, and FollowLayout gives their band to the middle.
  platform::SetActive(_sendButtonRoot, !generic::IsBlank(_args.selfClanId) && canSend && !_args.blocked);
  platform::SetActive(_sendBlockedRoot, !canSend);
}

// Dropping the entity makes Data and Leader empty and the kind tests false. The other arguments
// stay until the next Show replaces them all.
void CastlesUICastleRoot::Hide() {
  platform::SetActive(_root, false);
  platform::SetActive(_alarmMarker, false);
  _args.data.reset();
  _args.leader.reset();
}

// Show does not touch the marker and Hide turns it off, so it has to be set again after the panel
// is reopened.
void CastlesUICastleRoot::SetupLogMarker(bool visible) { platform::SetActive(_alarmMarker, visible); }

// Sends no ally flag, since a click on the logo says nothing of a side; clicks from the status
// block pass on the flag they come with.
void CastlesUICastleRoot::OwnerLogo() {
  const model::ClanBaseData* owner = Owner();
  if (owner && !generic::IsBlank(owner->ID)) OnClanClick.Dispatch(owner->ID, std::nullopt);
}

void CastlesUICastleRoot::Awake() {
  if (ui::ClanLogoImage* logo = _ownerLogo.Get()) logo->Initialize();
  platform::WireClick(_ownerLogoButton, true, this, &CastlesUICastleRoot::OwnerLogo);
  platform::WireClick(_closeButton, true, this, &CastlesUICastleRoot::Back);
  platform::WireClick(_sendButton, true, this, &CastlesUICastleRoot::Send);
  platform::WireClick(_rulesButton, true, this, &CastlesUICastleRoot::Rules);
  platform::WireClick(_logButton, true, this, &CastlesUICastleRoot::Log);
  if (PlayerPortraitsList* members = _members.Get())
    members->OnClick.Please(true, generic::Handler<std::int32_t>::Closure(
                                      this, [this](std::int32_t index) { OnPlayerClick.Dispatch(index); }));
  // The first two callbacks differ only in the flag that OnPartiesClick carries, so one event
  // serves both party buttons.
  if (ClanBattleStatus* statuses = _statuses.Get())
    statuses->SetupButtons(
        [this] { OnPartiesClick.Dispatch(true); }, [this] { OnPartiesClick.Dispatch(false); },
        [this](const std::string& id, std::optional<bool> ally) { OnClanClick.Dispatch(id, ally); },
        [this] { OnBattleClick.Dispatch(); });
}

// First moves the foot into or out of the send band, then sizes the panel. It measures again on
// each call, so a change of text, members or buttons needs no notice from Show.
void CastlesUICastleRoot::FollowLayout() {
  platform::RectTransform* viewport = _viewport.Get();
  platform::RectTransform* content = _content.Get();
  platform::RectTransform* panel = platform::RectTransform::Find(OwnerNode());
  platform::Node* parent = OwnerNode().Parent();
  platform::RectTransform* place = parent ? platform::RectTransform::Find(*parent) : nullptr;
  if (!viewport || !content || !panel || !place) return;
  const auto vertical = platform::RectAxis::Vertical;
  const platform::Node* send = _sendButtonRoot.Get();
  const platform::Node* blocked = _sendBlockedRoot.Get();
  // Reads each node's own switch, which Show sets, rather than whether its parents are visible.
  const bool sendShown =
      (send != nullptr && send->ActiveSelf()) || (blocked != nullptr && blocked->ActiveSelf());
  const float shift = sendShown ? 0 : _sendBand;
  // Only the difference from the last applied shift is added. With a band of 80, hiding the button
  // moves the viewport's lower edge and the row down by 80 once, and showing it again moves them
  // back up by 80. Adding the full shift each time would make them drift.
  if (shift != _footShift) {
    const float delta = shift - _footShift;
    _footShift = shift;
    viewport->SetOffsets(viewport->OffsetMin() - glm::vec2(0, delta), viewport->OffsetMax());
    if (platform::RectTransform* row = _footRow.Get())
      row->SetAnchoredPosition(row->AnchoredPosition() - glm::vec2(0, delta));
  }
  // The bands above and below the middle keep their height; the middle takes the content's.
  float bands = panel->Size().y - viewport->Size().y;
  // A panel drawn larger (across the wide screen) has its place's height in fewer of its own units.
  const float scale = OwnerNode().LocalScale().y > 0 ? OwnerNode().LocalScale().y : 1.0F;
  float room = place->Size().y / scale - _fitMargin;
  // With content 600, bands 300, a place 1000 high, scale 1.25 and margin 40, the room is 1000 /
  // 1.25 - 40 = 760, so the panel gets 760 rather than 900 and the middle scrolls. The outer max
  // covers a place smaller than the margin.
  float height = std::max(0.0F, std::min(content->Size().y + bands, room));
  glm::vec2 anchorMin = panel->AnchorMin(), anchorMax = panel->AnchorMax();
  // Centres the panel vertically if its anchors are elsewhere, and then sets the height whatever
  // the current size. Once it is centred, a difference under half a unit is ignored, so a settled
  // panel is not resized again every frame.
  if (anchorMin.y != 0.5F || anchorMax.y != 0.5F) {
    anchorMin.y = anchorMax.y = 0.5F;
    panel->SetAnchors(anchorMin, anchorMax);
    glm::vec2 position = panel->AnchoredPosition();
    position.y = 0;
    panel->SetAnchoredPosition(position);
  } else if (std::abs(panel->Size().y - height) < 0.5F) {
    return;
  }
  panel->SetSizeWithCurrentAnchors(vertical, height);
}

// Every part is optional, which is why the methods above test each one before use. _footShift is
// not bound: it is running state that must match the offsets FollowLayout has already applied.
void CastlesUICastleRoot::Describe(platform::Fields<CastlesUICastleRoot>& f) {
  f.Optional("_root", &CastlesUICastleRoot::_root)
      .Optional("_title", &CastlesUICastleRoot::_title)
      .Optional("_headerIcon", &CastlesUICastleRoot::_headerIcon)
      .Optional("_viewport", &CastlesUICastleRoot::_viewport)
      .Optional("_content", &CastlesUICastleRoot::_content)
      .Optional("_fitMargin", &CastlesUICastleRoot::_fitMargin)
      .Optional("_sendBand", &CastlesUICastleRoot::_sendBand)
      .Optional("_footRow", &CastlesUICastleRoot::_footRow)
      .Optional("_headerIconBigSize", &CastlesUICastleRoot::_headerIconBigSize)
      .Optional("_headerIconSmallSize", &CastlesUICastleRoot::_headerIconSmallSize)
      .Optional("_headerImage", &CastlesUICastleRoot::_headerImage)
      .Optional("_headerPicture", &CastlesUICastleRoot::_headerPicture)
      .Optional("_castleSprites", &CastlesUICastleRoot::_castleSprites)
      .Optional("_outpostSprites", &CastlesUICastleRoot::_outpostSprites)
      .Optional("_ownerLogoButton", &CastlesUICastleRoot::_ownerLogoButton)
      .Optional("_ownerLogo", &CastlesUICastleRoot::_ownerLogo)
      .Optional("_ownerName", &CastlesUICastleRoot::_ownerName)
      .Optional("_leaderName", &CastlesUICastleRoot::_leaderName)
      .Optional("_levelText", &CastlesUICastleRoot::_levelText)
      .Optional("_members", &CastlesUICastleRoot::_members)
      .Optional("_description", &CastlesUICastleRoot::_description)
      .Optional("_statuses", &CastlesUICastleRoot::_statuses)
      .Optional("_enemyStatus", &CastlesUICastleRoot::_enemyStatus)
      .Optional("_allyStatus", &CastlesUICastleRoot::_allyStatus)
      .Optional("_noneStatus", &CastlesUICastleRoot::_noneStatus)
      .Optional("_sendBlockedRoot", &CastlesUICastleRoot::_sendBlockedRoot)
      .Optional("_sendButtonRoot", &CastlesUICastleRoot::_sendButtonRoot)
      .Optional("_sendButton", &CastlesUICastleRoot::_sendButton)
      .Optional("_closeButton", &CastlesUICastleRoot::_closeButton)
      .Optional("_alarmMarker", &CastlesUICastleRoot::_alarmMarker)
      .Optional("_rulesButton", &CastlesUICastleRoot::_rulesButton)
      .Optional("_logButton", &CastlesUICastleRoot::_logButton);
}

}  // namespace orvik::features::realms
