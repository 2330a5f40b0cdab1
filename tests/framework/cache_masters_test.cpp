#include "assets/cacher.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

// The scene clean-up between games keeps exactly the build cache's stored templates among the inactive objects.
TEST(CacheMasters, OnlyStoredTemplatesCountAsMasters) {
    Scene scene;
    Cacher cache;
    GameObject copy = cache.GetFromCache<GameObject>("label", [&] { return scene.create("label"); });
    GameObject master;
    for (GameObject root : scene.roots())
        if (!root.activeSelf()) master = root;
    ASSERT_TRUE(master);
    EXPECT_TRUE(cache.ismaster(master));
    EXPECT_FALSE(cache.ismaster(copy));
    EXPECT_FALSE(cache.ismaster(scene.create("hidden tile")));
    EXPECT_FALSE(cache.ismaster({}));
}

}  // namespace
}  // namespace mg
