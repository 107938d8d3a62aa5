#pragma once
// "Réglement mensuel des cotisations": the payment window of the start-up reminder. It presets
// what the period list shows due for the period, and records the payment as the list's
// declaration dialog does, on the treasury account and inside the current fiscal year.

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateSaisie;

class TFrmPaiementMensuel : public QDialog {
    Q_OBJECT
public:
    TFrmPaiementMensuel(QWidget* owner, const QDate& Du, const QDate& Au);

    QLabel *LblPeriodeDu, *LblPeriodeAu, *LblMntChrgs, *LblMntCFP, *LblMntFraisChambre, *LblChargesRglt;
    QLineEdit *EdMntChrg, *EdMntCfp, *EdMntFC;
    TDateSaisie* EdDateDebut;
    QPushButton *BtnNouveau, *BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Confirmer();

    QDate du_, au_;
};
