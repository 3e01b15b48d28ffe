/*
 * Links the tasks through their own next fields: construction puts a task at the head, and
 * destruction unlinks it wherever it stands.
 */
#include "app/ShutdownTask.h"

namespace {

runShutdownTask* sShutdownTasks = nullptr;

} // namespace

runShutdownTask::runShutdownTask(const char*) : next(sShutdownTasks) { sShutdownTasks = this; }

runShutdownTask::~runShutdownTask()
{
    for (runShutdownTask** link = &sShutdownTasks; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
}

runShutdownTask* ShutdownTaskList() { return sShutdownTasks; }

// The loop ends because each destructor unlinks its own task. Listed tasks must come from new, and
// one created by a destructor meanwhile is deleted too.
void runShutdownAll()
{
    while (sShutdownTasks) delete sShutdownTasks;
}
