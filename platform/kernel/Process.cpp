#include "platform/kernel/WaitableState.h"

std::shared_ptr<WaitableState> ProcessWaitableState(HANDLE)
{
    return nullptr;
}
