// The period dialogs of the three statements of the year: each opens on its own default preset of
// the general parameters, refuses an end before the start, runs on Enter and closes on Escape.
#include "EtatsAnnuelsFixture.h"
#include "FSelEtatsAnnuels.h"
#include "ModalDriver.h"

#include <QLineEdit>

namespace {

// Both tests run the same steps over one table of dialogs, where Afficher is the function that
// opens the dialog and Ecran the window that its validation opens.
struct DialoguesEtatsAnnuels : EtatsAnnuelsFixture {
    struct Cas {
        const char* Dialogue;
        const char* Ecran;
        const char* Colonne;
        void (*Afficher)(QWidget*);
    };
    // The order counts: the test of the presets pairs these rows by index with its own table of
    // dates.
    static constexpr Cas Dialogues[] = {
        {"FrmSelCptResultat", "FrmCptResultat", "PER_TVA_CPTR", AfficherSelCptResultat},
        {"FrmSelBilan", "FrmBilan", "PER_TVA_BILAN", AfficherSelBilan},
        {"FrmSelSIG", "FrmSIG", "PER_TVA_SIG", AfficherSelSIG},
    };
};

TEST_F(DialoguesEtatsAnnuels, EachOpensOnItsOwnDefaultPreset)
{
    // Three different presets, so that a dialog reading the column of another would show the wrong
    // dates.
    sql(QStringLiteral(
        "UPDATE PARAM_GENE_APPLI SET PER_TVA_CPTR = 'Mois dernier', PER_TVA_BILAN = 'Trimestre dernier', PER_TVA_SIG = 'Exercice en cours'"));
    // Last month is March 2026, the last quarter January to March, and the current fiscal year
    // 2026. These dates hold only while the fixture's current day lies in April 2026.
    const std::pair<const char*, const char*> dates[] = {{"01/03/2026", "31/03/2026"}, {"01/01/2026", "31/03/2026"}, {"01/01/2026", "31/12/2026"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Dialogues[i].Dialogue);
        OnNextModal(QString::fromLatin1(Dialogues[i].Dialogue), [&](QWidget* w) {
            EXPECT_EQ(Control<QLineEdit>(w, QStringLiteral("EdDateDebut"))->text(), QString::fromLatin1(dates[i].first));
            EXPECT_EQ(Control<QLineEdit>(w, QStringLiteral("EdDateFin"))->text(), QString::fromLatin1(dates[i].second));
            // Escape must close the dialog without running the statement: no step is queued for
            // its screen, and no message may appear.
            PressKey(w, Qt::Key_Escape);
        });
        Dialogues[i].Afficher(nullptr);
        ExpectModalStepsDone();
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DialoguesEtatsAnnuels, AnEndBeforeTheStartIsRefusedAndEnterRunsTheScreen)
{
    for (const Cas& c : Dialogues) {
        SCOPED_TRACE(c.Dialogue);
        // The messages add up from one dialog to the next. Without this, the second pass would
        // find the refusal twice in the list.
        messages.clear();
        OnNextModal(QString::fromLatin1(c.Dialogue), [&](QWidget* w) {
            TypeText(w, QStringLiteral("EdDateDebut"), QStringLiteral("10/03/2026"), AfterTyping::Leave);
            TypeText(w, QStringLiteral("EdDateFin"), QStringLiteral("09/03/2026"), AfterTyping::Leave);
            // The end, 09/03, is one day before the start, so Enter must give the error and leave
            // the dialog open with its dates to correct.
            PressKey(w, Qt::Key_Return);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(messages.textsOf(Kind::Erreur),
                QStringList{QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie")});
            // An end equal to the start is accepted: the shortest period is a single day.
            TypeText(w, QStringLiteral("EdDateFin"), QStringLiteral("10/03/2026"), AfterTyping::Leave);
            // Queued only after the refusal, and before the Enter that opens the screen from
            // within the dialog.
            OnNextModal(QString::fromLatin1(c.Ecran), [](QWidget* e) {
                EXPECT_EQ(texte(e, QStringLiteral("LblEdition")), QStringLiteral("Edition du 10/03/2026 au 10/03/2026"));
                ClickButton(e, QStringLiteral("BtnFermer"));
            });
            PressKey(w, Qt::Key_Return);
        });
        c.Afficher(nullptr);
        ExpectModalStepsDone();
    }
}

} // namespace
