#pragma once
// The arithmetic of a sales document's totals, written once for the base data module's
// computation of a stored document and for the sales data module's computation of the open one:
// the amount of a line after its own discount, the VAT contained in or due on an amount, the sums
// over a line dataset, and the walk over the lines and the fees that fills the totals registers.
// Each caller keeps its own rule for the percentage of the document discount; the final rounding
// is one for both. Discount kinds: "A" none, "M" an amount, "P" a percentage.

#include "DataSet.h"
#include "TotauxDocument.h"

#include <QString>

#include <functional>

// "A", "M" or "P".
bool RemiseConnue(const QString& Type);
// "M" or "P": the document carries a discount.
bool RemiseGlobale(const QString& Type);

// The amount of a line after its own discount; a kind other than "M" and "P" gives the gross amount.
double MontantLigne(double Prix, double Quantite, double Remise, const QString& Type);
// The VAT contained in an amount including VAT at Taux percent, and the VAT due on an amount
// excluding it.
double TVAContenue(double TTC, double Taux);
double TVADue(double HT, double Taux);

// The records a walk over a line dataset reads: the stored ones only, or with them the record
// being edited or inserted, with the values it is being given (a computation run while a line
// posts sees that line as it will be stored).
enum class TLignesLues { Enregistrees, AvecSaisie };

// Runs Traiter once per record of Lignes, that record being the one its fields read, without
// moving the cursor.
void PourChaqueLigne(const TDataSet& Lignes, TLignesLues Lues, const std::function<void()>& Traiter);

// The lines after their own discount, from the unit price ChampPrix (ART_PU_HT or ART_PU) and
// ART_QTE; a line of a kind other than "A", "M" and "P" adds nothing. Not rounded.
double TotalLignes(const TDataSet& Lignes, TLignesLues Lues, const QString& ChampPrix);

// The fees of a document as its options row (FACTOPT) holds them.
struct TFraisDocument {
    double FraisPort = 0;
    double FraisDossier = 0;
    QString CodeTVAPort;
    QString CodeTVADossier;
    QString RemFDP;
    QString RemFDD;
    double Escompte = 0; // the cash discount, in percent
};
// The fees of the current row of an options dataset; none when it has no row.
TFraisDocument LireFrais(const TDataSet& Options);

// The percentage an amount discount makes of the lines (in the entry mode) and the fees its flags
// cover (REM_FDP, REM_FDD "T"); 0 when there is nothing to share it over.
double PourcentageRemise(double Montant, double Lignes, const TFraisDocument& Frais);

// The rate in percent of a VAT code.
using TTauxCode = std::function<double(const QString& CodeTVA)>;

// Fills the registers from the lines of Lignes and the fees, in the entry mode given. Pourcentage
// is the document discount in percent, applied to the lines when TypeRemise is "M" or "P", and
// to a fee when it is positive and the fee's flag (RemFDD, RemFDP) is "T". With a discount, a
// line of a kind other than "A", "M" and "P" is left out; without one it counts as "A", and in
// HT entry a line of kind "A" bears its VAT on its stored DF_MNT_LIG_HT when it has one. Every
// line and every fee not nil goes to the breakdown by code (VentilationTVA) too. Nothing is
// rounded. The fees as shown (MntFraisDossierSaisi, MntFraisPortSaisi) are the caller's.
void CalculRegistres(TTotauxDocument& Registres, const TDataSet& Lignes, TLignesLues Lues, const TFraisDocument& Frais, const QString& TypeRemise,
    double Pourcentage, bool SaisieTTC, const TTauxCode& Taux);

// The document's VAT and total from the registers: the VAT of each code rounded once and summed
// (without a breakdown, as registers loaded from the stored totals, their VAT rounded); including
// VAT the total of the amounts rounded, excluding VAT the base rounded plus that VAT.
void TotauxArrondis(const TTotauxDocument& Registres, bool SaisieTTC, double& TotalTVA, double& TotalTTC);
