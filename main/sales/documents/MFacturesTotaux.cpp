// Totals of the open document, the amount of one line as it posts, the stored totals of a document
// whose lines open, the balance to pay or refund, the document discount, the totals panel of the
// entry screen and the default deposit of a quote or an order.

#include "MFactures.h"

#include "CalculsDocument.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <optional>

using namespace donnees;

namespace {

// Shared by the panel and the debug journal. It formats to two decimals only for display, so the
// amount a caller goes on computing with is not rounded here.
QString Montant(double Valeur)
{
    return FormatFloat(QStringLiteral("### ##0.00"), Valeur);
}

// Runs a query over the stored lines of the document with its keys.
TSQuery& OuvrirSurDocument(TSQuery& Requete, const TDataSet& Entete)
{
    // The query is closed before its keys are set, so that the open runs it again for this
    // document. The open query is returned, and callers read their sum or maximum straight from
    // it.
    Requete.Close();
    Requete.ParamByName(QStringLiteral("DF_NUM")).SetValue(Champ(Entete, "DF_NUM").Value());
    Requete.ParamByName(QStringLiteral("DF_TYPE")).SetValue(Champ(Entete, "DF_TYPE").Value());
    Requete.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(Champ(Entete, "ID_EXERCICE").Value());
    Requete.Open();
    return Requete;
}

// What remains of one credit note of the customer once it is stored; EXISTE "F" when it is not.
TStoredProc& AvoirClient(const TDataSet& Entete)
{
    // The fiscal year passed is the current one, not the header's ID_EXERCICE that
    // OuvrirSurDocument uses. The shared procedure object comes back already run, so its outputs
    // must be read before the next call replaces them.
    return ExecuterProcedure(MdBaseFactDev->SpClientAvoirAV,
        {{"EXERCICE", IdExerciceCourant}, {"CLI_CODE", Champ(Entete, "CLI_CODE").AsString()}, {"NUM_FACT", Champ(Entete, "DF_NUM").AsString()},
            {"TYPE_DF", Champ(Entete, "DF_TYPE").AsString()}});
}

// The customer's credit notes that the document deducts, VAT included: negative amounts.
double AvoirsClient(const TDataSet& Entete)
{
    // Both parts are filled by reference and start at zero. The sum keeps its sign, which is why
    // MontantARegler adds it instead of subtracting it.
    double ht = 0, tva = 0;
    MdBaseFactDev->MontantAvoirClient(Champ(Entete, "AVOIR_DEVIS").AsString(), Champ(Entete, "DF_REGLEE").AsString(),
        Champ(Entete, "CLI_CODE").AsString(), Champ(Entete, "DF_NUM").AsString(), ht, tva);
    return ht + tva;
}

// Only the exact value "F" means not stored; anything else, an empty value included, counts as a
// stored credit note.
bool AvoirEnregistre(TStoredProc& Procedure)
{
    return Procedure.ParamByName(QStringLiteral("EXISTE")).AsString() != QLatin1String("F");
}

// Meaningful only after AvoirClient has run the procedure and AvoirEnregistre has found the credit
// note.
double Sortie(TStoredProc& Procedure, const char* Nom)
{
    return Procedure.ParamByName(QString::fromLatin1(Nom)).AsFloat();
}

} // namespace

void TMdFactures::DefinirTotaux()
{
    // Opening either dataset reloads the totals in the same way: the handler ignores the dataset
    // it is given and works from the header's keys.
    TblLigDF.AfterOpen = [this](TDataSet& ds) { TblLigDFAfterOpen(ds); };
    TblRechIntervention.AfterOpen = [this](TDataSet& ds) { TblLigDFAfterOpen(ds); };
}

// Base on which CalculTotaux turns a discount given as an amount into a percentage, when prices
// are entered without VAT.
double TMdFactures::TotalLignesHT()
{
    return TotalLignes(CdsLigFactAff, TLignesLues::AvecSaisie, QStringLiteral("ART_PU_HT"));
}

// The same base for a document entered with VAT, summed from the price that includes it.
double TMdFactures::TotalLignesTTC()
{
    return TotalLignes(CdsLigFactAff, TLignesLues::AvecSaisie, QStringLiteral("ART_PU"));
}

// Works out the document's VAT and total with VAT from the working lines, the options row and the
// discount. The details stay in the registers of MdBaseFactDev, shared with the panel, TotalHT and
// CalculMontantLigne, so a call changes more than its two outputs. Code that reads the registers
// for the current discount must call this first.
void TMdFactures::CalculTotaux(const QString& TypeRemise, double MntRemise, double& TotalTVA, double& TotalTTC)
{
    TTotauxDocument& r = *MdBaseFactDev;
    const bool ttc = SaisieTTC();
    const TFraisDocument frais = LireFrais(TblFactOpt);

    // The kind the lines are discounted by; none for a kind this computation does not know, whose
    // results are those of the last computation.
    QString type = TypeRemise;
    // Stays at zero for kind "A", and for an amount that is not shared: the registers are then
    // computed without any discount.
    double pourcentage = 0;
    if (TypeRemise == QLatin1String("M")) {
        // One flag given and the other empty: the amount is not shared at all.
        if (frais.RemFDP.isEmpty() == frais.RemFDD.isEmpty())
            pourcentage = PourcentageRemise(MntRemise, ttc ? TotalLignesTTC() : TotalLignesHT(), frais);
    } else if (TypeRemise != QLatin1String("A")) {
        // Every other kind is decided by the header, not by the argument: "P" there takes
        // DF_REMISE as the percentage, while any other value empties the kind and so skips the
        // computation below.
        type = Champ(TblFactures, "DF_TYPE_REMISE").AsString() == QLatin1String("P") ? QStringLiteral("P") : QString();
        pourcentage = Champ(TblFactures, "DF_REMISE").AsFloat();
    }

    if (!type.isEmpty()) {
        CalculRegistres(r, CdsLigFactAff, TLignesLues::AvecSaisie, frais, type, pourcentage, ttc, [this](const QString& code) { return Taux(code); });
        // The fees as the entry screen shows them: in HT entry, the amount typed with the VAT it bears.
        r.MntFraisDossierSaisi = ttc ? frais.FraisDossier : frais.FraisDossier + r.MntTVAFraisDossier;
        r.MntFraisPortSaisi = ttc ? frais.FraisPort : frais.FraisPort + r.MntTVAFraisPort;
    }

    // Runs even when the computation was skipped, so both outputs are always set, from whatever
    // the registers then hold.
    TotauxArrondis(r, ttc, TotalTVA, TotalTTC);
}

// Reads the registers without recomputing them, so it is as recent as the last computation. In TTC
// entry it subtracts the VAT from the totals: lines of 120 with 20 of VAT and a file fee of 12
// with 2 of VAT give 132 - 22 = 110. The calculated cash discount of the options row is based on
// it.
double TMdFactures::TotalHT()
{
    const TTotauxDocument& r = *MdBaseFactDev;
    if (!SaisieTTC())
        return r.MntHT;
    return (r.MntTTCLignes + r.MntTTCFraisDossier + r.MntTTCFraisPort) - (r.MntTVALignes + r.MntTVAFraisDossier + r.MntTVAFraisPort);
}

// Computes the amounts of the current line, then moves the running totals by them, so the totals
// follow without reading the other lines again. An inserted line adds its amounts; an edited one
// adds only the difference from the AncMnt values, which must therefore hold what the line last
// contributed. It must be called once per post, while the line is still being inserted or edited.
void TMdFactures::CalculMontantLigne()
{
    Journal(QStringLiteral("Calcul Montant Ligne"));
    TClientDataSet& ligne = CdsLigFactAff;
    const bool ttc = SaisieTTC();
    const double quantite = Champ(ligne, "ARt_QTE").AsFloat();
    const double prix = ttc ? Champ(ligne, "ART_PU").AsFloat() : Champ(ligne, "ART_PU_HT").AsFloat();
    const QString type = Champ(ligne, "DF_TYPE_REMISE").AsString();
    const QString code = Champ(ligne, "DF_TYPE_TVA").AsString();

    // A line whose quantity or price is zero or negative keeps these zeros. If it was edited, its
    // former amounts then leave the totals: a line that counted for 100 brings -100.
    MntLigneHT = MntLigneTVA = MntLigneTTC = MntLigneEP = 0;
    if (quantite > 0 && prix > 0) {
        // The line holds the article's eco-participation by unit, copied by the article rule.
        MntLigneEP = quantite * Champ(ligne, "MNT_EP").AsFloat();
        const double montant = MontantLigne(prix, quantite, Champ(ligne, "DF_REMISE").AsFloat(), type);
        if (ttc && !RemiseConnue(type)) {
            MntLigneHT = quantite * prix;
        } else if (ttc) {
            MntLigneTTC = montant;
            // The VAT is taken out of the amount and the rest is the amount without VAT, so the
            // two always add up to the line's total. For example, 120 at 20 % gives 20 and 100.
            MntLigneTVA = TVAContenue(montant, Taux(code));
            MntLigneHT = montant - MntLigneTVA;
        } else {
            MntLigneHT = montant;
        }

        // The VAT account is written to the line below, which needs an editable record. A line
        // that was only being browsed thus goes on to the edit branch of the totals.
        if (ligne.State() != dsInsert && ligne.State() != dsEdit)
            ligne.Edit();
        // Opened in both entry modes because the account is needed in both; the rate it returns is
        // used only in HT entry.
        QrRechTauxTVA.Close();
        QrRechTauxTVA.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
        QrRechTauxTVA.Open();
        // VAT on goods is due on invoicing, on services on payment.
        const bool biens = Champ(ligne, "TYPE_ART").AsString() == QLatin1String("Biens");
        // Any article kind other than "Biens", an empty one included, takes the account for VAT
        // due on payment.
        ligne.FieldByName(QStringLiteral("COMPTE_TVA"))
            .SetAsString(Champ(QrRechTauxTVA, biens ? "CODE_TVA_COLL_DEBIT" : "CODE_TVA_COLL_ENCAISS").AsString());
        if (!ttc) {
            // Here the VAT comes on top: 100 at 20 % gives 20 of VAT and a total of 120.
            MntLigneTVA = TVADue(MntLigneHT, Champ(QrRechTauxTVA, "DF_TVA_POURC").AsFloat());
            MntLigneTTC = MntLigneHT + MntLigneTVA;
        }
    }

    TTotauxDocument& r = *MdBaseFactDev;
    if (ligne.State() == dsInsert) {
        Journal(QStringLiteral("Calcul Montant Ligne (7) : %1").arg(MntLigneHT));
        Journal(QStringLiteral("Calcul Montant Ligne (8) : %1").arg(r.MntHT));
        r.MntHT += MntLigneHT;
        r.MntHTLignes += MntLigneHT;
        r.MntTVALignes += MntLigneTVA;
        r.MntTTCLignes += MntLigneTTC;
        TotalEcoPart += MntLigneEP;
    } else if (ligne.State() == dsEdit) {
        // Only the change is added: a line going from 100 to 150 raises both HT totals by 50.
        // Adding the full amount would count the line twice.
        r.MntHT += MntLigneHT - AncMntLigne;
        r.MntHTLignes += MntLigneHT - AncMntLigne;
        r.MntTVALignes += MntLigneTVA - AncMntTVALigne;
        r.MntTTCLignes += MntLigneTTC - AncMntTTCLigne;
        TotalEcoPart += MntLigneEP - AncMntLigneEP;
    }
}

// Sets the registers from the stored lines rather than the working ones, as the starting point for
// the changes CalculMontantLigne makes afterwards.
void TMdFactures::ChargerTotauxStockes()
{
    TTotauxDocument& r = *MdBaseFactDev;
    r.VentilationTVA.clear();
    // A stored sum of zero ends the load here: the line registers are zeroed and the detailed
    // computation is not run. The fee registers are not touched on this path.
    if (OuvrirSurDocument(QrLigDFMntFact, TblFactures).FieldByName(QStringLiteral("MONTANT")).AsFloat() == 0) {
        r.MntHT = r.MntHTLignesAvantRemise = r.MntHTLignes = r.MntTVALignes = r.MntTTCLignes = r.MntTTCLignesAvantRemise = 0;
        return;
    }
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    const bool ttc = SaisieTTC();
    double htLigne = 0, ht = 0, htPort = 0, htDossier = 0, tva = 0, totalTTC = 0, ttcLigne = 0, htAvantRemise = 0;
    // Entered excluding VAT, the amount before the global discount comes from the same computation.
    r.DetailMontantsTVA(numero, type, ttc, htLigne, ht, htPort, htDossier, tva, totalTTC, r.MntTVAFraisDossier, r.MntTVAFraisPort,
        r.MntTTCFraisDossier, r.MntTTCFraisPort, ttcLigne, &htAvantRemise);
    r.MntTVALignes = tva;
    r.MntTTCLignes = totalTTC;
    r.MntHTLignes = htLigne;
    // In TTC entry the amount without VAT is a difference, such as 120 - 20 = 100. In HT entry it
    // is the amount before the global discount.
    if (ttc) {
        r.MntHT = totalTTC - tva;
        r.MntHTLignesAvantRemise = htLigne;
    } else {
        r.MntHT = r.MntHTLignesAvantRemise = htAvantRemise;
    }
}

void TMdFactures::TblLigDFAfterOpen(TDataSet&)
{
    // Emptied before any of the totals below is computed for the newly opened document.
    taux_.clear();
    // Serves the journal only: the count is the highest stored line number plus one, and nothing
    // else uses it.
    if (ModeDebug) {
        const int lignes = OuvrirSurDocument(QrMaxLigDF, TblFactures).FieldByName(QStringLiteral("MAX_LIG")).AsInteger() + 1;
        Journal(QStringLiteral("Nombre de lignes de la facture : %1").arg(lignes));
    }
    // Starting value of the running eco-participation, which CalculMontantLigne then adjusts line
    // by line.
    TotalEcoPart = OuvrirSurDocument(QrMntEP, TblFactures).FieldByName(QStringLiteral("ECO_PART")).AsFloat();
    Journal(QStringLiteral("Montant Eco-Participation : %1").arg(TotalEcoPart));
    // Must come before the panel: when the discount kind is unknown, CalculTotaux leaves the
    // registers alone and the panel shows what was loaded here.
    ChargerTotauxStockes();
    if (VueSaisie) {
        RafraichirPanneauTotaux(TRafraichissement::Ouverture);
        AcompteParDefaut();
    }
    if (VueOptions)
        VueOptions->Afficher(QStringLiteral("LblTotal"), Montant(FraisHT()));
}

double TMdFactures::MontantARegler()
{
    const TDataSet& entete = TblFactures;
    // A cancelled or settled document owes nothing, and returning now also avoids recomputing the
    // shared registers.
    if (Champ(entete, "DF_ANNULEE").AsString() == oui || Champ(entete, "DF_REGLEE").AsString() == oui)
        return 0;
    const QString numero = Champ(entete, "DF_NUM").AsString();
    double resultat = AvoirsClient(entete);
    const QStringList documents = {QStringLiteral("FA"), QStringLiteral("DV"), QStringLiteral("BC"), QStringLiteral("CO")};
    // For other kinds the result is just the customer's credit notes. For these, a total of 120
    // with 50 paid, nothing refunded and a credit note of -20 leaves 120 - 50 - 0 - 20 = 50.
    if (documents.contains(TypeDFCourant)) {
        double regle = 0, regleTVA = 0, rembourse = 0, rembourseTVA = 0, tva = 0, ttc = 0;
        MontantRegleDocument(numero, regle, regleTVA);
        MdBaseFactDev->MontantAvoirRembourse(numero, rembourse, rembourseTVA);
        CalculTotaux(Champ(entete, "DF_TYPE_REMISE").AsString(), Champ(entete, "MNT_REMISE").AsFloat(), tva, ttc);
        // The customer's credit notes come negative: they lower what remains to pay.
        resultat = ttc - (regle + regleTVA) - (rembourse + rembourseTVA) + resultat;
    }
    Journal(QStringLiteral("Montant avoir (6) : %1").arg(resultat));
    return resultat;
}

double TMdFactures::MontantAvoirARegler()
{
    if (Champ(TblFactures, "DF_ANNULEE").AsString() == oui || Champ(TblFactures, "DF_REGLEE").AsString() == oui)
        return 0;
    TStoredProc& avoir = AvoirClient(TblFactures);
    // Once stored, the credit note is worth what the procedure says remains of it; until then, it
    // is worth the total computed from the working lines.
    if (AvoirEnregistre(avoir))
        return Sortie(avoir, "MONTANT_HT") + Sortie(avoir, "MONTANT_TVA");
    double tva = 0, ttc = 0;
    CalculTotaux(Champ(TblFactures, "DF_TYPE_REMISE").AsString(), Champ(TblFactures, "MNT_REMISE").AsFloat(), tva, ttc);
    return ttc;
}

// Takes its amounts from the same two sources as MontantAvoirARegler but returns them split, and
// does not return zero for a cancelled or settled document.
void TMdFactures::MontantAvoirAV(double& HT, double& TVA)
{
    TStoredProc& avoir = AvoirClient(TblFactures);
    if (AvoirEnregistre(avoir)) {
        HT = Sortie(avoir, "MONTANT_HT");
        TVA = Sortie(avoir, "MONTANT_TVA");
        return;
    }
    double ttc = 0;
    CalculTotaux(Champ(TblFactures, "DF_TYPE_REMISE").AsString(), Champ(TblFactures, "MNT_REMISE").AsFloat(), TVA, ttc);
    // CalculTotaux has just filled TVA, the caller's own variable, so this subtraction has to come
    // after it.
    HT = ttc - TVA;
}

void TMdFactures::AcompteParDefaut()
{
    // A percentage of zero or less turns the default deposit off, and only quotes and orders get
    // one.
    const double pourcentage = ParamGeneraux->WPourcAcompte();
    if (pourcentage <= 0 || (TypeDFCourant != QLatin1String("DV") && TypeDFCourant != QLatin1String("BC")))
        return;
    // A document only shown keeps its deposit; so does one whose deposit was typed.
    if (TblFactures.State() != dsEdit && TblFactures.State() != dsInsert)
        return;
    // Only the exact value "F" lets the deposit be replaced; an empty flag protects it as a typed
    // one does.
    if (Champ(TblFactures, "ACPT_DV_FORC").AsString() != QLatin1String("F"))
        return;
    // With 250 left to pay and a percentage of 30, the deposit becomes 75.00. MontantARegler
    // recomputes the totals itself, so no refresh is needed beforehand.
    TblFactures.FieldByName(QStringLiteral("DF_ACOMPTE")).SetAsFloat(arrondi(MontantARegler() * pourcentage / 100, 2));
}

// Fills the totals panel from one fresh computation; Cas only changes which amounts are shown or
// where they come from. It does nothing without an entry screen.
void TMdFactures::RafraichirPanneauTotaux(TRafraichissement Cas)
{
    if (!VueSaisie)
        return;
    TVueSaisieFacture& vue = *VueSaisie;
    const TTotauxDocument& r = *MdBaseFactDev;
    const TDataSet& entete = TblFactures;
    const bool ttc = SaisieTTC();
    const bool avoir = Champ(entete, "DF_TYPE").AsString() == QLatin1String("AV");
    const auto afficher = [&vue](const char* controle, const QString& texte) { vue.Afficher(QString::fromLatin1(controle), texte); };

    // Asking for the amount paid runs a stored procedure, which the opening of a document skips.
    if (Cas != TRafraichissement::Ouverture)
        afficher("HCVersement", Montant(MontantVerse()));
    double tva = 0, totalTTC = 0;
    // Must come before the registers are read: r refers to the shared object, so the lines below
    // see the results of this call.
    CalculTotaux(Champ(entete, "DF_TYPE_REMISE").AsString(), Champ(entete, "MNT_REMISE").AsFloat(), tva, totalTTC);
    afficher("HCMntTot", Montant(totalTTC - tva));
    afficher("LblHCMntTotHT", QStringLiteral("Total TTC"));
    afficher("LblTotLigne", ttc ? QStringLiteral("Total TTC") : QStringLiteral("Total HT"));
    afficher("HCMntTotHT", Montant(arrondi(ttc ? r.MntTTCLignesAvantRemise : r.MntHTLignes, 2)));
    afficher("HCTotalTVA", Montant(arrondi(tva, 2)));
    afficher("HCTotalTTC", Montant(arrondi(totalTTC, 2)));
    double avoirs = 0;
    // While a line of a credit note entered with VAT is about to post, the box shows the amount of
    // the note itself instead of the customer's credit notes.
    if (Cas == TRafraichissement::AvantPostLigne && ttc && avoir) {
        double ht = 0, tvaAvoir = 0;
        MontantAvoirAV(ht, tvaAvoir);
        avoirs = ht + tvaAvoir;
    } else {
        avoirs = AvoirsClient(entete);
    }
    afficher("HCAvoir", Montant(avoirs));
    afficher("HCARegler", Montant(avoir ? MontantAvoirARegler() : MontantARegler()));
    // The fill leaves the eco-participation of a document typed with VAT as it was.
    if (Cas != TRafraichissement::Affichage || !ttc)
        afficher("LblEcoPart", Montant(TotalEcoPart));
    afficher("LblFDP", ttc ? QStringLiteral("Frais de port TTC") : QStringLiteral("Frais de port HT"));
    afficher("LblFDD", ttc ? QStringLiteral("Frais de dossier TTC") : QStringLiteral("Frais de dossier HT"));
    if (ttc) {
        afficher("LblMntFactOptPort", Montant(r.MntFraisPortSaisi));
        afficher("LblMntFactOptDossier", Montant(r.MntFraisDossierSaisi));
    } else if (Cas == TRafraichissement::AvantSuppressionLigne) {
        // The fees after the discount when it applies to them.
        afficher("LblMntFactOptPort", Montant(r.MntTTCFraisPort - r.MntTVAFraisPort));
        afficher("LblMntFactOptDossier", Montant(r.MntTTCFraisDossier - r.MntTVAFraisDossier));
    } else {
        // In HT entry the stored fee already includes its VAT, so taking it off gives back the
        // amount typed: a fee of 10 bearing 2 is held as 12 and shown as 10.
        afficher("LblMntFactOptPort", Montant(r.MntFraisPortSaisi - r.MntTVAFraisPort));
        afficher("LblMntFactOptDossier", Montant(r.MntFraisDossierSaisi - r.MntTVAFraisDossier));
    }
    // A deleted line changes the document, whose deposit follows.
    if (Cas == TRafraichissement::AvantSuppressionLigne && TblFactures.State() == dsBrowse)
        TblFactures.Edit();
}

void TMdFactures::AfficherPanneauTotaux()
{
    RafraichirPanneauTotaux(TRafraichissement::Affichage);
}

// Derives MNT_REMISE from the kind and value of the discount; a kind other than "A", "M" or "P"
// leaves the amount as it was. The header must already be editable, as the import makes it before
// calling.
void TMdFactures::CalculRemiseDocument()
{
    TDataSet& entete = TblFactures;
    const QString type = Champ(entete, "DF_TYPE_REMISE").AsString();
    const double remise = Champ(entete, "DF_REMISE").AsFloat();
    TField& montant = entete.FieldByName(QStringLiteral("MNT_REMISE"));
    if (type == QLatin1String("A")) {
        montant.SetAsFloat(0);
    } else if (type == QLatin1String("M")) {
        montant.SetAsFloat(remise);
    } else if (type == QLatin1String("P")) {
        // A percentage has to be turned into an amount, and the fees count in it according to
        // their two flags, so the options row must be filled first.
        const TFraisDocument frais = LireFrais(TblFactOpt);
        montant.SetAsFloat(MdBaseFactDev->CalculRemiseGlobale(
            type, frais.RemFDD, remise, frais.FraisDossier, frais.FraisPort, frais.Escompte, frais.RemFDP, SaisieTTC()));
    }
    // Without an entry screen the work ends with the amount: there is no panel to refresh, and the
    // default deposit is not recomputed.
    if (!VueSaisie)
        return;
    RafraichirPanneauTotaux(TRafraichissement::Remise);
    AcompteParDefaut();
    if (ModeDebug && SaisieTTC()) {
        // The amounts the panel has just shown.
        double tva = 0, ttc = 0;
        CalculTotaux(type, Champ(entete, "MNT_REMISE").AsFloat(), tva, ttc);
        Journal(QStringLiteral("Remise facture validate - Versement : ") + Montant(MontantVerse()));
        Journal(QStringLiteral("Remise facture validate - Avoir : ") + Montant(AvoirsClient(entete)));
        Journal(QStringLiteral("Remise facture validate - A régler : ") + Montant(MontantARegler()));
        Journal(QStringLiteral("Remise facture validate - Total Net : ") + Montant(ttc - tva));
    }
}

void TMdFactures::ChangerTypeRemiseDocument()
{
    if (!VueSaisie)
        return;
    TDataSet& entete = TblFactures;
    TField& remise = entete.FieldByName(QStringLiteral("DF_REMISE"));
    {
        // In HT entry the reset runs the discount's own rule; in TTC entry it does not.
        std::optional<TValidateursCoupes> coupe;
        // The optional object outlives this if and lasts until the end of the block, so the rule
        // is still cut off when the zero is written and comes back right after.
        if (SaisieTTC())
            coupe.emplace(entete, std::initializer_list<const char*>{"DF_REMISE"});
        remise.SetAsFloat(0);
    }
    const QString type = Champ(entete, "DF_TYPE_REMISE").AsString();
    TField& montant = entete.FieldByName(QStringLiteral("MNT_REMISE"));
    const QString saisie = QStringLiteral("EdRemise");
    const QString unite = QStringLiteral("LblUTRemise");
    if (type == QLatin1String("A")) {
        VueSaisie->Activer(saisie, false);
        VueSaisie->Afficher(unite, QString());
        montant.SetAsFloat(0);
    } else if (type == QLatin1String("P")) {
        // A percentage is capped at 100 in the entry field, and the unit label follows the kind.
        VueSaisie->Activer(saisie, true);
        VueSaisie->Maximum(saisie, 100);
        VueSaisie->Afficher(unite, QStringLiteral("%"));
        const double ht = MdBaseFactDev->MntHT;
        // On an HT amount of 200, a discount of 10 would give 200 - 200 * 90 / 100 = 20; with the
        // discount just reset to zero, the formula gives 0.
        montant.SetAsFloat(SaisieTTC() ? 0 : ht - ht * (100 - remise.AsFloat()) / 100);
    } else if (type == QLatin1String("M")) {
        VueSaisie->Activer(saisie, true);
        VueSaisie->Maximum(saisie, 0);
        VueSaisie->Afficher(unite, QStringLiteral("€"));
        montant.SetAsFloat(remise.AsFloat());
    }
    // Comes last, because the panel and the deposit are both computed from the discount fields set
    // above.
    RafraichirPanneauTotaux(TRafraichissement::Remise);
    AcompteParDefaut();
}
