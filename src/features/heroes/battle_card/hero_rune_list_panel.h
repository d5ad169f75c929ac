// The row of a hero's rune sockets, each with the rune it holds; a press reports the socket.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::features::loot {
class CraftLootUIItem;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::model {
struct BattlerHeroRunesInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::features::heroes {

class HeroRuneListPanel final : public platform::Component {
 public:
  std::vector<generic::Ref<loot::CraftLootUIItem>> _loot;
  std::vector<generic::Ref<gui::ActionButton>> _sockets;
  bool _showCount = false;
  bool _showInvisible = true;
  // The socket, and the rune in it (0 for a press on the socket itself).
  generic::Enevt<std::int32_t, std::int32_t> ItemClicked;

  void Toggle(bool value);
  void SetData(const model::BattlerHeroRunesInfo* runes);
  void SetData(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas);
  void Start() override;
  static void Describe(platform::Fields<HeroRuneListPanel>& f);

 private:
  bool _wired = false;
};

}  // namespace orvik::features::heroes
