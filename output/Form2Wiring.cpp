// Every event of the settings dialog and the handler it runs, in one table.
#include "Unit2.h"

// The dialog's constructor calls this right after setupUi, so every control pointer used here
// already exists.
void TForm2::WireEvents() {
    // Runs a handler of this dialog.
    auto run = [this](void (TForm2::*handler)()) {
        // Capturing this and the member pointer by value keeps the lambda usable after run
        // returns.
        return [this, handler] { (this->*handler)(); };
    };

    // ---- Frame size options and OK ------------------------------------------
    RadioButton_S1->OnClick = run(&TForm2::Form2SettingExecute);
    // All three size options run Form2Set, which reads the checked option and recomputes the frame
    // size.
    RadioButton_S2->OnClick = run(&TForm2::Form2SettingExecute);
    RadioButton_S3->OnClick = run(&TForm2::Form2SettingExecute);
    // OK sets ModalOK before closing.
    Button_OK->OnClick = run(&TForm2::Button_OKClick);

    // ---- Digit buttons: up arrow, down arrow ----------------------------------
    const struct {
        // The table holds 17 spin buttons: width and height by place, then JPEG, PNG, count and
        // angle step.
        TSpinButton* button;
        // Member pointers, turned into callbacks by run; up raises the digit and down lowers it.
        void (TForm2::*up)();
        void (TForm2::*down)();
    } arrows[] = {
        {SpinButton_W4, &TForm2::W4IncExecute, &TForm2::W4DecExecute},
        {SpinButton_W3, &TForm2::W3IncExecute, &TForm2::W3DecExecute},
        {SpinButton_W2, &TForm2::W2IncExecute, &TForm2::W2DecExecute},
        {SpinButton_W1, &TForm2::W1IncExecute, &TForm2::W1DecExecute},
        {SpinButton_H4, &TForm2::H4IncExecute, &TForm2::H4DecExecute},
        {SpinButton_H3, &TForm2::H3IncExecute, &TForm2::H3DecExecute},
        {SpinButton_H2, &TForm2::H2IncExecute, &TForm2::H2DecExecute},
        {SpinButton_H1, &TForm2::H1IncExecute, &TForm2::H1DecExecute},
        {SpinButton_J2, &TForm2::J2IncExecute, &TForm2::J2DecExecute},
        {SpinButton_J1, &TForm2::J1IncExecute, &TForm2::J1DecExecute},
        {SpinButton_P1, &TForm2::P1IncExecute, &TForm2::P1DecExecute},
        {SpinButton_N2, &TForm2::N2IncExecute, &TForm2::N2DecExecute},
        {SpinButton_N1, &TForm2::N1IncExecute, &TForm2::N1DecExecute},
        {SpinButton_S4, &TForm2::S4IncExecute, &TForm2::S4DecExecute},
        {SpinButton_S3, &TForm2::S3IncExecute, &TForm2::S3DecExecute},
        {SpinButton_S2, &TForm2::S2IncExecute, &TForm2::S2DecExecute},
        {SpinButton_S1, &TForm2::S1IncExecute, &TForm2::S1DecExecute},
    };
    // Each row's pair of handlers goes to its button's two arrow events.
    for (const auto& arrow : arrows) {
        arrow.button->OnUpClick = run(arrow.up);
        arrow.button->OnDownClick = run(arrow.down);
    }
}
