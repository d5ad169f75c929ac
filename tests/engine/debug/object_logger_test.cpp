/*
 * Builds a small tree of nodes and checks the text that the object logger makes of a path and of a
 * hierarchy.
 */
#include "engine/debug/object_logger.h"

#include <gtest/gtest.h>

#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace orvik::engine {
namespace {

TEST(ObjectLogger, DescribesPathsInnermostFirstAndHierarchiesDepthFirst) {
  platform::HeadlessHost host;
  auto& scene = host.GetWorld().CreateScene("Test");
  auto& a = scene.CreateRoot("A");
  auto& b = a.AddChild("B");
  auto& c = b.AddChild("C");
  a.AddChild("D");
  std::string path;
  EXPECT_EQ(ObjectLoggerComponent::LogPath(path, &c), "/C/B/A");
  std::string tree;
  // The last argument is the depth printed for the starting node, and children count up from it: C
  // is at 2, then D, a child of A, is back at 1.
  EXPECT_EQ(ObjectLoggerComponent::LogObject(tree, &a, 0),
            "0: A: tr=False, go=False\n1: B: tr=False, go=False\n2: C: tr=False, go=False\n"
            "1: D: tr=False, go=False\n");
}

}  // namespace
}  // namespace orvik::engine
