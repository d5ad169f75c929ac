#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/tracked.h"
#include "platform/image/image.h"

namespace orvik::localization {
class Localization;
}
namespace orvik::platform {
class Canvas;
class Graphic;
class HeadlessHost;
class Label;
class RenderTarget;
class Renderer;
struct Rect;
class WorldView;
class World;
struct FrameTime;
}  // namespace orvik::platform

namespace orvik::app::testing {

// Something on the screen that no screen may show a player: where it is (a label's path in the scene,
// or a place of the screen), what it shows, and what is wrong with it.
struct ScreenFault {
  std::string where;
  std::string text;
  std::string what;
};

// The checks of what a player sees, each over what it needs: a label, its text, or a frame drawn on a
// ground of one colour.
namespace screen_checks {

// The text a label shows, with its rich-text tags taken out.
std::string ShownText(std::string_view text);
// What in a shown text is what the localiser leaves of a text it could not find or fill: a key in its
// upper-snake-case form, a key of the table in place of its text, a "{0}" placeholder or an inline tag
// left unreplaced. Empty when there is none.
std::string RawKey(std::string_view shownText, const localization::Localization* texts);
// The first number in a shown text that the amounts' formatter never writes with its suffixes used up
// to `symbolLimit` (the notation setting's), and why; none when every number is one of its forms.
struct StrayNumber {
  std::string number;
  std::string why;
};
std::optional<StrayNumber> NumberNotFromTheFormatter(std::string_view shownText, int symbolLimit);
// The text with each showing of the player's support id put as a word: the id is cut from a hexadecimal
// code, so it can come out as eight digits, which are no amount.
std::string WithoutSupportId(std::string_view text, std::string_view supportId);
// What a shown text's words are read against to tell a name put where its picture or its text belongs:
// whether a name is a sprite's that the canvas can draw, whether a word (in lower case) is one of the
// game's texts, and whether a player wrote it (a player's name may be "dark_knight"). Each may be empty.
struct NameReading {
  std::function<bool(std::string_view name)> isSprite;
  std::function<bool(std::string_view lowerWord)> isTextWord;
  std::function<bool(std::string_view word)> playerWrote;
};
// The words of a text as the name checks read them: runs of ASCII letters, digits, "_" and "-", without
// a leading or trailing "-".
std::vector<std::string_view> NameWords(std::string_view shownText);
// The words, in lower case, of every text of the table, a word joined by "-" also by its parts.
std::set<std::string, std::less<>> TextWords(const localization::Localization& texts);
// A word of a shown text that names a thing where its picture or its text belongs: a sprite's name, or
// an identifier of parts joined by "_" in any case ("tip_3", "Chess_Alliance_2"), that is no word of
// the game's texts and that no player wrote. Empty when there is none.
std::string RawName(std::string_view shownText, const NameReading& reading);
// The drawn mark that a text of one written tick or cross alone ("✓", "✔", "×", "✖") stands in for,
// when the canvas has it; empty for any other text.
std::string WrittenMark(std::string_view shownText, const NameReading& reading);
// Whether a label that shows nothing should show something: it holds the text of a key.
bool ShouldHoldText(const platform::Label& label);
// Whether a label's text shows nothing but space once its tags are taken out.
bool ShowsNothing(std::string_view text);
// What is wrong with a text that shows something, wherever it stands: the missing-text mark, a raw key,
// a sprite's name or an identifier, a written tick or cross where a drawn mark belongs (the last two read
// only with `names`), or a number written by hand. Empty when nothing is.
std::string TextFault(std::string_view text, const localization::Localization* texts, int symbolLimit,
                      const NameReading* names = nullptr);

// What is wrong with what a label shows, if anything: a raw key or the missing-text mark, nothing where
// its key's text belongs, or a number written by hand.
std::optional<ScreenFault> LabelFault(const platform::Label& label, const localization::Localization* texts,
                                      int symbolLimit, const NameReading* names = nullptr);
// Whether the character starting at byte `at` of a UTF-8 text is a letter or a digit, in any script:
// dots, dashes, signs, arrows, stars and emoji are none.
bool LetterOrDigit(std::string_view text, std::size_t at);
// How tall a label draws its letters on the screen as it stands, in the screen's pixels: for each size
// its text is set at (a "<size>" tag sets a part apart), the height of its tallest letter or digit as
// the glyph is drawn, without its outline and with its nodes' scale; the least of those. None when it
// draws no letter or digit, as a line of dots or a picture alone.
std::optional<float> LetterHeight(platform::Label& label);
// The least height of a text's letters that a player reads on the game's screens, in the screen's
// pixels: the smallest captions that read well, the cards' counts and the figures under the match's
// portraits, are drawn 9 pixels high.
inline constexpr float LeastLetterHeight = 7.5F;
// What is wrong with the size a label is drawn at, drawn on a screen of `screen` pixels with `alpha`,
// inside the clip `clip` of its masks when it has one: letters lower than `least`. A text on its way
// out (drawn at under half its light, as a damage number fading mid-flight) or wholly out of view,
// beside the screen or outside its masks, is left alone. Empty when nothing is wrong.
std::string SmallText(platform::Label& label, glm::vec2 screen, float alpha, const platform::Rect* clip,
                      float least = LeastLetterHeight);
// The places of a frame, drawn on a ground of `ground`, that nothing drew: tiles of `tile` pixels
// wholly of the ground's colour, joined into rectangles row by row.
std::vector<ScreenFault> UndrawnPlaces(const platform::Image& frame, platform::Rgba8 ground, int tile = 16);
// Every graphic that the canvases drawn over the screen in their own turn drew at their last build, in
// the world `world`, with the light it is drawn with (its groups' included, 0 to 1) and the clip of its
// masks when it has one: what is hidden, wholly faded or wholly outside its masks is not drawn. The
// canvases of the scene are drawn through its camera, in its perspective, and are left out.
void ForEachDrawnGraphic(const platform::World& world,
                         const std::function<void(platform::Graphic&, float, const platform::Rect*)>& visit);
// Every label of those, likewise.
void ForEachDrawnLabel(const platform::World& world,
                       const std::function<void(platform::Label&, float, const platform::Rect*)>& visit);

}  // namespace screen_checks

// Watches a game played in a test: at every frame it reads each label drawn with a text, a key or a
// place on the screen it was not read with before, and asks each layout follower whether it stands as
// the frame's layout is now; whenever the screen is at rest (it has settled, a tap
// is announced or a picture waited for it) it reads how tall each text is drawn; and once each screen
// first comes and settles (has stood a few frames and nothing of it moves, or has waited long enough), or
// before the first tap a test announces on it, it draws the frame on a magenta ground and checks that
// nothing of the screen is left undrawn. Each fault fails the test once, with the screen's name, and the
// frame is saved for viewing when $ORVIK_SAVE_RENDERS is set.
class ScreenGuard final : public generic::Tracked {
 public:
  // The name of the screen on top, for the report; empty while there is no screen to name yet.
  using ScreenName = std::function<std::string()>;
  // What of the screen moves at the frame just run, empty once it is at rest; none counts it at rest.
  using Motion = std::function<std::string()>;

  ScreenGuard(platform::HeadlessHost& host, ScreenName screenName, Motion motion = {});
  ~ScreenGuard();
  ScreenGuard(const ScreenGuard&) = delete;
  ScreenGuard& operator=(const ScreenGuard&) = delete;

  // The frame as a player is about to tap it: its drawing is checked now, with a GL context, unless this
  // screen's has been already.
  void BeforeTap();
  // The screen has come to rest, as a picture of it or a tap waits for: the sizes its texts are drawn at
  // are read now.
  void AtRest();

  // The faults found so far, each once.
  const std::vector<ScreenFault>& Found() const { return _found; }

 private:
  void OnLateUpdated(const platform::FrameTime& time);
  void OnFrameEnded(const platform::FrameTime& time);
  // Reads the labels drawn anew at this frame: the commands of each canvas's list that changed since
  // its last build, and the keys of the labels it draws that show nothing.
  void CheckLabels();
  // Asks every layout follower enabled whether it stands as the frame's layout is now.
  void CheckFollowers();
  // What a text shows, kept by the text: nothing, or what is wrong with it (empty when nothing is).
  struct Verdict {
    bool blank = false;
    std::string what;
  };
  const Verdict& VerdictOn(std::string_view text, const localization::Localization* texts);
  // A label drawn showing nothing: a fault while its key's text belongs there.
  void CheckBlank(const platform::Label& label);
  void CheckDrawing(const std::string& when);
  // Reads the size of every text drawn, at a moment the screen is at rest.
  void CheckTextSizes(const std::string& when);
  void Report(const ScreenFault& fault, const std::string& when);
  // The frame drawn as the window draws it, world and canvases, on `ground`; none without GL.
  std::optional<platform::Image> Draw(platform::Rgba8 ground);
  void SavePicture(const std::string& name);

  platform::HeadlessHost& _host;
  ScreenName _screenName;
  Motion _motion;
  std::vector<ScreenFault> _found;
  std::set<std::string> _reported;
  // The mesh version each node's graphic was last read at, for a graphic that needs no second reading
  // while that version is drawn.
  std::unordered_map<std::uint64_t, std::uint64_t> _checked;
  // What a command of a canvas's list was when it was last read: its node and mesh version, and how it
  // stood then. A blank label's key is read again at every frame it is drawn; a label beside the
  // screen is read once it moves onto it.
  struct Seen {
    enum class State : std::uint8_t { Read, Blank, Beside };
    std::uint64_t node = 0;
    std::uint64_t version = 0;
    State state = State::Read;
  };
  // Each canvas's build and list when it was last read, what each of its commands was then, and which
  // of them were blank labels.
  struct CanvasRead {
    const platform::Canvas* canvas = nullptr;
    std::uint64_t stamp = 0;
    std::uint64_t version = 0;
    std::vector<Seen> seen;
    std::vector<std::uint32_t> blanks;
  };
  std::vector<CanvasRead> _canvases;
  // The latest build stamp the last reading saw: a canvas stamped no later was not built since.
  std::uint64_t _builtBefore = 0;
  // Where the blank labels of the canvas being read are gathered, then swapped into its reading.
  std::vector<std::uint32_t> _blanks;
  // The verdict on each text read, while the table and the notation setting that gave it stay.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Verdict, TextHash, std::equal_to<>> _verdicts;
  // What a name on the screen is read against: the sprites, the words of the table the verdicts are of,
  // and the words of every text the game showed as a player wrote it.
  screen_checks::NameReading _names;
  std::set<std::string, std::less<>> _textWords;
  std::set<std::string, std::less<>> _playersWords;
  // The guards alive, which hear each text shown as it was written.
  static std::vector<ScreenGuard*>& Listening();
  std::int64_t _verdictsTable = -1;
  int _verdictsLimit = 0;
  std::unique_ptr<platform::Renderer> _renderer;
  std::unique_ptr<platform::WorldView> _view;
  std::unique_ptr<platform::RenderTarget> _target;
  // The screen on top, and the frames it has stood so; its drawing is checked once it has settled, the
  // first time it comes.
  std::set<std::string> _drawnScreens;
  std::string _screen;
  int _screenFrames = 0;
  bool _screenDrawn = false;
  int _pictures = 0;
};

}  // namespace orvik::app::testing
