// The cultures that dates and numbers can be formatted with, named as "language-REGION".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::localization::cultures {

// Whether `name` ("ru-RU", "de", "zh-CN") is a culture: a known language, and a known region when it
// names one, and nothing else.
bool IsKnown(std::string_view name);
// The culture's English name ("Russian (Russia)"); empty for an unknown culture.
std::string EnglishName(std::string_view name);
// The culture of the same name with its region: "ru" gives "ru-RU", "pt-BR" stays; none when the
// name is unknown or no region is likely for it.
std::optional<std::string> Specific(std::string_view name);
// The first known culture whose English name is `englishName` in any case ("german" gives "de").
std::optional<std::string> ByEnglishName(std::string_view englishName);

}  // namespace orvik::localization::cultures
