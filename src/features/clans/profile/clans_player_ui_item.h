// A member row of a clan's member list: place, portrait, name, rank, the last entrance for managers
// and the value of the column the list is sorted by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/clans/members_order.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
struct ClanMemberExtended;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClansPlayerUIItem final : public platform::RecyclingCell {
 public:
  static constexpr const char* LastEntranceKey = "CLAN_PROFILE_TIME_LAST_ENTRANCE";

  // `index` is the place shown (from 1); `ratingIcon` names the weekly rating's currency.
  void SetData(const model::ClanMemberExtended& data, const model::IAvatar* avatar, int index,
               model::PlayersSortColumn playersSort, bool showOnline,
               std::function<void(const std::string&)> onClick, generic::DateTime time,
               const std::string& ratingIcon);
  // "Last entrance : " and how fresh the entrance is within a day, else its date.
  static std::string GetOnlineText(generic::DateTime lastTime, generic::DateTime nowTime);
  const std::string& PlayerId() const { return _playerID; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansPlayerUIItem>& f);

 private:
  void OnClick();

  generic::Ref<platform::Label> _placeText;
  generic::Ref<ui::PlayerPortrait> _avatar;
  generic::Ref<platform::Label> _nameText;
  generic::Ref<platform::Label> _statusText;
  generic::Ref<platform::Node> _ratingRoot;
  generic::Ref<gui::ImageBind> _ratingType;
  generic::Ref<platform::Label> _ratingText;
  generic::Ref<platform::Label> _online;
  generic::Ref<gui::ActionButton> _button;
  std::string _playerID;
  std::function<void(const std::string&)> _buttonHandler;
};

}  // namespace orvik::features::clans
