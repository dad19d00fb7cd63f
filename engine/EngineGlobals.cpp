#include "EngineGlobals.h"

#include "PictureStatistics.h"

// Start values: InitEngineGlobals. Until it runs every global here is zero or
// empty, and bmp0 is null.
TBitmap* bmp0 = nullptr;

double ratio;
int xsizeI;
int ysizeI;
int dX;
int dY;

QString Hokan;
QString Ave;
QString Edge;

double CoefY;
double CoefU;
double CoefV;
double CoefE;

void InitEngineGlobals() {
    delete bmp0;
    bmp0 = new TBitmap;
    ratio = 100.0;
    xsizeI = ysizeI = 0;
    dX = dY = 0;
    Hokan.clear();
    Ave.clear();
    Edge.clear();
    CoefY = CoefU = CoefV = CoefE = 0.0;
    // Statistics still being computed for an earlier picture are dropped.
    InitAve();
}

void FreeEngineGlobals() {
    delete bmp0;
    bmp0 = nullptr;
}
