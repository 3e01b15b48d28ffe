// Shut-down tasks: objects that exist to be destroyed when the application
// ends; their destructors do the work (close databases and data files,
// delete temporary files, show a hidden menu bar again).
#pragma once

class runShutdownTask {
public:
    // The name is accepted and not kept. The task goes to the head of the list.
    explicit runShutdownTask(const char* name);
    // Leaves the list.
    virtual ~runShutdownTask();
    runShutdownTask(const runShutdownTask&) = delete;
    runShutdownTask& operator=(const runShutdownTask&) = delete;

    runShutdownTask* next = nullptr;
};

// The newest task; each task links to the one made before it.
runShutdownTask* ShutdownTaskList();

// Deletes the head of the list until it is empty, so tasks end newest first.
void runShutdownAll();
