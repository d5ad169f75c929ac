/*
 * Loads animation curves from template text or elements, and supplies the small parsers that the
 * field traits share. A curve's keys are gathered first, in either form, and the curve is built
 * once at the end. The parsers report bad input by returning false, and their callers turn that
 * into a Fail at the template position.
 */
#include "platform/templates/fields.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace orvik::platform {

void FieldTraits<Curve>::Load(Curve& value, const TemplateInput& in, LoadContext& context) {
  std::vector<Keyframe> keys;
  // Stays true until some key gives a tangent. A single one turns linear tangents off for the
  // whole curve, and keys without their own then keep the Keyframe defaults.
  bool straight = true;
  auto number = [&](std::string_view text, const TemplateInput& at) {
    double parsed = 0;
    if (!field_detail::ParseDouble(text, parsed)) at.Fail("expected a number in the curve");
    return static_cast<float>(parsed);
  };
  CurveWrap pre = CurveWrap::Clamp;
  CurveWrap post = CurveWrap::Clamp;
  if (in.IsText()) {
    for (std::string_view part : field_detail::SplitList(in.Text(), ';')) {
      // Lets a list end in ";" or hold blank parts: "0:0; 1:2;" gives two keys.
      if (part.empty()) continue;
      auto pieces = field_detail::SplitList(part, ':');
      // "0:0" is a time and a value; "0:0:1:1" adds the in and out tangents. Three pieces are
      // refused, since one tangent alone would be ambiguous here.
      if (pieces.size() != 2 && pieces.size() != 4) in.Fail("a curve key is time:value or time:value:in:out");
      Keyframe key{number(pieces[0], in), number(pieces[1], in)};
      if (pieces.size() == 4) {
        key.inTangent = number(pieces[2], in);
        key.outTangent = number(pieces[3], in);
        straight = false;
      }
      keys.push_back(key);
    }
  } else {
    for (auto [name, text] : in.Attributes()) {
      // Wrapped as text input so that the enum's own loader parses the name and reports errors
      // against this element.
      auto wrap = TemplateInput::FromText(text, in.Element(), in.Source());
      if (name == "preWrap") {
        FieldTraits<CurveWrap>::Load(pre, wrap, context);
      } else if (name == "postWrap") {
        FieldTraits<CurveWrap>::Load(post, wrap, context);
      } else {
        in.Fail("unknown field \"" + std::string(name) + "\" of a curve");
      }
    }
    for (const TemplateInput& item : in.Children()) {
      if (item.ElementName() != "Key") item.Fail("a curve holds <Key> elements");
      Keyframe key;
      bool hasTime = false;
      bool hasValue = false;
      for (auto [name, text] : item.Attributes()) {
        if (name == "time") {
          key.time = number(text, item);
          hasTime = true;
        } else if (name == "value") {
          key.value = number(text, item);
          hasValue = true;
        } else if (name == "in") {
          key.inTangent = number(text, item);
          straight = false;
        } else if (name == "out") {
          key.outTangent = number(text, item);
          straight = false;
        } else {
          item.Fail("unknown field \"" + std::string(name) + "\" of a curve key");
        }
      }
      // Tracked with flags because 0 is a valid time and value, so the numbers cannot show whether
      // they were given.
      if (!hasTime || !hasValue) item.Fail("a curve key needs a time and a value");
      keys.push_back(key);
    }
  }
  value = Curve(straight ? Curve::WithLinearTangents(std::move(keys)) : std::move(keys));
  // Set after the assignment above, which replaces the whole curve, wrap modes included. The text
  // form has no way to name them and keeps Clamp.
  value.preWrap = pre;
  value.postWrap = post;
}

}  // namespace orvik::platform

namespace orvik::platform::field_detail {

std::string_view Trim(std::string_view text) {
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Accepts exactly "true" or "false" in lower case, and leaves out untouched otherwise.
bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  if (text == "true") {
    out = true;
  } else if (text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

bool ParseDouble(std::string_view text, double& out) {
  text = Trim(text);
  if (text.empty()) return false;
  // from_chars accepts a minus sign but no leading plus.
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed, so "1.5x" fails, and the finite test refuses "inf" and "nan",
  // which from_chars would accept.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Gives one part more than there are separators: "a; b;" yields "a", "b" and "", and an empty text
// yields one empty part. The parts are views into text, so its characters must outlive them.
std::vector<std::string_view> SplitList(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t at = text.find(separator);
    parts.push_back(Trim(text.substr(0, at)));
    if (at == std::string_view::npos) break;
    text = text.substr(at + 1);
  }
  return parts;
}

}  // namespace orvik::platform::field_detail
