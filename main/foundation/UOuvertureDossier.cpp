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

} // namespace

void OuvertureDossierEntreprise()
{
    VerifExerciceOuvert();
    if (Fenetres::AlerteStock)
        Fenetres::AlerteStock();
    rappelerTaches();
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
