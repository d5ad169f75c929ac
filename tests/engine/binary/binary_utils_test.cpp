/*
 * Pins down the stream helpers by writing into in-memory streams and comparing raw bytes as well
 * as the values read back. The bytes carry no type tags, so reads must follow the order of the
 * writes. Short input and failing streams get tests of their own, and the last test covers the
 * language lookups.
 */
#include "engine/binary/binary_utils.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/language/language_utils.h"

namespace orvik::engine {
namespace {

using namespace binary_utils;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(BinaryUtils, NumbersAndTextsRoundTripLittleEndian) {
  std::stringstream stream;
  EXPECT_TRUE(WriteInt(stream, -2));
  EXPECT_TRUE(WriteShortInt(stream, 0xABCD));
  EXPECT_TRUE(WriteFloat(stream, 1.5f));
  EXPECT_TRUE(WriteInt64(stream, -5));
  EXPECT_TRUE(WriteUInt64(stream, 1ull << 63));
  EXPECT_TRUE(WriteText(stream, "\xC3\xA9"));
  EXPECT_TRUE(WriteIntList(stream, {}));
  std::string written = stream.str();
  // The low byte comes first: -2 gives FE FF FF FF in four bytes and 0xABCD gives CD AB in two.
  EXPECT_EQ(written.substr(0, 6), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xCD, 0xAB}));
  // The length before a text counts bytes, not characters: one accented letter gives 2, 0, C3, A9.
  // The four zeros after it are the item count of the empty list.
  EXPECT_EQ(written.substr(written.size() - 8), Bytes({2, 0, 0xC3, 0xA9, 0, 0, 0, 0}));
  EXPECT_EQ(ReadInt(stream), -2);
  EXPECT_EQ(ReadShortInt(stream), 0xABCD);
  EXPECT_EQ(ReadFloat(stream), 1.5f);
  EXPECT_EQ(ReadInt64(stream), -5);
  EXPECT_EQ(ReadUInt64(stream), 1ull << 63);
  EXPECT_EQ(ReadText(stream), "\xC3\xA9");
  EXPECT_TRUE(ReadIntList(stream, 10).empty());
}

TEST(BinaryUtils, ShortReads) {
  std::stringstream one(Bytes({7}));
  EXPECT_EQ(ReadShortInt(one), 0);
  EXPECT_EQ(one.get(), EOF) << "the byte that was there is consumed";
  std::stringstream cut(Bytes({5, 0, 'a', 'b'}));
  EXPECT_THROW(ReadText(cut), EndOfStreamError);
  // The count of 5 is over the limit of 4 passed to ReadIntList, so only those four bytes are
  // taken.
  std::stringstream list(Bytes({5, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(ReadIntList(list, 4).empty());
  EXPECT_EQ(ReadInt(list), 1) << "the items are left unread";
}

TEST(BinaryUtils, FailedWritesReportFalse) {
  std::stringstream full;
  full.setstate(std::ios::badbit);
  EXPECT_FALSE(WriteInt(full, 1));
  EXPECT_FALSE(WriteText(full, "x"));
  EXPECT_FALSE(WriteIntList(full, {1, 2}));
  std::stringstream fine;
  // A two-byte length reaches 65535 at most, so 70000 characters are refused before even the
  // length is written.
  EXPECT_FALSE(WriteText(fine, std::string(70000, 'x'))) << "too long for the record";
  EXPECT_TRUE(fine.str().empty());
}

TEST(LanguageUtils, TitlesCodesAndKnownLanguages) {
  EXPECT_EQ(LanguageUtils::GetLanguageTitle("RUSSIAN"), "Русский");
  EXPECT_EQ(LanguageUtils::GetLanguageTitle("klingon"), "");
  EXPECT_EQ(*LanguageUtils::LocalesToLangs().Find("brazil"), "pt_BR");
  EXPECT_FALSE(LanguageUtils::IsKnownLanguage("chinese"));
  // A language may have a localized title without being a known one, so the two lookups can't
  // replace each other.
  EXPECT_NE(LanguageUtils::LocalizedLanguageTitles().Find("chinese"), nullptr);
  EXPECT_EQ(LanguageUtils::KnownLanguages().size(), 10u);
}

}  // namespace
}  // namespace orvik::engine
