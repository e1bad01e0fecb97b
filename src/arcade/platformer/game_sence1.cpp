// The platformer's scene: its build from the level map, and the play loop of physics ticks, controls,
// contacts, camera and clock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "arcade/badge.h"
#include "arcade/platformer/game1_scenes.h"
#include "engine/core/action.h"
#include "engine/core/input.h"

using namespace engine;
using namespace platformer;

namespace {
constexpr float kTick = 0.025f;  // seconds of world a physics tick advances, whatever time has passed
constexpr int kLevelSeconds = 600;
constexpr float kCell = 30;  // design pixels of a map cell
constexpr float kHeroW = 50, kHeroH = 67, kHeroScale = 0.8f, kHeroBody = 0.9f;
constexpr float kButtonScale = 0.9f;
constexpr int kPanelZ = 3, kHeroZ = 3, kActorZ = 2, kWorldZ = 0;  // the hero, added after the panel, over it
constexpr arcade::BadgeLook kBadge{{0.7f, 0.7f}, 22};
constexpr float kBadgeY = 87;

// Filter groups: what touched what (0, the default, is the world's edge).
constexpr int kWall = 1, kHero = 3, kEat = 4, kEnemyShot = 5, kExit = 6, kHeroShot = 7, kPlatform = 8, kSolidWall = 9,
              kEnemy = -2;

// The radius here is a factor, not a length: addEnemy multiplies it by the scale and the mean of
// half the width and half the height.
struct EnemyLook {
    int kind;
    b2BodyType type;
    float scale, radius, width, height;  // width and height in design pixels, at scale 1
};

// Turns a map tile into a kind: tiles 6 to 10 give kinds 2 to 6, and any other tile gives kind 1.
// Kinds 5 and 6 get static bodies, in step with the actors' own table, where those two neither
// walk nor jump.
EnemyLook enemyLook(int tileId) {
    switch (tileId) {
        case 6: return {2, b2_dynamicBody, 0.8f, 0.7f, 74, 53};
        case 7: return {3, b2_dynamicBody, 0.5f, 0.8f, 94, 80};
        case 8: return {4, b2_dynamicBody, 0.8f, 0.7f, 80, 43};
        case 9: return {5, b2_staticBody, 0.5f, 0.8f, 96, 96};
        case 10: return {6, b2_staticBody, 0.5f, 0.5f, 107, 84};
        default: return {1, b2_dynamicBody, 0.7f, 0.6f, 79, 72};
    }
}

float platformWidth(const std::string& name) {
    if (name == "move_road_1") return 60;
    if (name == "move_road_2") return 90;
    if (name == "move_road_3") return 120;
    return 0;
}

const char* backgroundOf(int level) {
    static const char* const kBackgrounds[] = {"game1_gamebg_3.png", "game1_gamebg_1.png", "game1_gamebg_2.png"};
    // The double remainder keeps the index at 0 to 2 even for a negative level: -1 gives -1, then
    // 2. Level 3 gives 0, which is why the third picture stands first in the table.
    return kBackgrounds[((level % 3) + 3) % 3];
}
}  // namespace

// The order matters. The world must exist before loadTmxObjs gives it bodies, the panel must
// precede the hero so that he is drawn over it at the same depth, and the hero must be placed
// before the first scroll asks where he is.
bool GameSence1::init() {
    if (!ScrollingPlay::init()) return false;
    seedRandom();
    // The map is read first, so that a level that cannot be played leaves before its music starts.
    map_ =
        loadLevelMap(numbered("game1_gate", id_, ".tmx"), {"heros", "walls", "enemys", "exits", "blackwalls"}, "objs");
    if (!map_) return false;
    startGameMusic();
    addPanel();
    initPhysics();
    loadTmxObjs();
    setSceneScrollPosition(heroAt());  // the first frame already shows the hero
    startPlay();
    schedule([this](float dt) { update4Physics(dt); }, kTick, "physics");
    return true;
}

void GameSence1::initPhysics() {
    // Gravity grows with ky just as the jump speeds do, so a jump clears the same number of cells
    // whatever the window's height. The world is one window wide and three tall.
    initWorld({0, -10 * ky()}, {winWidth_, 3 * winHeight_}, metres(3 * winHeight_));
}

GameSence1::Picture GameSence1::addFixed(const std::string& file, float x, float y, float factor) {
    auto p = addPicture(file, x, y, factor, kPanelZ);
    fixOnScreen(p);
    return p;
}

std::shared_ptr<Label> GameSence1::addFixedBadge(const std::string& file, float x, int number) {
    auto badge = arcade::addBadge(*this, file, at(x, kBadgeY), kBadge, number, kPanelZ);
    fixOnScreen(badge.picture);
    fixOnScreen(badge.number);
    return badge.number;
}

void GameSence1::addPanel() {
    auto bg = addPicture(backgroundOf(id_), 50, 0, 1, -1);
    bg->setAnchor({0.5f, 0});
    fixOnScreen(bg);
    addFixed("game_top.png", 50, 91, 1);
    // The countdown is added before progressBar_ and remainTime_ are used below.
    fixOnScreen(addCountdown(kLevelSeconds, {50, 93}, {50, 92.6f}, kPanelZ));
    fixOnScreen(progressBar_);
    levelLabel_ = addFixedBadge("game_gate.png", 30, id_);
    timeLabel_ = addFixedBadge("game_time.png", 70, remainTime_);
    back_ = addFixed("btn_fallback.png", 90, 77, 1);
    left_ = addFixed("game1_game_btn_left.png", 14, 7, kButtonScale);
    right_ = addFixed("game1_game_btn_right.png", 37, 7, kButtonScale);
    jump_ = addFixed("game1_game_btn_up.png", 63, 7, kButtonScale);
    fire_ = addFixed("game1_game_btn_fire.png", 86, 7, kButtonScale);
}

void GameSence1::loadTmxObjs() {
    TileLayer& walls = *map_->layer("walls");
    // The position in this array is the layer number that buildTile switches on, so the two must
    // change together. The layers and the object group are used without a null test; their names
    // must match those init asks loadLevelMap for.
    TileLayer* layers[] = {&walls, map_->layer("blackwalls"), map_->layer("exits"), map_->layer("heros"),
                           map_->layer("enemys")};
    mapCols_ = walls.width(), mapRows_ = walls.height();
    for (int c = 0; c < mapCols_; ++c) {
        for (int r = 0; r < mapRows_; ++r) {
            // Map rows count down from the top while the world's y counts up, so the row is
            // flipped. With 80 rows, row 79 lands at y 0 and row 0 at 2370. The result is the
            // cell's lower left corner in design pixels.
            float x = kCell * float(c), y = kCell * float(mapRows_ - 1 - r);
            for (int l = 0; l < 5; ++l) {
                int tile = int(layers[l]->tileAt(c, r));
                if (tile == 0) continue;
                layers[l]->removeTileAt(c, r);
                buildTile(l, tile, x, y);
            }
        }
    }
    // For a platform, the object's type carries the number of ticks between reversals.
    for (const MapObject& o : map_->objectGroup("objs")->objects) addMoveRoad(o.x, o.y, o.name, arcade::objectType(o));
    map_.reset();  // data for the build only
}

void GameSence1::buildTile(int layer, int tileId, float x, float y) {
    switch (layer) {
        case 0: return addRoad(tileId, x, y, kCell, kCell);
        case 1: return addBlackRoad(tileId, x, y, kCell, kCell);
        case 2: return addExit(x, y);
        case 3: return addHero(x, y, kHeroW, kHeroH);
        default: return addEnemy(tileId, x, y);
    }
}

template <class X>
void GameSence1::placeActor(X& actor, float centreX, float centreY, float scale, int z) {
    // Position and scale take kx and ky separately, so the picture stretches with the window in
    // the same proportions as the grid of cells.
    actor.setPosition(cellX(centreX), cellY(centreY));
    actor.setScale(scale * kx(), scale * ky());
    addChild(actor.shared_from_this(), z);
}

void GameSence1::addWall(const std::string& picture, float x, float y, float w, float h, int group) {
    auto wall = arcade::BodySprite::made<arcade::BodySprite>(picture);
    // Callers give the lower left corner, while the actor is placed by its centre. heroContact
    // relies on this: it measures a strike from below against the centre of the wall's body.
    placeActor(*wall, x + w / 2, y + h / 2, 0.5f, kWorldZ);
    b2PolygonShape box;
    // SetAsBox takes half extents: a 30 pixel cell at factor 1 is one metre wide, so it gets 0.5.
    box.SetAsBox(metres(w * kx()) / 2, metres(h * ky()) / 2);
    addBody(*wall, {b2_staticBody}, {&box, 0.5f, 0, false, group});
}

void GameSence1::addRoad(int tileId, float x, float y, float w, float h) {
    addWall(numbered("game1_wall_", tileId, ".png"), x, y, w, h, kWall);
}

void GameSence1::addBlackRoad(int, float x, float y, float w, float h) {
    addWall("game1_blackwall.png", x, y, w, h, kSolidWall);
}

void GameSence1::addExit(float x, float y) {
    constexpr float kPostW = 10, kPostH = 100;
    auto post = arcade::BodySprite::made<arcade::BodySprite>("game1_exit.png");
    placeActor(*post, x + kPostW / 2, y + kPostH / 2, 1, kWorldZ);
    b2PolygonShape box;
    box.SetAsBox(metres(kPostW * kx()) / 2, metres(kPostH * ky()) / 2);
    addBody(*post, {b2_staticBody}, {&box, 0.5f, 0, false, kExit});
}

void GameSence1::addHero(float x, float y, float w, float h) {
    auto hero = Game1Hero::createtHero("game1_hero_left_1.png");
    placeActor(*hero, x + w * kHeroScale / 2, y + h * kHeroScale / 2, kHeroScale, kHeroZ);
    b2CircleShape circle;
    float s = kHeroScale * kHeroBody;
    // Width and height are averaged into a diameter and halved, hence the division by 4. At factor
    // 1, 50 by 67 pixels with s = 0.72 gives (1.2 + 1.608) / 4, a radius of about 0.7 m.
    circle.m_radius = (metres(w * kx()) * s + metres(h * ky()) * s) / 4;
    addBody(*hero, {b2_dynamicBody, true, true}, {&circle, 0.5f, 0, false, kHero});
    hero->runAnim(Game1Hero::kRight);
    hero_ = hero;
}

void GameSence1::addEnemy(int tileId, float x, float y) {
    EnemyLook look = enemyLook(tileId);
    auto enemy = Game1Enemy::createtEnemy(numbered("game1_enemy", look.kind, "_left_1.png"), look.kind, tileId);
    // The enemy's scaled picture stands on the bottom of its cell, even when it is larger than the
    // cell. It starts inactive and without a velocity; updateEnemy wakes it when the hero comes
    // within a window's height.
    placeActor(*enemy, x + look.scale * look.width / 2, y + look.scale * look.height / 2, look.scale, kActorZ);
    if (enemy->texture()) enemy->texture()->setSmooth(true);
    b2CircleShape circle;
    circle.m_radius = look.radius * look.scale * (metres(look.width * kx()) + metres(look.height * ky())) / 4;
    addBody(*enemy, {look.type, true, true}, {&circle, 0.5f, 1, false, kEnemy});
    enemies_.push_back(enemy);
}

void GameSence1::addMoveRoad(float x, float y, const std::string& name, int period) {
    constexpr float kRoadH = 30, kRoadScale = 0.6667f;
    float width = platformWidth(name);
    auto road = Game1MoveRoad::createtMoveRoad("game1_" + name + ".png", period);
    placeActor(*road, x + width / 2, y + kRoadH / 2, kRoadScale, kWorldZ);
    b2PolygonShape box;
    // A platform of unknown name has no size; Box2D wants a box with some area, so it gets the least.
    box.SetAsBox(std::max(metres(width * kx()) / 2, b2_linearSlop), std::max(metres(kRoadH * ky()) / 2, b2_linearSlop));
    // A kinematic body keeps the velocity it is given: neither gravity nor a hero standing on it
    // moves the platform.
    addBody(*road, {b2_kinematicBody}, {&box, 0.5f, 0, false, kPlatform});
    road->moveToLeft();
    moveRoads_.push_back(road);
}

// ---- the play loop

void GameSence1::decide(int heroState) {
    gameState_ = heroState;  // the clock's next tick ends the level
}

void GameSence1::update4Physics(float) {
    if (!isStarted_ || isOver_) return;
    // The step comes first because it runs BeginContact, which only marks and queues what was hit.
    // The calls below then act on those marks in the same tick, when Box2D again allows bodies to
    // be destroyed.
    stepWorld(kTick);
    if (hero_->state == Game1Hero::kPlaying) steerHero();
    setSceneScrollPosition(heroAt());
    // A shot past either side of the world is spent even if it touched nothing. Going through the
    // same flag as a hit means there is one place where the shot is removed.
    if (heroShot_ && (heroShot_->position().x < 0 || heroShot_->position().x > winWidth_)) removeHeroShot_ = true;
    if (removeHeroShot_) removeHeroShot();
    breakWalls();
    updateEnemies(heroAt());
    updateEnemyShots(heroAt());
    for (auto& road : moveRoads_)
        if (++road->ticks == road->period) {
            road->ticks = 0;
            road->turn();
        }
    eatQueued();
}

// A held direction steers in the air as well as on the ground. With nothing held, the hero stops
// only on the ground; in the air he keeps the sideways speed he had. While jumping, each call
// counts one air tick and then asks whether he has landed, which restores both the right to jump
// and the walking animation.
void GameSence1::steerHero() {
    Game1Hero& h = *hero_;
    if (h.heldDirection == Game1Hero::kLeft)
        h.moveToLeft();
    else if (h.heldDirection == Game1Hero::kRight)
        h.moveToRight();
    else if (h.moveMode == Game1Hero::kGround)
        h.stopMove();
    if (h.moveMode != Game1Hero::kJumping) return;
    ++h.airTicks;
    h.canJump = h.calCanJump();
    if (!h.canJump) return;
    h.moveMode = Game1Hero::kGround;
    h.runAnim(h.facing == Game1Hero::kLeft ? Game1Hero::kLeft : Game1Hero::kRight);
}

void GameSence1::removeHeroShot() {
    // The burst needs the shot's position, so it is started before the shot is released.
    if (heroShot_ && heroShot_->body()) {
        effect("ef_buttledie.mp3");
        runAnimOnce("fog_", 4, heroShot_->position(), 1, 0.1f, kActorZ);
        removeBody(*heroShot_);
    }
    // Cleared even when there was no shot, so that an old mark cannot destroy the next one. The
    // empty pointer is also what lets the fire button work again.
    removeHeroShot_ = false;
    heroShot_.reset();
}

void GameSence1::breakWalls() {
    removeQueued(brokenWalls_, [this](arcade::BodySprite& wall) {
        effect("ef_walldie.mp3");
        runAnimOnce("game1_o", 4, wall.position(), 1, 0.1f, kActorZ);
    });
}

void GameSence1::updateEnemies(Vec2 heroPos) {
    for (auto it = enemies_.begin(); it != enemies_.end();)
        it = updateEnemy(**it, heroPos) ? std::next(it) : enemies_.erase(it);
}

bool GameSence1::updateEnemy(Game1Enemy& e, Vec2 heroPos) {
    // Death is checked before anything else, so an enemy hit during this tick's step cannot still
    // jump or fire.
    if (e.dead) {
        runAnimOnce("bigboom_", 3, e.position(), 0.3f, 0.2f, kActorZ);
        removeBody(e);
        return false;
    }
    if (!e.active) {
        if (!e.isNearHero(heroPos)) return true;
        // Waking only sets the enemy moving; its jump and fire counters start on the following
        // tick.
        e.active = true;
        bool left = e.facing == 1;
        left ? e.runLeftAnim() : e.runRightAnim();
        if (e.walks) left ? e.moveToLeft() : e.moveToRight();
        return true;
    }
    if (e.isFarHero(heroPos)) {
        // Going to sleep leaves jumpTicks and fireTicks as they are, so an enemy that had counted
        // 100 of its 120 ticks jumps 20 ticks after it is active again.
        e.active = false;
        e.setVelocity(0, 0);
        e.stopAllActions();
        return true;
    }
    // Repeated each tick because collisions can change a walker's speed; the speed window makes
    // the call do nothing while the speed is still close enough.
    if (e.walks)
        e.facing == 1 ? e.moveToLeft() : e.moveToRight();
    else
        e.stopMove();
    if (e.jumps && ++e.jumpTicks == Game1Enemy::kJumpInterval) {
        e.jumpTicks = 0;
        e.jump();
    }
    if (e.fires && ++e.fireTicks == Game1Enemy::kFireInterval) {
        e.fireTicks = 0;
        enemyFire(e);
    }
    return true;
}

void GameSence1::updateEnemyShots(Vec2 heroPos) {
    for (auto it = enemyShots_.begin(); it != enemyShots_.end();) {
        Game1EnemyButtle& shot = **it;
        if (shot.remove) {
            removeBody(shot);
            it = enemyShots_.erase(it);
            continue;
        }
        // A shot too far away is only marked here and is removed on the next tick, by the same
        // branch that clears shots marked in a contact.
        if (shot.isFarHero(heroPos)) shot.remove = true;
        ++it;
    }
}

void GameSence1::eatQueued() {
    removeQueued(eaten_, [](arcade::BodySprite&) { effect("ef_eat.mp3"); });
}

// Expects no shot in flight, since heroShot_ is overwritten at the end; onTouchBegan checks this
// before calling.
void GameSence1::heroFire() {
    Game1Hero& h = *hero_;
    bool left = h.facing == Game1Hero::kLeft;
    auto shot = arcade::BodySprite::made<arcade::BodySprite>("game1_hero_buttle_1.png");
    // The start lies clear of the hero's own circle: at factor 1 it is 40 pixels, or 1.33 m, to
    // the side, while the two radii add up to about 1.2 m.
    Vec2 at = h.position() + Vec2{(left ? -40 : 40) * kx(), 10 * ky()};
    shot->setPosition(at);
    shot->setScale(kx(), ky());
    addChild(shot, kActorZ);
    shot->loopFrames("game1_hero_buttle_", 3, 0.1f);
    b2CircleShape circle;
    circle.m_radius = 0.5f * kx();
    addBody(*shot, {b2_dynamicBody, true, true}, {&circle, 0.5f, 1, true, kHeroShot});
    shot->setVelocity((left ? -4 : 4) * kx(), 2.5f * ky());
    heroShot_ = shot;
}

void GameSence1::enemyFire(Game1Enemy& enemy) {
    auto shot = Game1EnemyButtle::createtEnemyButtle("game1_enemy_buttle.png", 0);
    // An enemy exactly above or below the hero counts as being on his right and fires left.
    bool toLeft = enemy.isAtHeroRight(heroAt());
    shot->setPosition(enemy.position() + Vec2{(toLeft ? -30 : 30) * kx(), 5 * ky()});
    shot->setScale(0.5f * kx(), 0.5f * ky());
    addChild(shot, kActorZ);
    b2CircleShape circle;
    circle.m_radius = kx() * (40.0f / 30) * 0.5f * 0.8f * 0.5f;
    // Being kinematic, the shot is not pulled down by gravity and flies level, unlike the hero's,
    // which is dynamic and starts with some upward speed.
    addBody(*shot, {b2_kinematicBody, true, true}, {&circle, 0.5f, 1, true, kEnemyShot});
    if (toLeft) {
        shot->moveToLeft();
        enemy.runLeftAnim();
    } else {
        shot->moveToRight();
        enemy.runRightAnim();
    }
    // This runs inside updateEnemies, so the new shot is already looked at by updateEnemyShots in
    // the same tick.
    enemyShots_.push_back(shot);
}

// ---- contacts: flags, queues and velocities only; removals come after the step

void GameSence1::BeginContact(b2Contact* contact) {
    if (!isStarted_ || isOver_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    int ga = arcade::groupOf(a), gb = arcade::groupOf(b);
    auto* actorA = arcade::actorOf(a->GetBody());
    auto* actorB = arcade::actorOf(b->GetBody());
    // Each rule names its first thing: order the pair so that it comes first.
    auto first = [&](int group) {
        // Box2D may report the pair either way round. For an enemy as A and the hero's shot as B,
        // first(kHeroShot) swaps groups, actors and fixtures together, so the handler receives the
        // enemy as the other thing. Nothing is swapped when the group is absent, which leaves the
        // pair intact for the next rule.
        if (gb == group && ga != group) {
            std::swap(ga, gb);
            std::swap(actorA, actorB);
            std::swap(a, b);
        }
        return ga == group;
    };
    // The order of the rules is their priority: a pair with the hero in it goes to heroContact
    // alone, so an enemy does not also turn round on touching him.
    if (first(kHero)) return heroContact(actorB, gb, b->GetBody(), contact);
    if (first(kHeroShot)) return heroShotContact(actorB, gb);
    if (first(kEnemy)) {
        // Walkers pass these contacts without turning; the world's edge and an exit post do turn
        // them.
        bool ignored = gb == kWall || gb == kEat || gb == kEnemyShot || gb == kPlatform || gb == kSolidWall;
        auto* enemy = dynamic_cast<Game1Enemy*>(actorA);
        if (!ignored && enemy && enemy->walks) enemy->turn();
        return;
    }
    if (first(kEnemyShot) && gb != kEnemyShot && gb != kEat)
        if (auto* shot = dynamic_cast<Game1EnemyButtle*>(actorA)) shot->remove = true;
}

void GameSence1::heroContact(arcade::BodySprite* other, int group, const b2Body* otherBody, b2Contact* contact) {
    Game1Hero& h = *hero_;
    bool playing = h.state == Game1Hero::kPlaying;
    if (group == kEnemy || group == kEnemyShot) {
        // Several contacts can arrive in one step. Once the state has left kPlaying, a second
        // enemy does not repeat the burst and sound, and an exit reached after death does not win.
        if (playing) {
            runAnimOnce("fog_", 4, h.position(), 0.8f, 0.1f, kActorZ);
            effect("ef_die.mp3");
            h.die();
            decide(PlayFrame::kLost);
        }
        if (auto* shot = dynamic_cast<Game1EnemyButtle*>(other)) shot->remove = true;
    } else if (group == kEat) {
        if (playing && other) enqueue(eaten_, *other);
    } else if (group == kExit) {
        if (!playing) return;
        effect("ef_win.mp3");
        h.state = Game1Hero::kAtExit;
        h.facing = 0;
        h.stopMove();
        decide(PlayFrame::kWon);
    } else if (group == kWall && playing && other && h.moveMode == Game1Hero::kJumping && h.isUpNow()) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        // The body's position is the wall's centre and half a cell is 0.5 ky, so the contact must
        // lie below the bottom face. At ky 1 a wall centred at height 10 breaks for a point under
        // 9.5, not for one on its side or top.
        if (m.points[0].y < otherBody->GetPosition().y - 0.5f * ky()) enqueue(brokenWalls_, *other);  // from below
    }
}

void GameSence1::heroShotContact(arcade::BodySprite* other, int group) {
    // Whatever the shot touches uses it up, including an enemy that cannot be killed. Both ends
    // are only marked here, and update4Physics removes them after the step.
    removeHeroShot_ = true;
    if (auto* enemy = dynamic_cast<Game1Enemy*>(other); enemy && group == kEnemy && enemy->killable) enemy->dead = true;
    if (auto* shot = dynamic_cast<Game1EnemyButtle*>(other); shot && group == kEnemyShot) shot->remove = true;
}

// ---- touches and the clock

bool GameSence1::onTouchBegan(const Touch& t) {
    if (!isStarted_) return true;
    // The result page and the back button are offered the touch before the hero's state is
    // checked, so both still respond once he is dead or at an exit.
    if (touchResult(t.location)) return true;
    Vec2 p = inWorld(t.location);
    if (touchBack(p) || leaving()) return true;
    Game1Hero& h = *hero_;
    if (h.state != Game1Hero::kPlaying) return true;
    if (hit(left_.get(), p)) {
        pressDirection(*left_, Game1Hero::kLeft);
    } else if (hit(right_.get(), p)) {
        pressDirection(*right_, Game1Hero::kRight);
    } else if (hit(jump_.get(), p)) {
        if (!h.canJump) return true;
        effect("ef_jump.mp3");
        scaleOnce(*jump_);
        // These three start the jump's bookkeeping: airTicks must restart at 0, because calCanJump
        // measures the landing from it, and kJumping makes steerHero begin to count.
        h.canJump = false;
        h.airTicks = 0;
        h.moveMode = Game1Hero::kJumping;
        h.jump();
    } else if (hit(fire_.get(), p) && !heroShot_) {
        effect("ef_fire.mp3");
        scaleOnce(*fire_);
        heroFire();
    }
    return true;
}

void GameSence1::pressDirection(Node& button, int direction) {
    Game1Hero& h = *hero_;
    effect("ef_gamebtn.mp3");
    scaleOnce(button);
    h.heldDirection = h.facing = direction;
    bool left = direction == Game1Hero::kLeft;
    // On the ground the walking loop starts at once. In the air only the jump picture is turned,
    // and steerHero starts the loop on landing.
    if (h.moveMode == Game1Hero::kGround) return h.runAnim(direction);
    h.stopAllActions();
    h.setPicture(left ? "game1_hero_jump_left.png" : "game1_hero_jump_right.png");
}

void GameSence1::onTouchEnded(const Touch& t) {
    if (isOver_ || !isStarted_ || hero_->state != Game1Hero::kPlaying) return;
    Vec2 p = inWorld(t.location);
    Game1Hero& h = *hero_;
    // Only lifting a finger from the button of the direction now held stops the hero. With right
    // pressed first and left second, lifting right changes nothing and he goes on left.
    if ((hit(left_.get(), p) && h.heldDirection == Game1Hero::kLeft) ||
        (hit(right_.get(), p) && h.heldDirection == Game1Hero::kRight))
        h.heldDirection = Game1Hero::kNone;
}

void GameSence1::scaleOnce(Node& button) {
    constexpr float kPop = 1.2f, kPopSeconds = 0.05f;
    // scaleBy multiplies the present scale, so a tap during a running pop must start again from
    // the resting size. The pop goes from 0.9 to 1.08 and back; started at 1.08, it would end
    // there and the button would stay enlarged.
    button.stopAllActions();
    button.setScale(kButtonScale * kx(), kButtonScale * ky());
    button.runAction(sequence({scaleBy(kPopSeconds, kPop), scaleBy(kPopSeconds, 1 / kPop)}));
}

void GameSence1::playingTick() {
    bool out = countDown();
    // The label is written before the early return, so the last second is shown as well.
    timeLabel_->setText(numbered("", remainTime_, ""));
    if (!out) return;
    // Leaving kPlaying also stops the steering and the buttons until the level ends.
    hero_->state = Game1Hero::kDead;  // no burst, no sound: the time is simply up
    decide(PlayFrame::kLost);
}
