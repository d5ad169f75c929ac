/*
 * Works out which weekly events run and which activities are open in a realm, and keeps the list
 * of known realms. Recalculate drives it after authentication or an update of the server files: it
 * picks the realm's config, starts the timers, computes the current and previous periods, and
 * announces the result. The timers then report each activity as it opens and each change of day.
 * The switches for activities combine a start date from the config with those periods and stay off
 * until _inited is set. A game stop clears the periods and timers but keeps the realms, which only
 * disposal drops as a whole.
 */
#include "features/realms/realms_controller.h"

#include <algorithm>
#include <set>

#include "config/constants/global_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/realm_events.h"
#include "model/formulas/periods.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::realms {

using generic::DateTime;
using generic::TimeSpan;
using model::ActivityType;
using model::RatingPeriod;
using model::RealmEvents;

namespace {

// Its config id of 0 is what SiegesEnabled and LabyrinthEnabled read as nothing running this week.
RatingPeriod Zero() { return RatingPeriod(0, 0, DateTime(), DateTime()); }

// A time moved by whole hours, held at the ends of the calendar instead of leaving it.
DateTime ShiftHours(DateTime time, std::int32_t hours) {
  // Widened before multiplying, so a large number of hours cannot overflow 32 bits.
  const std::int64_t shift = static_cast<std::int64_t>(hours) * TimeSpan::TicksPerHour;
  const std::int64_t ticks = time.Ticks();
  // The limit is moved instead of the time, because adding first could overflow. A date already at
  // MaxValue stays there under a positive offset.
  if (shift > 0 && ticks > DateTime::MaxTicks - shift) return DateTime::MaxValue();
  // True when the sum would fall below zero: 10 ticks moved by -15 give MinValue, while 10 moved
  // by -10 give 0.
  if (shift < 0 && ticks < -shift) return DateTime::MinValue();
  return DateTime(ticks + shift);
}

}  // namespace

RealmsController::RealmsController()
    : _ratingsCurrent(Zero()),
      _ratingsPrevious(Zero()),
      _siegeCurrent(Zero()),
      _siegePrevious(Zero()),
      _labyrinthCurrent(Zero()),
      _labyrinthPrevious(Zero()),
      _huntCurrent(Zero()),
      _huntPrevious(Zero()) {}

std::int32_t RealmsController::CalculatePeriod(DateTime time, std::int32_t offset) {
  return model::periods::PeriodOf(time, offset);
}

void RealmsController::OnInjected() { Please(true); }

void RealmsController::OnDispose() {
  // Unsubscribing comes first, so no event can reach Recalculate and start the timers again after
  // they are stopped.
  Please(false);
  StopRoutines();
  _realms.clear();
}

// One routine for both directions: the flag decides whether the same handlers are added or
// withdrawn, which keeps the two sets equal.
void RealmsController::Please(bool subscribe) {
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                       &RealmsController::Recalculate);
    NetworkingNotifier
        ->Please<model::NetworkingSessionEvents::ApplySessionData<std::optional<model::RealmInfo>>>(
            subscribe, this, &RealmsController::OnSessionRealm);
  }
  if (GlobalNotifier) {
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &RealmsController::OnGameStopped);
    GlobalNotifier->Please<model::GlobalEvents::ServerFilesUpdated>(subscribe, this,
                                                                    &RealmsController::Recalculate);
  }
}

void RealmsController::OnGameStopped(model::StopArgs) {
  _inited = false;
  StopRoutines();
  ResetPeriods();
}

void RealmsController::ResetPeriods() {
  _ratingsCurrent = _ratingsPrevious = _siegeCurrent = _siegePrevious = Zero();
  _labyrinthCurrent = _labyrinthPrevious = _huntCurrent = _huntPrevious = Zero();
}

// May be called repeatedly, as the handles are dropped each time. Recalculate relies on it to
// avoid a second set of timers beside the old one.
void RealmsController::StopRoutines() {
  if (RoutineExecutor) {
    for (auto& [type, routine] : _activationRoutines) RoutineExecutor->StopRoutine(routine);
    if (_dayChangedRoutine) RoutineExecutor->StopRoutine(_dayChangedRoutine);
  }
  _activationRoutines.clear();
  _dayChangedRoutine.reset();
}

void RealmsController::Recalculate() {
  StopRoutines();
  // Has to come before the next two calls: PlanRoutines dereferences the config, and
  // RecalculatePeriods takes the realm's offset from it.
  _currentConfig = RealmsConfig->GetConfig(CurrentRealmId());
  PlanRoutines();
  // Done before the event, so its listeners read the new periods.
  RecalculatePeriods();
  RealmNotifier->Notify<RealmEvents::RealmDataInitialized>();
  // Set after the event: a listener that reads a switch inside its handler still sees it off.
  _inited = true;
}

void RealmsController::PlanRoutines() {
  // Read once, so that all six activities are measured against the same moment.
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  const config::RealmConfig& realm = *_currentConfig;
  const std::pair<ActivityType, DateTime> plan[] = {
      {ActivityType::Leagues, realm.LeaguesSince},     {ActivityType::Sieges, realm.SiegesSince},
      {ActivityType::Events, realm.EventsSince},       {ActivityType::ClanMines, realm.ClanMineSince},
      {ActivityType::RoyalHunt, realm.RoyalHuntSince}, {ActivityType::Labyrinth, realm.LabyrinthSince},
  };
  // The dates are shifted by the realm's offset just as in Started, so a timer and its switch
  // agree on the moment.
  for (const auto& [type, since] : plan) PlanUnlocking(type, ShiftHours(since, realm.Offset), now);
  _dayChangedRoutine = RoutineExecutor->StartRoutine(DayWatcher());
}

void RealmsController::PlanUnlocking(ActivityType type, DateTime activation, DateTime now) {
  // A date at or beyond BigDate gets no timer, and one already reached needs none, because its
  // switch is simply on.
  if (activation >= BigDate() || activation <= now) return;
  // An activation 10 s away is reported after 12 s. Started compares strictly, so at the exact
  // moment the switch would still be off; the margin puts the event past it.
  const double seconds = (activation - now).TotalSeconds() + 2;
  _activationRoutines[type] = RoutineExecutor->StartRoutine(Activation(type, seconds));
}

generic::Steps RealmsController::Activation(ActivityType type, double seconds) {
  co_yield generic::Wait::Seconds(seconds);
  RealmNotifier->Notify<RealmEvents::RealmActivityLaunched>(type);
  // The timer has fired, so its handle goes and StopRoutines has nothing left to stop for this
  // type.
  _activationRoutines.erase(type);
}

// Runs until StopRoutines ends it, checking the day again at least about once a minute.
generic::Steps RealmsController::DayWatcher() {
  while (true) {
    const model::ServerTime time = GetServerTime();
    const std::int32_t day = time.DayOfWeek();
    const double untilMidnight = (time.EndOfDay() - DateTimeProvider->OnlineSyncTime()).TotalSeconds();
    // With 3 hours left it sleeps 61 s, with 30 s left 31 s. The extra second carries the last
    // sleep past midnight, and the cap means a shift of the synchronised clock is noticed within
    // about a minute.
    co_yield generic::Wait::Seconds(std::min(untilMidnight, 60.0) + 1);
    const std::int32_t now = GetServerTime().DayOfWeek();
    // The first test sees a day that changed during the sleep. The second sees periods last
    // computed on another day, even if the day held still meanwhile.
    if (now != day || now != _dayOfWeekLast) {
      RecalculatePeriods();
      RealmNotifier->Notify<RealmEvents::DayChanged>();
    }
    co_yield generic::NextFrame();
  }
}

// Builds all eight periods from the server's current week. If the week is number 120, the current
// ones carry 120 and the previous ones 119, with both dates 7 days earlier.
void RealmsController::RecalculatePeriods() {
  const model::ServerTime time = GetServerTime();
  // Remembered for DayWatcher, which compares it with the day it finds after each sleep.
  _dayOfWeekLast = time.DayOfWeek();
  const std::int32_t offset = _currentConfig ? _currentConfig->Offset : 0;
  const std::int32_t period = CalculatePeriod(DateTimeProvider->OnlineSyncTime(), offset);
  const DateTime start = time.BeginningOfWeek();
  const DateTime end = time.EndOfWeek();
  const DateTime lastStart = start - TimeSpan::FromDays(7);
  const DateTime lastEnd = end - TimeSpan::FromDays(7);
  _ratingsCurrent = RatingPeriod(period, WeeklyRatingsConfig->GetRatingId(period), start, end);
  _ratingsPrevious =
      RatingPeriod(period - 1, WeeklyRatingsConfig->GetRatingId(period - 1), lastStart, lastEnd);
  // The week's boss siege and labyrinth, as the server reads the same schedules.
  const auto siege = [this](std::int32_t week) {
    // Without a config the id is 0, which switches the siege off for that week.
    return BossSiegeConfig ? BossSiegeConfig->GetSiegeId(week, 0) : 0;
  };
  const auto labyrinth = [this](std::int32_t week) {
    return LabyrinthConfig ? LabyrinthConfig->GetSiegeId(week, 0) : 0;
  };
  _siegeCurrent = RatingPeriod(period, siege(period), start, end);
  _siegePrevious = RatingPeriod(period - 1, siege(period - 1), lastStart, lastEnd);
  _labyrinthCurrent = RatingPeriod(period, labyrinth(period), start, end);
  _labyrinthPrevious = RatingPeriod(period - 1, labyrinth(period - 1), lastStart, lastEnd);
  // The hunt uses the same config id in both weeks, so RoyalHuntEnabled depends on the start date
  // alone.
  _huntCurrent = RatingPeriod(period, HuntConfigId, start, end);
  _huntPrevious = RatingPeriod(period - 1, HuntConfigId, lastStart, lastEnd);
}

std::int32_t RealmsController::SiegeOffset() const {
  return _currentConfig ? RealmsConfig->GetConfig(CurrentRealmId()).SiegeOffset : 0;
}

// The shared test behind the switches: the member pointer names which start date to read, and both
// date and offset belong to the realm asked about, which need not be the current one. The answer
// is false until Recalculate has finished.
bool RealmsController::Started(std::int32_t realm, DateTime config::RealmConfig::* since) const {
  if (!_inited) return false;
  const config::RealmConfig settings = RealmsConfig->GetConfig(realm);
  return ShiftHours(settings.*since, settings.Offset) < DateTimeProvider->OnlineSyncTime();
}

bool RealmsController::AreRatingsUnlocked(std::int32_t realmId) const {
  // Ratings have no start date of their own here and open together with the events.
  return Started(realmId, &config::RealmConfig::EventsSince);
}

// With short events the ratings show only from a set day of the week on, counted in the asked
// realm's own time. The week's rating itself comes from _ratingsCurrent, computed for the current
// realm.
bool RealmsController::RatingsEnabled(std::int32_t realmId) const {
  if (!AreRatingsUnlocked(realmId)) return false;
  if (!WeeklyRatingsConfig->GetRatingEntry(_ratingsCurrent.configId)) return false;
  const config::RealmConfig settings = RealmsConfig->GetConfig(realmId);
  if (!settings.ShortEvents) return true;
  std::int32_t day = model::ServerTime(DateTimeProvider->OnlineSyncTime(), settings.Offset).DayOfWeek();
  // Day 0 ranks as the last of the week. If ShortEventsDay is 5, days 5, 6 and 0 are open; left at
  // 0, that last day would count as too early.
  if (day == 0) day = 7;
  return day >= GlobalConfig->ShortEventsDay();
}

bool RealmsController::SiegesEnabled(std::int32_t realm) const {
  // A week without a siege has no siege screen.
  return _siegeCurrent.configId != 0 && Started(realm, &config::RealmConfig::SiegesSince);
}

bool RealmsController::LabyrinthEnabled(std::int32_t realm) const {
  // A week without a labyrinth closes it, whatever the start date says.
  return _labyrinthCurrent.configId != 0 && Started(realm, &config::RealmConfig::LabyrinthSince);
}

bool RealmsController::LeaguesEnabled(std::int32_t realm) const {
  return Started(realm, &config::RealmConfig::LeaguesSince);
}

bool RealmsController::ClanMinesEnabled(std::int32_t realm) const {
  return Started(realm, &config::RealmConfig::ClanMineSince);
}

bool RealmsController::RoyalHuntEnabled(std::int32_t realm) const {
  return Started(realm, &config::RealmConfig::RoyalHuntSince);
}

// Null while the current realm is not among the stored ones. The pointer leads into _realms, where
// a new realm list can erase the entry, so it should not be held across a request.
const model::RealmInfo* RealmsController::CurrentRealm() const {
  auto found = _realms.find(CurrentRealmId());
  return found == _realms.end() ? nullptr : &found->second;
}

std::int32_t RealmsController::CurrentRealmId() const { return UserProfile->RealmId(); }

bool RealmsController::MarketEnabled() const {
  return _inited && _currentConfig && _currentConfig->MarketEnabled;
}

model::ServerTime RealmsController::GetServerTime() const {
  // Without a config the offset is 0.
  return model::ServerTime(DateTimeProvider->OnlineSyncTime(), _currentConfig ? _currentConfig->Offset : 0);
}

// Merges the realm into the stored one or adds it, and tells whether it is the current one. With
// notify off the caller can store several realms and send the event itself once.
bool RealmsController::RestoreRealm(const std::optional<model::RealmInfo>& realm, bool notify) {
  if (!realm) return false;
  auto found = _realms.find(realm->Id);
  if (found != _realms.end()) {
    found->second = model::RealmInfo::Merge(found->second, *realm);
  } else {
    _realms.emplace(realm->Id, *realm);
  }
  const bool current = realm->Id == CurrentRealmId();
  if (current && notify) RealmNotifier->Notify<RealmEvents::CurrentRealmUpdated>();
  return current;
}

void RealmsController::RequestRealms(std::function<void(bool)> callback) {
  RoutineExecutor->StartRoutine(RequestRealmsRoutine(std::move(callback)));
}

generic::Steps RealmsController::RequestRealmsRoutine(std::function<void(bool)> callback) {
  generic::Json params;
  params.Set("mode", 1);
  auto task = std::make_shared<net::HashTask<std::vector<model::RealmInfo>>>(
      model::HttpMethod::GET, "/realms", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const generic::Json& reply) -> std::optional<std::vector<model::RealmInfo>> {
        // A reply without a list is refused rather than read as no realm, which would forget them all.
        const generic::Json& list = reply["realms"];
        if (!list.IsArray()) return std::nullopt;
        // Items that Parse gives no realm for are left out. An empty array is still a valid reply
        // and leaves no realm stored.
        std::vector<model::RealmInfo> realms;
        for (const generic::Json& item : list.AsArray())
          if (auto realm = model::RealmInfo::Parse(item)) realms.push_back(std::move(*realm));
        return realms;
      });
  // A refused list is told and the realms stand as they were.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !task->Result) {
    // Nothing has been changed at this point; the callback only learns of the failure.
    if (callback) callback(false);
    co_return;
  }
  // The reply is the full list: with 1, 2 and 3 stored and 2 and 4 in the reply, 1 and 3 are
  // erased, 2 is merged and 4 is added.
  std::set<std::int32_t> listed;
  for (const model::RealmInfo& realm : *task->Result) listed.insert(realm.Id);
  std::erase_if(_realms, [&](const auto& entry) { return !listed.contains(entry.first); });
  bool current = false;
  // The call has to stand left of the or. On the right it would be skipped once the current realm
  // was found, and the realms after it would not be stored.
  for (const model::RealmInfo& realm : *task->Result) current = RestoreRealm(realm, false) || current;
  if (callback) callback(true);
  // Sent once, after all realms are in place and the callback has run.
  if (current) RealmNotifier->Notify<RealmEvents::CurrentRealmUpdated>();
}

}  // namespace orvik::features::realms
