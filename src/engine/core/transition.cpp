#include "engine/core/transition.h"

#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTileColumns = 12, kTileRows = 20;  // fade-down tiles, for a portrait window
constexpr int kSplitColumns = 3;
constexpr int kPageStrips = 96;

float easeInOut(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

void capture(Renderer& r, SDL_Texture* target, Size size, Node& scene) {
    r.pushTarget(target, size);
    r.clear({0, 0, 0, 255});
    scene.visit(r, {}, 1);
    r.popTarget();
}

}  // namespace

Transition::Transition(TransitionKind kind, float seconds, Renderer& r)
    : kind_(kind), seconds_(seconds), size_(r.surfaceSize()) {
    out_ = r.makeTarget(int(size_.width), int(size_.height));
    in_ = r.makeTarget(int(size_.width), int(size_.height));
}

bool Transition::advance(float dt) {
    elapsed_ += dt;
    markDirty();
    return elapsed_ >= seconds_;
}

void Transition::draw(Renderer& r, Node& outgoing, Node& incoming) {
    capture(r, out_.get(), size_, outgoing);
    capture(r, in_.get(), size_, incoming);
    float t = progress();
    switch (kind_) {
        case TransitionKind::fade: drawFade(r, t); break;
        case TransitionKind::fadeDownTiles: drawTiles(r, t); break;
        case TransitionKind::flipX: drawFlip(r, t); break;
        case TransitionKind::splitColumns: drawSplit(r, t); break;
        case TransitionKind::slideInLeft: drawSlide(r, t, true); break;
        case TransitionKind::slideInRight: drawSlide(r, t, false); break;
        case TransitionKind::pageTurn: drawPage(r, t, false); break;
        case TransitionKind::pageTurnBack: drawPage(r, t, true); break;
    }
}

// The outgoing scene darkens to black in the first half, the incoming one lightens from it in the second.
void Transition::drawFade(Renderer& r, float t) {
    Rect whole{{0, 0}, size_};
    bool first = t < 0.5f;
    r.drawRaw(first ? out_.get() : in_.get(), size_, whole, whole, {}, 1);
    float dark = first ? 2 * t : 2 * (1 - t);
    r.fillRect(whole, {0, 0, 0, std::uint8_t(std::lround(255 * dark))});
}

// Tiles of the outgoing scene shrink away row by row from the top, uncovering the incoming one.
void Transition::drawTiles(Renderer& r, float t) {
    Rect whole{{0, 0}, size_};
    r.drawRaw(in_.get(), size_, whole, whole, {}, 1);
    float tw = size_.width / kTileColumns, th = size_.height / kTileRows;
    for (int row = 0; row < kTileRows; ++row) {
        for (int col = 0; col < kTileColumns; ++col) {
            // Rows from the top start first; a slight diagonal makes the wave read as falling.
            float lead = (float(row) + 0.3f * float(col) / kTileColumns) / (kTileRows + 0.3f);
            float k = std::clamp((t - lead * 0.6f) / 0.4f, 0.f, 1.f);
            if (k >= 1) continue;
            float x = float(col) * tw, yTop = size_.height - float(row) * th;
            Rect src{{x, float(row) * th}, {tw, th}};
            Rect dst{{x, yTop - th}, {tw, th}};
            Vec2 c{dst.minX() + tw / 2, dst.minY() + th / 2};
            float s = 1 - k;
            Affine m = Affine::translation(c.x, c.y) * Affine::scaling(s, s) * Affine::translation(-c.x, -c.y);
            r.drawRaw(out_.get(), size_, src, dst, m, 1);
        }
    }
}

// The outgoing scene turns away about the vertical middle line; past half way the incoming one turns in.
void Transition::drawFlip(Renderer& r, float t) {
    bool first = t < 0.5f;
    float angle = first ? t * kPi : (1 - t) * kPi;  // 0 flat, pi/2 edge-on
    float cx = size_.width / 2, half = size_.width * std::cos(angle) / 2, h = size_.height;
    // The edge that turns towards the viewer grows, the other shrinks.
    float grow = std::sin(angle) * h * 0.08f * (first ? 1 : -1);
    float left = cx - half, right = cx + half;
    std::vector<Vec2> pos{{left, grow}, {right, -grow}, {right, h + grow}, {left, h - grow}};
    std::vector<Vec2> uv{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    r.drawMesh(first ? out_.get() : in_.get(), pos, uv, {0, 1, 2, 0, 2, 3}, 1, 1 - 0.4f * std::sin(angle));
}

// Columns of the outgoing scene slide out, alternately up and down, over the incoming one.
void Transition::drawSplit(Renderer& r, float t) {
    Rect whole{{0, 0}, size_};
    r.drawRaw(in_.get(), size_, whole, whole, {}, 1);
    float k = easeInOut(t), cw = size_.width / kSplitColumns;
    for (int col = 0; col < kSplitColumns; ++col) {
        float dy = (col % 2 == 0 ? 1 : -1) * k * size_.height;
        Rect src{{float(col) * cw, 0}, {cw, size_.height}};
        Rect dst{{float(col) * cw, 0}, {cw, size_.height}};
        r.drawRaw(out_.get(), size_, src, dst, Affine::translation(0, dy), 1);
    }
}

// The incoming scene slides in from one side and pushes the outgoing one out of the other.
void Transition::drawSlide(Renderer& r, float t, bool fromLeft) {
    Rect whole{{0, 0}, size_};
    float k = easeInOut(t), dir = fromLeft ? 1.f : -1.f;
    r.drawRaw(out_.get(), size_, whole, whole, Affine::translation(dir * k * size_.width, 0), 1);
    r.drawRaw(in_.get(), size_, whole, whole, Affine::translation(dir * (k - 1) * size_.width, 0), 1);
}

// A page curls about a vertical line that runs from the right edge to the left; behind it lies the next
// page. Turning back, the new page uncurls over the old one.
void Transition::drawPage(Renderer& r, float t, bool back) {
    SDL_Texture* page = back ? in_.get() : out_.get();
    SDL_Texture* under = back ? out_.get() : in_.get();
    float k = back ? 1 - t : t;
    Rect whole{{0, 0}, size_};
    r.drawRaw(under, size_, whole, whole, {}, 1);
    float W = size_.width, H = size_.height, radius = W / 8;
    float fold = W - k * (W + kPi * radius);  // where the page leaves the table
    struct Strip {
        float x0, x1, u0, u1, shade;
    };
    std::vector<Strip> flat, front, rear;
    for (int i = 0; i < kPageStrips; ++i) {
        float a = W * float(i) / kPageStrips, b = W * float(i + 1) / kPageStrips;
        auto place = [&](float x, float& shade, bool& behind) {
            if (x <= fold) {
                shade = 1, behind = false;
                return x;
            }
            float angle = (x - fold) / radius;
            if (angle < kPi) {
                behind = angle > kPi / 2;
                shade = behind ? 0.75f + 0.2f * -std::cos(angle) : 1 - 0.3f * std::sin(angle);
                return fold + radius * std::sin(angle);
            }
            behind = true, shade = 0.9f;
            return fold - (x - fold - kPi * radius);
        };
        float sa = 1, sb = 1;
        bool ba = false, bb = false;
        float xa = place(a, sa, ba), xb = place(b, sb, bb);
        Strip s{xa, xb, a / W, b / W, (sa + sb) / 2};
        if (a >= fold)
            (ba || bb ? rear : front).push_back(s);
        else
            flat.push_back(s);
    }
    auto drawStrips = [&](const std::vector<Strip>& strips) {
        for (const Strip& s : strips) {
            std::vector<Vec2> pos{{s.x0, 0}, {s.x1, 0}, {s.x1, H}, {s.x0, H}};
            std::vector<Vec2> uv{{s.u0, 1}, {s.u1, 1}, {s.u1, 0}, {s.u0, 0}};
            r.drawMesh(page, pos, uv, {0, 1, 2, 0, 2, 3}, 1, s.shade);
        }
    };
    drawStrips(flat);
    drawStrips(front);
    drawStrips(rear);
}

}  // namespace engine
