#pragma once

#include <QPainter>

#include "platform/dib/device_context.h"

namespace movalt::toolkit {

// Draws images (TMyDib::Render) with a QPainter.
class QtDibDevice : public dib::DeviceContext {
public:
    explicit QtDibDevice(QPainter& painter) : painter_(painter) {}

    bool drawPixels(int32_t x, int32_t y, const uint32_t* pixels, int32_t width, int32_t height) override;

private:
    QPainter& painter_;
};

}  // namespace movalt::toolkit
