#include "shell/url_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace mg {
namespace {

/// Base64url without padding, read back by the test's own hand.
std::vector<uint8_t> fromUrlsafe64(const std::string& code) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : code) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '-'             ? 62
                : c == '_'             ? 63
                                       : -1;
        if (v < 0) throw std::invalid_argument("not a base64url letter");
        bits = bits << 6 | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(uint8_t(bits >> count));
        }
    }
    return out;
}

/// zlib's own inflate of a gzip member.
std::string gunzip(const std::vector<uint8_t>& bytes) {
    z_stream s{};
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
    std::string out(64 * 1024, '\0');
    s.next_in = const_cast<Bytef*>(bytes.data());
    s.avail_in = uInt(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    int result = inflate(&s, Z_FINISH);
    out.resize(s.total_out);
    inflateEnd(&s);
    if (result != Z_STREAM_END) throw std::runtime_error("not one whole gzip member");
    return out;
}

TEST(UrlText, PercentEncodingLeavesOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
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
    EXPECT_EQ(floattext(0.1f), "0.1");
    EXPECT_EQ(floattext(1234.567f), "1234.567");
}

TEST(ShareCode, DecodesBackToThePayloadByZlibsOwnInflate) {
    const std::string payloads[] = {"s/p=moxc1&b=call&id=4242&t=12.5&pf=a&l=7", "", "\xc3\xa9t\xc3\xa9 \xe2\x98\x83",
                                    std::string(5000, 'x') + "end"};
    for (int multiplier : {0, 1, 7919, -3}) {
        for (const std::string& payload : payloads) {
            std::string code = zCompress(payload, multiplier);
            EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                      std::string::npos);
            std::vector<uint8_t> bytes = fromUrlsafe64(code);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= uint8_t(i * unsigned(multiplier));
            ASSERT_GE(bytes.size(), 18u);
            EXPECT_EQ(bytes[0], 0x1f);  // a gzip member's magic
            EXPECT_EQ(bytes[1], 0x8b);
            EXPECT_EQ(gunzip(bytes), payload) << "multiplier " << multiplier;
        }
    }
}

}  // namespace
}  // namespace mg
