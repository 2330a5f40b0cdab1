/*
 * Builds GLSL ES 3.00 programs from one pair of shader bodies, whose #ifdef blocks are switched by
 * a generated header, and keeps what it links. A request enters at ProgramCache::program, which on
 * a miss runs buildProgram: header plus body for each stage, two compiles, a link, then the
 * uniform lookups. A stage or link that fails leaves as std::runtime_error with its GL objects
 * already deleted, so the cache entry stays empty. The shadow pass has a small program of its own
 * that takes the same route through linkProgram.
 */
#include "engine/renderer_shaders.h"

#include "engine/allocator.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The version directive has to be the first thing in a GLSL ES 3.00 source, so this text always
// goes in front of a body. Both stages must get the same header: the defines decide which outputs
// the vertex stage declares and which inputs the fragment stage expects.
std::string header(const ShaderVariant& v) {
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (v.lit) s += "#define LIT\n";
    if (v.textured) s += "#define TEXTURED\n";
    if (v.bumped) s += "#define BUMPED\n";
    if (v.specular) s += "#define SPECULAR\n";
    if (v.shadowed) s += "#define SHADOWED\n";
    if (v.multiply) s += "#define MULTIPLY\n";
    if (v.opaque) s += "#define OPAQUE\n";
    return s;
}

// View space is OpenGL's: x right, y up, looking down -z.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aTangent;
// One of each for every instance of a batch.
layout(location = 4) in mat4 aModelView;
layout(location = 8) in mat3 aNormalMatrix;  // inverse transpose of the model-view: normals stay right under any scale

uniform mat4 uProjection;
uniform vec4 uTextureST;  // scale in xy, offset in zw

out vec2 vUV;
out float vDepth;
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef BUMPED
out vec3 vTangent;
out vec3 vBitangent;
#endif
#ifdef SPECULAR
out vec3 vViewPosition;
#endif
#ifdef SHADOWED
uniform mat4 uViewToShadow;
out vec3 vShadow;
#endif

void main() {
    vec4 p = aModelView * vec4(aPosition, 1.0);
    gl_Position = uProjection * p;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    vDepth = -p.z;
#ifdef LIT
    vNormal = aNormalMatrix * aNormal;
#endif
#ifdef BUMPED
    // Surface directions move with the surface; the bitangent is taken in object space, before any mirroring.
    // Unit length here, so that a scaled object's bumps are as deep as an unscaled one's.
    vTangent = normalize(mat3(aModelView) * aTangent.xyz);
    vBitangent = normalize(mat3(aModelView) * (cross(aNormal, aTangent.xyz) * aTangent.w));
#endif
#ifdef SPECULAR
    vViewPosition = p.xyz;
#endif
#ifdef SHADOWED
    vShadow = (uViewToShadow * p).xyz;
#endif
}
)";

// BUMPED, SPECULAR and SHADOWED do their work inside the LIT block, so they have an effect only
// together with LIT. vShadow is used without a divide by w, so uViewToShadow must be affine and
// already map the shadowed volume to 0..1; points outside that cube count as unshadowed. MULTIPLY
// mixes towards white: a channel of 0.2 at alpha 0.5 becomes 0.6. Fog comes last: with start 20
// and end 100, depth 60 gives (100 - 60) / 80 = 0.5, half fog.
constexpr const char* kFragmentBody = R"(
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uMainTexture;
#endif
in vec2 vUV;
in float vDepth;
#ifdef LIT
uniform vec3 uAmbient;
uniform vec3 uToLight;     // unit vector towards the light, view space
uniform vec3 uLightColor;  // colour times intensity; zero without a light
in vec3 vNormal;
#endif
#ifdef BUMPED
uniform sampler2D uBumpMap;
in vec3 vTangent;
in vec3 vBitangent;
#endif
#ifdef SPECULAR
uniform float uShininess;
in vec3 vViewPosition;
#endif
#ifdef SHADOWED
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in vec3 vShadow;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;  // end distance, 1 / (end - start); without fog a far end

out vec4 fragColor;

void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uMainTexture, vUV);
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
#ifdef BUMPED
    vec3 m = texture(uBumpMap, vUV).xyz * 2.0 - 1.0;
    // Tangent and bitangent are unit length at the vertices; the final normalize absorbs their interpolation.
    n = normalize(m.x * vTangent + m.y * vBitangent + m.z * n);
#endif
    float light = max(0.0, dot(n, uToLight));
#ifdef SHADOWED
    if (light > 0.0 && all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0))))
        light *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
#endif
    vec3 rgb = albedo.rgb * (uAmbient + uLightColor * light);
#ifdef SPECULAR
    vec3 h = normalize(uToLight + normalize(-vViewPosition));
    float highlight = pow(max(0.0, dot(n, h)), uShininess * 128.0) * 0.3;
    if (light > 0.0) rgb += uLightColor * highlight;
#endif
    vec4 colour = vec4(rgb, 1.0);
#else
    vec4 colour = albedo;
#endif
#ifdef MULTIPLY
    colour = mix(vec4(1.0), colour, colour.a);
#endif
#ifdef OPAQUE
    colour.a = 1.0;
#endif
    float f = clamp((uFog.x - vDepth) * uFog.y, 0.0, 1.0);
    colour.rgb = mix(uFogColor, colour.rgb, f);
    fragColor = colour;
}
)";

// Locations 0 and 4 repeat kAttribPosition and kAttribModelView, so the per-instance matrix slots
// of the main programs carry the light's matrix here.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aLightMVP;  // one for every instance of a batch
void main() { gl_Position = aLightMVP * vec4(aPosition, 1.0); }
)";

// Depth is written without the fragment stage's help, but a GL ES program needs both stages to
// link.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

/// Throws with GL's own log when a shader or program failed the step whose status is asked, deleting it first.
template <typename GetStatus, typename GetLog, typename Delete>
void refuseFailed(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove, const char* what) {
    // Starts at 0, so a query that writes nothing counts as a failure.
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    char log[2048] = {};
    // The log belongs to the object and has to be read before the object is deleted. A longer log
    // is cut to fit, terminator included.
    getLog(object, sizeof log, nullptr, log);
    remove(object);
    throw std::runtime_error(what + std::string(log));
}

// The caller owns the returned shader. On failure there is nothing to release, as refuseFailed
// deletes it before throwing.
GLuint compileStage(GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    refuseFailed(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile: ");
    return s;
}

GLuint linkProgram(const std::string& vertex, const std::string& fragment) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    // A fragment stage that fails throws past this function, and the vertex shader made just
    // before would otherwise never be deleted.
    try {
        fs = compileStage(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and lives on until the program goes, so
    // deleting the program later, also after a failed link, frees all three.
    glDeleteShader(vs);
    glDeleteShader(fs);
    refuseFailed(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "shader does not link: ");
    return p;
}

}  // namespace

// Gives 22 variants: 16 lit ones and 6 unlit ones.
std::vector<ShaderVariant> allVariants() {
    std::vector<ShaderVariant> out;
    // Each bit switches one optional feature of the lit shaders; bits = 5, for example, is
    // textured and specular, without bumps or shadows. All lit variants are opaque.
    for (int bits = 0; bits < 16; ++bits)
        out.push_back({.lit = true,
                       .textured = bool(bits & 1),
                       .bumped = bool(bits & 2),
                       .specular = bool(bits & 4),
                       .shadowed = bool(bits & 8),
                       .opaque = true});
    // The unlit trio, with and without a texture: opaque, blending by its own alpha, and
    // multiplying.
    for (bool textured : {false, true}) {
        out.push_back({.textured = textured, .opaque = true});
        out.push_back({.textured = textured});
        out.push_back({.textured = textured, .multiply = true});
    }
    return out;
}

Program buildProgram(const ShaderVariant& v) {
    Program p;
    p.id = linkProgram(header(v) + kVertexBody, header(v) + kFragmentBody);
    // A name the variant does not use gives -1, and GL ignores uniform writes to -1. Every lookup
    // can therefore be made whatever the variant.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.projection = at("uProjection");
    p.textureST = at("uTextureST");
    p.color = at("uColor");
    p.ambient = at("uAmbient");
    p.toLight = at("uToLight");
    p.lightColor = at("uLightColor");
    p.shininess = at("uShininess");
    p.viewToShadow = at("uViewToShadow");
    p.shadowStrength = at("uShadowStrength");
    p.fogColor = at("uFogColor");
    p.fog = at("uFog");
    // glUniform1i writes to the current program, so it has to be bound first. Sampler units are
    // stored in the program, so setting them once here lasts for its life.
    glUseProgram(p.id);
    glUniform1i(at("uMainTexture"), kUnitMain);
    glUniform1i(at("uBumpMap"), kUnitBump);
    glUniform1i(at("uShadowMap"), kUnitShadow);
    // No program is current after a build, so a caller binds the one it wants after asking for it,
    // not before.
    glUseProgram(0);
    return p;
}

GLuint buildShadowProgram() { return linkProgram(kShadowVertex, kShadowFragment); }

namespace {

// After each link the GLSL compiler's working memory (some 6 MB on Mesa, most of it its library of built-in
// functions) goes back to the system, so that a game start linking a dozen programs in its first frame does not
// hold it beside the driver's code for all of them. The next link builds it again, at a cost that game starts do
// not show.
void releaseCompiler() {
    // Comes before the memory is handed back, since only what the compiler has let go of can be
    // returned. GL allows compiling again afterwards.
    glReleaseShaderCompiler();
    handBackFreedMemory();
}

}  // namespace

ProgramCache::~ProgramCache() {
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
}

// The array never moves, so the reference stays good as long as the cache does. A lit, textured,
// opaque variant has index 1 + 2 + 64 = 67.
const Program& ProgramCache::program(const ShaderVariant& v) {
    Program& p = programs_[size_t(v.index())];
    if (!p.id) {
        // When the build throws, the entry is not assigned and its id stays 0, so the next request
        // tries again.
        p = buildProgram(v);
        releaseCompiler();
    }
    return p;
}

void ProgramCache::useShadowProgram() {
    // Zero is never the name of a GL program, so it can stand for "not linked yet".
    if (!shadowProgram_) {
        shadowProgram_ = buildShadowProgram();
        releaseCompiler();
    }
    glUseProgram(shadowProgram_);
}

}  // namespace mg
