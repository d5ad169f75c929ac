/*
 * Ties a price's currency to its button plate through one table, read in both directions: from
 * currency to sprite when a button is drawn, and from a mark in the text back to the currency.
 */
#include "gui/widgets/price_plates.h"

#include <algorithm>
#include <cstdint>

#include <string>

#include "config/enumerations/enumerations.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"

namespace orvik::gui {

using config::LootType;

namespace {

struct Plate {
  LootType currency;
  std::string_view sprite;
  // The mark of the currency in a text, as the tags write it.
  std::string_view mark;
};

// An empty mark is never searched for: Cash is recognised by its dollar sign instead, and
// InappTicket is never read from a text.
constexpr Plate kPlates[] = {
    {LootType::Bottle, "button-bottle", "<sprite=\"currency_bottle\""},
    {LootType::VoidShard, "button-void", "<sprite=\"void_shards\""},
    {LootType::Cash, "button-green", ""},
    {LootType::InappTicket, "button-green", ""},
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string_view> PricePlate(LootType currency) {
  for (const Plate& plate : kPlates)
    if (plate.currency == currency) return plate.sprite;
  return std::nullopt;
}

// Either graphic may be null, and one that is not an image takes only the colour. The shade's
// alpha moves halfway to opaque: a tint of (0.8, 0.6, 0.4, 0.5) gives a shade of (0.4, 0.3, 0.2,
// 0.75).
void LayPricePlate(platform::Graphic* face, platform::Graphic* shade, LootType currency,
                   const platform::Color& tint, std::string_view tinted) {
  const std::optional<std::string_view> plate = PricePlate(currency);
  const platform::Color light = plate ? platform::Color{1, 1, 1, 1} : tint;
  const std::string sprite(plate.value_or(tinted));
  if (auto* image = dynamic_cast<platform::CanvasImage*>(face)) image->SetSpriteName(sprite);
  if (face != nullptr) face->SetColor(light);
  if (auto* image = dynamic_cast<platform::CanvasImage*>(shade)) image->SetSpriteName(sprite);
  if (shade != nullptr) shade->SetColor({light.r / 2, light.g / 2, light.b / 2, (light.a + 1) / 2});
}

std::optional<LootType> PriceCurrency(std::string_view text) {
  // The figure is read outside the marks' tags, whose attributes hold digits of their own.
  bool figure = false;
  bool inTag = false;
  bool dollar = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') inTag = true;
    if (!inTag && Digit(c)) {
      figure = true;
      // The sign must stand right before a digit, so "$1.99" counts and "$ 5" does not.
      if (i > 0 && text[i - 1] == '$') dollar = true;
    }
    if (c == '>') inTag = false;
  }
  if (!figure) return std::nullopt;
  // Marks win over a dollar sign, and with several marks the table's order decides, not the
  // text's.
  for (const Plate& plate : kPlates)
    if (!plate.mark.empty() && text.find(plate.mark) != std::string_view::npos) return plate.currency;
  if (dollar) return LootType::Cash;
  return std::nullopt;
}

}  // namespace orvik::gui
