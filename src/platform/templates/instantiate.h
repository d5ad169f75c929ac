#pragma once

#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"

namespace orvik::platform {

// Clones `source` (a template's prototype or a live subtree) under `parent`, or at the top of the
// active scene when `parent` is null, keeping its local placement. Fields are copied through the
// registered field lists; references to nodes and components inside the subtree point at their
// copies, those outside stay as they are. The copy wakes once everything is bound, and only if it is
// active. Every component in the subtree must be registered.
Node& Instantiate(const Node& source, Node* parent,
                  const ComponentRegistry& registry = ComponentRegistry::Global());

// The same, into a node that lies in a hidden scene, with no hooks at all: how templates nest.
Node& InstantiateQuietly(const Node& source, Node& parent,
                         const ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace orvik::platform
