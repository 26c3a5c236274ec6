#pragma once

// The language of the data-file browser's texts, one value for the whole process: 1 English, any
// other value French (the initial one).
void set_file_lang(int language);

namespace movalt::toolkit {

bool fileLangEnglish();

}  // namespace movalt::toolkit
