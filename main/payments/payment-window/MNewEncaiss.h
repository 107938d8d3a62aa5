#pragma once
// The data module of the payment window: the header of the payment and the lines it may settle
// (the customer's open invoices or deposit invoices, and its credits not yet refunded), the rules
// of ticking and spreading, and the save, which writes in one transaction the receipt of every
// ticked line with its allocation record and its bank fee, and then posts them.

#include "ClientDataSet.h"
#include "ComptabilisationRecette.h"
#include "DemandePaiement.h"
#include "EcritureRecette.h"
#include "EtatReglement.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

class TMdFactures;
class TVueNewEncaiss;

// The document the window was opened for, as the sales data module held it.
struct TDocumentPaiement {
    QString DfNum, DfType, CliCode, EntiteRaisoc, DfDebours;
    QDate DfDate, DfDateEcheance;
    bool FacturerTTC = false;
    QString NumAcompte; // the deposit invoice of the deposits list, when opened from it
};

// The current document of the sales data module (and of the deposits list when opened from it).
TDocumentPaiement LireDocumentPaiement(const TMdFactures& Ventes, bool DepuisAcomptes);

class TMdNewEncaiss : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotsOperations = 15;
    static constexpr int SlotsCredits = 9;
    static constexpr int PremierCredit = 21;

    TMdNewEncaiss(const TDemandePaiement& Demande, const TDocumentPaiement& Document, QObject* owner = nullptr);
    ~TMdNewEncaiss() override;

    // The window open on the module, null otherwise.
    TVueNewEncaiss* Vue = nullptr;

    const TDemandePaiement Demande;
    const TDocumentPaiement Document;

    // One row: CLI_CODE, CLI_RAISOC, RC_DATE, RC_PAIEMENT, RBA_NOM.
    TClientDataSet CdsEntete;
    TSDataSource DsEntete;
    // The lines, in their loading order: INDEX, OPERATION ("T" operation, "F" credit), SEL_OPE,
    // DF_TYPE, DF_NUM, DESC_OPE, DF_DATE, ECH_OPE, MNT_OPE, MNT_OPE_HT, MNT_OPE_TVA, SOLDE_OPE,
    // PAI_OPE, ENTITE_RAISOC, DF_DEBOURS, REGLE_OPE (what the document had settled at the loading).
    TClientDataSet CdsRecette;

    TSQuery QrFacture, QrFactureAC, QrAutreFacture, QrFactAvoir, QrRechAcompte, QrAcompte, QrRechExercice, QrNbTauxTVA, QrTauxTVAFacture;
    // What a credit has refunded, VAT included.
    TSQuery QrCreditRembourse;
    // The choices of the header's drop-downs: code and label.
    TSQuery QrTypePaiement, QrBanque;
    // The bank fee of a paid invoice as an expense not yet posted.
    TSStoredProc SpEcrireCommission;

    // The header with its defaults and the lines loaded.
    void Ouvrir();
    void ChargerOperations();
    void OuvrirModesPaiement();
    void OuvrirBanques();
    bool AcompteEnCours() const { return acompteEnCours_; }
    int NombreOperations() const { return nombreOperations_; }
    int NombreCredits() const { return nombreCredits_; }

    // Ticks or unticks the operation slot k (1 to 15) or the credit slot k (1 to 9).
    void CocherOperation(int k, bool Coche);
    void CocherCredit(int k, bool Coche);
    // The amount typed in the payment edit of the line; false when refused.
    bool ControlerPaiementLigne(int Index, const QString& Texte);
    void RecalculerMontantRecu();
    // Spreads a typed received amount over the ticked operations; false when refused.
    bool RepartirMontantRecu(const QString& Texte);
    // The received amount as last shown or typed.
    QString TexteMontantRecu() const;

    // The save; true when every ticked line is written and the window may close.
    bool Enregistrer();
    // Drops what was changed in the lines.
    void AbandonnerSaisie();

private:
    struct TLigne;
    struct TNumeros;
    struct TFrais;
    bool LocaliserLigne(int Index, bool Operation);
    bool Cocher(int Index, bool Operation, bool Coche);
    void AjouterLigne(const TLigne& Ligne);
    void AjouterFacture(TSQuery& Facture, int Index, bool Coche);
    void ChargerCredits(const QString& Coche);
    // The ticked lines that have a slot, as their edits show them: the received amount shown and
    // the one the save checks are this one sum.
    double TotalSaisi(bool Operations);
    static bool ACase(const TLigne& Ligne);
    // What the document of the line has settled now, VAT included.
    double DejaRegle(const TLigne& Ligne);
    // The balance of the current line read again in the payment's transaction, under the lock of
    // its document; why the line pays more than that, empty when it does not.
    QString RelireSolde();
    bool Controler(TNumeros& Numeros);
    void EcrireLigne(const TNumeros& Numeros, int Ordre);
    void EcrireReglement(const TLigne& L, const TNumeros& N, int Ordre);
    void EcrireReglementPartiel(const TLigne& L, const TNumeros& N, int Ordre);
    void EcrireAcompte(const TLigne& L, const TNumeros& N, int Ordre, bool Total);
    void EcrireRemboursementPartiel(const TLigne& L, const TNumeros& N, int Ordre);
    TLigneRecette LigneRecette(const TLigne& L, const TNumeros& N, int Ordre) const;
    void EcrireLien(const TLigne& L, const TNumeros& N, int Ordre);
    void EcrireRecette(const TLigne& L, const TNumeros& N, int Ordre, double HT, double TVA, const QString& Ref, const QString& Nature);
    void MarquerDocument(const TLigne& L, const TNumeros& N, bool Reglee, int Recette);
    std::optional<TFrais> EcrireCommission(const TLigne& L, const TNumeros& N);
    void ComptabiliserCommission(const TFrais& Frais, const TNumeros& N);
    TLigne LigneCourante() const;
    void Refuser(const QString& Message, const QString& Controle = {}) const;

    TComptabilisationRecette comptabilisation_;
    TEtatReglement etat_;
    bool acompteEnCours_ = false;
    int nombreOperations_ = 0;
    int nombreCredits_ = 0;
    QString montantRecu_;
};
