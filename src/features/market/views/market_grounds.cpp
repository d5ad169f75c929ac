#include "features/market/views/market_grounds.h"

#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::market {

void MarketGround::Awake() {
  if (_read) return;
  _read = true;
  if (auto* graphic = OwnerNode().GetComponent<platform::Graphic>()) _dim = graphic->GetColor();
}

void MarketGround::Lay(bool dim) {
  Awake();
  auto* graphic = OwnerNode().GetComponent<platform::Graphic>();
  if (graphic == nullptr) return;
  platform::Color color = _dim;
  if (!dim) color.a = 0;
  if (graphic->GetColor() != color) graphic->SetColor(color);
}

void MarketGround::Describe(platform::Fields<MarketGround>& /*f*/) {}

void MarketGrounds::Collect(platform::Node& root) {
  _grounds.clear();
  for (auto* ground : root.GetComponentsInChildren<MarketGround>(platform::Search::IncludeInactive))
    _grounds.emplace_back(ground);
}

void MarketGrounds::Arrange() const {
  const MarketGround* top = nullptr;
  for (const auto& ground : _grounds)
    if (ground && ground->OwnerNode().ActiveInHierarchy()) top = ground.Get();
  for (std::size_t i = 0; i < _grounds.size(); ++i) {
    MarketGround* ground = _grounds[i].Get();
    if (ground == nullptr) continue;
    ground->Lay(i == 0 || ground == top);
  }
}

}  // namespace orvik::features::market
