/*
 * Gives the yearly rate tables their shared look-ups, new-year copy, post checks and deletion.
 * Derived modules call the checks from their BeforePost handlers, where a refusal stops the post,
 * and Ajout tells a creation from a change.
 */
#include "MTableAnnuelle.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

const QString TexteAnneeExistante = QStringLiteral(
    "L'année saisie existe déjà, pour modifier le paramétrage d'une année existante, cliquer sur le bouton \"Modifier\" de la page précédente");

TMdTableAnnuelle::TMdTableAnnuelle(const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Colonnes, QObject* owner)
    : TDonneesReference(Nom, Sql, Table, {QStringLiteral("ANNEE")}, Colonnes, owner)
{
    // On an empty table the maximum is null and matches no row, so the query comes back empty,
    // which CopierAnneePrecedente tests.
    DeclarerLecture(
        QrRechPeriode, QStringLiteral("QrRechPeriode"), QStringLiteral("Select *  From %1 Where ANNEE = (SELECT MAX(ANNEE) FROM %1)").arg(Table));
    DeclarerLecture(QrRechAnnee, QStringLiteral("QrRechAnnee"), QStringLiteral("Select ANNEE  From %1 WHERE ANNEE =:ANNEE").arg(Table));
}

int TMdTableAnnuelle::Annee() const
{
    return Champ(QStringLiteral("ANNEE")).AsInteger();
}

bool TMdTableAnnuelle::EnSaisie() const
{
    return Requete.State() == dsInsert || Requete.State() == dsEdit;
}

TField& TMdTableAnnuelle::Champ(const QString& Nom) const
{
    return Requete.FieldByName(Nom);
}

bool TMdTableAnnuelle::CopierAnneePrecedente()
{
    // Reopened to see years stored since the last call. The question is asked only when there is a
    // row, and the query stays open for the caller to read.
    QrRechPeriode.Close();
    QrRechPeriode.Open();
    return !QrRechPeriode.IsEmpty() && MessageDlgInfoAsk(QStringLiteral("Voulez-vous récupérer les données de l'année précédente ?"));
}

bool TMdTableAnnuelle::Manque(const QString& Colonne)
{
    if (!ErreurChampNumNonRenseigne(Champ(Colonne)))
        return false;
    Focus(Colonne);
    return true;
}

void TMdTableAnnuelle::Exiger(const QString& Colonne)
{
    if (Manque(Colonne))
        Abort();
}

void TMdTableAnnuelle::RefuserAnneeExistante(const QString& Texte)
{
    // Limited to creation, since a row in edit would find its own stored year.
    if (Ajout && Trouve(QrRechAnnee, {{"ANNEE", Annee()}}))
        Refuser(Texte, QStringLiteral("ANNEE"));
}

bool TMdTableAnnuelle::DocumentsDansAnnee(TSQuery& Comptage)
{
    // Comptage must take an ANNEE parameter and return its count in the first column.
    Comptage.Close();
    Comptage.ParamByName(QStringLiteral("ANNEE")).SetValue(Annee());
    Comptage.Open();
    if (Comptage.Fields(0).AsInteger() == 0)
        return false;
    MessageDlgErreur(QStringLiteral("Il existe des factures ou devis pour l'année, <B>suppression impossible</B> !"));
    return true;
}

bool TMdTableAnnuelle::SupprimerApresConfirmation(const QString& Question)
{
    // Without loaded settings, or with confirmation turned off, the row is deleted without a
    // question.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(Question))
        return false;
    Requete.Delete();
    return true;
}

QString TMdTableAnnuelle::QuestionSuppressionTaux() const
{
    return QStringLiteral("Confirmez-vous la suppression des taux de cotisations et d'impostions pour l'année ") + QString::number(Annee())
        + QStringLiteral(" ?");
}
