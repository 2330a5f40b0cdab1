/*
 * Looks names up in three sets of entries: embedded fixtures, one entry made by hand and the
 * program's own catalogue. A name has to match an entry exactly and is not resolved as a path.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <string>

namespace mg {

// Declared outside the unnamed namespace, as inside it this would be a different function, local
// to this file, and would not link.
std::span<const ResourceEntry> testResourceEntries();  // embedded from tests/platform/resource_fixtures

namespace {

TEST(Resources, EmbeddedFilesAreFoundByExactName) {
    Resources fixtures(testResourceEntries());
    EXPECT_EQ(fixtures.text("s/greeting.txt"), "hello, world\n");
    auto bytes = fixtures.find("bytes.bin");
    ASSERT_TRUE(bytes);
    // Zero bytes at the start and the end show that the size is kept and no text handling cuts the
    // data.
    EXPECT_EQ(std::vector<unsigned char>(bytes->begin(), bytes->end()),
              (std::vector<unsigned char>{0x00, 0x01, 0x7f, 0x80, 0xff, 0x00}));
    auto empty = fixtures.find("s/empty");
    // An empty file is found with no bytes, which is different from a name that is not found.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // Dot files are not embedded; the names are the paths below the folder, sorted.
    EXPECT_EQ(fixtures.names(), (std::vector<std::string_view>{"bytes.bin", "s/empty", "s/greeting.txt"}));
    for (const char* near : {"s/greeting", "S/greeting.txt", "greeting.txt", "s/greeting.txt ", "s"})
        EXPECT_FALSE(fixtures.find(near)) << near;
}

TEST(Resources, PathLikeNamesAreRefused) {
    ResourceEntry traps[] = {{"s/config", {}}};  // a name the refused ones might resolve to as paths
    Resources catalogue(traps);
    EXPECT_TRUE(catalogue.find("s/config"));
    for (const char* path : {"", "/s/config", "./s/config", "s/./config", "s/../s/config", "s//config", "s/config/",
                             "s\\config", "../resources/s/config", "s/con fig", "s/config\n", "~/s/config"}) {
        EXPECT_FALSE(isResourceName(path)) << path;
        EXPECT_FALSE(catalogue.find(path)) << path;
    }
    // The length of 10 keeps the zero byte and the x in the name. Without it the view would end
    // after "s/config" and match the entry.
    EXPECT_FALSE(catalogue.find(std::string_view("s/config\0x", 10)));
    for (const char* name : {"s/config", "s/fail", "s/moxa-512x512", "a_b.c"})
        EXPECT_TRUE(isResourceName(name)) << name;
}

TEST(Resources, TheProgramsOwnCatalogueIsWellFormed) {
    for (std::string_view name : Resources::builtin().names()) {
        EXPECT_TRUE(isResourceName(name)) << name;
        EXPECT_TRUE(Resources::builtin().find(name)) << name;
    }
}

}  // namespace
}  // namespace mg
