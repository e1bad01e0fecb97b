#pragma once
// The application delegate: what the app does when the engine starts it, sends it to the background and
// brings it back. The start hook creates the one delegate of the process.
#include <memory>

namespace app {

struct GLContextAttrs {
    int redBits, greenBits, blueBits, alphaBits, depthBits, stencilBits, multisamplingCount;
};

class AppDelegate {
public:
    virtual ~AppDelegate();
    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void initGLContextAttrs();
};

// Called once when the library is loaded (and again by a host that reloads it): logs one line and makes
// a new delegate, destroying any earlier one after the new one is in place.
void startHook();
AppDelegate* delegate();
// The attributes the delegate handed over, for the host that creates the surface.
const GLContextAttrs& glContextAttrs();

}  // namespace app
