#pragma once
// Amounts of one sales document computed outside the database (lines, global discount, shipping,
// file fees), its breakdown by VAT rate, the look-up of a rate, and the wrappers of the stored
// procedures that compute the same amounts inside the database. A document is entered either
// excluding VAT (FACTURER_TTC "F") or including it ("T"); discount kinds are "A" none, "M" an
// amount, "P" a percentage. The VAT of each code is rounded once to the cent and the document's
// VAT is the sum of those, as VENTILATION_TVA_DOCUMENT computes it in the database.

#include "ClientDataSet.h"
#include "Query.h"
#include "StoredProc.h"

#include <QString>

#include <vector>

struct TStructTVA {
    QString CodeTVA;
    double Taux = 0;
    QString Libelle;
    double BaseHT = 0;
    double MontantTVA = 0;
    double MontantTTC = 0;
};

// The VAT codes of table TVA, filled at each company opening (amounts zero).
inline std::vector<TStructTVA> TabTauxTVA;
// The breakdown of the one document being printed, mailed or shown, one element per VAT code in
// the order the codes first appear, rounded (TTotauxDocument::VentilerTabTVA fills it).
inline std::vector<TStructTVA> TabTVA;

// The rate of the first element of TabTauxTVA with that code; 0 when there is none.
double TauxTVACode(const QString& CodeTVA);
// Rounds every element: its VAT once to the cent; including VAT its total, the base taking the
// difference, excluding VAT its base, the total being base + VAT.
void ArrondirTabTVA(std::vector<TStructTVA>& Ventilation, bool SaisieTTC);
// The document's VAT: the VAT of each element rounded to the cent, summed.
double SommeTVA(const std::vector<TStructTVA>& Ventilation);

// The base data module's components these computations run on.
struct TComposantsTotaux {
    TClientDataSet& CdsLigFact; // the lines of the document
    TQuery& TblFactOpt; // FACTOPT row for DF_NUM and DF_TYPE
    TQuery& QrTVA; // every row of TVA
    TStoredProc& SpRecTauxTVA; // REC_TAUX_TVA
    TStoredProc& SpMontantHT; // CALCUL_MONTANT_HT
    TStoredProc& SpMontant_Fact; // CALCUL_MONTANT_HT
    TStoredProc& SpMontantHT_BDC;
    TStoredProc& SpMontantHTHorsRem;
    TStoredProc& SpCalculRemiseLigne;
    TQuery& QrMontantsDocument; // SqlMontantsDocument
};

// The amounts MONTANTS_DOCUMENT computes for one document, read in one row: CALCUL_MONTANT_TVA and
// CALCUL_MONTANT_HT each compute all of them to give a few.
extern const QString SqlMontantsDocument;

class TTotauxDocument {
public:
    // Only keeps the components: they may be constructed after this object.
    explicit TTotauxDocument(const TComposantsTotaux& Composants);
    TTotauxDocument(const TTotauxDocument&) = delete;
    TTotauxDocument& operator=(const TTotauxDocument&) = delete;

    // Gives CdsLigFact its fields and handlers; CdsLigFact must be closed.
    void DefinirCdsLigFact();

    // The rate in percent that REC_TAUX_TVA gives for the code (0 when it gives none).
    double RechTauxTVA(const QString& CodeTVA);
    // Refills TabTauxTVA from QrTVA: at each company opening, and after every write of the VAT
    // codes, so that the rates a line takes from it follow the table.
    void ChargerTabTauxTVA();

    // Sum of the lines of CdsLigFact after their line discount, from ART_PU_HT, respectively ART_PU.
    double TotalLignesHT() const;
    double TotalLignesTTC() const;

    // The document's global discount from the registers of the last computation.
    double CalculRemiseGlobale(const QString& TypeRemise, const QString& RemFDD, double Remise, double FraisDossier, double FraisPort,
        double Escompte, const QString& RemFDP, bool SurTTC) const;
    // Computes the document from CdsLigFact and its options row, fills the registers and gives the
    // document's VAT and TTC rounded to cents. Remise is an amount for "M", a percentage for "P".
    void CalculTotauxDocument(const QString& DF_NUM, const QString& DF_TYPE, const QString& TypeRemise, const QString& FacturerTTC, double Remise,
        double& TotalTVA, double& TotalTTC);
    // The same computation, then TabTVA made of its breakdown, rounded: the codes of TabTauxTVA
    // with their label and rate (another code bears no VAT and prints no row).
    void VentilerTabTVA(const QString& DF_NUM, const QString& DF_TYPE, const QString& TypeRemise, const QString& FacturerTTC, double Remise);

    void CdsLigFactBeforePost(TDataSet& DataSet);
    void CdsLigFactDF_TYPE_REMISEGetText(TField& Sender, QString& Text, bool DisplayText);
    void CdsLigFactDF_TYPE_REMISESetText(TField& Sender, const QString& Text);

    // The same amounts as the database computes them.
    double MontantHT(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC);
    void MontantsFacture(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, double& TTC, double& HT, double& TVA);
    void MontantHT_BDC(const QString& DF_NUM, double& HT);
    double MontantHorsRemise(const QString& DF_NUM, const QString& DF_TYPE);
    double MontantRemise(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, int ID_EXERCICE);
    // CALCUL_MONTANT_TVA's amounts; with HTAvantRemise, also what MontantHT gives in the same mode,
    // from the same computation.
    void DetailMontantsTVA(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC, double& HTLigne, double& HT, double& HTPort,
        double& HTDossier, double& TVA, double& TTC, double& TVADossier, double& TVAPort, double& TTCDossier, double& TTCPort, double& TTCLigne,
        double* HTAvantRemise = nullptr);

    // Registers of the last document computed.
    double MntHTLignes = 0;
    double MntHT = 0;
    double MntTVALignes = 0;
    double MntTTCLignes = 0;
    double MntTVAFraisDossier = 0;
    double MntTVAFraisPort = 0;
    double MntTTCFraisDossier = 0;
    double MntTTCFraisPort = 0;
    double MntHTLignesAvantRemise = 0;
    double MntTVALignesAvantRemise = 0;
    double MntTTCLignesAvantRemise = 0;
    double MntFraisDossierSaisi = 0;
    double MntFraisPortSaisi = 0;
    // Per VAT code met, in that order (lines, file fees, shipping), after every discount: base, VAT
    // and total, not rounded.
    std::vector<TStructTVA> VentilationTVA;

private:
    double TotalLignes(const QString& champPrix) const;
    // The rate of a line's code as TabTauxTVA holds it: a document's lines are posted one by one,
    // and the procedure is asked only for a code the table does not hold.
    double TauxLigne(const QString& CodeTVA);
    void OuvrirFactOpt(const QString& DF_NUM, const QString& DF_TYPE);

    TComposantsTotaux composants;
};
