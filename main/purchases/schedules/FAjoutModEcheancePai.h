#pragma once
// The entry of one payment schedule "Ajout/Modification d'une échéance de paiement", on the current
// row of the schedule list, which the list has put in insert or edit state.

#include "SaisieReference.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TMdEcheancePai;
class TSDBLookupComboBox;

class TFrmAjoutModEcheancePai : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModEcheancePai(QWidget* AOwner, bool Creation);
    ~TFrmAjoutModEcheancePai() override;

    TSDBLookupComboBox *EdPeriodicite, *EdAcTypDep, *EdAcFouCode, *EdRbaNom, *EdModePaiement, *EdCategorie, *EdLieuOper, *EdTVA;
    QLineEdit *EdAcDate, *EdDateFin, *EdReference, *EdacNature, *EdAcMontant, *EdMontantTTC, *EdTauxRecupTVA;
    QLabel *LblDernEcheance, *LblTauxRecup, *LblPourcRecupTVA;
    QCheckBox *CbxTVARecup, *CbxEntite;
    QWidget* PnlEntite;
    QLineEdit* EdAideEntite;
    QPushButton *BtnAideEntite, *BtnAjoutTypDep, *BtnAjoutFournisseur, *BtnAjoutBanque, *BtnAjoutModPaiement, *BtnDetailEcheances;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A box bound to the field, offering the rows of the list by their key; a quick addition
    // button beside it when Ajout is given.
    TSDBLookupComboBox* Liste(const QString& Nom, const QString& Libelle, const QString& Champ, TDataSource* Source, const QString& Cle,
        const QString& Affiche, QPushButton** Ajout = nullptr, void (*Ajouter)(QWidget*) = nullptr);
    void ChoisirEntite(const QString& Entite);
    // The recoverable share may be given on a VAT code with a rate, once the box is ticked.
    void ActiverRecuperation();

    TMdEcheancePai* md_;
};

inline TFrmAjoutModEcheancePai* FrmAjoutModEcheancePai = nullptr;
