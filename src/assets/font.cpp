#include "assets/font.h"

#include "assets/glyph_art.h"

#include <algorithm>

namespace mg {

namespace {

// The space is drawn from a blank art of this many rows whose last ink column is fixed, giving a 5-wide cell.
constexpr int kSpaceDrawRows = 18;
constexpr int kSpaceLastInkColumn = 3;
// Blank rows appended below every art, so that a glyph shorter than its line yields blank rows.
constexpr int kBlankTailRows = 24;

constexpr char32_t kFirstIcon = 256, kLastIcon = 281;

int rowCount(std::string_view art) { return art.empty() ? 0 : int(std::count(art.begin() + 1, art.end(), '\n')); }

bool isInk(char c) { return c != '.' && c != ' ' && c != '\n'; }

// Appends the cell of one glyph to the h rows of a line.
void drawGlyph(char32_t code, std::vector<std::string>& rows) {
    std::string art;
    int lastInk = 0;
    if (code == U' ') {
        art.assign(kSpaceDrawRows, '\n');
        lastInk = kSpaceLastInkColumn;
    } else {
        art = font::getfont2(code);
    }
    art.append(kBlankTailRows, '\n');

    for (size_t i = 1, k = 0; i < art.size(); ++i) {
        if (art[i] == '\n') {
            k = 0;
            continue;
        }
        if (isInk(art[i]) && int(k) > lastInk) lastInk = int(k);
        ++k;
    }
    const size_t cellWidth = size_t(lastInk) + 2;

    size_t m = 0, k = 0;
    for (size_t i = 1; i < art.size() && m < rows.size(); ++i) {
        const char c = art[i];
        if (c == '\n') {
            if (k < cellWidth) rows[m].append(cellWidth - k, ' ');
            ++m;
            k = 0;
            continue;
        }
        if (k < cellWidth) rows[m] += (c == '.' || c == ' ') ? ' ' : c == 'o' ? 'o' : '+';
        ++k;
    }
}

}  // namespace

std::string zev::icon(char16_t code) {
    const char32_t cp = kIconCodePointBase + code;  // three UTF-8 bytes for the whole icon range
    std::string s;
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
    return s;
}

std::u32string decodeGlyphCodes(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = uint8_t(s[i]);
        if (b0 < 0x80) {
            out += char32_t(b0);
            ++i;
            continue;
        }
        // Length, lead bits and the smallest code point the length may carry (rejects overlong forms).
        int len = 0;
        char32_t cp = 0, minimum = 0;
        if ((b0 & 0xE0) == 0xC0)
            len = 2, cp = b0 & 0x1F, minimum = 0x80;
        else if ((b0 & 0xF0) == 0xE0)
            len = 3, cp = b0 & 0x0F, minimum = 0x800;
        else if ((b0 & 0xF8) == 0xF0)
            len = 4, cp = b0 & 0x07, minimum = 0x10000;
        bool valid = len > 0 && i + len <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            const auto b = uint8_t(s[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (valid) valid = cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!valid) {  // one blank cell for the offending byte; decoding resumes at the next one
            out += kNoGlyph;
            ++i;
            continue;
        }
        const bool isIcon = cp >= zev::kIconCodePointBase + kFirstIcon && cp <= zev::kIconCodePointBase + kLastIcon;
        out += isIcon ? cp - zev::kIconCodePointBase : kNoGlyph;
        i += size_t(len);
    }
    return out;
}

std::string_view font::getfont2(char32_t x) { return glyphArt(x); }

std::vector<std::string> font::getfontline2(std::string_view a) {
    const std::u32string codes = decodeGlyphCodes(a);
    int h = 0;
    for (char32_t c : codes) h = std::max(h, rowCount(getfont2(c)));
    std::vector<std::string> rows(static_cast<size_t>(h));
    for (char32_t c : codes) drawGlyph(c, rows);
    return rows;
}

FontRows font::getfontline(const std::string& a) {
    return cache_.GetFromCache<FontRows>(
        "fontline:" + a, [&] { return std::make_shared<const std::vector<std::string>>(getfontline2(a)); }, false);
}

std::vector<std::string_view> font::lines(std::string_view s) {
    std::vector<std::string_view> result;
    size_t i = 0;
    while (i < s.size()) {
        size_t end = s.find('\n', i);
        if (end == std::string_view::npos) end = s.size();
        result.push_back(s.substr(i, end - i));
        i = end + 1;
    }
    return result;
}

fontret font::getfontx2(const std::string& s) {
    fontret result;
    for (std::string_view text : lines(s)) {
        const FontRows line = getfontline(std::string(text));
        for (const std::string& row : *line) {
            result.width = std::max(result.width, int(row.size()));
            result.hello.push_back(row);
        }
        result.hello.emplace_back();  // the separator row below every line
    }
    result.height = int(result.hello.size());
    for (std::string& row : result.hello) row.insert(0, size_t(result.width - int(row.size())) / 2, ' ');
    return result;
}

std::shared_ptr<const fontret> font::getfontx(const std::string& s) {
    return cache_.GetFromCache<std::shared_ptr<const fontret>>(
        "getfontx:" + s, [&] { return std::make_shared<const fontret>(getfontx2(s)); }, false);
}

FontRows font::getfont(const std::string& s, int& width, int& height) {
    std::shared_ptr<const fontret> block = getfontx(s);
    width = block->width;
    height = block->height;
    return FontRows(block, &block->hello);  // shares ownership of the cached layout
}

}  // namespace mg
