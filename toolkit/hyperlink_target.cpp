#include "toolkit/hyperlink_target.h"

#include <QFileInfo>

namespace movalt::toolkit {

QUrl linkTargetUrl(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    // One letter before the colon is a drive ("C:\data"), not a scheme.
    if (url.isValid() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(target);
}

bool mayOpenLinkTarget(const QString& target)
{
    if (target.isEmpty()) return false;
    const QUrl url = linkTargetUrl(target);
    if (!url.isValid()) return false;
    if (!url.isLocalFile()) return true;
    const QFileInfo file(url.toLocalFile());
    if (file.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0) return false;
    return !(file.isFile() && file.isExecutable());
}

}  // namespace movalt::toolkit
