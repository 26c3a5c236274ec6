#include "toolkit/sdi_dec_frame.h"

namespace movalt::toolkit {

TSDIDecFrame::TSDIDecFrame(QWidget* parent, const QString& title, QWidget* clientWnd, bool trackMenuSelection)
    : BmpMenuFrame(parent, title, trackMenuSelection)
{
    if (clientWnd != nullptr)
        setCentralWidget(clientWnd);
}

}  // namespace movalt::toolkit
