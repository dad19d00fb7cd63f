#include <gtest/gtest.h>

#include "ViewTestFixture.h"

#include "SpinButton.h"
#include "SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdlib>

RenderLog::RenderLog()
{
    cookie_io_functions_t io{};
    io.write = &RenderLog::Write;
    stream_ = fopencookie(this, "w", io);
    // Unbuffered: each line reaches Write inside the render that prints it.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    w1 = stream_;
    DebugNo = 1;
}

RenderLog::~RenderLog()
{
    DebugNo = 0;
    w1 = nullptr;
    std::fclose(stream_);
}

std::vector<int> RenderLog::Tags() const
{
    std::vector<int> tags;
    for (const RenderSeen& render : renders_)
        tags.push_back(render.callerTag);
    return tags;
}

ssize_t RenderLog::Write(void* cookie, const char* data, size_t size)
{
    auto* log = static_cast<RenderLog*>(cookie);
    log->pending_.append(data, size);
    for (size_t end; (end = log->pending_.find('\n')) != std::string::npos;) {
        const int tag = std::atoi(log->pending_.substr(0, end).c_str());
        log->pending_.erase(0, end + 1);
        TSDIAppForm* f = SDIAppForm;
        log->renders_.push_back({tag, ratio, fltdeg, xsizeI, ysizeI, CoefY, CoefU, CoefV, CoefE,
                                 AveNum, SelLarge, f->CheckBox_Fit->Checked(),
                                 f->CheckBox_Adj->Checked(), f->CheckBox_Full->Checked(),
                                 f->Edit_YC->Text()});
    }
    return static_cast<ssize_t>(size);
}

void FillPattern(TBitmap* bitmap, int width, int height)
{
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    bitmap->SetPixelFormat(pf24bit);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<unsigned char>(x);
            row[3 * x + 1] = static_cast<unsigned char>(y);
            row[3 * x + 2] = static_cast<unsigned char>(x + 2 * y);
        }
    }
}

void ViewTest::SetUp()
{
    // The unit's globals outlive a window: each test starts from start-up.
    fltdeg = 0.0;
    dltdeg = 15.0;
    ratio = 100.0;
    CoefY = CoefU = CoefV = CoefE = 0.0;
    dX0 = dY0 = 0;
    xsizeI = ysizeI = 0;
    SelLarge = 0;
    mouse_down = false;
    DispOnece = false;
    predeg = 0.0;
    xsizeIpre = ysizeIpre = 0;
    CurrentFile.clear();
    ComPos.clear();
    delete bmp0;
    bmp0 = new TBitmap;
    form = std::make_unique<TSDIAppForm>();
    log = std::make_unique<RenderLog>();
}

void ViewTest::TearDown()
{
    log.reset();
    form.reset();
}

void ViewTest::Show(int width, int height, bool fit, bool adj, bool full)
{
    FillPattern(bmp0, width, height);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    dX0 = dY0 = 0;
    // The view before this picture had a frame of its size.
    xsizeI = width;
    ysizeI = height;
    form->CheckBox_Fit->SetChecked(fit);
    form->CheckBox_Adj->SetChecked(adj);
    form->CheckBox_Full->SetChecked(full);
    ImgDisp(6, 2);
    log->Clear();
}

void ViewTest::ClickUp(TSpinButton* spin) { spin->UpButton()->click(); }
void ViewTest::ClickDown(TSpinButton* spin) { spin->DownButton()->click(); }
void ViewTest::ClickArrow(TSpinButton* TSDIAppForm::*spin, bool up)
{
    up ? ClickUp(form.get()->*spin) : ClickDown(form.get()->*spin);
}

void ViewTest::ExpectStep(const StepCase& step)
{
    *step.value = step.before;
    log->Clear();
    ClickArrow(step.button, step.up);
    EXPECT_NEAR(*step.value, step.after, 1e-9) << step.before << " -> " << step.shown;
    EXPECT_EQ((form.get()->*step.edit)->Text(), QString::fromLatin1(step.shown)) << step.before;
    EXPECT_EQ(log->Tags(), std::vector<int>{step.callerTag}) << step.before << " -> " << step.shown;
}

void ViewTest::Click(QWidget* button) { static_cast<QAbstractButton*>(button)->click(); }

void ViewTest::Type(TSpinEdit* spin, const QString& text)
{
    spin->findChild<QLineEdit*>()->setText(text);
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, int x, int y)
{
    const QPointF local(x + 0.5, y + 0.5);
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void ViewTest::Press(int x, int y) { SendMouse(form->Image1, QEvent::MouseButtonPress, x, y); }
void ViewTest::Release(int x, int y) { SendMouse(form->Image1, QEvent::MouseButtonRelease, x, y); }
