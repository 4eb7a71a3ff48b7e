/*
 * Sorts collision objects by whether their layer collides with itself: those that do go into
 * Bullet's own tree broadphase, the others into one tree per layer held here. Both kinds put their
 * pairs in the pair cache of the inner broadphase, so the dispatcher sees a single list. Pairs are
 * added through Meet when a proxy is created or its leaf changes, and those that have parted are
 * removed later, in calculateOverlappingPairs. Ray and box queries ask the inner broadphase first
 * and then the trees that hold objects.
 */
#include "engine/physics/layered_broadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

namespace {

// Pairs one fixed proxy with each leaf a tree walk reports. Bullet's hashed pair cache hands back
// the existing pair when the same two are added again, so meeting a neighbour repeatedly makes no
// duplicates.
struct PairWith : btDbvt::ICollide {
    PairWith(btOverlappingPairCache& cache, btDbvtProxy& proxy) : cache(cache), proxy(proxy) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other != &proxy) cache.addOverlappingPair(&proxy, other);
    }
    btOverlappingPairCache& cache;
    btDbvtProxy& proxy;
};

// Hands each leaf the ray reaches to the caller's callback. The result of process is not used, so
// a callback cannot end the walk early.
struct RayVisit : btDbvt::ICollide {
    explicit RayVisit(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct BoxVisit : btDbvt::ICollide {
    explicit BoxVisit(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

// Room round a box of the crowd, a quarter of its smallest side, so that a body that jostles in place
// keeps its leaf.
btScalar ApartMargin(const btVector3& aabbMin, const btVector3& aabbMax) {
    const btVector3 size = aabbMax - aabbMin;
    // A box of 0.8 by 0.8 by 1.8 gets a margin of 0.2. A very thin box would get almost none, so
    // Bullet's own margin is the least.
    return btMax(btScalar(gDbvtMargin), btScalar(0.25) * size[size.minAxis()]);
}

// Compares exactly, because the question is whether a leaf was rewritten at all, not whether two
// boxes are close.
bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

}  // namespace

LayeredBroadphase::LayeredBroadphase(const LayerMatrix& layers, float velocityPrediction)
    : layers_(layers), prediction_(velocityPrediction) {
    shared_.setVelocityPrediction(velocityPrediction);
    // Bullet's default starts each reinsertion at the root; a value of zero or more climbs that
    // many parents from the old place instead.
    for (btDbvt& tree : apart_) tree.m_lkhd = kReinsertLevels;
}

LayeredBroadphase::~LayeredBroadphase() {
    struct Release : btDbvt::ICollide {
        // A tree frees its nodes but not the data they point to, so the proxies made in
        // createProxy are deleted here, as the type they were created with.
        void Process(const btDbvtNode* leaf) override { delete static_cast<ApartProxy*>(leaf->data); }
    } release;
    for (btDbvt& tree : apart_) {
        // enumLeaves reads the node it is given, so an empty tree must be passed over.
        if (tree.m_root) btDbvt::enumLeaves(tree.m_root, release);
    }
}

int LayeredBroadphase::LayerOf(const void* userPtr) {
    const int layer = static_cast<const btCollisionObject*>(userPtr)->getUserIndex();
    // Bullet's default user index is -1, so an object that was never given a layer counts as layer
    // 0; an index past the end counts as the last layer.
    return layer < 0 ? 0 : layer >= GameObject::kLayerCount ? GameObject::kLayerCount - 1 : layer;
}

int LayeredBroadphase::ApartCount() const {
    int count = 0;
    for (const btDbvt& tree : apart_) count += tree.m_leaves;
    return count;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    const int layer = LayerOf(userPtr);
    if (layers_.Collide(layer, layer)) {
        auto* proxy = static_cast<btDbvtProxy*>(shared_.createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        // The inner broadphase has already paired the proxy with its own objects, so only the
        // apart trees are left to search.
        if (apartLayers_ != 0) Meet(proxy, layer);
        return proxy;
    }
    auto* proxy = new ApartProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // Bullet uses stage as a list index, which is never negative, so this value tells the two
    // kinds of proxy apart in IsApart.
    proxy->stage = kApartStage;
    proxy->layer = layer;
    // Ids from the one counter: the pair cache orders and hashes pairs by them.
    proxy->m_uniqueId = ++shared_.m_gid;
    // The leaf must exist before Meet runs, since the search uses the leaf's volume.
    proxy->leaf = apart_[layer].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    // One bit per layer: layer 3 sets the value 8. Layer numbers must therefore stay below 32.
    apartLayers_ |= std::uint32_t{1} << layer;
    Meet(proxy, layer);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!IsApart(proxy)) {
        shared_.destroyProxy(proxy, dispatcher);
        return;
    }
    auto* apart = static_cast<ApartProxy*>(proxy);
    btDbvt& tree = apart_[apart->layer];
    tree.remove(apart->leaf);
    // The bit goes with the last leaf, so that Meet skips the tree and a world without apart
    // objects takes the short paths again.
    if (tree.m_leaves == 0) apartLayers_ &= ~(std::uint32_t{1} << apart->layer);
    // The cached pairs point to the proxy, so they must go before it is deleted.
    getOverlappingPairCache()->removeOverlappingPairsContainingProxy(apart, dispatcher);
    delete apart;
}

// An apart object's box grows ahead of its motion as the shared broadphase grows a moving one's, so
// that a steady walker goes back into its tree every few steps rather than every step.
void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    if (!IsApart(proxy)) {
        auto* shared = static_cast<btDbvtProxy*>(proxy);
        if (apartLayers_ == 0) {
            shared_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
            return;
        }
        // A copy, not a reference: the call below may rewrite the leaf or replace it with a node
        // in the other set. An unchanged volume means that no new neighbour can have come in
        // reach.
        const btDbvtVolume before = shared->leaf->volume;
        shared_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
        if (!SameVolume(before, shared->leaf->volume)) {
            Meet(shared, LayerOf(shared->m_clientObject));
            moved_ = true;
        }
        return;
    }
    auto* apart = static_cast<ApartProxy*>(proxy);
    btDbvt& tree = apart_[apart->layer];
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool changed = true;
    // A box that still touches its old leaf is taken as moving and gets room ahead. One that has
    // jumped clear of it gets a tight leaf, as its jump says nothing about where it goes next.
    if (Intersect(apart->leaf->volume, box)) {
        const btVector3 delta = aabbMin - apart->m_aabbMin;
        // Half the former size times the prediction, signed by the direction of motion: a box 2
        // wide with a prediction of 0.1 that moves to the left grows 0.1 to the left.
        btVector3 ahead = (apart->m_aabbMax - apart->m_aabbMin) / 2 * prediction_;
        for (int axis = 0; axis < 3; ++axis) {
            if (delta[axis] < 0) ahead[axis] = -ahead[axis];
        }
        // Returns false and leaves the tree alone while the new box lies inside the grown leaf.
        // The pairs were found with that leaf, so they still hold.
        changed = tree.update(apart->leaf, box, ahead, ApartMargin(aabbMin, aabbMax));
    } else {
        tree.update(apart->leaf, box);
    }
    // The exact box is kept beside the grown leaf; getAabb returns it, and the next delta is
    // measured from it.
    apart->m_aabbMin = aabbMin;
    apart->m_aabbMax = aabbMax;
    if (changed) {
        Meet(apart, apart->layer);
        moved_ = true;
    }
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::Meet(btDbvtProxy* proxy, int layer) {
    // Shared objects skip these two sets because the inner broadphase pairs them with one another
    // itself.
    if (IsApart(proxy)) {
        MeetTree(shared_.m_sets[btDbvtBroadphase::DYNAMIC_SET], proxy);
        MeetTree(shared_.m_sets[btDbvtBroadphase::FIXED_SET], proxy);
    }
    for (int other = 0; other < GameObject::kLayerCount; ++other) {
        const bool filled = ((apartLayers_ >> other) & 1u) != 0;
        // With trees filled for layers 2 and 3, an object of layer 2 searches only the tree of
        // layer 3, and that only if the matrix lets them meet.
        if (filled && other != layer && layers_.Collide(layer, other)) MeetTree(apart_[other], proxy);
    }
}

void LayeredBroadphase::MeetTree(const btDbvt& tree, btDbvtProxy* proxy) {
    PairWith pairWith(*getOverlappingPairCache(), *proxy);
    // Searches with the grown leaf volume, the same one DropParted tests, so a pair is not added
    // by one measure and dropped by another.
    tree.collideTVNoStackAlloc(tree.m_root, proxy->leaf->volume, stack_, pairWith);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    shared_.calculateOverlappingPairs(dispatcher);
    if (apartLayers_ == 0) return;
    // A little of each tree is rebalanced every step, as the shared broadphase does with its own.
    for (btDbvt& tree : apart_) {
        // Whole-number division, with at least one pass: 250 leaves at an update rate of 10 get 26
        // passes.
        if (tree.m_leaves > 0) tree.optimizeIncremental(1 + (tree.m_leaves * shared_.m_dupdates) / 100);
    }
    // The scan goes through the whole pair list, so it is made only after some leaf has changed.
    if (moved_) DropParted(dispatcher);
    moved_ = false;
}

// Looks only at pairs with an apart object in them and leaves the rest to the inner broadphase.
void LayeredBroadphase::DropParted(btDispatcher* dispatcher) {
    btOverlappingPairCache& cache = *getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<btDbvtProxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pairs[i].m_pProxy1);
        // Removal moves the last pair into this place, which is looked at next.
        if ((IsApart(a) || IsApart(b)) && !Intersect(a->leaf->volume, b->leaf->volume)) {
            cache.removeOverlappingPair(a, b, dispatcher);
        } else {
            ++i;
        }
    }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    shared_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    RayVisit visit(callback);
    for (const btDbvt& tree : apart_) {
        if (tree.m_leaves == 0) continue;
        // The callback must already hold the inverse direction, signs and length of the ray. The
        // length is read again for each tree, while the node stack is reused to spare allocations.
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                             callback.m_lambda_max, aabbMin, aabbMax, rayStack_, visit);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    shared_.aabbTest(aabbMin, aabbMax, callback);
    BoxVisit visit(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const btDbvt& tree : apart_) {
        // Leaves are grown boxes, so the callback may be given an object whose exact box lies just
        // outside the one asked for.
        if (tree.m_leaves > 0) tree.collideTVNoStackAlloc(tree.m_root, box, stack_, visit);
    }
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    shared_.getBroadphaseAabb(aabbMin, aabbMax);
    for (const btDbvt& tree : apart_) {
        if (!tree.m_root) continue;
        aabbMin.setMin(tree.m_root->volume.Mins());
        aabbMax.setMax(tree.m_root->volume.Maxs());
    }
}

// The shared broadphase starts afresh only in an empty world, so that no two objects share an id.
void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet's reset sets the id counter back to zero, and apart proxies draw their ids from that
    // counter too.
    if (apartLayers_ == 0) shared_.resetPool(dispatcher);
}

}  // namespace engine
