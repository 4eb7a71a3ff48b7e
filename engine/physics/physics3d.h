#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/vector3.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/physics/body_list.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/collision3d.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/placed_list.h"
#include "engine/physics/rigidbody3d.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
struct btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider3D;
class Rigidbody3D;
class Scene;

// The 3D physics world of a scene, on Bullet. Rigidbody3D and the 3D colliders put themselves in
// it; games read and set the gravity and choose which collision layers meet. A body meets others as
// one, on its own object's layer; a collider without a body, or a trigger, on its object's layer.
//
// Each physics step, in this order:
//   1. bodies and colliders whose objects code moved since the last step are teleported there
//      (a collider without a body that code moves becomes kinematic, so that it meets sleeping bodies)
//   2. bodies whose colliders changed get their shape, mass and centre of mass again
//   3. forces, torques and moves queued since the last step are applied
//   4. the world steps once with the step period
//   5. angular velocities are held to each body's maximum; the transforms of moving bodies follow them
//   6. contact reports, found by comparing the touching pairs with the last step's: ends of contacts
//      that a collider's leaving the world cut short, begins, stays, ends
//
// A report goes to the components (with the matching hook) of the collider's object and of its
// body's object when that is another one. Only pairs that someone listens to are tracked.
class Physics3D : public SceneSystem {
public:
    // The solver's passes over the contacts of a step. A ball meets a few things at most at once (the
    // ground and a stump, a bat), and the pack's crowds meet only the ground and walls: Bullet's ten
    // passes are for stacks, which no scene builds.
    static constexpr int kSolverIterations = 4;

    explicit Physics3D(Scene& scene);
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    // Colliders on an ignored pair of layers never touch nor trigger each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !layers_.Collide(layerA, layerB); }

    void Step(float period) override;
    void OnLayerChanged(GameObject& object) override;

private:
    friend class Collider3D;
    friend class Rigidbody3D;

    enum class ReportKind { Begin, Stay, End };

    // A touching pair of colliders, a before b, as a sees it.
    struct Pair {
        Collider3D* a = nullptr;
        Collider3D* b = nullptr;
        bool trigger = false;
        bool announced = false;  // its begin was delivered, so its end will be
        std::uint32_t serial = 0;
        Vector3 impulse;  // on a
        std::array<ContactPoint3D, 4> points;
        int pointCount = 0;
    };
    struct Ended {
        Ref<Collider3D> a;
        Ref<Collider3D> b;
        Ref<Rigidbody3D> bodyA;  // as they were when the pair ended: a leaving collider loses its body
        Ref<Rigidbody3D> bodyB;
        bool trigger = false;
    };
    struct Report {
        ReportKind kind = ReportKind::Begin;
        std::size_t pair = 0;  // index in the touching pairs, for begins and stays
        std::uint32_t serial = 0;
        Collider3D* a = nullptr;
        Collider3D* b = nullptr;
        Rigidbody3D* bodyA = nullptr;
        Rigidbody3D* bodyB = nullptr;
        bool trigger = false;
    };

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionShape& emptyShape() { return *emptyShape_; }
    float period() const { return period_; }

    // Registration by the components.
    void AddBody(Rigidbody3D& body);
    void RemoveBody(Rigidbody3D& body);
    void AddFollower(Collider3D& collider);
    void RemoveFollower(Collider3D& collider);
    void QueueWork(Rigidbody3D& body);
    void DropQueuedWork(Rigidbody3D& body);
    void MarkDirty(Rigidbody3D& body);
    void DropDirty(Rigidbody3D& body);
    // A collider leaves the world: its touching pairs end.
    void ForgetPairs(const Collider3D& collider);

    // Puts an object's new layer into effect: Bullet forgets its pairs and finds them again.
    void Refilter(btCollisionObject& object, int layer);

    // The step.
    bool AnythingAwake() const;
    void FollowTransforms();
    void RebuildDirtyBodies();
    void ApplyQueuedWork();
    void UpdateDamping(float period);
    void WriteTransforms();
    void CollectPairs();
    void AddPoint(Collider3D* first, Collider3D* second, bool trigger, const btManifoldPoint& point,
                  std::size_t manifoldStart);
    void CompareWithLastStep();
    void DeliverReports();
    void Deliver(const Report& report);
    Pair* FindPair(const Report& report);
    static Report ReportOn(ReportKind kind, std::size_t index, const Pair& pair);

    Scene* scene_;
    LayerMatrix layers_;  // before the broadphase, which reads it
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btOverlapFilterCallback> layerFilter_;  // once a pair of layers is ignored
    BodyList<Rigidbody3D, &Rigidbody3D::index_, &Rigidbody3D::depth_> bodies_;
    PlacedList<Collider3D, &Collider3D::followerIndex_> followers_;
    std::vector<Rigidbody3D*> queued_;
    std::vector<Rigidbody3D*> dirty_;
    std::vector<Pair> touching_;  // as of the last step, sorted
    std::vector<Pair> found_;     // being collected in this step
    std::vector<Pair> merged_;
    std::vector<Ended> departed_;
    std::vector<Report> reports_;
    std::vector<Report> endReports_;
    std::uint32_t nextSerial_ = 1;
    float period_ = 0.02f;
};

}  // namespace engine
