#pragma once

#include <string_view>

namespace movalt::ide {

enum class MessageLineKind { Plain, Error, Warning };

// What a line of compiler messages is, from its first word: "Error", "Erreur", "Fatal", "Error:"
// and "Erreur:" make an error, "Warning" and "Attention" a warning, in any case. The GNU tools put
// the place first ("walk.cpp:12:3: error: ..."): their lines are what the build reads them as.
MessageLineKind messageLineKind(std::string_view line);

}  // namespace movalt::ide
