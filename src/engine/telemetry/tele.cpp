/*
 * Collects frame rates for each location and turns them into analytics events. OnSetLocation names
 * the current location, Update feeds each frame to Sample, and Sample files the rate in _datas
 * under that name. A preset change builds a report from _datas, sends it and clears the samples; a
 * pause writes the report to the preferences instead, from where SendSaved picks it up later. Both
 * ways end in SendRoutine, which waits for the analytics and sends one event for each location.
 * The static calls reach the live Tele through TheGlobals, so they give nothing before Awake or
 * after OnDestroy.
 */
#include "engine/telemetry/tele.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

#include "engine/device/quality_selector.h"
#include "engine/orientation/orientation.h"
#include "generic/json/json.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routine_executor.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace orvik::engine {
namespace {

// State for the whole process, kept outside Tele because Configure may run before any Tele is
// awake. A null runner means reports are dropped; a null store means the shared preferences are
// used.
struct Globals {
  generic::Ref<Tele> instance;
  TeleAnalytics analytics;
  generic::IRoutineExecutor* runner = nullptr;
  platform::Preferences* store = nullptr;
  std::int32_t topRate = 0;
};

Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

platform::Preferences& Store() {
  Globals& globals = TheGlobals();
  return globals.store ? *globals.store : platform::Preferences::Shared();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True for empty text as well, since all_of holds on an empty range. The cast to unsigned char is
// needed because isspace is undefined for negative values.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<TeleData> TeleData::GetData(const std::deque<std::uint16_t>& samples) {
  // The minimum also keeps the indexes below in range: with 99 samples k would be 0 and sorted[n -
  // k] would read past the end.
  if (samples.size() < 100) return std::nullopt;
  std::vector<std::uint16_t> sorted(samples.begin(), samples.end());
  std::sort(sorted.begin(), sorted.end());
  std::size_t n = sorted.size();
  // With 250 samples k is 2, so Low is sorted[2], High is sorted[248] and Median is sorted[125].
  std::size_t k = n / 100;
  // The type of the starting value is the type accumulate adds in, so the 64-bit zero keeps the
  // sum from wrapping.
  std::uint64_t sum = std::accumulate(sorted.begin(), sorted.end(), std::uint64_t{0});
  return TeleData{sorted[k], sorted[n - k], sorted[n / 2], static_cast<std::uint16_t>(sum / n)};
}

std::optional<TeleDataTotal> TeleDataTotal::Get() {
  Tele* tele = Tele::Instance();
  if (!tele) return std::nullopt;
  auto all = Tele::GetAllDatas();
  // An empty map means that no location has reached 100 samples yet; that counts as no report.
  if (!all || all->empty()) return std::nullopt;
  return TeleDataTotal{std::move(*all), OR::Portrait() ? "portrait" : "landscape", tele->Quality()};
}

std::optional<std::string> TeleDataTotal::GetJson() {
  std::optional<TeleDataTotal> total = Get();
  if (!total) return std::nullopt;
  generic::Json locations = generic::Json::MakeObject();
  for (const auto& [name, data] : total->Locations) {
    generic::Json entry = generic::Json::MakeObject();
    entry.Set("low", static_cast<std::int64_t>(data.Low));
    entry.Set("high", static_cast<std::int64_t>(data.High));
    entry.Set("median", static_cast<std::int64_t>(data.Median));
    entry.Set("average", static_cast<std::int64_t>(data.Average));
    locations.Set(name, std::move(entry));
  }
  generic::Json root = generic::Json::MakeObject();
  root.Set("locations", std::move(locations));
  root.Set("orientation", total->Orientation);
  root.Set("quality", total->Quality);
  // Lower-casing covers the names and values too, not only the keys. SendRoutine looks the keys up
  // in lower case, so a key added here must be read back that way.
  return Lower(generic::WriteJson(root));
}

generic::Enevt<std::string>& Tele::OnSetLocation() {
  static generic::Enevt<std::string> event;
  return event;
}

Tele* Tele::Instance() { return TheGlobals().instance.Get(); }

void Tele::Configure(TeleAnalytics analytics, generic::IRoutineExecutor* runner, platform::Preferences* store,
                     std::int32_t topRate) {
  Globals& globals = TheGlobals();
  globals.analytics = std::move(analytics);
  globals.runner = runner;
  globals.store = store;
  globals.topRate = topRate;
  // A Tele that is already awake gets the new rate here; one that wakes later takes it from the
  // globals in Awake.
  if (Tele* tele = globals.instance.Get()) tele->_topRate = topRate;
}

void Tele::Awake() {
  TheGlobals().instance = generic::Ref<Tele>(this);
  OwnerNode().OwnerWorld().KeepAcrossLoads(OwnerNode());
  OnSetLocation().Subscribe(this, &Tele::OnSetTeleLocation);
  QualitySettingsSelector::QualitySettingsUpdated().Subscribe(this, &Tele::OnQualityLevel);
  _topRate = TheGlobals().topRate;
}

void Tele::OnDestroy() {
  OnSetLocation().Unsubscribe(this, &Tele::OnSetTeleLocation);
  QualitySettingsSelector::QualitySettingsUpdated().Unsubscribe(this, &Tele::OnQualityLevel);
  // Only the current instance clears the reference, so destroying an older Tele leaves a newer one
  // in place.
  if (TheGlobals().instance.Get() == this) TheGlobals().instance.Reset();
}

void Tele::OnSetTeleLocation(std::string location) {
  // Naming the same location again must not restart the skipping of frames. A real change does,
  // while samples filed earlier under the new name are kept and added to.
  if (location == _current) return;
  _current = std::move(location);
  _count = 0;
}

void Tele::Update(const platform::FrameTime& time) { Sample(time.delta); }

void Tele::Sample(double seconds) {
  if (_current.empty() || seconds <= 0) return;
  double rate = 1.0 / seconds;
  // Converting a double beyond the int64 range is undefined, so a huge rate from a tiny frame time
  // is capped first.
  std::int64_t fps = rate >= 9.0e18 ? INT64_MAX : static_cast<std::int64_t>(rate);
  // Drops implausible rates without counting the frame. With a top rate of 60, a frame of 1/2048 s
  // gives 2048 and is dropped, while 1/128 s gives 128 and is kept, being under 1000. A top rate
  // below 1 turns the check off.
  if (fps > 1000 && _topRate >= 1 && fps > _topRate) return;
  ++_count;
  // The first nine frames after a change of location are left out and the tenth is the first one
  // stored.
  if (_count < SkipCount) return;
  std::deque<std::uint16_t>* samples = _datas.Find(_current);
  // The entry is made together with its first sample, so HasData stays false during the skipped
  // frames.
  if (!samples) samples = &_datas.Set(_current, std::deque<std::uint16_t>{});
  // Keeps the newest 5000 samples, about 83 seconds at 60 frames a second.
  if (samples->size() >= DataCapacity) samples->pop_front();
  // Capped before narrowing: 70000 would otherwise wrap to 4464.
  samples->push_back(static_cast<std::uint16_t>(std::min<std::int64_t>(fps, 65535)));
}

void Tele::OnQualitySettingsUpdated(std::string presetTitle) {
  // Built before _quality changes, because GetJson reads the preset name from the live Tele.
  std::optional<std::string> report = TeleDataTotal::GetJson();
  _quality = std::move(presetTitle);
  if (!report || IsBlank(*report)) return;
  Send(std::move(report));
  Clear();
}

void Tele::OnQualityLevel(const QualityLevelData& level) {
  OnQualitySettingsUpdated(level.PlinthSettingTitle);
}

void Tele::SendSaved() { SendSaved(QualitySettingsSelector::CurrentPlinthSetting()); }

void Tele::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The samples stay in memory, so measuring goes on after a resume and the next pause overwrites
  // the stored text.
  Store().SetString(SaveKey, TeleDataTotal::GetJson().value_or(""));
  // Telemetry is best effort: a store that cannot be written only loses this report.
  static_cast<void>(Store().Save());
}

void Tele::SendSaved(std::string currentPreset) {
  // This name goes into later reports. The stored text carries the quality it was written with and
  // is sent with that.
  _quality = std::move(currentPreset);
  std::string saved = Store().GetString(SaveKey, "");
  if (IsBlank(saved)) return;
  Send(saved);
  // Removed once the report is handed over, without waiting for delivery, so the next start does
  // not send it again.
  Store().DeleteKey(SaveKey);
  static_cast<void>(Store().Save());
}

void Tele::Send(std::optional<std::string> report) {
  Globals& globals = TheGlobals();
  if (!report || !globals.runner) return;
  globals.runner->StartRoutine(SendRoutine(std::move(*report), globals.analytics));
}

// Static and with its arguments by value: the coroutine may run for many frames, after the Tele is
// gone or Configure has replaced the analytics.
generic::Steps Tele::SendRoutine(std::string report, TeleAnalytics analytics) {
  while (!analytics.IsInitialized || !analytics.IsInitialized()) co_yield generic::NextFrame();
  if (!analytics.Send) co_return;
  generic::Json root;
  try {
    root = generic::ParseJson(report);
  } catch (const std::exception&) {
    co_return;
  }
  if (!root.IsObject()) co_return;
  const generic::Json* locations = root.Find("locations");
  const generic::Json* orientation = root.Find("orientation");
  const generic::Json* quality = root.Find("quality");
  // Orientation and quality go into each event, so a report lacking either is dropped whole,
  // whereas a malformed location below is only skipped.
  if (!locations || !locations->IsObject()) co_return;
  if (!orientation || !orientation->IsString() || IsBlank(orientation->AsString())) co_return;
  if (!quality || !quality->IsString() || IsBlank(quality->AsString())) co_return;
  // The try encloses the whole loop, so a send that throws also ends the sending for the locations
  // after it.
  try {
    for (const auto& [name, value] : locations->AsObject()) {
      if (!value.IsObject()) continue;
      generic::Json properties = value;
      properties.Set(std::string(OrientationKey), orientation->AsString());
      properties.Set(std::string(QualityKey), quality->AsString());
      properties.Set(std::string(LocationKey), name);
      analytics.Send(EventTitle, properties);
    }
  } catch (const std::exception&) {
    // A failed send is not retried.
  }
}

void Tele::Clear() { _datas.Clear(); }

bool Tele::HasData(std::string_view location) const { return _datas.Find(location) != nullptr; }

std::optional<TeleData> Tele::GetData(std::string_view location) {
  Tele* tele = Instance();
  if (!tele) return std::nullopt;
  const std::deque<std::uint16_t>* samples = tele->_datas.Find(location);
  if (!samples) return std::nullopt;
  return TeleData::GetData(*samples);
}

// None means there is no Tele; an empty map means there is one, but no location has enough
// samples.
std::optional<generic::OrderedMap<std::string, TeleData>> Tele::GetAllDatas() {
  Tele* tele = Instance();
  if (!tele) return std::nullopt;
  generic::OrderedMap<std::string, TeleData> all;
  for (const auto& [name, samples] : tele->_datas) {
    if (auto data = TeleData::GetData(samples)) all.Set(name, *data);
  }
  return all;
}

}  // namespace orvik::engine
