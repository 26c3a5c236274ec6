#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/values/value_ref.h"

namespace movalt::automation {
class Variant;
}

// A script value. Every value a script computes, stores or hands to native code is an object of a
// class derived from CType; its type code never changes after construction.
//
// What the evaluator and native code may rely on:
// - Ownership. Values are counted (ValueRef): whoever keeps a value keeps a reference, and the last
//   reference frees it. Arrays, vectors and Controllers are the values that calls share between
//   caller and callee (alwaysShared()); Nil, Bool, Number, Real, String and Date are copied when a
//   holder takes them (copy()), so only one holder ever changes a scalar.
// - Reuse. Assigning into an existing value of the same type never allocates for Nil, Bool, Number,
//   Real and Date; a String allocates only when the new text outgrows its buffer (a long text
//   may instead be shared with the String it comes from, until either writes); a vector only
//   when the element count changes. CLong::setValue, CDouble::setValue and CBool::setValue are the
//   cheapest way to store a result into a node's value.
// - Errors. Operations that fail report through _ctRunTimeError (a box while error boxes are on,
//   and the user-error flag) and return normally with the value unchanged or with the defined
//   result their comment gives; an index outside a container never reaches outside its memory.
// - Text. Texts the values hand out are NUL-terminated and never read past their buffers.
class CType {
public:
    enum Code : int32_t {
        NilCode = 0,
        BoolCode = 1,
        NumberCode = 2,
        RealCode = 3,
        StringCode = 4,
        ArrayCode = 5,
        DateCode = 6,
        UserTypeCode = 7,
        IVectorCode = 8,
        FVectorCode = 9,
        ControllerCode = 10,
    };

    int32_t TypeCode() const noexcept { return type_; }
    // "Nil", "Bool", "Number", "Real", "String", "Array", "Date", "IVector", "FVector",
    // "Controller"; "???" for a code without a class.
    const char* TypeName() const noexcept { return typeName(type_); }
    static const char* typeName(int32_t code) noexcept;
    // Arrays, vectors and Controllers: the values that a call shares with its caller.
    bool alwaysShared() const noexcept
    {
        // One test of a bit where four comparisons would run at every argument bound.
        constexpr uint32_t shared = 1u << ArrayCode | 1u << IVectorCode | 1u << FVectorCode | 1u << ControllerCode;
        return static_cast<uint32_t>(type_) <= ControllerCode && (shared >> type_ & 1);
    }

    void retain() const noexcept { ++references_; }
    void release() const noexcept
    {
        if (--references_ == 0) delete this;
    }
    int32_t references() const noexcept { return references_; }

    // The raw data (the payload of a scalar, the elements of an FVector) and its size: bytes for
    // scalars (a String's characters without terminator), elements for arrays and vectors.
    virtual const void* data() const = 0;
    virtual void* data() = 0;
    virtual int32_t size() const = 0;

    // Takes the other value's content: base form copies the raw data when both type codes and
    // sizes are equal, otherwise reports "Types or sizes of objects are not the same".
    virtual CType& operator=(const CType& v);
    // Bool, Number, Real and String compare as numbers with each other (a String by its text read
    // as a number); every other pair gives false without a report.
    virtual bool operator<(const CType& v) const;
    virtual bool operator>(const CType& v) const;
    // A new value of the same class with the same content; its name and flag are the class's to
    // carry (see each class).
    virtual movalt::values::ValueRef<CType> copy() const = 0;

    // The stream form and the buffer form (at most max - 1 bytes and a terminator).
    virtual void print(std::ostream& os) const = 0;
    virtual void printstr(char* buffer, int max) const = 0;
    // Reads the value from text; values without a text form read nothing.
    virtual void get(std::istream& is);
    void read(const char* text);

    // 0 when both values are equal; base form compares type codes, sizes and raw data bytes.
    virtual int compare(const CType& v) const;
    // The stream form as text in buffer (size bytes; a null buffer means the engine's shared text
    // buffer, 512 bytes, valid until its next use).
    virtual const char* s(char* buffer, int size) const;
    const char* s() const { return s(nullptr, 0); }
    virtual bool empty() const;
    virtual void negate();
    virtual double AsDouble() const;
    // Puts the value's text on the clipboard through the host; false without a host.
    virtual bool ToClipBoard() const;
    void PrintOn(std::ostream& os) const { print(os); }

    // The raw binary form, and the form in a named number format; the number of items written.
    virtual int Write(std::FILE* file) const;
    virtual int Writeb(std::FILE* file, const char* format) const;
    // Saves the value as the file <folder>/<name>.wsd (the workspace folder when folder is null);
    // false for a value without a name, without a folder, or when the file cannot be written (a
    // file that was there stays as it was).
    bool ToWorkspace(const char* folder) const;
    // Writes the value's workspace record: type code, size, then what Write writes.
    virtual bool ToWorkSpace(std::FILE* file) const;

    // The variable's name; null when the value has none (an empty name counts as none).
    void SetVarName(const char* name);
    // The one shared copy of a name (null for an empty one). A holder that names values often interns
    // the name once: hasName and takeName then cost a comparison.
    static const std::string* internName(const char* name);
    bool hasName(const std::string* interned) const noexcept { return name_ == interned; }
    void takeName(const std::string* interned) noexcept { name_ = interned; }
    const std::string* internedName() const noexcept { return name_; }
    const char* GetVarName() const noexcept { return name_ && !name_->empty() ? name_->c_str() : nullptr; }
    // A byte that the holder of the value keeps with it.
    char GetFlag() const noexcept { return flag_; }
    void SetFlag(char flag) noexcept { flag_ = flag; }

    // The value as an automation value, and taken from one (false when this class cannot).
    virtual movalt::automation::Variant GetAutoVal() const;
    virtual bool SetAutoVal(const movalt::automation::Variant& v);

protected:
    explicit CType(int32_t code) noexcept : type_(code) {}
    // A copy has the type code only: no name, flag 0, no reference yet.
    CType(const CType& other) noexcept : type_(other.type_) {}
    virtual ~CType() = default;

    // What copy() carries over: the name and the flag.
    void takeNameAndFlag(const CType& from) noexcept
    {
        name_ = from.name_;
        flag_ = from.flag_;
    }
    // The engine-wide text buffer of 512 bytes behind s() and the Bool reader.
    static char* sharedText() noexcept;
    static constexpr int sharedTextSize = 512;
    // The ordering of Bools, Numbers, Reals and Strings taken as numbers; false for other pairs.
    static bool numericallyLess(const CType& a, const CType& b);

private:
    int32_t type_;
    mutable int32_t references_ = 0;
    // One shared copy of each name (see internName): copies of a named value, made at every
    // assignment into an array slot or a parameter, carry the name without allocating.
    const std::string* name_ = nullptr;
    char flag_ = 0;
};

std::ostream& operator<<(std::ostream& os, const CType& value);
std::istream& operator>>(std::istream& is, CType& value);
