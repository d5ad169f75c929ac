/*
 * Writes a tier's title into its label and its colour onto its background; both parts are optional
 * in the template, so a missing one is passed over.
 */
#include "ui/battler/chess_cards_tier.h"

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void ChessCardsTier::SetData(const std::string& title, platform::Color color) {
  if (auto* label = _title.Get()) label->SetText(title);
  if (auto* background = _background.Get()) background->SetColor(color);
}

void ChessCardsTier::Describe(platform::Fields<ChessCardsTier>& f) {
  f.Optional("_title", &ChessCardsTier::_title).Optional("_background", &ChessCardsTier::_background);
}

}  // namespace orvik::ui
