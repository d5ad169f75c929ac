// Typed columns that a table class may declare: each checks its cells and parses them into a value
// that the table reads row by row while it is processed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "config/tables/cell_checks.h"
#include "generic/enums/enums.h"
#include "generic/text/parsing.h"

namespace orvik::config {

// One column of a table, holding one parsed cell at a time. ConfigTable matches it to a file
// column by Header, checks the cells with Validate, then calls Parse for each row before
// ProcessRow, so a value has to be read in ProcessRow before the next row overwrites it. The
// table's index keeps raw pointers to columns, so a column must outlive its use there.
class ConfigColumn {
 public:
  // The header is kept as passed and must be lower case: "Id" would never match the file's "id",
  // and a required column would then be reported as not found.
  ConfigColumn(std::string header, bool optional) : _header(std::move(header)), _optional(optional) {}
  virtual ~ConfigColumn() = default;

  // Matched exactly against the lower-cased file header.
  const std::string& Header() const { return _header; }
  // Optional covers only the column's absence from the file header; when the column is there, its
  // cells are still checked.
  bool IsOptional() const { return _optional; }
  bool IsRequired() const { return !_optional; }

  virtual bool Validate(std::string_view value) const = 0;
  // What a failing cell was expected to be: "Int", "Float", ...
  virtual std::string_view ValidationHint() const = 0;
  // May throw whatever the parser throws on text that Validate would have rejected.
  virtual void Parse(std::string_view value, int row) = 0;
  virtual void Clear() = 0;
  // The cells parsed since the last Clear.
  virtual int Count() const = 0;

 private:
  std::string _header;
  bool _optional;
};

template <class T>
class TypedColumn final : public ConfigColumn {
 public:
  using Parser = std::function<T(std::string_view)>;
  // The hint is kept as a view, not copied, so its text must outlive the column; string literals
  // do.
  TypedColumn(std::string header, bool optional, std::string_view hint, TextValidator validator,
              Parser parser)
      : ConfigColumn(std::move(header), optional),
        _hint(hint),
        _validator(validator),
        _parser(std::move(parser)) {}

  // A null validator accepts every cell.
  bool Validate(std::string_view value) const override { return _validator == nullptr || _validator(value); }
  std::string_view ValidationHint() const override { return _hint; }
  // The count rises only after the parser has returned, so a cell that throws is not counted and
  // leaves the previous Value.
  void Parse(std::string_view value, int) override {
    Value = _parser(value);
    ++_count;
  }
  void Clear() override {
    Value = T{};
    _count = 0;
  }
  int Count() const override { return _count; }
  // The same column, optional.
  std::unique_ptr<TypedColumn> Optional() const {
    // Copies the settings but not Value or the count, so the new column starts empty and this one
    // stays as it was.
    return std::make_unique<TypedColumn>(Header(), true, _hint, _validator, _parser);
  }

  // The value of the cell parsed last.
  T Value{};

 private:
  std::string_view _hint;
  TextValidator _validator;
  Parser _parser;
  int _count = 0;
};

// The standard typed columns; each starts required.
namespace Col {

namespace detail {
inline bool Any(std::string_view) { return true; }
// A blank cell reads as 0, so the parsed value alone can't tell an empty cell from a written "0".
// The three functions below do the same for their types.
inline int32_t IntOrZero(std::string_view text) {
  return cell_text::IsBlank(text) ? 0 : generic::parse::ToInt(text);
}
inline int64_t LongOrZero(std::string_view text) {
  return cell_text::IsBlank(text) ? 0 : generic::parse::ToLong(text);
}
inline double DoubleOrZero(std::string_view text) {
  return cell_text::IsBlank(text) ? 0 : generic::parse::ToDouble(text);
}
inline float FloatOrZero(std::string_view text) {
  return cell_text::IsBlank(text) ? 0 : generic::parse::ToFloat(text);
}
// " TRUE " reads as true; any other text gives false without an error, so wrong words have to be
// caught by validation beforehand.
inline bool TrueOrFalse(std::string_view text) { return cell_text::Lower(cell_text::Trim(text)) == "true"; }
}  // namespace detail

// Makes a required column; call Optional on the result for one that the file may leave out.
template <class T>
std::unique_ptr<TypedColumn<T>> Make(std::string header, std::string_view hint, TextValidator validator,
                                     typename TypedColumn<T>::Parser parser) {
  return std::make_unique<TypedColumn<T>>(std::move(header), false, hint, validator, std::move(parser));
}

inline auto Any(std::string header) {
  // Shares the "String" hint with the String column but accepts every cell. The parser copies the
  // text, so the value stays valid after the table drops its rows.
  return Make<std::string>(std::move(header), "String", detail::Any,
                           [](std::string_view v) { return std::string(v); });
}
inline auto String(std::string header) {
  return Make<std::string>(std::move(header), "String", ValidateString,
                           [](std::string_view v) { return std::string(v); });
}
inline auto Int(std::string header) {
  return Make<int32_t>(std::move(header), "Int", ValidateInt, generic::parse::ToInt);
}
inline auto Long(std::string header) {
  return Make<int64_t>(std::move(header), "Long", ValidateLong, generic::parse::ToLong);
}
inline auto Float(std::string header) {
  return Make<float>(std::move(header), "Float", ValidateFloat, generic::parse::ToFloat);
}
inline auto Double(std::string header) {
  return Make<double>(std::move(header), "Double", ValidateDouble, generic::parse::ToDouble);
}
inline auto Bool(std::string header) {
  return Make<bool>(std::move(header), "Bool", ValidateBool, detail::TrueOrFalse);
}
inline auto IntOrEmpty(std::string header) {
  return Make<int32_t>(std::move(header), "IntOrEmpty", ValidateIntOrEmpty, detail::IntOrZero);
}
inline auto LongOrEmpty(std::string header) {
  return Make<int64_t>(std::move(header), "LongOrEmpty", ValidateLongOrEmpty, detail::LongOrZero);
}
inline auto DoubleOrEmpty(std::string header) {
  return Make<double>(std::move(header), "DoubleOrEmpty", ValidateDoubleOrEmpty, detail::DoubleOrZero);
}
inline auto FloatOrEmpty(std::string header) {
  return Make<float>(std::move(header), "FloatOrEmpty", ValidateFloatOrEmpty, detail::FloatOrZero);
}
inline auto PositiveInt(std::string header) {
  // The sign rule sits in the validator alone: the parser is the plain integer one, so Parse
  // without Validate would store -5 as it is.
  return Make<int32_t>(std::move(header), "PositiveInt", ValidatePositiveInt, generic::parse::ToInt);
}
template <generic::NamedEnum E>
auto Enum(std::string header) {
  return Make<E>(std::move(header), "Enum", ValidateEnum<E>,
                 [](std::string_view v) { return generic::ParseEnum<E>(cell_text::Trim(v), true); });
}
// The hint is the validator's name.
template <class T>
auto Custom(std::string header, std::string_view validatorName, TextValidator validator,
            typename TypedColumn<T>::Parser parser) {
  // The parser should cope with every text that the validator accepts, since Process hands cells
  // to it without checking them again.
  return Make<T>(std::move(header), validatorName, validator, std::move(parser));
}

}  // namespace Col
}  // namespace orvik::config
