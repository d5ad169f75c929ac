#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
}

namespace orvik::engine {

// A developer aid: describes its object's place in the scene hierarchy for a log.
class ObjectLoggerComponent final : public platform::Component {
 public:
  bool LogEnabled() const { return _logEnabled && _editorOnly; }
  void SetLogEnabled(bool value) { _logEnabled = value; }

  // "depth: name: tr=False, go=False" for the node, then its children one level deeper, depth first.
  static std::string& LogObject(std::string& sb, const platform::Node* node, int depth);
  // "/name" for the node and then each parent up to the top, innermost first.
  static std::string& LogPath(std::string& sb, const platform::Node* node);

  void OnDestroy() override;
  void OnParentChanged() override;

  // The last description built, for a developer to read.
  const std::string& LastDescription() const { return _last; }

 private:
  bool _logEnabled = false;
  bool _editorOnly = true;
  std::string _last;
};

}  // namespace orvik::engine
