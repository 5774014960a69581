#include "Quorrel/Core/App/Application.h"

namespace app
{
// A root task that lives until its window has gone: it finishes once no child
// keeps it alive, and the loop ends when it has finished with no children left.
Application::Application() : Thread(false, true, false, true) {}

Application::~Application() = default;
} // namespace app
