/*
 * Draws the parts of the castles screen: castle items, shield and pretender rows, rules pages,
 * popups, the chronicle frame and a message box. The parts hold no game logic beyond choosing what
 * to show: data and the current time are handed in, and clicks go out as events for their owner to
 * handle. The two rows keep the last data and time they were given, and their Refresh draws from
 * that copy. Buttons are wired once in Awake, or anew on each Show where the part has no Awake
 * here.
 */
#include "features/realms/castles/castles_panels.h"

#include <initializer_list>

#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::realms {

using generic::DateTime;

namespace {

localization::Localization& Texts() { return localization::Localization::Shared(); }
std::string Lookup(std::string_view key) { return Texts().GetOrKey(key); }
// The span is held at zero or above, so a moment already past reads as no time left: from 12:00:00
// to 12:01:30 gives 90 seconds, the other way round gives 0.
std::string Timer(DateTime from, DateTime to) {
  return ui::UIHelper::FormatTimer(std::max(0.0, (to - from).TotalSeconds()), 3, Lookup);
}
// A rules page: its paragraphs apart by an empty line, each section's heading bold in the headings' gold
// a little larger than the text it leads, and nothing after the last line, so that the page's frame
// ends under it.
std::string Header(const std::string& text) {
  return "<b><size=+3><color=#d9b878>" + text + "</color></size></b>\n";
}
// Puts an empty line between parts unless the page already ends in a line break. As Header ends in
// one, the text after a heading follows directly beneath it: "A", a heading and "B" give A, an
// empty line, the heading, then B on the next line.
std::string Page(std::initializer_list<std::string> parts) {
  std::string page;
  for (const std::string& part : parts) {
    if (!page.empty() && page.back() != '\n') page += "\n\n";
    page += part;
  }
  return page;
}
std::string Rounds(std::string_view key, std::int32_t rounds) {
  return Texts().Format(key, {std::to_string(rounds)});
}

}  // namespace

// The icon and the item's own button both end in Click, so a tap on either counts as a tap on the
// castle. The captured and intact pictures exclude each other, while the battle mark is set on its
// own.
void CastleUIItem::SetupData(const CastleUserUIData& owner, bool battleIsActive, bool captured) {
  if (CastleUIUserIcon* icon = _userIcon.Get()) {
    icon->SetData(owner);
    icon->SetOnClick([this] { Click(); });
  }
  platform::SetActive(_battleObject, battleIsActive);
  platform::SetActive(_capturedObject, captured);
  platform::SetActive(_intactObject, !captured);
}

void CastleUIItem::SetupActive(bool active) { platform::SetActive(_userIcon, active); }

void CastleUIItem::Awake() {
  if (auto* button = OwnerNode().GetComponent<platform::Button>())
    button->onClick.Listeners.Please(true, this, &CastleUIItem::Click);
}

// Takes back the handler that Awake added, with the same owner and method, so the button keeps no
// reference to a destroyed item.
void CastleUIItem::OnDestroy() {
  if (auto* button = OwnerNode().GetComponent<platform::Button>())
    button->onClick.Listeners.Please(false, this, &CastleUIItem::Click);
}

void CastleUIItem::Describe(platform::Fields<CastleUIItem>& f) {
  f.Optional("_userIcon", &CastleUIItem::_userIcon)
      .Optional("_battleObject", &CastleUIItem::_battleObject)
      .Optional("_capturedObject", &CastleUIItem::_capturedObject)
      .Optional("_intactObject", &CastleUIItem::_intactObject);
}

void CastlesUIShieldRoot::UpdateState(std::optional<model::CastleShieldData> data, bool canSetup,
                                      DateTime currentTime) {
  // Stored before the row decides whether to show, so a later Refresh draws from the newest values
  // even if this call stops early.
  _data = std::move(data);
  _canSetup = canSetup;
  _time = currentTime;
  // A player who may not raise the shield has nothing to read in the row while no shield runs: the row
  // hides rather than stand as a shield on an empty bar.
  const bool running = _data && _data->ExpiresAt && *_data->ExpiresAt > _time;
  if (!_data || (!_canSetup && !running)) return platform::SetActive(_root, false);
  // The root goes on before the hierarchy check: if it is this node or one above it, checking
  // first would find the row inactive and leave it undrawn.
  platform::SetActive(_root, true);
  if (OwnerNode().ActiveInHierarchy()) Refresh();
}

// Shows at most one of three faces: a running shield, a lock until NextAt, or the setup button. At
// 12:00 with an end of 11:00 and NextAt of 13:00, a player who may raise the shield sees the lock
// with one hour left; from 13:00, or with no NextAt, he sees the button. A player without that
// right sees only a running shield.
void CastlesUIShieldRoot::Refresh() {
  if (!_data) return;
  const bool running = _data->ExpiresAt && *_data->ExpiresAt > _time;
  const bool locked = !running && _canSetup && _data->NextAt && *_data->NextAt > _time;
  const bool settable = !running && _canSetup && !locked;
  platform::SetActive(_activeRoot, running);
  platform::SetActive(_lockedRoot, locked);
  platform::SetActive(_setupRoot, settable);
  // Each timer is written only in its own case, which also guarantees that the optional read here
  // holds a value.
  if (running) platform::SetText(_activeTimer, Timer(_time, *_data->ExpiresAt));
  if (locked) platform::SetText(_lockedTimer, Timer(_time, *_data->NextAt));
}

void CastlesUIShieldRoot::Awake() { platform::WireClick(_button, true, this, &CastlesUIShieldRoot::Setup); }
void CastlesUIShieldRoot::OnDestroy() {
  platform::WireClick(_button, false, this, &CastlesUIShieldRoot::Setup);
}

void CastlesUIShieldRoot::Describe(platform::Fields<CastlesUIShieldRoot>& f) {
  f.Optional("_root", &CastlesUIShieldRoot::_root)
      .Optional("_activeRoot", &CastlesUIShieldRoot::_activeRoot)
      .Optional("_activeTimer", &CastlesUIShieldRoot::_activeTimer)
      .Optional("_lockedRoot", &CastlesUIShieldRoot::_lockedRoot)
      .Optional("_lockedTimer", &CastlesUIShieldRoot::_lockedTimer)
      .Optional("_setupRoot", &CastlesUIShieldRoot::_setupRoot)
      .Optional("_button", &CastlesUIShieldRoot::_button);
}

// No data means no pretender, and the row hides. Otherwise it is drawn only while active in the
// scene, and the stored values wait for the next update or Refresh.
void CastlesUIPretendentRoot::UpdateState(std::optional<model::PretendentData> data, DateTime currentTime) {
  _data = std::move(data);
  _time = currentTime;
  if (!_data) return platform::SetActive(_root, false);
  platform::SetActive(_root, true);
  if (OwnerNode().ActiveInHierarchy()) Refresh();
}

void CastlesUIPretendentRoot::Refresh() {
  if (!_data) return;
  // Once the time has passed the timer is left blank rather than standing at zero.
  platform::SetText(_pretendentTimer, _data->PossibleTime > _time ? Timer(_time, _data->PossibleTime) : "");
  // Points into _data and is used only within this call. Without a clan the formatter gets null.
  const model::ClanBaseData* clan = _data->PossibleKingClan ? &*_data->PossibleKingClan : nullptr;
  platform::SetText(_pretendentDescription,
                    Texts().Format(_desc, {ui::UIHelper::FormattedClanName(clan, false)}));
}

void CastlesUIPretendentRoot::Describe(platform::Fields<CastlesUIPretendentRoot>& f) {
  f.Optional("_root", &CastlesUIPretendentRoot::_root)
      .Optional("_pretendentTimer", &CastlesUIPretendentRoot::_pretendentTimer)
      .Optional("_pretendentDescription", &CastlesUIPretendentRoot::_pretendentDescription);
}

// Turns each item's plain click into one that carries its position. An empty slot is skipped but
// still counts, so the index remains the place in _castles, which is the order Show fills them in.
void CastlesUIMainRoot::Awake() {
  for (std::size_t k = 0; k < _castles.size(); ++k)
    if (CastleUIItem* item = _castles[k].Get()) {
      // Captured by value, as the handler runs long after the loop has ended.
      const auto index = static_cast<std::int32_t>(k);
      item->OnCastleClick.Please(
          true, generic::Handler<>::Closure(this, [this, index] { OnCastleClick.Dispatch(index); }));
    }
  platform::WireClick(_closeButton, true, this, &CastlesUIMainRoot::Close);
  platform::WireClick(_rulesButton, true, this, &CastlesUIMainRoot::Rules);
  platform::WireClick(_chroniclesButtons, true, this, &CastlesUIMainRoot::History);
}

// Fills the items by position. Those without an entry are reset to blank data, so nothing from an
// earlier Show stays on them; with four entries, items 0 to 3 are filled and one at place 4 would
// be blanked.
void CastlesUIMainRoot::Show(const std::vector<CastleUIItemData>& datas) {
  platform::SetActive(_root, true);
  for (std::size_t k = 0; k < _castles.size(); ++k) {
    CastleUIItem* item = _castles[k].Get();
    if (item == nullptr) continue;
    if (k < datas.size())
      item->SetupData(datas[k]);
    else
      item->SetupData(CastleUserUIData(), false, false);
    // Only items beyond the entries show their icon: the castles' owners are named on the scene.
    item->SetupActive(k >= datas.size());
  }
}

void CastlesUIMainRoot::Hide() { platform::SetActive(_root, false); }

void CastlesUIMainRoot::Describe(platform::Fields<CastlesUIMainRoot>& f) {
  f.Optional("_root", &CastlesUIMainRoot::_root)
      .Optional("_castles", &CastlesUIMainRoot::_castles)
      .Optional("_shield", &CastlesUIMainRoot::_shield)
      .Optional("_pretendent", &CastlesUIMainRoot::_pretendent)
      .Optional("_closeButton", &CastlesUIMainRoot::_closeButton)
      .Optional("_chroniclesButtons", &CastlesUIMainRoot::_chroniclesButtons)
      .Optional("_rulesButton", &CastlesUIMainRoot::_rulesButton);
}

void CastlesUIRulesRoot::Show(const std::string& title, const std::string& text) {
  platform::SetText(_title, title);
  platform::SetText(_text, text);
  // Show can run many times without a Hide between, so the old handler is removed first; otherwise
  // one tap could call Back several times.
  platform::WireClick(_button, false, this, &CastlesUIRulesRoot::Back);
  platform::WireClick(_button, true, this, &CastlesUIRulesRoot::Back);
  platform::Node* root = _root.Get();
  // The scroll position is reset only when the page is about to open, so a new Show on an open
  // page does not move the reader. The check must come before the root is activated, since
  // afterwards it would never find the page closed.
  if (root && !root->ActiveSelf())
    if (platform::ScrollRect* scroll = _scroll.Get()) scroll->SetNormalizedPosition({0, 1});
  platform::SetActive(_root, true);
}

// Picks the page for the state it is opened from. The number of rounds goes only into the two
// battle texts, and a state without rules of its own gets an empty title and text.
void CastlesUIRulesRoot::Show(CastlesState state, std::int32_t rounds) {
  switch (state) {
    case CastlesState::Main:
      return Show(Lookup("CASTLE_RULES_TITLE"), Lookup("CASTLE_RULES_TEXT"));
    case CastlesState::DarkCastle:
      return Show(Lookup("CASTLE_BATTLE_RULES_TITLE"), Rounds("CASTLE_BATTLE_RULES_N_TEXT", rounds));
    case CastlesState::Avanpost:
      return Show(Lookup("CASTLE_SECOND_BATTLE_RULES_TITLE"),
                  Rounds("CASTLE_SECOND_BATTLE_RULES_N_TEXT", rounds));
    default:
      return Show(std::string(), std::string());
  }
}

// Joins on one page what the state version shows separately: the general rules, then the Avanpost
// battle, then the dark castle's, each battle under its own heading.
void CastlesUIRulesRoot::ShowCastleRules(std::int32_t rounds) {
  Show(Lookup("CASTLE_RULES_TITLE"),
       Page({Lookup("CASTLE_RULES_TEXT"), Header(Lookup("CASTLE_SECOND_BATTLE_RULES_TITLE")),
             Rounds("CASTLE_SECOND_BATTLE_RULES_N_TEXT", rounds), Header(Lookup("CASTLE_BATTLE_RULES_TITLE")),
             Rounds("CASTLE_BATTLE_RULES_N_TEXT", rounds)}));
}

void CastlesUIRulesRoot::ShowLairRules(std::int32_t rounds) {
  Show(Lookup("ROYAL_HUNT_RULES_TITLE"),
       Page({Lookup("ROYAL_HUNT_RULES_TEXT") + "\n" + Lookup("ROYAL_HUNT_RULES_TEXT_PORTAL"),
             Header(Lookup("ROYAL_HUNT_LAIR_INFO_RULES_TITLE")),
             Rounds("ROYAL_HUNT_LAIR_INFO_RULES_N_TEXT", rounds)}));
}

void CastlesUIRulesRoot::Hide() { platform::SetActive(_root, false); }

void CastlesUIRulesRoot::Describe(platform::Fields<CastlesUIRulesRoot>& f) {
  f.Optional("_root", &CastlesUIRulesRoot::_root)
      .Optional("_title", &CastlesUIRulesRoot::_title)
      .Optional("_text", &CastlesUIRulesRoot::_text)
      .Optional("_button", &CastlesUIRulesRoot::_button)
      .Optional("_scroll", &CastlesUIRulesRoot::_scroll);
}

// Wires the button anew on each Show, removing the old handler first, so repeated calls leave one
// handler.
void CastlesUIRowPopup::Show() {
  platform::WireClick(_button, false, this, &CastlesUIRowPopup::Back);
  platform::WireClick(_button, true, this, &CastlesUIRowPopup::Back);
  platform::SetActive(_root, true);
}

void CastlesUIRowPopup::Hide() { platform::SetActive(_root, false); }

void CastlesUIRowPopup::Describe(platform::Fields<CastlesUIRowPopup>& f) {
  f.Optional("_root", &CastlesUIRowPopup::_root).Optional("_button", &CastlesUIRowPopup::_button);
}

void CastlesUIShieldPopup::Describe(platform::Fields<CastlesUIShieldPopup>& f) {
  f.Optional("_shield", &CastlesUIShieldPopup::_shield);
}

void CastlesUIPretendentPopup::Describe(platform::Fields<CastlesUIPretendentPopup>& f) {
  f.Optional("_pretendent", &CastlesUIPretendentPopup::_pretendent);
}

void CastlesUIHistoryRoot::Show() { platform::SetActive(_root, true); }

void CastlesUIHistoryRoot::Hide() { platform::SetActive(_root, false); }

void CastlesUIHistoryRoot::Awake() {
  platform::WireClick(_backButton, true, this, &CastlesUIHistoryRoot::Back);
}

void CastlesUIHistoryRoot::Describe(platform::Fields<CastlesUIHistoryRoot>& f) {
  f.Optional("_root", &CastlesUIHistoryRoot::_root)
      .Optional("_list", &CastlesUIHistoryRoot::_list)
      .Optional("_backButton", &CastlesUIHistoryRoot::_backButton);
}

// A null message still opens the box, with its text emptied so that an earlier message does not
// show again.
void CastleMessageRoot::Show(const std::string* message) {
  platform::SetActive(_root, true);
  platform::SetText(_message, message ? *message : std::string());
}

void CastleMessageRoot::Hide() { platform::SetActive(_root, false); }

// Hides before telling the listeners, so one that shows the next message at once is not undone by
// this call. A plain Hide from code raises no event, which lets listeners tell a player's tap from
// it.
void CastleMessageRoot::HideClicked() {
  Hide();
  OnHideClicked.Dispatch();
}

void CastleMessageRoot::Awake() { platform::WireClick(_button, true, this, &CastleMessageRoot::HideClicked); }

void CastleMessageRoot::Describe(platform::Fields<CastleMessageRoot>& f) {
  f.Optional("_root", &CastleMessageRoot::_root)
      .Optional("_button", &CastleMessageRoot::_button)
      .Optional("_message", &CastleMessageRoot::_message);
}

}  // namespace orvik::features::realms
