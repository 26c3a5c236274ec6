// Point and analog columns as FVectors.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/run_time_errors.h"
#include "engine/values/cfvector.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

using ColumnReader = bool (*)(double*, int32_t, int32_t);
using ColumnWriter = bool (*)(const double*, int32_t, int32_t);

// The kept FVector sized to the rows of the matrix and filled from column col. With no trial or
// no rows (a trial without analog data) the vector stays empty and nothing is reported; a column
// that is not one leaves zeros and reports.
void readColumn(XUserFunction* node, int32_t rows, ColumnReader read, int32_t col, const char* message)
{
    auto& values = node->ResultAs<CFVector>(CType::FVectorCode);
    values.reset(rows);
    if (!movalt::data_file::currentTrial() || rows == 0) return;
    if (!read(values.elements(), col, rows)) _RunTimeError(message);
}

// Writes the vector into column col; an empty vector does nothing, a refusal is reported and the
// call goes on.
void writeColumn(const CFVector& values, ColumnWriter write, int32_t col, const char* message)
{
    if (values.count() == 0) return;
    if (!write(values.elements(), col, values.count())) _RunTimeError(message);
}

bool readCurrentColumn(double* values, int32_t, int32_t n)
{
    return ::GetCurrentDataCol(values, n);
}

bool writeCurrentColumn(const double* values, int32_t, int32_t n)
{
    return ::PutCurrentDataCol(values, n);
}

int readColumnBuiltin(XUserFunction* node, int32_t rows, ColumnReader read, const char* message)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    readColumn(node, rows, read, numberArgument(node, 0), message);
    return 0;
}

int writeColumnBuiltin(XUserFunction* node, ColumnWriter write, const char* message)
{
    if (checkArguments(node, {CType::FVectorCode, CType::NumberCode})) return 1;
    writeColumn(*static_cast<const CFVector*>(node->Arg(0)), write, numberArgument(node, 1), message);
    setNil(node);
    return 0;
}

}  // namespace

int GetDataBuffer(XUserFunction* node)
{
    return readColumnBuiltin(node, ::GetNbFrames(), ::GetDataCol, "Error in calling GetDataBuffer");
}

int PutDataBuffer(XUserFunction* node)
{
    return writeColumnBuiltin(node, ::PutDataCol, "Error in calling PutDataBuffer");
}

int GetCurrentDataBuffer(XUserFunction* node)
{
    readColumn(node, ::GetNbFrames(), readCurrentColumn, 0, "Error in calling GetCurrentDataBuffer");
    return 0;
}

int PutCurrentDataBuffer(XUserFunction* node)
{
    if (checkArguments(node, {CType::FVectorCode})) return 1;
    writeColumn(*static_cast<const CFVector*>(node->Arg(0)), writeCurrentColumn, 0,
                "Error in calling PutCurrentDataBuffer");
    setNil(node);
    return 0;
}

int GetAnalogDataBuffer(XUserFunction* node)
{
    return readColumnBuiltin(node, ::GetANbLigs(), ::GetADataCol, "Error in calling GetADataBuffer");
}

int PutAnalogDataBuffer(XUserFunction* node)
{
    return writeColumnBuiltin(node, ::PutADataCol, "Error in calling PutADataBuffer");
}

}  // namespace movalt::runtime::builtins
