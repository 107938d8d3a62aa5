#pragma once
// "Entrées / Sorties de stock pour le produit": the movements of the stock list's current article,
// newest first, beside the chart of its balance, and the manual movement.

#include <QDialog>
#include <QList>
#include <QPointF>

class QChartView;
class QLineSeries;
class QPushButton;
class TGrille;
class TMdStock;
class TNavigation;

// The article's balances, oldest first: the moment of each movement (milliseconds since the epoch)
// and the balance it left, read from the chart's dataset.
QList<QPointF> PointsSuiviStock(TMdStock& Module);

class TFrmDetailStock : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDetailStock(QWidget* parent = nullptr);
    ~TFrmDetailStock() override;

    TGrille* DbgClient;
    TNavigation* Navigation;
    QChartView* DBSuiviStock;
    QLineSeries* Serie;
    QPushButton* BtnSaisir;
    QPushButton* BtnFermer;

    // The chart drawn again from the chart's dataset, as steps.
    void PreparerSerie();

private:
    void PreparerGraphique();
    void SaisirStock();
};

inline TFrmDetailStock* FrmDetailStock = nullptr;
