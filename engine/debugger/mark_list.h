#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A debugger list of text items: "name,file,line" for bookmarks, breakpoints and functions (a
// breakpoint holds the editor's 0-based line, so line 0 is the first line of a file), plain variable
// names for spies. Files and names compare without regard to case.
class TMarkList {
public:
    // Appends name unless isVariable finds it.
    void AddVariable(const char* name);
    // The first item equal to name, comparing the first 63 characters of both with one final blank
    // of the item removed; -1 when none.
    int isVariable(const char* name) const;
    void DeleteVariable(const char* name);
    // Appends "name,file,line"; nothing for a null file or a negative line. Duplicates are kept.
    void AddItem(const char* name, const char* file, int line);
    void AddString(const char* text);
    void DeleteItem(const char* file, int line);
    bool IsItem(const char* file, int line) const { return GetItemNum(file, line) >= 0; }
    int GetCount() const noexcept { return static_cast<int>(items_.size()); }
    // The first item of that file and line; -1 for a null file, a negative line or none.
    int GetItemNum(const char* file, int line) const;
    // The first item whose name part equals name; -1 when none.
    int IsInList(const char* name) const;
    // Splits item i into name and file (each cut to size - 1 characters) and returns its line; -1
    // when there is no item i or it lacks a part. The name runs to the first comma and the line
    // follows the last one, so a file name may hold commas.
    int GetItemInfo(char* name, char* file, int size, int i) const;
    // Copies item i, cut to size - 1 characters; false without buffer or item.
    bool GetItem(char* buffer, int size, int i) const;
    // The lines of the items of that file, in list order, at most max; how many.
    int GetLines(const char* file, int* lines, int max) const;
    void Clear() noexcept { items_.clear(); }

private:
    struct Parts {
        std::string name;
        std::string file;
        int line;
    };
    // The parts of an item, or false when it has none.
    static bool split(const std::string& item, Parts& parts);

    std::vector<std::string> items_;
};

extern "C" {
// The four lists of the debugger: each is null until created; creating replaces a list.
void _InitBookMarks();
void _DeleteBookMarks();
TMarkList* _GetBookMarks();
void _InitSpyList();
void _DeleteSpyList();
TMarkList* _GetSpyList();
void _InitBreakList();
void _DeleteBreakList();
TMarkList* _GetBreakPoints();
void _InitFuncList();
void _DeleteFuncList();
TMarkList* _GetFuncList();
}
