#pragma once
// Work on a thread of its own that nobody joins. The count of such work still running lets the headless
// driver finish it inside a wait, as a real device would while the child looks at the screen.
#include <functional>

namespace engine {

void runDetached(std::function<void()> work);
// Blocks until every detached work has ended.
void waitDetached();

}  // namespace engine
