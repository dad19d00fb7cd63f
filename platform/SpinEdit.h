#pragma once
// TSpinEdit: an integer edit with up and down arrows.
//
// Unlike QSpinBox it does not hold a value of its own: the text is the value.
// - Value() reads the text as an integer, or MinValue() when the text is empty
//   or no integer; it is not limited to MinValue()..MaxValue().
// - Typing may leave any integer in the text (and an empty text or a lone sign
//   while typing).
// - The arrows, the arrow keys and the mouse wheel step by Increment() from
//   Value() and stay within MinValue()..MaxValue().
// - Losing the focus to another control puts an integer outside the range
//   back to the nearer end.
// - OnChange runs on every change of the text, by the user or by code.
// - SetValue(v) writes v, held to the range, as decimal text; OnChange runs,
//   before SetValue returns, only when the text changes.
#include "Control.h"

#include <QAbstractSpinBox>

#include <functional>

// The range, step and value are also Qt properties, so a form file can hold
// them (properties MinValue, MaxValue, Increment, Value, in this order).
class TSpinEdit : public TControl<QAbstractSpinBox> {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return min_; }
    void SetMinValue(int value) { min_ = value; }
    int MaxValue() const { return max_; }
    void SetMaxValue(int value) { max_ = value; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }

    QString Text() const;
    // Writes the text as it stands; OnChange runs when it differs.
    void SetText(const QString& text);

    std::function<void()> OnChange;

    // QAbstractSpinBox
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Writes the text; true when it changed. OnChange is left to the caller.
    bool WriteText(const QString& text);
    int Clamp(int value) const;

    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    bool writing_ = false;
};
