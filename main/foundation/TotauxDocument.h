#pragma once
// Amounts of one sales document computed outside the database (lines, global discount, shipping,
// file fees), its breakdown by VAT rate, the look-up of a rate, and the wrappers of the stored
// procedures that compute the same amounts inside the database. A document is entered either
// excluding VAT (FACTURER_TTC "F") or including it ("T"); discount kinds are "A" none, "M" an
// amount, "P" a percentage.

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
// the order the codes first appear; the caller empties it before the first line.
inline std::vector<TStructTVA> TabTVA;

// The rate of the first element of TabTauxTVA with that code; 0 when there is none.
double TauxTVACode(const QString& CodeTVA);
// Rounds every element to cents; the base absorbs the cent by which base + VAT would miss the total.
void ArrondirTabTVA();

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
    TStoredProc& SpMontantTVA;
};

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
    // Refills TabTauxTVA from QrTVA.
    void ChargerTabTauxTVA();

    // Adds one amount of the document (a line after its line discount, the file fees or the
    // shipping, in the document's entry mode) to the element of its VAT code in TabTVA.
    void CalculLigneTabTVA(const QString& DF_NUM, const QString& DF_TYPE, const QString& CodeTVA, const QString& Libelle, const QString& TypeRemise,
        double Taux, double Montant, double Remise, bool EstFraisPort, bool EstFraisDossier, const QString& RemFDP, const QString& RemFDD,
        const QString& FacturerTTC);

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

    void CdsLigFactBeforePost(TDataSet& DataSet);
    void CdsLigFactDF_TYPE_REMISEGetText(TField& Sender, QString& Text, bool DisplayText);
    void CdsLigFactDF_TYPE_REMISESetText(TField& Sender, const QString& Text);

    // The same amounts as the database computes them.
    double MontantHT(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC);
    void MontantsFacture(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, double& TTC, double& HT, double& TVA);
    void MontantHT_BDC(const QString& DF_NUM, double& HT);
    double MontantHorsRemise(const QString& DF_NUM, const QString& DF_TYPE);
    double MontantRemise(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, int ID_EXERCICE);
    void DetailMontantsTVA(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC, double& HTLigne, double& HT, double& HTPort,
        double& HTDossier, double& TVA, double& TTC, double& TVADossier, double& TVAPort, double& TTCDossier, double& TTCPort, double& TTCLigne);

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
    double MntBaseRemise = 0;

private:
    double TotalLignes(const QString& champPrix) const;
    void OuvrirFactOpt(const QString& DF_NUM, const QString& DF_TYPE);
    double BaseRemiseMontant(const QString& DF_NUM, const QString& DF_TYPE, const QString& RemFDP, const QString& RemFDD, const QString& FacturerTTC);

    TComposantsTotaux composants;
};
