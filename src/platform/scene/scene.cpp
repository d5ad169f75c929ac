#include "platform/scene/scene.h"

namespace orvik::platform {

Scene::Scene(Key, World& world, std::string name, bool hidden)
    : _world(&world), _name(std::move(name)), _hidden(hidden) {
  _root = std::make_unique<Node>(Node::Key{}, *this, nullptr, "");
  _root->_isSceneRoot = true;
  _root->_activeInHierarchy = false;
}

Scene::~Scene() = default;

}  // namespace orvik::platform
