// The confirmation before a return is generated: its text, and the answer of each key and button.

#include "FMessageConfTVA.h"
#include "HtmlLabel.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "ScriptedMessages.h"

#include <QApplication>

using donnees::S;

namespace {

// Opens the confirmation through ConfirmerGenerationTVA once per case, compares its title and full
// text, gives one answer and checks the value returned. Enter has to count as BtnOui, while Escape
// and the close box count as BtnAnnuler.
TEST(FMessageConfTVA, TheQuestionSaysWhatGeneratingDoesAndEachAnswerIsItsButton)
{
    struct Cas {
        const char* Nom;
        std::function<void(QWidget*)> Reponse;
        bool Resultat;
    };
    const Cas cas[] = {{"Enter", [](QWidget* d) { PressKey(d, Qt::Key_Return); }, true},
        {"Escape", [](QWidget* d) { PressKey(d, Qt::Key_Escape); }, false},
        {"Suivant", [](QWidget* d) { ClickButton(d, QStringLiteral("BtnOui")); }, true},
        {"Annuler", [](QWidget* d) { ClickButton(d, QStringLiteral("BtnAnnuler")); }, false}, {"close box", [](QWidget* d) { d->close(); }, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Registered before the call, because ConfirmerGenerationTVA returns only once the dialog
        // is answered. The step runs inside that call, so holding c by reference is sound.
        OnNextModal(QStringLiteral("FrmMessageConfTVA"), [&c](QWidget* dialogue) {
            EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Confirmation"));
            EXPECT_EQ(Control<HtmlLabel>(dialogue, QStringLiteral("LblMessage1"))->Html(),
                S("<FONT size=\"13\"><B>Vous avez terminé ?</B></FONT><BR><BR> Si vous cliquez sur le bouton \"Suivant\", cela aura pour effet de "
                  "générer votre déclaration pour la période et validera les opérations correspondantes. Toute modification apportée "
                  "ultérieurement à une opération déjà prise en compte dans une déclaration de TVA aura pour effet de faire apparaître "
                  "l'opération dans le rapport d'ajustement de la TVA."));
            c.Reponse(dialogue);
        });
        EXPECT_EQ(ConfirmerGenerationTVA(nullptr), c.Resultat);
        // A false result alone doesn't prove that the dialog came, so the cases expecting a
        // refusal also need the registered step to be accounted for.
        ExpectModalStepsDone();
    }
}

} // namespace
