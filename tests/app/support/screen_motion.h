#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/vec3.hpp>

namespace orvik::platform {
class World;
}

namespace orvik::app::testing {

// What of a game's screen is still on its way to where it comes to rest, read at the end of a frame:
// a fade of the screens' layers running, or one of them still darkening the screen between a fade and
// its clearing; a tween on its way to an end; a group whose light changed since the frame before; an
// animation played once (a card turning, a panel sliding) that has yet to reach its end or is blending
// into the next; a group whose size changed since the frame before (a button popping in at full light);
// a node's curves playing (a picker popping in); the side panels sliding since the frame
// before, read from the room they leave the game's camera. What loops for ever (a pulsing glow, a
// monster's breath) is the screen at rest.
//
// A picture of the screen, and a tap a player would make on what he sees, wait until nothing moves.
class ScreenMotion {
 public:
  explicit ScreenMotion(const platform::World& world) : _world(world) {}

  // What moves at frame `frame`, named for a report; empty when nothing does. A group's light is
  // compared with the frame before's, so a first reading, or one after frames unread, holds a group
  // between clear and full as moving until the next frame's reading; a second reading at the same
  // frame tells what the first did.
  std::string Moving(std::uint64_t frame);

 private:
  const platform::World& _world;
  // Each group's alpha and its node's scale at the last reading, by node, and the frame it was read at.
  std::unordered_map<std::uint64_t, float> _alphas;
  std::unordered_map<std::uint64_t, glm::vec3> _scales;
  // The game camera's room left to the side panels and the top bar at the last reading.
  glm::vec3 _offsets{0};
  std::uint64_t _readAt = 0;
  std::string _moving;
  bool _read = false;
};

}  // namespace orvik::app::testing
