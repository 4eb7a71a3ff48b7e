/*
 * Drives LayeredBroadphase with boxes on layers and checks which pairs it keeps, then puts it in a
 * btCollisionWorld and queries it. BoxWorld keeps each box beside its Bullet proxy, so the
 * broadphase's pairs can be compared with those of a brute-force search. Churn moves, removes and
 * adds boxes from a seeded generator and checks the pairs after every step. LayerCheck is the pair
 * cache's filter and counts what it refuses, which shows how many needless pairs a broadphase
 * brought up. The same seed puts a second broadphase through the same moves, so their counts can
 * be compared.
 */
#include "engine/physics/layered_broadphase.h"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kGround = 0;
constexpr int kCrowd = 8;
constexpr int kBlade = 9;
constexpr int kSwarm = 10;  // meets the crowd and the ground, not itself
constexpr int kLoner = 11;  // meets nothing but the ground

// The scene's choice of who meets whom, as a game sets it up.
LayerMatrix CrowdLayers() {
    LayerMatrix layers;
    // The loop only clears pairs, so a pair it leaves alone keeps what a new LayerMatrix says.
    // When other is kCrowd itself, the first line clears the crowd against itself.
    for (int other = 0; other < GameObject::kLayerCount; ++other) {
        if (other != kGround && other != kBlade) layers.Set(kCrowd, other, false);
        if (other != kGround && other != kCrowd) layers.Set(kSwarm, other, false);
        if (other != kGround) layers.Set(kLoner, other, false);
    }
    return layers;
}

// Lets pairs through by the layer matrix, as the physics world's filter does, and notes every pair
// the broadphase asks about.
class LayerCheck : public btOverlapFilterCallback {
public:
    explicit LayerCheck(const LayerMatrix& layers) : layers_(layers) {}
    // A proxy carries no layer of its own: it is read from the user index of the collision object
    // behind it. refusedWithinALayer counts a part of refused.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const int layerA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        const int layerB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        if (!layers_.Collide(layerA, layerB)) ++refused;
        if (layerA == layerB && !layers_.Collide(layerA, layerB)) ++refusedWithinALayer;
        return layers_.Collide(layerA, layerB);
    }
    mutable int refused = 0;
    mutable int refusedWithinALayer = 0;

private:
    const LayerMatrix& layers_;
};

struct Box {
    btVector3 min;
    btVector3 max;
};

bool Overlap(const Box& a, const Box& b) {
    for (int axis = 0; axis < 3; ++axis) {
        // One axis with a gap is enough to part two boxes. Faces that just meet count as
        // overlapping: a max of 0.5 against a min of 0.5 leaves no gap.
        if (a.max[axis] < b.min[axis] || b.max[axis] < a.min[axis]) return false;
    }
    return true;
}

// A world of boxes on layers, moved at random and paired by a broadphase.
class BoxWorld {
public:
    BoxWorld(std::unique_ptr<btBroadphaseInterface> broadphase, const LayerMatrix& layers)
        : broadphase_(std::move(broadphase)), check_(layers) {
        broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&check_);
    }
    ~BoxWorld() {
        // Proxies go while the dispatcher and the pair cache still exist, because removing a proxy
        // also removes its pairs through them.
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            broadphase_->destroyProxy(proxies_[i], &dispatcher_);
    }
    // The pair cache holds the address of check_ inside this object, so a BoxWorld must stay where
    // it was made.
    BoxWorld(const BoxWorld&) = delete;
    BoxWorld& operator=(const BoxWorld&) = delete;

    int Add(int layer, Box box) {
        auto object = std::make_unique<btCollisionObject>();
        // The layer goes in before the proxy is made, because the filter may read it as soon as
        // the proxy exists. Bullet's pair cache asks the filter callback instead of comparing the
        // group 1 and the mask -1 passed below.
        object->setUserIndex(layer);
        proxies_.push_back(broadphase_->createProxy(box.min, box.max, BOX_SHAPE_PROXYTYPE, object.get(), 1,
                                                    -1, &dispatcher_));
        objects_.push_back(std::move(object));
        boxes_.push_back(box);
        return static_cast<int>(boxes_.size()) - 1;
    }
    void Move(int index, Box box) {
        boxes_[index] = box;
        broadphase_->setAabb(proxies_[index], box.min, box.max, &dispatcher_);
    }
    // Later boxes move down by one index, so a caller with arrays of its own must erase the same
    // position. The proxy is destroyed before the object it points to.
    void Remove(int index) {
        broadphase_->destroyProxy(proxies_[index], &dispatcher_);
        proxies_.erase(proxies_.begin() + index);
        objects_.erase(objects_.begin() + index);
        boxes_.erase(boxes_.begin() + index);
    }
    void Step() { broadphase_->calculateOverlappingPairs(&dispatcher_); }

    // The pairs kept, by the objects' indices, in the cache's order.
    std::vector<std::pair<int, int>> PairsInOrder() const {
        std::vector<std::pair<int, int>> pairs;
        const btBroadphasePairArray& array =
            broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i)
            pairs.push_back({IndexOf(array[i].m_pProxy0), IndexOf(array[i].m_pProxy1)});
        return pairs;
    }
    // The same, lower index first.
    std::set<std::pair<int, int>> Pairs() const {
        std::set<std::pair<int, int>> pairs;
        // A pair may come as (7, 3); stored as (3, 7) it matches what Touching builds.
        for (const auto& [a, b] : PairsInOrder()) pairs.insert({std::min(a, b), std::max(a, b)});
        return pairs;
    }
    // The pairs whose boxes overlap and whose layers meet.
    std::set<std::pair<int, int>> Touching(const LayerMatrix& layers) const {
        std::set<std::pair<int, int>> pairs;
        for (int a = 0; a < Count(); ++a) {
            for (int b = a + 1; b < Count(); ++b) {
                if (Overlap(boxes_[a], boxes_[b]) && layers.Collide(LayerOf(a), LayerOf(b)))
                    pairs.insert({a, b});
            }
        }
        return pairs;
    }
    int Count() const { return static_cast<int>(boxes_.size()); }
    int LayerOf(int index) const { return objects_[index]->getUserIndex(); }
    const LayerCheck& check() const { return check_; }

private:
    int IndexOf(const btBroadphaseProxy* proxy) const {
        return static_cast<int>(std::find(proxies_.begin(), proxies_.end(), proxy) - proxies_.begin());
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    LayerCheck check_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btBroadphaseProxy*> proxies_;
    std::vector<Box> boxes_;
};

Box UnitBoxAt(btVector3 centre) {
    return {centre - btVector3(0.5f, 0.5f, 0.5f), centre + btVector3(0.5f, 0.5f, 0.5f)};
}

// A packed crowd and a swarm on a ground, a blade and a loner among them; every step each crowd,
// swarm and blade box walks a little, and now and then one jumps far or leaves and another comes.
void Churn(BoxWorld& world, int steps, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f);
    std::uniform_real_distribution<float> walk(-0.15f, 0.15f);
    auto somewhere = [&] { return btVector3(place(random), 0.5f, place(random)); };
    world.Add(kGround, {btVector3(-6, -1, -6), btVector3(6, 0.05f, 6)});
    world.Add(kGround, {btVector3(5.5f, -1, -6), btVector3(6, 4, 6)});  // a wall on one side
    world.Add(kLoner, UnitBoxAt(somewhere()));
    for (int i = 0; i < 40; ++i) world.Add(kCrowd, UnitBoxAt(somewhere()));
    for (int i = 0; i < 15; ++i) world.Add(kSwarm, UnitBoxAt(somewhere()));
    for (int i = 0; i < 3; ++i) world.Add(kBlade, UnitBoxAt(somewhere()));
    std::vector<btVector3> centres;
    // Drawn afresh, so the first Move takes each walking box from where it was added to an
    // unrelated place. Indices 0 to 2 get a centre too, which keeps both lists aligned.
    for (int i = 0; i < world.Count(); ++i) centres.push_back(somewhere());
    for (int step = 0; step < steps; ++step) {
        for (int i = 3; i < world.Count(); ++i) {
            centres[i] += btVector3(walk(random), 0, walk(random));
            if (random() % 50 == 0) centres[i] = somewhere();
            world.Move(i, UnitBoxAt(centres[i]));
        }
        if (step % 7 == 3) {
            // With 61 boxes this picks 3 to 60, so the grounds and the loner stay. The layer is
            // read before the removal, after which the index names another box or none; the
            // newcomer takes that layer and goes to the end of both lists, keeping the number of
            // boxes per layer.
            const int gone = 3 + static_cast<int>(random() % static_cast<unsigned>(world.Count() - 3));
            const int layer = world.LayerOf(gone);
            world.Remove(gone);
            centres.erase(centres.begin() + gone);
            world.Add(layer, UnitBoxAt(centres.emplace_back(somewhere())));
        }
        world.Step();
        const auto kept = world.Pairs();
        const auto touching = world.Touching(CrowdLayers());
        // kept may hold more than touching, since a broadphase may work with enlarged boxes, but
        // it must not lack one. std::includes needs sorted ranges, which the sets give.
        ASSERT_TRUE(std::includes(kept.begin(), kept.end(), touching.begin(), touching.end()))
            << "a touching pair is missing at step " << step;
        for (const auto& [a, b] : kept) {
            ASSERT_TRUE(CrowdLayers().Collide(world.LayerOf(a), world.LayerOf(b)))
                << "layers " << world.LayerOf(a) << " and " << world.LayerOf(b) << " paired at step " << step;
        }
    }
}

TEST(LayeredBroadphase, KeepsEveryTouchingPairOfLayersThatMeetAndNoOther) {
    const LayerMatrix layers = CrowdLayers();
    for (unsigned seed : {1u, 2u, 3u}) {
        BoxWorld world(std::make_unique<LayeredBroadphase>(layers, 2.0f), layers);
        Churn(world, 120, seed);
    }
}

// Bullet's broadphase asks the filter about the crowd's own pairs; this one never looks at them.
TEST(LayeredBroadphase, NeverConsidersTwoObjectsOfALayerThatDoesNotMeetItself) {
    const LayerMatrix layers = CrowdLayers();
    BoxWorld layered(std::make_unique<LayeredBroadphase>(layers, 2.0f), layers);
    Churn(layered, 60, 7);
    auto plainBroadphase = std::make_unique<btDbvtBroadphase>();
    plainBroadphase->setVelocityPrediction(2.0f);
    BoxWorld plain(std::move(plainBroadphase), layers);
    Churn(plain, 60, 7);

    // Shows that the moves do bring up pairs within a layer; without that, the zero below would
    // prove nothing.
    EXPECT_GT(plain.check().refusedWithinALayer, 0);
    EXPECT_EQ(layered.check().refusedWithinALayer, 0);
    // Pairs with the blades, which are looked up among the shared objects, are still refused by the
    // filter, but far fewer.
    EXPECT_LT(layered.check().refused, plain.check().refused / 4);
}

// Without crowds, the broadphase keeps the same pairs in the same order as Bullet's own.
TEST(LayeredBroadphase, WithoutLayersApartItPairsAsBulletDoes) {
    const LayerMatrix everyone;
    BoxWorld layered(std::make_unique<LayeredBroadphase>(everyone, 2.0f), everyone);
    auto plainBroadphase = std::make_unique<btDbvtBroadphase>();
    plainBroadphase->setVelocityPrediction(2.0f);
    BoxWorld plain(std::move(plainBroadphase), everyone);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    for (int i = 0; i < 30; ++i) {
        const Box box = UnitBoxAt(btVector3(place(random), 0.5f, place(random)));
        layered.Add(kCrowd, box);
        plain.Add(kCrowd, box);
    }
    for (int step = 0; step < 40; ++step) {
        for (int i = 0; i < 30; ++i) {
            const Box box = UnitBoxAt(btVector3(place(random), 0.5f, place(random)));
            layered.Move(i, box);
            plain.Move(i, box);
        }
        layered.Step();
        plain.Step();
        // Compares vectors, so the order of the pairs and which proxy comes first within one must
        // agree too.
        ASSERT_EQ(layered.PairsInOrder(), plain.PairsInOrder()) << "at step " << step;
    }
}

// Queries of the world still find the objects kept apart: a ray, and a box.
TEST(LayeredBroadphase, RaysAndBoxQueriesFindTheCrowd) {
    LayerMatrix layers = CrowdLayers();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    LayeredBroadphase broadphase(layers, 2.0f);
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape sphere(0.5f);
    btBoxShape ground(btVector3(10, 0.5f, 10));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto add = [&](btCollisionShape& shape, int layer, btVector3 at) {
        auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(&shape);
        object->setUserIndex(layer);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        return object.get();
    };
    // Half extents of 0.5 around a centre at -0.5 put the ground's top at 0, where the balls of
    // radius 0.5 at height 0.5 touch it.
    add(ground, kGround, btVector3(0, -0.5f, 0));
    std::vector<btCollisionObject*> crowd;
    // The balls stand at x = 0, 2, 4, 6 and 8, with gaps of 1 between them.
    for (int i = 0; i < 5; ++i) crowd.push_back(add(sphere, kCrowd, btVector3(2.0f * i, 0.5f, 0)));
    world.updateAabbs();
    ASSERT_EQ(broadphase.ApartCount(), 5);

    struct RayCase {
        btVector3 from, to;
        const btCollisionObject* expected;
    };
    // The first ray goes down at x = 4, where ball 2 stands. The third, at x = 1, passes between
    // ball 0, which ends at 0.5, and ball 1, which starts at 1.5.
    const RayCase rays[] = {
        {btVector3(4, 5, 0), btVector3(4, -5, 0), crowd[2]},          // down onto the middle ball
        {btVector3(-5, 0.5f, 0), btVector3(20, 0.5f, 0), crowd[0]},   // along the row: the first
        {btVector3(1, 5, 0), btVector3(1, -5, 0), objects[0].get()},  // between two: the ground
    };
    for (const RayCase& ray : rays) {
        btCollisionWorld::ClosestRayResultCallback hit(ray.from, ray.to);
        world.rayTest(ray.from, ray.to, hit);
        ASSERT_TRUE(hit.hasHit());
        EXPECT_EQ(hit.m_collisionObject, ray.expected);
    }

    struct Found : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            objects.insert(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
        std::set<const btCollisionObject*> objects;
    } found;
    // From 1.8 to 6.2 the box reaches balls 1 to 3; ball 0 ends at 0.5 and ball 4 starts at 7.5.
    // Its lower side at -0.2 is inside the ground.
    broadphase.aabbTest(btVector3(1.8f, -0.2f, -0.2f), btVector3(6.2f, 0.8f, 0.2f), found);
    EXPECT_EQ(found.objects,
              (std::set<const btCollisionObject*>{crowd[1], crowd[2], crowd[3], objects[0].get()}));

    // A ball taken out of the world is no longer found.
    world.removeCollisionObject(crowd[2]);
    btCollisionWorld::ClosestRayResultCallback hit(rays[0].from, rays[0].to);
    world.rayTest(rays[0].from, rays[0].to, hit);
    EXPECT_EQ(hit.m_collisionObject, objects[0].get());
    // objects is declared after world and so destroyed first; taking all of them out here keeps
    // the world from holding dead pointers.
    for (auto& object : objects) {
        if (object.get() != crowd[2]) world.removeCollisionObject(object.get());
    }
    EXPECT_EQ(broadphase.ApartCount(), 0);
}

}  // namespace
}  // namespace engine
