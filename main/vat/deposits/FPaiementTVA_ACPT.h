#pragma once
// "Enregistrer un paiement d'acompte de TVA": the payment of a declared deposit, or its refund,
// typed into the deposit's payment row and posted with the deposit in one transaction.

#include "MDeclaTVA_ACPT.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TFieldBinder;

class TFrmPaiementTVA_ACPT : public QDialog, public TVueAcompteTVA {
    Q_OBJECT
public:
    explicit TFrmPaiementTVA_ACPT(QWidget* parent = nullptr);
    ~TFrmPaiementTVA_ACPT() override;

    void MontrerControle(const QString& Nom) override;

    QLabel *LblPage, *LblPeriodeTVA, *LblTVADue, *LblTotalTVAdue, *LblTVAPayee;
    QLabel *LblDatePaiement, *LblMontantPaiement, *LblMontant;
    QRadioButton *RgTypePaiement0, *RgTypePaiement1;
    QLineEdit *EdDatePaiement, *EdMontantRegle, *EdMemo;
    QComboBox *EdBanque, *EdModeRglt;
    QPushButton *BtnEnregistrer, *BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void RgTypePaiementClick(int Item);
    void BtnEnregistrerClick();

    TMdDeclaTVA_ACPT& module_;
    TDataSource* source_;
    TFieldBinder* liaison_;
};

inline TFrmPaiementTVA_ACPT* FrmPaiementTVA_ACPT = nullptr;
