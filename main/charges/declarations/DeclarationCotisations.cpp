/*
 * Gathers the checks a declaration goes through before it is recorded, and the recording itself.
 * The checks that can refuse show their own error box and return false or an empty account, so a
 * caller only has to stop. They read the current fiscal year from the globals, while the queries
 * and procedures come from the data module passed in.
 */
#include "DeclarationCotisations.h"

#include "DeclarationModule.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "RegistreFenetres.h"
#include "UClassesParam.h"

using namespace donnees;

bool DateReglementValide(const QDate& Jour)
{
    if (Jour.isValid() && Jour >= DebutExerciceCourant && Jour <= FinExerciceCourant)
        return true;
    MessageDlgErreur(S("La date de l'opération doit être comprise dans la période de l'exercice comptable - veuillez changer d'exercice avant "
                       "d'effectuer le règlement"));
    return false;
}

QString CompteCotisations(TMdBaseFactDev& Base)
{
    // The default account is taken without opening the treasury query.
    QString compte = Entreprise ? Entreprise->WBanqueDefaut() : QString();
    if (compte.isEmpty()) {
        TSQuery& banques = Base.QrBanque;
        Rouvrir(banques);
        // Returning here keeps the user from getting the second box about an unselected account as
        // well.
        if (banques.IsEmpty()) {
            MessageDlgErreur(S("Vous devez paramétrer au moins un poste de trésorerie dans l'application"));
            return {};
        }
        if (banques.RecordCount() == 1)
            compte = Champ(banques, "RBA_NOM").AsString();
        else {
            QString banque, rbaBanque, guichet, numero, cle, domiciliation;
            // A cancelled selection may have left something in compte, so it is emptied to reach
            // the error below.
            if (!Fenetres::SelBanque(compte, banque, rbaBanque, guichet, numero, cle, domiciliation))
                compte.clear();
        }
    }
    if (compte.isEmpty())
        MessageDlgErreur(S("Vous devez sélectionner un compte bancaire pour le prélèvement de vos cotisations, abandon de la déclaration"));
    return compte;
}

bool ExerciceMensuel()
{
    TSQuery exercice;
    DeclarerLecture(exercice, QStringLiteral("QrPerCalc"), QStringLiteral("SELECT PER_CALC FROM EXERCICES WHERE ID = :ID"));
    Rouvrir(exercice, {{"ID", IdExerciceCourant}});
    // A fiscal year whose row is not found counts as not monthly.
    return !exercice.IsEmpty() && exercice.Fields(0).AsString() == QLatin1String("M");
}

bool PeriodeDeclaree(TMdBaseFactDev& Base, const QDate& Du, const QDate& Au)
{
    Rouvrir(Base.QrRechRgltChrg, {{"PERIODE_DU", Du}, {"PERIODE_AU", Au}});
    return !Base.QrRechRgltChrg.IsEmpty();
}

void EnregistrerDeclaration(TMdBaseFactDev& Base, const TDeclarationCotisations& Declaration, bool MiseAJour)
{
    // Both procedures take the same parameters, so only the choice between them differs. An empty
    // account goes in as a null value, not as an empty string.
    ExecuterProcedure(MiseAJour ? Base.SpRgltChrgMAJ : Base.SpRgltChrg,
        {{"ID_EXERCICE", IdExerciceCourant}, {"DATE_R", Declaration.Reglement}, {"DATE_DU", Declaration.Du}, {"DATE_AU", Declaration.Au},
            {"MNT_CHRG", Declaration.Charges}, {"MNT_CONT_FORM", Declaration.Formation}, {"MNT_FRAIS_CHAMBRE", Declaration.FraisChambre},
            {"RBA_NOM", Declaration.Compte.isEmpty() ? QVariant() : QVariant(Declaration.Compte)}});
}
