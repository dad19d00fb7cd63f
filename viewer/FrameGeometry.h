#pragma once
// The frame, zoom and offsets of a render, worked out from the view state and
// the screen alone, so the rules can be checked without a window.
//
// Pixel spaces: the source size, the pan and the offsets are in pixels of the
// source picture (bmp0); the turned size is the source turned at zoom 100,
// still in source pixels; the frame is in pixels of the rendered picture,
// source pixels times zoom / 100; the screen and the window are in device
// pixels of the monitor, the window being the frame plus its margins. The
// room kept free beside the largest display frame (WSUB x HSUB), like the
// window's margins, is in Qt's logical pixels: pixelRatio device pixels each.

struct FrameInputs {
    bool display = true;               // a display render; false: an output render
    int sourceW = 0, sourceH = 0;      // the source picture (XSIZE0, YSIZE0)
    int turnedW = 0, turnedH = 0;      // the source turned by the angle at zoom 100 (CnvSize)
    int frameW = 0, frameH = 0;        // the frame asked for (xsizeI, ysizeI)
    int frameWPre = 0, frameHPre = 0;  // the last render's frame before its Adj step
    bool angleChanged = false;         // the angle differs from the last render's
    bool innerFit = false;             // the inner fit is chosen (the turned size follows it)
    double ratio = 100.0;              // the zoom in percent
    int panX = 0, panY = 0;            // the pan set by dragging (dX0, dY0)
    bool fit = false, adj = false, full = false;  // the frame-fit check boxes
    bool selLarge = false;                        // take the larger of the two fit ratios
    int screenW = 0, screenH = 0;                 // the monitor of the main window
    double pixelRatio = 1.0;                      // device pixels per logical pixel
};

struct FrameGeometry {
    int frameW = 0, frameH = 0;        // the frame rendered (xsizeI, ysizeI)
    int frameWPre = 0, frameHPre = 0;  // the frame before the Adj step (xsizeIpre, ysizeIpre)
    double ratio = 100.0;              // the zoom rendered at
    int dX = 0, dY = 0;                // the offsets of the source in the frame
    int windowW = 0, windowH = 0;      // the window around the frame (display renders)
};

FrameGeometry ComputeFrameGeometry(const FrameInputs& in);

// A display render and what it was fitted from. A redraw whose inputs are
// those of the view shown, its frame and zoom the ones that view ended with,
// shows that view again, moved only by the pan: fitting the shown frame anew
// would take the smaller of two ratios of a frame that was itself cut from a
// ratio, and lose a pixel on one side now and then, so the view would creep
// with every redraw.
struct ShownFrame {
    bool valid = false;
    FrameInputs in;
    FrameGeometry out;
};

// The geometry of a display redraw: the shown view again where nothing it
// was fitted from has changed, else a fresh fit.
FrameGeometry RedrawFrameGeometry(const FrameInputs& in, const ShownFrame& shown);
