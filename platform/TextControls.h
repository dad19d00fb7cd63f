#pragma once
// TEdit (a one-line edit) and TLabel (a caption), with the font colour the
// program sets.
#include "Colors.h"
#include "Control.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>

class TEdit : public TControl<QLineEdit> {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    TColor FontColor() const;
    void SetFontColor(TColor color);

    // Runs on every change of the text, by the user or by code.
    std::function<void()> OnChange;

protected:
    bool event(QEvent* event) override;
};

class TLabel : public TControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    TColor FontColor() const;
    void SetFontColor(TColor color);
};
