#pragma once
// "Déclarer que le paiement des cotisations sociales a été réalisé": the declaration of the
// current period of the list, its payment date and the three amounts paid, recorded with their
// expenses; "Fermer" gives the row back its paid amounts of the opening.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;

class TFrmPaiement_Mensuel_2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPaiement_Mensuel_2(QWidget* parent = nullptr);
    ~TFrmPaiement_Mensuel_2() override;

    QLabel *LblPeriodeDu, *LblPeriodeAu, *LblCharges, *LblChargesRglt;
    QLineEdit *EdDateRglt, *EdArtNP, *EdContFormPro, *EdFraisChambre;
    QPushButton *BtnNouveau, *BtnFermer, *BtnDetail, *BtnDeclarationInternet;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Confirmer();
    void RemettreMontants();
    bool ConfirmerZero(const char* Du, const char* Regle, const QString& Texte, QLineEdit* Edit);

    TFieldBinder* liaison_;
    double montants_[3] = {0, 0, 0};
};

inline TFrmPaiement_Mensuel_2* FrmPaiement_Mensuel_2 = nullptr;
