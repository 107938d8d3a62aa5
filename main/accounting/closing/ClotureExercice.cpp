/*
 * Runs the closing of a fiscal year as one sequence of dialogs. CloturerExercice first checks that
 * the selected year may be closed, makes it the current year through the globals that the wizard
 * pages read, then goes through validation, confirmation and closing. After a closing come the FEC
 * window for a company liable to VAT and, for the last year, the proposal of a new one.
 */
#include "ClotureExercice.h"

#include "FAjoutModEx.h"
#include "FEC.h"
#include "FMessageCloture.h"
#include "FMessageCloture_2.h"
#include "FMessageConfCloture.h"
#include "FMessageValider.h"
#include "FMessageValider_2.h"
#include "GardeExercice.h"
#include "Horloge.h"
#include "MCloture.h"
#include "MExercice.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

namespace {

// The year after the last one, proposed in "Nouvel exercice fiscal" for the user to create.
void NouvelExercice(TMdExercice& Module)
{
    // The global points at the caller's module while the command runs, then gets its former value
    // back.
    TMdExercice* avant = MdExercice;
    MdExercice = &Module;
    ExecuterCommande([&Module] {
        Module.Ouvrir();
        Module.QrExercice.Append();
        CreerFicheSelect(FrmAjoutModEx2);
    });
    MdExercice = avant;
}

} // namespace

void ValiderEcritures(QWidget* Proprietaire)
{
    // page2 is built on page1 and module, so both are declared before it and destroyed after it.
    TMdCloture module;
    TFrmMessageValider page1(Proprietaire);
    TFrmMessageValider_2 page2(page1, module, Proprietaire);
    DeroulerAssistant(page1, page2);
}

void CloturerExercice(QWidget* Proprietaire, TMdExercice& Module)
{
    TSQuery& exercices = Module.QrExercice;
    if (!exercices.Active() || exercices.IsEmpty())
        return;
    // Nothing is validated of a year that cannot be closed yet.
    if (!TMdCloture::ClotureAutorisee(exercices.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date(), Aujourdhui()))
        return;
    // Kept by value because the list is opened again further down, which loses the selected row.
    const int exercice = exercices.FieldByName(QStringLiteral("ID")).AsInteger();
    bool precedentsClos = false;
    ExecuterCommande([&] { precedentsClos = TMdCloture().PrecedentsClos(exercice); });
    if (!precedentsClos)
        return;
    // The guard must exist before the globals change, and have a name: a temporary would end with
    // its own statement.
    const TGardeExerciceCourant garde;
    IdExerciceCourant = exercice;
    DebutExerciceCourant = exercices.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
    FinExerciceCourant = exercices.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
    ExerciceCourantCloture = exercices.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T");

    ValiderEcritures(Proprietaire);
    if (!ConfirmerCloture(Proprietaire)) {
        MessageDlgInfo(QStringLiteral("Abandon de la clôture"));
        return;
    }
    TMdCloture module;
    TFrmMessageCloture page1(Proprietaire);
    TFrmMessageCloture_2 page2(module, Proprietaire);
    if (DeroulerAssistant(page1, page2)) {
        ExerciceCourantCloture = true;
        if (EntrepriseAssujettie())
            AfficherFEC(Proprietaire);
        bool dernier = false;
        ExecuterCommande([&] { dernier = module.DernierExercice(exercice); });
        if (dernier)
            NouvelExercice(Module);
    }
    // This also runs when the closing wizard was left without closing.
    ExecuterCommande([&Module, exercice] {
        Module.Ouvrir();
        Module.QrExercice.Locate(QStringLiteral("ID"), exercice);
    });
}
