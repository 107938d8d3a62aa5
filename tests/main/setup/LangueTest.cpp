// The translation wizard and the language picker on the settings module.
#include "FLangue.h"
#include "FSelLangue.h"
#include "Grille.h"
#include "ModuleParametrage.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace {

using Kind = ScriptedMessages::Kind;

// Fills every empty edit of the step shown, then goes on.
void RemplirEtape(QWidget* w)
{
    // The search starts from the page on show in the stack, so fields of the other steps stay
    // untouched. Text already present is kept, which lets a test type its own value first and have
    // the rest filled with "xx".
    for (QLineEdit* e : w->findChild<QStackedWidget*>(QStringLiteral("Etapes"))->currentWidget()->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("Ed")) && e->text().isEmpty() && !e->isReadOnly())
            TypeText(w, e->objectName().toLatin1().constData(), QStringLiteral("xx"), AfterTyping::Leave);
    // One click per call: calling again fills whichever page is current by then.
    ClickButton(w, "BtnSuivant");
}

class Langues : public ModuleParametrage {
protected:
    // The script is queued before exec(), which blocks until the window closes; it therefore has
    // to end with a click that closes the wizard. The record is appended first because the window
    // is built on md.
    void Traduire(const ModalAction& Etapes)
    {
        md->QrLanguage.Append();
        TFrmLangue fenetre(*md, true);
        OnNextModal(QStringLiteral("FrmLangue"), Etapes);
        fenetre.exec();
    }
};

} // namespace

// The clashing row goes in before md is opened. Comparing the whole list of errors also catches a
// message shown twice, and the last check proves that the appended record does not stay pending.
TEST_F(Langues, AnExistingCodeIsRefusedOnLeavingTheCode)
{
    sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    md->Ouvrir();
    Traduire([](QWidget* w) {
        TypeText(w, "EdCODE_LANG", QStringLiteral("EN"), AfterTyping::Leave);
        EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QStringLiteral("EdCODE_LANG")));
        ClickButton(w, "BtnPrec");
    });
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le code langue saisi existe déjà, veuillez modifier votre saisie")});
    EXPECT_FALSE(md->QrLanguage.UpdatesPending());
}

TEST_F(Langues, AnEmptyRequiredFieldStopsTheStep)
{
    Traduire([](QWidget* w) {
        // RemplirEtape leaves EN alone and moves to step 2. There only the phone is typed, so the
        // next click must report the fax and keep the title at #2.
        TypeText(w, "EdCODE_LANG", QStringLiteral("EN"), AfterTyping::Leave);
        RemplirEtape(w);
        TypeText(w, "EdENT_PHONE", QStringLiteral("Phone"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Traduction - Etape #2 - Traduction des éléments d'entête de document"));
        ClickButton(w, "BtnAnnuler");
    });
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le champ \"<B>Fax (Entreprise)</B>\" est obligatoire")});
}

TEST_F(Langues, CancellingAtTheLastStepLeavesNoLanguage)
{
    Traduire([](QWidget* w) {
        TypeText(w, "EdCODE_LANG", QStringLiteral("DE"), AfterTyping::Leave);
        // Each pass advances one step, so six passes lead from step 1 to step 7.
        for (int i = 0; i < 6; ++i)
            RemplirEtape(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Traduction - Etape #7 - Mentions légales Bons de commande"));
        ClickButton(w, "BtnAnnuler");
    });
    EXPECT_FALSE(md->QrLanguage.UpdatesPending());
    // Saving the settings after the cancel shows that no leftover record gets written along with
    // them.
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(Nombre(QStringLiteral("LANGUAGE")), 0);
}

TEST_F(Langues, TerminerWritesTheLanguageWithTheSettings)
{
    Traduire([](QWidget* w) {
        TypeText(w, "EdCODE_LANG", QStringLiteral("DE"), AfterTyping::Leave);
        RemplirEtape(w);
        RemplirEtape(w);
        // Two steps are done, so these values are typed at step 3 and survive the filling that
        // follows. The five passes cover steps 3 to 7, the last click being the one that finishes
        // the wizard.
        TypeText(w, "EdRECAP_REMISE", QStringLiteral("Rabatt"), AfterTyping::Leave);
        TypeText(w, "EdRECAP_REMISE_FID", QStringLiteral("Treuerabatt"), AfterTyping::Leave);
        for (int i = 0; i < 5; ++i)
            RemplirEtape(w);
    });
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    // In SQL, joining with a null gives null, so a single missing value fails the comparison.
    EXPECT_EQ(valeur(QStringLiteral("SELECT RECAP_REMISE || '/' || RECAP_REMISE_FID FROM LANGUAGE WHERE CODE_LANG = 'DE'")).toString(),
        QStringLiteral("Rabatt/Treuerabatt"));
}

TEST_F(Langues, TheLanguageChoice)
{
    OnNextModal(QStringLiteral("FrmSelLangue"), [](QWidget* w) { ClickButton(w, "BtnValider"); });
    // The starting value is not empty, so the check below proves that accepting with no language
    // in the table overwrites it.
    QString code = QStringLiteral("??");
    EXPECT_TRUE(ChoisirLangue(code));
    EXPECT_EQ(code, QString());

    sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    OnNextModal(QStringLiteral("FrmSelLangue"), [](QWidget* w) { ClickButton(w, "BtnValider"); });
    EXPECT_TRUE(ChoisirLangue(code));
    EXPECT_EQ(code, QStringLiteral("EN"));
    // Cancelling is told by the return value; the code keeps what the previous call put there.
    OnNextModal(QStringLiteral("FrmSelLangue"), [](QWidget* w) { ClickButton(w, "BtnAnnuler"); });
    EXPECT_FALSE(ChoisirLangue(code));
    EXPECT_EQ(code, QStringLiteral("EN"));
}
