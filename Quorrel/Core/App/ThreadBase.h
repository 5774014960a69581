// Base of everything that runs a task tree in a loop of its own: the
// application (on the main thread) and any extra thread.
#pragma once

#include "Quorrel/Core/Base/Task.h"

namespace app
{
class ThreadBase : public base::Task
{
public:
    using base::Task::Task;
};
} // namespace app
