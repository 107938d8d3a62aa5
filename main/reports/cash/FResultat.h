#pragma once
// Receipts versus expenses of a period on the screen, computed once when made: the expenses on
// the left, the receipts on the right, each with its total.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TMdResultat;

class TFrmResultat : public QDialog {
    Q_OBJECT
public:
    TFrmResultat(TMdResultat& Module, const QDate& Debut, const QDate& Fin, QWidget* parent = nullptr);

    QTableView* GridDepenses;
    QTableView* GridRecettes;
    QLabel* LblTotalDep;
    QLabel* LblTotalRec;
    QPushButton* BtnFermer;
};
