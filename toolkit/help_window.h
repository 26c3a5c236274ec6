#pragma once

#include <filesystem>

#include <QMainWindow>

#include "toolkit/help_index.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace movalt::toolkit {

// The file of a help book's folder that holds its index.
inline constexpr const char* helpIndexFileName = "keywords.tsv";

// The contents page of the help book that the build writes beside the programs.
std::filesystem::path helpBookContents(const std::filesystem::path& programFolder);

// The programs' help: the HTML pages of a help book in a browser with Back, Forward and Contents,
// beside the book's index, whose search field narrows the words to those that hold what is typed.
// Each show operation brings the window to the front.
class HelpWindow : public QMainWindow {
public:
    // contents: the book's first page; the book is the folder that holds it.
    HelpWindow(std::filesystem::path contents, bool english, QWidget* parent = nullptr);
    ~HelpWindow() override;

    const std::filesystem::path& contentsPage() const { return contents_; }
    // False when the contents page is no HTML page that exists: there is no book to show.
    bool isAvailable() const;
    bool showContents();
    // A page of the book, "page.html" or "page.html#anchor"; false when it does not exist.
    bool showPage(const QString& target);
    // The entry of the word when the index has one (true); otherwise the index, searched for the
    // word (false).
    bool showWord(const QString& word);
    // The index, searched for text (every word when empty), with the search field focused.
    void showIndex(const QString& text);

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return search_; }
    QListWidget* indexList() const { return list_; }
    const HelpIndex& index() const { return index_; }

private:
    void fillList(const QString& text);
    void openEntry(int row);
    void bringToFront();

    std::filesystem::path contents_;
    HelpIndex index_;
    std::vector<const HelpEntry*> listed_;
    QTextBrowser* browser_;
    QLineEdit* search_;
    QListWidget* list_;
};

}  // namespace movalt::toolkit
