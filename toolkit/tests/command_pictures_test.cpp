/*
 * Checks that a command's picture is loaded by number from a folder, with light grey turned
 * transparent, and that a number without a picture gives a null image and a null icon.
 */
#include "toolkit/command_pictures.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"
#include "toolkit/testing/menu_pictures.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

TEST(CommandPictures, LightGreyIsTransparentAndAMissingPictureIsNone)
{
    // Icons rest on QPixmap, which needs the application object first.
    testing::qtApplication();
    platform::testing::TempDir pictures;
    testing::writeCommandPicture(pictures.path(), 205, QColor(0, 120, 0));
    const QString folder = QString::fromStdString(pictures.path().string());

    const QImage picture = commandImage(205, folder);
    ASSERT_EQ(picture.size(), QSize(19, 19));
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0) << "the grey around the ink";
    EXPECT_EQ(picture.pixelColor(9, 9), QColor(0, 120, 0));
    EXPECT_FALSE(commandIcon(205, folder).isNull());

    EXPECT_TRUE(commandImage(206, folder).isNull());
    EXPECT_TRUE(commandIcon(206, folder).isNull());
}

}  // namespace
}  // namespace movalt::toolkit
