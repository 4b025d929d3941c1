// A scripted property editor for the list box tests: a name, a value, attributes, sub-rows,
// and a GetProperties that can fail after a number of rows.
#pragma once

#include "inspector/DesignIntf.h"
#include "rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace PropRowFixtures {

class TFakeProp : public IProperty70 {
public:
    TFakeProp(QString name, QString value = {}, TPropertyAttributes attrs = {})
        : Name(std::move(name)), Value(std::move(value)), Attrs(attrs)
    {
    }
    QString Name;
    QString Value;
    TPropertyAttributes Attrs;
    std::vector<std::shared_ptr<TFakeProp>> Subs;
    int FailAfter = -1;       // GetProperties raises after this many sub-rows
    bool ValueRaises = false; // GetValue raises
    bool IsDefault = true;
    int ExpandCalls = 0;

    // Adds a sub-row (and marks this row as having sub-properties).
    std::shared_ptr<TFakeProp> Add(const QString& name, const QString& value = {})
    {
        Subs.push_back(std::make_shared<TFakeProp>(name, value));
        Attrs += {paSubProperties};
        return Subs.back();
    }

    void Activate() override {}
    bool AllEqual() override { return true; }
    bool AutoFill() override { return true; }
    void Edit() override {}
    bool HasEditedInstance(TPersistent*) override { return false; }
    TPropertyAttributes GetAttributes() override { return Attrs; }
    int GetEditLimit() override { return 255; }
    bool GetValueForEdit(QString& v) override
    {
        v = Value;
        return true;
    }
    QString GetName() override { return Name; }
    void GetProperties(const TGetPropProc& Proc) override
    {
        ++ExpandCalls;
        int n = 0;
        for (const auto& s : Subs) {
            if (n++ == FailAfter)
                throw EConvertError("no sub-properties today");
            Proc(s);
        }
    }
    PPropInfo GetPropInfo() override { return nullptr; }
    PTypeInfo GetPropType() override { return nullptr; }
    QString GetValue() override
    {
        if (ValueRaises)
            throw EConvertError("getter failed");
        return Value;
    }
    void GetValues(const TGetStrProc&) override {}
    void Revert() override {}
    void SetValue(const QString& v) override { Value = v; }
    bool ValueAvailable() override { return true; }
    bool IsDefaultValue() override { return IsDefault; }
};
using TFakePropPtr = std::shared_ptr<TFakeProp>;

// A fixed list of top-level rows handed to a list box's OnGetProperties.
struct TFakeSource {
    std::vector<TFakePropPtr> Rows;
    TFakePropPtr Add(const QString& name, const QString& value = {})
    {
        Rows.push_back(std::make_shared<TFakeProp>(name, value));
        return Rows.back();
    }
    auto Source()
    {
        return [this](const TGetPropProc& add) {
            for (const auto& r : Rows)
                add(r);
        };
    }
};

} // namespace PropRowFixtures
