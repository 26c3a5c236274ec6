#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace movalt::ide {

// What to look for in a document, and what to put in its place.
struct TextSearch {
    QString text;
    QString replacement;
    bool caseSensitive = false;
    bool wholeWord = false;
};

// The find and replace box of the main window: it stays open beside the documents and acts on the
// active one. In find mode the replacement is hidden.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(QWidget* parent = nullptr);

    void open(bool replace, const QString& proposal);
    TextSearch search() const;

signals:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    void showTexts();

    bool replacing_ = false;
    QLabel* textLabel_;
    QLineEdit* text_;
    QLabel* replacementLabel_;
    QLineEdit* replacement_;
    QCheckBox* caseSensitive_;
    QCheckBox* wholeWord_;
    QPushButton* next_;
    QPushButton* replace_;
    QPushButton* replaceAll_;
};

}  // namespace movalt::ide
