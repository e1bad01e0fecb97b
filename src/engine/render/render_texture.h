#pragma once
// An off-screen picture that nodes are drawn into, kept until cleared, shown as a node of its own size.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Node {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height);
    RenderTexture() { setAnchor({0.5f, 0.5f}); }

    // Between begin and end, drawNode draws a node into the picture as if the picture were the window.
    void begin();
    void drawNode(Node& node);
    void end();
    void clear(Color c);
    // Writes the picture as a PNG named `name` into the writable folder at the next render pass (a frame's,
    // or a forced one), then calls done with the file's full path. done is skipped once this node is gone.
    void saveToFile(const std::string& name, std::function<void(const std::string& fullPath)> done);
    // The pixels as straight RGBA rows from the top.
    std::vector<unsigned char> readPixels() const;

    void draw(Renderer& r, const Affine& world, float alpha) override;

private:
    TextureHandle target_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

// Writes straight RGBA rows from the top as a PNG, replacing the file atomically and flushed to the disk; false
// when it cannot be written, and then no file of it is left.
bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace engine
