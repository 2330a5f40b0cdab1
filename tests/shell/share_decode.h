// The link server's side of the share code, written here independently: base64url read back by hand, the
// scrambling undone, and the gzip member inflated by zlib itself.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg::test {

/// Base64url without padding, read back by the test's own hand.
inline std::vector<uint8_t> fromUrlsafe64(const std::string& code) {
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
inline std::string gunzip(const std::vector<uint8_t>& bytes) {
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

/// The code's bytes with the scrambling undone: byte i XOR the low 8 bits of i x multiplier.
inline std::vector<uint8_t> unscramble(std::vector<uint8_t> bytes, int multiplier) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= uint8_t(i * unsigned(multiplier));
    return bytes;
}

}  // namespace mg::test
