#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tokens/lex_obj.h"

// A doubly linked list that owns its objects and finds them by key without regard to case (ASCII
// letters only).
class LexList : public LexObj {
public:
    LexList() = default;
    LexList(const LexList&) = delete;
    LexList& operator=(const LexList&) = delete;
    // Deletes every object.
    ~LexList() override;

    // Appends an object, which the list then owns; an object that a list already holds (or null)
    // is not added.
    virtual void Add(LexObj* object);
    // Unlinks and deletes an object of this list; anything else is left alone.
    virtual void Remove(LexObj* object);
    // The first object from the head whose key equals the text without regard to case; null when
    // none.
    virtual LexObj* operator()(const char* key) const;
    // The position (0 at the head) of the first object whose text (at most 255 bytes) equals the
    // given text without regard to case, or -1. The given text comes back in upper case.
    virtual int FindString(char* text) const;
    // Every object's text (at most 255 bytes), in list order.
    std::vector<std::string> GetList() const;

    int32_t count() const noexcept { return count_; }
    LexObj* head() const noexcept { return head_; }
    LexObj* tail() const noexcept { return tail_; }

    // Every object's form, each followed by an end of line.
    void print(std::ostream& os) const override;
    // Every object's text followed by "\n", as long as it fits with the terminator in size bytes.
    void PrintString(char* buffer, int size) const override;

protected:
    // Unlinks an object of this list without deleting it; false for any other object.
    bool unlink(LexObj* object) noexcept;

private:
    LexObj* head_ = nullptr;
    LexObj* tail_ = nullptr;
    int32_t count_ = 0;
};

// A stack on a list: the top is the tail. With the by-reference flag, pushed objects are wrapped in
// a LexRef and stay their owner's; otherwise the stack owns them.
class LexStack : public LexList {
public:
    explicit LexStack(bool byReference = false) noexcept : byReference_(byReference) {}

    void Push(LexObj* object);
    // Deletes the top (only the reference when by reference); nothing when empty.
    void Pop();
    // The top (the referenced object when by reference), or null.
    LexObj* Last() const noexcept;

private:
    bool byReference_;
};
