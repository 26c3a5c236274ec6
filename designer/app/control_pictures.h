#pragma once

#include <cstdint>

#include <QIcon>

namespace movalt::designer {

// The picture of a kind of control in the control tree (the dialog's for the type code 14), drawn
// as the document window draws that control.
QIcon controlPicture(int32_t type);

}  // namespace movalt::designer
