#pragma once

#include <string>
#include <vector>

// The files already included in one compile, so that each is included once.
class TIncludeList {
public:
    // Appends a copy of the name (duplicates are not checked).
    void Add(const char* name);
    // True when an item equals the name without regard to case.
    bool Contains(const char* name) const;

private:
    std::vector<std::string> items_;
};

extern "C" {
// Makes a new, empty current list (one still current is replaced), and destroys it.
void _InitIncludeList();
void _CloseIncludeList();
// False without a current list or for a null name.
bool _IsIncludeInList(const char* name);
// Nothing without a current list or for a null name.
void _AddIncludeInList(const char* name);
}
