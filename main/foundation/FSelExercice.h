#pragma once
// The fiscal-year picker: the rows of EXERCICES, most recent first, for the commands that work
// inside one fiscal year and for the start of day when several years are open.

#include <QDate>
#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;
class TSQuery;

class TFrmSelExercice : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelExercice(QWidget* parent = nullptr);

    TSQuery* QrSelect;
    TGrille* DbgExercice;
    TNavigation* Navigation;
    QPushButton* BtnFirst;
    QPushButton* BtnPrec;
    QPushButton* BtnSuiv;
    QPushButton* BtnLast;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
};

// Shows the picker. On "Valider" stores the current row's ID, DT_DEB_EX, DT_FIN_EX and whether
// EX_CLOTURE is "T" (an empty list gives 0, null dates and false) and returns true; on "Annuler"
// leaves the four untouched and returns false.
bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture);
