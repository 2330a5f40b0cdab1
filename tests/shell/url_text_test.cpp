/*
 * Checks the text encoders against fixed input and output pairs, then round-trips share codes
 * through the separate decoder in share_decode.h, so an error in the encoder cannot cancel itself
 * out.
 */
#include "shell/url_text.h"

#include "share_decode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace mg {
namespace {

TEST(UrlText, PercentEncodingLeavesOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
    // Escaping works per byte, not per character: the two UTF-8 bytes of one accented letter give
    // two escapes, and a newline keeps its leading zero as %0A.
    for (const Case& c : std::vector<Case>{{"moxc1", "moxc1"},
                                           {"A-Z.a_z~09", "A-Z.a_z~09"},
                                           {"a&b=c d", "a%26b%3Dc%20d"},
                                           {"%/?#+", "%25%2F%3F%23%2B"},
                                           {"\xc3\xa9\n", "%C3%A9%0A"},
                                           {"", ""}})
        EXPECT_EQ(percentencode(c.in), c.out) << c.in;
}

TEST(UrlText, Base64UrlHasNoPaddingAndUrlSafeLetters) {
    struct Case {
        std::vector<uint8_t> in;
        std::string out;
    };
    // The last two rows reach the letters that differ from plain base64: 0xfb 0xff splits into 62,
    // 63 and 60, giving "-_8".
    for (const Case& c : std::vector<Case>{{{}, ""},
                                           {{'f'}, "Zg"},
                                           {{'f', 'o'}, "Zm8"},
                                           {{'f', 'o', 'o'}, "Zm9v"},
                                           {{0xfb, 0xff}, "-_8"},
                                           {{0xff, 0xff, 0xbe}, "__--"}})
        EXPECT_EQ(urlsafe64(c.in), c.out);
}

TEST(UrlText, FloatsTakeTheirShortestForm) {
    EXPECT_EQ(floattext(0), "0");
    EXPECT_EQ(floattext(12.5f), "12.5");
    // Widened to double, 0.1f is 0.100000001490116..., so the digits must be chosen at float
    // precision.
    EXPECT_EQ(floattext(0.1f), "0.1");
    EXPECT_EQ(floattext(1234.567f), "1234.567");
}

TEST(ShareCode, DecodesBackToThePayloadByZlibsOwnInflate) {
    const std::string payloads[] = {"s/p=moxc1&b=call&id=4242&t=12.5&pf=a&l=7", "", "\xc3\xa9t\xc3\xa9 \xe2\x98\x83",
                                    std::string(5000, 'x') + "end"};
    // Only the low 8 bits of i x multiplier matter: 0 scrambles nothing, and -3 wraps to 0xfd at
    // byte 1.
    for (int multiplier : {0, 1, 7919, -3}) {
        for (const std::string& payload : payloads) {
            std::string code = zCompress(payload, multiplier);
            EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                      std::string::npos);
            std::vector<uint8_t> bytes = test::unscramble(test::fromUrlsafe64(code), multiplier);
            // An empty payload still needs a 10-byte header and 8-byte trailer; stopping here also
            // guards the indexing below.
            ASSERT_GE(bytes.size(), 18u);
            EXPECT_EQ(bytes[0], 0x1f);  // a gzip member's magic
            EXPECT_EQ(bytes[1], 0x8b);
            EXPECT_EQ(test::gunzip(bytes), payload) << "multiplier " << multiplier;
        }
    }
}

}  // namespace
}  // namespace mg
