#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace movalt::values {

// The bytes of a String, with a NUL kept after them. Up to 15 bytes live in the object itself, as
// most texts are a few characters (one read from a longer text, a number made into a text); longer
// ones live in a block that copies of the buffer share until one of them writes, the writer then
// taking a block of its own. Passing a long text to a call, assigning it and keeping it in a
// parameter so cost no copy of its bytes. Every pointer to write through comes from writable(),
// resize() or overwrite(), and stays valid until the buffer is next copied, assigned or changed.
// The counts are not atomic: like the values that hold them, buffers belong to the thread that
// runs the script.
class TextBuffer {
public:
    TextBuffer() noexcept { inline_[0] = '\0'; }
    // Shares other's block, or copies bytes that live in its object.
    TextBuffer(const TextBuffer& other) noexcept
    {
        if (other.isInline())
            copyInline(other);
        else
            share(other);
    }
    TextBuffer(TextBuffer&& other) noexcept;
    // Takes other's bytes, shared when that spares an allocation or the copy of a long text. It
    // never allocates.
    TextBuffer& operator=(const TextBuffer& other) noexcept
    {
        // Bytes that live in other's object are copied inline, also into a block of this buffer's
        // own, which has room for more of them: a short text returned into a String that held a
        // long one.
        if (other.isInline() && owned())
            copyInline(other);
        else
            assignBlock(other);
        return *this;
    }
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    ~TextBuffer()
    {
        if (!isInline()) release();
    }

    size_t size() const noexcept { return size_; }
    // Whether another buffer holds the block too: a write would copy it first.
    bool shared() const noexcept { return !owned(); }
    const char* data() const noexcept { return data_; }
    char operator[](size_t i) const noexcept { return data_[i]; }

    // The bytes to write, which no other buffer shares (a copy of a shared block's is made first).
    char* writable()
    {
        if (owned()) return data_;
        return ownBytes(size_, size_);
    }
    // Makes the size n, keeping the first min(n, size()) bytes; the bytes after them are left to
    // the caller to write. Growing keeps room for more, so that appending byte by byte costs
    // amortized constant time.
    char* resize(size_t n)
    {
        if (n <= capacity_ && owned()) return setSize(n);
        return ownBytes(n, n < size_ ? n : size_);
    }
    // Makes the size n, with bytes the caller writes all of (the old ones may be gone).
    char* overwrite(size_t n)
    {
        if (n <= capacity_ && owned()) return setSize(n);
        return ownBytes(n, 0);
    }
    // The bytes to write all of, the size kept (a shared block's are not copied first).
    char* rewrite()
    {
        if (owned()) return data_;
        return ownBytes(size_, 0);
    }

private:
    static constexpr uint32_t inlineCapacity = 15;
    // Texts at least this long are shared even by an assignment that could copy them without
    // allocating: the copy would cost more than the allocation a later write may need.
    static constexpr size_t shareFrom = 256;

    bool isInline() const noexcept { return data_ == inline_; }
    // Whether writing changes nobody else's bytes.
    bool owned() const noexcept { return isInline() || references() == 1; }
    uint32_t& references() const noexcept { return *(reinterpret_cast<uint32_t*>(data_) - 2); }
    char* setSize(size_t n) noexcept
    {
        size_ = static_cast<uint32_t>(n);
        data_[n] = '\0';
        return data_;
    }
    // Drops this buffer's hold on its block.
    void release() noexcept;
    // Takes the bytes that live in other's object (all of them: a copy of a fixed size is the
    // cheapest), into this buffer's own object or its own block, which has room for more than
    // the object's.
    void copyInline(const TextBuffer& other) noexcept
    {
        std::memcpy(data_, other.inline_, sizeof inline_);
        size_ = other.size_;
    }
    // Takes a hold on other's block, this buffer holding none.
    void share(const TextBuffer& other) noexcept;
    // The assignment when either buffer holds a block.
    void assignBlock(const TextBuffer& other) noexcept;
    // Gives this buffer bytes of its own with room for n, the first kept of them copied.
    char* ownBytes(size_t n, size_t kept);
    // A block with room for capacity bytes and a NUL, held once.
    static char* newBlock(size_t capacity);

    char* data_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = inlineCapacity;
    char inline_[inlineCapacity + 1];
};

}  // namespace movalt::values
