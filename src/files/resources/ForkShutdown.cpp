#include "files/resources/ForkShutdown.h"

#include "app/ShutdownTask.h"
#include "platform/carbon/ResourceManager.h"

namespace {

class ForkWriter;
ForkWriter* gWriter = nullptr;

class ForkWriter final : public runShutdownTask {
public:
    ForkWriter() : runShutdownTask("ResourceForks") {}
    ~ForkWriter() override
    {
        gWriter = nullptr;
        platform::carbon::UpdateAllResFiles();
    }
};

} // namespace

void WriteOpenForksAtQuit()
{
    if (!gWriter) gWriter = new ForkWriter;
}

void ForkClosed()
{
    if (gWriter && platform::carbon::CountOpenForks() == 0) delete gWriter;
}
