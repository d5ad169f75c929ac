/*
 * Formats a product's content pairs as display text.
 */
#include "backend_sdk/core/purchases.h"

namespace ostrel {

std::string ContentText(const std::optional<StringMap>& content) {
  // Absent content gives an empty string; a present but empty list gives "{  }".
  if (!content) return {};
  std::string text = "{ ";
  for (std::size_t i = 0; i < content->size(); ++i) {
    if (i > 0) text += ", ";
    text += (*content)[i].first + ":" + (*content)[i].second;
  }
  return text + " }";
}

}  // namespace ostrel
