/*
 * Builds the course: AddCourse creates one pool and one line, then a row of blocks with two spots
 * each, and gives the spots a table of pattern builders. CourseSpot calls a builder when its
 * pattern is first picked, and from then on only the returned `arrange`, if there is one, to place
 * the pattern anew. The arrange functions capture nothing and find parts by name under the root,
 * so a name given in a builder must match the one its lambda looks up. Where `arrange` sets a
 * position, the one given while building is a placeholder.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/colliders2d.h"
#include "sniper/course.h"
#include "sniper/scene_parts.h"
#include "sniper/target_figure.h"

namespace sniper::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Random;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

namespace palette {
constexpr Color kUniform{0.36f, 0.42f, 0.26f};
constexpr Color kUniformDark{0.27f, 0.32f, 0.20f};
constexpr Color kHelmet{0.25f, 0.30f, 0.19f};
constexpr Color kSkin{0.84f, 0.58f, 0.42f};
constexpr Color kEye{0.15f, 0.12f, 0.12f};
constexpr Color kRifle{0.18f, 0.17f, 0.17f};
constexpr Color kConcrete{0.63f, 0.63f, 0.66f};
constexpr Color kConcreteDark{0.49f, 0.49f, 0.54f};
constexpr Color kBrick{0.64f, 0.43f, 0.35f};
constexpr Color kBrickDark{0.50f, 0.33f, 0.28f};
constexpr Color kOpening{0.16f, 0.12f, 0.13f};
constexpr Color kSandbag{0.80f, 0.71f, 0.52f};
constexpr Color kSandbagDark{0.68f, 0.59f, 0.42f};
constexpr Color kTank{0.40f, 0.46f, 0.29f};
constexpr Color kTankDark{0.29f, 0.34f, 0.21f};
constexpr Color kTrack{0.20f, 0.20f, 0.21f};
constexpr Color kBalloon{0.76f, 0.78f, 0.83f};
constexpr Color kBalloonDark{0.60f, 0.62f, 0.68f};
constexpr Color kCable{0.30f, 0.30f, 0.33f};
constexpr Color kCanopy{0.97f, 0.96f, 0.90f};
constexpr Color kCanopyStripe{0.92f, 0.47f, 0.22f};
constexpr Color kRock{0.47f, 0.40f, 0.35f};
constexpr Color kPointsHead{1.0f, 0.86f, 0.25f};
constexpr Color kPointsPlate{0.10f, 0.09f, 0.13f, 0.8f};
}  // namespace palette

// A soldier stands with its feet at its origin and faces the bullet (-x). Its body zone reaches from
// the neck down `bodyHeight`; the head sits on it.
constexpr float kNeck = 1.85f;
constexpr float kHeadRadius = 0.3f;
// The head's circle rests on the neck, its centre at 1.85 + 0.3 = 2.15. The arrange functions
// subtract this from the lane to get the height of the feet that brings a head level with the
// lane.
constexpr float kHeadY = kNeck + kHeadRadius;
constexpr float kStandingBody = 1.75f;
// In a hatch only the part from 1.30 to 1.85 above the feet counts as body; the rest of the
// soldier is inside the tank.
constexpr float kHatchBody = 0.55f;
constexpr float kSoldierHeight = kNeck + 2.0f * kHeadRadius;

constexpr float kPillarWidth = 1.6f;
constexpr float kWallWidth = 2.6f;
constexpr float kWallDepth = 12.0f;  // walls and pillars reach this far below their top (into the ground)
constexpr float kUpperWallHeight = 18.0f;
constexpr float kNarrowestWindow = 1.6f;  // what a window narrows to as the course keeps hardening

// A trigger reports an overlap without pushing back, so the bullet flies on through soldiers,
// walls and tanks, and what a touch means is left to the tags and parts.
template <class T>
T& AddTrigger(GameObject& object) {
    T& collider = object.AddComponent<T>();
    collider.SetTrigger(true);
    return collider;
}

// Adds one hit zone under the soldier. `tag` is also the object's name, and the part links back to
// the figure, so that body and head lead to the same TargetFigure. The collider is left to the
// caller, as the body takes a box and the head a circle.
GameObject& AddZone(Scene& scene, GameObject& soldier, TargetFigure& figure, const char* tag, Vector2 at,
                    int value) {
    GameObject& zone = AddObject(scene, tag, &soldier, at);
    zone.SetTag(tag);
    auto& part = zone.AddComponent<TargetPart>();
    part.figure = figure;
    part.value = value;
    return zone;
}

// Builds a soldier whose parts are all children of one object, so an arrange function moves him
// whole by that object alone. `bodyHeight` changes the body's hit zone and nothing that is drawn.
TargetFigure& AddSoldier(Scene& scene, GameObject& parent, Vector2 feet, float bodyHeight = kStandingBody) {
    GameObject& soldier = AddObject(scene, "soldier", &parent, feet);
    auto& figure = soldier.AddComponent<TargetFigure>();
    AddSprite(scene, soldier, "legBack", Shape2D::Rectangle, {0.24f, 0.9f}, {0.14f, 0.45f},
              palette::kUniformDark, order::kFigureBack);
    AddSprite(scene, soldier, "legFront", Shape2D::Rectangle, {0.24f, 0.9f}, {-0.14f, 0.45f},
              palette::kUniformDark, order::kFigure);
    AddSprite(scene, soldier, "torso", Shape2D::RoundedRectangle, {0.74f, 1.05f}, {0, 1.33f},
              palette::kUniform, order::kFigure);
    AddSprite(scene, soldier, "belt", Shape2D::Rectangle, {0.76f, 0.12f}, {0, 0.9f}, palette::kUniformDark,
              order::kFigure);
    AddSprite(scene, soldier, "rifle", Shape2D::Rectangle, {1.15f, 0.13f}, {-0.5f, 1.42f}, palette::kRifle,
              order::kFigureFront);
    AddSprite(scene, soldier, "hand", Shape2D::Circle, {0.22f, 0.22f}, {-0.32f, 1.38f}, palette::kSkin,
              order::kFigureFront);

    // A standing body of 1.75 is centred at 1.85 - 0.875 = 0.975 and spans 0.10 to 1.85, so it
    // meets the head's circle without overlapping it.
    GameObject& body = AddZone(scene, soldier, figure, "body", {0, kNeck - bodyHeight / 2.0f}, 50);
    AddTrigger<engine::BoxCollider2D>(body).SetSize({0.72f, bodyHeight});
    GameObject& head = AddZone(scene, soldier, figure, "head", {0, kHeadY}, 100);
    AddTrigger<engine::CircleCollider2D>(head).SetRadius(kHeadRadius);
    AddSprite(scene, head, "face", Shape2D::Circle, {0.58f, 0.58f}, {0, 0}, palette::kSkin, order::kFigure);
    AddSprite(scene, head, "eye", Shape2D::Circle, {0.09f, 0.09f}, {-0.16f, 0.02f}, palette::kEye,
              order::kFigureFront);
    AddSprite(scene, head, "helmet", Shape2D::Capsule, {0.72f, 0.3f}, {0.02f, 0.19f}, palette::kHelmet,
              order::kFigureFront);

    auto& points =
        AddObject(scene, "points", &soldier, {0, kSoldierHeight + 0.5f}).AddComponent<engine::WorldText>();
    points.height = 0.6f;
    points.color = palette::kPointsHead;
    figure.points = points;
    figure.pointsPlate = AddSprite(scene, points.gameObject(), "plate", Shape2D::Capsule, {2.2f, 0.9f},
                                   {0, 0}, palette::kPointsPlate, order::kPoints);
    return figure;
}

// A pattern is built when its spot first shows it, in the middle of play: inactive until laid out,
// so its parts wake up together, once the whole is built.
GameObject& AddPatternRoot(Scene& scene, GameObject& spot, const char* name, Vector2 at) {
    GameObject& root = AddObject(scene, name, &spot, at);
    root.SetActive(false);
    return root;
}

// A soldier in the open; sandbags in front of him now and then, more often as the course hardens.
CourseSpot::Pattern AddSoldierPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "soldierPattern", {0, kGroundTop});
    TargetFigure& figure = AddSoldier(scene, root, {0, 0});
    GameObject& sandbags = AddObject(scene, "sandbags", &root, {-1.05f, 0});
    sandbags.SetTag("barricade");
    auto& cover = AddTrigger<engine::BoxCollider2D>(sandbags);
    // The box stands on the ground and reaches 1.15 up, about the top of the third row of bags
    // (0.96 + 0.2). The head, from 1.85 up, stays clear above it.
    cover.SetSize({0.9f, 1.15f});
    cover.SetOffset({0, 0.575f});
    for (int row = 0; row < 3; ++row) {
        const float y = 0.2f + 0.38f * static_cast<float>(row);
        AddSprite(scene, sandbags, "bag", Shape2D::Capsule, {0.95f, 0.4f}, {0, y},
                  row % 2 == 0 ? palette::kSandbag : palette::kSandbagDark, order::kCover);
    }
    // Listing the soldier here is what makes Lay stand him up again each time the pattern is
    // shown.
    CourseSpot::Pattern pattern{root, {}, {figure}};
    pattern.arrange = [](GameObject& at, Random& random, float difficulty, float) {
        // The chance is 0.2 at the start and 0.7 at difficulty 1; as difficulty is not capped
        // here, the bags are there practically every time from 1.6 on. Both outcomes are set,
        // because the pattern is reused and still holds its last state.
        at.FindChild("sandbags")->SetActive(random.Value() < 0.2f + 0.5f * difficulty);
    };
    return pattern;
}

// A concrete pillar with a soldier on top, his head at the course's height.
CourseSpot::Pattern AddPillarPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "pillarPattern", {0, kGroundTop});
    GameObject& pillar = AddObject(scene, "pillar", &root, {0, 4.0f});
    pillar.SetTag("barricade");
    auto& block = AddTrigger<engine::BoxCollider2D>(pillar);
    block.SetSize({kPillarWidth, kWallDepth});
    // The pillar's origin is its top and the block hangs below it, so one height places both the
    // pillar and the soldier's feet. At the highest top, 8.0, its foot is still at -4.
    block.SetOffset({0, -kWallDepth / 2.0f});
    AddSprite(scene, pillar, "concrete", Shape2D::Rectangle, {kPillarWidth, kWallDepth},
              {0, -kWallDepth / 2.0f}, palette::kConcrete, order::kStructure);
    AddSprite(scene, pillar, "cap", Shape2D::Rectangle, {kPillarWidth + 0.3f, 0.35f}, {0, -0.17f},
              palette::kConcreteDark, order::kStructure);
    AddSprite(scene, pillar, "crack", Shape2D::Rectangle, {0.08f, 1.2f}, {0.3f, -1.5f},
              palette::kConcreteDark, order::kStructure, 20.0f);
    TargetFigure& figure = AddSoldier(scene, root, {0, 4.0f});
    CourseSpot::Pattern pattern{root, {}, {figure}};
    pattern.arrange = [](GameObject& at, Random& random, float, float lane) {
        // A lane of 5 with a shift of 0.2 gives a top of 3.05 and a head at 5.2. The lower limit
        // wins on low lanes: below 3.25 the top is 1.5 whatever the shift, which puts the head at
        // 3.65, above the lane.
        const float top = std::clamp(lane - kHeadY + random.Range(-0.4f, 0.4f), 1.5f, 8.0f);
        at.FindChild("pillar")->SetLocalPosition({0, top, 0});
        at.FindChild("soldier")->SetLocalPosition({0, top, 0});
    };
    return pattern;
}

// A tank wears the bullet down for as long as it stays inside; its commander looks out of the hatch.
CourseSpot::Pattern AddTankPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "tankPattern", {0, kGroundTop});
    // Raised by 0.4, his body zone spans 1.70 to 2.25 and his head begins at 2.25, clear of the
    // tank's outline, which ends at 1.95.
    TargetFigure& commander = AddSoldier(scene, root, {0.5f, 0.4f}, kHatchBody);
    GameObject& tank = AddObject(scene, "tank", &root, {0, 0});
    tank.SetTag("tank");
    // The outline follows hull and turret with sloped shoulders. The barrel's front part, out to x
    // -2.55, lies outside it and is only drawn.
    AddTrigger<engine::PolygonCollider2D>(tank).SetPoints(
        {{-1.8f, 0.1f}, {1.8f, 0.1f}, {1.8f, 1.3f}, {1.2f, 1.95f}, {-0.6f, 1.95f}, {-1.8f, 1.3f}});
    AddSprite(scene, tank, "tracks", Shape2D::Capsule, {3.9f, 0.6f}, {0, 0.32f}, palette::kTrack,
              order::kVehicle);
    for (float x : {-1.3f, -0.45f, 0.45f, 1.3f}) {
        AddSprite(scene, tank, "wheel", Shape2D::Circle, {0.36f, 0.36f}, {x, 0.32f}, palette::kTankDark,
                  order::kVehicle);
    }
    AddSprite(scene, tank, "hull", Shape2D::RoundedRectangle, {3.6f, 0.75f}, {0, 0.95f}, palette::kTank,
              order::kVehicle);
    AddSprite(scene, tank, "turret", Shape2D::RoundedRectangle, {1.9f, 0.65f}, {0.3f, 1.62f}, palette::kTank,
              order::kVehicle);
    AddSprite(scene, tank, "barrel", Shape2D::Rectangle, {2.0f, 0.18f}, {-1.55f, 1.66f}, palette::kTankDark,
              order::kVehicle);
    AddSprite(scene, tank, "star", Shape2D::Circle, {0.3f, 0.3f}, {0.5f, 0.95f}, palette::kTankDark,
              order::kVehicle);
    // With no arrange function the tank stays on the ground whatever the lane; Lay checks for the
    // empty function before calling it.
    return {root, {}, {commander}};
}

// A house with one window at the course's height: the walls above and below are barricades, so the
// way on leads through the window and the soldier in it.
CourseSpot::Pattern AddWindowPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "windowPattern", {0, kGroundTop});
    GameObject& opening = AddObject(scene, "opening", &root, {0, 4.0f});
    AddSprite(scene, opening, "dark", Shape2D::Rectangle, {kWallWidth - 0.4f, 1.0f}, {0, 0},
              palette::kOpening, order::kOpening);
    // The lower wall's origin is its top edge and the upper wall's its bottom edge, so the window
    // is exactly the space between the two origins and can be resized by moving the walls.
    GameObject& lower = AddObject(scene, "lowerWall", &root, {0, 2.0f});
    lower.SetTag("barricade");
    auto& lowerBlock = AddTrigger<engine::BoxCollider2D>(lower);
    lowerBlock.SetSize({kWallWidth, kWallDepth});
    lowerBlock.SetOffset({0, -kWallDepth / 2.0f});
    AddSprite(scene, lower, "bricks", Shape2D::Rectangle, {kWallWidth, kWallDepth}, {0, -kWallDepth / 2.0f},
              palette::kBrick, order::kStructure);
    AddSprite(scene, lower, "sill", Shape2D::Rectangle, {kWallWidth + 0.3f, 0.25f}, {0, -0.12f},
              palette::kBrickDark, order::kStructure);
    GameObject& upper = AddObject(scene, "upperWall", &root, {0, 5.5f});
    upper.SetTag("barricade");
    auto& upperBlock = AddTrigger<engine::BoxCollider2D>(upper);
    upperBlock.SetSize({kWallWidth, kUpperWallHeight});
    upperBlock.SetOffset({0, kUpperWallHeight / 2.0f});
    AddSprite(scene, upper, "bricks", Shape2D::Rectangle, {kWallWidth, kUpperWallHeight},
              {0, kUpperWallHeight / 2.0f}, palette::kBrick, order::kStructure);
    AddSprite(scene, upper, "lintel", Shape2D::Rectangle, {kWallWidth + 0.3f, 0.3f}, {0, 0.15f},
              palette::kBrickDark, order::kStructure);
    for (float y : {2.0f, 4.5f}) {
        AddSprite(scene, upper, "brickRow", Shape2D::Rectangle, {kWallWidth, 0.08f}, {0, y},
                  palette::kBrickDark, order::kStructure);
    }
    TargetFigure& figure = AddSoldier(scene, root, {0.25f, 2.0f});
    CourseSpot::Pattern pattern{root, {}, {figure}};
    pattern.arrange = [](GameObject& at, Random& random, float difficulty, float lane) {
        // Before the random extra the window is 3.6 high at the start, 2.8 at difficulty 1 and 1.6
        // from difficulty 2.5 on, where the floor takes over. The extra comes after the floor, so
        // it still varies the narrowest windows.
        const float gap = std::max(kNarrowestWindow, 3.6f - 0.8f * difficulty) + random.Range(0.0f, 0.3f);
        // A lane of 5 asks for a sill at 2.85. The limits keep 0.8 of wall below the window and
        // 0.8 between its top and the ceiling. std::clamp needs its bounds in order, so with gaps
        // up to 3.9 `kCeiling` must be at least 5.5.
        const float sill = std::clamp(lane - kHeadY, 0.8f, kCeiling - gap - 0.8f);
        at.FindChild("lowerWall")->SetLocalPosition({0, sill, 0});
        at.FindChild("upperWall")->SetLocalPosition({0, sill + gap, 0});
        at.FindChild("soldier")->SetLocalPosition({0.25f, sill, 0});
        GameObject& opening = *at.FindChild("opening");
        opening.SetLocalPosition({0, sill + gap / 2.0f, 0});
        // The dark sprite is resized to the gap and centred on it, so it fills the window from
        // sill to lintel without scaling its object.
        opening.GetComponentInChildren<engine::SpriteRenderer>(true)->size = {kWallWidth - 0.4f, gap};
    };
    return pattern;
}

// A soldier floating down under his parachute.
CourseSpot::Pattern AddParatrooperPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "paratrooperPattern", {0, 4.0f});
    TargetFigure& figure = AddSoldier(scene, root, {0, 0});
    AddSprite(scene, root, "canopy", Shape2D::Capsule, {2.9f, 1.1f}, {0, 3.75f}, palette::kCanopy,
              order::kFigure);
    AddSprite(scene, root, "stripe", Shape2D::Rectangle, {0.6f, 1.0f}, {0, 3.72f}, palette::kCanopyStripe,
              order::kFigure);
    for (float side : {-1.0f, 1.0f}) {
        AddSprite(scene, root, "line", Shape2D::Rectangle, {0.04f, 1.9f}, {0.65f * side, 2.45f},
                  palette::kCable, order::kFigureBack, -28.0f * side);
    }
    CourseSpot::Pattern pattern{root, {}, {figure}};
    pattern.arrange = [](GameObject& at, Random& random, float, float lane) {
        // The canopy's top is 4.3 above the feet, so the upper limit keeps it 0.3 below the
        // ceiling. On lanes below 4.15 the lower limit of 2.5 holds, and the head is then at 4.65.
        const float feet = std::clamp(lane - kHeadY + random.Range(-0.5f, 0.5f), 2.5f, kCeiling - 4.6f);
        // Moving the root carries soldier, canopy and lines together, so no part needs its own
        // placing.
        at.SetLocalPosition({random.Range(-1.0f, 1.0f), feet, 0});
    };
    return pattern;
}

// A barrage balloon across the course: round, and a barricade to steer around.
CourseSpot::Pattern AddBalloonPattern(Scene& scene, GameObject& spot) {
    GameObject& root = AddPatternRoot(scene, spot, "balloonPattern", {0, 6.0f});
    AddSprite(scene, root, "cable", Shape2D::Rectangle, {0.05f, 24.0f}, {0, -12.0f}, palette::kCable,
              order::kOpening);
    GameObject& balloon = AddObject(scene, "balloon", &root, {0, 0});
    balloon.SetTag("barricade");
    // Slightly smaller than the drawn envelope, whose radius is 1.05; the fins and the cable have
    // no collider.
    AddTrigger<engine::CircleCollider2D>(balloon).SetRadius(1.0f);
    AddSprite(scene, balloon, "envelope", Shape2D::Circle, {2.1f, 2.1f}, {0, 0}, palette::kBalloon,
              order::kBalloon);
    AddSprite(scene, balloon, "band", Shape2D::Rectangle, {2.05f, 0.18f}, {0, 0}, palette::kBalloonDark,
              order::kBalloon);
    AddSprite(scene, balloon, "finUp", Shape2D::Triangle, {0.7f, 0.8f}, {0.95f, 0.55f}, palette::kBalloonDark,
              order::kBalloon, -60.0f);
    AddSprite(scene, balloon, "finDown", Shape2D::Triangle, {0.7f, 0.8f}, {0.95f, -0.55f},
              palette::kBalloonDark, order::kBalloon, -120.0f);
    CourseSpot::Pattern pattern{root, {}, {}};
    pattern.arrange = [](GameObject& at, Random& random, float, float lane) {
        // The shift of up to 1.2 either way lets the balloon block the lane itself or leave it
        // open above or below. At the upper limit its collider ends 0.6 below the ceiling.
        const float y = std::clamp(lane + random.Range(-1.2f, 1.2f), 2.0f, kCeiling - 1.6f);
        at.SetLocalPosition({random.Range(-1.5f, 1.5f), y, 0});
    };
    return pattern;
}

// What each spot may show, with its weights on the easiest and on the hardest course.
constexpr std::array<CourseSpot::Kind, 6> kPatterns = {{
    {AddSoldierPattern, 3.0f, 1.6f},
    {AddPillarPattern, 2.0f, 2.0f},
    {AddTankPattern, 0.8f, 1.6f},
    {AddWindowPattern, 0.6f, 2.2f},
    {AddParatrooperPattern, 2.0f, 1.2f},
    {AddBalloonPattern, 0.4f, 1.6f},
}};

// The weight of showing nothing falls from 1.2 to 0.3. Against the table's sums of 8.8 and 10.2, a
// spot past its first blocks is empty 12% of the time at the start and about 3% at difficulty 1.
// The spot only views `kPatterns`, which must outlive it.
CourseSpot& AddSpot(Scene& scene, GameObject& block, const char* name, float x, int firstBlock) {
    GameObject& spotObject = AddObject(scene, name, &block, {x, 0});
    auto& spot = spotObject.AddComponent<CourseSpot>();
    spot.firstBlock = firstBlock;
    spot.emptyEasyWeight = 1.2f;
    spot.emptyHardWeight = 0.3f;
    spot.kinds = kPatterns;
    return spot;
}

// Rocks and craters on the ground, different from block to block.
void AddGroundDetail(Scene& scene, GameObject& block, int index, float width) {
    constexpr std::array<float, 5> kRockAt = {-0.38f, -0.12f, 0.07f, 0.29f, 0.44f};
    for (std::size_t i = 0; i < kRockAt.size(); ++i) {
        // Alternate places are skipped, so even blocks get two rocks and odd blocks three. The
        // sizes cycle through 0.4, 0.65 and 0.9: block 1 gets 0.65, 0.4 and 0.9. Nothing here is
        // random, and the rocks go along unchanged when the pool moves the block.
        if ((static_cast<int>(i) + index) % 2 == 0) continue;
        const float size = 0.4f + 0.25f * static_cast<float>((static_cast<int>(i) * 7 + index) % 3);
        AddSprite(scene, block, "rock", Shape2D::Circle, {size * 1.6f, size}, {kRockAt[i] * width, 0.05f},
                  palette::kRock, order::kCover);
    }
}

}  // namespace

// Creates the pool and the line on one object and shares the line among the blocks, so that their
// lanes form a single walk from `startHeight`. `tuning.blocks` must be at least 2, since
// Pooling::OnStart reads the second-to-last obstacle.
Pooling& AddCourse(Scene& scene, GameObject& bullet, const CourseTuning& tuning, float startHeight) {
    GameObject& course = AddObject(scene, "course", nullptr, {0, 0});
    auto& pooling = course.AddComponent<Pooling>();
    auto& line = course.AddComponent<CourseLine>();
    line.height = startHeight;
    pooling.player = bullet;
    pooling.obsjectSize = tuning.blockSize;
    pooling.yPos = kGroundTop;
    pooling.isParallaxing = false;
    // Spots a quarter block either side of the centre are evenly spaced across block borders: with
    // blocks of 20 they stand at 15, 25, 35, 45, always 10 apart.
    const float quarter = tuning.blockSize / 4.0f;
    for (int i = 0; i < tuning.blocks; ++i) {
        GameObject& object = AddObject(scene, "obstacle" + std::to_string(i), &course,
                                       {tuning.blockSize * static_cast<float>(i), kGroundTop});
        auto& block = object.AddComponent<CourseBlock>();
        block.blockSize = tuning.blockSize;
        block.rampBlocks = tuning.rampBlocks;
        block.line = line;
        AddEdges(scene, object, tuning.blockSize);
        AddGroundDetail(scene, object, i, tuning.blockSize);
        // With blocks of 20 the first spot that may show something is spotB of block 1, at x 25;
        // spotA follows from block 2, at x 35.
        block.spots = {AddSpot(scene, object, "spotA", -quarter, 2),
                       AddSpot(scene, object, "spotB", quarter, 1)};
        // Pushed in order of x, as Pooling takes the vector's order for the course's.
        pooling.obstacles.push_back(object);
    }
    return pooling;
}

}  // namespace sniper::parts
