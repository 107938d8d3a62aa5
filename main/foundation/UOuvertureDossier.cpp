#include "UOuvertureDossier.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "Globales.h"
#include "Horloge.h"
#include "Imprimantes.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "PurgeSauvegardes.h"
#include "RegistreFenetres.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <exception>
#include <functional>

namespace {

void prendre(TDataSet& exercice, bool avertir)
{
    IdExerciceCourant = exercice.FieldByName(QStringLiteral("ID")).AsInteger();
    DebutExerciceCourant = exercice.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
    FinExerciceCourant = exercice.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
    ExerciceCourantCloture = exercice.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T");
    if (avertir && Maintenant() > exercice.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().addDays(1))
        MessageDlgInfo(QStringLiteral("La date de fin de l'exercice est dépassée, vous pouvez cependant continuer à travailler sur cet exercice, "
                                      "n'oubliez pas de créer un nouvel exercice pour la nouvelle période."));
}

// What the user mends for a failure that the data cause, and that comes back at every opening until
// it is mended: a treasury account without its accounting account first, whatever the step, then
// what the step itself reads.
QString remede(const QString& Raison, const QString& ACorriger)
{
    static const QRegularExpression banque(QStringLiteral("compte bancaire (.*) n'a pas de compte comptable"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = banque.match(Raison);
    if (m.hasMatch())
        return QStringLiteral("Renseignez le compte comptable du poste de trésorerie %1 (menu Paramétrage général, \"Postes de trésorerie (Mes comptes "
                              "bancaires)\") : sans lui, cette erreur revient à chaque ouverture du dossier.")
            .arg(m.captured(1).trimmed());
    return ACorriger;
}

// A step that fails shows its name, the engine's reason and, where the data cause it, what to mend;
// the opening goes on with what it has.
void etape(const QString& Nom, const std::function<void()>& Corps, const QString& ACorriger = {})
{
    try {
        Corps();
    } catch (const EAbort&) {
        // Its message has been shown.
    } catch (const std::exception& e) {
        const QString raison = TexteErreur(e);
        QString texte = QStringLiteral("Une erreur s'est produite à l'ouverture du dossier (%1) : %2").arg(Nom, raison);
        const QString corriger = remede(raison, ACorriger);
        if (!corriger.isEmpty())
            texte += QLatin1Char('\n') + corriger;
        MessageDlgErreur(texte);
    }
}

// The engine's file handles: raised to 256 when below. Nothing here may stop the opening.
void reglerFichiersMoteur()
{
    try {
        TBDE32& moteur = MdBaseFactDev->BDE321;
        bool nombre = false;
        const int poignees = moteur.ReadValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("100")).toInt(&nombre);
        if (nombre && poignees < 256)
            moteur.WriteValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("256"));
    } catch (...) {
    }
}

// The printers of the machine, in the system's order, in place of the list kept before.
void rafraichirImprimantes()
{
    TMdBaseFactDev& base = *MdBaseFactDev;
    TTransactionGuard transaction(base.VaDovuzADO);
    ExecuterProcedure(base.SpSuppListeImp, {});
    for (const QString& imprimante : ImprimantesInstallees())
        ExecuterProcedure(base.SpAddImprimante, {{"IMPRIMANTE", imprimante}});
    transaction.Commit();
}

void rechargerEntreprise()
{
    try {
        TSQuery& entreprise = MdBaseFactDev->QrEntreprise;
        entreprise.Close();
        entreprise.Open();
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
    }
}

// The postings exist for a company liable to VAT: the whole recomputation when none was ever
// written, otherwise only when the settings ask for it at each opening.
void assurerComptabilite()
{
    if (Entreprise == nullptr || !Entreprise->WAssujettiTVA() || !Fenetres::RecalculerComptabilite)
        return;
    TQuery& postings = MdBaseFactDev->QrRechTransfertCompta;
    postings.Close();
    postings.Open();
    const bool aucune = postings.IsEmpty();
    postings.Close();
    if (aucune || ParamGeneraux->WCalculAutoCompta())
        Fenetres::RecalculerComptabilite();
}

void executer(TStoredProc& Procedure)
{
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    ExecuterProcedure(Procedure, {});
    transaction.Commit();
}

template <typename Slot> void ouvrirSiPresent(const Slot& Fenetre)
{
    if (Fenetre)
        Fenetre();
}

// The open tasks due within three days of the program's day, offered at start.
void rappelerTaches()
{
    TQuery& taches = MdBaseFactDev->QrNotes;
    taches.Close();
    taches.ParamByName(QStringLiteral("LIMITE")).SetAsDateTime(Aujourdhui().addDays(3).startOfDay());
    taches.Open();
    const int nombre = taches.Fields(0).AsInteger();
    taches.Close();
    if (nombre > 0
        && MessageDlgInfoAsk(QStringLiteral("Une ou plusieurs tâches arrivent à échéance dans moins de 3 jours"),
            QStringLiteral("Voulez-vous ouvrir la liste des tâches ?")))
        Fenetres::ListeTaches();
}

// The notes whose reminder falls due within three days, offered in the notes list.
void RappelNotesClients()
{
    try {
        TQuery& compte = MdBaseFactDev->QrClientNote;
        compte.Close();
        compte.ParamByName(QStringLiteral("DATE_LIMITE")).SetAsDateTime(QDateTime(Aujourdhui().addDays(3), QTime(0, 0)));
        compte.Open();
        const int nombre = compte.Fields(0).AsInteger();
        compte.Close();
        if (nombre == 0
            || !MessageDlgInfoAsk(QStringLiteral("Le rappel est activé pour une ou plusieurs notes clients"),
                QStringLiteral("Voulez-vous ouvrir la liste de ces notes ?")))
            return;
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la recherche des notes arrivées à échéance"));
        return;
    }
    if (Fenetres::NotesRappel)
        Fenetres::NotesRappel(QStringLiteral(" Select N.*, C.CLI_RAISOC , C.CIVILITE  From CLI_NOTES N, CLIENT C  Where N.CLI_CODE = C.CLI_CODE  "
                                             "And CLI_NOTE_RAPPEL = 'T' %s  order By CLI_NOTE_DATE_ECHEANCE "));
}

} // namespace

void OuvertureDossierEntreprise()
{
    reglerFichiersMoteur();
    TableauBordMasque = false;
    TabHauteurs = {8, 9, 11, 12, 13, 15, 16, 17, 19, 21, 22};
    etape(QStringLiteral("liste des imprimantes"), rafraichirImprimantes);
    etape(QStringLiteral("suppression des anciennes sauvegardes"), [] {
        if (ParamGeneraux->WSvgLimit())
            PurgerSauvegardes(Maintenant().addDays(-ParamGeneraux->WSvgLimitJours()));
    });
    etape(QStringLiteral("exercice comptable"), VerifExerciceOuvert);
    etape(QStringLiteral("alerte de stock"), [] { ouvrirSiPresent(Fenetres::AlerteStock); });
    etape(QStringLiteral("factures et devis à échéance"), [] {
        if (ParamGeneraux->WAppAlerteFact())
            ouvrirSiPresent(Fenetres::AlerteFactures);
    });
    etape(QStringLiteral("rappel des tâches"), rappelerTaches);
    RappelNotesClients();
    rechargerEntreprise();
    etape(QStringLiteral("calcul de la comptabilité"), assurerComptabilite);
    etape(QStringLiteral("import des échéanciers"), [] { ouvrirSiPresent(Fenetres::ImporterEcheances); },
        QStringLiteral("Corrigez l'échéance ou la dépense en cause (menu Paramétrage Paiement, \"Echéancier de paiement\") : sans cela, cette erreur "
                       "revient à chaque ouverture du dossier."));
    // The ACRE scheme and the contribution rates, refreshed together from the company row.
    etape(QStringLiteral("taux de cotisations"), [] { ouvrirSiPresent(RafraichirTauxCotisations); });
    etape(QStringLiteral("taux de TVA"), [] { MdBaseFactDev->ChargerTabTauxTVA(); });
    etape(QStringLiteral("mise à jour des encaissements"), [] {
        executer(MdBaseFactDev->SpMajRecetteDebours);
        executer(MdBaseFactDev->SpMajClientAcompte);
    });
    etape(QStringLiteral("suppression des documents abandonnés"), [] { ouvrirSiPresent(Fenetres::SupprimerBrouillons); });
}

void VerifExerciceOuvert()
{
    TSQuery& exercice = MdBaseFactDev->QrExercice;
    exercice.Close();
    exercice.Open();
    IdExerciceCourant = 0;
    if (exercice.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun exercice ouvert - veuillez créer un exercice comptable"));
        if (!Fenetres::OuvrirFenetreExercices)
            return;
        Fenetres::OuvrirFenetreExercices();
        exercice.Close();
        exercice.Open();
        if (exercice.IsEmpty())
            return;
        prendre(exercice, true);
        return;
    }
    if (exercice.RecordCount() == 1) {
        prendre(exercice, true);
        return;
    }
    if (exercice.Locate(QStringLiteral("EX_DEFAULT"), QStringLiteral("T"))) {
        prendre(exercice, false);
        return;
    }
    if (!Fenetres::SelectionExercice(IdExerciceCourant, DebutExerciceCourant, FinExerciceCourant, ExerciceCourantCloture))
        IdExerciceCourant = 0;
}
