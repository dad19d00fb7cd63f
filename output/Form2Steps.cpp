// The digit buttons of the settings dialog: one step routine per setting,
// and one handler per arrow applying its fixed step.
#include "Unit2.h"

#include "SysUtils.h"
#include "ViewLimits.h"

#include <algorithm>

// Steps the specified frame width within 8..10000 (MinXsize, MaxXsize); at 9950, +1000 gives
// 10000.
void XsizeIncDec(int step) {
    // Under the source or displayed size the frame comes from the picture:
    // Form2Set takes it again, so the arrows change nothing.
    if (SizeSiTei)
        Form2Xsize = std::clamp(Form2Xsize + step, MinXsize, MaxXsize);
    // Form2Set then caps each side at MaxSize again and rewrites both size edits, so the shown
    // width can sit below the clamped value.
    Form2Set();
}

// The height twin of XsizeIncDec, within 8..10000.
void YsizeIncDec(int step) {
    if (SizeSiTei)
        Form2Ysize = std::clamp(Form2Ysize + step, MinYsize, MaxYsize);
    Form2Set();
}

// Quality stays within 1..100 and only its own edit is rewritten; at 95, +10 gives 100.
void JpegIncDec(int step) {
    Form2Jpeg = std::clamp(Form2Jpeg + step, Form2MinJpeg, Form2MaxJpeg);
    Form2->Edit_J1->SetText(IntToStr(Form2Jpeg));
}

// The level stays within 0..9, so a single arrow pair stepping by one covers it.
void PngIncDec(int step) {
    Form2Png = std::clamp(Form2Png + step, Form2MinPng, Form2MaxPng);
    Form2->Edit_P1->SetText(IntToStr(Form2Png));
}

// The series count stays within 1..100; at 3, -10 gives 1.
void NumIncDec(int step) {
    Form2Num = std::clamp(Form2Num + step, Form2MinNum, Form2MaxNum);
    Form2->Edit_R1->SetText(IntToStr(Form2Num));
}

// The step passes through HoldNearLimits with -90 and 90 as bounds, and the edit shows two
// decimals, as 15.00.
void DltIncDec(double step) {
    Form2Step = HoldNearLimits(Form2Step + step, MinDlt, MaxDlt);
    Form2->Edit_R2->SetText(Form2StepText());
}

// Each arrow applies its digit's place value: width and height 1000 down to 1, quality 10 and 1,
// angle step 10 down to 0.01.
void TForm2::W4IncExecute() {
    XsizeIncDec(1000);
}
void TForm2::W4DecExecute() {
    XsizeIncDec(-1000);
}
void TForm2::W3IncExecute() {
    XsizeIncDec(100);
}
void TForm2::W3DecExecute() {
    XsizeIncDec(-100);
}
void TForm2::W2IncExecute() {
    XsizeIncDec(10);
}
void TForm2::W2DecExecute() {
    XsizeIncDec(-10);
}
void TForm2::W1IncExecute() {
    XsizeIncDec(1);
}
void TForm2::W1DecExecute() {
    XsizeIncDec(-1);
}
void TForm2::H4IncExecute() {
    YsizeIncDec(1000);
}
void TForm2::H4DecExecute() {
    YsizeIncDec(-1000);
}
void TForm2::H3IncExecute() {
    YsizeIncDec(100);
}
void TForm2::H3DecExecute() {
    YsizeIncDec(-100);
}
void TForm2::H2IncExecute() {
    YsizeIncDec(10);
}
void TForm2::H2DecExecute() {
    YsizeIncDec(-10);
}
void TForm2::H1IncExecute() {
    YsizeIncDec(1);
}
void TForm2::H1DecExecute() {
    YsizeIncDec(-1);
}
void TForm2::J2IncExecute() {
    JpegIncDec(10);
}
void TForm2::J2DecExecute() {
    JpegIncDec(-10);
}
void TForm2::J1IncExecute() {
    JpegIncDec(1);
}
void TForm2::J1DecExecute() {
    JpegIncDec(-1);
}
void TForm2::P1IncExecute() {
    PngIncDec(1);
}
void TForm2::P1DecExecute() {
    PngIncDec(-1);
}
void TForm2::N2IncExecute() {
    NumIncDec(10);
}
void TForm2::N2DecExecute() {
    NumIncDec(-10);
}
void TForm2::N1IncExecute() {
    NumIncDec(1);
}
void TForm2::N1DecExecute() {
    NumIncDec(-1);
}
void TForm2::S4IncExecute() {
    DltIncDec(10.0);
}
void TForm2::S4DecExecute() {
    DltIncDec(-10.0);
}
void TForm2::S3IncExecute() {
    DltIncDec(1.0);
}
void TForm2::S3DecExecute() {
    DltIncDec(-1.0);
}
void TForm2::S2IncExecute() {
    DltIncDec(0.1);
}
void TForm2::S2DecExecute() {
    DltIncDec(-0.1);
}
// The step's smallest place, its second decimal.
void TForm2::S1IncExecute() {
    DltIncDec(0.01);
}
void TForm2::S1DecExecute() {
    DltIncDec(-0.01);
}
