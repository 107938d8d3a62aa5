#include "UOuvertureDossier.h"

#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "RegistreFenetres.h"

#include <QDate>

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
    VerifExerciceOuvert();
    if (Fenetres::AlerteStock)
        Fenetres::AlerteStock();
    rappelerTaches();
    RappelNotesClients();
    if (RafraichirTauxCotisations)
        RafraichirTauxCotisations();
    MdBaseFactDev->ChargerTabTauxTVA();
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
