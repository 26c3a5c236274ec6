/*
 * Keeps the language number for the whole process; it starts at 0.
 */
#include "toolkit/file_lang.h"

namespace {

int fileLanguage = 0;

}  // namespace

void set_file_lang(int language)
{
    fileLanguage = language;
}

namespace movalt::toolkit {

bool fileLangEnglish()
{
    return fileLanguage == 1;
}

}  // namespace movalt::toolkit
