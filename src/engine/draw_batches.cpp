#include "engine/draw_batches.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <unordered_map>

namespace mg {

namespace {

// Which batch each item joins, opaque items first, with the batches' counts and face groups.
std::vector<int> groupIntoBatches(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended,
                                  std::vector<Batch>& batches) {
    batches.clear();
    std::vector<int> batchOf;
    batchOf.reserve(opaque.size() + blended.size());
    auto join = [&](const DrawItem& d, size_t b) {
        if (b == batches.size()) batches.push_back({&d});
        ++batches[b].count;
        batches[b].faces |= d.faces;
        batchOf.push_back(int(b));
    };
    std::unordered_map<const MeshGpu*, std::vector<size_t>> byMesh;  // opaque batches by mesh
    for (const DrawItem& d : opaque) {
        std::vector<size_t>& ofMesh = byMesh[d.source->mesh];
        size_t found = batches.size();
        for (size_t b : ofMesh)
            if (sameDraw(*batches[b].lead, d)) found = b;
        if (found == batches.size()) ofMesh.push_back(found);
        join(d, found);
    }
    for (const DrawItem& d : blended) {
        const bool joinsLast = !batches.empty() && batches.back().lead->source->queue >= kBlendedQueue &&
                               sameDraw(*batches.back().lead, d);
        join(d, joinsLast ? batches.size() - 1 : batches.size());
    }
    return batchOf;
}

// Lays the batches' records out one batch after the other and writes each item's into its batch's; returns the item
// of each record.
std::vector<const DrawItem*> placeInstances(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended,
                                            const std::vector<int>& batchOf, CameraDraws& out) {
    int next = 0;
    for (Batch& b : out.batches) {
        b.first = next;
        next += b.count;
        b.count = 0;
    }
    out.records.resize(size_t(next));
    std::vector<const DrawItem*> itemOf(static_cast<size_t>(next));
    size_t i = 0;
    auto place = [&](const DrawItem& d) {
        Batch& batch = out.batches[size_t(batchOf[i++])];
        const size_t at = size_t(batch.first + batch.count++);
        itemOf[at] = &d;
        out.records[at] = instanceOf(d.modelView, isLit(d.source->material->shader));
    };
    for (const DrawItem& d : opaque) place(d);
    for (const DrawItem& d : blended) place(d);
    return itemOf;
}

// A batch whose objects all turn some face groups away draws the others, in the mesh's own order.
void selectFaceGroups(CameraDraws& out) {
    for (Batch& b : out.batches) {
        const MeshFaces& faces = b.lead->source->mesh->faces;
        if (allOf(faces, b.faces)) continue;
        b.subsetFirst = int(out.subsetIndices.size());
        appendTrianglesOf(faces, b.faces, out.subsetIndices);
        b.subsetCount = int(out.subsetIndices.size()) - b.subsetFirst;
    }
}

// A batch of a mesh whose triangles are told one by one becomes a draw for each of its objects, of the triangles
// that may face that object's eye: none leaves the object out, all of them draw the mesh's own.
void splitByTriangle(const std::vector<const DrawItem*>& itemOf, CameraDraws& out) {
    std::vector<Batch> split;
    split.reserve(out.batches.size());
    for (const Batch& b : out.batches) {
        const MeshGpu& mesh = *b.lead->source->mesh;
        if (mesh.faces.trianglePlanes.empty() || !b.lead->eye) {
            split.push_back(b);
            continue;
        }
        for (int k = b.first; k < b.first + b.count; ++k) {
            const DrawItem& d = *itemOf[size_t(k)];
            Batch one{&d, k, 1, kAllFaces};
            one.subsetFirst = int(out.subsetIndices.size());
            appendTrianglesTowards(mesh.faces, Eye(*d.eye), out.subsetIndices);
            one.subsetCount = int(out.subsetIndices.size()) - one.subsetFirst;
            if (one.subsetCount == 0) continue;
            if (one.subsetCount == mesh.indexCount) {
                out.subsetIndices.resize(size_t(one.subsetFirst));
                one.subsetCount = 0;
            }
            split.push_back(one);
        }
    }
    out.batches.swap(split);
}

}  // namespace

bool isLit(ShaderKind k) {
    return k == ShaderKind::Standard || k == ShaderKind::MobileDiffuse || k == ShaderKind::BumpedDiffuse ||
           k == ShaderKind::BumpedSpecular;
}

bool isBumped(ShaderKind k) { return k == ShaderKind::BumpedDiffuse || k == ShaderKind::BumpedSpecular; }

InstanceRecord instanceOf(const Mat4& modelView, bool withNormals) {
    InstanceRecord r{};
    std::copy_n(glm::value_ptr(modelView), 16, r.modelView);
    if (withNormals) {
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(modelView));
        std::copy_n(glm::value_ptr(normalMatrix), 9, r.normalMatrix);
    }
    return r;
}

int trianglesOf(const Batch& b) {
    return (b.subsetCount > 0 ? b.subsetCount : b.lead->source->mesh->indexCount) / 3 * b.count;
}

bool sameDraw(const DrawItem& a, const DrawItem& b) {
    const Renderable& x = *a.source;
    const Renderable& y = *b.source;
    return x.mesh == y.mesh && x.material == y.material && x.queue == y.queue && a.mirrored == b.mirrored &&
           x.renderer->receiveShadows == y.renderer->receiveShadows;
}

void sortForDrawing(std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended) {
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.source->queue != b.source->queue) return a.source->queue < b.source->queue;
        return a.depth < b.depth;
    });
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.source->queue != b.source->queue) return a.source->queue < b.source->queue;
        return a.depth > b.depth;
    });
}

void batchDraws(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended, CameraDraws& out) {
    const std::vector<int> batchOf = groupIntoBatches(opaque, blended, out.batches);
    const std::vector<const DrawItem*> itemOf = placeInstances(opaque, blended, batchOf, out);
    out.subsetIndices.clear();
    selectFaceGroups(out);
    splitByTriangle(itemOf, out);
}

std::vector<SentDraw> inFlushes(const std::vector<Batch>& batches, bool drawsOnCpu) {
    // Up to four flushes of at least kTrianglesAFlush, as measured: the walker's and the rhythm runner's wait for
    // the finished frame fell from about 4 ms to 2.6, more flushes gained nothing, and a light frame sent in flushes
    // took longer (a tile puzzle's 1.1 ms became 1.3).
    constexpr long kTrianglesAFlush = 3000;
    long total = 0;
    for (const Batch& b : batches) total += trianglesOf(b);
    const int flushes = drawsOnCpu ? int(std::clamp(total / kTrianglesAFlush, 1L, 4L)) : 1;
    int flush = 1;                                                            // the flush being filled, from 1
    auto flushEnd = [&] { return (total * flush + flushes - 1) / flushes; };  // in triangles sent
    std::vector<SentDraw> sent;
    sent.reserve(batches.size() + size_t(flushes));
    long sentTriangles = 0;
    for (const Batch& b : batches) {
        // The rhythm runner's floor is one batch of more than half its triangles: while flushes ended between
        // batches only, the drawing threads waited for all of it, and both runners' frames took 0.25 ms longer.
        const long each = trianglesOf(b) / std::max(b.count, 1);
        for (int done = 0; done < b.count;) {
            SentDraw piece{b};
            piece.batch.first = b.first + done;
            piece.batch.count = b.count - done;
            if (flush < flushes && each > 0)
                piece.batch.count =
                    int(std::clamp((flushEnd() - sentTriangles + each - 1) / each, 1L, long(piece.batch.count)));
            done += piece.batch.count;
            sentTriangles += trianglesOf(piece.batch);
            if (flush < flushes && sentTriangles >= flushEnd()) {
                piece.flushAfter = true;
                while (flush < flushes && sentTriangles >= flushEnd()) ++flush;
            }
            sent.push_back(piece);
        }
    }
    return sent;
}

}  // namespace mg
