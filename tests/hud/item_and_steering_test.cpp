#include "hud/steering.h"
#include "hud/zvguic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

TEST(HudItem, AttentionStartsExtendsOrKeepsTheLongerWobble) {
    const double now = 50;
    struct Case {
        double before;  ///< attentiont before the call
        double after;   ///< after attention(0.25)
    } cases[] = {
        {0, now + 0.25},          // idle: a fresh wobble from now
        {now + 2, now + 2},       // a wobble 2 s longer already runs: unchanged
        {now + 0.1, now + 0.35},  // still wobbling: extended from the old deadline
        {now - 5, now + 0.25},    // an old wobble long over counts from now
    };
    for (const Case& c : cases) {
        zvguic item;
        item.attentiont = c.before;
        item.attention(now, 0.25f);
        EXPECT_DOUBLE_EQ(item.attentiont, c.after) << "before " << c.before - now;
    }
}

TEST(HudItem, FitWritesTheUniformFactorAndTheFittedHalfSizes) {
    Scene scene;
    zvguic item;
    item.o = scene.create();
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{-2, -0.25f, 0}, {2, 0.25f, 0}});
    mesh->recalculateBounds();
    item.o.addRenderer().mesh = mesh;

    float px = 0, py = 0;
    EXPECT_FLOAT_EQ(item.zdoscale(4, 1, px, py), 2);  // min(4 / 2, 1 / 0.25)
    EXPECT_EQ(item.goalscale, Vec3(2));
    EXPECT_FLOAT_EQ(px, 4);
    EXPECT_FLOAT_EQ(py, 0.5f);
    EXPECT_EQ(item.ext(), Vec3(4, 0.5f, 0));

    // A flat or empty axis never divides by zero: the size itself is the factor.
    EXPECT_FLOAT_EQ(fitfactor(0, 0, 0.45f, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(fitfactor(2, 0, 4, 3), 2);
    EXPECT_FLOAT_EQ(fitfactor(-1, 0.5f, 3, 1), 2);
}

TEST(HudItem, InitStartsAtTheGoalAndStartHereKeepsTheCurrentValues) {
    zvguic item;
    item.goalposition = {1, 2, 0};
    item.goalscale = Vec3(0.5f);
    item.active = true;
    item.starthere();
    EXPECT_TRUE(item.inited);
    EXPECT_FALSE(item.invisible);
    EXPECT_EQ(item.currposition, item.goalposition);
    EXPECT_EQ(item.toscale, Vec3(0.5f));

    item.goalposition = {0, -1, 0};
    item.starthere();  // once inited only the transition's start moves
    EXPECT_EQ(item.fromposition, Vec3(0, -1, 0));
    EXPECT_EQ(item.currposition, Vec3(1, 2, 0));
}

TEST(HudItem, DeadWhenItOrAnyAncestorDiesOrIsInactive) {
    auto top = std::make_shared<zvguic>(), mid = std::make_shared<zvguic>(), leaf = std::make_shared<zvguic>();
    mid->parent = top;
    leaf->parent = mid;
    top->active = mid->active = leaf->active = true;
    EXPECT_FALSE(isdeadgui(leaf.get()));
    EXPECT_FALSE(isdeadgui(nullptr));
    top->active = false;
    EXPECT_TRUE(isdeadgui(leaf.get()));
    top->active = true;
    mid->die = true;
    EXPECT_TRUE(isdeadgui(leaf.get()));
    EXPECT_FALSE(isdeadgui(top.get()));
}

TEST(HudItem, GoodbyeDestroysTheObjectAndMarksTheKids) {
    Scene scene;
    auto parent = std::make_shared<zvguic>(), a = std::make_shared<zvguic>(), b = std::make_shared<zvguic>();
    parent->o = scene.create();
    parent->kids = {a, b};
    GameObject o = parent->o;
    parent->goodbye();
    EXPECT_FALSE(parent->o);
    EXPECT_TRUE(o.destroyed());
    EXPECT_TRUE(a->die);
    EXPECT_TRUE(b->die);
    parent->goodbye();  // the object already gone: only the kids are marked again
}

TEST(Steering, AdvanceLinearStopsOnTheTarget) {
    struct Case {
        Vec3 from, target;
        float dist, mul;
        Vec3 expected;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.1f, 4, {0.4f, 0, 0}},     // full step
        {{0, 0, 0}, {0, 0.3f, 0}, 0.1f, 4, {0, 0.3f, 0}},  // closer than the step: lands on it
        {{2, 2, 2}, {2, 2, 2}, 0.1f, 4, {2, 2, 2}},        // already there: unchanged
        {{0, 0, 0}, {3, 4, 0}, 1, 1, {0.6f, 0.8f, 0}},     // along the straight line
    };
    for (const Case& c : cases) {
        Vec3 p = c.from;
        advancel(c.dist, p, c.target, c.mul);
        EXPECT_NEAR(glm::distance(p, c.expected), 0, 1e-6f);
    }
}

TEST(Steering, RetardBrakesOnlyWithinTheStoppingDistance) {
    struct Case {
        float m, p, t, mul, a0, expected;
    } cases[] = {
        {0.5f, 0, 0.2f, 1, 0.7f, -1},    // 0.2 <= 0.25: brake against the movement
        {0.5f, 0, 0.3f, 1, 0.7f, 0.7f},  // farther: unchanged
        {-0.5f, 0, -0.2f, 1, -0.3f, 1},  // moving down: brake upward
        {0, 0, 0, 1, 0.4f, 0.4f},        // at rest: unchanged
        {0.5f, 0, 0.4f, 2, 0.1f, -1},    // the distance is divided by mul
    };
    for (const Case& c : cases) {
        float a = c.a0;
        retard(a, c.m, c.p, c.t, c.mul);
        EXPECT_FLOAT_EQ(a, c.expected) << c.m << " " << c.t;
    }
    float a = 0;
    nonretard(a, 9, 0, 5, 9);
    EXPECT_FLOAT_EQ(a, 1);
}

TEST(Steering, AdvanceIntegratesOneStepAndReaimSteers) {
    Vec3 p{0}, m{1, 0, 0};
    advance(0.5f, p, m, {0, -2, 0}, 1);
    EXPECT_NEAR(glm::distance(p, Vec3(0.5f, -0.25f, 0)), 0, 1e-6f);
    EXPECT_EQ(m, Vec3(1, -1, 0));

    // Soft: a clamped pull, braking where the movement would overshoot.
    Vec3 move{0.5f, 0, 0}, acc{0};
    reaim(true, {0, 0, 0}, move, acc, {0.2f, 3, -0.5f}, 1);
    EXPECT_EQ(acc, Vec3(-1, 1, -0.5f));
    EXPECT_EQ(move, Vec3(0.5f, 0, 0));
    // Hard: no acceleration, a movement straight at the target of length at most 1.
    reaim(false, {0, 0, 0}, move, acc, {0, 3, 4}, 1);
    EXPECT_EQ(acc, Vec3(0));
    EXPECT_NEAR(glm::distance(move, Vec3(0, 0.6f, 0.8f)), 0, 1e-6f);
    reaim(false, {0, 0, 0}, move, acc, {0, 0.5f, 0}, 1);
    EXPECT_EQ(move, Vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace mg
