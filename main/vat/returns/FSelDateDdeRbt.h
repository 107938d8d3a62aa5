#pragma once
// "Confirmation": the date and the amount of a request to the Treasury for the refund of a VAT
// credit.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateSaisie;

class TFrmSelDateDdeRbt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelDateDdeRbt(QWidget* parent = nullptr);

    QLabel *LblEntete, *LblDate;
    TDateSaisie* EdDateDebut;
    QLineEdit* EdMntDemande;
    QPushButton *BtnValider, *BtnAnnuler;

    QDate DateDemande() const;
    double Montant() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnValiderClick();
};

// The request's date and amount, true when the user validated them; untouched otherwise.
bool SelectDateDdeRbt(QDate& DateDemande, double& Montant);
