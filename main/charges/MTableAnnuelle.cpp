#include "MTableAnnuelle.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

const QString TexteAnneeExistante = QStringLiteral(
    "L'année saisie existe déjà, pour modifier le paramétrage d'une année existante, cliquer sur le bouton \"Modifier\" de la page précédente");

void FormaterChamp(TField& Champ, const QString& Affichage, const QString& Saisie)
{
    Champ.OnGetText = [Affichage, Saisie](TField& Sender, QString& Texte, bool DisplayText) {
        Texte = Sender.IsNull() ? QString() : FormatFloat(DisplayText ? Affichage : Saisie, Sender.AsFloat()).trimmed();
    };
}

void FormaterDate(TField& Champ)
{
    Champ.OnGetText = [](TField& Sender, QString& Texte, bool) {
        Texte = Sender.IsNull() ? QString() : Sender.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
}

TMdTableAnnuelle::TMdTableAnnuelle(const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Colonnes, QObject* owner)
    : QObject(owner)
{
    DeclarerModifiable(Requete, Maj, Nom, Sql, Table, {QStringLiteral("ANNEE")}, Colonnes);
    DeclarerLecture(
        QrRechPeriode, QStringLiteral("QrRechPeriode"), QStringLiteral("Select *  From %1 Where ANNEE = (SELECT MAX(ANNEE) FROM %1)").arg(Table));
    DeclarerLecture(QrRechAnnee, QStringLiteral("QrRechAnnee"), QStringLiteral("Select ANNEE  From %1 WHERE ANNEE =:ANNEE").arg(Table));
    Source.SetDataSet(&Requete);
    // Each change is written at once, in a transaction of its own.
    const auto appliquer = [](TDataSet& DataSet) { ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&DataSet}); };
    Requete.AfterPost = appliquer;
    Requete.AfterDelete = appliquer;
    const auto liste = [this](TDataSet&) {
        if (Liste) {
            Liste->MajBoutonsNavigation();
            Liste->MajBoutonsActions();
        }
    };
    Requete.AfterScroll = liste;
    Requete.AfterCancel = liste;
}

void TMdTableAnnuelle::Ouvrir()
{
    Requete.Close();
    Requete.Open();
    Requete.First();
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
    QrRechPeriode.Close();
    QrRechPeriode.Open();
    return !QrRechPeriode.IsEmpty() && MessageDlgInfoAsk(QStringLiteral("Voulez-vous récupérer les données de l'année précédente ?"));
}

void TMdTableAnnuelle::Focaliser(const QString& Colonne)
{
    if (Saisie)
        Saisie->FocaliserChamp(Colonne);
}

bool TMdTableAnnuelle::Manque(const QString& Colonne)
{
    if (!ErreurChampNumNonRenseigne(Champ(Colonne)))
        return false;
    Focaliser(Colonne);
    return true;
}

void TMdTableAnnuelle::Exiger(const QString& Colonne)
{
    if (Manque(Colonne))
        Abort();
}

void TMdTableAnnuelle::RefuserAnneeExistante(const QString& Texte)
{
    if (!Ajout)
        return;
    QrRechAnnee.Close();
    QrRechAnnee.ParamByName(QStringLiteral("ANNEE")).SetValue(Annee());
    QrRechAnnee.Open();
    if (QrRechAnnee.IsEmpty())
        return;
    Focaliser(QStringLiteral("ANNEE"));
    MessageDlgErreur(Texte);
    Abort();
}

bool TMdTableAnnuelle::DocumentsDansAnnee(TSQuery& Comptage)
{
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
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(Question))
        return false;
    Requete.Delete();
    DonneesModifiees = true;
    return true;
}

QString TMdTableAnnuelle::QuestionSuppressionTaux() const
{
    return QStringLiteral("Confirmez-vous la suppression des taux de cotisations et d'impostions pour l'année ") + QString::number(Annee())
        + QStringLiteral(" ?");
}
