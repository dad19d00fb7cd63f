// The view stays as it is shown: redraws that change none of what the frame
// is fitted from, and every output task whatever its end, leave the frame,
// the zoom, the offsets and the window exactly as they were.
#include "TaskFixture.h"

#include "SpinButton.h"
#include "SpinEdit.h"

#include <QSize>

#include <functional>
#include <ostream>

namespace {

// What the user sees of the view geometry.
struct ViewState {
    int xsizeI, ysizeI;
    double ratio;
    int dX, dY;
    int xsizeF, ysizeF;
    QSize window;
    QString zoomShown, widthShown, heightShown;
    bool operator==(const ViewState&) const = default;
};

void PrintTo(const ViewState& v, std::ostream* os) {
    *os << v.xsizeI << " x " << v.ysizeI << " at " << v.ratio << " %, offsets " << v.dX << ", "
        << v.dY << ", window " << v.xsizeF << " x " << v.ysizeF << " (" << v.window.width() << " x "
        << v.window.height() << "), edits " << v.zoomShown.toStdString() << " "
        << v.widthShown.toStdString() << " x " << v.heightShown.toStdString();
}

struct ViewCase {
    int w, h;
    double angle;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.w << " x " << c.h << " at " << c.angle << " degrees";
}

struct ViewKeptTest : TaskTest, ::testing::WithParamInterface<ViewCase> {
    ViewState State() const {
        return {xsizeI,
                ysizeI,
                ratio,
                dX,
                dY,
                xsizeF,
                ysizeF,
                form->size(),
                form->Edit_ZC->Text(),
                form->Edit_W->Text(),
                form->Edit_H->Text()};
    }

    // The picture as a load shows it (Fit, Adj and Full on), turned and
    // panned, then Full turned off as every output task does: the view the
    // rest of the test must keep.
    void ShowTurned(const ViewCase& c) {
        LoadTestPicture(c.w, c.h);
        CurrentFile = Path(QStringLiteral("view.png"));
        fltdeg = c.angle;
        dX0 = 3;
        dY0 = -2;
        Boxes(true, true, true);
        ImgDisp(2, RenderCaller::ImgGetSub);
        static_cast<QAbstractButton*>(form->CheckBox_Full)->click();
        ASSERT_FALSE(form->CheckBox_Full->Checked());
    }

    // The next settings dialog takes a size option and closes with OK.
    void ConfirmSize(TRadioButton* Ui_Unit2::*option, int w = 0, int h = 0) {
        script.OperateForm([this, option, w, h](QDialog&) {
            (dialog.get()->*option)->click();
            if (w > 0) {
                Form2Xsize = w;
                Form2Ysize = h;
            }
            dialog->Button_OK->click();
        });
    }
};

// One redraw by a control that changes no input of the frame: the tint,
// brightness and sharpening steps up and down, and the interpolation mode.
void Redraw(TSDIAppForm& form, int i) {
    TSpinButton* const buttons[] = {form.SpinButton_V1, form.SpinButton_Y1, form.SpinButton_U1,
                                    form.SpinButton_E1};
    if (i % 10 == 9) {
        const int mode = form.SpinEdit_IM->Value();
        form.SpinEdit_IM->SetValue(mode == 1 ? 2 : 1);
        return;
    }
    TSpinButton* button = buttons[(i / 2) % 4];
    (i % 2 == 0 ? button->UpButton() : button->DownButton())->click();
}

}  // namespace

TEST_P(ViewKeptTest, RedrawsAndOutputTasksLeaveTheViewAsShown) {
    ShowTurned(GetParam());
    const ViewState shown = State();

    for (int i = 0; i < 50; ++i) {
        Redraw(*form, i);
        ASSERT_EQ(State(), shown) << "after redraw " << i + 1;
    }

    const struct {
        const char* task;
        std::function<void()> run;
    } tasks[] = {
        {"a single save",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             script.ChooseFile(Path(QStringLiteral("one")), 1);
             Run(form->FileSave1);
         }},
        {"a single save refused over its file",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             script.ChooseFile(Path(QStringLiteral("one")), 1).Answer(IDNO);
             Run(form->FileSave1);
         }},
        {"a save whose settings are closed without OK", [&] { Run(form->FileSave1); }},
        {"a save whose file dialog is cancelled",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             Run(form->FileSave1);
         }},
        {"a series at the displayed size ending 30 degrees on",
         [&] {
             Form2Num = 3;
             Form2Step = 15;
             ConfirmSize(&TForm2::RadioButton_S2);
             script.ChooseFile(Path(QStringLiteral("shown")), 1);
             Run(form->FileSave2);
         }},
        {"a series at a given size ending 90 degrees on",
         [&] {
             Form2Num = 2;
             Form2Step = 90;
             ConfirmSize(&TForm2::RadioButton_S3, 1500, 1500);
             script.ChooseFile(Path(QStringLiteral("given")), 1);
             Run(form->FileSave2);
         }},
        {"a series at the source size",
         [&] {
             Form2Num = 2;
             Form2Step = -45;
             ConfirmSize(&TForm2::RadioButton_S1);
             script.ChooseFile(Path(QStringLiteral("source")), 1);
             Run(form->FileSave2);
         }},
        {"a clipboard output",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             Run(form->Clipout);
         }},
        {"a clipboard output whose settings are closed without OK", [&] { Run(form->Clipout); }},
        {"a print",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S3, 900, 700);
             script.ConfirmPrint(Path(QStringLiteral("print.pdf")));
             Run(form->FilePrint1);
         }},
        {"a print whose dialog is cancelled",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             Run(form->FilePrint1);
         }},
        {"a save that fails to write",
         [&] {
             ConfirmSize(&TForm2::RadioButton_S2);
             script.ChooseFile(QStringLiteral("/proc/no/such/folder/one"), 1);
             Run(form->FileSave1);
         }},
    };
    for (const auto& task : tasks) {
        task.run();
        EXPECT_EQ(State(), shown) << "after " << task.task;
        // A redraw after the task still shows the same view.
        Redraw(*form, 0);
        EXPECT_EQ(State(), shown) << "after " << task.task << " and a redraw";
    }
    EXPECT_EQ(Errors().size(), 1);  // the failed write only
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("one.bmp"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("given_angle"))));
}

// Sizes and angles where the fit ratios of the two sides differ; the last
// source is as wide for its height as the largest frame to within a pixel,
// so which side limits the zoom turns on a fraction of a pixel.
INSTANTIATE_TEST_SUITE_P(Pictures, ViewKeptTest,
                         ::testing::Values(ViewCase{800, 600, 0.0}, ViewCase{800, 600, 15.0},
                                           ViewCase{640, 480, 33.33}, ViewCase{300, 200, 90.01},
                                           ViewCase{500, 375, 135.5}, ViewCase{1200, 841, 0.0}));
