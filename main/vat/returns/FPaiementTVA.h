#pragma once
// "Enregistrer un paiement de TVA": the payment of a declared return, or the refund of its credit
// by the Treasury, typed into the return's payment row and posted with the return's rows in one
// transaction.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TFieldBinder;
class TMdDeclaTVA;

class TFrmPaiementTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPaiementTVA(QWidget* parent = nullptr);
    ~TFrmPaiementTVA() override;

    QLabel *LblPage, *LblPeriodeTVA, *LblTVADue, *LblTVAARemb, *LblTotalTVAdue, *LblTVAPayeePeriode, *LblTVAPayee;
    QLabel *LblDatePaiement, *LblMontantPaiement, *LblMontant, *LblMontantRC, *LblDateDdeRbt, *LblMntRbtDde;
    QRadioButton *RgTypePaiement0, *RgTypePaiement1;
    QLineEdit *EdDatePaiement, *EdMontantRegle, *EdArtLibCourt;
    QComboBox *EdBanque, *EdModeRglt;
    QPushButton *BtnEnregistrer, *BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void RgTypePaiementClick(int Item);
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void EcrireMontant();

    TMdDeclaTVA& module_;
    TDataSource* source_;
    TFieldBinder* liaison_;
    // The amount earlier movements paid, which this one adds to.
    double montantDejaRegle_ = 0;
};

inline TFrmPaiementTVA* FrmPaiementTVA = nullptr;
