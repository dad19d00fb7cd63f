/*
 * RunGuarded runs a function and catches whatever it throws, showing the text in an OK box with
 * the error icon and the application's display name as caption, then carries on. RaiseEvent calls
 * a std::function only when one is set.
 */
#include "ExceptionHandling.h"

#include "DialogScript.h"
#include "Exception.h"
#include "MessageBox.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ExceptionHandling, AnythingThrownIsShownInAnErrorBoxAndGoesNoFurther) {
    DialogScript script;
    RunGuarded([] { throw EConvertError("'abc' is not a valid integer value"); });
    RunGuarded([] { throw std::runtime_error("disk full"); });
    // A thrown int carries no text, so the box says "Unknown error".
    RunGuarded([] { throw 42; });
    bool ran = false;
    RunGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.MessageTexts(),
              QStringList({"'abc' is not a valid integer value", "disk full", "Unknown error"}));
    for (const ShownWindow& shown : script.Shown()) {
        EXPECT_EQ(shown.type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(shown.caption, QGuiApplication::applicationDisplayName());
    }
}

TEST(ExceptionHandling, RaiseEventRunsOnlyASetEventWithItsArguments) {
    DialogScript script;
    std::function<void(int, int)> event;
    // An empty event is skipped without error, so no box is shown.
    RaiseEvent(event, 1, 2);
    int sum = 0;
    event = [&](int x, int y) { sum = x + y; };
    RaiseEvent(event, 3, 4);
    EXPECT_EQ(sum, 7);
    EXPECT_TRUE(script.Shown().empty());
}
