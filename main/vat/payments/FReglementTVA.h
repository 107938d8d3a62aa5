#pragma once
// The entry of a VAT payment or refund into a payment row: the page title, the figures' labels,
// the payment type, date, amount, treasury account, payment mode and memo bound to the row, and
// "Enregistrer" / "Annuler". Each window lays them out and writes the row its own way.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TFieldBinder;
class TSQuery;

class TFrmReglementTVA : public QDialog {
    Q_OBJECT
public:
    // The page titles for a payment and for a refund; Memo names the memo box.
    struct TTitres {
        QString Paiement, Remboursement;
    };

    TFrmReglementTVA(
        QWidget* Parent, const QString& Nom, const TTitres& Titres, TSQuery& Ligne, TSQuery& Banques, TSQuery& Modes, const QString& NomMemo);

    QLabel *LblPage, *LblPeriodeTVA, *LblTVADue, *LblTotalTVAdue, *LblTVAPayee;
    QLabel *LblDatePaiement, *LblMontantPaiement, *LblMontant;
    QRadioButton *RgTypePaiement0, *RgTypePaiement1;
    QLineEdit *EdDatePaiement, *EdMontantRegle, *EdMemo;
    QComboBox *EdBanque, *EdModeRglt;
    QPushButton *BtnEnregistrer, *BtnAnnuler;

protected:
    // A named label, empty until shown.
    QLabel* Libelle(const char* Nom, const QString& Texte = {});
    // The type the row holds checked, and the window set for it.
    void MontrerTypeReglement();
    void reject() override;

    TSQuery& ligne_;
    TDataSource* source_;
    TFieldBinder* liaison_;
    // The "Type de paiement *" box holding the two choices.
    QWidget* types_;

private:
    // 0 a payment, 1 a refund: the captions and the window's title follow, and the row takes the type.
    void RgTypePaiementClick(int Item);

    TTitres titres_;
};
