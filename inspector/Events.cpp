/*
 * Keeps TEvent's handler list, adds to and removes from it, and calls each listed handler, newest
 * first, when an event is sent.
 */
#include "inspector/Events.h"

#include <algorithm>

int TEvent::IndexOf(const TMethod& method) const
{
    // Searching from the end makes RemoveMethod drop the most recent copy left by ForceAdd.
    for (int i = Count() - 1; i >= 0; --i)
        if (FList[size_t(i)] == method)
            return i;
    return -1;
}

void TEvent::AddMethod(const TMethod& method, bool force)
{
    if (force || IndexOf(method) < 0)
        FList.push_back(method);
}

void TEvent::RemoveMethod(const TMethod& method)
{
    const int i = IndexOf(method);
    if (i >= 0)
        FList.erase(FList.begin() + i);
}

void TEvent::Send(TObject* sender)
{
    ForEachNewestFirst([sender](const TMethod& m) { TNotifyEvent::FromMethod(m)(sender); });
    FExecuted = true;
}
