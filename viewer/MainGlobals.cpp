// The main window unit's globals and the one function that gives them their
// start values (with those of PictureInput.cpp and PixelProbe.cpp).
#include "SDIMAIN.h"

#include "PictureInput.h"
#include "PixelProbe.h"

TSDIAppForm* SDIAppForm = nullptr;

// Start values: InitMainGlobals. Until it runs every variable here is zero
// or empty.
QString OS;
QString CurrentFile;
QString OutFile;
QString OutDir;

QString ComSize;
QString ComPos;
QString ComSlide;
QString ComTime;

double fltdeg;
double dltdeg;

int XSIZE0, YSIZE0;
int dX0, dY0;

int HokanMode;
int AveNum;

bool DispOnece;
int SelLarge;
bool mouse_down;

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

double predeg;
int xsizeIpre, ysizeIpre;
int xsizeF, ysizeF;
double fltdegSwap;
int xsizeISwap, ysizeISwap;

int DebugNo;
FILE* w1 = nullptr;

// The word size is that of the build: the pointer size tells it.
static QString WordSizeText() {
    return sizeof(void*) == 8 ? QStringLiteral("64") : QStringLiteral("32");
}

// SDIAppForm is left alone: the window sets and clears it itself.
void InitMainGlobals() {
    OS = WordSizeText();
    CurrentFile.clear();
    OutFile.clear();
    OutDir.clear();
    ComSize.clear();
    ComPos.clear();
    ComSlide.clear();
    ComTime.clear();
    fltdeg = 0.0;
    dltdeg = 15.0;
    XSIZE0 = YSIZE0 = 0;
    dX0 = dY0 = 0;
    HokanMode = 0;
    AveNum = 0;
    DispOnece = false;
    SelLarge = 0;
    mouse_down = false;
    predeg = 0.0;
    xsizeIpre = ysizeIpre = 0;
    xsizeF = ysizeF = 0;
    fltdegSwap = 0.0;
    xsizeISwap = ysizeISwap = 0;
    ForgetShownFrame();
    DebugNo = 0;
    w1 = nullptr;
    OpenOnece = false;
    sX = sY = 0;
    eX = eY = 0;
}
