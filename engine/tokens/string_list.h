#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The engine's list of texts, each present once without regard to case.
class TStringList {
public:
    void Clear() noexcept { items_.clear(); }
    // Appends a copy unless the text is null or already present (case ignored).
    void AddString(const char* text);
    bool Exists(const char* text) const;
    // Text i, or the empty text outside the list.
    const char* GetString(int i) const;
    // Copies text i, cut to size - 1 bytes, into buffer; nothing for a null buffer, no room or an
    // index outside the list.
    void GetString(char* buffer, int size, int i) const;
    // The length of text i, 0 outside the list.
    int GetStringLength(int i) const;
    int32_t count() const noexcept { return static_cast<int32_t>(items_.size()); }

private:
    std::vector<std::string> items_;
};
