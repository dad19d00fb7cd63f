#include "EngineGlobals.h"

TBitmap* bmp0 = new TBitmap;

double ratio = 100.0;
int xsizeI = 0;
int ysizeI = 0;
int dX = 0;
int dY = 0;

QString Hokan;
QString Ave;
QString Edge;

double CoefY = 0.0;
double CoefU = 0.0;
double CoefV = 0.0;
double CoefE = 0.0;

double AveY = 0.0;
double AveU = 0.0;
double AveV = 0.0;
double SigmaY = 0.0;
double SigmaU = 0.0;
double SigmaV = 0.0;
