// Text that goes into URLs: percent-encoding of values from outside, the share code, and the number form used in
// beacon queries and the share payload.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mg {

class ZvDebug;

/// `text` with every byte but letters, digits, '-', '.', '_' and '~' written as %XX (RFC 3986), so that a value
/// from the catalogue cannot add query parts or break a link.
std::string percentencode(std::string_view text);

/// A 32-bit float in its shortest text that reads back as the same float ("0.5", "12", "1e+07").
std::string floattext(float value);

/// Base64 (RFC 4648, section 5) with '-' and '_' and no '=' padding. With `zvdebug`, the bytes (as hex) and the
/// result go to the debug log.
std::string urlsafe64(std::span<const uint8_t> bytes, ZvDebug* zvdebug = nullptr);

/// The share code of a payload: its UTF-8 bytes as one gzip member, every byte i XOR-ed with the low 8 bits of
/// i x `multiplier`, then `urlsafe64`. With `zvdebug`, the lengths of each stage go to the debug log.
std::string zCompress(std::string_view payload, int multiplier, ZvDebug* zvdebug = nullptr);

}  // namespace mg
