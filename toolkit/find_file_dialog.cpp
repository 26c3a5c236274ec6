/*
 * Shows a file filter as three rows of check box, comparison and threshold, and writes it back on
 * OK. The constructor fills the controls from the record, updateEnabling greys out the rows that
 * are off, and accept stores all rows. Cancel leaves the record as it was. Rows 0, 1 and 2 stand
 * for markers, frames and size throughout, in the constructor's arrays as well as in accept.
 */
#include "toolkit/find_file_dialog.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/file_lang.h"

using movalt::toolkit::FileFilterRecord;

namespace {

// The edit's text read as a long integer as the C library reads one: leading blanks, a sign and
// the digits up to the first other character; 0 when there are none. Values past the 32-bit
// range stop at its ends.
int32_t editValue(const QString& text)
{
    const std::string bytes = text.left(40).trimmed().toStdString();
    int64_t value = 0;
    const char* first = bytes.data();
    // std::from_chars accepts a minus sign but no plus sign, so a plus is skipped by hand.
    if (!bytes.empty() && bytes.front() == '+') ++first;
    const auto [end, error] = std::from_chars(first, bytes.data() + bytes.size(), value);
    // Past 64 bits from_chars leaves value unchanged, so the sign has to come from the text.
    if (error == std::errc::result_out_of_range)
        return bytes.front() == '-' ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    // No digits at the start, as in "abc" or an empty field. "12abc" is no error and gives 12.
    if (error != std::errc()) return 0;
    // Catches what fits 64 bits but not 32: 3000000000 becomes 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

TFindFileDlg::TFindFileDlg(QWidget* parent, FileFilterRecord& record) : QDialog(parent), record_(record)
{
    // Read once, so a dialog that is already open keeps its language.
    const bool english = movalt::toolkit::fileLangEnglish();
    setWindowTitle(english ? "Files" : "Sélection des fichiers");
    const std::array<const char*, 3> checkTexts = english ? std::array<const char*, 3>{"Marker", "Frames", "Size"}
                                                          : std::array<const char*, 3>{"Marqueur", "Images", "Taille"};
    const std::array<int, 3> checkIds = {7004, 7005, 7006};
    const std::array<int, 3> listIds = {7008, 7009, 7010};
    const std::array<int, 3> editIds = {4007, 4008, 4009};
    const std::array<bool, 3> flags = {record.markersOn, record.framesOn, record.sizeOn};
    const std::array<int32_t, 3> values = {record.markers, record.frames, record.sizeKb};
    const std::array<int32_t, 3> operators = {record.markersOperator, record.framesOperator, record.sizeOperator};

    auto* grid = new QGridLayout;
    // The arrays above have three entries each and are indexed by row, so rows_ must not have
    // more.
    for (size_t r = 0; r < rows_.size(); ++r) {
        Row& row = rows_[r];
        row.check = new QCheckBox(checkTexts[r], this);
        row.check->setObjectName(QString("ctl-%1").arg(checkIds[r]));
        row.check->setChecked(flags[r]);
        row.op = new QComboBox(this);
        row.op->setObjectName(QString("ctl-%1").arg(listIds[r]));
        // The order must match the values of FilterOperator, because accept stores the index as
        // the operator.
        row.op->addItems({" < ", " = ", " > ", "<>"});
        // An operator outside 0 to 3 is shown as "<", and OK then stores it as FilterLess.
        row.op->setCurrentIndex(operators[r] >= 0 && operators[r] < 4 ? operators[r] : 0);
        row.value = new QLineEdit(QString::number(values[r]), this);
        row.value->setObjectName(QString("ctl-%1").arg(editIds[r]));
        row.value->setMaxLength(40);
        row.value->setAlignment(Qt::AlignRight);
        grid->addWidget(row.check, static_cast<int>(r), 0);
        grid->addWidget(row.op, static_cast<int>(r), 1);
        grid->addWidget(row.value, static_cast<int>(r), 2);
        // Connected after setChecked: updateEnabling goes through all rows, and during this loop
        // the later ones have no controls yet.
        QObject::connect(row.check, &QCheckBox::toggled, this, [this] { updateEnabling(); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ctl-1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("ctl-2");
    if (!english) buttons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    // accept is virtual, so this reaches the override below, which stores the values.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Sets the initial state, as no toggled signal was connected when the boxes were checked.
    updateEnabling();
}

// A disabled row keeps its operator and its text.
void TFindFileDlg::updateEnabling()
{
    for (const Row& row : rows_) {
        row.op->setEnabled(row.check->isChecked());
        row.value->setEnabled(row.check->isChecked());
    }
}

// Stores the thresholds and operators of rows that are off too, so they are there again when the
// dialog is next opened on this record.
void TFindFileDlg::accept()
{
    record_.markersOn = rows_[0].check->isChecked();
    record_.framesOn = rows_[1].check->isChecked();
    record_.sizeOn = rows_[2].check->isChecked();
    record_.markers = editValue(rows_[0].value->text());
    record_.frames = editValue(rows_[1].value->text());
    record_.sizeKb = editValue(rows_[2].value->text());
    record_.markersOperator = rows_[0].op->currentIndex();
    record_.framesOperator = rows_[1].op->currentIndex();
    record_.sizeOperator = rows_[2].op->currentIndex();
    // Closes the dialog last, when the record is complete for whoever waits for the result.
    QDialog::accept();
}
