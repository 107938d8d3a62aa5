/*
 * Holds one process-wide callback and runs it on each notification, or does nothing while none is
 * set.
 */
#include "CommittedWrites.h"

namespace {

std::function<void(TDatabase&)>& listener()
{
    static std::function<void(TDatabase&)> l;
    return l;
}

} // namespace

void CommittedWrites::Listen(std::function<void(TDatabase& Database)> Listener)
{
    listener() = std::move(Listener);
}

void CommittedWrites::Notify(TDatabase& Database)
{
    if (listener())
        listener()(Database);
}
