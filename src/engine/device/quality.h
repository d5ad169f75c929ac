#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/split/platform_split.h"
#include "generic/enums/enums.h"

namespace orvik::engine {

ORVIK_ENUM(QualitySettingLevel, std::int32_t, None = 0, Low = 1, Normal = 2, High = 3)
ORVIK_ENUM(TargetRateType, std::int32_t, Unlimited = 0, Value = 1, Divided = 2)

// The localisation key of a level; empty for the others.
std::string_view LocalizationTag(QualitySettingLevel level);

// One value per platform family.
template <class T>
struct PlatformQualitySelector {
  T Desktop{}, Web{}, Android{}, Ios{};
  const T& Value() const {
    Platform platform = SplitBase::CurrentPlatform();
    if (split::IsAndroid(platform)) return Android;
    if (split::IsIos(platform)) return Ios;
    if (split::IsWeb(platform)) return Web;
    return Desktop;
  }
};

struct TargetRateSelector {
  TargetRateType Type = TargetRateType::Unlimited;
  std::int32_t Value = 0;
  bool VSync = false;
};

struct DynamicScaleLimit {
  float Time = 0;  // GPU frame time, milliseconds
  float Scale = 1;
};

struct DynamicScaleSettings {
  DynamicScaleLimit Low, High;
  float Adopt = 0.25f;
};

// Frame rates and render scales from the display and the GPU frame time.
namespace quality {
inline constexpr std::int32_t TopScreenRate = 480;
// The frame rate a selector asks for, given the display's highest refresh rate.
std::int32_t TargetRate(const TargetRateSelector& selector, std::int32_t topScreenRate);
// Numerator over denominator; 480 after logging when either is 0.
std::int32_t GetRatioRate(std::uint32_t numerator, std::uint32_t denominator);
float GetDynamicScale(DynamicScaleLimit low, DynamicScaleLimit high, float gpuTime);
// The next scale, a share of the way to the target; none without a GPU time.
std::optional<float> UpdateDynamicScale(const DynamicScaleSettings& settings, float scale, float gpuTime);
// The screen scale for a target density: at most 1; 1 for a target of 0 or less; none without a density.
std::optional<float> ScreenScaleForDpi(float targetDpi, float screenDpi);
}  // namespace quality

// Graphics processors and systems-on-chip known to be weak or strong.
struct GPUData {
  std::optional<std::vector<std::string>> LowGPU, HighGPU, LowSoc, HighSoc;

  static GPUData Parse(std::string_view text);
  QualitySettingLevel GetQualitySetting(std::string_view gpu, std::string_view soc) const;
};

// A guess of the graphics level from the graphics processor's name.
class GPUSelector {
 public:
  ORVIK_MEMBER_ENUM(GPULevel, std::int32_t, Low = 0, Normal = 1, High = 2)
  static GPULevel GetGpuLevel(std::string_view name);
  static GPULevel GetAdrenoLevel(std::string_view name);
  static GPULevel GetPowerVRLevel(std::string_view name);
  static GPULevel GetMaliLevel(std::string_view name);
  static GPULevel GetAppleLevel(std::string_view name);
  static GPULevel GetNVidiaLevel(std::string_view name);
  static GPULevel GetIntelLevel(std::string_view name);
  static GPULevel GetAMDLevel(std::string_view name);
  static std::string GetTail(std::string_view text, std::size_t count);
  static std::int32_t GetDigits(std::string_view text);
};

}  // namespace orvik::engine
