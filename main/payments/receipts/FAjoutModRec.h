#pragma once
// The entry "Saisir ou modifier une recette" of a receipt entered by hand, or the modification of
// a receipt of the book, on the current row of MdRecette, which the book has put in insert or edit
// state. A reconciled receipt keeps every field but "Pointé" locked.

#include "SaisieReference.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDataSource;
class TDateSaisie;
class TSDBLookupComboBox;

class TFrmAjoutModRec : public TSaisieReference {
    Q_OBJECT
public:
    // Creation or modification as MdRecette->Creation says.
    explicit TFrmAjoutModRec(QWidget* AOwner);

    QLabel* LblExercice;
    TDateSaisie* EdRcDate;
    TSDBLookupComboBox* EdRcTypRec;
    QLabel* LblTypRec;
    QLineEdit* EdReference;
    TSDBLookupComboBox* EdCliCode;
    QLabel* LblCliRaisoc;
    QLineEdit* EdRcNature;
    TSDBLookupComboBox* EdRbaNom;
    TSDBLookupComboBox* EdModePaiement;
    QLineEdit* EdReferencePAi;
    QLineEdit* EdRcMontantHT;
    QLineEdit* EdRCMontantTVA;
    QLineEdit* EdRcMontant;
    QCheckBox* CbxPointe;
    QWidget* PnlEntite;
    QCheckBox* CbxEntite;
    QLineEdit* EdAideEntite;
    QPushButton* BtnAideEntite;
    QPushButton *BtnAjoutDepense, *BtnAjoutBanque, *BtnAjoutModPaiement;

    // What may be changed: everything in a creation; in a modification the payment mode, nature,
    // account and payment reference of a receipt not reconciled, nothing but "Pointé" otherwise.
    void ActiverControles();
    void CbxEntiteClick();
    void BtnAideEntiteClick();
    void BtnAjoutDepenseClick();
    void BtnAjoutBanqueClick();
    void BtnAjoutModPaiementClick();

protected:
    void showEvent(QShowEvent* event) override;
    // The date as typed, then the post.
    void Enregistrer() override;

private:
    TSDBLookupComboBox* Liste(const char* Nom, TDataSource* Source, const QString& Cle, const QString& Champ, const QString& Bulle);
    QLineEdit* MontantSaisi(const char* Nom, const QString& Champ, const QString& Bulle);
    void AfficherLibelles();
    void ChoisirEntite(const QString& Entite);
};
