/*
 * Parses the list of downloadable bundles into an ordered map of hash and size. The list parser
 * hands its object-valued members to the entry parser, which reads both fields through one text
 * form, so a size may be a number or a string.
 */
#include "engine/bundles/bundle_list.h"

#include "generic/text/parsing.h"

namespace orvik::engine {

std::string JsonTextForm(const generic::Json& value) {
  if (value.IsNull()) return {};
  if (const std::string* text = value.IfString()) return *text;
  return generic::WriteJson(value);
}

std::optional<BundleData> BundleData::Parse(const generic::Json& entry) {
  const generic::Json* hash = entry.Find("Item1");
  const generic::Json* size = entry.Find("Item2");
  if (hash == nullptr || size == nullptr) return std::nullopt;
  std::string sizeText = JsonTextForm(*size);
  std::size_t first = sizeText.find_first_not_of(" \t\r\n");
  std::size_t last = sizeText.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  // For "  +2048\n" the first kept index is 2 and the last is 6, giving "+2048"; the sign is then
  // removed and "2048" is parsed.
  std::string_view trimmed = std::string_view(sizeText).substr(first, last - first + 1);
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    char c = trimmed[i];
    // Digits, and a minus in first place, are the only characters let through, so "1.5" and "1
    // 024" are refused here. The range is left to ToInt.
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-')) return std::nullopt;
  }
  std::optional<std::int32_t> parsed = generic::try_parse::ToInt(trimmed);
  if (!parsed) return std::nullopt;
  return BundleData{JsonTextForm(*hash), *parsed};
}

std::shared_ptr<const TotalBundlesData> TotalBundlesData::Parse(std::string_view text) {
  try {
    generic::Json root = generic::ParseJson(text);
    const generic::Json::Object* members = root.IfObject();
    if (members == nullptr) return nullptr;
    auto list = std::make_shared<TotalBundlesData>();
    for (const auto& [name, value] : *members) {
      if (!value.IsObject()) continue;
      if (std::optional<BundleData> data = BundleData::Parse(value)) list->Datas.Set(name, std::move(*data));
    }
    return list;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::int32_t TotalBundlesData::GetTotalSize() const {
  // Summed as unsigned because signed overflow is undefined. Two sizes of 2,000,000,000 add up to
  // 4,000,000,000, which is returned as -294,967,296.
  std::uint32_t total = 0;
  for (const auto& [name, data] : Datas) total += static_cast<std::uint32_t>(data.Size);
  return static_cast<std::int32_t>(total);
}

}  // namespace orvik::engine
