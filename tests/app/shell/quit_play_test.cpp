// The quit a game makes is its own: a game started after one that quit in the same process answers its
// own quit request, in either layout.
#include <gtest/gtest.h>

#include "app/shell/play_session.h"

namespace orvik::app {
namespace {

class QuitPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
};

TEST_P(QuitPlay, TheNextGameQuitsWhenItsPlayerClosesItsWindow) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop()) << "the first game quits";
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop()) << "the next game quits as well";
}

INSTANTIATE_TEST_SUITE_P(Layouts, QuitPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
