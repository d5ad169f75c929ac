/*
 * Draws the panels of the royal hunt screen: the map of lairs with its icons, the bosses, the
 * economy, the upgrade history and the rewards. Each panel binds its buttons in Awake to its own
 * events and decides nothing itself; the owner subscribes to them, and hands in data through Show,
 * SetData or SetupData. The map and the bosses panel also keep the times they were given and
 * redraw their countdowns each frame from the Timer slot while visible. Texts go through the small
 * helpers at the top, which look up a key and fill its placeholders.
 */
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"

#include <algorithm>

#include "config/enumerations/enumerations.h"
#include "features/loot/pack_popups.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/price_plates.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::features::sieges {

using platform::SetActive;
using platform::SetText;

namespace {

// A key with no text is shown as the key itself, so a missing translation is visible instead of
// leaving a blank label.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

// A text key's format with one argument put in for "{0}".
std::string Formatted(std::string_view key, const std::string& argument) {
  // Only the first "{0}" is replaced, and a text without one is returned unchanged.
  std::string text = Localized(key);
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

// An unbound button is skipped, which lets the Awake methods bind optional buttons without testing
// them.
void Bind(const generic::Ref<gui::ActionButton>& button, platform::Component* owner,
          std::function<void()> action) {
  if (auto* b = button.Get()) b->Subscribe(generic::Handler<>::Closure(owner, std::move(action)));
}

// Time already past is held at zero: -5 seconds is formatted as 0, so a countdown never turns
// negative.
std::string Countdown(double seconds, int positions) {
  return ui::UIHelper::FormatTimer(std::max(seconds, 0.0), positions, &Localized);
}

}  // namespace

void RoyalHuntLairIcon::Awake() {
  Bind(_button, this, [this] { OnClick.Dispatch(_index); });
}

// Picks the picture by node name and hangs everything else on the result: with no matching picture
// the icon is an empty place, not clickable and without details or marks.
void RoyalHuntLairIcon::Setup(const std::string& clanTag, const std::string& iconName, bool battle, bool walk,
                              std::int32_t level, bool portal) {
  bool found = false;
  for (const auto& picture : _pictures)
    if (auto* node = picture.Get()) {
      // Every picture is set on or off, not only the match, because the icon is reused and may
      // still show the previous lair's picture.
      const bool shown = node->Name() == iconName;
      node->SetActive(shown);
      found = found || shown;
    }
  if (auto* button = _button.Get()) button->SetInteractable(found);
  SetActive(_details, found);
  SetActive(_portal, found && portal);
  SetActive(_battle, found && battle);
  // A battle hides the walking mark, so with both flags set only the battle mark is seen.
  SetActive(_walking, found && walk && !battle);
  SetText(_tag, clanTag);
  SetText(_level, std::to_string(level));
}

// _index is bound from the template too; it is the number a click reports.
void RoyalHuntLairIcon::Describe(platform::Fields<RoyalHuntLairIcon>& f) {
  f.Required("_button", &RoyalHuntLairIcon::_button)
      .Optional("_tag", &RoyalHuntLairIcon::_tag)
      .Optional("_level", &RoyalHuntLairIcon::_level)
      .Optional("_battle", &RoyalHuntLairIcon::_battle)
      .Optional("_walking", &RoyalHuntLairIcon::_walking)
      .Optional("_portal", &RoyalHuntLairIcon::_portal)
      .Optional("_details", &RoyalHuntLairIcon::_details)
      .Optional("_pictures", &RoyalHuntLairIcon::_pictures)
      .Optional("_index", &RoyalHuntLairIcon::_index);
}

void RoyalHuntMainRoot::Awake() {
  Bind(_backButton, this, [this] { OnCloseClick.Dispatch(); });
  Bind(_rulesButton, this, [this] { OnRulesClick.Dispatch(); });
  Bind(_leftArrow, this, [this] { OnArrowClick.Dispatch(false); });
  Bind(_rightArrow, this, [this] { OnArrowClick.Dispatch(true); });
  // The index passed on is the icon's own _index, not its position in _slots, which is what Show
  // fills the icons by.
  for (const auto& slot : _slots)
    if (auto* icon = slot.Get())
      icon->OnClick.Subscribe(generic::Enevt<std::int32_t>::Callback::Closure(
          this, [this](std::int32_t index) { OnLairClick.Dispatch(index); }));
}

void RoyalHuntMainRoot::Show(Data data) {
  // The data is kept because ShowTimer reads NextTime again on later frames.
  _data = std::move(data);
  SetActive(_root, true);
  SetText(_realmText, _data.RealmName);
  // Arrows are shown only when there is another realm to page to: one realm gives none, two give
  // both.
  ui::ShowPagingArrow(_leftArrow.Get(), _data.Realms > 1);
  ui::ShowPagingArrow(_rightArrow.Get(), _data.Realms > 1);
  for (std::size_t i = 0; i < _slots.size(); ++i)
    if (auto* icon = _slots[i].Get()) {
      // Slots and lairs are matched by position. With 5 slots and 3 lairs the last two slots are
      // cleared, and lairs beyond the slot count are not drawn.
      if (i < _data.Lairs.size()) {
        const LairData& lair = _data.Lairs[i];
        icon->Setup(lair.ClanTag, lair.Icon, lair.Battling, lair.Walking, lair.Level, lair.Portal);
      } else {
        // The name "<Empty>" stands for no picture, so no picture node may bear it; Setup then
        // finds no match and switches the icon off.
        icon->Setup(std::string(), "<Empty>", false, false, 0, false);
      }
    }
  // DateTime::MinValue() means that no time is set. The timer block and the active block therefore
  // never show together.
  const bool timed = _data.NextTime > generic::DateTime::MinValue();
  SetActive(_timerBlock, timed);
  SetActive(_activeBlock, !timed && !_data.SendPartyDisabled);
  if (!timed) {
    // The first condition that holds picks the text, so the order is the priority. A player on a
    // realm with the hunt, in a clan, not a newbie and with rank, while RoyalHuntEnabled is false,
    // gets the "NO_SC" text; without rank it is "LOW_RANG".
    const char* key = _data.RoyalHuntEnabled      ? "ROYAL_HUNT_LAIR_WAR_PROGRESS"
                      : !_data.HuntEnabledOnRealm ? "ROYAL_HUNT_LAIR_WAR_PROGRESS_NEW_REALM"
                      : !_data.HasClan            ? "ROYAL_HUNT_LAIR_WAR_PROGRESS_NO_CLAN"
                      : _data.IsNewbie            ? "ROYAL_HUNT_LAIR_WAR_PROGRESS_NEWBEE"
                      : _data.HasRank             ? "ROYAL_HUNT_LAIR_WAR_PROGRESS_NO_SC"
                                                  : "ROYAL_HUNT_LAIR_WAR_PROGRESS_LOW_RANG";
    SetText(_activeText, Localized(key));
  }
  // Called at once so that the label is right on the first frame and does not wait for Update.
  ShowTimer();
  SetActive(_walkBlock, _data.HasClan);
  // Away from home the text has two lines, the second with the travel time from SendTime. It is
  // formatted once here and does not count down.
  SetText(_walkText,
          _data.Own ? Localized("ROYAL_HUNT_LAIR_WAR_PLACE_HOME")
                    : Localized("ROYAL_HUNT_LAIR_WAR_PLACE_AWAY") + "\n" +
                          Formatted("ROYAL_HUNT_LAIR_WAR_PLACE_AWAY_TIMER", Countdown(_data.SendTime, 1)));
}

void RoyalHuntMainRoot::Hide() { SetActive(_root, false); }

// Does nothing without a clock or a set time. Once NextTime has passed the text stays at zero,
// since the timer block is only switched by the next Show.
void RoyalHuntMainRoot::ShowTimer() {
  if (!Timer || _data.NextTime <= generic::DateTime::MinValue()) return;
  SetText(_timerText,
          Formatted("ROYAL_HUNT_LAIR_WAR_TIMER", Countdown((_data.NextTime - Timer()).TotalSeconds(), 2)));
}

void RoyalHuntMainRoot::Update(const platform::FrameTime&) {
  // ActiveInHierarchy also covers a hidden parent, so no text is formatted while the map cannot be
  // seen.
  if (auto* root = _root.Get(); root && root->ActiveInHierarchy()) ShowTimer();
}

void RoyalHuntMainRoot::Describe(platform::Fields<RoyalHuntMainRoot>& f) {
  f.Required("_root", &RoyalHuntMainRoot::_root)
      .Optional("_activeBlock", &RoyalHuntMainRoot::_activeBlock)
      .Optional("_activeText", &RoyalHuntMainRoot::_activeText)
      .Optional("_timerBlock", &RoyalHuntMainRoot::_timerBlock)
      .Optional("_timerText", &RoyalHuntMainRoot::_timerText)
      .Optional("_walkBlock", &RoyalHuntMainRoot::_walkBlock)
      .Optional("_walkText", &RoyalHuntMainRoot::_walkText)
      .Optional("_realmText", &RoyalHuntMainRoot::_realmText)
      .Optional("_backButton", &RoyalHuntMainRoot::_backButton)
      .Optional("_rulesButton", &RoyalHuntMainRoot::_rulesButton)
      .Optional("_leftArrow", &RoyalHuntMainRoot::_leftArrow)
      .Optional("_rightArrow", &RoyalHuntMainRoot::_rightArrow)
      .Optional("_slots", &RoyalHuntMainRoot::_slots);
}

void RoyalHuntBossesRoot::Awake() {
  Bind(_backButton, this, [this] { OnBack.Dispatch(); });
  for (const auto& item : _items)
    if (auto* row = item.Get())
      row->OnClick.Subscribe(generic::Enevt<std::int32_t>::Callback::Closure(
          this, [this](std::int32_t index) { OnBoss.Dispatch(index); }));
}

// Gives null both for an index past the list and for an unbound row, so callers need one test
// only.
BossSiegeUIItem* RoyalHuntBossesRoot::Item(std::size_t index) const {
  return index < _items.size() ? _items[index].Get() : nullptr;
}

// For count 2 and max 5 the placeholder receives "2/5".
void RoyalHuntBossesRoot::SetupData(std::int32_t count, std::int32_t max) {
  SetText(_counter,
          Formatted("ROYAL_HUNT_LAIR_INFO_SUMMON_COUNT", std::to_string(count) + "/" + std::to_string(max)));
}

void RoyalHuntBossesRoot::Show() {
  SetActive(_root, true);
  // The first of the three values is not used here. Without the slot, the times of the last Show
  // are kept.
  if (RequestTimers) std::tie(std::ignore, _summonEnd, _battleTime) = RequestTimers();
  Tick();
}

void RoyalHuntBossesRoot::Hide() { SetActive(_root, false); }

// Tests the root's own flag, not its parents', unlike the map's Update.
bool RoyalHuntBossesRoot::IsShown() const {
  auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Reads the clock once, so that both labels and the first row are measured from the same moment.
void RoyalHuntBossesRoot::Tick() {
  if (!Timer) return;
  const generic::DateTime now = Timer();
  const double toSummonEnd = (_summonEnd - now).TotalSeconds();
  const double toBattle = (_battleTime - now).TotalSeconds();
  // A label is shown through zero and hidden as soon as its time is past, so unlike the map's
  // timer it does not stand at zero: 0.4 seconds left is shown, -0.6 is not.
  SetActive(_weekTimer, toSummonEnd >= 0);
  if (toSummonEnd >= 0)
    SetText(_weekTimer,
            Localized("ROYAL_HUNT_LAIR_INFO_SUMMON_TIMER_TO_END") + " " + Countdown(toSummonEnd, 2));
  SetActive(_battleTimer, toBattle >= 0);
  if (toBattle >= 0)
    SetText(_battleTimer,
            Localized("ROYAL_HUNT_RATING_BOSSES_TIMER_TO_BATTLE") + " " + Countdown(toBattle, 2));
  // Only the first row carries the running siege's time. The seconds are passed unclamped and can
  // be negative after CurrentSiegeTime.
  if (CurrentSiegeTime > generic::DateTime::MinValue())
    if (auto* first = Item(0)) first->SetTime((CurrentSiegeTime - now).TotalSeconds());
}

void RoyalHuntBossesRoot::Update(const platform::FrameTime&) {
  if (IsShown()) Tick();
}

void RoyalHuntBossesRoot::Describe(platform::Fields<RoyalHuntBossesRoot>& f) {
  f.Required("_root", &RoyalHuntBossesRoot::_root)
      .Optional("_counter", &RoyalHuntBossesRoot::_counter)
      .Optional("_weekTimer", &RoyalHuntBossesRoot::_weekTimer)
      .Optional("_battleTimer", &RoyalHuntBossesRoot::_battleTimer)
      .Optional("_backButton", &RoyalHuntBossesRoot::_backButton)
      .Optional("_items", &RoyalHuntBossesRoot::_items);
}

// Both upgrade buttons share one event and differ by the currency they pass; the portal has an
// event of its own.
void RoyalHuntEconomyRoot::Awake() {
  Bind(_backButton, this, [this] { OnBack.Dispatch(); });
  Bind(_voidButton, this, [this] { OnUpgrade.Dispatch(Currency::Void); });
  Bind(_bottleButton, this, [this] { OnUpgrade.Dispatch(Currency::Bottle); });
  Bind(_portalButton, this, [this] { OnPortal.Dispatch(); });
}

namespace {

// A price button: its icon greyed out and the button off when it cannot be paid or used today.
void SetupPrice(const generic::Ref<gui::ActionButton>& button, bool enabled, bool bottle,
                std::int32_t price) {
  auto* b = button.Get();
  if (!b) return;
  b->SetInteractable(enabled);
  const std::string icon =
      bottle ? localization::TagLocalization::ReplaceTags(enabled ? "@bottle@" : "@bottle88@")
             : localization::TagLocalization::ReplaceTags(enabled ? "@voidshards@" : "@voidshards88@");
  // The price is an int32, which a double holds exactly, so the cast for Grouped loses nothing.
  b->SetupText(icon + " " + generic::BigNumber::Grouped(static_cast<double>(price)));
  // The plate needs the platform button on the same node for its graphic; without one the text and
  // state set above still stand.
  if (auto* plate = b->OwnerNode().GetComponent<platform::Button>())
    gui::LayPricePlate(plate->TargetGraphic(), nullptr,
                       bottle ? config::LootType::Bottle : config::LootType::VoidShard,
                       platform::Color{1, 1, 1, 1});
}

}  // namespace

// Finished outranks Enabled when the blocks are chosen: a finished lair shows only _finished, an
// unfinished one shows _progress if enabled and _locked if not. The early returns then skip texts
// whose blocks are hidden.
void RoyalHuntEconomyRoot::Show(const Data& data) {
  SetActive(_root, true);
  SetText(_level, Formatted("ROYAL_HUNT_LAIR_INFO_EKO_LVL", std::to_string(data.Level)));
  SetActive(_upgradeRoot, !data.Finished);
  SetActive(_locked, !data.Finished && !data.Enabled);
  SetActive(_finished, data.Finished);
  SetActive(_progress, !data.Finished && data.Enabled);
  // The description stays once the portal exists, with another text, while the root with the buy
  // button goes.
  SetActive(_portalRoot, data.PortalAvailable && !data.PortalExists);
  SetActive(_portalDescriptionRoot, data.PortalAvailable);
  if (data.PortalAvailable) {
    SetText(_portalDescription, Localized(data.PortalExists ? "ROYAL_HUNT_LAIR_INFO_EKO_PORTAL_DESCR_2"
                                                            : "ROYAL_HUNT_LAIR_INFO_EKO_PORTAL_DESCR"));
    // This comes before the return for finished lairs, so a portal can still be offered when there
    // is nothing left to upgrade. Its price is in void shards, hence false for bottle.
    if (!data.PortalExists) SetupPrice(_portalButton, data.EnoughP && data.Enabled, false, data.PortalCost);
  }
  if (data.Finished) return;
  SetText(_voidLabel, Formatted("ROYAL_HUNT_LAIR_INFO_EKO_ADDEXP",
                                generic::BigNumber::Grouped(static_cast<double>(data.ExpVoidUpgrade))));
  SetText(_bottleLabel, Formatted("ROYAL_HUNT_LAIR_INFO_EKO_ADDEXP",
                                  generic::BigNumber::Grouped(static_cast<double>(data.ExpBottleUpgrade))));
  // A locked lair still shows both prices, but disabled, because Enabled is required as well as
  // enough currency.
  SetupPrice(_bottleButton, data.Enabled && data.EnoughB, true, data.BottleCost);
  SetupPrice(_voidButton, data.Enabled && data.EnoughV, false, data.VoidCost);
  if (!data.Enabled) return;
  // A MaxExp below 1 gives an empty bar instead of a division by zero. With CurrExp 200 and MaxExp
  // 800 the bar stands at 0.25 and the label below names the 600 still needed.
  if (auto* slider = _slider.Get())
    slider->SetNormalizedValue(
        data.MaxExp < 1 ? 0.0f : static_cast<float>(data.CurrExp) / static_cast<float>(data.MaxExp));
  SetText(_exp, generic::BigNumber::Grouped(static_cast<double>(data.CurrExp)) + "/" +
                    generic::BigNumber::Grouped(static_cast<double>(data.MaxExp)));
  SetText(_next, Formatted("ROYAL_HUNT_LAIR_INFO_EKO_EXP",
                           generic::BigNumber::Grouped(static_cast<double>(data.MaxExp - data.CurrExp))));
}

void RoyalHuntEconomyRoot::Hide() { SetActive(_root, false); }

void RoyalHuntEconomyRoot::Describe(platform::Fields<RoyalHuntEconomyRoot>& f) {
  f.Required("_root", &RoyalHuntEconomyRoot::_root)
      .Optional("_upgradeRoot", &RoyalHuntEconomyRoot::_upgradeRoot)
      .Optional("_locked", &RoyalHuntEconomyRoot::_locked)
      .Optional("_finished", &RoyalHuntEconomyRoot::_finished)
      .Optional("_progress", &RoyalHuntEconomyRoot::_progress)
      .Optional("_level", &RoyalHuntEconomyRoot::_level)
      .Optional("_exp", &RoyalHuntEconomyRoot::_exp)
      .Optional("_next", &RoyalHuntEconomyRoot::_next)
      .Optional("_voidLabel", &RoyalHuntEconomyRoot::_voidLabel)
      .Optional("_bottleLabel", &RoyalHuntEconomyRoot::_bottleLabel)
      .Optional("_slider", &RoyalHuntEconomyRoot::_slider)
      .Optional("_backButton", &RoyalHuntEconomyRoot::_backButton)
      .Optional("_voidButton", &RoyalHuntEconomyRoot::_voidButton)
      .Optional("_bottleButton", &RoyalHuntEconomyRoot::_bottleButton)
      .Optional("_portalRoot", &RoyalHuntEconomyRoot::_portalRoot)
      .Optional("_portalDescriptionRoot", &RoyalHuntEconomyRoot::_portalDescriptionRoot)
      .Optional("_portalDescription", &RoyalHuntEconomyRoot::_portalDescription)
      .Optional("_portalButton", &RoyalHuntEconomyRoot::_portalButton);
}

void RoyalHuntHistoryRoot::Awake() {
  Bind(_backButton, this, [this] { OnBackClick.Dispatch(); });
}

// Only stores the records; the rows change at the next Show, so new data has to be set before
// showing.
void RoyalHuntHistoryRoot::SetData(std::vector<model::LairUpgradeData> records) {
  _records = std::move(records);
}

namespace {

// "{0}" is filled first and "{1}" is then searched in the result, so the first argument must not
// contain "{1}" itself. The callers pass a level number there.
std::string FormattedTwo(std::string_view key, const std::string& first, const std::string& second) {
  std::string text = Formatted(key, first);
  if (const std::size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

// The row's line and its time, by the record's kind.
std::pair<std::string, std::string> HistoryLine(const model::LairUpgradeData& record) {
  using T = model::LairUpgradeType;
  // A record without a clan keeps its line, with an empty name in it.
  const std::string clan = record.Clan ? record.Clan->Name : std::string();
  const std::string time = ui::date_utils::FormatLocalTime(record.Time, false);
  switch (record.Type) {
    case T::Upgrade:
      // An upgrade is told by its user, so without one both texts are empty; Show still creates
      // the row.
      if (!record.User) return {};
      // Upgrades put the experience gained where the other kinds put their time.
      return {Formatted("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT1", record.User->Name),
              Formatted("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT2",
                        generic::BigNumber::Grouped(static_cast<double>(record.User->Exp)))};
    case T::Leveled:
      return {Formatted("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT3", std::to_string(record.Level)), time};
    case T::Captured:
      return {FormattedTwo("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT4", std::to_string(record.Level), clan), time};
    case T::Recaptured:
      return {Formatted("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT5", clan), time};
    case T::Destroyed:
      return {FormattedTwo("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT6", std::to_string(record.Level), clan), time};
    case T::PortalBuild:
      return {Localized("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT7"), time};
    case T::PortalDestroy:
      return {Localized("ROYAL_HUNT_LAIR_INFO_EKOHISTORY_TXT8"), time};
    default:
      return {};
  }
}

}  // namespace

// Builds the list anew from the stored records, one row each, in their order.
void RoyalHuntHistoryRoot::Show() {
  SetActive(_root, true);
  auto* parent = _rowsRoot.Get();
  if (!parent) return;
  // The old rows are destroyed before their refs are dropped; otherwise each Show would add the
  // list once more below the last.
  for (const auto& row : _rows)
    if (auto* node = row.Get()) node->Destroy();
  _rows.clear();
  SetActive(_empty, _records.empty());
  for (const model::LairUpgradeData& record : _records) {
    const auto [line, time] = HistoryLine(record);
    platform::Node& row = _rowPrefab.Instantiate(parent);
    _rows.emplace_back(&row);
    if (auto* text = row.Find("_text"))
      if (auto* label = text->GetComponent<platform::Label>()) label->SetText(line);
    if (auto* stamp = row.Find("_time"))
      if (auto* label = stamp->GetComponent<platform::Label>()) label->SetText(time);
    // Only captures lead to a clan. A destroyed lair's line names its clan too, but its row is not
    // clickable.
    const bool capture =
        record.Type == model::LairUpgradeType::Captured || record.Type == model::LairUpgradeType::Recaptured;
    if (auto* button = row.GetComponent<platform::Button>()) {
      // The ID is copied into the closure, which stays with the button after this loop's variables
      // are gone. A missing clan or an empty ID leaves the button disabled and unsubscribed.
      const std::string clan = capture && record.Clan ? record.Clan->ID : std::string();
      button->SetInteractable(!clan.empty());
      if (!clan.empty())
        button->onClick.Listeners.Subscribe(
            generic::Handler<>::Closure(this, [this, clan] { ShowClan.Dispatch(clan); }));
    }
  }
}

void RoyalHuntHistoryRoot::Hide() { SetActive(_root, false); }

// Show instantiates _rowPrefab without testing it, so it belongs among the required fields along
// with the rows' parent.
void RoyalHuntHistoryRoot::Describe(platform::Fields<RoyalHuntHistoryRoot>& f) {
  f.Required("_root", &RoyalHuntHistoryRoot::_root)
      .Required("_rowsRoot", &RoyalHuntHistoryRoot::_rowsRoot)
      .Required("_rowPrefab", &RoyalHuntHistoryRoot::_rowPrefab)
      .Optional("_empty", &RoyalHuntHistoryRoot::_empty)
      .Optional("_backButton", &RoyalHuntHistoryRoot::_backButton);
}

void RoyalHuntRewardsRoot::Awake() {
  Bind(_leftButton, this, [this] { OnSwitch.Dispatch(false); });
  Bind(_rightButton, this, [this] { OnSwitch.Dispatch(true); });
  Bind(_backButton, this, [this] { OnBack.Dispatch(); });
}

// Item views are kept and reused between calls: the list grows to the largest reward count seen,
// and spare views are hidden. After 5 rewards, a call with 3 creates nothing and hides the last
// two.
void RoyalHuntRewardsRoot::Show(const Data& data) {
  SetActive(_root, true);
  ui::ShowPagingArrow(_leftButton.Get(), data.Levels > 1);
  ui::ShowPagingArrow(_rightButton.Get(), data.Levels > 1);
  if (auto* parent = _itemsRoot.Get())
    while (_items.size() < data.Rewards.size()) {
      platform::Node& node = _itemTemplate.Instantiate(parent);
      auto* item = node.GetComponent<loot::PackInfoUIItem>();
      // The entry is added even when the template lacks the component, because the loop ends by
      // the size of _items; skipping it would instantiate forever.
      _items.emplace_back(item);
      if (!item) continue;
      item->SetViewInfoButton(true);
      // Set once per view, when it is made, since reused views keep their handler. The ref is
      // tested before the event is raised, so a click that finds it empty does nothing.
      item->ViewItemClick = [this, ref = generic::Ref<RoyalHuntRewardsRoot>(this)](std::int32_t id,
                                                                                   config::LootType type) {
        if (ref) OnLoot.Dispatch(id, type);
      };
    }
  // Runs over all views, not just the rewards, so that leftovers of a longer list are switched
  // off.
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (!item) continue;
    const bool shown = i < data.Rewards.size();
    item->OwnerNode().SetActive(shown);
    if (shown) item->SetData(data.Rewards[i]);
  }
  SetText(_title, Localized(data.NameKey));
  const std::string level = std::to_string(data.Level);
  // The same level text goes into the subtitle and the info line, whose key depends on whether the
  // lair is the player's own.
  SetText(_subtitle, Formatted("ROYAL_HUNT_LAIR_REWARDS_LEVEL", level));
  SetText(_info,
          Formatted(data.Own ? "ROYAL_HUNT_LAIR_REWARDS_INFO_CUR" : "ROYAL_HUNT_LAIR_REWARDS_INFO", level));
  // With no icon name the picture keeps the sprite it had.
  if (gui::ImageBind* picture = _picture.Get(); picture && !data.Icon.empty())
    picture->SetSpriteName(data.Icon);
}

// Counts views by their own active flag, as set in Show. Null entries are passed over, so the
// number can be below the reward count.
std::size_t RoyalHuntRewardsRoot::Shown() const {
  return static_cast<std::size_t>(std::ranges::count_if(
      _items,
      [](const generic::Ref<loot::PackInfoUIItem>& item) { return item && item->OwnerNode().ActiveSelf(); }));
}

void RoyalHuntRewardsRoot::Hide() { SetActive(_root, false); }

// The item parent and template are required because Show makes the item views from them; the
// labels, arrows and picture may be left out of a layout.
void RoyalHuntRewardsRoot::Describe(platform::Fields<RoyalHuntRewardsRoot>& f) {
  f.Required("_root", &RoyalHuntRewardsRoot::_root)
      .Required("_itemsRoot", &RoyalHuntRewardsRoot::_itemsRoot)
      .Required("_itemTemplate", &RoyalHuntRewardsRoot::_itemTemplate)
      .Optional("_title", &RoyalHuntRewardsRoot::_title)
      .Optional("_subtitle", &RoyalHuntRewardsRoot::_subtitle)
      .Optional("_info", &RoyalHuntRewardsRoot::_info)
      .Optional("_leftButton", &RoyalHuntRewardsRoot::_leftButton)
      .Optional("_rightButton", &RoyalHuntRewardsRoot::_rightButton)
      .Optional("_backButton", &RoyalHuntRewardsRoot::_backButton)
      .Optional("_picture", &RoyalHuntRewardsRoot::_picture);
}

}  // namespace orvik::features::sieges
