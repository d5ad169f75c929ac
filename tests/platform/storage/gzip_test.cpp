/*
 * Checks gzip packing and the hash helpers through their public calls alone, on buffers held in
 * memory. The gzip cases follow one path: text is packed, the packed bytes are sometimes cut or
 * altered, and unpacking must give either the exact text or an error. The digest cases compare
 * against published values and against each other. No state passes from one test to the next.
 */
#include "platform/storage/gzip.h"

#include <gtest/gtest.h>

#include "platform/storage/digest.h"

namespace orvik::platform {
namespace {

TEST(Gzip, RoundTripsAndRecognisesItsMagic) {
  std::string text(100000, 'x');
  // Every seventh character becomes a letter, so the text is repetitive but not uniform: index 7
  // gives 'h', and index 28 gives 'c' because 28 % 26 is 2.
  for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
  Bytes packed = GzipCompress(AsBytes(text));
  EXPECT_TRUE(LooksGzipped(packed));
  EXPECT_LT(packed.size(), text.size() / 4);
  auto unpacked = GzipDecompress(packed, text.size());
  ASSERT_TRUE(unpacked) << unpacked.ErrorText();
  EXPECT_EQ(AsText(*unpacked), text);
  // Two bytes of magic alone are not a stream.
  EXPECT_FALSE(LooksGzipped(Bytes{0x1F, 0x8B}));
}

TEST(Gzip, RefusesOutputPastTheCap) {
  // Fifty mebibytes of zeros pack to under 200 KiB, so the packed size gives no warning of the
  // output size; the 1 MiB cap has to stop the unpacking.
  Bytes bomb = GzipCompress(Bytes(50u << 20, 0));
  ASSERT_LT(bomb.size(), 200u << 10);
  auto unpacked = GzipDecompress(bomb, 1u << 20);
  ASSERT_FALSE(unpacked);
  EXPECT_NE(unpacked.ErrorText().find("larger than"), std::string::npos);
  // Exactly at the cap is allowed.
  EXPECT_TRUE(GzipDecompress(GzipCompress(Bytes(4096, 7)), 4096));
}

TEST(Gzip, ReportsDamagedAndCutStreams) {
  Bytes packed = GzipCompress(AsBytes("hello hello hello hello"));
  // A gzip stream ends in an eight-byte trailer of checksum and length. Dropping six bytes leaves
  // the compressed data whole but the trailer incomplete, which must still count as failure.
  Bytes cut(packed.begin(), packed.end() - 6);
  EXPECT_FALSE(GzipDecompress(cut, 1000));
  Bytes damaged = packed;
  // Index 12 lies past the fixed ten-byte header, so the magic still matches and the fault has to
  // be found later.
  damaged[12] ^= 0xFF;
  EXPECT_FALSE(GzipDecompress(damaged, 1000));
  EXPECT_FALSE(GzipDecompress(AsBytes("not gzip at all"), 1000));
  EXPECT_FALSE(GzipDecompress({}, 1000));
}

TEST(Gzip, StreamDecoderTakesAnyPiecesAndConcatenatedMembers) {
  Bytes packed = GzipCompress(AsBytes("first part, "));
  Bytes second = GzipCompress(AsBytes("second part"));
  packed.insert(packed.end(), second.begin(), second.end());
  GzipStreamDecoder decoder(1000);
  Bytes out;
  // Feeding single bytes splits every header, block and trailer. The output gathers across both
  // members, 12 + 11 = 23 bytes, well under the cap of 1000.
  for (std::uint8_t byte : packed) ASSERT_TRUE(decoder.Feed(ByteView(&byte, 1), out));
  EXPECT_TRUE(decoder.Finished());
  EXPECT_EQ(AsText(out), "first part, second part");
}

TEST(Digest, KnownValues) {
  EXPECT_EQ(Md5Hex(AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Sha256Hex(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Digest pieces(DigestKind::Sha256);
  pieces.Update(AsBytes("a"));
  pieces.Update(AsBytes("bc"));
  EXPECT_EQ(HexText(pieces.Finish()), Sha256Hex(AsBytes("abc")));
}

TEST(Digest, HexBytesReadsPairsOfDigitsAndRefusesAnythingElse) {
  EXPECT_EQ(HexBytes("00ff7Fa0"), (Bytes{0x00, 0xFF, 0x7F, 0xA0}));
  EXPECT_EQ(HexBytes(""), Bytes{});
  EXPECT_EQ(HexBytes(HexText(AsBytes("gloom"))), ToBytes("gloom"));
  // "abc" has an odd length; a sign, a space or an "0x" prefix is something the usual number
  // parsers accept, so these cases hold the function to plain digit pairs.
  for (std::string_view bad : {"abc", "0g", "+f", "-1", " 1", "0x", "1 "}) {
    EXPECT_FALSE(HexBytes(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace orvik::platform
