// The three render quality levels turned into engine settings: the named preset, the screen scale
// from a target density and the target frame rate; and materials swapped by level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/quality.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace orvik::platform {
struct DisplayMode;
template <class T>
class Fields;
class Node;
class WorldRenderable;
}  // namespace orvik::platform

namespace orvik::engine {

// One level of the settings.
struct QualityLevelData {
  std::string Title;
  QualitySettingLevel Level = QualitySettingLevel::None;
  PlatformQualitySelector<std::int32_t> ResolutionScalingDpi;  // 0 or less: scale 1
  PlatformQualitySelector<TargetRateSelector> ScreenTargetRate;
  std::string PlinthSettingTitle;  // the engine preset of the level
  std::vector<std::string> Tags;
};

// The render pipeline's settings that the renderer reads: the scale of its targets and the samples
// a pixel gets for anti-aliasing; and how far from the camera shadows are cast, which scenes set for
// a renderer that casts them.
struct RenderPipelineSettings {
  float renderScale = 1;
  std::int32_t msaaSamples = 1;
  float shadowDistance = 50;

  static void Describe(platform::Fields<RenderPipelineSettings>& f);
};

class QualitySettingsSelector {
 public:
  std::string Name = "QualitySettingsSelector";
  std::vector<QualityLevelData> Levels;

  static QualitySettingsSelector* Instance();
  // The level applied last; none before the first apply.
  static const QualityLevelData* Current();
  static const std::string& CurrentPlinthSetting();
  static generic::Enevt<float>& ScreenScaleUpdated();
  // Raised before the preset switch, with the new level.
  static generic::Enevt<const QualityLevelData&>& QualitySettingsUpdated();

  // Registers this selector and applies `level` when nothing was applied yet. The selector must
  // outlive its use.
  void Init(std::optional<QualitySettingLevel> level);
  static void Set(QualitySettingLevel level);
  void SetLevel(QualitySettingLevel level);
  // By title, letter case ignored.
  void Set(std::string_view level);
  static void SetData(const QualityLevelData& t);

  static bool SetScreenDpi(float targetDpi);
  static bool SetScreenScale(float scale, bool log = false);
  static float ScreenScale();
  static void SetTargetRate(const TargetRateSelector& t);
  // Asks for `rate` frames a second, as a device's own settings do.
  static void SetTargetFrameRate(std::int32_t rate);
  // The frame rate asked for last; the frame loop reads it.
  static std::int32_t TargetFrameRate();
  static std::int32_t GetScreenRate(bool top);
  // The highest refresh rate of the display's modes; 0 when it lists none.
  static std::int32_t GetTopRate();
  static std::string ResolutionString(const platform::DisplayMode& mode);
  // Switches to the display's tallest mode in exclusive full screen when the window is lower.
  static bool SetHighResolution();
  // The pipeline settings in force, or none.
  static RenderPipelineSettings* GetUniversalRender();
  static void SetUniversalRender(RenderPipelineSettings* settings);
  static bool SetRenderScale(float scale);
  static float GetRenderScale();
  static bool SetAntiAliasing(std::int32_t samples);
  // False without pipeline settings in force.
  static bool SetShadowDistance(float distance);
  // The latest GPU frame time in milliseconds; 0 while the renderer measures none.
  static float GetGpuTime();
  static void ToggleDisplayStats(bool shown);
  static bool DisplayStatsShown();
  // Forgets the registered selector and what was applied, for tests.
  static void Reset();
};

// Swaps its renderer's material by quality level.
class ObjectQualitySelector final : public platform::Component {
 public:
  struct QualitySetting {
    QualitySettingLevel Level = QualitySettingLevel::None;
    platform::Material Material;
  };
  static constexpr const char* LevelTexts[] = {"None", "Low", "Normal", "High"};
  static constexpr std::int32_t None = 0;
  static constexpr std::int32_t LevelLow = 1;
  static constexpr std::int32_t LevelNormal = 2;
  static constexpr std::int32_t LevelHigh = 3;

  std::vector<QualitySetting> settings;

  static QualitySettingLevel Level();
  static std::string_view LevelText();

  void SetLevel(QualitySettingLevel level);
  // Every selector below the root, inactive ones included; then the level is remembered.
  static void SetLevelAll(platform::Node& root, QualitySettingLevel level);

 private:
  generic::Ref<platform::WorldRenderable> _renderer;
  bool _looked = false;
};

// Holds the list of weak and strong graphics processors, read from its text.
class GPUList final : public platform::Component {
 public:
  std::string jsonData;  // the list's text; empty for none
  bool onAwake = false;

  const std::optional<GPUData>& Data() const { return _data; }
  // None without a text.
  std::optional<GPUData> GetData() const;

  void Awake() override;

 private:
  std::optional<GPUData> _data;
};

}  // namespace orvik::engine
