#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless_ui.h"

using namespace movalt::platform;

TEST(MessageBox, NobodyThereMeansTheDefaultButton)
{
    struct Case {
        unsigned type;
        int answer;
    };
    for (const Case& c : {Case{mb::Ok, mb::IdOk}, Case{mb::OkCancel | mb::IconQuestion, mb::IdOk},
                          Case{mb::YesNo | mb::DefaultButton2, mb::IdNo},
                          Case{mb::YesNoCancel | mb::DefaultButton3, mb::IdCancel},
                          Case{mb::AbortRetryIgnore | mb::DefaultButton2, mb::IdRetry},
                          Case{mb::RetryCancel, mb::IdRetry}, Case{0xE, mb::IdOk}})
        EXPECT_EQ(mb::defaultAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST(HeadlessUi, BoxesGoToTheErrorStreamAsCaptionAndText)
{
    std::FILE* stream = std::tmpfile();
    HeadlessUi headless(stream);
    EXPECT_EQ(headless.messageBox("Division by zero\nLine 3", "Movalt Run Time Error",
                                  mb::IconError | mb::YesNo, nullptr),
              mb::IdYes);
    headless.pause("Look at the plot", nullptr);
    std::string proposal = "walk.c3d";
    EXPECT_TRUE(headless.askString(proposal, "File", 4, nullptr));
    EXPECT_EQ(proposal, "walk");

    int command = 0;
    headless.setCommandHandler([&](int id) { command = id; });
    headless.hostCommand(8005);
    EXPECT_EQ(command, 8005);

    std::fflush(stream);
    std::rewind(stream);
    char text[200] = {};
    std::fread(text, 1, sizeof text - 1, stream);
    EXPECT_STREQ(text,
                 "Movalt Run Time Error: Division by zero\n    Line 3\nUser Break: Look at the plot\n");
    std::fclose(stream);
}
