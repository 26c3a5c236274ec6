#include "toolkit/gauge_gadget.h"

#include <gtest/gtest.h>

#include "toolkit/testing/qt_application.h"

using movalt::toolkit::TGaugeGadget;

TEST(GaugeGadget, ShowsThePercentageOfItsRange)
{
    movalt::toolkit::testing::qtApplication();
    TGaugeGadget gadget(7, "Load", 120);
    EXPECT_EQ(gadget.sizeHint().width(), 120);
    gadget.SetValue(30);
    EXPECT_EQ(gadget.value(), 30) << "without a range, values are percentages";
    gadget.SetMinMax(10, 20);
    gadget.SetValue(15);
    EXPECT_EQ(gadget.value(), 50);
    gadget.SetValue(40);
    EXPECT_EQ(gadget.value(), 100) << "beyond the range stays in the bar";
    gadget.SetMinMax(5, 5);
    gadget.SetValue(15);
    EXPECT_EQ(gadget.value(), 50) << "an empty range is ignored";

    movalt::numerics::ProgressGadget& progress = gadget;
    progress.setRange(0, 200);
    progress.setValue(50);
    EXPECT_EQ(gadget.value(), 25) << "curve operations move it through the progress interface";
}
