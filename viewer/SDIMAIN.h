#pragma once
// The main window unit: the window TSDIAppForm with every control of its form
// (app/SDIMAIN.ui), and the plain globals and free functions that hold and
// render the viewing state.
//
// Where to find things:
//   MainWindow.cpp        constructor, caption (FormCapDisp), closing
//   FormComponents.cpp    actions, dialogs and timers of the form
//   MainWindowWiring.cpp  the one table that binds every event to its handler
//   MainGlobals.cpp       the unit's globals and InitMainGlobals, their start values
//   ModeSettings.cpp      SpanSet, HokanModeSet, HokanSet, EdgeSet, AveSet, AveNumSet
//   PictureInput.cpp      open, drop, clipboard in, command line, ImgGetSub, CnvToBmp,
//                         the warm-up dialog
//   FileDecoding.cpp      DecodePictureFile: a picture file decoded by its type
//   SourceType.cpp        the source type of a file name or the clipboard
//   JpgOrientation.cpp    GetJpgDir, the Exif orientation of a JPEG file
//   FolderListing.cpp     FileGet, FileSearch: the picture's place in its folder
//   ViewControls.cpp      the view controls' handlers: spin edits, steps, fit choices
//   ViewSteps.cpp         ZoomIncDec, RotateIncDec and the other step functions
//   ViewLimits.cpp        the limits a stepped value is held or wrapped to
//   ViewResets.cpp        OrgR, OrgP, Org, Rst, the quarter turns and mirrors
//   PixelProbe.cpp        Image1MouseDown, Image1MouseUp: the probe and the drag pan
//   Display.cpp           ImgDisp, PushParm, PopParm, StartTime, StopTime
//   FrameGeometry.cpp     the frame, zoom and offsets of a render, without a window
//   RenderCaller.h        the names of the handlers that ask ImgDisp for a render
//   SelScreen.cpp         the monitor a render sizes its frame for
//   DebugLog.cpp          DebugOpen, DebugPrint (switched off)
//   FolderStepping.cpp    previous, next, deleting
//   SlideShow.cpp         whether the slide show runs, and its refusals
//   SlideShowTimer.cpp    the slide show's start, stop and tick
//   ABOUT.h / ABOUT.cpp   the version box
#include "ui_SDIMAIN.h"

#include "RenderCaller.h"

#include "Actions.h"
#include "Bitmap.h"
#include "EngineGlobals.h"
#include "FileDialogs.h"
#include "Printer.h"
#include "Stopwatch.h"
#include "Timer.h"

#include <QString>
#include <QWidget>

#include <cstdio>
#include <memory>

class TSDIAppForm : public QWidget, public Ui::SDIMAIN {
public:
    explicit TSDIAppForm(QWidget* owner = nullptr);
    ~TSDIAppForm() override;

    // ---- Non-visual components of the form ------------------------------
    // Commands run by the tool buttons, buttons and shortcuts.
    TAction* FileOpen1;   // Ctrl+O
    TAction* FileSave1;   // Ctrl+S
    TAction* FileSave2;   // Ctrl+A
    TAction* FilePrint1;  // Ctrl+P
    TAction* ReverseLR;
    TAction* ReverseUD;
    TAction* RotateL;
    TAction* RotateR;
    TAction* FileDelete1;
    TAction* OrgP;
    TAction* Org;
    TAction* OrgR;
    TAction* Rst;
    TAction* Clipin;
    TAction* Clipout;
    TAction* Full;
    TEditCut* EditCut1;      // Ctrl+X on the focused edit
    TEditCopy* EditCopy1;    // Ctrl+C
    TEditPaste* EditPaste1;  // Ctrl+V

    std::unique_ptr<TOpenDialog> OpenDialog;
    std::unique_ptr<TSaveDialog> SaveDialog;
    std::unique_ptr<TPrintDialog> PrintDialog1;
    TTimer* Timer1;  // slide show, 5000 ms, off
    TTimer* Timer2;  // closes the warm-up file dialog, 100 ms, off

    // ---- Closing ---------------------------------------------------------
    // The system close command (close button, window menu, Alt+F4): frees the
    // source picture and closes the window, which ends the program.
    void SysCloseCommand();

    // ---- Version box -----------------------------------------------------
    void Button_VClick();

    // ---- Picture input: open, drop, clipboard, warm-up timer --------------
    // (PictureInput.cpp; refused while the slide show runs)
    void FileOpen1Execute();                     // the open dialog
    void WMDropFiles(const QStringList& paths);  // files dropped on the window
    void ClipinExecute();                        // the clipboard's picture
    void Timer2Timer();                          // cancels the warm-up dialog

    // ---- View controls: steps, resets, fit, mouse --------------------------
    // (ViewControls.cpp: spin edits, steps, fit choices; ViewResets.cpp:
    // resets, quarter turns and mirrors; PixelProbe.cpp: mouse on Image1)
    void SpinEdit_TChange();
    void SpinEdit_IMChange();
    void SpinEdit_ISChange();
    void SpinEdit_EMChange();
    void SpinEdit_AMChange();
    void SpinEdit_ACChange();
    void ZInc4Execute();
    void ZInc3Execute();
    void ZInc2Execute();
    void ZInc1Execute();
    void ZDec4Execute();
    void ZDec3Execute();
    void ZDec2Execute();
    void ZDec1Execute();
    void RIncExecute();
    void RDecExecute();
    void DltRInc4Execute();
    void DltRIncI3Execute();
    void DltRInc2Execute();
    void DltRInc1Execute();
    void DltRDec4Execute();
    void DltRDec3Execute();
    void DltRDec2Execute();
    void DltRDec1Execute();
    void YIncExecute();
    void YDecExecute();
    void VIncExecute();
    void VDecExecute();
    void UIncExecute();
    void UDecExecute();
    void EInc2Execute();
    void EDec2Execute();
    void EInc1Execute();
    void EDec1Execute();
    void WInc3Execute();
    void WInc2Execute();
    void WInc1Execute();
    void WDec3Execute();
    void WDec2Execute();
    void WDec1Execute();
    void HInc3Execute();
    void HInc2Execute();
    void HInc1Execute();
    void HDec3Execute();
    void HDec2Execute();
    void HDec1Execute();
    void OuterExecute();
    void InnerExecute();
    void FitExecute();
    void AdjExecute();
    void FullExecute();
    void OrgRExecute();
    void OrgPExecute();
    void OrgExecute();
    void RstExecute();
    void RotateLClick();
    void RotateRClick();
    void ReverseUDClick();
    void ReverseLRClick();
    void Image1MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- Stepping, slide show, deleting ------------------------------------
    // (FolderStepping.cpp, SlideShowTimer.cpp; nothing without a picture
    // file, and stepping and deleting are refused while the slide show runs)
    void Button_BFClick();      // the previous picture of the folder
    void Button_FWClick();      // the next picture of the folder
    void Button_SPClick();      // starts the slide show
    void Button_SEClick();      // stops the slide show
    void Timer1Timer();         // one step of the slide show
    void FileDelete1Execute();  // deletes the current file, after asking

    // ---- Output: saving, printing, clipboard out ---------------------------
    // (output/FileSave.cpp, ClipboardOut.cpp, PrintOut.cpp; each refused
    // while the slide show runs)
    void FileSave1Execute();   // the displayed picture, one file
    void FileSave2Execute();   // a series of turned pictures into a folder
    void ClipoutExecute();     // the output picture onto the clipboard
    void FilePrint1Execute();  // the output picture printed, fitted to the page

private:
    void CreateComponents();     // FormComponents.cpp
    void ApplySpinEditDesign();  // FormComponents.cpp
    void WireEvents();           // MainWindowWiring.cpp
};

// ---- The unit's globals -----------------------------------------------------
// (the engine holds the view geometry it reads: bmp0, ratio, xsizeI, ysizeI,
// dX, dY, PAI, Hokan, Ave, Edge, the coefficients and the statistics)

extern TSDIAppForm* SDIAppForm;  // the main window, set before its constructor body runs

extern QString OS;           // "64" or "32": the word size of the build
extern QString CurrentFile;  // path of the current picture, or "ClipBoard"
extern QString OutFile;      // target of the last output
extern QString OutDir;       // last save without extension, or the series folder

// Caption parts joined by FormCapDisp after the product, OS and file name.
extern QString ComSize;   // " (WxH)" of the source
extern QString ComPos;    // clicked source position and colour
extern QString ComSlide;  // " [i/n]" place in the folder
extern QString ComTime;   // " Time: mm:ss.ff" of the last render

extern double fltdeg;  // rotation angle in degrees, 0 to under 360
extern double dltdeg;  // angle step in degrees

extern int XSIZE0, YSIZE0;  // size of bmp0 at the last render
extern int dX0, dY0;        // pan set by dragging, in source pixels

extern int HokanMode;  // interpolation family 1..3 as read from SpinEdit_IM
extern int AveNum;     // smoothing passes 0..5

extern bool DispOnece;   // a picture has been displayed (or rendered for output)
extern int SelLarge;     // next render takes the larger fit ratio; every render clears it
extern bool mouse_down;  // a press on Image1 awaits its render; that render keeps ComPos

// Render limits and window margins.
extern const double MinRatio, MaxRatio;  // zoom limits in percent
extern const int MinSize;                // smallest frame side
extern const int MaxSize;                // largest output frame side
extern const int WSUB, HSUB;             // screen kept free beside the largest display frame
extern const int WADD, HADD;             // window size beyond the frame
extern const int WMIN;                   // smallest window width

// State carried from one render to the next.
extern double predeg;             // angle of the last render
extern int xsizeIpre, ysizeIpre;  // frame of the last render before its Adj step
extern int xsizeF, ysizeF;        // window size of the last display render
extern double fltdegSwap;         // view angle and frame saved during a render
extern int xsizeISwap, ysizeISwap;

extern int DebugNo;  // debug log: 0 off, 1 one log, 2 a log beside each save
extern FILE* w1;     // the open debug log, or null

// ---- Start-up and caption (MainWindow.cpp, MainGlobals.cpp) ------------------
// Sets every global of the unit to its start value (the window pointer
// SDIAppForm excepted: the window sets and clears it). The program calls it
// at start-up with InitEngineGlobals and InitOutputGlobals, before the
// window exists.
void InitMainGlobals();
void FormCapDisp();

// ---- Processing-mode settings (ModeSettings.cpp) ------------------------------
void SpanSet();
void HokanModeSet();
void HokanSet();
void EdgeSet();
void AveSet();
void AveNumSet();

// ---- Display pipeline (Display.cpp, SelScreen.cpp, DebugLog.cpp) -------------
// dispMode > 0: first display after a load (the source type); 0: redisplay;
// < 0: output render at Form2Deg into the output frame. caller names the
// handler that asks, for the debug log.
void ImgDisp(int dispMode, RenderCaller caller);
// An output render saves the view (angle, frame, zoom, offsets and what the
// next fit starts from) in PushParm and puts it all back in PopParm.
void PushParm(int dispMode);
void PopParm(int dispMode);
// Forgets the view the last display render showed, which a redraw with
// nothing changed shows again (InitMainGlobals).
void ForgetShownFrame();
void SelScreen(int* width, int* height);
void StartTime();
void StopTime();
QString ComTimeText(const TTimeSpan& elapsed);  // the caption part for a render time
QString ZoomText(double percent);               // the zoom edit's text, as "100%"
void DebugOpen(int kind, int mode);
void DebugPrint(RenderCaller caller);

// ---- Output tasks (output/FileSave.cpp) ---------------------------------------
// One save task: mode 2 saves a series of turned pictures into a folder of
// their own, any other mode the displayed picture as one file.
void FileSave(int mode);
