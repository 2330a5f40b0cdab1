/*
 * Passes a 2 x 2 picture through writePng and back to pin down the row order: callers give and get
 * pixels bottom row first, while the file holds the top row first. The first test decodes with
 * stb_image rather than readPng, since a writer and reader that were both upside down would agree
 * with each other. Bad input has two outcomes: writePng throws, while the readers return a null
 * pointer.
 */
#include "engine/png.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace mg {
namespace {

TEST(Png, WritesTheTopRowFirstFromPixelsGivenBottomRowFirst) {
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    std::filesystem::path path = std::filesystem::temp_directory_path() / "minigames_png_test.png";
    writePng(path.string(), 2, 2, {red, red, blue, blue});  // bottom row red, top row blue
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.string().c_str(), &w, &h, &channels, 4),
                                                         stbi_image_free);
    ASSERT_TRUE(data);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const unsigned char* top = data.get();
    // Four channels were asked for, so a row is 2 x 4 = 8 bytes and the second row down starts at
    // byte 8.
    const unsigned char* bottom = data.get() + 2 * 4;
    EXPECT_EQ(top[2], 255);
    EXPECT_EQ(top[3], 128);
    EXPECT_EQ(bottom[0], 255);
    std::filesystem::remove(path);
}

TEST(Png, RefusesAWrongSizeAndAnUnwritablePath) {
    EXPECT_THROW(writePng("/tmp/never.png", 2, 2, std::vector<Color32>(3)), std::runtime_error);
    // One pixel is the right count for 1 x 1, so only the missing folder can cause this throw.
    EXPECT_THROW(writePng("/nonexistent-folder/shot.png", 1, 1, std::vector<Color32>(1)), std::runtime_error);
}

TEST(Png, ReadsBackWhatItWroteBottomRowFirstAndRefusesOtherBytes) {
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    std::filesystem::path path = std::filesystem::temp_directory_path() / "minigames_png_read_test.png";
    writePng(path.string(), 2, 2, {red, red, blue, blue});
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    std::shared_ptr<Texture> t = readPng(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->pixel(0, 0), red);
    EXPECT_EQ(t->pixel(1, 1), blue);
    const std::vector<unsigned char> junk{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(readPng(junk));
    EXPECT_FALSE(readPng({}));

    // Decoded only when needed: the size at once, the same pixels from the source, transparent when the data past
    // the header is damaged.
    std::shared_ptr<Texture> later = readPngWhenNeeded(bytes);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->width(), 2);
    EXPECT_TRUE(later->pending());
    EXPECT_EQ(later->pixelSource()(), t->pixels());
    EXPECT_FALSE(readPngWhenNeeded(junk));
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, so 40 bytes keep the size
    // readable but cut off the pixel data.
    std::vector<unsigned char> damaged(bytes.begin(), bytes.begin() + 40);
    std::shared_ptr<Texture> broken = readPngWhenNeeded(damaged);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->pixelSource()(), std::vector<Color32>(4));
}

}  // namespace
}  // namespace mg
