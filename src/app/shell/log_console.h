#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::app {

// The in-game log console of a development run: the last lines of the game's log over every screen,
// warnings and errors marked.
class LogConsole final : public platform::Component {
 public:
  generic::Ref<platform::Label> _lines;
  int _maxLines = 14;

  const std::deque<std::string>& Lines() const { return _kept; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<LogConsole>& f);

 private:
  void OnInfo(std::string_view line);
  void OnWarning(std::string_view line);
  void OnError(std::string_view line);
  void Keep(std::string line);

  std::deque<std::string> _kept;
};

}  // namespace orvik::app
