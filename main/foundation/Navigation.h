#pragma once
// The four navigation buttons of the lists: first, previous, next and last record,
// recomputed after every move.

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class TDataSet;

class TNavigation : public QWidget {
    Q_OBJECT
public:
    TNavigation(TDataSet* DataSet, QWidget* parent);

    QPushButton* BtnFirst;
    QPushButton* BtnPrec;
    QPushButton* BtnSuiv;
    QPushButton* BtnLast;

    // All off on an empty list, first and previous off on the first row, next and last off on
    // the last one, all on otherwise.
    void MajNavigation();

    // The buttons of a list that moves on its own query whatever its state: never disabled.
    bool ToujoursActifs = false;
    // The windows that look at the first row before the last: on the first row next and last stay
    // on, even when it is the only one.
    bool DebutAvantFin = false;

private:
    TDataSet* dataSet_;
};
