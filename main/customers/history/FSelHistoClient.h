#pragma once
// The period of a customer's history: the whole history, or the dates of a period, and whether
// only the unpaid invoices are shown.

#include <QDateTime>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;
class TDateSaisie;

class TFrmSelHistoClient : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelHistoClient(QWidget* parent = nullptr);

    // 0 "Visualiser tout l'historique", 1 "Visualiser l'historique sur une période de dates".
    QButtonGroup* RgPeriode;
    QRadioButton *RbTout, *RbPeriode;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QCheckBox* CbxNonReglees;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    // The period confirmed: DebutHistorique to the moment of confirmation for the whole history.
    QDateTime DateDebut;
    QDateTime DateFin;

    // The dates checked, then the dialog closes confirmed; a refusal keeps it open.
    void BtnValiderClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChoisirPeriode(int Choix);
};

// Out: the period, bounds included, and the flag of the unpaid invoices only; false when the
// dialog is not confirmed. DateFin of the whole history is the moment of confirmation.
bool SelectPeriodeHistoClient(QDateTime& DateDebut, QDateTime& DateFin, bool& NonReglees);
