/*
 * Builds small scenes in a TestWorld and checks the life of objects and components: references
 * emptying on destruction, cloning, activation, lookups, transforms and hook masks. A test fills
 * its scene in a lambda given to TestWorld, calls Start, then acts, running frames where the
 * effect waits for one, as destruction does. Marker counts its own callbacks, Holder carries
 * references for cloning to redirect, and LastWords makes references during destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "engine_fixture.h"

namespace {

// Counts its callbacks, so a test can tell that one ran exactly once, not merely that it ran. In
// lookups, value tells one instance from another.
class Marker : public engine::Component {
public:
    int value = 0;
    int created = 0;
    int enabled = 0;
    int disabled = 0;
    void OnCreate() override { created += 1; }
    void OnEnable() override { enabled += 1; }
    void OnDisable() override { disabled += 1; }
};

// Overrides no callback, which gives the hook test a component with an empty mask.
class Other : public engine::Component {};

// A template whose fields lead to its own parts, as an editor would set them.
class Holder : public engine::Component {
public:
    // Leads to a component on the same object, so cloning has to redirect it to the clone's own
    // sprite.
    engine::Ref<engine::SpriteRenderer> ownSprite;
    engine::Ref<engine::GameObject> child;
    // Leads out of the template, so a clone keeps the same target.
    engine::Ref<engine::GameObject> outside;
    // References inside a vector have to be redirected just like plain fields.
    std::vector<engine::Ref<Marker>> markers;
};

// Refers to its own object and to itself only as it goes: the first references to them are made
// while they are being destroyed.
class LastWords : public engine::Component {
public:
    // The list belongs to the test, not to the component, so the references can be read after the
    // component is gone.
    explicit LastWords(std::vector<engine::RefBase>& heard) : heard_(&heard) {}
    void OnDestroy() override {
        heard_->push_back(engine::Ref<engine::GameObject>(gameObject()));
        heard_->push_back(engine::Ref<LastWords>(this));
    }

private:
    std::vector<engine::RefBase>* heard_;
};

}  // namespace

TEST(Objects, AReferenceFirstMadeAsItsTargetIsDestroyedReadsEmptyOnceItIsGone) {
    // Declared before the world so that it is destroyed after it: LastWords writes into it through
    // a pointer.
    std::vector<engine::RefBase> heard;
    TestWorld world(
        [&](engine::Scene& scene) { scene.CreateObject("speaker").AddComponent<LastWords>(heard); });
    world.Start();
    world.scene().Destroy(*world.scene().Find("speaker"));
    world.Frames(1);
    // Both references must have been made, or the loop below would pass without checking anything.
    ASSERT_EQ(heard.size(), 2u);
    for (const engine::RefBase& ref : heard) EXPECT_EQ(ref.GetObject(), nullptr);
}

TEST(Objects, AReferenceReadsEmptyOnceItsTargetIsDestroyed) {
    TestWorld world([](engine::Scene& scene) {
        auto& target = scene.CreateObject("target");
        target.AddComponent<Marker>();
        scene.CreateObject("child", &target);
    });
    world.Start();
    // References to the object, its component and its child are taken beforehand; the one Destroy
    // call has to empty all three.
    engine::Ref<engine::GameObject> object = world.scene().Find("target");
    engine::Ref<Marker> marker = object->GetComponent<Marker>();
    engine::Ref<engine::GameObject> child = world.scene().Find("child");
    world.scene().Destroy(*object);
    EXPECT_TRUE(object) << "still there until the pass ends";
    world.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_EQ(object.Get(), nullptr);
}

TEST(Objects, DelayedDestroyWaitsScaledSeconds) {
    TestWorld world([](engine::Scene& scene) { scene.CreateObject("effect"); });
    world.Start();
    engine::Ref<engine::GameObject> effect = world.scene().Find("effect");
    world.scene().Destroy(*effect, 2.0f);
    // The scale changes after the delay is set, so the wait has to follow scaled time as it
    // passes. Turned into real seconds at once, it would end after 2 s, within the first 200
    // frames.
    world.time().timeScale = 0.5f;
    world.Frames(200);  // 3.33 s real, 1.67 s scaled
    EXPECT_TRUE(effect);
    // 260 frames in all are 4.33 s real and 2.17 s scaled, past the 2 s delay.
    world.Frames(60);
    EXPECT_FALSE(effect);
}

TEST(Objects, ClonesAreIndependentAndTheirOwnReferencesLeadToTheirOwnParts) {
    engine::GameObject* prefab = nullptr;
    TestWorld world([&](engine::Scene& scene) {
        auto& outside = scene.CreateObject("outside");
        prefab = &scene.CreateTemplate("prefab");
        prefab->SetTag("enemy");
        auto& holder = prefab->AddComponent<Holder>();
        holder.ownSprite = prefab->AddComponent<engine::SpriteRenderer>();
        auto& child = scene.CreateObject("part", prefab);
        child.SetLocalPosition({1, 0, 0});
        holder.child = child;
        holder.outside = outside;
        holder.markers.push_back(child.AddComponent<Marker>());
    });
    world.Start();
    engine::Scene& scene = world.scene();
    EXPECT_EQ(scene.Find("prefab"), nullptr) << "a template is not in the scene";
    EXPECT_EQ(scene.FindObjectOfType<Holder>(true), nullptr) << "nor are its components";
    EXPECT_EQ(prefab->GetComponent<Holder>()->markers[0]->created, 0) << "a template never runs";

    auto& first = scene.Instantiate(*prefab, {5, 0, 0}, engine::Quaternion::Euler(0, 0, 90));
    auto& second = scene.Instantiate(*prefab, {-5, 0, 0}, engine::Quaternion::Identity());
    // A reference still leading to the template or to the other clone would fail the comparison
    // with this clone's own part.
    for (engine::GameObject* clone : {&first, &second}) {
        auto* holder = clone->GetComponent<Holder>();
        EXPECT_EQ(clone->tag(), "enemy");
        EXPECT_EQ(holder->ownSprite.Get(), clone->GetComponent<engine::SpriteRenderer>());
        EXPECT_EQ(holder->child.Get(), clone->children()[0]);
        EXPECT_EQ(holder->markers[0].Get(), clone->children()[0]->GetComponent<Marker>());
        EXPECT_EQ(holder->outside.Get(), scene.Find("outside")) << "references out of the template stay";
        EXPECT_EQ(holder->markers[0]->created, 1) << "a clone is set up when it is made";
    }
    // The part sits at 1, 0, 0 in its parent. Turned 90 degrees about z that offset becomes 0, 1,
    // 0, and the clone stands at 5, 0, 0, so the part lands at 5, 1, 0.
    EXPECT_NEAR(first.children()[0]->position().x, 5.0f, 1e-5);
    EXPECT_NEAR(first.children()[0]->position().y, 1.0f, 1e-5) << "the child turns with its parent";
    // Colouring one clone shows that components are copied, not shared with the other clone or the
    // template.
    first.GetComponent<engine::SpriteRenderer>()->color = engine::Color::Red();
    EXPECT_EQ(second.GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
    EXPECT_EQ(prefab->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}

TEST(Objects, AnInactiveCloneIsSetUpWhenFirstActivated) {
    engine::GameObject* original = nullptr;
    TestWorld world([&](engine::Scene& scene) {
        // An ordinary object of the scene, not a template; the clone takes over its inactive
        // state.
        original = &scene.CreateObject("enemyPrefab");
        original->AddComponent<Marker>();
        original->SetActive(false);
    });
    world.Start();
    auto& clone = world.scene().Instantiate(*original);
    auto* marker = clone.GetComponent<Marker>();
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_EQ(marker->created, 0);
    // Activation runs OnCreate and OnEnable at once, with no frame in between.
    clone.SetActive(true);
    EXPECT_EQ(marker->created, 1);
    EXPECT_EQ(marker->enabled, 1);
    // Another round of off and on adds one OnDisable and one OnEnable, while OnCreate is not
    // repeated.
    clone.SetActive(false);
    clone.SetActive(true);
    EXPECT_EQ(marker->created, 1);
    EXPECT_EQ(marker->enabled, 2);
    EXPECT_EQ(marker->disabled, 1);
}

TEST(Objects, LookupsFollowTheHierarchyAndSkipInactiveObjects) {
    TestWorld world([](engine::Scene& scene) {
        auto& root = scene.CreateObject("root");
        root.AddComponent<Other>();
        auto& first = scene.CreateObject("first", &root);
        auto& hidden = scene.CreateObject("hidden", &first);
        hidden.AddComponent<Marker>().value = 1;
        hidden.SetActive(false);
        auto& second = scene.CreateObject("second", &root);
        second.AddComponent<Marker>().value = 2;
        auto& leaf = scene.CreateObject("leaf", &second);
        leaf.AddComponent<Marker>().value = 3;
    });
    engine::Scene& scene = world.Start();
    engine::GameObject& root = *scene.Find("root");
    // The search goes depth first: root and first have no marker and hidden is skipped, so second
    // gives 2. With inactive objects included, hidden is reached before second and gives 1.
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 2) << "inactive objects are skipped";
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->value, 1) << "unless asked for";
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->value, 2);
    // Counts the markers on second and leaf, leaving out the one on hidden.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(scene.Find("leaf")->GetComponentInParent<Marker>()->value, 3) << "the object itself first";
    EXPECT_NE(scene.Find("leaf")->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_NE(scene.FindIncludingInactive("hidden"), nullptr);
    // A bare name and a full path from the root reach the same object, though it lies two levels
    // down.
    EXPECT_EQ(scene.Find("root/second/leaf"), scene.Find("leaf"));
    EXPECT_EQ(scene.Find("leaf")->Path(), "root/second/leaf");
}

// Paths are matched whole, name by name: a path that merely ends like the object's, or has one
// name too many or too few, leads nowhere.
TEST(Objects, FindMatchesWholePathsOnly) {
    TestWorld world([](engine::Scene& scene) {
        auto& canvas = scene.CreateObject("canvas");
        auto& panel = scene.CreateObject("panel", &canvas);
        scene.CreateObject("button", &panel);
        // A sibling whose name ends in "panel", so comparing only the ends of names could confuse
        // the two.
        scene.CreateObject("xpanel", &canvas);
    });
    engine::Scene& scene = world.Start();
    struct Case {
        const char* path;
        const char* found;  // the path of the object found, or nullptr
    };
    const Case cases[] = {
        {"canvas/panel/button", "canvas/panel/button"},
        {"canvas/panel", "canvas/panel"},
        {"canvas/xpanel", "canvas/xpanel"},
        {"panel/button", nullptr},
        {"anvas/panel/button", nullptr},
        {"canvas/anel/button", nullptr},
        {"canvaspanel/button", nullptr},
        {"/canvas/panel/button", nullptr},
        {"canvas/panel/button/", nullptr},
        {"canvas//panel/button", nullptr},
        {"x/canvas/panel/button", nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = scene.Find(c.path);
        if (c.found) {
            // ASSERT leaves the test here, since Path() on the next line would go through a null
            // pointer.
            ASSERT_NE(object, nullptr) << c.path;
            EXPECT_EQ(object->Path(), c.found) << c.path;
        } else {
            EXPECT_EQ(object, nullptr) << c.path;
        }
    }
}

TEST(Objects, TransformsComposeThroughParents) {
    TestWorld world([](engine::Scene& scene) {
        auto& parent = scene.CreateObject("parent");
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 2});
        auto& child = scene.CreateObject("child", &parent);
        child.SetLocalPosition({1, 0, 0});
    });
    engine::Scene& scene = world.Start();
    engine::GameObject& child = *scene.Find("child");
    // The offset 1, 0, 0 is scaled by 2, turned 90 degrees to 0, 2, 0 and then moved by 10 along
    // x, giving 10, 2, 0.
    EXPECT_NEAR(child.position().x, 10.0f, 1e-5);
    EXPECT_NEAR(child.position().y, 2.0f, 1e-5);
    child.SetPosition({0, 0, 0});
    // The way back from world to local: 0 - 10 gives -10, 0; turned by -90 degrees it is 0, 10;
    // divided by the scale of 2 it is 0, 5.
    EXPECT_NEAR(child.localPosition().y, 5.0f, 1e-5);
    // The child has no turn of its own; the 90 degrees come from its parent.
    EXPECT_NEAR(child.eulerAngles().z, 90.0f, 1e-3);
    // The local values have to be worked out anew here. Kept as they were, 0, 5 with no turn would
    // become the world values and the child would jump.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.position().x, 0.0f, 1e-5) << "re-parenting keeps the world position";
    EXPECT_NEAR(child.eulerAngles().z, 90.0f, 1e-3);
}

TEST(Objects, HooksAComponentDoesNotOverrideAreNotCalled) {
    // The mask depends on the callbacks a type overrides: none gives 0, and TrailRenderer gives
    // the late-frame bit alone.
    EXPECT_EQ(engine::HooksOf<Other>(), 0u);
    EXPECT_EQ(engine::HooksOf<engine::TrailRenderer>(), engine::kHookLateFrame);
    engine::GameObject* prefab = nullptr;
    TestWorld world([&](engine::Scene& scene) {
        prefab = &scene.CreateTemplate("prefab");
        prefab->AddComponent<Other>();
    });
    world.Start();
    EXPECT_EQ(prefab->hooks(), 0u);
    // The object's mask has to take in a component added after Start, even on a template.
    prefab->AddComponent<engine::TrailRenderer>();
    EXPECT_EQ(prefab->hooks(), engine::kHookLateFrame) << "an object hears what any of its components hears";
    EXPECT_EQ(world.scene().Instantiate(*prefab).hooks(), engine::kHookLateFrame) << "and so does its clone";
}
