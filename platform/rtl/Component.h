// Persistent objects and components: assignment, defined properties, ownership, names and
// free notifications.
#pragma once

#include "rtl/TypInfo.h"

#include <functional>
#include <memory>
#include <vector>

class TStream;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

// What a persistent object's DefineProperties talks to: the component reader or writer.
class TFiler {
public:
    virtual ~TFiler() = default;
    // A property with its own reader and writer (values through TReader/TWriter).
    virtual void DefineProperty(const QString& name, const TReaderProc& readData,
                                const TWriterProc& writeData, bool hasData) = 0;
    // A property stored as a binary value (type 10): Int32 length, then the bytes.
    virtual void DefineBinaryProperty(const QString& name, const TStreamProc& readData,
                                      const TStreamProc& writeData, bool hasData) = 0;
};

class TPersistent : public TObject {
    RTL_CLASS_INFO
public:
    // Copies Source into this object; the base asks Source's AssignTo, which raises
    // EConvertError ("Cannot assign a X to a Y.").
    virtual void Assign(const TPersistent* source);
    virtual void DefineProperties(TFiler&) {}

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

// The type of a component's Name: a string type of its own, so that editors can be
// registered for names alone.
PTypeInfo TypeInfoTComponentName();

enum class TOperation { opInsert, opRemove };

enum TComponentStateFlag : uint32_t {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
};

// A component owns the components created with it as owner (in creation order) and frees
// them when it is freed. Freeing an owned component takes it out of its owner's list.
class TComponent : public TPersistent {
    RTL_CLASS_INFO
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const; // raises EListError out of range
    int ComponentIndex() const;              // -1 without owner
    TComponent* FindComponent(const QString& name) const; // case ignored; nil when missing

    // Takes ownership of Component (removing it from its previous owner) and appends it.
    void InsertComponent(TComponent* component);
    // Gives up ownership of Component: the caller is responsible for it from now on.
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    const QString& Name() const { return FName; }
    // Empty, or an identifier unique among the owner's components without regard to case;
    // raises EComponentError otherwise.
    virtual void SetName(const QString& name);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t tag) { FTag = tag; }

    uint32_t ComponentState() const { return FState; }
    void SetComponentState(uint32_t flag, bool on) { FState = on ? (FState | flag) : (FState & ~flag); }
    virtual void Loaded() { SetComponentState(csLoading, false); }
    // The components the component writer streams after this one's properties (none here).
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
    {
        (void)proc;
        (void)root;
    }

    // Asks for Notification(this, opRemove) on Component when this component is freed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    void ValidateRename(TComponent* component, const QString& curName, const QString& newName) const;

private:
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    QString FName;
    int32_t FTag = 0;
    uint32_t FState = 0;
};
