/*
 * Defines the output settings shared by the dialog and picture writing, and resets them to start
 * values.
 */
#include "Unit2.h"

// Start values: InitOutputGlobals.
int Form2Jpeg;
int Form2Png;
int Form2Num;
double Form2Step;
int Form2Xsize;
int Form2Ysize;
double Form2Deg;

void InitOutputGlobals() {
    Form2Jpeg = 80;
    Form2Png = 6;
    Form2Num = 5;
    Form2Step = 15.0;
    Form2Xsize = 0;
    Form2Ysize = 0;
    Form2Deg = 0.0;
}
