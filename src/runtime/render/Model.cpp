// Reads binary glTF 2.0 into a scene template. The format is right-handed and the world is not, so x is mirrored.
#include "runtime/render/Model.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/anim/Animator.h"
#include "runtime/anim/Skeleton.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/Layers.h"
#include "runtime/scene/SceneTemplate.h"

namespace Runtime {
namespace {

constexpr int kMaxDepth = 64;
constexpr Vec4 kMirrorVector{-1, 1, 1, 1};
// Mirroring x keeps turns about the x axis and reverses those about y and z, so y and z of the
// quaternion change sign.
constexpr Vec4 kMirrorRotation{1, -1, -1, 1};

struct NodeExtras {
    bool inactive = false;
    std::string layer, tag;
    std::vector<JsonValue> components;
    JSON_FIELDS(inactive, layer, tag, components)
};

struct ClipExtras {
    bool loop = true;
    JSON_FIELDS(loop)
};

template <class T>
T ReadExtras(const std::string& text) {
    return text.empty() ? T{} : FromJsonText<T>(text);
}

Vec4 ToVec4(const std::vector<double>& numbers, Vec4 value) {
    for (int i = 0; i < 4 && i < std::ssize(numbers); ++i) value[i] = static_cast<float>(numbers[i]);
    return value;
}

// Linear light becomes sRGB, but alpha is only scaled: 0.5 gives 188 as a colour and 128 as alpha.
std::array<std::uint8_t, 4> ToScreenColor(Vec4 linear) {
    std::array<std::uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i) {
        const float c = linear[i];
        const float shown = i == 3 ? c : c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
        bytes[i] = SaturateCast<std::uint8_t>(shown * 255 + 0.5f);
    }
    return bytes;
}

template <class T>
float ReadNumber(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    // A normalized integer becomes a fraction of its type's largest value: the unsigned byte 51
    // gives 51 / 255 = 0.2. Floats are divided by 1.
    return static_cast<float>(value) / (normalized && std::is_integral_v<T> ? std::numeric_limits<T>::max() : 1);
}

// Models can come from downloaded bundles, so every index in the file is checked.
class Loader {
public:
    explicit Loader(const AssetFile& file) : path_(file.path) {
        tinygltf::TinyGLTF parser;
        // Keeps the raw JSON of extras, which is what ReadExtras is given. Without it each node
        // and clip would look as if it had none.
        parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
        parser.SetFsCallbacks({});  // A model may not name other files.
        std::string error, warning;
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
        if (!parser.LoadBinaryFromMemory(&gltf_, &error, &warning, bytes, SaturateCast<unsigned>(file.bytes.size()))) {
            throw std::runtime_error("not binary glTF: " + error);
        }
        objects_.resize(gltf_.nodes.size());
    }

    // The order matters. The tree and its meshes come first, because components from extras may
    // look at them; the clips come last, because extras can add the animators and skeletons that
    // receive them.
    std::unique_ptr<SceneObject> Load(const std::string& name) {
        auto root = SceneObject::CreateTemplate(name);
        // defaultScene is -1 when the file names none, and the first scene is then taken. at()
        // throws if there is no scene.
        const std::vector<int>& tops = gltf_.scenes.at(std::max(gltf_.defaultScene, 0)).nodes;
        // A lone top node becomes the root itself, which saves a level; several become children of
        // the root.
        for (const int top : tops) Build(top, tops.size() == 1 ? *root : SceneObject::Create("", root.get()), 0);
        // Build gives a lone top node's name to the root, so the wanted name is set again.
        root->SetName(name);
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]) ApplyExtras(*objects_[i], ReadExtras<NodeExtras>(gltf_.nodes[i].extras_json_string));
        }
        HandOutClips(*root);
        return root;
    }

private:
    // Elements with fewer than four numbers are filled up from (0, 0, 0, 1).
    std::vector<Vec4> Read(int accessorIndex) const {
        static const std::map<int, float (*)(const unsigned char*, bool)> kReaders = {
            {TINYGLTF_COMPONENT_TYPE_BYTE, ReadNumber<std::int8_t>},
            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, ReadNumber<std::uint8_t>},
            {TINYGLTF_COMPONENT_TYPE_SHORT, ReadNumber<std::int16_t>},
            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, ReadNumber<std::uint16_t>},
            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, ReadNumber<std::uint32_t>},
            {TINYGLTF_COMPONENT_TYPE_FLOAT, ReadNumber<float>}};
        const tinygltf::Accessor& accessor = gltf_.accessors.at(accessorIndex);
        const tinygltf::BufferView& view = gltf_.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& data = gltf_.buffers.at(view.buffer).data;
        const auto read = kReaders.at(accessor.componentType);
        const int width = tinygltf::GetNumComponentsInType(accessor.type), stride = accessor.ByteStride(view);
        const int bytes = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // Offsets near the top of their range could wrap when added, so each is also compared on
        // its own. A count of 0 would wrap in count - 1, and more than four numbers would run past
        // a Vec4. Three tightly packed float triples need (3 - 1) * 12 + 12 = 36 bytes after
        // start.
        if (stride <= 0 || width > 4 || accessor.count == 0 ||
            std::max({view.byteOffset, accessor.byteOffset, accessor.count}) > data.size() ||
            start + (accessor.count - 1) * stride + width * bytes > data.size()) {
            throw std::runtime_error("an accessor lies outside its buffer");
        }

        std::vector<Vec4> elements(accessor.count, Vec4(0, 0, 0, 1));
        const unsigned char* element = data.data() + start;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            float* numbers = &elements[i].x;
            for (int n = 0; n < width; ++n) numbers[n] = read(element + i * stride + n * bytes, accessor.normalized);
        }
        return elements;
    }

    std::vector<Vec4> Attribute(const tinygltf::Primitive& primitive, const std::string& name) const {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? std::vector<Vec4>() : Read(found->second);
    }

    // Each glTF mesh is built once and then shared by the nodes that name it. Its primitives are
    // merged into one vertex list, and the material's alpha mode decides which index list a
    // triangle joins.
    std::shared_ptr<const Mesh> MeshAt(int index) {
        std::shared_ptr<const Mesh>& mesh = meshes_[index];
        if (mesh) return mesh;
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> solid, seeThrough;
        for (const tinygltf::Primitive& primitive : gltf_.meshes.at(index).primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
            const auto material =
                primitive.material < 0 ? tinygltf::Material() : gltf_.materials.at(primitive.material);
            AddPrimitive(primitive, material, vertices, material.alphaMode == "BLEND" ? seeThrough : solid);
        }
        return mesh = std::make_shared<Mesh>(std::move(vertices), std::move(solid), std::move(seeThrough));
    }

    void AddPrimitive(const tinygltf::Primitive& primitive, const tinygltf::Material& material,
                      std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) const {
        const auto positions = Attribute(primitive, "POSITION"), normals = Attribute(primitive, "NORMAL"),
                   colors = Attribute(primitive, "COLOR_0");
        const bool isLit = !normals.empty() && !material.extensions.contains("KHR_materials_unlit");
        const Vec4 base = ToVec4(material.pbrMetallicRoughness.baseColorFactor, Vec4(1));
        const std::size_t first = vertices.size();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // COLOR_0 may hold three numbers, and Read then supplies an alpha of 1. at() throws
            // when there are fewer normals or colours than positions.
            vertices.push_back({positions[i] * kMirrorVector, isLit ? normals.at(i) * kMirrorVector : Vec4(0),
                                ToScreenColor(colors.empty() ? base : base * colors.at(i))});
        }

        const std::vector<Vec4> corners = primitive.indices < 0 ? std::vector<Vec4>() : Read(primitive.indices);
        const std::size_t count = corners.empty() ? positions.size() : corners.size();
        // A leftover corner or two is dropped, 8 becoming 6, because Mesh steps through the
        // indices in threes. Without indices the vertices are taken in order.
        for (std::size_t i = 0; i < count / 3 * 3; ++i) {
            const std::size_t corner = corners.empty() ? i : SaturateCast<std::uint32_t>(corners[i].x);
            if (corner >= positions.size()) throw std::runtime_error("a triangle names a missing vertex");
            // Indices count from the primitive's own first vertex: with 100 vertices already
            // there, corner 2 becomes 102.
            indices.push_back(static_cast<std::uint32_t>(first + corner));
        }
    }

    void Build(int index, SceneObject& object, int depth) {
        // The slot is filled on the first visit, so a node met again, through a loop or a second
        // parent, finds it taken. The depth limit bounds the recursion on long chains: 64 levels
        // below a top node pass, the 65th throws.
        if (std::exchange(objects_.at(index), &object) || depth > kMaxDepth) {
            throw std::runtime_error("its nodes do not form a tree");
        }
        const tinygltf::Node& node = gltf_.nodes[index];
        Vec4 position = ToVec4(node.translation, Vec4(0)), rotation = ToVec4(node.rotation, {0, 0, 0, 1});
        Vec3 scale = ToVec4(node.scale, Vec4(1));
        // A matrix replaces the three separate properties. The lengths of its columns are the
        // scale, and a negative determinant puts a minus on x, since a quaternion cannot hold a
        // reflection. Columns (-2, 0, 0), (0, 3, 0) and (0, 0, 4) give scale (-2, 3, 4) and no
        // turn.
        if (node.matrix.size() == 16) {
            const Mat4 m(glm::make_mat4(node.matrix.data()));
            position = m[3];
            scale = {glm::length(m[0]) * glm::sign(glm::determinant(m)), glm::length(m[1]), glm::length(m[2])};
            const Quat turn = glm::quat_cast(glm::mat3(m[0] / scale.x, m[1] / scale.y, m[2] / scale.z));
            rotation = {turn.x, turn.y, turn.z, turn.w};
        }
        // Position and rotation are mirrored but scale is not, as factors along the axes come out
        // the same in a mirror.
        rotation *= kMirrorRotation;
        object.SetName(node.name);
        object.SetLocalPosition(position * kMirrorVector);
        object.SetLocalRotation(Quat(rotation.w, rotation.x, rotation.y, rotation.z));
        object.SetLocalScale(scale);
        if (node.mesh >= 0) object.AddComponent<MeshRenderer>().mesh = MeshAt(node.mesh);
        for (const int child : node.children) Build(child, SceneObject::Create("", &object), depth + 1);
    }

    // An unknown layer or a failing component is logged and passed over, so the rest of the model
    // still loads.
    void ApplyExtras(SceneObject& object, const NodeExtras& extras) const {
        const auto complain = [&](const std::string& what) {
            Log::Error(Format("[Model]{0}, node {1}: {2}", path_, object.Name(), what));
        };
        object.SetActive(!extras.inactive);
        if (!extras.tag.empty()) object.SetTag(extras.tag);
        if (!extras.layer.empty()) {
            const int layer = Layers::Find(extras.layer);
            layer < 0 ? complain("no layer " + extras.layer) : object.SetLayer(layer);
        }
        for (const JsonValue& settings : extras.components) {
            try {
                AddModelComponent(object, settings);
            } catch (const std::exception& error) {
                complain(error.what());
            }
        }
    }

    // The clips go to the nodes that asked for a player, or else to a new animator on the root.
    void HandOutClips(SceneObject& root) const {
        if (gltf_.animations.empty()) return;
        const auto skeletons = root.GetComponentsInChildren<Skeleton>(true);
        if (skeletons.empty() && !root.GetComponentInChildren<Animator>(true)) root.AddComponent<Animator>();
        // Each player needs a controller of its own, as the paths in its channels are relative to
        // that player.
        for (Skeleton* skeleton : skeletons) skeleton->SetController(ClipsBelow(skeleton->Object()));
        for (Animator* animator : root.GetComponentsInChildren<Animator>(true)) {
            animator->SetController(ClipsBelow(animator->Object()));
        }
    }

    // Collects the channels that move the player or an object below it, and leaves out a clip that
    // has none. One clip of the file can thus be shared out among several players.
    std::shared_ptr<AnimatorController> ClipsBelow(const SceneObject& player) const {
        auto controller = std::make_shared<AnimatorController>();
        for (const tinygltf::Animation& animation : gltf_.animations) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = animation.name;
            clip->loop = ReadExtras<ClipExtras>(animation.extras_json_string).loop;
            for (const tinygltf::AnimationChannel& source : animation.channels) {
                const SceneObject* node = objects_.at(source.target_node);
                // Nodes outside the scene have no object. Weights must be skipped here, because
                // ReadChannel takes any property but rotation and scale for a position.
                if (!node || !node->IsWithin(player) || source.target_path == "weights") continue;
                clip->channels.push_back(ReadChannel(source.target_path, animation.samplers.at(source.sampler)));
                // The path is cut to start below the player: from hero/arm/hand, with the player
                // at hero, 4 + 1 characters go and arm/hand stays.
                if (node != &player) clip->channels.back().node = node->Path().substr(player.Path().size() + 1);
            }
            if (!clip->channels.empty()) controller->clips.push_back(std::move(clip));
        }
        return controller;
    }

    AnimationChannel ReadChannel(const std::string& property, const tinygltf::AnimationSampler& sampler) const {
        using enum AnimationChannel::Property;
        AnimationChannel channel;
        channel.property = property == "rotation" ? Rotation : property == "scale" ? Scale : Position;
        channel.stepped = sampler.interpolation == "STEP";
        // The same mirroring as in Build, or the animated pose would not match the resting one.
        const Vec4 mirror = channel.property == Rotation ? kMirrorRotation
                            : channel.property == Scale  ? Vec4(1)
                                                         : kMirrorVector;
        // A spline keeps each value between its two tangents, which are dropped.
        const std::size_t stride = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        const std::vector<Vec4> values = Read(sampler.output);
        for (const Vec4& time : Read(sampler.input)) {
            // times.size() is the number of the current key, so the value must be pushed before
            // the time. For key 2 of a spline the index is 2 * 3 + 1 = 7, the middle of its three;
            // otherwise it is 2. at() throws if there are too few values.
            channel.values.push_back(values.at(channel.times.size() * stride + stride / 2) * mirror);
            channel.times.push_back(time.x);
        }
        return channel;
    }

    const std::string path_;
    tinygltf::Model gltf_;
    // By node index, null for a node that is not in the scene. The objects belong to the tree that
    // Load returns.
    std::vector<SceneObject*> objects_;
    std::map<int, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace

// A .glb file becomes a whole tree; any other is decoded as a picture and becomes one object with
// a sprite. The root is named after the file: models/ship.glb gives ship.glb, and a path without a
// slash is used whole, as npos + 1 is 0.
std::shared_ptr<SceneTemplate> SceneTemplate::Decode(const AssetFile& file) {
    const std::string name = file.path.substr(file.path.rfind('/') + 1);
    if (file.extension == ".glb") return std::make_shared<SceneTemplate>(Loader(file).Load(name));

    auto root = SceneObject::CreateTemplate(name);
    root->AddComponent<SpriteRenderer>().sprite = Sprite::Decode(file);
    return std::make_shared<SceneTemplate>(std::move(root));
}

}  // namespace Runtime
