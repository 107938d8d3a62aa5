/*
 * Computes a sales document's amounts from the lines held in memory and its options row, and wraps
 * the procedures by which the database computes its own. Posting a line derives its missing price
 * from the loaded VAT rates. A computation then opens the options row, turns the discount into a
 * percentage, fills the public registers and rounds the totals; the breakdown to print is copied
 * from those registers. Registers and global VAT tables are shared state: a new computation
 * replaces the former one, and the rates must be loaded before a breakdown is made.
 */
#include "TotauxDocument.h"

#include "CalculsDocument.h"
#include "DeclarationModule.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Modes are compared with oui alone, so an empty or unexpected FACTURER_TTC counts as excluding
// VAT.
const QString oui = QStringLiteral("T");
const QString non = QStringLiteral("F");

double Sortie(TStoredProc& procedure, const char* nom)
{
    return procedure.ParamByName(QString::fromLatin1(nom)).AsFloat();
}

QString Drapeau(bool valeur)
{
    return valeur ? oui : non;
}

// The pointer aims into TabTauxTVA itself, so it is valid only until ChargerTabTauxTVA refills the
// table: use it at once and do not keep it. With duplicate codes the first row wins.
const TStructTVA* TauxCharge(const QString& CodeTVA)
{
    const auto trouve = std::find_if(TabTauxTVA.begin(), TabTauxTVA.end(), [&](const TStructTVA& t) { return t.CodeTVA == CodeTVA; });
    return trouve != TabTauxTVA.end() ? &*trouve : nullptr;
}

} // namespace

const QString SqlMontantsDocument
    = QStringLiteral("SELECT HT_LIGNES, HT, HT_PORT, HT_DOSSIER, TVA_LIGNES, TTC_LIGNES, TVA_DOSSIER, TVA_PORT, TTC_DOSSIER, TTC_PORT, "
                     "TTC_LIGNES_AVANT_REMISE, HT_LIGNES_AVANT_REMISE FROM MONTANTS_DOCUMENT(:DF_NUM, :DF_TYPE, :FACTURER_TTC)");

double TauxTVACode(const QString& CodeTVA)
{
    const TStructTVA* taux = TauxCharge(CodeTVA);
    return taux != nullptr ? taux->Taux : 0;
}

// The third amount is derived from the two rounded ones, so that base + VAT = total holds to the
// cent on each row. Excluding VAT, a base of 10.126 with VAT 2.0252 gives 10.13 and 2.03, hence
// 12.16, where rounding 12.1512 directly would give 12.15. Including VAT, a total of 100 with VAT
// 16.6667 gives 16.67 and a base of 83.33.
void ArrondirTabTVA(std::vector<TStructTVA>& Ventilation, bool SaisieTTC)
{
    for (TStructTVA& element : Ventilation) {
        element.MontantTVA = arrondi(element.MontantTVA, 2);
        if (SaisieTTC) {
            element.MontantTTC = arrondi(element.MontantTTC, 2);
            element.BaseHT = arrondi(element.MontantTTC - element.MontantTVA, 2);
        } else {
            element.BaseHT = arrondi(element.BaseHT, 2);
            element.MontantTTC = arrondi(element.BaseHT + element.MontantTVA, 2);
        }
    }
}

// Rounding before adding matters: two codes with 1.004 of VAT each give 2.00, while rounding the
// raw sum 2.008 would give 2.01. The last rounding only removes the binary residue of adding
// cents.
double SommeTVA(const std::vector<TStructTVA>& Ventilation)
{
    double somme = 0;
    for (const TStructTVA& element : Ventilation)
        somme += arrondi(element.MontantTVA, 2);
    return arrondi(somme, 2);
}

TTotauxDocument::TTotauxDocument(const TComposantsTotaux& Composants)
    : composants(Composants)
{
}

void TTotauxDocument::DefinirCdsLigFact()
{
    TClientDataSet& lignes = composants.CdsLigFact;
    for (const char* nom : {"ART_QTE", "ART_PU", "ART_PU_HT", "DF_MNT_LIG", "DF_MNT_LIG_HT", "DF_REMISE"})
        lignes.AddField(QString::fromLatin1(nom), ftFloat);
    TField& typeRemise = lignes.AddField(QStringLiteral("DF_TYPE_REMISE"), ftString, 1);
    lignes.AddField(QStringLiteral("DF_TYPE_TVA"), ftString, 2);
    lignes.AddField(QStringLiteral("FACTURER_TTC"), ftString, 1);

    // The handlers capture this object, so it must outlive any use of CdsLigFact that posts a line
    // or shows the discount kind.
    lignes.BeforePost = [this](TDataSet& ds) { CdsLigFactBeforePost(ds); };
    typeRemise.OnGetText = [this](TField& f, QString& t, bool d) { CdsLigFactDF_TYPE_REMISEGetText(f, t, d); };
    typeRemise.OnSetText = [this](TField& f, const QString& t) { CdsLigFactDF_TYPE_REMISESetText(f, t); };
}

double TTotauxDocument::RechTauxTVA(const QString& CodeTVA)
{
    return Sortie(ExecuterProcedure(composants.SpRecTauxTVA, {{"DF_TYPE_TVA", CodeTVA}}), "WTAUX_TVA");
}

// The table is emptied before the query reopens, so a failed opening leaves it empty rather than
// stale. Until it is filled again, TauxTVACode gives 0, TauxLigne falls back on the procedure and
// VentilerTabTVA keeps no row.
void TTotauxDocument::ChargerTabTauxTVA()
{
    TabTauxTVA.clear();
    composants.QrTVA.Close();
    composants.QrTVA.Open();
    const TField& code = composants.QrTVA.FieldByName(QStringLiteral("DF_TYPE_TVA"));
    const TField& taux = composants.QrTVA.FieldByName(QStringLiteral("DF_TVA_POURC"));
    const TField& libelle = composants.QrTVA.FieldByName(QStringLiteral("DF_TVA_LIB"));
    for (composants.QrTVA.First(); !composants.QrTVA.Eof(); composants.QrTVA.Next())
        TabTauxTVA.push_back({code.AsString(), taux.AsFloat(), libelle.AsString()});
}

void TTotauxDocument::OuvrirFactOpt(const QString& DF_NUM, const QString& DF_TYPE)
{
    composants.TblFactOpt.Close();
    composants.TblFactOpt.ParamByName(QStringLiteral("DF_NUM")).SetAsString(DF_NUM);
    composants.TblFactOpt.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(DF_TYPE);
    composants.TblFactOpt.Open();
}

double TTotauxDocument::TotalLignes(const QString& champPrix) const
{
    // The line being entered is not counted before it is posted.
    return ::TotalLignes(composants.CdsLigFact, TLignesLues::Enregistrees, champPrix);
}

double TTotauxDocument::TotalLignesHT() const
{
    return TotalLignes(QStringLiteral("ART_PU_HT"));
}

double TTotauxDocument::TotalLignesTTC() const
{
    return TotalLignes(QStringLiteral("ART_PU"));
}

// An empty flag takes the general setting. The base comes from the registers, so this document
// must have been computed first. For M the amount is returned as it is, and a kind other than M or
// P gives 0. For P, with Escompte 0, a base of 1000, shipping of 50 flagged T and file fees
// flagged F, the discountable sum is 1050 and 10 % gives 1050 - 1050 * 90 / 100 = 105.
double TTotauxDocument::CalculRemiseGlobale(const QString& TypeRemise, const QString& RemFDD, double Remise, double FraisDossier, double FraisPort,
    double Escompte, const QString& RemFDP, bool SurTTC) const
{
    const QString fdd = RemFDD.isEmpty() ? Drapeau(ParamGeneraux->WRemFDD()) : RemFDD;
    const QString fdp = RemFDP.isEmpty() ? Drapeau(ParamGeneraux->WRemFDP()) : RemFDP;
    const double base = SurTTC ? MntTTCLignesAvantRemise : MntHTLignesAvantRemise;
    if (TypeRemise == QLatin1String("M"))
        return Remise;
    if (TypeRemise != QLatin1String("P"))
        return 0;
    double assiette = base - (base - base / (1 + Escompte / 100));
    if (fdp == oui)
        assiette += FraisPort;
    if (fdd == oui)
        assiette += FraisDossier;
    return assiette - assiette * (100 - Remise) / 100;
}

void TTotauxDocument::CalculTotauxDocument(const QString& DF_NUM, const QString& DF_TYPE, const QString& TypeRemise, const QString& FacturerTTC,
    double Remise, double& TotalTVA, double& TotalTTC)
{
    OuvrirFactOpt(DF_NUM, DF_TYPE);
    const TFraisDocument frais = LireFrais(composants.TblFactOpt);

    // One rate per code and computation: the table does not change while a document is summed.
    std::map<QString, double> taux;
    const auto tauxDe = [&](const QString& code) {
        const auto trouve = taux.find(code);
        return trouve != taux.end() ? trouve->second : taux.emplace(code, RechTauxTVA(code)).first->second;
    };

    const bool ttc = FacturerTTC == oui;
    double pourcentage = 0;
    if (TypeRemise == QLatin1String("M")) {
        // An amount is converted into a percentage when both flags are T or F, or when both are
        // empty; with one set and the other empty the percentage stays 0.
        const auto drapeau = [](const QString& d) { return d == oui || d == non; };
        if ((drapeau(frais.RemFDP) && drapeau(frais.RemFDD)) || (frais.RemFDP.isEmpty() && frais.RemFDD.isEmpty()))
            pourcentage = PourcentageRemise(Remise, ttc ? TotalLignesTTC() : TotalLignesHT(), frais);
    } else if (TypeRemise == QLatin1String("P")) {
        pourcentage = Remise;
    }

    CalculRegistres(*this, composants.CdsLigFact, TLignesLues::Enregistrees, frais, TypeRemise, pourcentage, ttc, tauxDe);
    // Both fee registers hold amounts including VAT: entered that way they are kept, otherwise the
    // VAT of their own code is added, so 100 at 20 % becomes 120.
    const auto saisi = [&](double montant, const QString& code) { return ttc ? montant : montant * (1 + tauxDe(code) / 100); };
    MntFraisDossierSaisi = saisi(frais.FraisDossier, frais.CodeTVADossier);
    MntFraisPortSaisi = saisi(frais.FraisPort, frais.CodeTVAPort);

    TotauxArrondis(*this, ttc, TotalTVA, TotalTTC);
}

void TTotauxDocument::VentilerTabTVA(
    const QString& DF_NUM, const QString& DF_TYPE, const QString& TypeRemise, const QString& FacturerTTC, double Remise)
{
    double tva = 0, ttc = 0;
    CalculTotauxDocument(DF_NUM, DF_TYPE, TypeRemise, FacturerTTC, Remise, tva, ttc);
    TabTVA.clear();
    // The amounts come from the computation but the rate and label from TabTauxTVA, so that table
    // must agree with the rates the procedure gives.
    for (const TStructTVA& element : VentilationTVA) {
        const TStructTVA* taux = TauxCharge(element.CodeTVA);
        if (taux == nullptr)
            continue;
        TStructTVA ligne = element;
        ligne.Taux = taux->Taux;
        ligne.Libelle = taux->Libelle;
        TabTVA.push_back(ligne);
    }
    ArrondirTabTVA(TabTVA, FacturerTTC == oui);
}

double TTotauxDocument::TauxLigne(const QString& CodeTVA)
{
    const TStructTVA* taux = TauxCharge(CodeTVA);
    return taux != nullptr ? taux->Taux : RechTauxTVA(CodeTVA);
}

// Derives the price that was not entered from the one that was. At 20 % and a quantity of 3, 100
// excluding VAT gives ART_PU 120 and DF_MNT_LIG 360; 120 including VAT gives ART_PU_HT 100 and
// DF_MNT_LIG_HT 300. The amount of the entered side is not written here, and the line discount is
// not applied.
void TTotauxDocument::CdsLigFactBeforePost(TDataSet& DataSet)
{
    const double t = TauxLigne(DataSet.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString());
    const double quantite = DataSet.FieldByName(QStringLiteral("ART_QTE")).AsFloat();
    TField& prixTTC = DataSet.FieldByName(QStringLiteral("ART_PU"));
    TField& prixHT = DataSet.FieldByName(QStringLiteral("ART_PU_HT"));
    if (DataSet.FieldByName(QStringLiteral("FACTURER_TTC")).AsString() != oui) {
        prixTTC.SetAsFloat(prixHT.AsFloat() * (1 + t / 100));
        DataSet.FieldByName(QStringLiteral("DF_MNT_LIG")).SetAsFloat(quantite * prixTTC.AsFloat());
    } else {
        prixHT.SetAsFloat(prixTTC.AsFloat() / (1 + t / 100));
        DataSet.FieldByName(QStringLiteral("DF_MNT_LIG_HT")).SetAsFloat(quantite * prixHT.AsFloat());
    }
}

namespace {

const std::pair<const char*, const char*> textesRemise[] = {{"A", "Aucune"}, {"M", "En montant"}, {"P", "En %"}};

} // namespace

void TTotauxDocument::CdsLigFactDF_TYPE_REMISEGetText(TField& Sender, QString& Text, bool)
{
    Text.clear();
    const QString type = Sender.AsString();
    for (const auto& [code, texte] : textesRemise)
        if (type == QLatin1String(code))
            Text = QString::fromUtf8(texte);
}

void TTotauxDocument::CdsLigFactDF_TYPE_REMISESetText(TField& Sender, const QString& Text)
{
    // Only the three texts shown are taken back; any other leaves the kind as it was.
    for (const auto& [code, texte] : textesRemise)
        if (Text == QString::fromUtf8(texte))
            Sender.SetAsString(QString::fromLatin1(code));
}

double TTotauxDocument::MontantHT(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC)
{
    TStoredProc& sp = ExecuterProcedure(composants.SpMontantHT, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}, {"FACTURER_TTC", Drapeau(FacturerTTC)}});
    return arrondi(Sortie(sp, "MONTANT_HT"), 2);
}

// Unlike the neighbouring wrappers, this one returns the amounts as the procedure gives them,
// unrounded.
void TTotauxDocument::MontantsFacture(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, double& TTC, double& HT, double& TVA)
{
    TStoredProc& sp = ExecuterProcedure(composants.SpMontant_Fact, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}, {"FACTURER_TTC", FacturerTTC}});
    TTC = Sortie(sp, "MONTANT_TTC");
    HT = Sortie(sp, "MONTANT_HT");
    TVA = Sortie(sp, "MONTANT_TVA");
}

void TTotauxDocument::MontantHT_BDC(const QString& DF_NUM, double& HT)
{
    HT = arrondi(Sortie(ExecuterProcedure(composants.SpMontantHT_BDC, {{"DF_NUM", DF_NUM}}), "MONTANT_HT"), 2);
}

double TTotauxDocument::MontantHorsRemise(const QString& DF_NUM, const QString& DF_TYPE)
{
    return arrondi(Sortie(ExecuterProcedure(composants.SpMontantHTHorsRem, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}}), "MONTANT"), 2);
}

double TTotauxDocument::MontantRemise(const QString& DF_NUM, const QString& DF_TYPE, const QString& FacturerTTC, int ID_EXERCICE)
{
    TStoredProc& sp = ExecuterProcedure(
        composants.SpCalculRemiseLigne, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}, {"FACTURER_TTC", FacturerTTC}, {"ID_EXERCICE", ID_EXERCICE}});
    return arrondi(Sortie(sp, "MONTANT_REM"), 2);
}

void TTotauxDocument::DetailMontantsTVA(const QString& DF_NUM, const QString& DF_TYPE, bool FacturerTTC, double& HTLigne, double& HT, double& HTPort,
    double& HTDossier, double& TVA, double& TTC, double& TVADossier, double& TVAPort, double& TTCDossier, double& TTCPort, double& TTCLigne,
    double* HTAvantRemise)
{
    TQuery& montants = composants.QrMontantsDocument;
    donnees::Rouvrir(montants, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}, {"FACTURER_TTC", Drapeau(FacturerTTC)}});
    double avantRemise = 0;
    // Filled by position from SqlMontantsDocument, so a column added or moved there must be added
    // or moved here: TVA takes TVA_LIGNES, TTC takes TTC_LIGNES and TTCLigne takes
    // TTC_LIGNES_AVANT_REMISE. Without a row each output becomes 0 instead of keeping its former
    // value.
    double* const sorties[] = {&HTLigne, &HT, &HTPort, &HTDossier, &TVA, &TTC, &TVADossier, &TVAPort, &TTCDossier, &TTCPort, &TTCLigne, &avantRemise};
    for (int colonne = 0; colonne < int(std::size(sorties)); ++colonne)
        *sorties[colonne] = arrondi(montants.IsEmpty() ? 0 : montants.Fields(colonne).AsFloat(), 2);
    if (HTAvantRemise != nullptr)
        *HTAvantRemise = avantRemise;
}
