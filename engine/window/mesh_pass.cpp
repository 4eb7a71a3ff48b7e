#include "engine/window/mesh_pass.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/scene.h"

namespace engine::window {

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uCamera;
layout(location = 0) out vec4 fragColor;
const vec3 kToLight = vec3(0.36, 0.80, -0.48);
const vec3 kSky = vec3(0.55, 0.58, 0.64);
const vec3 kGround = vec3(0.30, 0.27, 0.24);
void main() {
    if (uLit < 0.5) {
        fragColor = uColor;
        return;
    }
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    if (dot(normal, toEye) < 0.0) normal = -normal;  // both sides of flat meshes are lit
    vec3 toLight = normalize(kToLight);
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 32.0) * 0.18;
    vec3 ambient = mix(kGround, kSky, normal.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(1.0, 0.96, 0.88) * diffuse * 0.72;
    fragColor = vec4(uColor.rgb * light + vec3(specular), uColor.a);
}
)";

bool IsUnlit(std::string_view shader) {
    constexpr std::string_view kUnlit = "unlit";
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(shader.begin(), shader.end(), kUnlit.begin(), kUnlit.end(), sameLetter) !=
           shader.end();
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void AddMeshDraws(const PrimitiveMeshes& meshes, Primitive primitive, Vector3 extent, Vector3 position,
                  const Quaternion& rotation, const Color& color, bool lit, std::vector<MeshDraw>& draws) {
    auto add = [&](const MeshRange& range, Vector3 offset, Vector3 scale) {
        const Vector3 at = position + rotation * offset;
        draws.push_back(
            {range, Mat4::TRS(at, rotation, scale), Mat3::NormalMatrix(rotation, scale), color, lit, 0.0f});
    };
    switch (primitive) {
        case Primitive::Box:
            add(meshes.box, {}, extent);
            break;
        case Primitive::Sphere:
            add(meshes.sphere, {}, extent);
            break;
        case Primitive::Cylinder:
            add(meshes.cylinder, {}, extent);
            break;
        case Primitive::Plane:
            add(meshes.plane, {}, {extent.x, 1.0f, extent.z});
            break;
        case Primitive::Capsule: {
            const Vector3 size = Abs(extent);
            const float diameter = std::min(size.x, size.z);
            const float tube = std::max(size.y - diameter, 0.0f);
            const Vector3 cap{size.x, std::min(diameter, size.y), size.z};
            add(meshes.tube, {}, {size.x, tube, size.z});
            add(meshes.upperHalfSphere, {0, tube * 0.5f, 0}, cap);
            add(meshes.lowerHalfSphere, {0, -tube * 0.5f, 0}, cap);
            break;
        }
    }
}

MeshPass::MeshPass(const Gl& gl)
    : gl_(gl), program_(gl, kVertexShader, kFragmentShader), meshes_(BuildPrimitiveMeshes()) {
    viewProjectionUniform_ = program_.Uniform("uViewProjection");
    modelUniform_ = program_.Uniform("uModel");
    normalMatrixUniform_ = program_.Uniform("uNormalMatrix");
    colorUniform_ = program_.Uniform("uColor");
    litUniform_ = program_.Uniform("uLit");
    cameraUniform_ = program_.Uniform("uCamera");

    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.vertices.size() * sizeof(MeshVertex)),
                   meshes_.vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(meshes_.indices.size() * sizeof(std::uint32_t)),
                   meshes_.indices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.BindVertexArray(0);
}

MeshPass::~MeshPass() {
    gl_.DeleteBuffers(1, &indexBuffer_);
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

void MeshPass::Collect(const Scene& scene, const CameraView& view) {
    solid_.clear();
    seeThrough_.clear();
    for (const auto& object : scene.objects()) {
        if (!object->ActiveInHierarchy()) continue;
        const auto* renderer = object->GetComponent<MeshRenderer>();
        const auto* filter = object->GetComponent<MeshFilter>();
        if (!renderer || !filter || !renderer->enabled() || !renderer->sharedMaterial) continue;
        const Material& material = *renderer->sharedMaterial;
        if (material.color.a <= 0.0f) continue;
        std::vector<MeshDraw>& into = material.color.a < 1.0f ? seeThrough_ : solid_;
        const std::size_t first = into.size();
        const Vector3 extent = Vector3::Scale(filter->sharedMesh.size, object->lossyScale());
        AddMeshDraws(meshes_, filter->sharedMesh.primitive, extent, object->position(), object->rotation(),
                     material.color, !IsUnlit(material.shader), into);
        const float depth = Vector3::Dot(object->position() - view.position, view.forward);
        for (std::size_t i = first; i < into.size(); ++i) into[i].depth = depth;
    }
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

void MeshPass::Submit(const MeshDraw& draw) {
    gl_.UniformMatrix4fv(modelUniform_, 1, GL_FALSE, draw.model.data());
    gl_.UniformMatrix3fv(normalMatrixUniform_, 1, GL_FALSE, draw.normalMatrix.data());
    gl_.Uniform4f(colorUniform_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    gl_.Uniform1f(litUniform_, draw.lit ? 1.0f : 0.0f);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.range.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::size_t>(draw.range.firstIndex) *
                                                   sizeof(std::uint32_t)));
}

void MeshPass::Draw(const Scene& scene, const CameraView& view) {
    Collect(scene, view);
    if ((solid_.empty() && seeThrough_.empty()) || !program_.ok()) return;
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, view.viewProjection.data());
    gl_.Uniform3f(cameraUniform_, view.position.x, view.position.y, view.position.z);
    gl_.BindVertexArray(vertexArray_);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    for (const MeshDraw& draw : solid_) Submit(draw);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    for (const MeshDraw& draw : seeThrough_) Submit(draw);
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
}

}  // namespace engine::window
