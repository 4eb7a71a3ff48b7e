#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/core/game_object.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

// Bullet's tree broadphase, in which the objects of a layer that does not meet itself never meet one
// another at all: each such layer (a crowd that meets only the ground, the walls and a blade, say)
// has a tree of its own, and a box that moves in it is looked up only among the objects of the layers
// it meets. Every other object is in one Bullet broadphase, as if the crowds were not there, so that
// a world without such layers pairs and orders its objects exactly as Bullet alone does.
//
// Each collision object keeps its layer as its user index, set before it enters the world; a layer
// change or a new layer matrix puts the object in the world again (Bullet makes its proxy anew).
class LayeredBroadphase : public btBroadphaseInterface {
public:
    LayeredBroadphase(const LayerMatrix& layers, float velocityPrediction);
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return shared_.getOverlappingPairCache(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override {
        return shared_.getOverlappingPairCache();
    }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

    // The objects kept apart, in the trees of the layers that do not meet themselves.
    int ApartCount() const;

private:
    // An object of a layer that does not meet itself, in its layer's tree.
    struct ApartProxy : btDbvtProxy {
        ApartProxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
            : btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask) {}
        int layer = 0;
    };
    static constexpr int kApartStage = -1;
    // A crowd's box that outgrows its place in the tree goes back in this many levels up from where
    // it was, not from the root: a walker stays near its neighbours, and the descent from the root
    // through a tree of thousands was most of the crowd's broadphase.
    static constexpr int kReinsertLevels = 4;

    static bool IsApart(const btBroadphaseProxy* proxy) {
        return static_cast<const btDbvtProxy*>(proxy)->stage == kApartStage;
    }
    static int LayerOf(const void* userPtr);
    // Pairs the proxy with every object its box overlaps in the trees of the apart layers it meets,
    // and, for an apart one, in the shared broadphase.
    void Meet(btDbvtProxy* proxy, int layer);
    void MeetTree(const btDbvt& tree, btDbvtProxy* proxy);
    // Drops the pairs of apart objects whose boxes no longer overlap.
    void DropParted(btDispatcher* dispatcher);

    const LayerMatrix& layers_;
    float prediction_;
    btDbvtBroadphase shared_;
    std::array<btDbvt, GameObject::kLayerCount> apart_;
    std::uint32_t apartLayers_ = 0;  // the layers whose trees hold objects
    btNodeStack stack_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    bool moved_ = false;  // a box of an apart object, or one that meets them, changed in this step
};

}  // namespace engine
