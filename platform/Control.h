#pragma once
// The properties that every control of the program has, over any Qt widget:
// Enabled, Visible, Hint (shown as a tooltip) and the bounds in the form's
// pixels.
#include <QString>
#include <QWidget>

template <class QtWidget> class TControl : public QtWidget {
public:
    using QtWidget::QtWidget;

    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }
    // The control's own visibility, whether or not its form is shown.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    QString Hint() const { return this->toolTip(); }
    void SetHint(const QString& hint) { this->setToolTip(hint); }

    int Left() const { return this->x(); }
    void SetLeft(int left) { this->move(left, this->y()); }
    int Top() const { return this->y(); }
    void SetTop(int top) { this->move(this->x(), top); }
    int Width() const { return this->width(); }
    void SetWidth(int width) { this->resize(width, this->height()); }
    int Height() const { return this->height(); }
    void SetHeight(int height) { this->resize(this->width(), height); }
};
