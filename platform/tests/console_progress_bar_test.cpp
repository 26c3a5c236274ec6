#include "platform/console_progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace movalt::platform;

namespace {

std::string drawn(std::FILE* stream)
{
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
    return text;
}

}  // namespace

TEST(ConsoleProgressBar, DrawsOneLineInPlaceOnATerminal)
{
    std::FILE* stream = std::tmpfile();
    {
        ConsoleProgressBar bar(stream, true);
        bar.setRange(200);
        bar.show();
        bar.setValue(100);
        bar.setCaption("50 % done.");
        bar.setLabel("Filtering");
        EXPECT_EQ(bar.line(), "[###############---------------] 50 % done. Filtering");
        bar.setLabel("Filtering");  // unchanged: not drawn again
    }
    const std::string text = drawn(stream);
    EXPECT_NE(text.find("\r\033[K[###############---------------] 50 % done. Filtering"),
              std::string::npos);
    EXPECT_EQ(text.find("Filtering\r\033[K[###"), std::string::npos) << "no redraw of the same line";
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K") << "the line is erased at the end";
    std::fclose(stream);
}

TEST(ConsoleProgressBar, DrawsNothingWhenNotATerminal)
{
    std::FILE* stream = std::tmpfile();
    {
        ConsoleProgressBar bar(stream, false);
        bar.show();
        bar.setValue(50);
        bar.setCaption("50 % done.");
    }
    EXPECT_EQ(drawn(stream), "");
    std::fclose(stream);
}

TEST(ConsoleProgressBar, OutOfRangeValuesStayInTheBar)
{
    ConsoleProgressBar bar(stderr, false);
    bar.setRange(0);
    bar.setValue(10);
    EXPECT_EQ(bar.line().substr(0, 32), "[------------------------------]");
    bar.setRange(10);
    bar.setValue(50);
    EXPECT_EQ(bar.line().substr(0, 32), "[##############################]");
    bar.setValue(-5);
    EXPECT_EQ(bar.line().substr(0, 32), "[------------------------------]");
}
