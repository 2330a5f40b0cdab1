#include "engine/draw_buffers.h"

#include "engine/renderer_shaders.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace mg {

DrawBuffers::DrawBuffers() {
    glGenBuffers(1, &subsetIndexBuffer_);
    glGenVertexArrays(1, &vertexArray_);
}

DrawBuffers::~DrawBuffers() {
    for (auto& [buffer, size] : instanceBuffers_) glDeleteBuffers(1, &buffer);
    glDeleteBuffers(1, &subsetIndexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Each draw's records start a buffer of their own: a vertex layout that moved from draw to draw would have the
// driver build its vertex code anew for each new layout, and a buffer made anew for each draw would keep the
// allocator busy.
void DrawBuffers::bindInstances(const MeshGpu& mesh, const InstanceRecord* first, int count) {
    glBindVertexArray(vertexArray_);
    bindVertices(mesh);
    if (count == 1) {
        for (GLuint i = 0; i < 4; ++i) {
            glDisableVertexAttribArray(kAttribModelView + i);
            glVertexAttrib4fv(kAttribModelView + i, first->modelView + 4 * i);
        }
        for (GLuint i = 0; i < 3; ++i) {
            glDisableVertexAttribArray(kAttribNormalMatrix + i);
            glVertexAttrib3fv(kAttribNormalMatrix + i, first->normalMatrix + 3 * i);
        }
        return;
    }
    if (instanceBuffersUsed_ == instanceBuffers_.size()) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        instanceBuffers_.emplace_back(buffer, 0);
    }
    auto& [buffer, size] = instanceBuffers_[instanceBuffersUsed_++];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizeiptr bytes = GLsizeiptr(size_t(count) * sizeof(InstanceRecord));
    if (count > size) {
        glBufferData(GL_ARRAY_BUFFER, bytes, first, GL_DYNAMIC_DRAW);
        size = count;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, first);
    }
    // A matrix takes one slot for each of its columns.
    auto columns = [&](GLuint slot, int count, int size, size_t offset) {
        for (int i = 0; i < count; ++i) {
            glEnableVertexAttribArray(slot + GLuint(i));
            glVertexAttribPointer(slot + GLuint(i), size, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                                  reinterpret_cast<const void*>(offset + size_t(i * size) * sizeof(float)));
            glVertexAttribDivisor(slot + GLuint(i), 1);
        }
    };
    columns(kAttribModelView, 4, 4, offsetof(InstanceRecord, modelView));
    columns(kAttribNormalMatrix, 3, 3, offsetof(InstanceRecord, normalMatrix));
}

void DrawBuffers::uploadSubsets(const std::vector<uint16_t>& indices) {
    unbind();  // the element buffer binding belongs to whichever vertex array is bound
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, subsetIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STREAM_DRAW);
}

void DrawBuffers::bindSubsets() { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, subsetIndexBuffer_); }

void DrawBuffers::unbind() { glBindVertexArray(0); }

}  // namespace mg
