#pragma once

#include <QTranslator>

namespace movalt::toolkit {

// The French of the texts that Qt's own widgets show in the programs' windows: standard buttons,
// the window menu of document windows. Installed while the interface speaks French.
class QtTextsInFrench : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace movalt::toolkit
