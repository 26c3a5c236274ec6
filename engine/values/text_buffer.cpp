#include "engine/values/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace movalt::values {

namespace {

// A block holds its count of holders in the first of these bytes, then the text's bytes: a text
// starts at the same alignment as the allocation's.
constexpr size_t headerBytes = 8;

}  // namespace

char* TextBuffer::newBlock(size_t capacity)
{
    auto* block = static_cast<char*>(::operator new(headerBytes + capacity + 1));
    *reinterpret_cast<uint32_t*>(block) = 1;
    return block + headerBytes;
}

void TextBuffer::release() noexcept
{
    if (--references() == 0) ::operator delete(data_ - headerBytes);
}

void TextBuffer::share(const TextBuffer& other) noexcept
{
    ++other.references();
    data_ = other.data_;
    capacity_ = other.capacity_;
    size_ = other.size_;
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
{
    *this = std::move(other);
}

void TextBuffer::assignBlock(const TextBuffer& other) noexcept
{
    // Buffers that share a block have the same size: only the one that owns it changes its size.
    if (data_ == other.data_) return;
    const size_t n = other.size_;
    const bool room = n <= capacity_ && owned();
    if (!other.isInline() && (n >= shareFrom || !room)) {
        if (!isInline()) release();
        share(other);
        return;
    }
    // Bytes that fit in the object, where a shared block gives up its place to them, or bytes this
    // buffer has room for.
    if (!room) {
        release();
        data_ = inline_;
        capacity_ = inlineCapacity;
    }
    std::memcpy(data_, other.data_, n);
    setSize(n);
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept
{
    if (this == &other) return *this;
    if (!isInline()) release();
    if (other.isInline()) {
        data_ = inline_;
        capacity_ = inlineCapacity;
        copyInline(other);
        return *this;
    }
    data_ = std::exchange(other.data_, other.inline_);
    capacity_ = std::exchange(other.capacity_, inlineCapacity);
    size_ = std::exchange(other.size_, 0);
    other.inline_[0] = '\0';
    return *this;
}

char* TextBuffer::ownBytes(size_t n, size_t kept)
{
    // Only a shared block's buffer comes back to the object's bytes: growing from them always makes
    // a block larger than them.
    if (n <= inlineCapacity) {
        if (kept) std::memcpy(inline_, data_, kept);
        release();
        data_ = inline_;
        capacity_ = inlineCapacity;
        return setSize(n);
    }
    // A buffer of its own that grows doubles its room; a copy of a shared one takes what it needs.
    const size_t capacity =
        owned() ? std::min(std::max(n, 2 * size_t{capacity_}), size_t{std::numeric_limits<int32_t>::max()}) : n;
    char* block = newBlock(capacity);
    if (kept) std::memcpy(block, data_, kept);
    if (!isInline()) release();
    data_ = block;
    capacity_ = static_cast<uint32_t>(capacity);
    return setSize(n);
}

}  // namespace movalt::values
