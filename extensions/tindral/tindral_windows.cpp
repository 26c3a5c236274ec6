#include "extensions/tindral/tindral_windows.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace movalt::tindral {

namespace {

// A frame that remembers the last key pressed in it, for the next key wait.
class ImageWindow : public QLabel {
public:
    explicit ImageWindow(const QString& title)
    {
        setWindowTitle(title);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

int lastKey = -1;

void ImageWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        lastKey = 27;
    else if (!event->text().isEmpty())
        lastKey = event->text().at(0).unicode() & 0xFF;
    else
        lastKey = event->key() & 0xFF;
}

std::map<std::string, std::unique_ptr<ImageWindow>> windows;
std::set<std::string> namesToldHeadless;

bool hasDisplay()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void tellNotShown(const std::string& name)
{
    if (!namesToldHeadless.insert(name).second) return;
    std::fprintf(stderr, "tindral: no display, window \"%s\" shows nothing\n", name.c_str());
    std::fflush(stderr);
}

ImageWindow& windowNamed(const std::string& name)
{
    std::unique_ptr<ImageWindow>& window = windows[name];
    if (!window) window = std::make_unique<ImageWindow>(QString::fromStdString(name));
    return *window;
}

}  // namespace

void openWindow(const std::string& name)
{
    if (!hasDisplay()) return tellNotShown(name);
    ImageWindow& window = windowNamed(name);
    window.show();
}

void closeWindow(const std::string& name)
{
    windows.erase(name);
}

void closeAllWindows()
{
    // Widgets must not be deleted once the application is gone; the process is ending then.
    if (!QCoreApplication::instance())
        for (auto& entry : windows) static_cast<void>(entry.second.release());
    windows.clear();
}

void showInWindow(const std::string& name, const cv::Mat& image)
{
    if (!hasDisplay()) return tellNotShown(name);
    if (image.empty() || image.type() != CV_8UC3) return;
    const QImage view(image.data, image.cols, image.rows, static_cast<qsizetype>(image.step), QImage::Format_BGR888);
    ImageWindow& window = windowNamed(name);
    window.setPixmap(QPixmap::fromImage(view.copy()));
    window.setFixedSize(image.cols, image.rows);
    window.show();
}

int waitKey(int milliseconds)
{
    if (!hasDisplay()) return -1;
    QDeadlineTimer deadline(milliseconds);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(deadline.remainingTime()));
    while (lastKey < 0 && !deadline.hasExpired());
    const int key = lastKey;
    lastKey = -1;
    return key;
}

}  // namespace movalt::tindral
