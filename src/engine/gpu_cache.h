// What a renderer keeps on the GPU for a mesh or a texture. The owner holds it and frees it with itself.
#pragma once

#include <cstdint>
#include <memory>

namespace mg {

/// GPU copy of one resource; the renderer derives its own kinds.
struct GpuCache {
    virtual ~GpuCache() = default;
    uint64_t uploadedVersion = 0;  ///< the owner's version that the GPU copy shows
};

/// Held by a mesh or texture: the GPU copy, never copied along with its owner.
class GpuSlot {
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) { return *this; }
    GpuSlot(GpuSlot&&) noexcept = default;
    GpuSlot& operator=(GpuSlot&&) noexcept = default;

    GpuCache* get() const { return cache_.get(); }
    void reset(std::unique_ptr<GpuCache> c) const { cache_ = std::move(c); }

private:
    mutable std::unique_ptr<GpuCache> cache_;
};

/// The base of what owns GL names and frees them with itself: never copied, as a copy would free them twice.
struct OwnsGlNames {
    OwnsGlNames() = default;
    OwnsGlNames(const OwnsGlNames&) = delete;
    OwnsGlNames& operator=(const OwnsGlNames&) = delete;
};

}  // namespace mg
