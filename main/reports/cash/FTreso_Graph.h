#pragma once
// The treasury chart: the balances of the treasury-book window's selection as step curves over a
// date axis (one account, or "Cumul" and every account), with the period, the account and the
// lowest and highest balances reached. Drawn once, when made.

#include "CourbesTreso.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class TMdTreso;

class TFrmTreso_Graph : public QDialog {
    Q_OBJECT
public:
    TFrmTreso_Graph(TMdTreso& Treso, const QString& Poste, const QDate& Debut, const QDate& Fin, QWidget* parent = nullptr);

    QLabel* LblDateDu;
    QLabel* LblDateAu;
    QLabel* LblPoste;
    QLabel* LblSoldeMini;
    QLabel* LblSoldeMaxi;
    QChartView* DBTreso;
    QPushButton* BtnFermer;

    const TCourbesTreso Courbes;
};
