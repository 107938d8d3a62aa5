/*
 * Lists the chart of accounts, filters it by search and guards the uniqueness of display names.
 * Searches rebuild the query of QrPlanComptable from RequeteModele, while balances and the active
 * flag are changed by stored procedures outside the data set's own posts. The constructor
 * registers the module as MdPlanComptable.
 */
#include "MPlanComptable.h"

#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"

namespace {

const QStringList Colonnes = {QStringLiteral("NUMERO"), QStringLiteral("NOM"), QStringLiteral("DESCRIPTION"), QStringLiteral("NOM_A_AFFICHER"),
    QStringLiteral("LIEU_OPERATION"), QStringLiteral("TYPE_COMPTE"), QStringLiteral("TYPE_COMPTE_DETAILLE"), QStringLiteral("CODE_JOURNAUX"),
    QStringLiteral("TAUX_TVA"), QStringLiteral("SOLDE_VARN"), QStringLiteral("SOLDE_BANQUE"), QStringLiteral("ACTIF")};

} // namespace

// The conditions go between the table name and ORDER BY, so the text that replaces "%1" must bring
// its own leading space and WHERE. The constructor replaces it with nothing, which lists every
// account.
const QString TMdPlanComptable::RequeteModele = QStringLiteral("SELECT * FROM PLAN_COMPTABLE%1 ORDER BY NUMERO");

TMdPlanComptable::TMdPlanComptable(QObject* owner)
    : TDonneesReference(QStringLiteral("QrPlanComptable"), RequeteModele.arg(QString()), QStringLiteral("PLAN_COMPTABLE"), {QStringLiteral("NUMERO")},
        Colonnes, owner)
{
    setObjectName(QStringLiteral("MdPlanComptable"));
    DeclarerChamps(QrPlanComptable,
        {{"NUMERO", ftString, 10, "Compte"}, {"NOM", ftString, 100, "Libellé"}, {"DESCRIPTION", ftString, 100},
            {"NOM_A_AFFICHER", ftString, 100, "Libellé à afficher"}, {"LIEU_OPERATION", ftString, 60, "Lieu de l'opération"},
            {"TYPE_COMPTE", ftString, 100, "Type"}, {"TYPE_COMPTE_DETAILLE", ftString, 100, "Type détaillé"},
            {"CODE_JOURNAUX", ftString, 2, "Code journal"}, {"TAUX_TVA", ftString, 2, "Taux de TVA"}, {"SOLDE_VARN", ftFloat, 0, "Solde"},
            {"SOLDE_BANQUE", ftFloat, 0, "Solde Banque"}, {"ACTIF", ftString, 1, "Actif", true}});
    // A zero balance shows nothing.
    FormaterChamp(QrPlanComptable.FieldByName(QStringLiteral("SOLDE_VARN")), QStringLiteral("#,##0.00;-#,##0.00;''"), QStringLiteral("0.00"));
    QrPlanComptable.BeforePost = [this](TDataSet& DataSet) { QrPlanComptableBeforePost(DataSet); };

    DeclarerLecture(QrRechNomAfficher, QStringLiteral("QrRechNomAfficher"),
        QStringLiteral("SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE NOM_A_AFFICHER = :NOM_A_AFFICHER AND NUMERO <> :NUMERO ORDER BY NUMERO"));
    DeclarerProcedure(SpCalculPC, QStringLiteral("SpCalculPC"), QStringLiteral("CALCUL_PLAN_COMPTABLE"));
    DeclarerProcedure(SpCompteActif, QStringLiteral("SpCompteActif"), QStringLiteral("COMPTE_ACT"));
    MdPlanComptable = this;
}

TMdPlanComptable::~TMdPlanComptable()
{
    if (MdPlanComptable == this)
        MdPlanComptable = nullptr;
}

// The balances are computed by the database. This method does not reopen QrPlanComptable itself,
// so rows already read are not fetched again here.
void TMdPlanComptable::CalculerSoldes(const QDate& Debut, const QDate& Fin)
{
    ExecuterProcedure(SpCalculPC, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
}

void TMdPlanComptable::Rechercher(const QString& Numero, const QString& Nom, int Etat)
{
    TConditionsRecherche recherche;
    recherche.Contient(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), Numero);
    recherche.Contient(QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("NOM_A_AFFICHER"), Nom);
    recherche.Etat(Etat, QStringLiteral("ACTIF"));
    // The conditions are applied to the template and not to the query's current text, which has no
    // "%1" left; each search thus starts afresh instead of adding to the previous one.
    recherche.Preparer(QrPlanComptable, RequeteModele);
    QrPlanComptable.Open();
    QrPlanComptable.First();
}

void TMdPlanComptable::BasculerActif()
{
    // Without an open list and a current row there is no account number to pass, so the call does
    // nothing.
    if (!QrPlanComptable.Active() || QrPlanComptable.IsEmpty())
        return;
    // Only "T" turns into "F". Every other content, an empty field included, turns into "T", so an
    // account without a flag becomes active on the first switch.
    const QString actif
        = QrPlanComptable.FieldByName(QStringLiteral("ACTIF")).AsString() == QStringLiteral("T") ? QStringLiteral("F") : QStringLiteral("T");
    ExecuterProcedure(SpCompteActif, {{"NUMERO", QrPlanComptable.FieldByName(QStringLiteral("NUMERO")).AsString()}, {"ACTIF_CPTE", actif}});
}

void TMdPlanComptable::QrPlanComptableBeforePost(TDataSet& DataSet)
{
    // Pickers find an account again by its display name: two accounts never share one.
    const QString nom = DataSet.FieldByName(QStringLiteral("NOM_A_AFFICHER")).AsString();
    // Blank names are exempt, so many accounts may go without one. The account itself is excluded
    // by its number, which lets it be saved again under an unchanged name. The query stays on the
    // row it found, and the message takes the number of the conflicting account from it, the
    // lowest if there are several.
    if (!nom.trimmed().isEmpty()
        && Trouve(QrRechNomAfficher, {{"NOM_A_AFFICHER", nom}, {"NUMERO", DataSet.FieldByName(QStringLiteral("NUMERO")).AsString()}}))
        Refuser(QStringLiteral("Ce libellé à afficher est déjà utilisé par le compte ")
                + QrRechNomAfficher.FieldByName(QStringLiteral("NUMERO")).AsString() + QStringLiteral(", veuillez vérifier votre saisie"),
            QStringLiteral("EdNomAfficher"));
}
