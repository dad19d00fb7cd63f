#pragma once
// The output unit: the output settings and their dialog TForm2 (app/Unit2.ui),
// and the writing of the rendered picture by file format.
//
// Where to find things:
//   OutputGlobals.cpp   the settings with their start values and limits
//   PictureOut.cpp      ImgOut, GetOutFile
//   Form2.cpp           the dialog's constructor, Form2Set, DispForm2, OK, size options
//   Form2Steps.cpp      the step routines and the 34 arrow handlers
//   Form2Wiring.cpp     the one table that binds every event of the dialog
#include "ui_Unit2.h"

#include <QDialog>
#include <QString>

class TForm2 : public QDialog, public Ui::Unit2 {
public:
    explicit TForm2(QWidget* owner = nullptr);
    ~TForm2() override;

    // OK: confirms the settings (ModalOK) and closes the dialog.
    void Button_OKClick();
    // A size option chosen: the output frame follows it at once.
    void Form2SettingExecute();

    // One handler per arrow: the digit first, then the direction.
    void W4IncExecute();
    void W4DecExecute();
    void W3IncExecute();
    void W3DecExecute();
    void W2IncExecute();
    void W2DecExecute();
    void W1IncExecute();
    void W1DecExecute();
    void H4IncExecute();
    void H4DecExecute();
    void H3IncExecute();
    void H3DecExecute();
    void H2IncExecute();
    void H2DecExecute();
    void H1IncExecute();
    void H1DecExecute();
    void J2IncExecute();
    void J2DecExecute();
    void J1IncExecute();
    void J1DecExecute();
    void P1IncExecute();
    void P1DecExecute();
    void N2IncExecute();
    void N2DecExecute();
    void N1IncExecute();
    void N1DecExecute();
    void S4IncExecute();
    void S4DecExecute();
    void S3IncExecute();
    void S3DecExecute();
    void S2IncExecute();
    void S2DecExecute();
    void S1IncExecute();
    void S1DecExecute();

private:
    void WireEvents();  // Form2Wiring.cpp
};

// ---- The unit's globals ---------------------------------------------------
// They live for the whole run, start from the values InitOutputGlobals gives
// them and are never stored between runs.

extern TForm2* Form2;  // the one settings dialog, created at start-up

extern int Form2Jpeg;     // JPEG quality of saved files
extern int Form2Png;      // PNG compression level (zlib) of saved files
extern int Form2Num;      // pictures in a turned series
extern double Form2Step;  // angle step of a series in degrees
extern int Form2Xsize;    // output frame width in pixels
extern int Form2Ysize;    // output frame height in pixels
extern double Form2Deg;   // angle of the next output render, set by each output task
extern bool SizeSiTei;    // the specified-size option is in force (set by Form2Set)
extern bool ModalOK;      // the dialog was last closed with its OK button

// Limits the arrows hold the settings to.
extern const int Form2MinJpeg, Form2MaxJpeg;  // 1, 100
extern const int Form2MinPng, Form2MaxPng;    // 0, 9
extern const int Form2MinNum, Form2MaxNum;    // 1, 100
extern const double MinDlt, MaxDlt;           // -90.0, 90.0 (with a 0.001 tolerance)
extern const int MinXsize, MaxXsize;          // 8, 10000
extern const int MinYsize, MaxYsize;          // 8, 10000

// Sets every output setting to its start value (not Form2, which the dialog
// itself sets); called at start-up.
void InitOutputGlobals();

// ---- Writing (PictureOut.cpp) ----------------------------------------------
// Writes the picture of the main window's Image1 to file, the format chosen
// by its extension (.bmp .jpg .tif .gif .png, case ignored), or puts it on the
// clipboard when file is "ClipBoard" (case ignored). Any other extension
// shows a message and writes nothing. A failed write raises Exception and
// leaves no file behind.
void ImgOut(const QString& file);
// name followed by the extension of the save dialog's file type filterIndex
// (1 .bmp, 2 .jpg, 3 .tif, 4 .gif, 5 .png); any other index gives "".
QString GetOutFile(int filterIndex, const QString& name);

// ---- The settings dialog (Form2.cpp, Form2Steps.cpp) -----------------------
// Takes the output frame from the chosen size option and refreshes the
// dialog's read-outs and hints; works whether the dialog is shown or not.
void Form2Set();
// Shows the dialog modally laid out for task (1 save, 2 save a series,
// 3 print, 4 clipboard); ModalOK tells afterwards whether OK closed it.
void DispForm2(int task);
// The series angle step as the dialog shows it, with two decimals.
QString Form2StepText();

// Step routines, one per setting, each taking one signed step and holding
// the setting within its limits.
void XsizeIncDec(int step);
void YsizeIncDec(int step);
void JpegIncDec(int step);
void PngIncDec(int step);
void NumIncDec(int step);
void DltIncDec(double step);
