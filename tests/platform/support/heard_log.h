#pragma once

#include <string>
#include <vector>

#include "platform/system/log.h"

namespace orvik::platform::testing {

// The warnings and errors the log hears while it lives, each as "Warning text", for a test's look.
class HeardLog {
 public:
  HeardLog()
      : _id(EngineLog::Subscribe([this](const LogMessage& message) {
          if (message.type != LogType::Log)
            lines.push_back(std::string(LogTypeName(message.type)) + " " + message.text);
        })) {}
  ~HeardLog() { EngineLog::Unsubscribe(_id); }
  HeardLog(const HeardLog&) = delete;
  HeardLog& operator=(const HeardLog&) = delete;

  std::vector<std::string> lines;

 private:
  EngineLog::ListenerId _id;
};

}  // namespace orvik::platform::testing
