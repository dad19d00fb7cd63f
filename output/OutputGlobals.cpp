// The output unit's globals with their start values and limits.
#include "Unit2.h"

TForm2* Form2 = nullptr;

// Start values: InitOutputGlobals.
int Form2Jpeg;
int Form2Png;
int Form2Num;
double Form2Step;
int Form2Xsize;
int Form2Ysize;
double Form2Deg;
bool SizeSiTei;
bool ModalOK;

const int Form2MinJpeg = 1, Form2MaxJpeg = 100;
const int Form2MinPng = 0, Form2MaxPng = 9;
const int Form2MinNum = 1, Form2MaxNum = 100;
const double MinDlt = -90.0, MaxDlt = 90.0;
const int MinXsize = 8, MaxXsize = 10000;
const int MinYsize = 8, MaxYsize = 10000;

// Form2 is left alone: the dialog sets and clears it itself.
void InitOutputGlobals() {
    Form2Jpeg = 80;
    Form2Png = 6;
    Form2Num = 5;
    Form2Step = 15.0;
    Form2Xsize = 0;
    Form2Ysize = 0;
    Form2Deg = 0.0;
    SizeSiTei = false;
    ModalOK = false;
}
