#pragma once
// The places that ask ImgDisp for a render, each named by the handler that
// renders. The render log writes the number of each; nothing else reads it,
// so a render runs the same whoever asks for it.
enum class RenderCaller : int {
    Image1MouseUp = 1,      // the release that ends a drag
    ImgGetSub = 2,          // the first display of a decoded picture
    SpinEdit_IMChange = 3,  // the processing-mode spin edits
    SpinEdit_ISChange = 4,
    SpinEdit_EMChange = 5,
    SpinEdit_AMChange = 6,
    SpinEdit_ACChange = 7,
    FileSaveOne = 8,      // saving: the output render of the displayed picture
    FileSaveSeries = 9,   // saving: the output render of each picture of a series
    FileSaveRedraw = 10,  // saving: the view drawn again at the end
    ClipoutExecute = 11,  // clipboard output: the output render
    ClipoutRedraw = 12,   // clipboard output: the view drawn again
    ZoomIncDec = 13,      // the zoom steps
    OrgRExecute = 14,     // the resets
    OrgPExecute = 15,
    OrgExecute = 16,
    RstExecute = 17,
    OuterExecute = 18,  // the frame-fit choices
    InnerExecute = 19,
    FitExecute = 20,
    AdjExecute = 21,
    FullExecute = 22,
    YIncDec = 23,  // the brightness, red, blue and sharpening steps
    VIncDec = 24,
    UIncDec = 25,
    EIncDec = 26,
    FilePrint1Execute = 27,  // printing: the output render
    FilePrint1Redraw = 28,   // printing: the view drawn again
    RotateLClick = 29,       // the quarter turns and mirrors
    RotateRClick = 30,
    ReverseUDClick = 31,
    ReverseLRClick = 32,
    RotateIncDec = 33,     // the angle steps
    DltRotateIncDec = 34,  // the angle step size steps
    HsizeIncDec = 35,      // the frame width and height steps
    VsizeIncDec = 36,
};
