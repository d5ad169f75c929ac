#include "app/shell/log_console.h"

#include <algorithm>

#include "framework/core/logger.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"

namespace orvik::app {

void LogConsole::Describe(platform::Fields<LogConsole>& f) {
  f.Required("_lines", &LogConsole::_lines).Optional("maxLines", &LogConsole::_maxLines);
}

void LogConsole::OnEnable() {
  framework::Logger::OnInfo.Add(this, &LogConsole::OnInfo);
  framework::Logger::OnWarning.Add(this, &LogConsole::OnWarning);
  framework::Logger::OnError.Add(this, &LogConsole::OnError);
}

void LogConsole::OnDisable() {
  framework::Logger::OnInfo.Remove(this, &LogConsole::OnInfo);
  framework::Logger::OnWarning.Remove(this, &LogConsole::OnWarning);
  framework::Logger::OnError.Remove(this, &LogConsole::OnError);
}

void LogConsole::OnInfo(std::string_view line) { Keep(std::string(line)); }
void LogConsole::OnWarning(std::string_view line) { Keep("[warning] " + std::string(line)); }
void LogConsole::OnError(std::string_view line) { Keep("[error] " + std::string(line)); }

void LogConsole::Keep(std::string line) {
  // One line a message, so that a long reply cannot push the rest off the console.
  if (std::size_t end = line.find('\n'); end != std::string::npos) line = line.substr(0, end) + " …";
  if (line.size() > 160) {
    std::size_t cut = 157;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line = line.substr(0, cut) + "...";
  }
  _kept.push_back(std::move(line));
  while (static_cast<int>(_kept.size()) > std::max(_maxLines, 1)) _kept.pop_front();
  std::string text;
  for (const std::string& kept : _kept) {
    if (!text.empty()) text.push_back('\n');
    text += kept;
  }
  // The log's lines are shown as they were written: a reply holding "<b>" or an id is no markup and
  // none of the game's words.
  if (auto* label = _lines.Get()) label->SetText(ui::UIHelper::Literal(text));
}

}  // namespace orvik::app
