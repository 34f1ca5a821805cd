/*
 * Owns a GL context and turns shaders, materials and transforms into GL calls. It mirrors the
 * program, render state and framebuffer it last set and skips calls that would repeat them, so
 * code that changes these directly must call InvalidateState afterwards. Programs are built on
 * first request and cached. UseProgram has to come before the uniform and transform setters,
 * because these write to the program in use and SetObjectTransform picks its path from it. For
 * instanced drawing, UploadInstances fills a shared buffer that the mesh vertex arrays read
 * through AttachInstanceArrays.
 */
#include "engine/render/detail/Device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/BuiltinShaders.h"

namespace engine::detail {
namespace {

// The holder is allocated once and never deleted, so a device still installed at exit is not
// destroyed along with the other statics. Install is what destroys a device.
std::unique_ptr<Device>& Slot() {
    static auto* device = new std::unique_ptr<Device>();
    return *device;
}
// Rises with each Install, so a number stored beside a GL object tells whether that object belongs
// to the device now installed.
uint64_t g_generation = 1;

// Returns 0 on failure, which GL never uses as a shader name, with the driver's message in log,
// cut to what fits the buffer. The failed shader object is already deleted by then.
unsigned Compile(GLenum kind, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would wrap around for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Device::Device(std::unique_ptr<GlContext> context) : context_(std::move(context)) {
    // GL calls act on the thread's current context, so this has to precede everything below.
    context_->MakeCurrent();
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, and a std::string must not be built from that.
    renderer_ = std::string(r ? r : "?") + " / " + (v ? v : "?");
    // Attributes a mesh lacks read these constants: white vertex colour, an upward normal.
    glVertexAttrib4f(kSlotColor, 1.f, 1.f, 1.f, 1.f);
    glVertexAttrib4f(kSlotNormal, 0.f, 1.f, 0.f, 0.f);
    glVertexAttrib4f(kSlotUv, 0.f, 0.f, 0.f, 0.f);
    SetObjectTransform(Matrix4x4::Identity(), Matrix4x4::Identity());
    // Rows of pixels are tightly packed in memory. With GL's default alignment of 4, a row of
    // three one-byte texels would be taken as 4 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Front faces wind clockwise as seen: the world is left-handed.
    glFrontFace(GL_CW);
}

Device::~Device() {
    // The names deleted below mean something only in this device's context. The context is a
    // member, so it outlives this body.
    context_->MakeCurrent();
    // bySource_ owns each program once, while programs_ can hold several pointers to the same one;
    // walking that map would delete a program repeatedly.
    for (auto& [source, program] : bySource_) glDeleteProgram(program->id);
    if (white_) glDeleteTextures(1, &white_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

Device* Device::Current() { return Slot().get(); }

uint64_t Device::Generation() { return g_generation; }

// Null is accepted and leaves no device installed; the generation rises in that case too.
void Device::Install(std::unique_ptr<Device> device) {
    Slot().reset();
    ++g_generation;
    Slot() = std::move(device);
}

// Looks first by shader address, then by source text, and compiles only when both miss. A failure
// is remembered in failed_, so a broken shader logs its error once and then keeps returning null
// without being compiled again.
Program* Device::GetProgram(const Shader& shader) {
    auto it = programs_.find(&shader);
    if (it != programs_.end()) return it->second;
    if (failed_.count(&shader)) return nullptr;
    const auto& d = shader.Description();
    // Shaders with the same code share one program: the driver compiles each program again, at its first draws.
    const auto key = std::make_pair(d.vertex, d.fragment);
    // Blend, depth and cull settings are not part of a program but go through ApplyState, so
    // shaders that differ only in those still share one here.
    if (auto same = bySource_.find(key); same != bySource_.end()) {
        programs_.emplace(&shader, same->second.get());
        return same->second.get();
    }
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, d.vertex, log);
    // The fragment stage is skipped after a vertex failure, which keeps the vertex message in log.
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, d.fragment, log) : 0;
    if (!vs || !fs) {
        Log::Error("Shader '" + d.name + "' does not compile: " + log);
        if (vs) glDeleteShader(vs);
        failed_[&shader] = true;
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
        Log::Error("Shader '" + d.name + "' does not link: " + buffer);
        glDeleteProgram(p);
        failed_[&shader] = true;
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->id = p;
    // A uniform the program lacks gets location -1, which the setters test for. For objectToWorld
    // the sign also chooses the path: 0 or more means the transform is a uniform, negative means
    // it is read from the instance slots.
    program->matrixVP = glGetUniformLocation(p, "u_MatrixVP");
    program->lightDir = glGetUniformLocation(p, "u_LightDir");
    program->lightColor = glGetUniformLocation(p, "u_LightColor");
    program->ambient = glGetUniformLocation(p, "u_Ambient");
    program->objectToWorld = glGetUniformLocation(p, "u_ObjectToWorld");
    program->normalMatrix = glGetUniformLocation(p, "u_NormalMatrix");
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use, so it must be bound before sampler units are
    // assigned. current_ is updated with it to keep the mirror true.
    glUseProgram(p);
    current_ = program.get();
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        std::string n(name);
        // Material properties are the uniforms whose names begin with an underscore. The u_ names
        // fetched above are set by the device itself.
        if (n.empty() || n[0] != '_') continue;
        Program::Property prop;
        prop.location = glGetUniformLocation(p, name);
        prop.type = type;
        if (EndsWith(n, "_TexelSize")) {
            // The suffix is 10 characters long, so "_MainTex_TexelSize" yields the id of
            // "_MainTex", the texture whose size is to be looked up.
            prop.texelOf = Shader::PropertyToID(n.substr(0, n.size() - 10));
        } else if (EndsWith(n, "_ST")) {
            prop.st = true;
        }
        prop.id = Shader::PropertyToID(n);
        if (type == GL_SAMPLER_2D) {
            // Samplers get units 0, 1, 2 and so on in the order GL lists them. The assignment is
            // stored in the program, so later draws need only bind textures to those units.
            prop.unit = unit++;
            glUniform1i(prop.location, prop.unit);
        }
        program->properties.push_back(prop);
    }
    // Moving the unique_ptr into the map does not move the Program, so the raw pointers in
    // programs_ and current_ stay valid.
    Program* raw = program.get();
    programs_.emplace(&shader, raw);
    bySource_.emplace(key, std::move(program));
    return raw;
}

void Device::UseProgram(Program& program) {
    if (current_ == &program) return;
    glUseProgram(program.id);
    current_ = &program;
}

// Sets each mirror to a value no real state has, so that the next request reaches GL whatever it
// asks for. The new stamp also makes SetMaterialUniforms bind its textures again, and unbinding
// the program makes GL agree with the null current_.
void Device::InvalidateState() {
    ++stateStamp_;
    current_ = nullptr;
    blend_ = zWrite_ = zTest_ = cull_ = -1;
    framebuffer_ = ~0u;
    glUseProgram(0);
}

void Device::ApplyState(const Shader::Desc& d) {
    int blend = static_cast<int>(d.blend);
    if (blend != blend_) {
        blend_ = blend;
        switch (d.blend) {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn
                // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at
                // 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
    }
    if (int z = d.zWrite ? 1 : 0; z != zWrite_) {
        zWrite_ = z;
        glDepthMask(z ? GL_TRUE : GL_FALSE);
    }
    if (int t = d.zTest ? 1 : 0; t != zTest_) {
        zTest_ = t;
        if (t) {
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so the same geometry can be drawn again over itself.
            glDepthFunc(GL_LEQUAL);
        } else {
            // GL also writes no depth while the test is disabled, whatever zWrite asked for.
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (int c = static_cast<int>(d.cull); c != cull_) {
        cull_ = c;
        if (d.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(d.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
}

// Null means proxy_ when one is set, and otherwise the context's screen framebuffer. The viewport
// is reset to the full target even if the framebuffer was already bound, so a smaller viewport has
// to be set after this call.
void Device::BindTarget(RenderTexture* target) {
    if (!target) target = proxy_;
    unsigned fbo = target ? target->Framebuffer() : context_->ScreenFramebuffer();
    int w = target ? target->Width() : context_->Width();
    int h = target ? target->Height() : context_->Height();
    if (fbo != framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        framebuffer_ = fbo;
    }
    targetWidth_ = w;
    targetHeight_ = h;
    Viewport(0, 0, w, h);
}

void Device::Viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void Device::SetFrameUniforms(Program& p, const FrameUniforms& f, uint64_t stamp) {
    // The stamp stands for one set of frame values. A caller with changed values must pass a new
    // stamp, or a program that has already seen the old one keeps its earlier uniforms.
    if (p.passStamp == stamp) return;
    p.passStamp = stamp;
    if (p.matrixVP >= 0) glUniformMatrix4fv(p.matrixVP, 1, GL_FALSE, f.viewProjection.m);
    if (p.lightDir >= 0) glUniform3f(p.lightDir, f.lightDir.x, f.lightDir.y, f.lightDir.z);
    if (p.lightColor >= 0) glUniform4f(p.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b, f.lightColor.a);
    if (p.ambient >= 0) glUniform4f(p.ambient, f.ambient.r, f.ambient.g, f.ambient.b, f.ambient.a);
}

InstanceData InstanceData::Make(const Matrix4x4& objectToWorld, const Matrix4x4& worldToObject, const Color& tint) {
    InstanceData d{};
    std::memcpy(d.objectToWorld, objectToWorld.m, sizeof d.objectToWorld);
    // Inverse transpose keeps normals upright under non-uniform scale.
    const Matrix4x4 n = worldToObject.Transpose();
    // Each column takes four floats, of which the last stays 0 from the initialisation of d.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) d.normalMatrix[column * 4 + row] = n(row, column);
    }
    const float row[4] = {tint.r, tint.g, tint.b, tint.a};
    // The bottom row of an affine matrix is 0, 0, 0, 1 and need not be stored, so elements 3, 7,
    // 11 and 15 carry the tint's r, g, b and a. A shader reading these slots must not treat them
    // as matrix values.
    for (int column = 0; column < 4; ++column) d.objectToWorld[column * 4 + 3] = row[column];
    return d;
}

void Device::SetObjectTransform(const Matrix4x4& objectToWorld, const Matrix4x4& worldToObject) {
    // A program with the uniform takes the transform there and is finished. Otherwise the values
    // become constant vertex attributes, which belong to the context and not to a program.
    if (current_ && current_->objectToWorld >= 0) {
        glUniformMatrix4fv(current_->objectToWorld, 1, GL_FALSE, objectToWorld.m);
        const Matrix4x4 n = worldToObject.Transpose();
        float normal[9];
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) normal[column * 3 + row] = n(row, column);
        }
        // Unlike the instance layout, this call expects nine tightly packed floats. GL ignores it
        // if the location is -1.
        glUniformMatrix3fv(current_->normalMatrix, 1, GL_FALSE, normal);
        return;
    }
    // Slots without an array read these current values.
    const InstanceData d = InstanceData::Make(objectToWorld, worldToObject, Color::White());
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttrib4fv(kSlotObjectToWorld + column, d.objectToWorld + static_cast<size_t>(4) * column);
    for (unsigned column = 0; column < 3; ++column)
        glVertexAttrib4fv(kSlotNormalMatrix + column, d.normalMatrix + static_cast<size_t>(4) * column);
}

// The store never shrinks: after a pass of 6400 bytes, one of 3200 allocates 6400 again. The
// buffer keeps its name throughout, so vertex arrays already pointing at it need no update.
void Device::UploadInstances(const std::vector<InstanceData>& instances) {
    if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instances.size() * sizeof(InstanceData);
    // A fresh store each pass, so that the driver need not wait for the last pass's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max(bytes, instanceBytes_)), nullptr, GL_STREAM_DRAW);
    instanceBytes_ = std::max(bytes, instanceBytes_);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

namespace {

// The instance slots of a mesh vertex array: the transform's four columns, then the normal matrix's three.
struct InstanceSlot {
    unsigned slot;
    int components;
    size_t offset;
};
constexpr size_t kColumn = 4 * sizeof(float);
// Normal columns read three components but still start 16 bytes apart, following the padded
// columns in InstanceData.
constexpr InstanceSlot kInstanceSlots[] = {
    {kSlotObjectToWorld + 0, 4, offsetof(InstanceData, objectToWorld) + 0 * kColumn},
    {kSlotObjectToWorld + 1, 4, offsetof(InstanceData, objectToWorld) + 1 * kColumn},
    {kSlotObjectToWorld + 2, 4, offsetof(InstanceData, objectToWorld) + 2 * kColumn},
    {kSlotObjectToWorld + 3, 4, offsetof(InstanceData, objectToWorld) + 3 * kColumn},
    {kSlotNormalMatrix + 0, 3, offsetof(InstanceData, normalMatrix) + 0 * kColumn},
    {kSlotNormalMatrix + 1, 3, offsetof(InstanceData, normalMatrix) + 1 * kColumn},
    {kSlotNormalMatrix + 2, 3, offsetof(InstanceData, normalMatrix) + 2 * kColumn},
};

}  // namespace

// Pointers, enables and divisors are recorded in the bound vertex array, so the caller must have
// the mesh's own bound.
void Device::AttachInstanceArrays() {
    // The arrays stay as set: the driver builds its vertex programs for a mesh's vertex array as it finds it, and
    // a vertex array changed at every draw makes it build them again after a few frames.
    if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this binding
    // must come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const InstanceSlot& s : kInstanceSlots) {
        glVertexAttribPointer(s.slot, s.components, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(s.offset));
        glEnableVertexAttribArray(s.slot);
        // A divisor of 1 advances the slot once per instance instead of once per vertex.
        glVertexAttribDivisor(s.slot, 1);
    }
}

// Slots with a divisor start at record first, so first = 10 with 3 instances reads records 10, 11
// and 12 of the uploaded data. The index offset is in bytes: indexFirst 6 becomes 24.
void Device::DrawInstanced(int indexFirst, int indexCount, size_t first, int instances) {
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<uintptr_t>(indexFirst) * sizeof(uint32_t)),
                                        instances, static_cast<GLuint>(first));
}

void Device::DrawIndexed(int indexFirst, int indexCount) {
    // A program that reads the transform per instance, drawing one object: its slots read the constant values
    // SetObjectTransform gave for this draw only.
    const bool perInstance = current_ && current_->objectToWorld < 0;
    if (perInstance) {
        for (const InstanceSlot& s : kInstanceSlots) glDisableVertexAttribArray(s.slot);
    }
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(indexFirst) * sizeof(uint32_t)));
    // Left disabled, the slots would give every instance of a later DrawInstanced on this mesh the
    // same constant transform.
    if (perInstance) {
        for (const InstanceSlot& s : kInstanceSlots) glEnableVertexAttribArray(s.slot);
    }
}

// Keeps later attribute and index buffer calls from altering the mesh's vertex array.
void Device::UnbindMesh() { glBindVertexArray(0); }

void Device::Clear(const Color* colour, bool depth, bool stencil, int x, int y, int width, int height) {
    // A width or height of zero or less clears the whole target. The scissor does the limiting,
    // since glClear ignores the viewport.
    const bool rect = width > 0 && height > 0;
    if (rect) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    GLbitfield mask = 0;
    if (colour) {
        glClearColor(colour->r, colour->g, colour->b, colour->a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so after a shader without zWrite the depth would otherwise
        // stay uncleared.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) mask |= GL_STENCIL_BUFFER_BIT;
    glClear(mask);
    if (rect) glDisable(GL_SCISSOR_TEST);
    // The depth mask was changed without updating zWrite_, so the mirrors are dropped. This also
    // unbinds the program: UseProgram is needed again before the next draw.
    InvalidateState();
}

// Fills the material properties of p, which must be the program in use. A non-null mainTexture
// takes the place of the material's own main texture; a null material gives each property its
// default.
void Device::SetMaterialUniforms(Program& p, const Material* material, Texture* mainTexture) {
    // Every uniform change costs a state validation in the driver: skip repeats of the same values.
    if (material && p.lastMaterial == material && p.lastMaterialVersion == material->Version() &&
        p.lastMainTexture == mainTexture && p.lastStateStamp == stateStamp_ && current_ == &p &&
        lastUniformProgram_ == &p) {
        return;
    }
    // Uniform values stay with their program, but texture units are shared by all programs.
    // Another program's call in between may have bound other textures to them, so the skip above
    // also requires p to be the last one filled.
    lastUniformProgram_ = &p;
    p.lastMaterial = material;
    p.lastMaterialVersion = material ? material->Version() : 0;
    p.lastMainTexture = mainTexture;
    const int mainTexId = Material::kMainTexId();
    for (auto& prop : p.properties) {
        const Material::Property* value = material ? material->Find(prop.id) : nullptr;
        switch (prop.type) {
            case GL_SAMPLER_2D: {
                Texture* t = prop.id == mainTexId && mainTexture ? mainTexture : nullptr;
                if (!t && value) t = value->texture.Get();
                unsigned name = t ? t->NativeTexture() : 0;
                if (!name) name = WhiteTexture();
                // The unit is selected only after the texture name is known, because WhiteTexture
                // can switch the active unit when it creates its texture.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(prop.unit));
                glBindTexture(GL_TEXTURE_2D, name);
                break;
            }
            case GL_FLOAT:
                glUniform1f(prop.location, value ? value->value.x : 0.0f);
                break;
            case GL_FLOAT_VEC4: {
                Vector4 v;
                if (prop.texelOf) {
                    Texture* t = prop.texelOf == mainTexId && mainTexture ? mainTexture : nullptr;
                    if (!t && material) t = material->GetTexture(prop.texelOf);
                    // Without a texture the size falls back to ones, as for the white one-pixel
                    // texture bound in its place.
                    v = t ? t->TexelSize() : Vector4(1, 1, 1, 1);
                } else if (value) {
                    v = value->value;
                } else if (prop.st) {
                    // The general default of all ones would put 1 in z and w as well, so an unset
                    // _ST needs its own.
                    v = Vector4(1, 1, 0, 0);
                } else {
                    // Colours default to white so that an unset tint changes nothing.
                    v = Vector4(1, 1, 1, 1);
                }
                glUniform4f(prop.location, v.x, v.y, v.z, v.w);
                break;
            }
            case GL_FLOAT_VEC3: {
                Vector4 v = value ? value->value : Vector4();
                glUniform3f(prop.location, v.x, v.y, v.z);
                break;
            }
            case GL_FLOAT_VEC2: {
                Vector4 v = value ? value->value : Vector4();
                glUniform2f(prop.location, v.x, v.y);
                break;
            }
            case GL_INT:
                // Integers are kept in the float x, and the cast cuts towards zero: 2.9 becomes 2.
                glUniform1i(prop.location, value ? static_cast<int>(value->value.x) : 0);
                break;
            default:
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // Uploads while binding may have moved other units' textures; the next call checks again.
    p.lastStateStamp = stateStamp_;
}

// Draws two triangles as a strip of four vertices, each three position floats and two texture
// coordinates. The vertex array is made on first use and enables only those two slots, so colour
// and normal come from the constants set in the constructor.
void Device::DrawQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    if (!quadVao_) {
        glGenVertexArrays(1, &quadVao_);
        glGenBuffers(1, &quadVbo_);
        glBindVertexArray(quadVao_);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 4 * 5, nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(kSlotPosition);
        glVertexAttribPointer(kSlotPosition, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(kSlotUv);
        glVertexAttribPointer(kSlotUv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
    }
    const float v[] = {x0, y0, 0, u0, v0, x1, y0, 0, u1, v0, x0, y1, 0, u0, v1, x1, y1, 0, u1, v1};
    glBindVertexArray(quadVao_);
    // Binding a vertex array does not bring back its array buffer binding, so the upload needs
    // this line.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

unsigned Device::WhiteTexture() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        // Creation leaves this unit active, so a caller must select its own unit afterwards.
        glActiveTexture(GL_TEXTURE0 + kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// Reads from the framebuffer bound at the time, with x and y counted from the bottom-left and the
// bottom row first in the result. glReadPixels into memory waits for the pending draws to finish.
std::vector<Color32> Device::ReadPixels(int x, int y, int width, int height) {
    std::vector<Color32> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    // An area of zero returns early, before any GL call.
    if (out.empty()) return out;
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace engine::detail
