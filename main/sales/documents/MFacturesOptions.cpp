// The options row of the open document (shipping, file fees, cash discount, with their VAT codes
// and accounts), the totals of the two fees, the amounts settled on a document and the split of
// a deposit invoice of the document into its parts subject and not subject to VAT.

#include "MFactures.h"

#include "CalculsDocument.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

const QString sansTVA = QStringLiteral("00");
// Shipping always goes to the same sales account.
const QString compteVentePort = QStringLiteral("7085100000");

void LireTVA(TSQuery& QrRechTauxTVA, const QString& Code)
{
    QrRechTauxTVA.Close();
    QrRechTauxTVA.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(Code);
    QrRechTauxTVA.Open();
}

// The rule of the fee fields while the options dialog is open: each fee takes the VAT account of
// its own code (on receipts for shipping, on debits for file fees, as the date change gives them)
// and is converted with its rate; then the dialog's two totals.
void RegleFrais(TMdFactures& Md)
{
    TDataSet& options = Md.TblFactOpt;
    TSQuery& tva = Md.QrRechTauxTVA;
    LireTVA(tva, Champ(options, "DF_TYPE_TVA_DOSSIER").AsString());
    Champ(options, "COMPTE_TVA_FDD").SetAsString(Champ(tva, "CODE_TVA_COLL_DEBIT").AsString());
    LireTVA(tva, Champ(options, "DF_TYPE_TVA_PORT").AsString());
    Champ(options, "COMPTE_TVA_FDP").SetAsString(Champ(tva, "CODE_TVA_COLL_ENCAISS").AsString());
    const bool ttc = Md.SaisieTTC();
    // A fee typed with its VAT gives the amount without it, one typed without gives it with.
    const auto convertir = [&](const char* frais, const char* code, const char* converti) {
        const double montant = Champ(options, frais).AsFloat();
        const QString codeTVA = Champ(options, code).AsString();
        double valeur = montant;
        if (!codeTVA.isEmpty() && codeTVA != sansTVA) {
            LireTVA(tva, codeTVA);
            const double t = Champ(tva, "DF_TVA_POURC").AsFloat();
            valeur = ttc ? montant / (1 + t / 100) : montant * t / 100 + montant;
        }
        Champ(options, converti).SetAsFloat(valeur);
    };
    convertir("DF_FRAIS_DOSSIER", "DF_TYPE_TVA_DOSSIER", "DF_FRAIS_DOSSIER_TTC");
    convertir("DF_FRAIS_PORT", "DF_TYPE_TVA_PORT", "DF_FRAIS_PORT_TTC");
    Md.VueOptions->Afficher(QStringLiteral("LblTotal"), FormatFloat(QStringLiteral("### ##0.00"), Md.FraisHT()));
    Md.VueOptions->Afficher(QStringLiteral("LblTotalTTC"), FormatFloat(QStringLiteral("### ##0.00"), Md.FraisTTC()));
}

// The deposit amounts after one of them changed: the other part, then the VAT of the part subject
// to it and that part without VAT.
void RepartirAcompte(TDataSet& Acompte, bool NonSoumisSaisi)
{
    const double montant = Champ(Acompte, "DF_MONTANT").AsFloat();
    TField& soumis = Champ(Acompte, "DF_MONTANT_SOUMIS_TVA");
    TField& nonSoumis = Champ(Acompte, "DF_MONTANT_NON_SOUMIS_TVA");
    if (NonSoumisSaisi)
        soumis.SetAsFloat(montant - nonSoumis.AsFloat());
    else
        nonSoumis.SetAsFloat(montant - soumis.AsFloat());
    const double t = MdBaseFactDev->RechTauxTVA(Champ(Acompte, "DF_TYPE_TVA").AsString());
    const double s = soumis.AsFloat();
    TField& tva = Champ(Acompte, "DF_MONTANT_TVA");
    tva.SetAsFloat(arrondi(s - s / (1 + t / 100), 2));
    Champ(Acompte, "DF_MONTANT_HT").SetAsFloat(arrondi(s - tva.AsFloat(), 2));
}

} // namespace

void TMdFactures::DefinirOptions()
{
    DeclarerChamps(TblFactOpt,
        {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_FRAIS_PORT", ftFloat, 0, "FRAIS DE PORT"},
            {"DF_FRAIS_DOSSIER", ftFloat, 0, "FRAIS DE DOSSIER"}, {"DF_ESCOMPTE", ftFloat, 0, "ESCOMPTE"}, {"REM_FDP", ftString, 1},
            {"REM_FDD", ftString, 1}, {"DF_TYPE_TVA_PORT", ftString, 2}, {"DF_TYPE_TVA_DOSSIER", ftString, 2}, {"COMPTE_TVA_FDP", ftString, 10},
            {"COMPTE_TVA_FDD", ftString, 10}, {"COMPTE_COMPTA_FDP", ftString, 10}, {"COMPTE_COMPTA_FDD", ftString, 10},
            {"DF_FRAIS_PORT_TTC", ftFloat}, {"DF_FRAIS_DOSSIER_TTC", ftFloat}});
    for (const char* nom : {"DF_FRAIS_PORT", "DF_FRAIS_DOSSIER"})
        FormaterChamp(Champ(TblFactOpt, nom), QStringLiteral("0.00"), QStringLiteral("0.00"));
    Champ(TblFactOpt, "DF_ESCOMPTE").OnGetText
        = [](TField& f, QString& Texte, bool) { Texte = FormatFloat(QStringLiteral("##0.00;-##0.00;0.00"), f.AsFloat()); };
    TField& escompte = TblFactOpt.AddField(QStringLiteral("DF_MNT_ESC"), ftFloat, 0, fkCalculated);
    escompte.OnGetText = [](TField& f, QString& Texte, bool) { Texte = FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), f.AsFloat()); };

    TblFactOpt.OnNewRecord = [this](TDataSet& ds) { TblFactOptNewRecord(ds); };
    // On the last totals computed: the discount follows the document as the fees change it.
    TblFactOpt.OnCalcFields
        = [this](TDataSet& ds) { Champ(ds, "DF_MNT_ESC").SetAsFloat(-arrondi(Champ(ds, "DF_ESCOMPTE").AsFloat() / 100 * TotalHT(), 2)); };
    // The options, the credit balances of the customer and the deposits are written with the
    // header's next post.
    const auto enteteEnEdition = [this](TDataSet&) {
        if (TblFactures.State() == dsBrowse && !TblFactures.IsEmpty())
            TblFactures.Edit();
    };
    TblFactOpt.AfterEdit = enteteEnEdition;
    TblFactOpt.AfterPost = enteteEnEdition;
    QrCliAvoir_3.AfterPost = enteteEnEdition;
    for (const char* nom : {"DF_FRAIS_PORT", "DF_FRAIS_DOSSIER", "DF_ESCOMPTE", "DF_TYPE_TVA_PORT", "DF_TYPE_TVA_DOSSIER"})
        Champ(TblFactOpt, nom).OnValidate = [this](TField&) {
            if (VueOptions)
                RegleFrais(*this);
        };

    DeclarerChamps(QrRechFactAC,
        {{"DF_MONTANT", ftFloat}, {"DF_MONTANT_SOUMIS_TVA", ftFloat}, {"DF_MONTANT_NON_SOUMIS_TVA", ftFloat}, {"DF_TYPE_TVA", ftString, 2},
            {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT_HT", ftFloat}, {"DF_NUM", ftString, 15}});
    NumeroAffiche(Champ(QrRechFactAC, "DF_NUM"));
    static constexpr const char* parts[] = {"DF_MONTANT_NON_SOUMIS_TVA", "DF_MONTANT_SOUMIS_TVA", "DF_TYPE_TVA"};
    for (int i = 0; i < 3; ++i)
        Champ(QrRechFactAC, parts[i]).OnValidate = [this, i](TField&) {
            const TValidateursCoupes coupes(QrRechFactAC, {parts[(i + 1) % 3], parts[(i + 2) % 3]});
            RepartirAcompte(QrRechFactAC, i == 0);
        };
}

void TMdFactures::TblFactOptNewRecord(TDataSet& DataSet)
{
    const TValidateursCoupes coupes(DataSet, {"DF_FRAIS_PORT", "DF_FRAIS_DOSSIER", "DF_ESCOMPTE", "DF_TYPE_TVA_PORT", "DF_TYPE_TVA_DOSSIER"});
    const auto texte = [&DataSet](const char* nom, const QString& valeur) { Champ(DataSet, nom).SetAsString(valeur); };
    texte("DF_NUM", Champ(TblFactures, "DF_NUM").AsString());
    texte("DF_TYPE", Champ(TblFactures, "DF_TYPE").AsString());
    for (const char* nom : {"DF_FRAIS_DOSSIER", "DF_ESCOMPTE", "DF_FRAIS_PORT", "DF_FRAIS_PORT_TTC", "DF_FRAIS_DOSSIER_TTC"})
        Champ(DataSet, nom).SetAsFloat(0);
    texte("REM_FDD", ParamGeneraux->WRemFDD() ? oui : non);
    texte("REM_FDP", ParamGeneraux->WRemFDP() ? oui : non);

    // A document dated before the company became liable bears no VAT on its fees.
    QString code = sansTVA, compteTVAPort, compteTVADossier;
    if (AssujettiALaDate()) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        if (!QrTVADefaut.IsEmpty()) {
            code = Champ(QrTVADefaut, "DF_TYPE_TVA").AsString();
            compteTVAPort = Champ(QrTVADefaut, "CODE_TVA_COLL_ENCAISS").AsString();
            compteTVADossier = Champ(QrTVADefaut, "CODE_TVA_COLL_DEBIT").AsString();
        }
    }
    QString compteVenteDossier;
    MdBaseFactDev->RechCompteArticleTVA(code, QStringLiteral("S"), compteVenteDossier);
    texte("DF_TYPE_TVA_PORT", code);
    texte("COMPTE_TVA_FDP", compteTVAPort);
    texte("COMPTE_COMPTA_FDP", compteVentePort);
    texte("DF_TYPE_TVA_DOSSIER", code);
    texte("COMPTE_TVA_FDD", compteTVADossier);
    texte("COMPTE_COMPTA_FDD", compteVenteDossier);
}

double TMdFactures::FraisHT()
{
    const TFraisDocument frais = LireFrais(TblFactOpt);
    if (!SaisieTTC())
        return arrondi(frais.FraisPort + frais.FraisDossier, 2);
    return arrondi(frais.FraisDossier / (1 + Taux(frais.CodeTVADossier) / 100) + frais.FraisPort / (1 + Taux(frais.CodeTVAPort) / 100), 2);
}

double TMdFactures::FraisTTC()
{
    const TFraisDocument frais = LireFrais(TblFactOpt);
    if (SaisieTTC())
        return frais.FraisDossier + frais.FraisPort;
    return arrondi(frais.FraisDossier * (1 + Taux(frais.CodeTVADossier) / 100) + frais.FraisPort * (1 + Taux(frais.CodeTVAPort) / 100), 2);
}

void TMdFactures::FraisOptionsValides()
{
    TTotauxDocument& r = *MdBaseFactDev;
    const auto frais = [this](const char* montant, const char* code, double& tva, double& ttc, double& affiche) {
        LireTVA(QrRechTauxTVA, Champ(TblFactOpt, code).AsString());
        const double m = Champ(TblFactOpt, montant).AsFloat();
        tva = m * Champ(QrRechTauxTVA, "DF_TVA_POURC").AsFloat() / 100;
        ttc = m + tva;
        affiche = ttc;
    };
    frais("DF_FRAIS_DOSSIER", "DF_TYPE_TVA_DOSSIER", r.MntTVAFraisDossier, r.MntTTCFraisDossier, r.MntFraisDossierSaisi);
    frais("DF_FRAIS_PORT", "DF_TYPE_TVA_PORT", r.MntTVAFraisPort, r.MntTTCFraisPort, r.MntFraisPortSaisi);
    // As the opening of the lines refreshes it: neither the payments nor the default deposit.
    RafraichirPanneauTotaux(TRafraichissement::Ouverture);
}

void TMdFactures::MontantRegleDocument(const QString& DF_NUM, double& Montant, double& MontantTVA)
{
    TStoredProc& procedure = MdBaseFactDev->SpMntPaye;
    // Any other kind keeps the procedure of the last call.
    if (TypeDFCourant == QLatin1String("FA") || TypeDFCourant == QLatin1String("DV"))
        procedure.StoredProcName = QStringLiteral("MNT_REGLE");
    else if (TypeDFCourant == QLatin1String("AV") || TypeDFCourant == QLatin1String("AA"))
        procedure.StoredProcName = QStringLiteral("MNT_REGLE_AVOIR");
    Journal(QStringLiteral("Montant réglé pour facture N° : ") + DF_NUM);
    ExecuterProcedure(procedure, {{"NUM_FACT", DF_NUM}});
    Montant = procedure.ParamByName(QStringLiteral("MONTANT")).AsFloat();
    MontantTVA = procedure.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat();
    Journal(QStringLiteral("Montant réglé HT  : %1").arg(Montant));
    Journal(QStringLiteral("Montant réglé TVA : %1").arg(MontantTVA));
}

double TMdFactures::MontantVerse()
{
    double montant = 0, tva = 0;
    MontantRegleDocument(Champ(TblFactures, "DF_NUM").AsString(), montant, tva);
    const double verse = arrondi(montant + tva, 2);
    Journal(QStringLiteral("Montant Versement : %1").arg(verse));
    return verse;
}
