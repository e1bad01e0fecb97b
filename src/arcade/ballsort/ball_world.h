#pragma once
// The ball game's field as a Box2D world without a window: a closed frame, the layout's fixed walls and sliding
// door walls, and balls that fly without gravity, friction or loss of speed. The scene puts one picture on each
// piece, in the order of `pieces()`, and places it at `position(i)` after every step.
//
// Units: the world is in metres at 30 window points per metre; everything this class hands out is in window
// points from the bottom-left corner. Sizes follow the window factors kx = width / 480 and ky = height / 800,
// balls kx alone so that they stay round.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <vector>

#include "arcade/ballsort/ball_levels.h"

namespace ballsort {

inline constexpr float kPointsPerMetre = 30;
inline constexpr float kStepSeconds = 0.03f;

struct Point {
    float x = 0, y = 0;
};

struct Rect {
    float left, bottom, right, top;
    bool holds(Point p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

enum class Thing { wall, movingWall, ball };

struct Piece {
    Thing thing;
    int kind;
};

struct Area {
    int kind;
    Point centre;
    float scaleX, scaleY;  // of the 480 x 800 picture, times the window factors
    Rect box;
};

// The next value of the random generator, never negative.
using Draw = std::function<int()>;

class BallWorld {
public:
    BallWorld(float windowWidth, float windowHeight);

    // The frame, then the level's layout and balls; a level outside 1 to 63 leaves the frame alone.
    void build(int levelId, const Draw& draw);
    void step();  // one fixed step of 0.03 s

    const std::vector<Piece>& pieces() const { return pieces_; }
    Point position(std::size_t piece) const;
    float angleDegrees(std::size_t piece) const;  // counter-clockwise
    const std::vector<Area>& areas() const { return areas_; }

    int ballCount() const { return int(balls_.size()); }
    Point ballAt(int i) const;  // i from 0, in creation order
    int ballKind(int i) const { return balls_.at(i).kind; }
    Point ballVelocity(int i) const;
    void setBallVelocity(int i, Point v);  // wakes the ball
    // Pairs of area and ball of one kind with the ball's centre in the area, edges included.
    int sortedPairs() const;
    bool allSorted() const { return sortedPairs() == ballCount(); }
    // A ball slow along x is sped up along x by 5 kx; else one slow along y along y by 5 ky.
    void pushSlowBalls();

    // The finger moved by (dx, dy) points: door walls of kind 1 follow dx, of kind 2 dy, within their limits.
    void drag(float dx, float dy);
    int movingWallCount() const { return int(moving_.size()); }
    Point movingWallAt(int i) const { return moving_.at(i).at; }

    Rect field() const;  // inside the frame walls' centre lines

private:
    struct MovingWall {
        int kind;
        b2Body* body;
        Point at;
    };
    float width_, height_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;  // one per piece
    std::vector<Piece> pieces_;
    struct Ball {
        int kind;
        b2Body* body;
    };
    std::vector<Ball> balls_;
    std::vector<MovingWall> moving_;
    std::vector<Area> areas_;

    float kx() const { return width_ / 480; }
    float ky() const { return height_ / 800; }
    Point at(At percent) const { return {width_ / 100 * percent.x, height_ / 100 * percent.y}; }
    b2Body* addWallBody(Thing thing, int kind, Point p);
    void addWall(int kind, Point p);
    void addMoveWall(int kind, Point p);
    void addBall(int kind, Point p, const Draw& draw);
    void addColorBg(const AreaSpec& spec);
    void makeWallSence(const Layout& layout);
    bool mayMove(const MovingWall& w, float d, const bool allowed[4]) const;
};

}  // namespace ballsort
