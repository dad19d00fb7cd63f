#pragma once
// A main window with a picture displayed, driven through its real controls,
// and a record of every render it runs.
#include "MainWindowFixture.h"

#include <QString>
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QWidget;
class TSpinButton;
class TSpinEdit;

// The state one render ran with, taken at the moment it logs its frame (its
// zoom, frame and offsets final, its passes not yet run).
struct RenderSeen {
    RenderCaller caller;
    double ratio;
    double fltdeg;
    int xsizeI, ysizeI;
    double coefY, coefU, coefV, coefE;
    int aveNum;
    int selLarge;
    bool fit, adj, full;
    QString editYC;
};

// The handlers of a run of renders, in order.
using Tags = std::vector<RenderCaller>;

// Failure messages show a caller as its number in the render log.
inline void PrintTo(RenderCaller caller, std::ostream* os) {
    *os << static_cast<int>(caller);
}

// Turns the render log on into memory: each line the render writes becomes
// a RenderSeen, recorded while the render is still running.
class RenderLog {
public:
    RenderLog();
    ~RenderLog();
    RenderLog(const RenderLog&) = delete;
    RenderLog& operator=(const RenderLog&) = delete;

    const std::vector<RenderSeen>& Renders() const { return renders_; }
    std::vector<RenderCaller> Tags() const;
    void Clear() { renders_.clear(); }

private:
    static ssize_t Write(void* cookie, const char* data, size_t size);

    std::vector<RenderSeen> renders_;
    std::string pending_;
    FILE* stream_ = nullptr;
};

// A value the step buttons change: the global it lives in, the edit that
// shows it, and the render its steps ask for.
struct SteppedValue {
    double* value;
    TEdit* TSDIAppForm::*edit;
    RenderCaller caller;
};

// One click on a spin button arrow from a given value: the value it leaves,
// the text its edit shows, and the one render it asks for.
struct StepCase {
    SteppedValue stepped;
    double before;
    TSpinButton* TSDIAppForm::*button;
    bool up;
    double after;
    const char* shown;
};

class ViewTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows a width x height test picture as a load does (pan reset, then
    // the first display), with the three fit check boxes as given; the
    // renders of that load are not recorded.
    void Show(int width, int height, bool fit, bool adj, bool full);

    // A click on one arrow of a spin button, as the user makes it.
    static void ClickUp(TSpinButton* spin);
    static void ClickDown(TSpinButton* spin);
    void ClickArrow(TSpinButton* TSDIAppForm::*spin, bool up);
    void ExpectStep(const StepCase& step);
    // A click on a check box, radio button or button.
    static void Click(QWidget* button);
    // Replaces the text of a spin edit as typing does.
    static void Type(TSpinEdit* spin, const QString& text);
    // Mouse press and release on the picture at frame pixel (x, y).
    void Press(int x, int y);
    void Release(int x, int y);

    std::unique_ptr<RenderLog> log;
};
