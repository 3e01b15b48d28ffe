// Thread switch latency: one round trip between the main thread and a
// language thread through YieldToNextThread, against a condition-variable
// ping-pong between two plain pthreads.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <ombrix/objects.h>
#include <ombrix/threads.h>

#include "app/threads/RuntimeThread.h"
#include "app/threads/ThreadObject.h"

namespace {

// ---- the scheduler ----

bool gStop = false;

void YieldUntilStopped(RuntimeObject*)
{
    while (!gStop) YieldToNextThread();
}

RuntimeClass* ThreadClassWithRun()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 1, 0, 0, 0);
        c->name = StringFromCString("Thread");
        c->instanceSize = sizeof(ThreadObject);
        c->initializer = ThreadInitializer;
        c->events.entries[0].name = StringFromCString("Run");
        c->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&YieldUntilStopped);
        return c;
    }();
    return cls;
}

void BM_ThreadSwitch_Ours(benchmark::State& state)
{
    // One slot each, so that every yield goes to the other thread.
    ThreadSetTruePriority(nullptr, 0, 1);
    RuntimeObject* thread = RuntimeNewObject(ThreadClassWithRun());
    ThreadSetPriority(thread, 0, 1);
    gStop = false;
    threadRun(thread);
    for (auto _ : state) YieldToNextThread();
    gStop = true;
    while (reinterpret_cast<ThreadObject*>(thread)->record) YieldToNextThread();
    RuntimeUnlockObject(thread);
    YieldToNextThread();  // deletes the ended thread's record
    ThreadSetTruePriority(nullptr, 0, 5);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreadSwitch_Ours);

// ---- the reference: two pthreads handing a turn back and forth ----

struct PingPong {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t turnChanged = PTHREAD_COND_INITIALIZER;
    int turn = 0;  // 0: the main thread's, 1: the partner's
    bool stop = false;
};

void* Partner(void* argument)
{
    auto* game = static_cast<PingPong*>(argument);
    pthread_mutex_lock(&game->mutex);
    while (!game->stop) {
        while (game->turn != 1 && !game->stop) pthread_cond_wait(&game->turnChanged, &game->mutex);
        game->turn = 0;
        pthread_cond_broadcast(&game->turnChanged);
    }
    pthread_mutex_unlock(&game->mutex);
    return nullptr;
}

void BM_ThreadSwitch_Ref(benchmark::State& state)
{
    PingPong game;
    pthread_t partner;
    pthread_create(&partner, nullptr, Partner, &game);
    pthread_mutex_lock(&game.mutex);
    for (auto _ : state) {
        game.turn = 1;
        pthread_cond_broadcast(&game.turnChanged);
        while (game.turn != 0) pthread_cond_wait(&game.turnChanged, &game.mutex);
    }
    game.stop = true;
    pthread_cond_broadcast(&game.turnChanged);
    pthread_mutex_unlock(&game.mutex);
    pthread_join(partner, nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreadSwitch_Ref);

} // namespace

BENCHMARK_MAIN();
