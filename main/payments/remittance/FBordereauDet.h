#pragma once
// The entry of one cheque remittance slip "Borderau de remise de chèques", on the current row of
// MdBordereau that the list has put in insert or edit state: date, receiving account, twenty
// cheque lines (bank, drawer, amount, invoice), the print choice. "Enregistrer" stores and stays
// open; "Fermer" or Escape with changes asks whether to store them, and the window never leaves a
// pending edit behind it.

#include "VueReference.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFieldBinder;
class TSDBLookupComboBox;

class TFrmBordereauDet : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    TFrmBordereauDet(QWidget* AOwner, bool Creation);
    ~TFrmBordereauDet() override;

    static constexpr int Lignes = 20;

    QLineEdit* EdId;
    QLineEdit* EdDateRemise;
    TSDBLookupComboBox* EdRbaCode;
    QLabel* LblRbaLib;
    QPushButton* BtnAjoutBanque;
    QLabel *LblCodeBanque, *LblGuichet, *LblCompte, *LblCle, *LblIBAN, *LblBIC, *LblNbrCheque;
    std::array<TSDBLookupComboBox*, Lignes> CbxBanque{};
    std::array<QLineEdit*, Lignes> EdEmetteur{};
    std::array<QLineEdit*, Lignes> EdMontant{};
    std::array<QLineEdit*, Lignes> EdFacture{};
    std::array<QPushButton*, Lignes> BtnAideFacture{};
    QLabel* LblTotalRemise;
    QRadioButton* RbImpRib;
    QRadioButton* RbImpIbanBic;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnImprimer, *BtnFermer;

    void Montrer(const QString& Controle) override;
    // True when the slip was stored; a refused check keeps it pending in the window.
    bool BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnImprimerClick();
    void BtnFermerClick();
    void BtnAideFactureClick(int Ligne);
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TSDBLookupComboBox* Liste(const QString& Nom, class TDataSource* Liste, const QString& Cle, const QString& Champ);
    QLabel* Valeur(const QString& Nom, const QString& Champ);
    void ConstruireLigne(int Ligne, class QGridLayout* Grille, int Rang, int Colonne);
    void AjouterCompte();
    void MajBoutons();
    void MettreEnSaisie();

    const bool creation_;
    TFieldBinder* binder_;
};
