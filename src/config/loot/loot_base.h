// The two halves of a loot item row that everything else reads: what the item is (id, kind, order,
// flags) and how it is shown (texts, icons, rarity).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"

namespace orvik::config {

class LootBaseData {
 public:
  LootBaseData() = default;
  LootBaseData(int32_t id, LootType type, int32_t sortId, bool canSend, bool isHidden)
      : _id(id), _type(type), _sortId(sortId), _canSend(canSend), _isHidden(isHidden) {}

  int32_t ID() const { return _id; }
  LootType Type() const { return _type; }
  int32_t SortId() const { return _sortId; }
  // The item may be given to other players.
  bool CanSend() const { return _canSend; }
  bool IsHidden() const { return _isHidden; }

 private:
  int32_t _id = 0;
  LootType _type = LootType::None;
  int32_t _sortId = 0;
  bool _canSend = false;
  bool _isHidden = false;
};

using ILootBaseEntry = LootBaseData;

class LootDescriptionData {
 public:
  LootDescriptionData() = default;
  // Blank texts are kept as absent, and so are a small or preview icon equal to the icon.
  LootDescriptionData(std::string_view name, std::string_view description, std::string_view smallIcon,
                      std::string_view icon, std::string_view previewIcon, int32_t rarity);

  const std::string& NameID() const { return _name ? *_name : Blank(); }
  const std::string& DescriptionID() const { return _description ? *_description : Blank(); }
  // The small icon, else the icon.
  const std::string& SmallIconID() const { return _smallIcon ? *_smallIcon : IconID(); }
  const std::string& IconID() const { return _icon ? *_icon : Blank(); }
  // The preview icon, else the icon.
  const std::string& PreviewIconID() const { return _previewIcon ? *_previewIcon : IconID(); }
  int32_t RarityID() const { return _rarity; }

 private:
  static const std::string& Blank();

  std::optional<std::string> _name;
  std::optional<std::string> _description;
  std::optional<std::string> _smallIcon;
  std::optional<std::string> _icon;
  std::optional<std::string> _previewIcon;
  int32_t _rarity = 0;
};

using ILootDescriptionEntry = LootDescriptionData;

}  // namespace orvik::config
