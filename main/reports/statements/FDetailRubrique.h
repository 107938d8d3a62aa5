#pragma once
// The accounts behind an amount of a statement of the year: the list its screen filled, with the
// total in two roundings ("Résultat" to the cent, "Résultat fiscal" in whole units). The window
// only shows: the list and its dataset stay the caller's.

#include <QDialog>

class QLabel;
class QPushButton;
class TDataSet;
class TGrille;
class TNavigation;

// In its own namespace: the VAT return's drill-down windows have a base of the same name.
namespace EtatsAnnuels {

class TFrmDetailRubrique : public QDialog {
    Q_OBJECT
public:
    TFrmDetailRubrique(QWidget* owner, double Total, TDataSet& Detail);

    TGrille* DbgRubrique;
    TNavigation* Navigation;
    QLabel* LblSolde;
    QLabel* LblSoldeFiscal;
    QPushButton* BtnFermer;
};

} // namespace EtatsAnnuels
