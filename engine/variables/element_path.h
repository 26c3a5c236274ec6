#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/tree/frame_slot.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"

class XVariable;

// An element read along a chain of Arrays, node.children[i], a.f[i].g, g[i][j], prog[m.pc].arg: from
// the slot of the variable that holds the outermost container, each link by a constant name, a
// constant Number, or a Number that a variable or a record's field by a constant name holds, without
// the chain's nodes. A chain read so costs a few loads per link,
// where each node of the chain would find its container and its index again.
class ElementPath {
public:
    // Null unless read, an element read, is such a chain of two links or a few more whose first
    // container a variable holds (a flat a[i] has its own reads).
    static std::unique_ptr<ElementPath> compile(const XVariable& read);

    // For read, an element read of a chain: the Array holding the element and its position, along
    // path, which read makes at its first use (tried) and drops at its first miss, leaving itself to
    // the nodes' way of finding them for good (a chain whose index comes to hold a name, whose last
    // container is a vector, or which meets a position outside); null where the path does not find
    // them. Out of line, apart from the element reads' file, whose inlining it would change.
    static CArray* follow(std::unique_ptr<ElementPath>& path, bool& tried, const XVariable& read, int32_t& position);

    // The Array holding the element the chain names, and the element's position in it, as the
    // nodes would find them without a report; null where anything on the way is not plainly so
    // (another container, a position outside or held as another value, a missing field, a null
    // element), which the nodes then take.
    CArray* lastContainer(int32_t& position) const
    {
        CType* container = root_.get();
        for (int32_t i = 0;; ++i) {
            if (!container || container->TypeCode() != CType::ArrayCode) return nullptr;
            auto& array = static_cast<CArray&>(*container);
            const Link& link = links_[i];
            int32_t at = link.position;
            if (link.field) {
                at = link.field->position(array);
            } else if (link.variable) {
                const CType* held = link.variable.get();
                if (link.indexField && held) held = fieldOf(*held, *link.indexField);
                if (!held || held->TypeCode() != CType::NumberCode) return nullptr;
                at = static_cast<const CLong*>(held)->value();
            }
            if (i == last_) {
                if (static_cast<uint32_t>(at) >= static_cast<uint32_t>(array.count())) return nullptr;
                position = at;
                return &array;
            }
            container = array.at(at);
        }
    }

private:
    static constexpr int32_t mostLinks = 4;
    // One index: a constant name (field), a variable (variable), a record's field by a constant name
    // (variable and indexField, prog[m.pc]) or a constant Number (position).
    struct Link {
        std::unique_ptr<FieldKey> field;
        movalt::tree::SlotRef variable;
        std::unique_ptr<FieldKey> indexField;
        int32_t position = 0;
    };
    // The field of record that key names; null for another value or a missing field.
    static const CType* fieldOf(const CType& record, const FieldKey& key)
    {
        if (record.TypeCode() != CType::ArrayCode) return nullptr;
        const auto& fields = static_cast<const CArray&>(record);
        return fields.at(key.position(fields));
    }

    movalt::tree::SlotRef root_;
    // From the outermost container in.
    std::array<Link, mostLinks> links_;
    int32_t last_ = 0;
};
