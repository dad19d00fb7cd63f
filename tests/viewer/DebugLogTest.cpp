// The render log: off in the program, and writing one line per render when
// switched on.
#include "MainWindowFixture.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct DebugLogTest : MainWindowTest {
    // Closes a log a test left open, so no file handle outlives the fixture.
    ~DebugLogTest() override {
        if (w1 != nullptr)
            std::fclose(w1);
        w1 = nullptr;
    }
    QString LogPath() const { return state.path() + "/GlimmoraSpin/debug.txt"; }

    QTemporaryDir state;
    // Declared after state because members are built in order, and the variable takes the folder's
    // path; the log path under it follows from that.
    const ScopedEnvironmentVariable stateHome{"XDG_STATE_HOME", state.path().toUtf8()};
};

}  // namespace

TEST_F(DebugLogTest, SwitchedOffItOpensNothingAndWritesNothing) {
    ASSERT_EQ(DebugNo, 0);
    DebugOpen(1, 0);
    LoadTestPicture(10, 10);
    ImgDisp(2, RenderCaller::ImgGetSub);
    DebugPrint(RenderCaller::FileSaveOne);
    EXPECT_EQ(w1, nullptr);
    EXPECT_FALSE(QFile::exists(LogPath()));
    EXPECT_TRUE(QDir(state.path()).isEmpty());
}

TEST_F(DebugLogTest, SwitchedOnEachRenderWritesItsFrameOffsetsAngleAndZoom) {
    DebugNo = 1;
    DebugOpen(1, 0);
    ASSERT_NE(w1, nullptr);
    LoadTestPicture(100, 100);
    Boxes(false, false, false);
    xsizeI = ysizeI = 97;
    fltdeg = 12.5;
    ImgDisp(0, RenderCaller::ZoomIncDec);
    // Closing flushes the written line before the file is read back.
    std::fclose(w1);
    w1 = nullptr;
    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The 97 frame is 3 under the 100-pixel picture, so each offset is -3/2 truncated toward zero,
    // which is -1; with no box checked, the 100 zoom stays.
    EXPECT_EQ(log.readAll(), "13   97   97   -1   -1  12.500000 100.000000\n");
}
