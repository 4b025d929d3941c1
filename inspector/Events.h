// Method pointers and TEvent, a list of them called in turn.
#pragma once

#include "rtl/TypInfo.h"

#include <type_traits>
#include <vector>

// A typed method pointer: a function and the object it is bound to, equal when both are.
// Bind it to a member function with MethodOf<&C::M>(object).
template <class Sig> class TMethodPointer;

template <class... A> class TMethodPointer<void(A...)> {
public:
    using TCode = void (*)(void* data, A...);

    TMethodPointer() = default;
    TMethodPointer(TCode code, void* data) : FCode(code), FData(data) {}

    explicit operator bool() const { return FCode != nullptr; }
    void operator()(A... args) const
    {
        if (FCode)
            FCode(FData, args...);
    }

    TMethod Method() const { return TMethod{reinterpret_cast<void (*)()>(FCode), FData}; }
    static TMethodPointer FromMethod(const TMethod& m)
    {
        return TMethodPointer(reinterpret_cast<TCode>(m.Code), m.Data);
    }
    friend bool operator==(const TMethodPointer&, const TMethodPointer&) = default;

private:
    TCode FCode = nullptr;
    void* FData = nullptr;
};

namespace Detail {

template <class M> struct MemberSignature;
template <class C, class... A> struct MemberSignature<void (C::*)(A...)> {
    using Class = C;
    using Sig = void(A...);
};

template <auto Member, class C, class... A> void CallMember(void* data, A... args)
{
    (static_cast<C*>(data)->*Member)(args...);
}

template <auto Member, class C, class Sig> struct MemberThunk;
template <auto Member, class C, class... A> struct MemberThunk<Member, C, void(A...)> {
    static constexpr typename TMethodPointer<void(A...)>::TCode Code = &CallMember<Member, C, A...>;
};

} // namespace Detail

// The method pointer of Member bound to Object.
template <auto Member, class C> auto MethodOf(C* object)
{
    using Traits = Detail::MemberSignature<decltype(Member)>;
    static_assert(std::is_base_of_v<typename Traits::Class, C>);
    using Sig = typename Traits::Sig;
    return TMethodPointer<Sig>(Detail::MemberThunk<Member, C, Sig>::Code, static_cast<void*>(object));
}

using TNotifyEvent = TMethodPointer<void(TObject* Sender)>;

// A list of notification handlers. Handler records are plain method pointers (code and
// data); descendants keep handlers of other signatures in the same records.
class TEvent {
public:
    TEvent() = default;
    virtual ~TEvent() { Clear(); }
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    // Appends unless the same code and data are present already.
    void Add(const TNotifyEvent& handler) { AddMethod(handler.Method(), false); }
    // Appends even when present.
    void ForceAdd(const TNotifyEvent& handler) { AddMethod(handler.Method(), true); }
    // The last entry with the same code and data; -1 when absent.
    int IndexOf(const TNotifyEvent& handler) const { return IndexOf(handler.Method()); }
    // Removes the entry IndexOf finds.
    void Remove(const TNotifyEvent& handler) { RemoveMethod(handler.Method()); }
    // Calls every handler from the last added to the first, then sets Executed. The calls run
    // over a copy of the list taken on entry: a handler that removes itself or adds another
    // changes nothing for this call, and a handler removed by an earlier one is not called.
    void Send(TObject* sender);
    void Clear() { FList.clear(); }

    bool Executed() const { return FExecuted; }
    int Count() const { return int(FList.size()); }

protected:
    virtual int IndexOf(const TMethod& method) const;
    void AddMethod(const TMethod& method, bool force);
    void RemoveMethod(const TMethod& method);
    // The handlers from the last added to the first, each called while it is still listed.
    template <class F> void ForEachNewestFirst(F call)
    {
        const std::vector<TMethod> snapshot = FList;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (IndexOf(*it) >= 0)
                call(*it);
    }
    const std::vector<TMethod>& List() const { return FList; }

    bool FExecuted = false;

private:
    std::vector<TMethod> FList;
};
