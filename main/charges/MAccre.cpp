/*
 * Keeps the yearly ACRE rates for either scheme; the TSchemaAccre given at construction supplies
 * the table, the procedures, the texts and the number of periods. The rate column names are built
 * from that number, so creation and checks follow it. Default rows are written by stored
 * procedures straight to the database, so the list is reopened afterwards to show them. New rows
 * and posts pass through the two handlers set in the constructor.
 */
#include "MAccre.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <algorithm>

using donnees::S;

const TSchemaAccre SchemaAccre{"ACCRE", 3, "ACCRE_DEF", "ACCRE_DATES",
    "Cette année est liée au paramétrage de Ombrix-Zozuv-Oridurud TVA, <B> Suppression Impossible </B>",
    "Votre droit au bénéfice de l'ACRE a expiré au ", true};
const TSchemaAccre SchemaAccre2020{"ACCRE_2020", 1, "ACCRE_DEF_2020", "ACCRE_DATES_2020",
    "Cette année est liée au paramétrage de l'application, <B> Suppression Impossible </B>", "Votre droit au bénéfice de l'ACCRE a expiré au ",
    false};

const TSchemaAccre& SchemaActivite(const QDate& DebutActivite)
{
    // The limit day itself belongs to the later scheme: 31/03/2020 gives SchemaAccre, 01/04/2020
    // gives SchemaAccre2020, and so does a missing or invalid date.
    return DebutActivite.isValid() && DebutActivite < QDate(2020, 4, 1) ? SchemaAccre : SchemaAccre2020;
}

namespace {

const char* const Rangs[] = {"première", "seconde", "troisième"};

} // namespace

QStringList TMdAccre::ColonnesPeriode(int Periode)
{
    // The order matters, because the constructor pairs these four names by index with its four
    // labels. Period 2 gives BIENS_TX_COT_2, BIENS_TX_IMP_2, SERV_TX_COT_2 and SERV_TX_IMP_2.
    QStringList colonnes;
    for (const char* modele : {"BIENS_TX_COT_%1", "BIENS_TX_IMP_%1", "SERV_TX_COT_%1", "SERV_TX_IMP_%1"})
        colonnes << QString::fromLatin1(modele).arg(Periode);
    return colonnes;
}

TMdAccre::TMdAccre(const TSchemaAccre& Schema_, QObject* owner)
    : TMdTableAnnuelle(
        QStringLiteral("QrAccre"), QStringLiteral("Select * From %1 Order By Annee desc").arg(S(Schema_.Table)), S(Schema_.Table), {}, owner)
    , Schema(Schema_)
{
    UpdAccre.setObjectName(QStringLiteral("UpdAccre"));
    DsAccre.setObjectName(QStringLiteral("DsAccre"));
    // Counts the documents whose date falls in the given year of this table; the count is the
    // first column, where DocumentsDansAnnee reads it.
    DeclarerLecture(QrRechFactures, QStringLiteral("QrRechFactures"),
        QStringLiteral("Select COUNT(1) from factdev F, %1 P Where P.annee =:ANNEE and P.Annee = extract(YEAR FROM DF_DATE)")
            .arg(S(Schema.Table).toLower()));
    DeclarerProcedure(SpTauxAccre, QStringLiteral("SpTauxAccre"), S(Schema.ProcedureDefaut));
    DeclarerProcedure(SpTauxAccreAnnee, QStringLiteral("SpTauxAccreAnnee"), QStringLiteral("ACCRE_DEF_ANNEE"));
    DeclarerProcedure(SpAccreDates, QStringLiteral("SpAccreDates"), S(Schema.ProcedureDates));

    for (int periode = 1; periode <= Schema.Periodes; ++periode) {
        const QString rang = S(Rangs[periode - 1]);
        const QStringList libelles{QStringLiteral("Taux de cotisations sociales %1 période (Biens/Marchandises)").arg(rang),
            QStringLiteral("Taux d'imposition de la %1 période (Biens/Marchandises)").arg(rang),
            QStringLiteral("Taux de cotisations sociales %1 période (Services)").arg(rang),
            QStringLiteral("Taux d'imposition de la %1 période (Services)").arg(rang)};
        const QStringList colonnes = ColonnesPeriode(periode);
        for (int i = 0; i < colonnes.size(); ++i) {
            TField& taux = QrAccre.AddField(colonnes[i], ftFloat);
            taux.SetDisplayLabel(libelles[i]);
            FormaterChamp(taux, QStringLiteral("##0.00;-##0.00;0.00"), QStringLiteral("0.000"));
        }
    }
    if (Schema.Periodes == 1) {
        // The change of rates within a year.
        for (const char* chgt : {"BIENS_TX_COT_CHGT", "SERV_TX_COT_CHGT"})
            FormaterChamp(QrAccre.AddField(QString::fromLatin1(chgt), ftFloat), QStringLiteral("##0.00;-##0.00;0.00"), QStringLiteral("0.000"));
        FormaterDate(QrAccre.AddField(QStringLiteral("DATE_CHGT_TAUX"), ftDateTime));
    }
    QrAccre.OnNewRecord = [this](TDataSet& ds) { QrAccreNewRecord(ds); };
    QrAccre.BeforePost = [this](TDataSet& ds) { QrAccreBeforePost(ds); };
}

TMdAccre::~TMdAccre()
{
    // Clears only a global that still points here, so a module opened since keeps its own.
    for (TMdAccre** reference : {&MdAccre, &MdAccre_2020})
        if (*reference == this)
            *reference = nullptr;
}

QStringList TMdAccre::Colonnes(const char* Activite) const
{
    // Contributions come before income tax: with three periods, "SERV" gives SERV_TX_COT_1 to 3,
    // then SERV_TX_IMP_1 to 3. The post check follows this order, so the first missing rate takes
    // the focus.
    QStringList colonnes;
    for (const char* genre : {"TX_COT", "TX_IMP"})
        for (int periode = 1; periode <= Schema.Periodes; ++periode)
            colonnes << QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(Activite), QString::fromLatin1(genre)).arg(periode);
    return colonnes;
}

void TMdAccre::QrAccreNewRecord(TDataSet&)
{
    // Zeros come first so that a declined or impossible copy still leaves every rate filled, with
    // a year 0 that the post refuses. After a copy, latest year 2023 gives 2024; SUPP_POSSIBLE
    // stays "T" whatever the copied year held.
    QStringList taux = Colonnes("BIENS") + Colonnes("SERV");
    Champ(QStringLiteral("ANNEE")).SetAsInteger(0);
    for (const QString& colonne : taux)
        Champ(colonne).SetAsFloat(0);
    Champ(QStringLiteral("SUPP_POSSIBLE")).SetAsString(QStringLiteral("T"));
    if (!CopierAnneePrecedente())
        return;
    Champ(QStringLiteral("ANNEE")).SetAsInteger(QrRechPeriode.FieldByName(QStringLiteral("ANNEE")).AsInteger() + 1);
    for (const QString& colonne : taux)
        Champ(colonne).SetValue(QrRechPeriode.FieldByName(colonne).Value());
}

void TMdAccre::QrAccreBeforePost(TDataSet&)
{
    Exiger(QStringLiteral("ANNEE"));
    RefuserAnneeExistante(QStringLiteral("L'année saisie existe déjà, pour modifier le paramétrage d'une année existant, cliquer sur le bouton "
                                         "\"Modifier\" de la page précédente"));
    // Codes 1 and 21 are in both lists below, so they need both sets of rates; 0 and 20 need goods
    // only, 2 to 4 and 22 to 24 services only. Another code, such as the -1 used without a
    // company, requires no rate.
    const int code = Entreprise ? Entreprise->WActivite() : -1;
    const auto parmi = [code](std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    if (parmi({0, 1, 20, 21}))
        for (const QString& colonne : Colonnes("BIENS"))
            Exiger(colonne);
    if (parmi({1, 2, 3, 4, 21, 22, 23, 24}))
        for (const QString& colonne : Colonnes("SERV"))
            Exiger(colonne);
}

void TMdAccre::ExecuterDefaut(TSStoredProc& Procedure, std::vector<std::pair<const char*, QVariant>> Entrees)
{
    TSQuery& entreprise = MdBaseFactDev->QrEntreprise;
    // Reopened so that the procedure receives the company's settings as now stored.
    entreprise.Close();
    entreprise.Open();
    Entrees.push_back({"ACTIVITE", Entreprise ? Entreprise->WActivite() : -1});
    Entrees.push_back({"ENT_CIPAV_PRINC", entreprise.FieldByName(QStringLiteral("ENT_CIPAV_PRINC")).AsString()});
    // Only this procedure is given ENT_CAISSE; the yearly one gets the year from its caller
    // instead.
    if (&Procedure == &SpTauxAccre)
        Entrees.push_back({"ENT_CAISSE", entreprise.FieldByName(QStringLiteral("ENT_CAISSE")).AsString()});
    ExecuterProcedure(Procedure, Entrees);
}

void TMdAccre::RemplirSiVide()
{
    Ouvrir();
    if (!QrAccre.IsEmpty())
        return;
    ExecuterDefaut(SpTauxAccre, {});
    Ouvrir();
}

void TMdAccre::ValeursParDefaut()
{
    MdBaseFactDev->QrEntreprise.Close();
    MdBaseFactDev->QrEntreprise.Open();
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous le positionnement des valeurs par défaut pour les taux de l'ACRE ?")))
        return;
    ExecuterDefaut(SpTauxAccre, {});
    Ouvrir();
}

void TMdAccre::ValeursParDefautAnnee()
{
    // Read first, because Annuler below drops the entry that holds it.
    const int annee = Annee();
    ExecuterDefaut(SpTauxAccreAnnee, {{"ANNEE", annee}});
    // When no row is stored for the year, the entry is left as typed.
    if (!Trouve(QrRechAnnee, {{"ANNEE", annee}}))
        return;
    // What the procedure stored replaces what the entry holds, and a later "Enregistrer" writes
    // over the stored row, which may have been new.
    Annuler({&QrAccre});
    Ouvrir();
    QrAccre.Locate(QStringLiteral("ANNEE"), annee);
    // With Ajout still true, the next post would find this very year stored and be refused.
    Ajout = false;
    QrAccre.Edit();
}

std::vector<QDate> TMdAccre::FinsPeriodes()
{
    ExecuterProcedure(SpAccreDates, {});
    std::vector<QDate> fins;
    for (int periode = 1; periode <= Schema.Periodes; ++periode)
        fins.push_back(SpAccreDates.ParamByName(QStringLiteral("DATE_FIN_%1").arg(periode)).AsDateTime().date());
    return fins;
}

void TMdAccre::SignalerExpiration(const std::vector<QDate>& Fins, const QDateTime& Maintenant)
{
    // The last day counts in full: an end of 31/03/2023 is reported from 01/04/2023 at 00:00. An
    // empty list or an invalid last date reports nothing.
    if (Fins.empty() || !Fins.back().isValid() || QDateTime(Fins.back().addDays(1), QTime(0, 0)) > Maintenant)
        return;
    MessageDlgInfo(S(Schema.TexteExpiration) + Fins.back().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" , vous êtes désormais soumis au taux plein"));
}

bool TMdAccre::SuppressionPossible() const
{
    // Any value but "F", an empty one included, allows the deletion.
    return Champ(QStringLiteral("SUPP_POSSIBLE")).AsString() != QStringLiteral("F");
}

bool TMdAccre::Supprimer()
{
    if (!SuppressionPossible()) {
        MessageDlgErreur(S(Schema.TexteProtege));
        return false;
    }
    if (DocumentsDansAnnee(QrRechFactures))
        return false;
    return SupprimerApresConfirmation(QuestionSuppressionTaux());
}
