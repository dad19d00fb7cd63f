// The main window unit's globals with their start values.
#include "SDIMAIN.h"

TSDIAppForm* SDIAppForm = nullptr;

QString OS;
QString CurrentFile;
QString OutFile;
QString OutDir;

QString ComSize;
QString ComPos;
QString ComSlide;
QString ComTime;

double fltdeg = 0.0;
double dltdeg = 15.0;

int XSIZE0 = 0, YSIZE0 = 0;
int dX0 = 0, dY0 = 0;

int HokanMode = 0;
int AveNum = 0;

bool DispOnece = false;
int SelLarge = 0;
bool mouse_down = false;

const double MinRatio = 1.0, MaxRatio = 10000.0;
const int MinSize = 8;
const int MaxSize = 10000;
const int WSUB = 200, HSUB = 180;
// The window's client area around the frame: Image1 sits 7 pixels from the
// left and 88 from the top (below the three toolbars), with 7 pixels to its
// right and 11 below it. The sizes are of the client area, as Qt sets them;
// the desktop's own border and title bar come on top.
const int WADD = 14, HADD = 99;
const int WMIN = 894;

double predeg = 0.0;
int xsizeIpre = 0, ysizeIpre = 0;
int xsizeF = 0, ysizeF = 0;
double fltdegSwap = 0.0;
int xsizeISwap = 0, ysizeISwap = 0;

int DebugNo = 0;
FILE* w1 = nullptr;

// The word size is that of the build: the pointer size tells it.
static QString WordSizeText() {
    return sizeof(void*) == 8 ? QStringLiteral("64") : QStringLiteral("32");
}

void InitMainGlobals() {
    OS = WordSizeText();
    OutDir.clear();
    delete bmp0;
    bmp0 = new TBitmap;
    CurrentFile.clear();
    OutFile.clear();
    Hokan.clear();
    Ave.clear();
    Edge.clear();
    ComSize.clear();
    ComPos.clear();
    ComSlide.clear();
    ComTime.clear();
}

// Runs before main(), as the unit's static initialisation.
static const bool mainGlobalsReady = (InitMainGlobals(), true);
