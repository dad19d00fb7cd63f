#pragma once
// TGroupBox: a framed group of controls with a caption. Radio buttons inside
// one group box form one group.
#include "Control.h"

#include <QGroupBox>

class TGroupBox : public TControl<QGroupBox> {
    Q_OBJECT

public:
    explicit TGroupBox(QWidget* parent = nullptr) : TControl<QGroupBox>(parent) {}

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};
