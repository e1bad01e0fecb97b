// The eat-and-grow scene: its build from the level map, and the play loop of physics ticks, steering,
// contacts, growth, bonuses and the 1.0 s timer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "arcade/eatgrow/game4_scenes.h"
#include "engine/core/action.h"
#include "engine/core/input.h"
#include "engine/render/texture_cache.h"

using namespace engine;
using namespace eatgrow;

namespace {
constexpr float kTick = 0.025f;                 // seconds of world a physics tick advances, whatever time has passed
constexpr float kWorldW = 800, kWorldH = 1280;  // design points
constexpr float kTopWall = 28;                  // metres times ky: 160 points below the world's top, under the display
constexpr float kCell = 40;                     // design points of a map cell
constexpr float kMargin = 50;                   // design points around the world where things may stray
constexpr int kWorldZ = 1, kHeroZ = 2, kDisplayZ = 3;
constexpr int kBonusSeconds = 45;
constexpr float kShieldSeconds = 10, kGrowSeconds = 1;
constexpr int kShieldBlinks = 50, kGrowBlinks = 5;
constexpr float kRiseBy = 50, kRemainsBy = 200;  // design points

// Filter groups: what touched what.
constexpr int kHeroGroup = 2, kCreatureGroup = 3, kBonusGroup = 4;

struct HeroLevel {
    float scale;
    float burstX;  // percent of the window's width, where the top bar shows the level
};
const HeroLevel kLevels[Game4Hero::kTopLevel] = {{0.3f, 0}, {0.45f, 24}, {0.6f, 42}, {0.8f, 61}, {1.0f, 87}};

// Clamps first, so that a level out of range still finds a row: 0 gives the row of level 1, and 9
// that of level 5.
const HeroLevel& levelOf(int level) {
    return kLevels[std::clamp(level, 1, Game4Hero::kTopLevel) - 1];
}
}  // namespace

// The camera stays at the world's bottom-left until the first physics tick. The music waits for the map, so
// that a level that cannot be played leaves the level select's music alone.
bool GameSence4::init() {
    if (!ScrollingPlay::init()) return false;
    // The order matters: creatures draw their speed and turn interval while the map loads, so the
    // seed comes before it, and the map's actors need the world that initPhysics makes.
    seedRandom();
    addDisplay();
    initPhysics();
    if (!loadTmxObjs()) return false;
    startGameMusic();
    startPlay();
    schedule([this](float dt) { update4Physics(dt); }, kTick, "physics");
    return true;
}

void GameSence4::initPhysics() {
    Size world{kWorldW * kx(), kWorldH * ky()};
    // Origin and size, so at factors of 1 it runs from -50 to 850 across and from -50 to 1330 up.
    // The margin must stay wider than kCell: bonuses start and creatures come back 40 points
    // outside the world, and would otherwise count as strayed at once.
    outside_ = {{-kMargin * kx(), -kMargin * ky()},
                {world.width + 2 * kMargin * kx(), world.height + 2 * kMargin * ky()}};
    initWorld({0, 0}, world, kTopWall * ky());
}

void GameSence4::addDisplay() {
    auto background = Sprite::create("game4_gamebg.png");
    background->setAnchor({0, 0});
    background->setScale(kx(), ky());
    addChild(background, -1);
    back_ = addPicture("btn_fallback.png", 90, 75, 1, kDisplayZ);
    top_ = addPicture("game4_game_top_1.png", 50, 90, 1, kDisplayZ);
    auto barBackground = addProgressBar({50, 94}, {50, 93.6f}, kDisplayZ);
    // The real target is read later, from the map, so the bar starts against a total of 1.
    updateProgess(0, 1);  // nothing eaten yet
    for (const auto& node :
         {std::static_pointer_cast<Node>(back_), std::static_pointer_cast<Node>(top_),
          std::static_pointer_cast<Node>(barBackground), std::static_pointer_cast<Node>(progressBar_)})
        fixOnScreen(node);
}

bool GameSence4::loadTmxObjs() {
    std::string file = numbered("game4_gate", id_, ".tmx");
    auto map = loadLevelMap(file, {"heros", "enemys"}, "money");
    if (!map) return false;
    const TileLayer& heros = *map->layer("heros");
    const TileLayer& enemys = *map->layer("enemys");
    int cols = heros.width(), rows = heros.height();
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Map rows count from the top while the world's y grows upwards: with 32 rows, row 0
            // gives y = 1240 and row 31 gives 0. The point is the cell's lower left corner, in
            // design points without the window factors.
            Vec2 p{kCell * float(c), kCell * float(rows - 1 - r)};
            if (heros.tileAt(c, r)) addHero(p);
            int kind = int(enemys.tileAt(c, r));
            if (kind >= 1 && kind <= kKinds) addEnemy(kind, p);  // other ids are no creature: skipped
        }
    }
    // Only the first object sets the target; an empty group leaves it at 0.
    const auto& money = map->objectGroup("money")->objects;
    if (!money.empty()) target_ = arcade::objectType(money.front());
    return true;
}

void GameSence4::setHeroRadius(float s) {
    constexpr float kBodyShare = 0.65f;  // of the picture: 150 x 113 design points at scale 1
    // The mean of half the covered width and half the covered height, in metres: at scale 0.3 and
    // factors of 1, (0.731 + 0.551) / 4 = 0.32.
    float radius = (3.75f * s * kx() * kBodyShare + 2.825f * s * ky() * kBodyShare) * 0.25f;
    b2Body* body = hero_->body();
    // Box2D copied the shape when the fixture was made, so the fixture's own copy has to change.
    // Waking the body lets the next step take up the new size even while the hero rests, and the
    // mass is worked out again from the new area. Must not run inside a step; growth calls it
    // after one.
    body->GetFixtureList()->GetShape()->m_radius = radius;
    body->SetAwake(true);
    body->ResetMassData();
}

void GameSence4::addHero(Vec2 p) {
    constexpr float kCentreX = 22.5f, kCentreY = 16.95f;  // half the picture at scale 0.3
    auto hero = Game4Hero::createtHero("game4_hero_1.png");
    float s = levelOf(1).scale;
    hero->setPosition((p.x + kCentreX) * kx(), (p.y + kCentreY) * ky());
    hero->setScale(s * kx(), s * ky());
    addChild(hero, kHeroZ);
    if (hero_) removeBody(*hero_);  // a second hero tile: the last one plays
    hero_ = hero;
    b2CircleShape circle;
    // The circle goes in with its default radius of 0. setHeroRadius reaches the fixture through
    // hero_ and its body, so it can only run after both are in place.
    addBody(*hero, {b2_dynamicBody, true, true}, {&circle, 0.1f, 0.1f, false, kHeroGroup});
    setHeroRadius(s);
    hero->runAnim();
}

void GameSence4::addEnemy(int kind, Vec2 p) {
    const CreatureKind& k = creatureKind(kind);
    auto creature = Game4Enemy::createtEnemy(numbered("game4_enemy", kind, "_1.png"), kind);
    creature->setPosition((p.x + k.scale * k.w / 2) * kx(), (p.y + k.scale * k.h / 2) * ky());
    creature->setScale(k.scale * kx(), k.scale * ky());
    if (creature->texture()) creature->texture()->setSmooth(true);
    addChild(creature, kWorldZ);
    // The body's size in metres, smaller than the picture by the cover share. Kind 1 at factors of
    // 1: 0.8 * 0.8 * 38 / 40 = 0.608 wide and 0.32 high. For a round kind the radius is a quarter
    // of the sum: kind 2 has 0.728 and 0.56, so 0.322.
    float w = k.cover * k.scale * k.w / kCell * kx(), h = k.cover * k.scale * k.h / kCell * ky();
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2);
    b2CircleShape circle;
    circle.m_radius = (w + h) / 4;
    const b2Shape* shape = k.box ? static_cast<const b2Shape*>(&box) : &circle;
    addBody(*creature, {b2_dynamicBody, false, true}, {shape, 0.5f, 1, true, kCreatureGroup});
    creature->runAnim();
    // Has to follow addBody, as a velocity set without a body is lost.
    creature->moveRandom();
    enemies_.push_back(creature);
}

void GameSence4::addEat() {
    constexpr float kBonusScale = 0.5f, kBonusSide = 100;  // design points at scale 1
    int kind = std::rand() % 2 == 0 ? Game4Eat::kFreeze : Game4Eat::kShield;
    // Starts between 10 and 90 percent of the world's width and one cell below its bottom, which
    // is still inside outside_, so the bonus is not dropped before it has risen into view.
    float x = worldSize().width / 100 * float(std::rand() % 81 + 10), y = -kCell * ky();
    auto bonus = Game4Eat::createtEat(kind == Game4Eat::kFreeze ? "game4_eat_time.png" : "game4_eat_wudi.png", kind);
    bonus->setPosition(x, y);
    bonus->setScale(kBonusScale * kx());
    addChild(bonus, kWorldZ);
    b2CircleShape circle;
    circle.m_radius = (kBonusSide / kCell * kBonusScale * kx() + kBonusSide / kCell * kBonusScale * ky()) * 0.25f;
    addBody(*bonus, {b2_dynamicBody, false, true}, {&circle, 0.5f, 1, true, kBonusGroup});
    bonus->moveToUp();
    eats_.push_back(bonus);
}

// ---- the play loop

void GameSence4::update4Physics(float) {
    if (!isStarted_ || isOver_) return;
    // The step comes first, so that the camera follows the hero's new place and the marks set by
    // this step's contacts are acted on in the same tick, once Box2D allows bodies to be removed
    // again.
    stepWorld(kTick);
    setSceneScrollPosition(hero_->position());
    keepBonuses();
    keepCreatures();
}

bool GameSence4::isOutScreen(Vec2 p) const {
    return p.x < outside_.minX() || p.x > outside_.maxX() || p.y < outside_.minY() || p.y > outside_.maxY();
}

Vec2 GameSence4::getNewPositio(int facing) const {
    // A creature heading right comes back at the left edge and one heading left at the right edge,
    // so the velocity it keeps carries it into the world. The height is 10 to 80 percent of the
    // world's, at most 1024 of 1280 points, which stays below the top wall at 1120.
    float x = facing == Game4Enemy::kFacingRight ? -kCell * kx() : worldSize().width + kCell * kx();
    return {x, worldSize().height / 100 * float(std::rand() % 71 + 10)};
}

void GameSence4::keepBonuses() {
    for (auto it = eats_.begin(); it != eats_.end();) {
        Game4Eat& bonus = **it;
        if (bonus.remove) {
            removeBody(bonus);
            it = eats_.erase(it);
            continue;
        }
        // Only marked here; the next tick removes it by the same path as a bonus the hero has
        // taken.
        if (isOutScreen(bonus.position())) bonus.remove = true;
        ++it;
    }
}

void GameSence4::keepCreatures() {
    for (auto it = enemies_.begin(); it != enemies_.end();)
        it = keepCreature(**it) ? std::next(it) : enemies_.erase(it);
}

// The cases go by rank: eaten, strayed, frozen, then steering. A tick handles just one of them, so
// the turn counter stands still during a freeze, and a frozen creature that has strayed is put
// back still frozen.
bool GameSence4::keepCreature(Game4Enemy& c) {
    if (c.eaten) {
        eat(c);
        return false;
    }
    if (isOutScreen(c.position())) {
        Vec2 back = getNewPositio(c.facing);
        if (c.body()) c.body()->SetTransform({metres(back.x), metres(back.y)}, 0);
        c.turnTicks = 0;
    } else if (c.frozen) {
        // Stopped anew on each tick, in case something has pushed it. The thaw restores no
        // velocity: the creature rests until its turn counter, going on from where it stood,
        // reaches turnInterval and steer gives it a new move.
        c.stopMove();
        if (++c.freezeTicks == Game4Enemy::kFreezeTicks) c.frozen = false, c.freezeTicks = 0;
    } else if (++c.turnTicks == c.turnInterval) {
        steer(c);
        c.turnTicks = 0;
    }
    return true;
}

void GameSence4::eat(Game4Enemy& c) {
    Game4Hero& h = *hero_;
    effect("ef_eat_enemy.mp3");
    runEnemyDieAnim(c.position(), c.kind());
    moveUpAndRemovSelf(numbered("game4_point_", c.points(), ".png"), c.position().x, c.position().y, 0.5f);
    // The points count before growth and victory are tested, so one creature can bring both. A
    // tenth point at level 1 passes the threshold of 9 and makes level 2. Each creature raises the
    // hero by one level at most.
    h.points += c.points();
    updateProgess(h.points, target_);
    if (h.state != Game4Hero::kEaten) {  // a hero eaten in the same step as its prey neither grows nor wins
        if (h.isUpdate()) {
            effect("ef_update.mp3");
            heroUpdate();
        }
        if (h.points >= target_) {
            effect("ef_enough.mp3");
            moveUpAndRemovSelf("game4_enough.png", h.position().x, h.position().y + kRiseBy * ky(), 0.8f);
            // Leaving kPlaying also makes BeginContact ignore later contacts, so a hero that has
            // won can no longer be eaten.
            h.win();
            gameState_ = kWon;  // the timer's next tick ends the level
        }
    }
    // Last, because the effects above still read the creature's position; the list lets go of the
    // creature only after this returns.
    removeBody(c);
}

// Near the hero a creature flees what can eat it and chases what it can eat; elsewhere it keeps its side.
void GameSence4::steer(Game4Enemy& c) {
    Vec2 heroAt = hero_->position();
    if (!c.isNearHero(heroAt)) return c.facing == Game4Enemy::kFacingLeft ? c.moveLeftRandom() : c.moveRightRandom();
    bool leftOfHero = c.isAtHeroLeft(heroAt);
    bool flees = hero_->level >= c.kind();
    // Left of the hero, fleeing means going left and chasing means going right; on the other side
    // both are reversed. So equal flags mean left: a creature on the right that chases has false
    // and false, and heads left towards the hero.
    if (leftOfHero == flees)
        c.moveLeftRandom();
    else
        c.moveRightRandom();
}

void GameSence4::heroUpdate() {
    Game4Hero& h = *hero_;
    if (h.level >= Game4Hero::kTopLevel) return;
    ++h.level;
    updateTop(h.level);
    const HeroLevel& next = levelOf(h.level);
    runAnimOnce("bigboom_", 3, at(next.burstX, 85) - panelShift(), 0.4f, 0.1f, kDisplayZ);
    // The scale changes the picture only; setHeroRadius below must get the same scale to keep the
    // body in line with it. From level 1 to 2 the radius grows from 0.32 to 0.48 m at factors of
    // 1.
    h.setScale(next.scale * kx(), next.scale * ky());
    heroBlink(kGrowSeconds, kGrowBlinks);
    moveUpAndRemovSelf("game4_update.png", h.position().x, h.position().y + kRiseBy * ky(), 0.9f);
    setHeroRadius(next.scale);
}

void GameSence4::updateTop(int level) {
    if (level >= 1 && level <= Game4Hero::kTopLevel)
        top_->setTexture(textures().load(numbered("game4_game_top_", level, ".png")));
}

void GameSence4::heroBlink(float duration, int blinks) {
    // Ends by showing the hero, whatever phase the blink stops in, and leaves shielded alone, so
    // growing during a shield does not end it.
    hero_->runAction(sequence({engine::blink(duration, blinks), callback([](Node* n) { n->setVisible(true); })}));
}

void GameSence4::heroBlinkAndWudi(float duration, int blinks) {
    hero_->shielded = true;
    // The shield lasts exactly as long as this action: the callback at its end lifts it. The cast
    // holds because the action runs on the hero alone.
    hero_->runAction(sequence({engine::blink(duration, blinks), callback([](Node* n) {
                                   n->setVisible(true);
                                   static_cast<Game4Hero*>(n)->shielded = false;
                               })}));
}

void GameSence4::moveUpAndRemovSelf(const std::string& name, float x, float y, float scale) {
    moveAndFade(name, {x, y}, {0, kRiseBy * ky()}, scale, {0.5f, 0});
}

void GameSence4::runHeroDieAnim(Vec2 p) {
    moveAndFade("game4_hero_die.png", p, {0, kRemainsBy * ky()}, levelOf(hero_->level).scale);
}

void GameSence4::runEnemyDieAnim(Vec2 p, int kind) {
    moveAndFade("game4_enemy_die.png", p, {0, -kRemainsBy * ky()}, creatureKind(kind).remainsScale);
}

// ---- contacts: flags and marks only; removals come after the step

void GameSence4::BeginContact(b2Contact* contact) {
    // The state is tested for each contact, so once a larger creature has eaten the hero, further
    // contacts of the same step change nothing.
    if (!isStarted_ || isOver_ || hero_->state != Game4Hero::kPlaying) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Box2D gives the two fixtures in no promised order; after the swap a is the hero's, or the
    // contact does not concern the hero.
    if (arcade::groupOf(b) == kHeroGroup) std::swap(a, b);
    if (arcade::groupOf(a) != kHeroGroup) return;
    auto* other = arcade::actorOf(b->GetBody());
    if (!other) return;
    if (arcade::groupOf(b) == kCreatureGroup) {
        if (auto* creature = dynamic_cast<Game4Enemy*>(other)) heroMeets(*creature);
    } else if (arcade::groupOf(b) == kBonusGroup) {
        if (auto* bonus = dynamic_cast<Game4Eat*>(other)) heroTakes(*bonus);
    }
}

void GameSence4::heroMeets(Game4Enemy& c) {
    Game4Hero& h = *hero_;
    // Eating is tested before the shield, so a shielded hero still eats what it can. Kind 6 never
    // passes, since the hero's level ends at 5.
    if (h.level >= c.kind()) {
        c.eaten = true;
        return;
    }
    if (h.shielded) return;
    effect("ef_eat_hero.mp3");
    runHeroDieAnim(h.position());
    h.die();
    gameState_ = kLost;
}

void GameSence4::heroTakes(Game4Eat& bonus) {
    effect("ef_btn.mp3");
    if (bonus.kind() == Game4Eat::kShield) {
        heroBlinkAndWudi(kShieldSeconds, kShieldBlinks);
    } else {
        // Starts the count again for creatures already frozen, so a second freeze gives the full
        // 400 ticks rather than adding to the rest of the first.
        for (auto& c : enemies_) c->frozen = true, c->freezeTicks = 0;
    }
    bonus.remove = true;
}

// ---- touches and the timer

bool GameSence4::onTouchBegan(const Touch& t) {
    if (!isStarted_) return true;
    // The result is offered the touch in window coordinates, before the conversion; the back
    // button and the hero take the world point, which depends on the scroll.
    if (touchResult(t.location)) return true;
    Vec2 p = inWorld(t.location);
    if (touchBack(p) || leaving()) return true;
    hero_->moveToPoint(p);
    return true;
}

void GameSence4::onTouchMoved(const Touch& t) {
    if (steering()) hero_->moveToPoint(inWorld(t.location));
}

void GameSence4::onTouchEnded(const Touch&) {
    // Without this the hero would swim on past the point touched, as moveToPoint sets a velocity
    // and no destination.
    if (steering()) hero_->stopMove();
}

void GameSence4::playingTick() {
    if (hero_->state != Game4Hero::kPlaying) return;
    // Counted up before the test, so the first bonus comes at 45 and not at 0, the next at 90.
    if (++seconds_ % kBonusSeconds == 0) addEat();
}
