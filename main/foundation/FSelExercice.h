#pragma once
// The fiscal-year picker: the rows of EXERCICES, most recent first, for the commands that work
// inside one fiscal year and for the start of day when several years are open.

#include "FListeSelection.h"
#include "SelectionExercice.h"

#include <QDate>

class TFrmSelExercice : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelExercice(QWidget* parent = nullptr);
};
