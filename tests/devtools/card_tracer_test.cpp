#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "devtools/card_tracer/card_tracer.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace orvik::devtools {
namespace {

using platform::Node;

// A card flying from (0, 0, 0) to (4, 0, 8), arc height 1, in frames of a quarter second.
class CardTracerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scene& scene = host.GetWorld().CreateScene("Test");
    start = &scene.CreateRoot("P1");
    end = &scene.CreateRoot("P2");
    end->SetPosition({4, 0, 8});
    card = &scene.CreateRoot("Card");
    card->SetPosition({0, 0, 0});
    tracer = &card->AddComponent<CardTracer>();
    tracer->p1 = start;
    tracer->p2 = end;
    tracer->Up = 1;
    host.RunFrames(1, 0);  // Start runs; a frame of no time moves nothing
  }
  void Frame() { host.RunFrames(1, 0.25); }
  static void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_LT(glm::distance(got, want), 1e-4F) << got.x << "," << got.y << "," << got.z;
  }

  platform::HeadlessHost host;
  Node* start = nullptr;
  Node* end = nullptr;
  Node* card = nullptr;
  CardTracer* tracer = nullptr;
};

TEST_F(CardTracerTest, FliesAlongTheArcAndStopsJustShortOfTheEnd) {
  EXPECT_FLOAT_EQ(tracer->Pos, 0);
  tracer->Active = true;
  const float h = std::sqrt(0.5F);
  const glm::vec3 want[] = {{1, h, 2}, {2, 1, 4}, {3, h, 6}};
  for (glm::vec3 w : want) {
    Frame();
    ExpectNear(card->Position(), w);
  }
  Frame();  // progress reaches 1: the flight ends without moving the card
  ExpectNear(card->Position(), want[2]);
  EXPECT_FALSE(tracer->Active);
  EXPECT_FLOAT_EQ(tracer->Pos, 0);
  Frame();  // idle
  ExpectNear(card->Position(), want[2]);

  tracer->Active = true;  // the next flight starts again at p1
  Frame();
  ExpectNear(card->Position(), want[0]);
}

TEST_F(CardTracerTest, MovedEndPointsBendTheFlight) {
  tracer->Active = true;
  Frame();
  end->SetPosition({0, 0, 8});
  Frame();
  ExpectNear(card->Position(), {0, 1, 4});
}

TEST_F(CardTracerTest, AMissingEndLeavesTheCardAndProgressAlone) {
  tracer->Active = true;
  tracer->p2 = nullptr;
  Frame();
  Frame();
  ExpectNear(card->Position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(tracer->Pos, 0);
  tracer->p2 = end;
  start->Destroy();  // a destroyed point counts as missing
  host.RunFrames(1, 0);
  Frame();
  ExpectNear(card->Position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(tracer->Pos, 0);
}

TEST_F(CardTracerTest, RotatingLooksBackAlongThePathThenTowardsTheStart) {
  tracer->Rotate = true;
  tracer->Active = true;
  Frame();
  Frame();  // from (1, h, 2) to (2, 1, 4): facing back towards the previous point
  glm::vec3 back = glm::normalize(glm::vec3(1, std::sqrt(0.5F), 2) - card->Position());
  ExpectNear(card->Forward(), back);
  Frame();
  Frame();  // the flight ends: without RotationStays it faces p1
  ExpectNear(card->Forward(), glm::normalize(start->Position() - card->Position()));
}

TEST_F(CardTracerTest, RotationStaysKeepsTheLastHeadingWhenTheFlightEnds) {
  tracer->Rotate = true;
  tracer->RotationStays = true;
  tracer->Active = true;
  for (int i = 0; i < 3; ++i) Frame();
  glm::vec3 heading = card->Forward();
  Frame();
  ExpectNear(card->Forward(), heading);
}

}  // namespace
}  // namespace orvik::devtools
