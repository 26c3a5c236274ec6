#pragma once

#include <filesystem>
#include <vector>

#include <QString>

namespace movalt::toolkit {

// One word that a help book explains: where its entry is (a page of the book's folder, with an
// anchor) and a line that says what it is.
struct HelpEntry {
    QString word;
    QString target;
    QString summary;
};

// The index of a help book, read from its file of lines "word<TAB>target<TAB>summary". Lines that
// name no page of the book's folder are left out, so that the index can only lead to the book.
class HelpIndex {
public:
    HelpIndex() = default;
    // An index file that is missing, unreadable or implausibly large gives an empty index.
    static HelpIndex read(const std::filesystem::path& file);

    const std::vector<HelpEntry>& entries() const { return entries_; }
    // The entry of word, compared without regard to case; null when there is none.
    const HelpEntry* find(const QString& word) const;
    // The entries whose word holds text (any case), or when no word holds it those whose summary
    // does, in the order of their words, those that begin with text first. Every entry for an
    // empty text.
    std::vector<const HelpEntry*> matching(const QString& text) const;

private:
    std::vector<HelpEntry> entries_;
};

// Whether target is a page of the book: a .html path inside its folder, with an optional anchor.
bool isHelpPageTarget(const QString& target);

}  // namespace movalt::toolkit
