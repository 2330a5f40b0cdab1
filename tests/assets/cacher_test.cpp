/*
 * Exercises the cache's hit, miss, eviction and bypass paths through a fixture that counts how
 * often a builder really runs. Requests go either for scene objects, which come back as copies of
 * a stored template, or for plain values, which come back as stored. The build count tells a hit
 * from a miss, and the scene's object count shows whether templates were added or removed.
 * Destroyed objects leave that count at the end of the frame, so the tests call endFrame before
 * checking it.
 */
#include "assets/cacher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mg {
namespace {

std::string numbered(int i) {
    std::string tag = "n";
    tag += std::to_string(i);
    return tag;
}

struct CacheFixture : ::testing::Test {
    // Declared before the cache, so it is destroyed after it.
    Scene scene;
    Cacher cache;
    int builds = 0;

    GameObject request(const std::string& tag) {
        return cache.GetFromCache<GameObject>(
            tag,
            [&] {
                ++builds;
                return scene.create(tag);
            },
            true);
    }
    int requestInt(const std::string& tag, int value) {
        return cache.GetFromCache<int>(tag, [&] {
            ++builds;
            return value;
        });
    }
};

TEST_F(CacheFixture, SceneObjectsComeBackAsFreshCopiesOfOneHiddenTemplate) {
    GameObject a = request("GOstring:HELLO");
    GameObject b = request("GOstring:HELLO");
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    int hidden = 0;
    for (GameObject o : scene.roots()) hidden += !o.activeSelf();
    EXPECT_EQ(hidden, 1);
    // One inactive template plus the two copies a and b.
    EXPECT_EQ(scene.objectCount(), 3);

    scene.destroy(a);  // a copy's fate does not touch the template
    scene.endFrame();
    GameObject c = request("GOstring:HELLO");
    EXPECT_TRUE(c);
    EXPECT_EQ(builds, 1);
}

TEST_F(CacheFixture, ValuesComeBackAsStoredWithoutRunningTheBuilder) {
    EXPECT_EQ(requestInt("t1", 5), 5);
    EXPECT_EQ(requestInt("t1", 99), 5);
    EXPECT_EQ(builds, 1);
    auto rows = cache.GetFromCache<std::shared_ptr<const std::vector<std::string>>>(
        "fontline:A", [] { return std::make_shared<const std::vector<std::string>>(2, "xx"); });
    // This builder would return null, so equality with the first pointer proves that it was not
    // used.
    auto again = cache.GetFromCache<std::shared_ptr<const std::vector<std::string>>>(
        "fontline:A", [] { return std::shared_ptr<const std::vector<std::string>>(); });
    EXPECT_EQ(rows, again);
    auto none = cache.GetFromCache<std::shared_ptr<int>>("null", [] { return std::shared_ptr<int>(); });
    EXPECT_FALSE(none);
    EXPECT_TRUE(cache.contains("null"));  // a null result is stored too
    // The tag holds an int, so asking for it as a string throws instead of converting or
    // rebuilding.
    EXPECT_THROW(cache.GetFromCache<std::string>("t1", [] { return std::string("x"); }), std::logic_error);
}

TEST_F(CacheFixture, AFullCacheEvictsTheOldestTagAndItsTemplateEvenIfUsedOften) {
    GameObject first = request("first");
    for (int i = 0; i < 100; ++i) {
        requestInt(numbered(i), i);
        request("first");  // hits do not refresh its age
    }
    // "first" plus n0 to n99: a miss that finds 100 entries still adds without evicting, and one
    // that finds 101 evicts first.
    EXPECT_EQ(cache.size(), 101u);
    EXPECT_EQ(builds, 101);
    const int objects = scene.objectCount();

    requestInt("new", 1);
    EXPECT_EQ(cache.size(), 101u);
    EXPECT_FALSE(cache.contains("first"));
    scene.endFrame();
    EXPECT_EQ(scene.objectCount(), objects - 1);  // only the template went
    EXPECT_TRUE(first);

    request("first");  // built again, evicting the next oldest
    // 101 builds before, then "new", then "first" again. Storing "first" pushed out n0, by then
    // the oldest tag.
    EXPECT_EQ(builds, 103);
    EXPECT_FALSE(cache.contains("n0"));
    EXPECT_TRUE(cache.contains("n1"));
}

TEST_F(CacheFixture, NestedMissesMayLeaveMoreThanTheCapacity) {
    for (int i = 0; i < 100; ++i) requestInt(numbered(i), i);
    // The outer miss finds 100 entries and evicts nothing; its builder then runs the inner miss,
    // which also finds 100. Both add theirs, giving 102.
    cache.GetFromCache<int>("outer", [&] { return requestInt("inner", 1) + 1; });
    EXPECT_EQ(cache.size(), 102u);
    EXPECT_EQ(cache.FILO()[100], "inner");  // the inner tag was stored first
    EXPECT_EQ(cache.FILO()[101], "outer");
    requestInt("next", 0);
    EXPECT_EQ(cache.size(), 102u);  // from then on each miss evicts one and adds one
}

TEST_F(CacheFixture, AFailingBuilderStoresNothing) {
    EXPECT_THROW(cache.GetFromCache<int>("bad", []() -> int { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_FALSE(cache.contains("bad"));
    EXPECT_EQ(requestInt("bad", 3), 3);
}

TEST_F(CacheFixture, BypassRunsTheBuilderEveryTimeAndCopiesNothing) {
    cache.nocache = true;
    GameObject a = request("x");
    GameObject b = request("x");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(scene.objectCount(), 2);
    EXPECT_EQ(a.name(), "x");
    EXPECT_TRUE(b.activeSelf());
}

TEST_F(CacheFixture, ATemplateDestroyedBehindTheCacheIsBuiltAgain) {
    request("x");
    // Destroys the hidden template and the copy alike, while the cache still holds the tag.
    for (GameObject o : scene.roots()) scene.destroy(o);
    GameObject again = request("x");  // still the frame of the destruction
    EXPECT_TRUE(again);
    EXPECT_EQ(builds, 2);
    // Removes the old objects; the rebuilt template and its copy must survive this.
    scene.endFrame();
    EXPECT_TRUE(again);
    EXPECT_TRUE(request("x"));
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace mg
