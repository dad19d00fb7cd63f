#pragma once
// Step functions behind the main window's spin buttons. Each adds its step
// to one view value, holds or wraps the result, shows it, and redisplays the
// picture. Before the first picture has been displayed each does nothing.

void ZoomIncDec(double step);       // zoom in percent; unchecks Fit first
void RotateIncDec(double step);     // rotation angle in degrees, wrapped
void DltRotateIncDec(double step);  // the angle step itself, 0 .. 90
void YIncDec(double step);          // brightness
void UIncDec(double step);          // blue shift
void VIncDec(double step);          // red shift
void EIncDec(double step);          // sharpening strength
void HsizeIncDec(int step);         // frame width; unchecks Full (and Adj)
void VsizeIncDec(int step);         // frame height; unchecks Full (and Adj)
