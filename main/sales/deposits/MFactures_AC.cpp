/*
 * Sets up the deposit module's datasets and keeps the amounts of a deposit in step while it is
 * edited. The constructor declares fields, SQL and handlers; afterwards the work is done by
 * events. Assigning an amount or the VAT code runs that field's rule, which sets the dependent
 * part with the opposite rule switched off and ends in CalculerTVA. QrFactureAC is the query that
 * writes, while TblFactureAC only feeds the list. Moves and cancels refresh the buttons of
 * whichever screen has registered itself in VueSelection or VueListe.
 */
#include "MFactures_AC.h"

#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

// Every column of FACTACT, in the order a new deposit is written.
const QStringList colonnesAcompte = {QStringLiteral("ID_EXERCICE"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_CODE"), QStringLiteral("BANQUE"),
    QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("DF_MONTANT"), QStringLiteral("DF_DATE_ACT"), QStringLiteral("DF_FACT_ASS"),
    QStringLiteral("RECETTE_ID"), QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("DF_VALIDE"),
    QStringLiteral("DF_ANNULEE"), QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("TYPE_ART"),
    QStringLiteral("DESCRIPTION"), QStringLiteral("CREATION"), QStringLiteral("CLI_ADR_FACT"), QStringLiteral("CLI_ADR1"), QStringLiteral("CLI_ADR2"),
    QStringLiteral("CLI_BP"), QStringLiteral("CLI_CP"), QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("CLI_VILLE"), QStringLiteral("CLI_PAYS"),
    QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("CLI_ADR2_FACT"), QStringLiteral("CLI_BP_FACT"), QStringLiteral("CLI_CP_FACT"),
    QStringLiteral("CLI_LIEU_DIT_FACT"), QStringLiteral("CLI_PAYS_FACT"), QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("CIVILITE"),
    QStringLiteral("DF_TYPE_TVA"), QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT_SOUMIS_TVA"),
    QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), QStringLiteral("DF_MONTANT_HT"), QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("DF_DATE_VALID"),
    QStringLiteral("ENTITE_RAISOC")};

// The deposits with their customer's name; the condition in "%1".
const QString selectionAcomptes = QStringLiteral("Select A.*, C.CLI_RAISOC From FACTACT A Left Join CLIENT C On C.CLI_CODE = A.CLI_CODE%1");
// The Order By stands after the "%1", so conditions put there land before it. Both templates are
// built from selectionAcomptes at start-up and must stay below it, as constants of one file are
// initialised in the order they are written.
const QString modeleFactureAC = selectionAcomptes + QStringLiteral(" Order By A.DF_NUM");
const QString modeleTblFactureAC = selectionAcomptes + QStringLiteral(" Order By A.DF_NUM Desc");

// A deposit that belongs to no invoice shows no invoice number; a typed one is kept as typed.
void NumeroFactureAffiche(TField& Champ)
{
    // Only the shown text is emptied. The stored value remains NUM_TEMPO, which LiensAcompte and
    // the write compare against.
    Champ.OnGetText = [](TField& f, QString& Texte, bool) { Texte = f.AsString() == NumTempo ? QString() : f.AsString(); };
}

} // namespace

TMdFactures_AC::TMdFactures_AC(QObject* owner)
    : QObject(owner)
{
    DefinirAcomptes();
    DefinirRequetes();
    DefinirComptabilisation();
}

TMdFactures_AC::~TMdFactures_AC() = default;

void TMdFactures_AC::DefinirAcomptes()
{
    // The fields come first: the formats and handlers below are attached to them by name.
    DeclarerChamps(QrFactureAC,
        {{"DF_MONTANT", ftFloat, 0, "Montant"}, {"DF_MONTANT_SOUMIS_TVA", ftFloat}, {"DF_MONTANT_NON_SOUMIS_TVA", ftFloat},
            {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT_HT", ftFloat}, {"DF_TYPE_TVA", ftString, 2, "Code TVA"}, {"DF_FACT_ASS", ftString, 15},
            {"TYPE_ART", ftString, 8, "Répartition acompte"}, {"DF_NUM", ftString, 15}, {"DF_VALIDE", ftString, 1, "", true},
            {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true}});
    // A deposit is found by its number, customer and invoice as read; every other column written
    // must still hold what was read.
    DeclarerModifiable(QrFactureAC, UpdFactureAC, QStringLiteral("QrFactureAC"), modeleFactureAC.arg(QString()), QStringLiteral("FACTACT"),
        {QStringLiteral("DF_NUM"), QStringLiteral("CLI_CODE"), QStringLiteral("DF_FACT_ASS")}, colonnesAcompte);
    DsFactureAC.SetDataSet(&QrFactureAC);
    // The third section of the format is for zero, shown as "-"; the second argument is the plain
    // form "0.00".
    FormaterChamp(Champ(QrFactureAC, "DF_MONTANT"), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    // The parts, the VAT and the amount without VAT as the entry screens show them.
    for (const char* nom : {"DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA", "DF_MONTANT_TVA", "DF_MONTANT_HT"})
        FormaterChamp(Champ(QrFactureAC, nom), QStringLiteral("### ##0.00"), QStringLiteral("0.00"));
    NumeroFactureAffiche(Champ(QrFactureAC, "DF_FACT_ASS"));
    NumeroAffiche(Champ(QrFactureAC, "DF_NUM"));

    QrFactureAC.OnNewRecord = [this](TDataSet& ds) { QrFactureACNewRecord(ds); };
    // BeforePost runs the checks of the open entry screen and AfterPost writes the cached row to
    // the database. Code that switches AfterPost off, as ValiderAcompte does, has to apply the
    // update itself.
    QrFactureAC.BeforePost = [this](TDataSet& ds) { QrFactureACBeforePost(ds); };
    QrFactureAC.AfterPost = [this](TDataSet& ds) { QrFactureACAfterPost(ds); };
    QrFactureAC.AfterCancel = [this](TDataSet& ds) { QrFactureACAfterCancel(ds); };
    // A move and a cancel share one handler, because both can change what the current row allows
    // and the handler reads nothing but that row.
    QrFactureAC.AfterScroll = [this](TDataSet& ds) { QrFactureACAfterCancel(ds); };
    Champ(QrFactureAC, "DF_MONTANT").OnValidate = [this](TField& f) { DF_MONTANTValidate(f); };
    Champ(QrFactureAC, "DF_MONTANT_SOUMIS_TVA").OnValidate = [this](TField& f) { DF_MONTANT_SOUMIS_TVAValidate(f); };
    Champ(QrFactureAC, "DF_MONTANT_NON_SOUMIS_TVA").OnValidate = [this](TField& f) { DF_MONTANT_NON_SOUMIS_TVAValidate(f); };
    Champ(QrFactureAC, "DF_TYPE_TVA").OnValidate = [this](TField& f) { DF_TYPE_TVAValidate(f); };

    // The list is only read: every change of a deposit goes through QrFactureAC.
    DeclarerChamps(TblFactureAC,
        {{"DF_MONTANT", ftFloat, 0, "Montant"}, {"DF_MONTANT_HT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_FACT_ASS", ftString, 15},
            {"DF_VALIDE", ftString, 1, "", true}, {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true}});
    // The period is part of this first text; OuvrirListe starts again from the bare template and
    // adds the same condition to those of the search.
    DeclarerLecture(
        TblFactureAC, QStringLiteral("TblFactureAC"), modeleTblFactureAC.arg(QStringLiteral(" Where A.DF_DATE_ACT BETWEEN :DATE_DEB And :DATE_FIN")));
    DsTblFactAC.SetDataSet(&TblFactureAC);
    // The list's three amounts alike: a zero amount shows "-".
    for (const char* montant : {"DF_MONTANT_HT", "DF_MONTANT_TVA", "DF_MONTANT"})
        FormaterChamp(Champ(TblFactureAC, montant), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    NumeroFactureAffiche(Champ(TblFactureAC, "DF_FACT_ASS"));
    TblFactureAC.AfterScroll = [this](TDataSet& ds) { TblFactureACAfterScroll(ds); };
    TblFactureAC.AfterCancel = [this](TDataSet& ds) { TblFactureACAfterScroll(ds); };
}

void TMdFactures_AC::DefinirRequetes()
{
    DeclarerLecture(QrRechAcpt, QStringLiteral("QrRechAcpt"),
        QStringLiteral("Select DF_NUM, DF_AC_AV_ASS From FACTACT Where DF_FACT_ASS =:DF_FACT_ASS And DF_REGLEE = 'F'"));
    DeclarerLecture(QrRechFact, QStringLiteral("QrRechFact"),
        QStringLiteral("Select DF_NUM From FACTDEV Where DF_TYPE = 'FA' And DF_REGLEE = 'F' And DF_ANNULEE = 'F'"));
    // A quote may carry the number of an invoice: the kind settles which document is meant.
    DeclarerLecture(QrRechFactAdr, QStringLiteral("QrRechFactAdr"), QStringLiteral("Select * From FACTDEV Where DF_NUM =:DF_NUM And DF_TYPE = 'FA'"));
    DeclarerLecture(QrFacture, QStringLiteral("QrFacture"), QStringLiteral("Select * From FACTDEV Where DF_NUM =:Num_Fact And DF_TYPE = 'FA'"));
    // A table name cannot be a bound parameter, so it is put into the text, while the customer's
    // code remains a parameter.
    const auto client = [](TSQuery& q, const char* nom, const char* table) {
        DeclarerLecture(q, QString::fromLatin1(nom), QStringLiteral("Select * From %1 Where CLI_CODE =:CLI_CODE").arg(QLatin1String(table)));
    };
    client(QrClient, "QrClient", "CLIENT");
    client(QrCliAdrFact, "QrCliAdrFact", "CLI_ADR_FACT");
    client(QrCliAdrSiege, "QrCliAdrSiege", "CLI_ADR_SIEGE");
    DeclarerLecture(QrClientMail, QStringLiteral("QrClientMail"),
        QStringLiteral("Select cli_mail From CONTACT_CLIENT Where CLI_CODE =:CLI_CODE And envoi_fact = 'T'"));
    DeclarerLecture(
        QrTVA, QStringLiteral("QrTVA"), QStringLiteral("Select * From TVA Where DF_CODE_ACTIF = 'T' And TVA_VENTE = 'T' Order By DF_TYPE_TVA"));
    DsTVA.SetDataSet(&QrTVA);
    DeclarerLecture(QrRechLigneTVA, QStringLiteral("QrRechLigneTVA"),
        QStringLiteral("Select DF_TYPE_TVA From LIGNE_DF Where DF_NUM =:DF_NUM And DF_TYPE_TVA =:DF_TYPE_TVA"));
    DeclarerLecture(QrLigDF, QStringLiteral("QrLigDF"),
        QStringLiteral("Select * From LIGNE_DF Where ID_EXERCICE =:ID_EXERCICE And DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE Order By DF_NB_LIG"));
    // Open years with the same dates are merged into one row with the highest ID: IDs 3 and 5 over
    // the same dates give 5. Open years with different dates each keep their own row.
    DeclarerLecture(QrExercice, QStringLiteral("QrExercice"),
        QStringLiteral("Select MAX(ID) ID, DT_DEB_EX, DT_FIN_EX From EXERCICES Where EX_CLOTURE = 'F' Group By DT_DEB_EX, DT_FIN_EX"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("Select * From TYPE_PAIEMENT"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("Select * From BANQUE"));
}

void TMdFactures_AC::OuvrirAcomptes(const TConditionsRecherche& Filtre)
{
    Filtre.Preparer(QrFactureAC, modeleFactureAC);
    QrFactureAC.Open();
}

bool TMdFactures_AC::PositionnerAcompte(const QString& Num)
{
    // Replaces whatever filter the query had, so the caller finds every deposit loaded afterwards.
    // On false the current row is not the deposit asked for and must not be edited as if it were.
    OuvrirAcomptes();
    return QrFactureAC.Locate(QStringLiteral("DF_NUM"), Num);
}

void TMdFactures_AC::OuvrirListe(const QDate& Debut, const QDate& Fin, TConditionsRecherche Recherche)
{
    // The search is received by value, so the period is added to a copy and the caller's
    // conditions stay as they were. BETWEEN includes both bounds.
    Recherche.Ajouter(
        QStringLiteral("A.DF_DATE_ACT BETWEEN :DATE_DEB And :DATE_FIN"), {{QStringLiteral("DATE_DEB"), Debut}, {QStringLiteral("DATE_FIN"), Fin}});
    Recherche.Preparer(TblFactureAC, modeleTblFactureAC);
    TblFactureAC.Open();
}

TGenreActivite TMdFactures_AC::GenreActivite(int Activite)
{
    // The tests run in this order and the first match wins. A code that none of them accepts
    // leaves TYPE_ART untouched on a new deposit.
    if (ActiviteBiensSeuls(Activite))
        return TGenreActivite::Biens;
    if (ActiviteBiensEtServices(Activite))
        return TGenreActivite::BiensEtServices;
    if (ActiviteServicesSeuls(Activite))
        return TGenreActivite::Services;
    return TGenreActivite::Indetermine;
}

void TMdFactures_AC::QrFactureACNewRecord(TDataSet& DataSet)
{
    {
        // A default, not a change of code: the amounts are set by the creating screen.
        const TValidateursCoupes coupe(DataSet, {"DF_TYPE_TVA"});
        // With its rule active, this assignment would run CalculerTVA and write VAT amounts into a
        // row whose amount is not entered yet.
        Champ(DataSet, "DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
    }
    Champ(DataSet, "TRANSFERT_COMPTA").SetAsString(non);
    // The company's name is stored in the row, so a deposit keeps the one it was created with.
    Champ(DataSet, "ENTITE_RAISOC").SetAsString(Entreprise->WEntRaisoc());
    switch (GenreActivite(Entreprise->WActivite())) {
    case TGenreActivite::Biens:
        Champ(DataSet, "TYPE_ART").SetAsString(QStringLiteral("Biens"));
        break;
    case TGenreActivite::BiensEtServices:
        // Left empty for the user to choose: QrFactureACBeforePost refuses an empty split coming
        // from the ACC screen.
        Champ(DataSet, "TYPE_ART").SetAsString(QString());
        break;
    case TGenreActivite::Services:
        Champ(DataSet, "TYPE_ART").SetAsString(QStringLiteral("Services"));
        break;
    case TGenreActivite::Indetermine:
        break;
    }
}

void TMdFactures_AC::CalculerTVA(TDataSet& DataSet)
{
    const double soumis = Champ(DataSet, "DF_MONTANT_SOUMIS_TVA").AsFloat();
    const double taux = MdBaseFactDev->RechTauxTVA(Champ(DataSet, "DF_TYPE_TVA").AsString());
    // The subject part includes its VAT, so the VAT is extracted, not added: 120 at 20 % gives 120
    // - 120 / 1.2 = 20.
    const double tva = arrondi(soumis - soumis / (1 + taux / 100), 2);
    Champ(DataSet, "DF_MONTANT_TVA").SetAsFloat(tva);
    // Taken from the rounded VAT, so that the two add up to the subject part: 100 at 20 % gives
    // 16.67 and 83.33. Neither target field has a rule of its own, so nothing needs switching off
    // here.
    Champ(DataSet, "DF_MONTANT_HT").SetAsFloat(arrondi(soumis - tva, 2));
}

void TMdFactures_AC::DF_MONTANTValidate(TField& Sender)
{
    // The rule of the subject part is deliberately left on: it sets the other part to zero and
    // recomputes the VAT. A new amount therefore drops an earlier split: 100 split 60 and 40,
    // changed to 150, becomes 150 and 0. This relies on DF_MONTANT already reading as its new
    // value during its own validation.
    Champ(Sender.DataSet(), "DF_MONTANT_SOUMIS_TVA").SetAsFloat(Sender.AsFloat());
}

void TMdFactures_AC::DF_MONTANT_SOUMIS_TVAValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    // Without the cut, the assignment below would run the opposite rule, which assigns this field
    // again, and the two would keep calling each other.
    const TValidateursCoupes coupes(ds, {"DF_MONTANT_NON_SOUMIS_TVA", "DF_TYPE_TVA"});
    // With an amount of 100, entering 60 here leaves 40 not subject.
    Champ(ds, "DF_MONTANT_NON_SOUMIS_TVA").SetAsFloat(Champ(ds, "DF_MONTANT").AsFloat() - Sender.AsFloat());
    CalculerTVA(ds);
}

void TMdFactures_AC::DF_MONTANT_NON_SOUMIS_TVAValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    const TValidateursCoupes coupes(ds, {"DF_MONTANT_SOUMIS_TVA", "DF_TYPE_TVA"});
    // The mirror of the rule above: with an amount of 100, entering 40 as not subject makes 60
    // subject, which at 20 % holds 10 of VAT and 50 without it.
    Champ(ds, "DF_MONTANT_SOUMIS_TVA").SetAsFloat(Champ(ds, "DF_MONTANT").AsFloat() - Sender.AsFloat());
    CalculerTVA(ds);
}

void TMdFactures_AC::DF_TYPE_TVAValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    // Both parts are cut because this rule settles them itself; their own rules would recompute
    // one from the other.
    const TValidateursCoupes coupes(ds, {"DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA"});
    // A deposit with CREATION "A" has its part not subject worked out again from the amount, 100
    // less 60 giving 40; for the others it is set to zero. The subject part is left as entered,
    // and CalculerTVA extracts its VAT at the new rate.
    const bool pourFacture = Champ(ds, "CREATION").AsString() == QLatin1String("A");
    Champ(ds, "DF_MONTANT_NON_SOUMIS_TVA")
        .SetAsFloat(pourFacture ? Champ(ds, "DF_MONTANT").AsFloat() - Champ(ds, "DF_MONTANT_SOUMIS_TVA").AsFloat() : 0.0);
    CalculerTVA(ds);
}

TMdFactures_AC::TLiensAcompte TMdFactures_AC::LiensAcompte() const
{
    // Active is tested first, so that no field of a closed query is read. A deposit whose CREATION
    // is not "M" allows neither action.
    if (!QrFactureAC.Active() || Champ(QrFactureAC, "CREATION").AsString() != QLatin1String("M"))
        return {};
    const bool libre = Champ(QrFactureAC, "DF_FACT_ASS").AsString() == NumTempo;
    // From here exactly one of the two is true, so attaching and detaching are not offered
    // together.
    return {libre, !libre};
}

void TMdFactures_AC::QrFactureACAfterCancel(TDataSet&)
{
    // The query also moves and cancels while no picker is open, and then there is nothing to
    // refresh.
    if (!VueSelection)
        return;
    const TLiensAcompte liens = LiensAcompte();
    // Each button and its label receive the same state, so they cannot disagree.
    VueSelection->Activer(QStringLiteral("BtnLierFacture"), liens.Rattacher);
    VueSelection->Activer(QStringLiteral("LblLierFacture"), liens.Rattacher);
    VueSelection->Activer(QStringLiteral("BtnDetacher"), liens.Detacher);
    VueSelection->Activer(QStringLiteral("LblDetacher"), liens.Detacher);
}

void TMdFactures_AC::TblFactureACAfterScroll(TDataSet&)
{
    // The list decides for itself which buttons the current row allows; the module only tells it
    // that the row may have changed.
    if (VueListe)
        VueListe->ActiverBoutons();
}
