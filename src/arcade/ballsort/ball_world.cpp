#include "arcade/ballsort/ball_world.h"

#include <cmath>

namespace ballsort {

namespace {

struct Size {
    float width, height;  // metres, before the window factors
};
// Full sizes of the walls by kind; a wall's picture is drawn at these times 30 design points.
constexpr Size kWallSizes[] = {{16, 0.5f},       {0.5f, 24},       {0.333f, 10.5f},
                               {7.667f, 0.333f}, {0.333f, 6.667f}, {0.333f, 7}};
constexpr Size kMovingWallSizes[] = {{16, 0.333f}, {0.333f, 26.667f}};
constexpr float kBallRadius = 0.6667f;  // metres before kx: a 40-point picture
constexpr int kKindOneMovesAlongX = 1;

// A ball starts at 4 to 8 metres per second on each axis, before the window factors.
constexpr int kLeastStartSpeed = 4;
constexpr int kStartSpeedSpread = 5;
// Balls slower than this along an axis are sped up by the push, every 10 s of the clock.
constexpr float kSlowSpeed = 2;
constexpr float kPushSpeed = 5;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr uint16 kBallsAndWalls = 0x0001;
constexpr int16 kBallGroup = -1;  // balls pass through one another

// Percent limits beyond which a door wall may go no further.
constexpr float kSidewaysLimitLow = -0.5f, kSidewaysLimitHigh = 1.5f;
constexpr float kUpDownLimitLow = -0.5f, kUpDownLimitHigh = 1.3f;
enum { kLeft, kRight, kUp, kDown };

b2Vec2 metres(Point p) {
    return {p.x / kPointsPerMetre, p.y / kPointsPerMetre};
}

// Walls and balls have density 1 and no friction, and all meet in one category.
b2FixtureDef fixtureOf(const b2Shape& shape, float restitution, int16 group) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.restitution = restitution;
    fixture.filter.categoryBits = kBallsAndWalls;
    fixture.filter.groupIndex = group;
    return fixture;
}

float pushed(float v, float by) {
    return v >= 0 ? v + by : v - by;
}

}  // namespace

BallWorld::BallWorld(float windowWidth, float windowHeight)
    : width_(windowWidth), height_(windowHeight), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
}

Rect BallWorld::field() const {
    return {0, 0, width_, height_ * 0.81f};
}

void BallWorld::build(int levelId, const Draw& draw) {
    addWall(2, at({0, 36}));
    addWall(2, at({100, 36}));
    addWall(1, at({50, 0}));
    addWall(1, at({50, 81}));
    const Level* lv = level(levelId);
    if (!lv) return;
    makeWallSence(*layout(lv->layout));
    for (const BallSpec& b : lv->balls) addBall(b.kind, at(b.start), draw);
}

void BallWorld::makeWallSence(const Layout& layout) {
    for (const AreaSpec& a : layout.areas) addColorBg(a);
    for (const WallSpec& w : layout.walls) addWall(w.kind, at(w.centre));
    for (const WallSpec& w : layout.movingWalls) addMoveWall(w.kind, at(w.centre));
}

void BallWorld::addColorBg(const AreaSpec& spec) {
    Point c = at(spec.centre);
    float halfW = width_ * spec.width / 200, halfH = height_ * spec.height / 200;
    areas_.push_back(
        {spec.kind, c, spec.width / 100, spec.height / 100, {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH}});
}

b2Body* BallWorld::addWallBody(Thing thing, int kind, Point p) {
    Size s = thing == Thing::wall ? kWallSizes[kind - 1] : kMovingWallSizes[kind - 1];
    b2BodyDef def;
    def.position = metres(p);
    b2Body* body = world_->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(s.width * kx() / 2, s.height * ky() / 2);
    b2FixtureDef fixture = fixtureOf(box, 0, 0);
    body->CreateFixture(&fixture);
    bodies_.push_back(body);
    pieces_.push_back({thing, kind});
    return body;
}

void BallWorld::addWall(int kind, Point p) {
    addWallBody(Thing::wall, kind, p);
}

void BallWorld::addMoveWall(int kind, Point p) {
    moving_.push_back({kind, addWallBody(Thing::movingWall, kind, p), p});
}

// Four draws, in this order: speed along x, speed along y, sign of x, sign of y (odd is positive).
void BallWorld::addBall(int kind, Point p, const Draw& draw) {
    float a = float(draw() % kStartSpeedSpread + kLeastStartSpeed);
    float b = float(draw() % kStartSpeedSpread + kLeastStartSpeed);
    float sx = draw() % 2 ? 1.f : -1.f;
    float sy = draw() % 2 ? 1.f : -1.f;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = metres(p);
    def.bullet = true;
    def.awake = true;
    def.allowSleep = true;
    def.linearVelocity = {sx * a * kx(), sy * b * ky()};
    b2Body* body = world_->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBallRadius * kx();
    b2FixtureDef fixture = fixtureOf(circle, 1, kBallGroup);  // bounces off walls lose no speed
    body->CreateFixture(&fixture);
    bodies_.push_back(body);
    pieces_.push_back({Thing::ball, kind});
    balls_.push_back({kind, body});
}

void BallWorld::step() {
    world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
}

Point BallWorld::position(std::size_t piece) const {
    b2Vec2 p = bodies_.at(piece)->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

float BallWorld::angleDegrees(std::size_t piece) const {
    return bodies_.at(piece)->GetAngle() * 180 / b2_pi;
}

Point BallWorld::ballAt(int i) const {
    b2Vec2 p = balls_.at(i).body->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

Point BallWorld::ballVelocity(int i) const {
    b2Vec2 v = balls_.at(i).body->GetLinearVelocity();
    return {v.x, v.y};
}

void BallWorld::setBallVelocity(int i, Point v) {
    balls_.at(i).body->SetLinearVelocity({v.x, v.y});
}

int BallWorld::sortedPairs() const {
    int count = 0;
    for (const Area& a : areas_)
        for (int i = 0; i < ballCount(); ++i)
            if (a.kind == ballKind(i) && a.box.holds(ballAt(i))) ++count;
    return count;
}

void BallWorld::pushSlowBalls() {
    for (int i = 0; i < ballCount(); ++i) {
        Point v = ballVelocity(i);
        if (std::fabs(v.x) < kSlowSpeed * kx())
            v.x = pushed(v.x, kPushSpeed * kx());
        else if (std::fabs(v.y) < kSlowSpeed * ky())
            v.y = pushed(v.y, kPushSpeed * ky());
        else
            continue;
        setBallVelocity(i, v);
    }
}

bool BallWorld::mayMove(const MovingWall& w, float d, const bool allowed[4]) const {
    if (w.kind == kKindOneMovesAlongX) return !((d < 0 && !allowed[kLeft]) || (d > 0 && !allowed[kRight]));
    return !((d < 0 && !allowed[kDown]) || (d > 0 && !allowed[kUp]));
}

// The limits are read before the step, so a step may carry a wall past one; from there it can only come back.
// A blocked wall stops the walls after it in this event as well.
void BallWorld::drag(float dx, float dy) {
    bool allowed[4] = {true, true, true, true};
    for (const MovingWall& w : moving_) {
        if (w.kind == kKindOneMovesAlongX) {
            if (w.at.x < kSidewaysLimitLow * width_)
                allowed[kLeft] = false;
            else if (w.at.x > kSidewaysLimitHigh * width_)
                allowed[kRight] = false;
        } else if (w.at.y < kUpDownLimitLow * height_) {
            allowed[kDown] = false;
        } else if (w.at.y > kUpDownLimitHigh * height_) {
            allowed[kUp] = false;
        }
    }
    for (MovingWall& w : moving_) {
        bool sideways = w.kind == kKindOneMovesAlongX;
        float d = sideways ? dx : dy;
        if (!mayMove(w, d, allowed)) return;
        (sideways ? w.at.x : w.at.y) += d;
        w.body->SetTransform(metres(w.at), 0);
    }
}

}  // namespace ballsort
