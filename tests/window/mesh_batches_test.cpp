/*
 * Checks that batches which keep work from earlier frames still hand out the same lists as batches
 * built from nothing. BuildFixture fills a small scene, a test changes it and runs a frame, and
 * then Build runs on the long-lived `kept` and on a new `first`. ListsOf copies what each one
 * made, and Difference puts any mismatch into words, so an empty string means they agree. The
 * later tests stress the same promise with long chains of changes, many shader names and renderers
 * that come and go, and one test pins the far-to-near order of see-through pieces.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/window/mesh_batches.h"
#include "tests/engine_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Primitive;
using engine::Scene;
using engine::Vector3;
using engine::window::MeshBatches;
using engine::window::MeshInstance;
using engine::window::MeshRun;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// What the batches hand to OpenGL, copied, to compare a build with another.
struct Lists {
    // Runs point into this list by `first` and `count`, so the order of instances matters as much
    // as their values.
    std::vector<MeshInstance> instances;
    std::vector<MeshRun> solidRuns;
    std::vector<MeshRun> seeThroughRuns;
};

// Returns copies, because the next Build on the same batches may change the lists while a test
// still needs the earlier ones.
Lists ListsOf(const MeshBatches& batches) {
    return {batches.instances(), batches.solidRuns(), batches.seeThroughRuns()};
}

// Compares with == and no tolerance: a kept instance must equal a freshly computed one to the last
// digit, not just look alike.
bool SameInstance(const MeshInstance& a, const MeshInstance& b) {
    return a.model == b.model && a.normalMatrix == b.normalMatrix && a.color == b.color && a.lit == b.lit &&
           a.curvature == b.curvature;
}

// Order counts: the same runs in another sequence are a difference, since sequence is what decides
// which mesh is drawn over which.
bool SameRuns(const std::vector<MeshRun>& a, const std::vector<MeshRun>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].piece != b[k].piece || a[k].first != b[k].first || a[k].count != b[k].count) return false;
    }
    return true;
}

// Empty when the lists are the same; else where they first differ.
std::string Difference(const Lists& a, const Lists& b) {
    std::ostringstream out;
    if (!SameRuns(a.solidRuns, b.solidRuns)) out << "solid runs differ; ";
    if (!SameRuns(a.seeThroughRuns, b.seeThroughRuns)) out << "see-through runs differ; ";
    // With unequal lengths only the two counts are given. One missing instance would shift all
    // that follow it, and naming the first mismatch would mislead.
    if (a.instances.size() != b.instances.size()) {
        out << a.instances.size() << " instances against " << b.instances.size();
    } else {
        for (std::size_t k = 0; k < a.instances.size(); ++k) {
            if (SameInstance(a.instances[k], b.instances[k])) continue;
            out << "instance " << k << " differs";
            break;
        }
    }
    return out.str();
}

GameObject& AddMesh(Scene& scene, const char* name, Primitive primitive, Vector3 size, Vector3 at,
                    std::shared_ptr<Material> material, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetPosition(at);
    object.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, size};
    object.AddComponent<engine::MeshRenderer>(std::move(material));
    return object;
}

// Every primitive, lit, unlit and curved materials, a parent with two children, see-through meshes
// at several depths (a capsule's three pieces at one depth), a far sphere drawn coarse, and a box
// made last.
void BuildFixture(Scene& scene) {
    // Build dereferences Camera::Main, so a scene used with it needs a main camera. This one
    // stands at z = -12, which gives the depths the see-through meshes are sorted by.
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetPosition({0, 2, -12});
    eye.AddComponent<engine::Camera>().orthographic = false;

    // Crate, head, far ball, post and lamp all hold this one material, so an edit through the
    // sharedMaterial of one of them reaches five meshes.
    auto stone = std::make_shared<Material>();
    stone->color = {0.5f, 0.5f, 0.5f, 1.0f};
    auto cloth = std::make_shared<Material>();
    cloth->color = {0.2f, 0.3f, 0.9f, 1.0f};
    cloth->shader = "Unlit/Color";
    auto road = std::make_shared<Material>();
    road->shader = "curvedWorld";
    road->curvature = 0.01f;
    auto glass = std::make_shared<Material>();
    glass->color = {0.6f, 0.9f, 1.0f, 0.4f};

    AddMesh(scene, "crate", Primitive::Box, {1, 2, 1}, {-3, 0, 0}, stone);
    // The rig has no mesh of its own. When a change moves, turns or scales it, the lists can only
    // show that through its children, body and head.
    GameObject& rig = scene.CreateObject("rig");
    rig.SetPosition({2, 0, 0});
    AddMesh(scene, "body", Primitive::Capsule, {0.8f, 2.0f, 0.8f}, {2, 1, 0}, cloth, &rig);
    AddMesh(scene, "head", Primitive::Sphere, {0.6f, 0.6f, 0.6f}, {2, 2.3f, 0}, stone, &rig);
    // Has a material of its own, so a change to the ball's look does not touch the stone meshes.
    AddMesh(scene, "ball", Primitive::Sphere, {1, 1, 1}, {0, 0, 5}, std::make_shared<Material>());
    AddMesh(scene, "far ball", Primitive::Sphere, {1, 1, 1}, {0, 0, 200}, stone);
    AddMesh(scene, "road", Primitive::Plane, {4, 1, 40}, {0, -1, 10}, road);
    AddMesh(scene, "post", Primitive::Cylinder, {0.3f, 3, 0.3f}, {-1, 0, 3}, stone);
    AddMesh(scene, "near glass", Primitive::Box, {1, 1, 1}, {0, 1, -2}, glass);
    AddMesh(scene, "glass tube", Primitive::Capsule, {0.5f, 2, 0.5f}, {1, 1, 4}, glass);
    AddMesh(scene, "far glass", Primitive::Sphere, {2, 2, 2}, {-2, 1, 9}, glass);
    AddMesh(scene, "lamp", Primitive::Box, {0.5f, 0.5f, 0.5f}, {4, 3, 0}, stone);
}

// Tries the inactive objects too, because the chained test goes on naming objects that an earlier
// change has switched off, such as the ball. An unknown name throws with the name in the message
// instead of handing back null.
GameObject& Named(Scene& scene, const char* name) {
    GameObject* found = scene.Find(name);
    if (!found) found = scene.FindIncludingInactive(name);
    if (!found) throw std::runtime_error(std::string("no object named ") + name);
    return *found;
}

// The object must have a MeshRenderer, as the result is dereferenced unchecked. The rig, for one,
// has none.
engine::MeshRenderer& RendererOf(Scene& scene, const char* name) {
    return *Named(scene, name).GetComponent<engine::MeshRenderer>();
}

engine::MeshFilter& FilterOf(Scene& scene, const char* name) {
    return *Named(scene, name).GetComponent<engine::MeshFilter>();
}

// Makes the camera view anew each time, so a camera moved by a change is taken into account. Both
// sides of a comparison come through here and so get the same picture size.
void Build(MeshBatches& batches, Scene& scene) {
    batches.Build(scene, engine::window::MakeCameraView(*engine::Camera::Main(scene), kWidth, kHeight));
}

// A change to the fixture, and what follows it a frame later (if anything).
struct Change {
    // Also becomes the test's name once everything but letters and digits is dropped, so two
    // changes must still differ after that.
    const char* name;
    std::function<void(Scene&)> make;
    // Null when one step is enough. Otherwise the tests build between `make` and this, so the kept
    // batches really pass through the state in the middle.
    std::function<void(Scene&)> then = nullptr;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// The order matters to the chained test, which applies the entries to a single scene. The crate is
// destroyed part of the way down, so an entry that names it has to stand above that one.
const Change kChanges[] = {
    {"a root object moves",
     [](Scene& s) {
         Named(s, "crate").SetPosition({-3, 0.5f, 0});
     }},
    {"a parent moves",
     [](Scene& s) {
         Named(s, "rig").SetPosition({2, 0, 1});
     }},
    {"a parent turns",
     [](Scene& s) {
         Named(s, "rig").SetEulerAngles({0, 30, 0});
     }},
    {"a parent grows",
     [](Scene& s) {
         Named(s, "rig").SetLocalScale({1, 1.5f, 1});
     }},
    {"a child changes parent", [](Scene& s) { Named(s, "head").SetParent(&Named(s, "crate"), false); }},
    {"a child moves under a parent whose transform was never set",
     [](Scene& s) { Named(s, "head").SetParent(&s.CreateObject("untouched"), false); }},
    {"a see-through mesh moves behind the others",
     [](Scene& s) {
         // From 10 units in front of the camera to 32, past the far glass at 21, so it goes from
         // last drawn to first among the see-through meshes.
         Named(s, "near glass").SetPosition({0, 1, 20});
     }},
    {"a renderer loses its material for a frame and gets another",
     [](Scene& s) { RendererOf(s, "post").sharedMaterial = nullptr; },
     [](Scene& s) { RendererOf(s, "post").sharedMaterial = RendererOf(s, "ball").sharedMaterial; }},
    {"an object turns",
     [](Scene& s) {
         Named(s, "post").SetEulerAngles({10, 0, 0});
     }},
    {"a box becomes a capsule",
     [](Scene& s) { FilterOf(s, "crate").sharedMesh.primitive = Primitive::Capsule; }},
    {"a mesh changes size",
     [](Scene& s) {
         // Only the filter's size changes here; transform and material stay as they were, so
         // watching those two alone would miss it.
         FilterOf(s, "body").sharedMesh.size = {0.8f, 3, 0.8f};
     }},
    {"a shared material changes colour",
     [](Scene& s) { RendererOf(s, "head").sharedMaterial->color = Color::Red(); }},
    {"a renderer's own material changes colour",
     [](Scene& s) {
         RendererOf(s, "crate").material().color = Color{0.1f, 0.8f, 0.2f, 1.0f};
     }},
    {"a shader becomes unlit in place",
     [](Scene& s) { RendererOf(s, "ball").material().shader = "Custom/UNLIT"; }},
    {"an unlit shader becomes lit in place",
     [](Scene& s) { RendererOf(s, "body").sharedMaterial->shader = "lit"; }},
    {"a shader becomes curved", [](Scene& s) { RendererOf(s, "post").material().shader = "curvedWorld"; }},
    {"a curvature changes", [](Scene& s) { RendererOf(s, "road").sharedMaterial->curvature = 0.03f; }},
    {"a renderer is given another material",
     [](Scene& s) { RendererOf(s, "crate").sharedMaterial = RendererOf(s, "body").sharedMaterial; }},
    {"a solid mesh turns see-through", [](Scene& s) { RendererOf(s, "body").material().color.a = 0.5f; }},
    {"a see-through mesh turns solid",
     [](Scene& s) { RendererOf(s, "far glass").material().color.a = 1.0f; }},
    {"a mesh fades out", [](Scene& s) { RendererOf(s, "post").material().color.a = 0.0f; }},
    {"a renderer loses its material", [](Scene& s) { RendererOf(s, "post").sharedMaterial = nullptr; }},
    {"an object is deactivated", [](Scene& s) { Named(s, "ball").SetActive(false); }},
    {"an object is deactivated and activated again",
     [](Scene& s) {
         // Ends with the ball active and looking as before. What changes is its place: it comes
         // back at the end of the enabled renderers, and the lists must follow that order.
         Named(s, "ball").SetActive(false);
         Named(s, "ball").SetActive(true);
     }},
    {"a parent is deactivated", [](Scene& s) { Named(s, "rig").SetActive(false); }},
    {"a renderer is disabled", [](Scene& s) { RendererOf(s, "crate").SetEnabled(false); }},
    {"an object is destroyed", [](Scene& s) { s.Destroy(Named(s, "crate")); }},
    {"an object is made",
     [](Scene& s) {
         AddMesh(s, "new", Primitive::Sphere, {1, 1, 1}, {1, 0, 1}, RendererOf(s, "ball").sharedMaterial);
     }},
    {"the camera moves close to the far sphere",
     [](Scene& s) {
         // Brings the camera from 212 units away from the far ball to 5. No mesh moves, so the
         // lists differ only through what depends on the view.
         engine::Camera::Main(s)->gameObject().SetPosition({0, 0, 195});
     }},
    {"the camera steps aside as a lamp moves",
     [](Scene& s) {
         // Camera and lamp move in the same frame, so one build has to deal with a new view and a
         // changed transform together.
         GameObject& eye = engine::Camera::Main(s)->gameObject();
         eye.SetPosition(eye.position() + Vector3{0.5f, 0, 0});
         Named(s, "lamp").SetPosition({4, 3.5f, 0});
     }},
    {"the camera turns round",
     [](Scene& s) {
         // Seen from z = 30 looking back, near glass is 32 away, the tube 26 and far glass 21,
         // which reverses the order seen from z = -12.
         GameObject& eye = engine::Camera::Main(s)->gameObject();
         eye.SetPosition({0, 2, 30});
         eye.SetEulerAngles({0, 180, 0});
     }},
};

class MeshBatchesAfterAChange : public ::testing::TestWithParam<Change> {};

// A build that keeps what it made in the frames before hands the same lists to OpenGL as a first
// build of the changed scene, and the change shows in them.
TEST_P(MeshBatchesAfterAChange, AreWhatAFirstBuildMakes) {
    TestWorld world(BuildFixture);
    Scene& scene = world.Start();
    world.Frames(1);
    MeshBatches kept;
    Build(kept, scene);
    // The second build of an unchanged scene lets the batches reuse what the first one made, so
    // the change meets them in that state.
    Build(kept, scene);
    const Lists before = ListsOf(kept);

    GetParam().make(scene);
    world.Frames(1);
    Build(kept, scene);
    if (GetParam().then) {
        GetParam().then(scene);
        world.Frames(1);
        // Without the build before this step, `kept` would never have seen the state in between,
        // such as a renderer with no material.
        Build(kept, scene);
    }
    MeshBatches first;
    Build(first, scene);
    EXPECT_EQ(Difference(ListsOf(kept), ListsOf(first)), "");
    // Guards the test itself: a change that left the lists alone would make the comparison above
    // pass without proving anything.
    EXPECT_NE(Difference(before, ListsOf(first)), "") << "the change shows in the lists";
}

INSTANTIATE_TEST_SUITE_P(MeshBatches, MeshBatchesAfterAChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char can hold. "a parent moves"
                                 // becomes "aparentmoves".
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// The changes one after another, each built on what the builds before kept: a destroyed object's
// renderer replaced by a new one of the same look and transform history (perhaps at its address).
TEST(MeshBatches, KeepUpWithChangesOneAfterAnother) {
    TestWorld world(BuildFixture);
    Scene& scene = world.Start();
    world.Frames(1);
    MeshBatches kept;
    Build(kept, scene);
    // `kept` lives through the whole chain while `first` is new for each entry. A failure names
    // the latest change, but its cause may be something kept from an earlier one.
    for (const Change& change : kChanges) {
        change.make(scene);
        world.Frames(1);
        Build(kept, scene);
        if (change.then) {
            change.then(scene);
            world.Frames(1);
            Build(kept, scene);
        }
        MeshBatches first;
        Build(first, scene);
        EXPECT_EQ(Difference(ListsOf(kept), ListsOf(first)), "") << "after: " << change.name;
    }

    // This copy keeps the material alive when the lamp goes, so the new lamp can have the very
    // same one.
    const std::shared_ptr<Material> stone = RendererOf(scene, "lamp").sharedMaterial;
    scene.Destroy(Named(scene, "lamp"));
    // There is no build at this point, so `kept` goes straight from the old lamp to the new and
    // has to tell them apart without ever seeing the scene lampless.
    world.Frames(1);
    AddMesh(scene, "lamp", Primitive::Box, {0.5f, 0.5f, 0.5f}, {-4, 3, 0}, stone);
    world.Frames(1);
    Build(kept, scene);
    MeshBatches first;
    Build(first, scene);
    EXPECT_EQ(Difference(ListsOf(kept), ListsOf(first)), "") << "a new lamp in place of the old";
}

// Where see-through meshes are as far as each other, they are drawn in the renderers' order, and a
// capsule's pieces tube first, then its caps.
TEST(MeshBatches, DrawSeeThroughMeshesAtOneDepthInTheirOrder) {
    TestWorld world([](Scene& scene) {
        BuildFixture(scene);
        const std::shared_ptr<Material> glass = RendererOf(scene, "near glass").sharedMaterial;
        // At x = -1 and z = 4 it mirrors the tube at x = 1 about the camera's x of 0, at the same
        // height, so the two are equally far away. Being made later, it comes later in the
        // renderers' order.
        AddMesh(scene, "beside", Primitive::Box, {1, 1, 1}, {-1, 1, 4}, glass);
    });
    Scene& scene = world.Start();
    world.Frames(1);
    MeshBatches batches;
    Build(batches, scene);
    using engine::window::MeshPiece;
    std::vector<MeshPiece> pieces;
    // Writes out one piece per instance, so the check does not depend on grouping: the two boxes
    // at the end read the same as one run of two or as two runs of one.
    for (const MeshRun& run : batches.seeThroughRuns()) pieces.insert(pieces.end(), run.count, run.piece);
    // The camera is at z = -12, so the distances along z are 21 for far glass, 16 for the tube and
    // the box beside it, and 10 for near glass.
    const std::vector<MeshPiece> farToNear = {
        MeshPiece::CoarseSphere,    MeshPiece::Tube, MeshPiece::UpperHalfSphere,
        MeshPiece::LowerHalfSphere, MeshPiece::Box,  MeshPiece::Box};
    EXPECT_EQ(pieces, farToNear) << "far glass, glass tube, then the box beside it at its depth, near glass";
}

// Shader names made on the fly, more than the batches keep the meaning of: when they forget, two
// meshes that swap a lit and an unlit shader still show the swap, however many names came before.
TEST(MeshBatches, KeepEachLookThroughManyShaderNames) {
    // Each world has one more name than the last, so the point where the batches forget falls at a
    // different place relative to the swapped meshes.
    for (int names = 56; names <= 72; ++names) {
        TestWorld world([names](Scene& scene) {
            GameObject& eye = scene.CreateObject("Main Camera");
            eye.SetTag("MainCamera");
            eye.SetPosition({0, 0, -20});
            for (int k = 0; k < names; ++k) {
                auto material = std::make_shared<Material>();
                material->shader = "Lit " + std::to_string(k);
                AddMesh(scene, "tile", Primitive::Box, {0.2f, 0.2f, 0.2f},
                        {0.3f * static_cast<float>(k) - 10, 0, 0}, material);
            }
            AddMesh(scene, "lit", Primitive::Box, {1, 1, 1}, {-1, 2, 0}, std::make_shared<Material>());
            auto unlit = std::make_shared<Material>();
            unlit->shader = "Unlit x";
            AddMesh(scene, "unlit", Primitive::Box, {1, 1, 1}, {1, 2, 0}, unlit);
            eye.AddComponent<engine::Camera>();
        });
        Scene& scene = world.Start();
        world.Frames(1);
        MeshBatches kept;
        Build(kept, scene);
        // A name not seen before, arriving in the same build as the swap, so that build has to
        // take in a new name while it notices the swap. Any of the tiles will do.
        RendererOf(scene, "tile").sharedMaterial->shader = "Lit again";
        // Swaps only the text inside the two materials. Renderers and material pointers stay the
        // same, so the change can be noticed only by reading the shader names again.
        std::swap(RendererOf(scene, "lit").sharedMaterial->shader,
                  RendererOf(scene, "unlit").sharedMaterial->shader);
        Build(kept, scene);
        MeshBatches first;
        Build(first, scene);
        EXPECT_EQ(Difference(ListsOf(kept), ListsOf(first)), "") << names << " names before";
    }
}

// Many renderers come and go, some coming back at the end of the enabled list: the lists keep the
// renderers' order through the holes left behind and their closing.
TEST(MeshBatches, KeepTheirOrderAsRenderersComeAndGo) {
    constexpr int kPebbles = 200;
    TestWorld world([](Scene& scene) {
        BuildFixture(scene);
        for (int k = 0; k < kPebbles; ++k) {
            // Rows of 20: pebble 47 lands at x = 7 - 10 = -3 and z = 47 / 20 = 2 by whole-number
            // division.
            AddMesh(scene, "pebble", Primitive::Sphere, {0.2f, 0.2f, 0.2f},
                    {static_cast<float>(k % 20) - 10.0f, 0, static_cast<float>(k / 20)},
                    RendererOf(scene, "crate").sharedMaterial);
        }
    });
    Scene& scene = world.Start();
    world.Frames(1);
    std::vector<GameObject*> pebbles;
    for (engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
        if (renderer->gameObject().name() == "pebble") pebbles.push_back(&renderer->gameObject());
    }
    ASSERT_EQ(pebbles.size(), static_cast<std::size_t>(kPebbles));

    struct Round {
        const char* name;
        // Takes the pointer by reference so that a round which destroys a pebble can null its
        // slot. The others keep their index, and `k` means the same pebble in every round.
        std::function<void(std::size_t, GameObject*&)> apply;
    };
    const Round rounds[] = {
        {"every third destroyed",
         [&scene](std::size_t k, GameObject*& pebble) {
             // Removes 67 of the 200 and leaves 133, with holes spread evenly through the list.
             if (k % 3 != 0) return;
             scene.Destroy(*pebble);
             pebble = nullptr;
         }},
        {"every other deactivated",
         [](std::size_t k, GameObject*& pebble) { pebble->SetActive(k % 2 != 0); }},
        {"those activated again", [](std::size_t, GameObject*& pebble) { pebble->SetActive(true); }},
        {"most of the rest destroyed",
         [&scene](std::size_t k, GameObject*& pebble) {
             // Spares the multiples of 7 that the first round left, 19 pebbles, so 114 go at once
             // and the lists shrink sharply.
             if (k % 7 == 0) return;
             scene.Destroy(*pebble);
             pebble = nullptr;
         }},
    };
    MeshBatches kept;
    Build(kept, scene);
    for (const Round& round : rounds) {
        for (std::size_t k = 0; k < pebbles.size(); ++k) {
            if (pebbles[k]) round.apply(k, pebbles[k]);
        }
        // One frame and one build for the whole round, so `kept` meets all of its removals or
        // returns together.
        world.Frames(1);
        Build(kept, scene);
        MeshBatches first;
        Build(first, scene);
        EXPECT_EQ(Difference(ListsOf(kept), ListsOf(first)), "") << "after: " << round.name;
    }
}

}  // namespace
