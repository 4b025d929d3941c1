/*
 * Tests TEvent, a list of notify handlers, each identified by its code and data pair. Add ignores
 * a handler already present while ForceAdd keeps duplicates. Send calls handlers newest first. A
 * handler may remove itself or others, or add new ones, while Send runs. TListener appends its
 * name to a shared log, so each test can read the call order afterwards.
 */
#include "inspector/Events.h"

#include <gtest/gtest.h>

namespace {

// A handler object that records its calls in a shared log.
struct TListener {
    // Event may be null only while RemoveOnCall stays empty, since Handle dereferences it
    // otherwise.
    TListener(QString name, QStringList* log, TEvent* event = nullptr) : Name(std::move(name)), Log(log), Event(event) {}

    QString Name;
    QStringList* Log;
    TEvent* Event;
    TNotifyEvent RemoveOnCall; // removed from Event when this handler runs

    void Handle(TObject*)
    {
        *Log << Name;
        if (RemoveOnCall)
            Event->Remove(RemoveOnCall);
    }
    void Other(TObject*) { *Log << Name + "*"; }
    // Binds Handle to this object, so every listener's handler has the same code and different
    // data.
    TNotifyEvent Handler() { return MethodOf<&TListener::Handle>(this); }
};

} // namespace

TEST(TEvent, SendCallsNewestFirstAndSetsExecuted)
{
    QStringList log;
    TEvent event;
    TListener a{"a", &log}, b{"b", &log}, c{"c", &log};
    // Executed is false until the first Send and is set even when no handler is present.
    EXPECT_FALSE(event.Executed());
    event.Send(nullptr);
    EXPECT_TRUE(event.Executed()); // also with no handler
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(c.Handler());
    // The duplicate Add is ignored, so there are three entries and b runs once.
    event.Add(b.Handler()); // already present
    event.Send(nullptr);
    EXPECT_EQ(log, QStringList({"c", "b", "a"}));
}

TEST(TEvent, IdentityIsCodeAndData)
{
    QStringList log;
    TEvent event;
    TListener a{"a", &log}, b{"b", &log};
    event.Add(a.Handler());
    event.Add(b.Handler());                           // same code, other data
    event.Add(MethodOf<&TListener::Other>(&a));        // same data, other code
    // A difference in either code or data makes a separate entry.
    EXPECT_EQ(event.Count(), 3);
    // A pair that was never added is not found.
    EXPECT_EQ(event.IndexOf(MethodOf<&TListener::Other>(&b)), -1);
}

TEST(TEvent, DuplicatesAreFoundAndRemovedFromTheEnd)
{
    QStringList log;
    TEvent event;
    TListener a{"a", &log}, b{"b", &log};
    // ForceAdd skips the duplicate check, so the list is a, b, a at indexes 0, 1, 2.
    event.ForceAdd(a.Handler());
    event.Add(b.Handler());
    event.ForceAdd(a.Handler());
    // IndexOf reports the last match, and Remove takes the entry from the end, leaving a at 0 and
    // b at 1.
    EXPECT_EQ(event.IndexOf(a.Handler()), 2);
    event.Remove(a.Handler());
    EXPECT_EQ(event.Count(), 2);
    EXPECT_EQ(event.IndexOf(a.Handler()), 0);
    EXPECT_EQ(event.IndexOf(b.Handler()), 1);
    event.Remove(TNotifyEvent()); // absent: nothing happens
    EXPECT_EQ(event.Count(), 2);
}

TEST(TEvent, HandlerRemovingItselfDoesNotSkipAnother)
{
    QStringList log;
    TEvent event;
    TListener a{"a", &log, &event}, b{"b", &log, &event}, c{"c", &log, &event};
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(c.Handler());
    // c runs first and removes itself, then b does the same. a still runs, so a running handler
    // removing itself does not cause the next one to be skipped. Only a remains afterwards.
    c.RemoveOnCall = c.Handler();
    b.RemoveOnCall = b.Handler();
    event.Send(nullptr);
    EXPECT_EQ(log, QStringList({"c", "b", "a"}));
    EXPECT_EQ(event.Count(), 1);
}

TEST(TEvent, HandlerRemovedByAnEarlierOneIsNotCalled)
{
    QStringList log;
    TEvent event;
    TListener a{"a", &log, &event}, b{"b", &log, &event}, c{"c", &log, &event};
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(c.Handler());
    // c removes b before b's turn comes, so b is not called in this Send.
    c.RemoveOnCall = b.Handler();
    event.Send(nullptr);
    EXPECT_EQ(log, QStringList({"c", "a"}));
}

TEST(TEvent, HandlerAddedDuringSendWaitsForTheNextSend)
{
    QStringList log;
    TEvent event;
    struct TAdder {
        TEvent* Event;
        TNotifyEvent Late;
        // A handler added during Send is not called in that same Send, only from the next one on.
        void Handle(TObject*) { Event->Add(Late); }
    };
    TListener late{"late", &log};
    TAdder adder{&event, late.Handler()};
    event.Add(MethodOf<&TAdder::Handle>(&adder));
    event.Send(nullptr);
    EXPECT_TRUE(log.isEmpty());
    event.Send(nullptr);
    EXPECT_EQ(log, QStringList({"late"}));
}

TEST(TEvent, SenderIsPassedOn)
{
    TObject sender;
    TObject* seen = nullptr;
    struct TCatcher {
        TObject** Seen;
        void Handle(TObject* s) { *Seen = s; }
    } catcher{&seen};
    TEvent event;
    event.Add(MethodOf<&TCatcher::Handle>(&catcher));
    // Send passes the sender to each handler unchanged.
    event.Send(&sender);
    EXPECT_EQ(seen, &sender);
}
