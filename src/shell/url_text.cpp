/*
 * Turns numbers, text and bytes into characters that can stand in a URL. `zCompress` chains the
 * steps for a share code: gzip, an XOR that depends on the byte's position, then `urlsafe64`; a
 * reader has to undo them in reverse order. No state is kept between calls, and the debug log only
 * observes.
 */
#include "shell/url_text.h"

#include "shell/debug_line.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace mg {

std::string percentencode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside `kHex`.
        // The UTF-8 bytes C3 A9 become "%C3%A9".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string floattext(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // `to_chars` writes no terminating zero, so the end comes from `result.ptr`; 32 characters
    // hold any float's shortest form.
    return std::string(text, result.ptr);
}

std::string urlsafe64(std::span<const uint8_t> bytes, ZvDebug* zvdebug) {
    if (zvdebug && zvdebug->enabled()) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string hex;
        for (uint8_t b : bytes) {
            if (!hex.empty()) hex += '-';
            hex += kHex[b >> 4];
            hex += kHex[b & 15];
        }
        (*zvdebug)("%%%%%%%%%%" + hex);
    }
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Four characters for each started group of three bytes, an upper bound: 4 bytes reserve 8 and
    // yield 6.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, read as four 6-bit indexes from the top: 4D 61 6E gives
        // "TWFu".
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    size_t rest = bytes.size() - i;
    // Leftover bytes are filled up with zero bits: 4D alone gives "TQ", 4D 61 gives "TWE".
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    if (zvdebug) (*zvdebug)("%%%%%%%%%%" + out);
    return out;
}

namespace {

/// The bytes as one gzip member (RFC 1952), the whole input at once, the trailer written.
std::vector<uint8_t> gzip(std::string_view text) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip header and trailer
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: the compressor could not start");
    // Room for the worst case, so that the single `deflate` call with Z_FINISH can complete. The
    // bound depends on the settings made by `deflateInit2`, which must come first.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Released before the result is checked, so the throw below does not leak the compressor's
    // state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: the compressor did not finish");
    return out;
}

}  // namespace

std::string zCompress(std::string_view payload, int multiplier, ZvDebug* zvdebug) {
    if (zvdebug) {
        // Skips UTF-8 continuation bytes (10xxxxxx) and so counts code points: "é" counts 1 here
        // and 2 in len1.
        const auto characters = std::count_if(payload.begin(), payload.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        zvdebug->f("=======len0:{}", characters);
        zvdebug->f("=======len1:{}", payload.size());
    }
    std::vector<uint8_t> bytes = gzip(payload);
    if (zvdebug) zvdebug->f("=======len2:{}", bytes.size());
    // With multiplier 37, byte 0 stays as it is, byte 1 is XOR-ed with 37 and byte 7 with 3 (259
    // mod 256). The unsigned product wraps without undefined behaviour, and the same pass again
    // restores the bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<uint8_t>(static_cast<uint32_t>(i) * static_cast<uint32_t>(multiplier));
    std::string code = urlsafe64(bytes, zvdebug);
    if (zvdebug) zvdebug->f("=======len3:{}", code.size());
    return code;
}

}  // namespace mg
