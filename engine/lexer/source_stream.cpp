#include "engine/lexer/source_stream.h"

#include <filesystem>

#include "engine/lexer/macro_definition.h"
#include "engine/lexer/source_path.h"
#include "platform/file_exists.h"
#include "engine/sources/source_folders.h"

std::string LSFile::resolve(const std::string& given)
{
    const std::string name = movalt::sources::nativeSeparators(given);
    if (std::filesystem::path(name).is_absolute() || movalt::platform::FileExists(name)) return name;
    const std::string includeFolder = _GetIncludePath();
    const std::string candidate = includeFolder.empty()
                                      ? std::string(_GetPrgmPath()) + "/Include/" + name
                                      : includeFolder + "/" + name;
    return movalt::platform::FileExists(candidate) ? candidate : name;
}

LSFile::LSFile(std::string path, std::string text, bool main, size_t conditionalBase)
    : LStream(path, movalt::lexer::canonicalSourcePath(path), std::move(text)),
      main_(main),
      conditionalBase_(conditionalBase)
{
}

LSMacro::LSMacro(LexDefine* definition, std::string expansion, const LStream& placeOfUse)
    : LStream(placeOfUse.name(), placeOfUse.canonicalFile(), std::move(expansion)), definition_(definition)
{
    line = placeOfUse.line;
    column = placeOfUse.column;
    lineStart = placeOfUse.lineStart;
    definition_->expanding = true;
}

LSMacro::~LSMacro()
{
    definition_->expanding = false;
}
