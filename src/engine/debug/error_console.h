// A developer's on-screen console of the errors the engine logs: the latest ones in its label, oldest
// first, in its text colour.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/system/log.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::engine {

class ErrorConsole final : public platform::Component {
 public:
  static constexpr std::size_t MaxLines = 12;
  static constexpr std::size_t MaxLineLength = 240;

  platform::Color _textColor{1, 0, 0, 1};

  const std::deque<std::string>& Lines() const { return _lines; }
  void Clear();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ErrorConsole>& f);

 private:
  void OnMessage(const platform::LogMessage& message);
  void Show();

  std::deque<std::string> _lines;
  platform::EngineLog::ListenerId _listener = 0;
};

}  // namespace orvik::engine
