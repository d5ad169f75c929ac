/*
 * Applies a quality level to the engine and keeps the result in one process-wide State that the
 * static methods read and write. A level enum or a title is looked up in Levels and handed to
 * SetData, which raises the update event, switches the engine preset, then derives the screen
 * scale from the display density and the target rate from the display's modes. The level is
 * recorded as current at the very end. Init registers the selector that the static Set needs.
 * Material swapping by ObjectQualitySelector keeps a level of its own, so applying a settings
 * level doesn't touch scene objects.
 */
#include "engine/device/quality_selector.h"

#include <algorithm>
#include <cctype>

#include "engine/monitor/resolution_extensions.h"
#include "platform/render/gpu_timer.h"
#include "platform/scene/node.h"
#include "platform/system/device_info.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/window/window.h"
#include "platform/world/kept_state.h"
#include "platform/world/world_renderable.h"

namespace orvik::engine {
namespace {

struct State {
  QualitySettingsSelector* instance = nullptr;
  std::optional<QualityLevelData> current;
  std::string currentPlinthSetting;
  float screenScale = 1;
  // Starts at the same ceiling of 480 that GetRatioRate falls back to, so the frame loop has a
  // usable rate before a level is applied.
  std::int32_t targetFrameRate = quality::TopScreenRate;
  // Written by SetLevelAll alone; SetData leaves it as it is, so it can differ from the level in
  // `current`.
  QualitySettingLevel objectLevel = QualitySettingLevel::High;
  RenderPipelineSettings defaultPipeline;
  // Points into this same object until SetUniversalRender replaces it. A copied State would still
  // point at the first one's settings, so keep the single instance.
  RenderPipelineSettings* pipeline = &defaultPipeline;
  bool displayStats = false;
};

// Built on the first call, so code that runs during static initialisation elsewhere can use it
// without depending on the order of source files.
State& TheState() {
  static State state;
  return state;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

QualitySettingsSelector* QualitySettingsSelector::Instance() { return TheState().instance; }

// The pointer leads into the shared state: the next SetData overwrites the level behind it, and
// Reset leaves it dangling. Copy the level to keep it.
const QualityLevelData* QualitySettingsSelector::Current() {
  const auto& current = TheState().current;
  return current ? &*current : nullptr;
}

const std::string& QualitySettingsSelector::CurrentPlinthSetting() { return TheState().currentPlinthSetting; }

generic::Enevt<float>& QualitySettingsSelector::ScreenScaleUpdated() {
  static generic::Enevt<float> event;
  return event;
}

generic::Enevt<const QualityLevelData&>& QualitySettingsSelector::QualitySettingsUpdated() {
  static generic::Enevt<const QualityLevelData&> event;
  return event;
}

// Registration comes first because the static Set goes through Instance. A second selector takes
// over as the instance, but its `level` is ignored once a level is in force.
void QualitySettingsSelector::Init(std::optional<QualitySettingLevel> level) {
  TheState().instance = this;
  if (!Current() && level) Set(*level);
}

void QualitySettingsSelector::Set(QualitySettingLevel level) {
  if (!Instance()) {
    platform::LogError("Instance null");
    return;
  }
  Instance()->SetLevel(level);
}

void QualitySettingsSelector::SetLevel(QualitySettingLevel level) {
  if (Levels.empty()) {
    platform::LogError("No levels: " + Name);
    return;
  }
  auto it =
      std::find_if(Levels.begin(), Levels.end(), [&](const QualityLevelData& l) { return l.Level == level; });
  if (it == Levels.end()) {
    // An unknown level falls back to the first entry of the list, so the order of Levels decides
    // the default; the emptiness check above makes this dereference valid.
    it = Levels.begin();
    platform::LogError("[QualitySettingsSelector] No level: " + std::string(generic::EnumName(level)) +
                       ", using " + it->Title);
  }
  SetData(*it);
}

void QualitySettingsSelector::Set(std::string_view level) {
  if (Levels.empty()) {
    platform::LogError("No levels: " + Name);
    return;
  }
  // Both sides are lowered before comparing, so "HIGH" finds a level titled "High". The first
  // match wins when titles differ only by case.
  std::string wanted = Lower(level);
  auto it = std::find_if(Levels.begin(), Levels.end(),
                         [&](const QualityLevelData& l) { return Lower(l.Title) == wanted; });
  if (it == Levels.end()) {
    it = Levels.begin();
    platform::LogError("No level: " + wanted + ", using " + it->Title);
  }
  SetData(*it);
}

void QualitySettingsSelector::SetData(const QualityLevelData& t) {
  // The level is copied first: a subscriber may change the list it came from.
  QualityLevelData level = t;
  platform::EngineLog::Info("Set Quality Level: " + level.Title + " (" +
                            std::string(generic::EnumName(level.Level)) + ", " +
                            std::string(generic::EnumName(SplitBase::CurrentPlatform())) + ")");
  const std::vector<std::string>& names = platform::QualitySettings::Names();
  int index = platform::QualitySettings::Level();
  // Without a valid engine preset nothing is applied: no event, no scale, no rate, and `current`
  // stays as it was, so a later Init can still apply its level.
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  State& state = TheState();
  state.currentPlinthSetting = names[static_cast<std::size_t>(index)];
  // During this event Current() still returns the previous level, or null on the first apply,
  // while the argument carries the new one. Subscribers can compare the two.
  QualitySettingsUpdated().Dispatch(level);
  if (state.currentPlinthSetting != level.PlinthSettingTitle) {
    auto found = std::find(names.begin(), names.end(), level.PlinthSettingTitle);
    if (found == names.end()) {
      // A missing preset is not fatal: the engine keeps its present one, and the scale and frame
      // rate below are still applied.
      platform::LogError("No plinth setting: " + level.PlinthSettingTitle);
    } else {
      platform::QualitySettings::SetLevel(static_cast<int>(found - names.begin()));
      // The index is read back from the engine, so the recorded name is that of the preset it
      // reports and not merely the one requested.
      int now = platform::QualitySettings::Level();
      state.currentPlinthSetting = names[static_cast<std::size_t>(now)];
      platform::EngineLog::Info("Set plinth setting: " + state.currentPlinthSetting + " (" +
                                std::to_string(now) + ")");
    }
  }
  SetScreenDpi(static_cast<float>(level.ResolutionScalingDpi.Value()));
  SetTargetRate(level.ScreenTargetRate.Value());
  // Comes last because `level` is moved from here and the steps above still read it. Scale
  // subscribers called by SetScreenDpi therefore also see the old Current().
  state.current = std::move(level);
}

// With an unknown display density the previous scale stays and no event is raised. SetData ignores
// this result and goes on to the frame rate.
bool QualitySettingsSelector::SetScreenDpi(float targetDpi) {
  std::optional<float> scale = quality::ScreenScaleForDpi(targetDpi, platform::Device::Facts().screen.dpi);
  if (!scale) return false;
  SetScreenScale(*scale);
  return true;
}

// Caps the scale at 1 but sets no lower bound: 1.5 is stored as 1, 0.5 stays 0.5. Subscribers are
// told even when the value hasn't changed. The unnamed second parameter has no effect.
bool QualitySettingsSelector::SetScreenScale(float scale, bool) {
  scale = std::min(scale, 1.0f);
  TheState().screenScale = scale;
  ScreenScaleUpdated().Dispatch(scale);
  return true;
}

float QualitySettingsSelector::ScreenScale() { return TheState().screenScale; }

// The rate is worked out once, from the display's top rate at this moment; a later change of
// display needs another call.
void QualitySettingsSelector::SetTargetRate(const TargetRateSelector& t) {
  TheState().targetFrameRate = quality::TargetRate(t, GetScreenRate(true));
  platform::QualitySettings::SetVSyncCount(t.VSync ? 1 : 0);
}

std::int32_t QualitySettingsSelector::TargetFrameRate() { return TheState().targetFrameRate; }

void QualitySettingsSelector::SetTargetFrameRate(std::int32_t rate) { TheState().targetFrameRate = rate; }

std::int32_t QualitySettingsSelector::GetScreenRate(bool top) {
  // A window that lists no modes leaves the current one as the only rate known.
  if (top) {
    if (std::int32_t rate = GetTopRate(); rate > 0) return rate;
  }
  std::int32_t rate = platform::Device::Facts().screen.refreshRate;
  // With no rate known at all, the 0 over 0 call yields the fallback of 480 and its log entry.
  return rate > 0 ? rate : quality::GetRatioRate(0, 0);
}

std::int32_t QualitySettingsSelector::GetTopRate() {
  platform::Window* window = ResolutionExtensions::GameWindow();
  if (!window) return 0;
  std::int32_t top = 0;
  for (const platform::DisplayMode& mode : window->DisplayModes()) {
    // A negative rate is raised to 0 before the cast, since as an unsigned number it would become
    // huge.
    auto refresh = static_cast<std::uint32_t>(std::max(mode.refreshRate, 0));
    top = std::max(top, quality::GetRatioRate(refresh, 1));
  }
  return top;
}

std::string QualitySettingsSelector::ResolutionString(const platform::DisplayMode& mode) {
  return "(" + std::to_string(mode.width) + ", " + std::to_string(mode.height) + ", " +
         std::to_string(mode.refreshRate) + ")";
}

bool QualitySettingsSelector::SetHighResolution() {
  platform::Window* window = ResolutionExtensions::GameWindow();
  if (!window) return false;
  // The list is held in a local because `tallest` points into it until the end of the method.
  std::vector<platform::DisplayMode> modes = window->DisplayModes();
  const platform::DisplayMode* tallest = nullptr;
  for (const platform::DisplayMode& mode : modes) {
    // The strict comparison keeps the first of several modes with the same height, so the list's
    // order decides their width.
    if (!tallest || mode.height > tallest->height) tallest = &mode;
  }
  if (!tallest || window->Height() >= tallest->height) return false;
  window->SetSize(tallest->width, tallest->height);
  window->SetMode(platform::ScreenMode::ExclusiveFullScreen);
  return true;
}

void RenderPipelineSettings::Describe(platform::Fields<RenderPipelineSettings>& f) {
  f.Optional("renderScale", &RenderPipelineSettings::renderScale)
      .Optional("msaaSamples", &RenderPipelineSettings::msaaSamples)
      .Optional("shadowDistance", &RenderPipelineSettings::shadowDistance);
}

RenderPipelineSettings* QualitySettingsSelector::GetUniversalRender() { return TheState().pipeline; }

// The settings are not owned and must outlive their use here. Null is allowed: the setters then
// return false and GetRenderScale returns 0.
void QualitySettingsSelector::SetUniversalRender(RenderPipelineSettings* settings) {
  TheState().pipeline = settings;
}

bool QualitySettingsSelector::SetRenderScale(float scale) {
  RenderPipelineSettings* pipeline = GetUniversalRender();
  if (!pipeline) return false;
  pipeline->renderScale = scale;
  return true;
}

float QualitySettingsSelector::GetRenderScale() {
  RenderPipelineSettings* pipeline = GetUniversalRender();
  return pipeline ? pipeline->renderScale : 0;
}

bool QualitySettingsSelector::SetAntiAliasing(std::int32_t samples) {
  RenderPipelineSettings* pipeline = GetUniversalRender();
  if (!pipeline) return false;
  pipeline->msaaSamples = samples;
  return true;
}

bool QualitySettingsSelector::SetShadowDistance(float distance) {
  RenderPipelineSettings* pipeline = GetUniversalRender();
  if (!pipeline) return false;
  pipeline->shadowDistance = distance;
  return true;
}

float QualitySettingsSelector::GetGpuTime() { return platform::GpuFrameTimer::LatestFrameMilliseconds(); }

void QualitySettingsSelector::ToggleDisplayStats(bool shown) { TheState().displayStats = shown; }

bool QualitySettingsSelector::DisplayStatsShown() { return TheState().displayStats; }

// The pipeline pointer, the object level, the stats flag and the event subscribers survive a
// reset.
void QualitySettingsSelector::Reset() {
  State& state = TheState();
  state.instance = nullptr;
  state.current.reset();
  state.currentPlinthSetting.clear();
  state.screenScale = 1;
  state.targetFrameRate = quality::TopScreenRate;
}

QualitySettingLevel ObjectQualitySelector::Level() { return TheState().objectLevel; }

std::string_view ObjectQualitySelector::LevelText() {
  // A negative level turns into a very large index here, so the one upper bound check covers both
  // ends.
  auto index = static_cast<std::size_t>(Level());
  return index < std::size(LevelTexts) ? LevelTexts[index] : "";
}

void ObjectQualitySelector::SetLevel(QualitySettingLevel level) {
  // The renderer is looked up once, even if none is found, so one added to the node after the
  // first call is not picked up.
  if (!_looked) {
    _renderer =
        generic::Ref<platform::WorldRenderable>(OwnerNode().GetComponent<platform::WorldRenderable>());
    _looked = true;
  }
  platform::WorldRenderable* renderer = _renderer.Get();
  if (!renderer) return;
  // The first entry for the level wins. Without an entry the material stays as it is.
  for (const QualitySetting& setting : settings) {
    if (setting.Level == level) {
      renderer->SetMaterial(setting.Material);
      return;
    }
  }
}

void ObjectQualitySelector::SetLevelAll(platform::Node& root, QualitySettingLevel level) {
  for (ObjectQualitySelector* selector :
       root.GetComponentsInChildren<ObjectQualitySelector>(platform::Search::IncludeInactive))
    selector->SetLevel(level);
  // Remembered even if no selector was found, so Level() reports the last request and not what the
  // objects show.
  TheState().objectLevel = level;
}

std::optional<GPUData> GPUList::GetData() const {
  if (jsonData.empty()) return std::nullopt;
  return GPUData::Parse(jsonData);
}

void GPUList::Awake() {
  if (onAwake) _data = GetData();
}

}  // namespace orvik::engine
