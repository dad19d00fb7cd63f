#include "Unit2.h"

int Form2Jpeg = 80;
int Form2Png = 6;
int Form2Num = 5;
double Form2Step = 15.0;
int Form2Xsize = 0;
int Form2Ysize = 0;
double Form2Deg = 0.0;
