#pragma once

#include "designer/core/design_rect.h"
#include "designer/core/messages.h"
#include "toolkit/bmp_menu_mdi_client.h"

#include <string>
#include <vector>

namespace movalt::designer {

class TMyMDIChild;

// The area of the document windows: it makes new and opened ones, titled with a count of the
// documents of the run that never goes back.
class TMyMDIClient : public toolkit::TBmpMenuMDIClient {
public:
    explicit TMyMDIClient(QWidget* parent = nullptr) : TBmpMenuMDIClient(parent) {}

    // Where new windows go.
    DesignRect placement{100, 50, 300, 200};

    TMyMDIChild* newDocument();
    // A window for the file; when the file cannot be read the error is shown, the empty window
    // stays and the result is null.
    TMyMDIChild* openDocument(const std::string& path);

    TMyMDIChild* activeDocument() const;
    std::vector<TMyMDIChild*> documents() const;

    // Called with every window made, before it is shown.
    std::function<void(TMyMDIChild&)> onWindowMade;

private:
    TMyMDIChild* makeWindow();

    int count_ = 0;
};

}  // namespace movalt::designer
