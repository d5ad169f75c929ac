/*
 * Writes a node's subtree or its path upwards as text, appending to the caller's string.
 * Destruction stores the subtree and a parent change stores the path, each replacing the previous
 * description.
 */
#include "engine/debug/object_logger.h"

#include "platform/scene/node.h"

namespace orvik::engine {

std::string& ObjectLoggerComponent::LogObject(std::string& sb, const platform::Node* node, int depth) {
  sb += std::to_string(depth) + ": " + (node ? node->Name() : std::string()) +
        ": tr=" + (node ? "False" : "True") + ", go=" + (node ? "False" : "True") + "\n";
  // A null node still gets its own line, with an empty name.
  if (!node) return sb;
  for (std::size_t i = 0; i < node->ChildCount(); ++i) LogObject(sb, &node->Child(i), depth + 1);
  return sb;
}

std::string& ObjectLoggerComponent::LogPath(std::string& sb, const platform::Node* node) {
  // For C under B under A this appends "/C/B/A".
  for (const platform::Node* at = node; at; at = at->Parent()) sb += "/" + at->Name();
  return sb;
}

void ObjectLoggerComponent::OnDestroy() {
  _last.clear();
  LogObject(_last, &OwnerNode(), 0);
}

void ObjectLoggerComponent::OnParentChanged() {
  _last.clear();
  LogPath(_last, &OwnerNode());
}

}  // namespace orvik::engine
