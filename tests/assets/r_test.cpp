/*
 * Pins down the helpers in r: a seeded random generator, hashes, a shuffle and flat geometry. The
 * generator keeps its state in statics (random0, random1 and the draw counter rcnt), so tests that
 * depend on it call randomseed first, which also resets the counter. Exact values and draw counts
 * matter because one extra draw shifts all later results. The geometry half flattens mesh
 * triangles to 2D point lists, three points per triangle, the same layout the overlap test takes.
 */
#include "assets/r.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace mg {
namespace {

// Both kinds of draw use the low 32 bits of random0. After the first draw these are 0xE261D60A =
// 3798062602: modulo 100 that is 2, and modulo 10000 it is 2602, hence 0.2602 below. The next
// values, 0.7328 and 0.1021, likewise end in the 28 and 21 drawn here.
TEST(SeededRandom, WorkedSequenceFromSeedZero) {
    r::randomseed(0);
    EXPECT_EQ(r::randomrange(0, 100), 2);
    EXPECT_EQ(r::random1, 584377217u);
    EXPECT_EQ(r::random0, 0xBA20C09CE261D60Aull);
    for (int expected : {28, 21, 2, 3}) EXPECT_EQ(r::randomrange(0, 100), expected);
    // One draw before the loop and four in it.
    EXPECT_EQ(r::rcnt, 5);

    r::randomseed(0);
    EXPECT_EQ(r::randomvalue(), 0.2602f);
    EXPECT_EQ(r::randomvalue(), 0.7328f);
    EXPECT_EQ(r::randomvalue(), 0.1021f);
}

TEST(SeededRandom, SeedIsZeroExtendedAndPeekDrawsNothing) {
    r::randomseed(-1);
    // -1 fills only the low 32 bits; sign extension would have set all 64.
    EXPECT_EQ(r::random0, 4294967295ull);
    EXPECT_EQ(r::random1, 0u);
    r::randomseed(1234567);
    // Right after seeding, the peek shows the seed modulo 1000000. Repeating it gives the same
    // number, and the counter stays at 0.
    EXPECT_EQ(r::randompeek(), 234567.0f);
    EXPECT_EQ(r::randompeek(), 234567.0f);
    EXPECT_EQ(r::rcnt, 0);
}

// The upper bound is exclusive, so [5, 6) can only give 5, yet the draw must still happen to keep
// later values independent of the range asked for.
TEST(SeededRandom, RangeOfOneValueStillDraws) {
    r::randomseed(7);
    EXPECT_EQ(r::randomrange(5, 6), 5);
    // Braced initialisers are evaluated left to right, so the elements hold the second, third and
    // fourth draw in that order.
    std::array<int, 3> afterOne{r::randomrange(0, 1000), r::randomrange(0, 1000), r::randomrange(0, 1000)};
    r::randomseed(7);
    r::randomrange(-50, 50);
    std::array<int, 3> afterOther{r::randomrange(0, 1000), r::randomrange(0, 1000), r::randomrange(0, 1000)};
    EXPECT_EQ(afterOne, afterOther);
}

TEST(SeededRandom, FullIntRangeStaysInRangeWithoutOverflow) {
    r::randomseed(3);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit in an int. Only the upper bound is worth
        // checking, as no int lies below INT32_MIN.
        int v = r::randomrange(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
    for (int i = 0; i < 100; ++i) {
        int v = r::randomrange(-3, 2);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 2);
    }
}

// The refusal must come before the state advances, so a caller that catches it continues the same
// sequence.
TEST(SeededRandom, EmptyRangeIsRefusedWithoutDrawing) {
    r::randomseed(11);
    const uint64_t before = r::random0;
    EXPECT_THROW(r::randomrange(4, 4), std::invalid_argument);
    EXPECT_THROW(r::randomrange(5, 1), std::invalid_argument);
    EXPECT_EQ(r::random0, before);
    EXPECT_EQ(r::rcnt, 0);
}

TEST(Hashes, WorkedValues) {
    EXPECT_EQ(r::qhash(0, 0), 0);
    // The int form is the low half of the 64-bit hash two lines below: 0x89F35DC9 read as signed
    // is -1980539447.
    EXPECT_EQ(r::qhash(1, 2), -1980539447);
    EXPECT_EQ(r::qhash(-1, 0), -221528709);  // sign-extended, not zero-extended
    EXPECT_EQ(r::qhash(uint64_t{1}, uint64_t{2}), 0x47F3F26489F35DC9ull);
    EXPECT_EQ(r::qhash(uint64_t{1}, uint64_t{2}, uint64_t{3}), 0x9205AA01AFF4BDB8ull);
    // Four arguments are folded: the first two are hashed, and the result goes into the
    // three-argument form.
    EXPECT_EQ(r::qhash(uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{4}),
              r::qhash(r::qhash(uint64_t{1}, uint64_t{2}), uint64_t{3}, uint64_t{4}));
    EXPECT_EQ(r::qhash(1, 2, 3), static_cast<int32_t>(0xAFF4BDB8u));
}

TEST(Hashes, DrawNothing) {
    r::randomseed(5);
    r::qhash(9, 9);
    r::qhash(uint64_t{1}, uint64_t{2}, uint64_t{3});
    EXPECT_EQ(r::rcnt, 0);
    EXPECT_EQ(r::random0, 5u);
}

// n items cost n - 1 draws, so lists of zero or one item leave the generator untouched.
TEST(Shuffle, CostsOneDrawPerItemAfterTheFirst) {
    r::randomseed(1);
    std::vector<int> empty, one{7};
    r::Shuffle(empty);
    r::Shuffle(one);
    EXPECT_EQ(r::rcnt, 0);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<float> three{1, 2, 3};
    r::Shuffle(three);
    EXPECT_EQ(r::rcnt, 2);

    // Follows the draw order exactly: k from [0, n), then swap k with n - 1.
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    r::randomseed(42);
    r::Shuffle(list);
    std::vector<int> manual{0, 1, 2, 3, 4, 5};
    r::randomseed(42);
    // n runs from 6 down to 2, which makes five draws; reversing the direction would give another
    // order from the same seed.
    for (int n = 6; n > 1; --n) std::swap(manual[r::randomrange(0, n)], manual[n - 1]);
    EXPECT_EQ(list, manual);
}

// A mesh in x-z: one triangle facing each way, one degenerate.
TEST(FlatTriangles, KeepsOnlyFrontFacingTrianglesInMeshOrder) {
    Scene scene;
    GameObject o = scene.create();
    auto mesh = std::make_shared<Mesh>();
    // The y of 5 is dropped by the projection. Front-facing means counter-clockwise in (x, z), so
    // 0-1-2 and 1-3-2 stay, 0-2-1 is reversed and 0-1-1 has no area.
    mesh->setVertices({{0, 5, 0}, {1, 5, 0}, {0, 5, 1}, {2, 5, 2}});
    mesh->setTriangles({0, 1, 2, 0, 2, 1, 0, 1, 1, 1, 3, 2});
    o.addRenderer();
    o.setSharedMesh(mesh);
    std::vector<Vec2> flat = r::getflattrianglesy(o);
    ASSERT_EQ(flat.size(), 6u);
    EXPECT_EQ(flat[0], Vec2(0, 0));
    EXPECT_EQ(flat[1], Vec2(1, 0));
    EXPECT_EQ(flat[2], Vec2(0, 1));
    EXPECT_EQ(flat[3], Vec2(1, 0));
    EXPECT_EQ(flat[4], Vec2(2, 2));

    // The object shares this mesh, so the new triangles show up without assigning it again.
    mesh->setTriangles({0, 2, 1});
    EXPECT_TRUE(r::getflattrianglesy(o).empty());
    EXPECT_TRUE(r::getflattrianglesz(o).empty());  // all on one line in x-y

    // The mesh has four vertices, so index 9 must throw instead of reading past them.
    mesh->setTriangles({0, 1, 9});
    EXPECT_THROW(r::getflattrianglesy(o), std::out_of_range);
    EXPECT_TRUE(r::getflattrianglesy(scene.create()).empty());
}

TEST(TriangleOverlap, Cases) {
    const std::vector<Vec2> ccw{{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Vec2> cw{{0, 0}, {0, 1}, {1, 0}};
    const std::vector<Vec2> acrossEdge{{1, 0}, {1, 1}, {0, 1}};  // shares the edge (1,0)-(0,1), other side
    const std::vector<Vec2> cornerOnly{{1, 0}, {2, 0}, {2, 1}};
    const std::vector<Vec2> inside{{0.1f, 0.1f}, {0.3f, 0.1f}, {0.1f, 0.3f}};
    const std::vector<Vec2> far{{5, 5}, {6, 5}, {5, 6}};
    // Points are taken in threes, and one overlapping pair of triangles is enough for the lists to
    // overlap.
    struct Case {
        const char* name;
        std::vector<Vec2> a, b;
        bool allowReversed;
        bool overlap;
    };
    const Case cases[] = {
        {"itself", ccw, ccw, true, true},
        {"shared edge, opposite sides", ccw, acrossEdge, true, false},
        {"touching corners", ccw, cornerOnly, true, false},
        {"one inside the other", ccw, inside, true, true},
        {"far apart", ccw, far, true, false},
        {"clockwise accepted when reversal is allowed", cw, inside, true, true},
        {"second of several triangles overlaps", std::vector<Vec2>{far[0], far[1], far[2], ccw[0], ccw[1], ccw[2]},
         inside, true, true},
        {"empty list", {}, ccw, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r::TriTri2D(c.a, c.b, 0, c.allowReversed, true), c.overlap) << c.name;

    std::vector<Vec2> copy = cw;
    r::TriTri2D(copy, ccw, 0, true, true);
    EXPECT_EQ(copy, cw);  // the caller's lists never change
    // Two points are not a whole triangle.
    EXPECT_THROW(r::TriTri2D(std::vector<Vec2>{{0, 0}, {1, 1}}, ccw, 0, true, true), std::invalid_argument);
}

TEST(TriangleOverlap, CornerTermsAndWindingSwap) {
    Vec2 a{0, 0}, b{0, 1}, c{1, 0};
    EXPECT_LT(r::Det2D(a, b, c), 0);
    // Without permission to reverse, the clockwise corners stay as they are; with it, b and c
    // trade places.
    r::CheckTriWinding(a, b, c, false);
    EXPECT_EQ(b, Vec2(0, 1));
    r::CheckTriWinding(a, b, c, true);
    EXPECT_EQ(b, Vec2(1, 0));
    EXPECT_EQ(c, Vec2(0, 1));
    EXPECT_EQ(r::Det2D({0, 0}, {1, 0}, {0, 1}), 1.0);
    EXPECT_TRUE(r::chkEdge({0, 0}, {1, 0}, {0.5f, 0}, 0));  // on the line counts as outside
}

TEST(Lines, SegmentsAndInfiniteLines) {
    Vec2 at;
    EXPECT_TRUE(r::LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_EQ(at, Vec2(1, 1));
    EXPECT_TRUE(r::LineIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}, at));  // shared endpoint
    // The second segment lies on x = 2, past the end of the first at x = 1.
    EXPECT_FALSE(r::LineIntersection({0, 0}, {1, 0}, {2, 1}, {2, -1}, at));
    EXPECT_FALSE(r::LineIntersection({0, 0}, {1, 1}, {1, 0}, {3, -2}, at));  // boxes overlap, lines miss
    EXPECT_FALSE(r::LineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));   // parallel

    // Here the lines extend beyond the given points, so x = 3 is reached although the first pair
    // ends at x = 1.
    EXPECT_EQ(r::LineIntersectionPoint({0, 0}, {1, 0}, {3, -1}, {3, 1}), Vec2(3, 0));
    // A try block is used because the message is checked as well as the type.
    try {
        r::LineIntersectionPoint({0, 0}, {1, 1}, {0, 1}, {1, 2});
        FAIL() << "parallel lines must be refused";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Lines are parallel");
    }
}

}  // namespace
}  // namespace mg
