/*
 * Turns the name that a script writes into a module's file name and installs it unless it is
 * loaded already.
 */
#include "engine/extensions/use_directive.h"

#include <string>

#include "engine/extensions/extension_manager.h"
#include "platform/text.h"

namespace movalt::extensions {

std::string moduleFileName(std::string_view name)
{
    std::string fileName(platform::boundedText(name, 255));
    constexpr std::string_view windowsSuffix = ".dll";
    // "tools" and "tools.DLL" both become "tools.so", while "a.b" stays as it is; the size test
    // leaves a bare ".dll" alone.
    if (fileName.find('.') == std::string::npos)
        fileName += ".so";
    else if (fileName.size() > windowsSuffix.size() &&
             platform::equalsNoCase(std::string_view(fileName).substr(fileName.size() - windowsSuffix.size()), windowsSuffix))
        fileName.replace(fileName.size() - windowsSuffix.size(), windowsSuffix.size(), ".so");
    return fileName;
}

bool useExtension(std::string_view name)
{
    const std::string given(platform::boundedText(name, 255));
    if (_IsLibraryLoaded(given.c_str())) return true;
    return _InstallExtLibrary(moduleFileName(given).c_str()) >= 0;
}

}  // namespace movalt::extensions
