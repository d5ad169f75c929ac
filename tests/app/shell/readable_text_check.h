#pragma once

// Holds that a screen's texts stand large enough to read: every label shown, as drawn after its
// shrinking, its size tags and its nodes' scale, is set at no less than the least size a player reads on
// the layout it stands in.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace orvik::platform {
class HeadlessHost;
class Label;
class Node;
struct Rect;
}  // namespace orvik::platform

namespace orvik::app::testing {

// Whether a label reads as running text, a sentence or more (set on two lines or more, or of six words
// or more), rather than a caption, a name or a figure.
bool RunningText(platform::Label& label);

// The least size, in the screen's pixels, that a text is set at on a screen of `screen` pixels for a
// player to read it: across the wide screen a caption, name or figure no smaller than the theme's caption
// as that layout draws it and running text no smaller than a step under its body; on the tall screen 13.
float LeastReadableTextSize(glm::vec2 screen, bool running);

// The least size a label's letters and digits are set at on the screen, in the screen's pixels: after
// its shrinking to its box, its "<size>" tags and the scale of the nodes it stands under. None when it
// sets no letter or digit.
float SetTextSize(platform::Label& label);

// Why a label may stand smaller than the floor, if it may: it is one of the few small texts the game
// still shows, each listed with why it stands. Empty for every other label.
std::string_view WhySmallTextStands(const platform::Label& label);

// What is wrong with a label's size, drawn on a screen of `screen` pixels with `alpha` inside the clip
// `clip` of its masks when it has one: set under the least size that screen reads, or under `least`
// pixels when that is given. A text on its way out (under half its
// light) or wholly out of view is left alone. Empty when nothing is wrong.
std::string UnreadableText(platform::Label& label, glm::vec2 screen, float alpha, const platform::Rect* clip,
                           float least = 0);

// The least size, in the screen's pixels, of a dialog's texts across the wide screen, drawn at the wide
// dialogs' scale rather than as the tall dialog shrunk (whose body stood at 13.4 and its captions lifted
// to 12.1): every caption, name, figure and line at 15, as the bottle packs' dialog sets them.
inline constexpr float WideDialogTextSize = 15.0F;

// Holds that every text shown in `dialog` is set at no less than the wide dialogs' size, and that it shows
// some. `what` names the dialog in the failures.
void ExpectReadAtTheWideDialogSize(platform::Node& dialog, const std::string& what);

// The least sizes, in the screen's pixels, of the texts of a side column's screen that the wide layout
// draws a fifth larger than the tall screen shrunk (the clans' menu, the clan's management, the titles and
// a member's profile): a caption, name or figure 12.9, where the theme's caption stood lifted to 12.1, and
// running text 14, where the body stood at 13.4 and the smaller lines lifted to 13.1.
inline constexpr float WideColumnCaptionSize = 12.9F;
inline constexpr float WideColumnRunningSize = 14.0F;

// Holds that every text shown under `screen` is set at no less than the wide column's sizes, and that it
// shows some.
void ExpectReadAtTheWideColumnSize(platform::Node& screen, const std::string& what);

// Every play test holds it of each screen it saves. With $ORVIK_SMALL_TEXT_RECORD naming a file, the
// labels under the floor are written there, one a line, and the test is not failed.
void ExpectTextReadable(platform::HeadlessHost& host, const std::string& where);
// The same reading of the screen before a tap, made only with $ORVIK_SMALL_TEXT_RECORD set: it writes
// down, and never fails.
void RecordTextUnderTheFloor(platform::HeadlessHost& host, const std::string& where);

}  // namespace orvik::app::testing
