/*
 * Drives the main form as a user would and records every render that the clicks cause. RenderLog
 * turns a glibc cookie stream into the program's w1 stream, so each line a render prints reaches
 * Write. Write reads the number that starts the line as the RenderCaller and takes a snapshot of
 * the view globals and fit boxes at that moment. SetUp gives each test a fresh log. Show renders
 * once and then clears the log, so Tags hold only what the test's own steps caused.
 */
#include "ViewTestFixture.h"

#include "SpinButton.h"
#include "SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdlib>

// Only write is set; the zeroed read, seek and close members leave a write-only stream. The
// destructor undoes DebugNo and w1 before closing, so nothing prints into a closed stream.
RenderLog::RenderLog() {
    cookie_io_functions_t io{};
    io.write = &RenderLog::Write;
    stream_ = fopencookie(this, "w", io);
    // Unbuffered: each line reaches Write inside the render that prints it.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    w1 = stream_;
    DebugNo = 1;
}

RenderLog::~RenderLog() {
    DebugNo = 0;
    w1 = nullptr;
    std::fclose(stream_);
}

Tags RenderLog::Tags() const {
    ::Tags tags;
    for (const RenderSeen& render : renders_)
        tags.push_back(render.caller);
    return tags;
}

// A line can arrive in pieces, so text builds up in pending_ and only complete lines are parsed:
// "12\n3" records caller 12 and keeps "3" until its newline comes. atoi stops at the first
// non-digit. Returning size tells stdio the whole chunk was taken.
ssize_t RenderLog::Write(void* cookie, const char* data, size_t size) {
    auto* log = static_cast<RenderLog*>(cookie);
    log->pending_.append(data, size);
    for (size_t end; (end = log->pending_.find('\n')) != std::string::npos;) {
        const auto caller =
            static_cast<RenderCaller>(std::atoi(log->pending_.substr(0, end).c_str()));
        log->pending_.erase(0, end + 1);
        TSDIAppForm* f = SDIAppForm;
        log->renders_.push_back({caller, ratio, fltdeg, xsizeI, ysizeI, CoefY, CoefU, CoefV, CoefE,
                                 AveNum, SelLarge, f->CheckBox_Fit->Checked(),
                                 f->CheckBox_Adj->Checked(), f->CheckBox_Full->Checked(),
                                 f->Edit_YC->Text()});
    }
    return static_cast<ssize_t>(size);
}

void ViewTest::SetUp() {
    log = std::make_unique<RenderLog>();
}

void ViewTest::TearDown() {
    log.reset();
}

// The frame is set before the boxes and the ImgGetSub render, so that render fits from a frame the
// size of the picture.
void ViewTest::Show(int width, int height, bool fit, bool adj, bool full) {
    LoadTestPicture(width, height);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    dX0 = dY0 = 0;
    // The view before this picture had a frame of its size.
    xsizeI = width;
    ysizeI = height;
    Boxes(fit, adj, full);
    ImgDisp(6, RenderCaller::ImgGetSub);
    log->Clear();
}

void ViewTest::ClickUp(TSpinButton* spin) {
    spin->UpButton()->click();
}
void ViewTest::ClickDown(TSpinButton* spin) {
    spin->DownButton()->click();
}
void ViewTest::ClickArrow(TSpinButton* TSDIAppForm::*spin, bool up) {
    up ? ClickUp(form.get()->*spin) : ClickDown(form.get()->*spin);
}

void ViewTest::ExpectStep(const StepCase& step) {
    const SteppedValue& stepped = step.stepped;
    *stepped.value = step.before;
    log->Clear();
    ClickArrow(step.button, step.up);
    EXPECT_NEAR(*stepped.value, step.after, 1e-9) << step.before << " -> " << step.shown;
    EXPECT_EQ((form.get()->*stepped.edit)->Text(), QString::fromLatin1(step.shown)) << step.before;
    EXPECT_EQ(log->Tags(), Tags{stepped.caller}) << step.before << " -> " << step.shown;
}

void ViewTest::Click(QWidget* button) {
    static_cast<QAbstractButton*>(button)->click();
}

void ViewTest::Type(TSpinEdit* spin, const QString& text) {
    spin->findChild<QLineEdit*>()->setText(text);
}

namespace {

// The half-pixel offset puts the event in the centre of pixel (x, y). Only a press reports the
// left button as held, so a release arrives with no buttons down.
void SendMouse(QWidget* widget, QEvent::Type type, int x, int y) {
    const QPointF local(x + 0.5, y + 0.5);
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void ViewTest::Press(int x, int y) {
    SendMouse(form->Image1, QEvent::MouseButtonPress, x, y);
}
void ViewTest::Release(int x, int y) {
    SendMouse(form->Image1, QEvent::MouseButtonRelease, x, y);
}
