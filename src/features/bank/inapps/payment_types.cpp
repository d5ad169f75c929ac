/*
 * Converts between payment types and provider names through two fixed lists that have to be kept
 * in step. The round trip holds for the three named providers only: any other type becomes
 * "Unknown", which converts back to Default.
 */
#include "features/bank/inapps/payment_types.h"

#include <algorithm>
#include <cctype>

namespace orvik::features::bank::payment_types {

using model::PaymentType;

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes `unsigned char` because `std::tolower` is undefined for the negative values
  // that non-ASCII bytes have in a signed `char`.
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::string StringValue(PaymentType type) {
  switch (type) {
    case PaymentType::Xsolla:
      return "xsolla";
    case PaymentType::Cloudpayments:
      return "cloudpayments";
    case PaymentType::Robokassa:
      return "robokassa";
    default:
      return "Unknown";
  }
}

PaymentType Convert(std::optional<std::string_view> name) {
  if (!name) return PaymentType::Default;
  std::string lower = Lower(*name);
  if (lower == "xsolla") return PaymentType::Xsolla;
  if (lower == "robokassa") return PaymentType::Robokassa;
  if (lower == "cloudpayments") return PaymentType::Cloudpayments;
  return PaymentType::Default;
}

PaymentType Actualize(PaymentType type, engine::Platform platform,
                      const std::vector<std::string>& webMethods) {
  if (platform != engine::Platform::Web || webMethods.empty()) return type;
  if (type != PaymentType::Default) return type;
  bool listed =
      std::ranges::any_of(webMethods, [](const std::string& method) { return Lower(method) == "default"; });
  // With {"Xsolla", "robokassa"} Default becomes Xsolla; with {"robokassa", "DEFAULT"} it stays
  // Default. A first method of unknown name also gives Default.
  return listed ? type : Convert(webMethods.front());
}

}  // namespace orvik::features::bank::payment_types
