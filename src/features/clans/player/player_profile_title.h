// The realm title a profile's player holds: its icon, what it does and the time left, or, for a viewer
// who may award titles, the button that leads to the award; nothing for anyone else.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/realm/titles_service.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

class PlayerProfileUITitle final : public platform::Component {
 public:
  static constexpr const char* TimerKey = "TITLES_TIME_TO_OVER";

  generic::Enevt<> OnAwardClick;

  void SetTimerFunction(std::function<generic::DateTime()> clock) { _currentTime = std::move(clock); }
  // No title: the award button alone when `canSetup`, else nothing. A title shows until it expires and
  // then turns into the empty slot.
  void Setup(std::optional<model::TitleInfo> data, bool canSetup);

  bool Shown() const;
  bool Awarded() const;
  bool AwardOffered() const;
  std::string Description() const;

  void Awake() override;
  void OnDestroy() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<PlayerProfileUITitle>& f);

 private:
  void UpdateText();
  void Award() { OnAwardClick.Dispatch(); }

  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Node> _awardedRoot;
  generic::Ref<platform::Node> _interactableRoot;
  generic::Ref<gui::ActionButton> _awardButton;
  platform::Color _timerColor{1, 1, 1, 1};

  std::optional<model::TitleInfo> _data;
  bool _canSetup = false;
  std::string _desc;
  std::function<generic::DateTime()> _currentTime;
  double _sinceUpdate = 0;
};

}  // namespace orvik::features::clans
