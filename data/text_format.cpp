#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/line_reader.h"
#include "data/number_text.h"
#include "data/periods.h"
#include "data/text_table.h"
#include "platform/atomic_file.h"
#include "platform/ui_services.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;
using movalt::data::dataFileText;

namespace {

// What the questions of the text readers let the user type, as their 80-character buffers did.
constexpr int answerLength = 79;

int64_t fileBytes(std::FILE* file)
{
    struct stat info {};
    return fstat(fileno(file), &info) == 0 ? int64_t{info.st_size} : 0;
}

// A matrix read from a text file takes at most a float per byte of the file (a small file a
// little more): a few wide lines among many short ones must not ask for gigabytes.
bool fitsFile(int64_t cells, int64_t bytes)
{
    return cells <= std::max<int64_t>(bytes, int64_t{1} << 20);
}

}  // namespace

void TDataFile::CheckEndLine(const char* file)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return;
    for (int c = std::getc(in.get()); c != EOF; c = std::getc(in.get()))
        if (c == 10 || c == 13) {
            endOfLine = static_cast<char>(c);
            return;
        }
}

bool TDataFile::ReadTextFile(const char* file, bool fill, int32_t& columns, int32_t& rows, TBMatrice* m, char comment)
{
    columns = 1;
    rows = 1;
    CheckEndLine(file);
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    if (fill && m) m->Clear(missing);
    movalt::data::TextTableParser parser(separator, comment, headerLines, missing, fill ? m : nullptr);
    movalt::data::LineReader reader(in.get());
    std::string_view line;
    while (reader.next(line)) parser.line(line);
    if (reader.tooLong())
        return fail(dataFileMessage(DataFileText::lineTooLong, static_cast<long>(reader.lineNumber() + 1), file,
                                    static_cast<long>(reader.maxLineBytes())));
    if (reader.readError()) return fail(dataFileMessage(DataFileText::readError, file));
    if (!parser.isTable()) return fail(dataFileMessage(DataFileText::notTextTable, file));
    rows = parser.rows();
    columns = parser.columns();
    if (!fitsFile(int64_t{rows} * columns, fileBytes(in.get())))
        return fail(dataFileMessage(DataFileText::badSize, file, "rows x columns", static_cast<long>(rows) * columns));
    return true;
}

bool TDataFile::readTextMatrix(const char* file, std::unique_ptr<TBMatrice>& matrix, int32_t& columns, int32_t& rows)
{
    if (!ReadTextFile(file, false, columns, rows, nullptr, ';')) return false;
    matrix = std::make_unique<TBMatrice>(rows, columns);
    int32_t filledColumns = 0;
    int32_t filledRows = 0;
    return ReadTextFile(file, true, filledColumns, filledRows, matrix.get(), ';');
}

bool TDataFile::askRate(const char* file, float proposal, float& rate)
{
    std::string answer = movalt::data::formatGeneral(proposal, 5);
    if (!movalt::platform::ui().askPromptedString(answer, file, dataFileText(DataFileText::frequency), answerLength,
                                                   promptOwner))
        return false;
    const double typed = movalt::data::leadingReal(answer);
    if (!movalt::data::usableRate(typed)) return fail(dataFileMessage(DataFileText::badRate, file, answer.c_str()));
    rate = static_cast<float>(typed);
    return true;
}

bool TDataFile::ReadTxtData(const char* file, bool readData)
{
    points.reset();
    int32_t columns = 0;
    int32_t rows = 0;
    if (!readData) {
        if (!ReadTextFile(file, false, columns, rows, nullptr, ';')) return false;
        points = std::make_unique<TBMatrice>(rows, columns);
        return true;
    }
    if (!readTextMatrix(file, points, columns, rows)) return false;
    if (ReadDfn(file, false, 0)) return true;

    framePeriod = 20.0f;
    dimension = 1;
    if (movalt::data::usableRate(defaultRate) && defaultDimension >= 1) {
        dimension = defaultDimension;
        framePeriod = 1000.0f / defaultRate;
    } else {
        float rate = 0.0f;
        if (!askRate(file, 1000.0f / framePeriod, rate)) return false;
        framePeriod = 1000.0f / rate;
        if (columns > 2 && columns % 3 == 0) dimension = 3;
        std::string answer = movalt::data::formatGeneral(dimension, 5);
        if (!movalt::platform::ui().askPromptedString(answer, "Dimension (2-..)", "  ", answerLength, promptOwner))
            return false;
        dimension = movalt::data::leadingInteger(answer);
    }
    if (dimension < 1 || columns % dimension != 0) dimension = 1;
    // The next read finds what was asked.
    WriteDfn(file);
    return true;
}

bool TDataFile::ReadAnalogTxtData(const char* file)
{
    std::unique_ptr<TBMatrice> values;
    int32_t columns = 0;
    int32_t rows = 0;
    if (!readTextMatrix(file, values, columns, rows)) return false;
    if (!ReadDfn(file, true, columns)) {
        analogPeriod = framePeriod;
        float rate = 0.0f;
        // A question cancelled (or answered with no rate) keeps one sample per frame.
        if (askRate(file, 1000.0f / framePeriod, rate)) analogPeriod = 1000.0f / rate;
    }
    if (!movalt::data::usableRate(1000.0 / analogPeriod))
        return fail(dataFileMessage(DataFileText::badRate, file, movalt::data::formatGeneral(1000.0 / analogPeriod).c_str()));
    int64_t analogRows = rows;
    if (points) analogRows = static_cast<int64_t>(std::ceil(movalt::data::samplesPerFrame(framePeriod, analogPeriod))) * points->rows;
    if (analogRows > INT32_MAX)
        return fail(dataFileMessage(DataFileText::badSize, file, "analog rows", static_cast<long>(analogRows)));
    analog = std::make_unique<TBMatrice>(static_cast<int32_t>(analogRows), columns);
    analog->Copy(*values);
    return true;
}

bool TDataFile::WriteTextFile(const char* file, bool header)
{
    if (!file) return false;
    if (!points) return fail(dataFileMessage(DataFileText::noPoints, file));
    movalt::platform::AtomicFileWriter out(file);
    const auto failed = [&] { return fail(dataFileMessage(DataFileText::writeFailed, file, out.error().c_str())); };
    if (!out.open()) return failed();
    const std::string_view lineEnd = endOfLine == 10 ? "\r\n" : "\r";
    std::string text;
    if (header) {
        movalt::data::appendGeneral(text, 1000.0 / framePeriod);
        text += lineEnd;
        text += std::to_string(points->cols);
        text += lineEnd;
        text += std::to_string(points->rows);
        text += lineEnd;
    }
    constexpr size_t flushBytes = size_t{1} << 20;
    const float* values = points->memory.get();
    for (int32_t row = 0; row < points->rows; ++row) {
        for (int32_t col = 0; col < points->cols; ++col) {
            if (col != 0) text += separator;
            movalt::data::appendGeneral(text, values[int64_t{row} * points->cols + col]);
        }
        text += lineEnd;
        if (text.size() >= flushBytes) {
            if (!out.write(text)) return failed();
            text.clear();
        }
    }
    if (!out.write(text)) return failed();
    // The definition file carries the rate, labels and events that the numbers lack.
    if (!WriteDfn(file)) return false;
    return out.commit() || failed();
}
