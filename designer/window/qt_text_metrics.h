#pragma once

#include "designer/core/design_geometry.h"

#include <QFontMetrics>

namespace movalt::designer {

// The geometry rules' view of the document window's font.
class QtTextMetrics : public TextMetrics {
public:
    explicit QtTextMetrics(const QFont& font) : metrics_(font) {}
    int32_t textWidth(std::string_view text) const override
    {
        return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    int32_t textHeight() const override { return metrics_.height(); }

private:
    QFontMetrics metrics_;
};

}  // namespace movalt::designer
