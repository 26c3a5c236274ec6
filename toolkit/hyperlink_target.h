#pragma once

#include <QString>
#include <QUrl>

namespace movalt::toolkit {

// A link's target as the desktop opens it: a text with a scheme ("https:", "mailto:") is an
// address, anything else a file or a folder.
QUrl linkTargetUrl(const QString& target);

// Whether a link may be opened: addresses and documents, not programs. A click on a label must not
// run a program or a desktop launcher that the link names.
bool mayOpenLinkTarget(const QString& target);

}  // namespace movalt::toolkit
