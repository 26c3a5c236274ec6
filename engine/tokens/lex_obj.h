#pragma once

#include <iosfwd>

// The family of named things that the scanner, the parser and the interpreter keep in lists:
// keywords, macro definitions, source streams, errors, symbols and program nodes. Each prints itself
// and has a text key by which lists find it.

class PrintObj {
public:
    virtual ~PrintObj() = default;
    virtual void print(std::ostream& os) const = 0;
    // The object's text in a buffer of size bytes; empty here.
    virtual void PrintString(char* buffer, int size) const;
    // The name to show; empty here.
    virtual const char* GetName() const;
};

class LexList;

// An object that one list at a time can hold (the list's links live in the object).
class LexObj : public PrintObj {
public:
    LexObj() = default;
    // A copy belongs to no list.
    LexObj(const LexObj&) noexcept : PrintObj() {}
    LexObj& operator=(const LexObj&) = delete;

    // The text by which lists find the object; none here.
    virtual const char* key() const;
    // True when both keys exist and are equal, case included.
    virtual bool isEqual(const LexObj& other) const;
    // The key.
    void print(std::ostream& os) const override;
    // The key, cut to size - 1 bytes.
    void PrintString(char* buffer, int size) const override;

    LexObj* next() const noexcept { return next_; }
    LexObj* previous() const noexcept { return previous_; }

private:
    friend class LexList;
    LexObj* next_ = nullptr;
    LexObj* previous_ = nullptr;
    LexList* list_ = nullptr;
};

// A reference to an object that something else owns.
class LexRef : public LexObj {
public:
    explicit LexRef(LexObj* target) noexcept : target_(target) {}
    LexObj* target() const noexcept { return target_; }

private:
    LexObj* target_;
};
