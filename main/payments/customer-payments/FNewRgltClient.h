#pragma once
// The entry "Saisie du règlement client": the customer first, then its open documents to tick,
// the date, mode, treasury account and amount, and "Valider règlement". The rules are the data
// module's; the window shows its datasets and asks the user what the module needs decided.

#include "VueRgltClients.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TGrille;
class TMdRgltClients;
class TSDBLookupComboBox;

class TFrmNewRgltClient : public QDialog, public TVueNewRgltClient {
    Q_OBJECT
public:
    // FacturesAvoirs: invoices and credit notes, else deposit invoices.
    TFrmNewRgltClient(TMdRgltClients& Module, bool FacturesAvoirs, QWidget* parent = nullptr);
    ~TFrmNewRgltClient() override;

    TMdRgltClients& Module;
    QLabel *LblEtape1, *LblClient, *LblEtape2, *LblFactSel, *LblAvoirsSel, *LblReste;
    QPushButton *BtnSelectClient, *BtnAjoutBanque, *BtnAffecter, *BtnSelUn, *BtnTous, *BtnEnregistrer, *BtnAnnuler;
    QLineEdit *EdDate, *EdMontant;
    TSDBLookupComboBox *EdModePaiement, *EdBanque;
    TGrille* DbgRecette;

    void BtnSelectClientClick();
    // The customer chosen: the header and its documents, every field usable.
    void InitReglement(const QString& CliCode, const QString& CliRaisoc);
    void BtnSelUnClick();
    void BtnTousClick();
    void BtnAffecterClick();
    void BtnAjoutBanqueClick();
    void BtnEnregistrerClick();

    int ChoixEcartExcedent() override;
    int ChoixEcartInsuffisant() override;
    bool RembourserAvoir() override;
    void Montrer(const QString& Colonne) override;

private:
    void ActiverSaisie(bool Active);
    void MajBoutonTous();

    TFieldBinder* liaison_;
};

// While the entry is shown, null otherwise.
inline TFrmNewRgltClient* FrmNewRgltClient = nullptr;
