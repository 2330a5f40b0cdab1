// How a camera's draws become draw calls: sorting, batching, face subsets and flushes, as plain values with no GL
// context.
#include "engine/draw_batches.h"

#include "test_meshes.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <deque>
#include <memory>

namespace mg {
namespace {

/// A mesh's upload as the batching sees it: its triangle count and its faces, on no GPU.
std::unique_ptr<MeshGpu> uploaded(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    auto gpu = std::make_unique<MeshGpu>();
    const std::vector<uint32_t> indices(triangles.begin(), triangles.end());
    gpu->indexCount = int(indices.size());
    gpu->faces = groupFaces(vertices, indices);
    return gpu;
}

/// Forty triangles side by side, each turned about y a little further, from -78 to +78 degrees: too many directions
/// to group, so they are told one by one. Half of them face +x.
std::unique_ptr<MeshGpu> fan() {
    std::vector<Vec3> v;
    std::vector<int> t;
    for (int i = 0; i < 40; ++i) {
        const float angle = (-78 + 4 * float(i)) * kDegToRad;
        const Vec3 along(std::cos(angle), 0, std::sin(angle)), corner(float(i), 0, 0);  // normal (sin, 0, -cos)
        v.insert(v.end(), {corner, corner + Vec3(0, 1, 0), corner + along});
        t.insert(t.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    return uploaded(v, t);
}

MeshRenderer withoutShadows() {
    MeshRenderer r;
    r.receiveShadows = false;
    return r;
}

/// Objects of a camera made up for a test, each told by the x of its model-view's translation.
class Draws : public ::testing::Test {
protected:
    MeshRenderer shadowed, unshadowed = withoutShadows();
    Material opaqueLook{ShaderKind::Standard}, otherLook{ShaderKind::Standard};
    Material particles{ShaderKind::ParticlesAlphaBlended}, otherParticles{ShaderKind::ParticlesAlphaBlended};
    const MeshPtr boxMesh = test::boxMesh();
    std::unique_ptr<MeshGpu> box = uploaded(boxMesh->vertices(), boxMesh->triangles());
    std::unique_ptr<MeshGpu> otherBox = uploaded(boxMesh->vertices(), boxMesh->triangles());
    std::deque<Renderable> sources;  // kept in place: the items point at them
    const Mat4 world{1};

    DrawItem item(float id, MeshGpu& mesh, Material& material, float depth = 5, bool mirrored = false,
                  const MeshRenderer* renderer = nullptr) {
        const int queue = isBlended(material.shader) ? kBlendedQueue : kOpaqueQueue;
        sources.push_back({{}, renderer ? renderer : &shadowed, &material, &mesh, &world, false, queue, 0, Vec4(0)});
        return {&sources.back(), glm::translate(Mat4(1), Vec3(id, 0, 0)), depth, mirrored};
    }

    // The ids of a batch's objects, in the order of their records.
    static std::vector<float> idsOf(const CameraDraws& d, const Batch& b) {
        std::vector<float> ids;
        for (int k = b.first; k < b.first + b.count; ++k) ids.push_back(d.records[size_t(k)].modelView[12]);
        return ids;
    }
    static std::vector<std::vector<float>> batchesOf(const CameraDraws& d) {
        std::vector<std::vector<float>> out;
        for (const Batch& b : d.batches) out.push_back(idsOf(d, b));
        return out;
    }
};

using Ids = std::vector<std::vector<float>>;

TEST_F(Draws, OpaqueObjectsJoinTheBatchOfTheNearestTheyShareAndCoplanarOnesKeepTheirOrder) {
    // Forty coplanar objects of two meshes taking turns, the farther of two more, and the nearest of all last.
    std::vector<DrawItem> opaque;
    Ids expected(2);
    for (int i = 0; i < 40; ++i) {
        opaque.push_back(item(float(i), i % 2 ? *otherBox : *box, opaqueLook, 5));
        expected[size_t(i % 2)].push_back(float(i));
    }
    opaque.push_back(item(40, *otherBox, opaqueLook, 9));
    opaque.push_back(item(41, *box, opaqueLook, 2));
    expected[0].insert(expected[0].begin(), 41);
    expected[1].push_back(40);
    std::vector<DrawItem> blended;
    sortForDrawing(opaque, blended);
    CameraDraws d;
    batchDraws(opaque, blended, d);
    // The nearest opens its mesh's batch; the coplanar ones follow in the order they came.
    EXPECT_EQ(batchesOf(d), expected);
    EXPECT_TRUE(d.subsetIndices.empty());
    // Lit: each record carries its normal matrix.
    EXPECT_EQ(d.records[0].normalMatrix[0], 1);
}

TEST_F(Draws, ObjectsThatDifferInAnyPieceOfDrawStateAreDrawnApart) {
    struct Case {
        const char* what;
        DrawItem second;
        size_t batches;
    };
    const DrawItem first = item(1, *box, opaqueLook);
    const Case cases[] = {
        {"alike", item(2, *box, opaqueLook), 1},
        {"mirrored", item(2, *box, opaqueLook, 5, true), 2},
        {"another material", item(2, *box, otherLook), 2},
        {"another mesh", item(2, *otherBox, opaqueLook), 2},
        {"receiving no shadows", item(2, *box, opaqueLook, 5, false, &unshadowed), 2},
    };
    for (const Case& c : cases) {
        CameraDraws d;
        batchDraws({first, c.second}, {}, d);
        EXPECT_EQ(d.batches.size(), c.batches) << c.what;
    }
}

TEST_F(Draws, ABlendedObjectJoinsOnlyTheOneDrawnJustBeforeIt) {
    std::vector<DrawItem> opaque = {item(1, *box, opaqueLook, 1)};
    std::vector<DrawItem> blended = {item(2, *box, particles, 9), item(3, *box, otherParticles, 8),
                                     item(4, *box, particles, 7), item(5, *box, particles, 6)};
    sortForDrawing(opaque, blended);
    CameraDraws d;
    batchDraws(opaque, blended, d);
    // Back to front: 2 and 4 share everything but cannot meet across 3; 5 follows 4 directly.
    EXPECT_EQ(batchesOf(d), (Ids{{1}, {2}, {3}, {4, 5}}));
    // Unlit: no normal matrix.
    EXPECT_EQ(d.records[1].normalMatrix[0], 0);
}

TEST_F(Draws, ABatchDrawsOnlyTheFaceGroupsThatSomeObjectOfItMayShow) {
    const MeshFaces& faces = box->faces;
    ASSERT_EQ(faces.groups.size(), 6u);
    auto groupFacing = [&](Vec3 normal) {
        for (size_t g = 0; g < faces.groups.size(); ++g)
            if (glm::dot(faces.groups[g].normal, normal) > 0.99f) return 1u << g;
        return 0u;
    };
    const uint32_t front = groupFacing({0, 0, -1}), right = groupFacing({1, 0, 0}), top = groupFacing({0, 1, 0});
    std::vector<DrawItem> opaque = {item(1, *box, opaqueLook, 1), item(2, *box, opaqueLook, 2),
                                    item(3, *otherBox, opaqueLook, 3)};
    opaque[0].faces = front | right;
    opaque[1].faces = front | top;
    opaque[2].faces = kAllFaces;
    CameraDraws d;
    batchDraws(opaque, {}, d);
    ASSERT_EQ(d.batches.size(), 2u);
    const Batch& part = d.batches[0];
    EXPECT_EQ(part.faces, front | right | top);
    EXPECT_EQ(part.subsetFirst, 0);
    ASSERT_EQ(part.subsetCount, 3 * 2 * 3);  // three faces of two triangles
    EXPECT_EQ(trianglesOf(part), 2 * 6);
    std::vector<uint16_t> expected;
    appendTrianglesOf(faces, front | right | top, expected);
    EXPECT_EQ(d.subsetIndices, expected);
    EXPECT_EQ(d.batches[1].subsetCount, 0) << "every face: the mesh's own triangles";
    EXPECT_EQ(trianglesOf(d.batches[1]), 12);
}

TEST_F(Draws, ObjectsOfAMeshToldTriangleByTriangleEachDrawTheTrianglesThatFaceTheirEye) {
    const std::unique_ptr<MeshGpu> mesh = fan();
    ASSERT_EQ(mesh->faces.trianglePlanes.size(), 40u);
    struct Seen {
        float id;
        Vec4 eye;  ///< a direction: a parallel view
    };
    const Seen seen[] = {
        {1, {0, 0, -1, 0}},  // every triangle faces it
        {2, {0, 0, 1, 0}},   // none: left out
        {3, {1, 0, 0, 0}},   // the half turned towards +x
        {4, {1, 0, 0, 0}},
    };
    std::vector<DrawItem> opaque;
    for (const Seen& s : seen) {
        opaque.push_back(item(s.id, *mesh, opaqueLook, s.id));
        opaque.back().eye = s.eye;
    }
    CameraDraws d;
    batchDraws(opaque, {}, d);
    EXPECT_EQ(batchesOf(d), (Ids{{1}, {3}, {4}}));
    ASSERT_EQ(d.batches.size(), 3u);
    EXPECT_EQ(d.batches[0].subsetCount, 0);
    EXPECT_EQ(trianglesOf(d.batches[0]), 40);
    for (const Batch& half : {d.batches[1], d.batches[2]}) {
        EXPECT_EQ(half.subsetCount, 20 * 3);
        EXPECT_EQ(trianglesOf(half), 20);
    }
    EXPECT_EQ(d.subsetIndices.size(), 2u * 20 * 3);
    EXPECT_EQ(d.subsetIndices.front(), 20 * 3) << "the first triangle turned to +x";
}

TEST_F(Draws, OnTheCpuACameraIsSentInFlushesThatEndWithinBatchesOnceTheirShareIsSent) {
    // Two batches of boxes drawn whole, 12 triangles each: 100, then 1,000 of them.
    std::vector<DrawItem> opaque;
    for (int i = 0; i < 1100; ++i) opaque.push_back(item(float(i), i < 100 ? *box : *otherBox, opaqueLook, float(i)));
    CameraDraws d;
    batchDraws(opaque, {}, d);
    ASSERT_EQ(d.batches.size(), 2u);
    const long total = 1100 * 12;
    struct Case {
        bool drawsOnCpu;
        size_t batches;  ///< how many to send of those above
        int flushes;
    };
    const Case cases[] = {{true, 2, 4}, {false, 2, 1}, {true, 1, 1}};  // 1,200 triangles are sent whole
    for (const Case& c : cases) {
        const std::vector<Batch> batches(d.batches.begin(), d.batches.begin() + std::ptrdiff_t(c.batches));
        const long sentTotal = c.batches == 2 ? total : 1200;
        const std::vector<SentDraw> sent = inFlushes(batches, c.drawsOnCpu);
        // The pieces follow one another through every record of every batch.
        int next = 0, flushes = 1;
        long triangles = 0;
        for (size_t i = 0; i < sent.size(); ++i) {
            const Batch& piece = sent[i].batch;
            EXPECT_EQ(piece.first, next) << "piece " << i;
            next += piece.count;
            triangles += trianglesOf(piece);
            if (!sent[i].flushAfter) continue;
            // Its share sent, and not an object more.
            const long share = (sentTotal * flushes + c.flushes - 1) / c.flushes;
            EXPECT_GE(triangles, share) << "flush " << flushes;
            EXPECT_LT(triangles - 12, share) << "flush " << flushes;
            ++flushes;
        }
        EXPECT_EQ(next, c.batches == 2 ? 1100 : 100);
        EXPECT_EQ(triangles, sentTotal);
        EXPECT_EQ(flushes, c.flushes);
        EXPECT_FALSE(sent.back().flushAfter) << "the last flush goes out with the frame";
        if (c.flushes == 1) {
            EXPECT_EQ(sent.size(), c.batches) << "sent whole";
        }
    }
}

}  // namespace
}  // namespace mg
