#pragma once
// The four navigation buttons of the lists: first, previous, next and last record,
// recomputed after every move.

#include <QWidget>

#include <functional>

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
    // The list the buttons move from now on, for a window whose tabs show several lists.
    void ChangerDataSet(TDataSet* DataSet);
    // Run after each move and the buttons' update, where the window has more to follow the row.
    std::function<void()> ApresMouvement;
    // The buttons follow the ends the last move reached, not the row: at the start (opened, first,
    // or a previous that did not move) first and previous are off, at the end (last, or a next
    // that did not move) next and last are off, a single row starting at the start.
    bool SelonBornes = false;

private:
    enum class TBorne { Debut, Milieu, Fin };

    TDataSet* dataSet_;
    TBorne borne_ = TBorne::Debut;
};
