/*
 * Holds the arithmetic and lookup rules that turn hardware facts into quality choices. The quality
 * functions work out frame rates and render scales from numbers passed in, and an empty optional
 * tells the caller that there was no usable measurement. GPUData grades a device by exact names
 * from JSON lists, whereas GPUSelector grades it by parsing the GPU name. Both fall back to a
 * normal level for hardware they do not recognise.
 */
#include "engine/device/quality.h"

#include <algorithm>

#include "engine/bundles/bundle_list.h"
#include "engine/text/invariant_case.h"
#include "generic/json/json.h"
#include "generic/text/parsing.h"
#include "platform/system/log.h"

namespace orvik::engine {

std::string_view LocalizationTag(QualitySettingLevel level) {
  switch (level) {
    case QualitySettingLevel::Low:
      return "SETTINGS_QUALITY_LOW";
    case QualitySettingLevel::Normal:
      return "SETTINGS_QUALITY_NORMAL";
    case QualitySettingLevel::High:
      return "SETTINGS_QUALITY_HIGH";
    default:
      return "";
  }
}

namespace quality {

std::int32_t TargetRate(const TargetRateSelector& selector, std::int32_t topScreenRate) {
  // Values below 1 are turned away first, which also keeps the Divided case from dividing by zero.
  if (selector.Value < 1) return TopScreenRate;
  switch (selector.Type) {
    case TargetRateType::Value:
      return selector.Value;
    case TargetRateType::Divided:
      // The remainder is added to the quotient: 120 with 2 gives 60 + 0 = 60, and 90 with 4 gives
      // 22 + 2 = 24.
      return topScreenRate / selector.Value + topScreenRate % selector.Value;
    default:
      return TopScreenRate;
  }
}

std::int32_t GetRatioRate(std::uint32_t numerator, std::uint32_t denominator) {
  if (numerator == 0 || denominator == 0) {
    platform::LogError("Current refresh rate <= 0" + std::to_string(numerator) + ", " +
                       std::to_string(denominator));
    return TopScreenRate;
  }
  // Integer division drops the fraction, so 60000 / 1001 gives 59.
  return static_cast<std::int32_t>(numerator / denominator);
}

float GetDynamicScale(DynamicScaleLimit low, DynamicScaleLimit high, float gpuTime) {
  if (gpuTime <= 0) return 0.5f;
  if (gpuTime > low.Time) return low.Scale;
  if (gpuTime < high.Time) return high.Scale;
  // Interpolates between the limits. With low at time 20 and scale 0.5, and high at time 10 and
  // scale 1.0, a time of 15 gives 1.0 + 0.5 * -0.5 = 0.75.
  return high.Scale +
         std::clamp((gpuTime - high.Time) / (low.Time - high.Time), 0.0f, 1.0f) * (low.Scale - high.Scale);
}

std::optional<float> UpdateDynamicScale(const DynamicScaleSettings& settings, float scale, float gpuTime) {
  if (gpuTime <= 0) return std::nullopt;
  float target = GetDynamicScale(settings.Low, settings.High, gpuTime);
  // Adopt is the share of the gap closed per call: from 1.0 towards 0.5 with Adopt 0.2 the result
  // is 0.9. At 0 the scale stays put, and at 1 it jumps to the target.
  return scale + (target - scale) * std::clamp(settings.Adopt, 0.0f, 1.0f);
}

std::optional<float> ScreenScaleForDpi(float targetDpi, float screenDpi) {
  if (screenDpi <= 0) return std::nullopt;
  float scale = targetDpi <= 0 ? 1.0f : targetDpi / screenDpi;
  // The scale only ever reduces: a target of 240 on a 480 dpi screen gives 0.5, while 480 on 240
  // would give 2 and is held at 1.
  return std::min(scale, 1.0f);
}

}  // namespace quality

GPUData GPUData::Parse(std::string_view text) {
  GPUData data;
  generic::Json root;
  try {
    root = generic::ParseJson(text);
  } catch (const std::exception&) {
    // Malformed text is not an error for the caller; the four lists simply stay unset.
    return data;
  }
  if (!root.IsObject()) return data;
  auto list = [&](const char* key) -> std::optional<std::vector<std::string>> {
    const generic::Json* value = root.Find(key);
    // A key that is absent or not an array leaves its own list unset without affecting the others.
    if (!value || !value->IsArray()) return std::nullopt;
    std::vector<std::string> names;
    for (const generic::Json& item : value->AsArray()) names.push_back(JsonTextForm(item));
    return names;
  };
  data.LowGPU = list("gpu_low");
  data.HighGPU = list("gpu_high");
  data.LowSoc = list("soc_low");
  data.HighSoc = list("soc_high");
  return data;
}

QualitySettingLevel GPUData::GetQualitySetting(std::string_view gpu, std::string_view soc) const {
  // Only the names looked up are lowered here, so list entries must be in lower case to match.
  std::string g = ToLowerInvariant(gpu), s = ToLowerInvariant(soc);
  auto holds = [](const std::optional<std::vector<std::string>>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
  };
  // The order sets the priority: a GPU match outranks a SoC match, and the low list wins when a
  // name is in both.
  if (holds(LowGPU, g)) return QualitySettingLevel::Low;
  if (holds(HighGPU, g)) return QualitySettingLevel::High;
  if (holds(LowSoc, s)) return QualitySettingLevel::Low;
  if (holds(HighSoc, s)) return QualitySettingLevel::High;
  return QualitySettingLevel::Normal;
}

std::string GPUSelector::GetTail(std::string_view text, std::size_t count) {
  return std::string(text.size() <= count ? text : text.substr(text.size() - count));
}

std::int32_t GPUSelector::GetDigits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // Digits from the whole text are joined, so "a1b23" reads as 123. A number that does not parse
    // as an int becomes 0 below.
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (digits.empty()) return 0;
  return generic::try_parse::ToInt(digits).value_or(0);
}

GPUSelector::GPULevel GPUSelector::GetAdrenoLevel(std::string_view name) {
  // The model number is expected at the very end: "adreno 650" reads as 650 and grades Normal,
  // while 730 grades High.
  std::int32_t n = GetDigits(GetTail(name, 3));
  if (n >= 721) return GPULevel::High;
  if (n >= 621) return GPULevel::Normal;
  return GPULevel::Low;
}

GPUSelector::GPULevel GPUSelector::GetPowerVRLevel(std::string_view name) {
  // The last four characters are compared as text, so any suffix after the number makes the result
  // Low.
  std::string tail = GetTail(name, 4);
  return tail == "1536" || tail == "2048" || tail == "2304" ? GPULevel::High : GPULevel::Low;
}

GPUSelector::GPULevel GPUSelector::GetMaliLevel(std::string_view name) {
  return ToLowerInvariant(name).find("ultra") != std::string::npos ? GPULevel::High : GPULevel::Low;
}

GPUSelector::GPULevel GPUSelector::GetNVidiaLevel(std::string_view /*name*/) { return GPULevel::High; }
GPUSelector::GPULevel GPUSelector::GetIntelLevel(std::string_view /*name*/) { return GPULevel::High; }
GPUSelector::GPULevel GPUSelector::GetAMDLevel(std::string_view /*name*/) { return GPULevel::High; }

GPUSelector::GPULevel GPUSelector::GetAppleLevel(std::string_view name) {
  // "apple a13 gpu" reads as 13 and grades High; "apple a12 gpu" grades Normal.
  return GetDigits(name) > 12 ? GPULevel::High : GPULevel::Normal;
}

GPUSelector::GPULevel GPUSelector::GetGpuLevel(std::string_view name) {
  std::string lower = ToLowerInvariant(name);
  auto has = [&](const char* part) { return lower.find(part) != std::string::npos; };
  // The first vendor found decides, and its grader receives the lowered name.
  if (has("adreno")) return GetAdrenoLevel(lower);
  if (has("powervr")) return GetPowerVRLevel(lower);
  if (has("mali")) return GetMaliLevel(lower);
  if (has("apple")) return GetAppleLevel(lower);
  if (has("nvidia")) return GetNVidiaLevel(lower);
  if (has("intel")) return GetIntelLevel(lower);
  if (has("amd")) return GetAMDLevel(lower);
  return GPULevel::Normal;
}

}  // namespace orvik::engine
