/*
 * Computes a document's totals in two stages. CalculRegistres walks the lines, then the fees,
 * adding unrounded amounts to the registers and to a breakdown by VAT code; TotauxArrondis then
 * rounds them into the VAT and the total. The entry mode decides the direction: with prices
 * including VAT the tax is taken out of each amount, otherwise it is added on top. The document
 * discount arrives as a percentage, which PourcentageRemise can derive from an amount, and applies
 * after each line's own discount.
 */
#include "CalculsDocument.h"

#include "UPaiCom1.h"

#include <algorithm>

namespace {

const QString oui = QStringLiteral("T");

// Adds an amount to the entry of its VAT code, made on first use, so entries stand in the order
// the codes are met. The rate kept is the one given with the first amount of the code.
void Ventiler(std::vector<TStructTVA>& Ventilation, const QString& Code, double Taux, double HT, double TVA, double TTC)
{
    auto element = std::find_if(Ventilation.begin(), Ventilation.end(), [&](const TStructTVA& e) { return e.CodeTVA == Code; });
    if (element == Ventilation.end())
        element = Ventilation.insert(Ventilation.end(), TStructTVA{Code, Taux, QString()});
    element->BaseHT += HT;
    element->MontantTVA += TVA;
    element->MontantTTC += TTC;
}

} // namespace

bool RemiseConnue(const QString& Type)
{
    return Type == QLatin1String("A") || RemiseGlobale(Type);
}

bool RemiseGlobale(const QString& Type)
{
    return Type == QLatin1String("M") || Type == QLatin1String("P");
}

// The "M" discount is taken once from the whole line, not from each unit: 10 x 3 with a discount
// of 5 gives 25. As "P", the same 5 is a percentage and gives 28.5.
double MontantLigne(double Prix, double Quantite, double Remise, const QString& Type)
{
    if (Type == QLatin1String("M"))
        return Prix * Quantite - Remise;
    if (Type == QLatin1String("P"))
        return Prix * Quantite * (1 - Remise / 100);
    return Prix * Quantite;
}

// At 20 percent, 120 contains 120 x (1 - 1 / 1.2) = 20. TVADue starts from the other side: 100
// bears 20.
double TVAContenue(double TTC, double Taux)
{
    return TTC * (1 - 1 / (1 + Taux / 100));
}

double TVADue(double HT, double Taux)
{
    return HT * Taux / 100;
}

void PourChaqueLigne(const TDataSet& Lignes, TLignesLues Lues, const std::function<void()>& Traiter)
{
    // Outside WithRecord the fields read the edit buffer: the record being edited is read there
    // in place of its stored values, the one being inserted after the others.
    const bool saisie = Lues == TLignesLues::AvecSaisie;
    const bool edition = saisie && Lignes.State() == dsEdit;
    // RecNo counts from 1, the index given to WithRecord from 0.
    const int courante = Lignes.RecNo() - 1;
    const int nombre = Lignes.RecordCount();
    for (int ligne = 0; ligne < nombre; ++ligne) {
        if (edition && ligne == courante)
            Traiter();
        else
            Lignes.WithRecord(ligne, Traiter);
    }
    if (saisie && Lignes.State() == dsInsert)
        Traiter();
}

double TotalLignes(const TDataSet& Lignes, TLignesLues Lues, const QString& ChampPrix)
{
    // The field references are taken once, before the walk: the same objects read another record
    // at each call of the lambda.
    const TField& prix = Lignes.FieldByName(ChampPrix);
    const TField& quantite = Lignes.FieldByName(QStringLiteral("ART_QTE"));
    const TField& remise = Lignes.FieldByName(QStringLiteral("DF_REMISE"));
    const TField& typeRemise = Lignes.FieldByName(QStringLiteral("DF_TYPE_REMISE"));
    double total = 0;
    PourChaqueLigne(Lignes, Lues, [&] {
        const QString type = typeRemise.AsString();
        if (RemiseConnue(type))
            total += MontantLigne(prix.AsFloat(), quantite.AsFloat(), remise.AsFloat(), type);
    });
    return total;
}

TFraisDocument LireFrais(const TDataSet& Options)
{
    if (!Options.Active())
        return {};
    const auto champ = [&](const char* nom) -> const TField& { return Options.FieldByName(QString::fromLatin1(nom)); };
    // The values follow the order in which TFraisDocument declares its members; moving one there
    // without moving it here would mix up the fees.
    return {champ("DF_FRAIS_PORT").AsFloat(), champ("DF_FRAIS_DOSSIER").AsFloat(), champ("DF_TYPE_TVA_PORT").AsString(),
        champ("DF_TYPE_TVA_DOSSIER").AsString(), champ("REM_FDP").AsString(), champ("REM_FDD").AsString(), champ("DF_ESCOMPTE").AsFloat()};
}

// An amount of 30 on lines of 280, with fees of 20 flagged "T", is shared over 300 and gives 10
// percent. Without the flag the base stays at 280 and the percentage is higher. The zero test
// avoids a division by zero on an empty document.
double PourcentageRemise(double Montant, double Lignes, const TFraisDocument& Frais)
{
    double base = Lignes;
    if (Frais.RemFDP == oui)
        base += Frais.FraisPort;
    if (Frais.RemFDD == oui)
        base += Frais.FraisDossier;
    return base != 0 ? Montant * 100 / base : 0;
}

void CalculRegistres(TTotauxDocument& Registres, const TDataSet& Lignes, TLignesLues Lues, const TFraisDocument& Frais, const QString& TypeRemise,
    double Pourcentage, bool SaisieTTC, const TTauxCode& Taux)
{
    TTotauxDocument& r = Registres;
    const bool avecRemise = RemiseGlobale(TypeRemise);
    // The sums start from zero so that the same registers can be filled again; those of the fees
    // are not cleared here because they are assigned, not added to, further down.
    r.MntHTLignes = r.MntTVALignes = r.MntTTCLignes = 0;
    r.MntHTLignesAvantRemise = r.MntTVALignesAvantRemise = r.MntTTCLignesAvantRemise = 0;
    r.MntHT = 0;
    r.VentilationTVA.clear();

    const TField& prix = Lignes.FieldByName(SaisieTTC ? QStringLiteral("ART_PU") : QStringLiteral("ART_PU_HT"));
    const TField& quantite = Lignes.FieldByName(QStringLiteral("ART_QTE"));
    const TField& remise = Lignes.FieldByName(QStringLiteral("DF_REMISE"));
    const TField& typeRemise = Lignes.FieldByName(QStringLiteral("DF_TYPE_REMISE"));
    const TField& codeTVA = Lignes.FieldByName(QStringLiteral("DF_TYPE_TVA"));
    const TField& montantHT = Lignes.FieldByName(QStringLiteral("DF_MNT_LIG_HT"));
    PourChaqueLigne(Lignes, Lues, [&] {
        QString type = typeRemise.AsString();
        if (!RemiseConnue(type)) {
            // TotalLignes drops a line of unknown kind in every case; here it is dropped only when
            // the document has a discount.
            if (avecRemise)
                return;
            type = QStringLiteral("A");
        }
        const double t = Taux(codeTVA.AsString());
        const double brut = MontantLigne(prix.AsFloat(), quantite.AsFloat(), remise.AsFloat(), type);
        // With a 10 percent discount and VAT at 20, a line of 120 including VAT gives net 108, VAT
        // 18 and base 90, against 120, 20 and 100 before the discount. The AvantRemise registers
        // take the second set.
        const double net = avecRemise ? brut * (1 - Pourcentage / 100) : brut;
        if (SaisieTTC) {
            const double tva = TVAContenue(net, t);
            r.MntTTCLignes += net;
            r.MntTTCLignesAvantRemise += brut;
            r.MntTVALignes += tva;
            r.MntTVALignesAvantRemise += TVAContenue(brut, t);
            Ventiler(r.VentilationTVA, codeTVA.AsString(), t, net - tva, tva, net);
        } else {
            // In this mode the lines' HT register stays before the document discount and only
            // MntHT takes the net: a line of 100 at 10 percent adds 100 to the first and 90 to the
            // second.
            r.MntHTLignes += brut;
            r.MntHTLignesAvantRemise += brut;
            r.MntHT += net;
            // A plain line of a document without discount bears its VAT on its stored amount; one
            // posted without it bears it on the amount computed here.
            const bool montantStocke = !avecRemise && type == QLatin1String("A") && !montantHT.IsNull();
            // The stored amount serves for the tax alone; the base added to the breakdown is still
            // the net computed above.
            const double tva = TVADue(montantStocke ? montantHT.AsFloat() : net, t);
            r.MntTVALignes += tva;
            r.MntTVALignesAvantRemise += TVADue(brut, t);
            Ventiler(r.VentilationTVA, codeTVA.AsString(), t, net, tva, net + tva);
        }
    });
    // The missing side is deduced before the fees are handled. The fees add to MntHT, so done
    // later the first branch would erase them and the second would count them in the lines' total.
    if (SaisieTTC) {
        r.MntHTLignes = r.MntHT = r.MntTTCLignes - r.MntTVALignes;
        r.MntHTLignesAvantRemise = r.MntTTCLignesAvantRemise - r.MntTVALignesAvantRemise;
    } else {
        r.MntTTCLignes = r.MntHT + r.MntTVALignes;
        r.MntTTCLignesAvantRemise = r.MntHTLignesAvantRemise + r.MntTVALignesAvantRemise;
    }

    const bool fraisRemises = avecRemise && Pourcentage > 0;
    // Handles one fee: discounts it if its flag allows, splits it into base and VAT, and writes
    // its own two registers through the references. A fee of 50 excluding VAT, flagged, at 10
    // percent and VAT 20 gives 45, 9 and 54.
    const auto frais = [&](double montant, const QString& remiser, const QString& code, double& tva, double& ttc) {
        const double net = fraisRemises && remiser == oui ? montant * (1 - Pourcentage / 100) : montant;
        const double t = Taux(code);
        if (SaisieTTC) {
            ttc = net;
            tva = TVAContenue(net, t);
            r.MntHT += ttc - tva;
        } else {
            r.MntHT += net;
            tva = TVADue(net, t);
            ttc = net + tva;
        }
        // A nil fee must not create an empty entry for its VAT code.
        if (net != 0)
            Ventiler(r.VentilationTVA, code, t, ttc - tva, tva, ttc);
    };
    frais(Frais.FraisDossier, Frais.RemFDD, Frais.CodeTVADossier, r.MntTVAFraisDossier, r.MntTTCFraisDossier);
    frais(Frais.FraisPort, Frais.RemFDP, Frais.CodeTVAPort, r.MntTVAFraisPort, r.MntTTCFraisPort);
}

void TotauxArrondis(const TTotauxDocument& Registres, bool SaisieTTC, double& TotalTVA, double& TotalTTC)
{
    const TTotauxDocument& r = Registres;
    // Registers loaded from the stored totals carry no breakdown: their VAT is the stored one.
    TotalTVA = r.VentilationTVA.empty() ? arrondi(r.MntTVALignes + r.MntTVAFraisDossier + r.MntTVAFraisPort, 2) : SommeTVA(r.VentilationTVA);
    // Excluding VAT, the total is built from the rounded base and the rounded VAT so that the
    // figures shown add up: a base of 10.004 with VAT 2.00 gives 12.00. The outer rounding removes
    // the residue of the floating-point sum.
    TotalTTC = SaisieTTC ? arrondi(r.MntTTCLignes + r.MntTTCFraisDossier + r.MntTTCFraisPort, 2) : arrondi(arrondi(r.MntHT, 2) + TotalTVA, 2);
}
