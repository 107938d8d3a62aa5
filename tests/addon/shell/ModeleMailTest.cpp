// The mail-template window on the add-on's connection, driven as the user does: the two
// templates, their placeholder slots and copy switches, and what reaches MODELES_MAIL.

#include "ComplementFixture.h"
#include "FModeleMail.h"
#include "MModeleMail.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>

namespace {

// Opens the mail-template window on a known MODELES_MAIL row, acts on it through its buttons and
// editor, and compares the row before and after. SetUp fills these columns and keeps a copy in
// stocke, which tests use as the expected state and adjust for the change they make. Bodies are
// HTML, so they are compared by their visible text. Ouvrir runs the test's actions on the open
// window and tells whether it is still open afterwards.
const QStringList ColonnesModeles{QStringLiteral("AJOUTER_COPIE_DV"), QStringLiteral("DV_TEXTE"), QStringLiteral("FA_TEXTE"),
    QStringLiteral("BDC_TEXTE"), QStringLiteral("AC_TEXTE"), QStringLiteral("AV_TEXTE"), QStringLiteral("AA_TEXTE"), QStringLiteral("RELANCE_TEXTE"),
    QStringLiteral("AJOUTER_COPIE_AV"), QStringLiteral("AJOUTER_COPIE_RELANCE"), QStringLiteral("AJOUTER_COPIE_URSSAF"),
    QStringLiteral("MAIL_URSSAF_ERR_MAIL"), QStringLiteral("AJOUTER_COPIE_ATTESTATION"), QStringLiteral("MAIL_ATTESTATION_FISCALE")};

// The editor rewrites the HTML it is given, so two bodies with the same text can differ in markup;
// a round trip through QTextDocument leaves only what a reader sees.
QString TexteVu(const QString& Html)
{
    QTextDocument document;
    document.setHtml(Html);
    return document.toPlainText();
}

struct ModeleMail : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // statements below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Each body has its own text, so one written to the wrong column is noticed, and the flags
        // mix 'T' and 'F' so that a blanket overwrite shows too.
        sql(QStringLiteral(
            "UPDATE MODELES_MAIL SET AJOUTER_COPIE_DV = 'T', DV_TEXTE = '<p>devis</p>', FA_TEXTE = '<p>facture</p>', "
            "BDC_TEXTE = '<p>commande</p>', AC_TEXTE = '<p>acompte</p>', AV_TEXTE = '<p>avoir</p>', AA_TEXTE = '<p>avoir acompte</p>', "
            "RELANCE_TEXTE = '<p>relance</p>', AJOUTER_COPIE_AV = 'T', AJOUTER_COPIE_RELANCE = 'T', AJOUTER_COPIE_URSSAF = 'F', "
            "MAIL_URSSAF_ERR_MAIL = '<p>support</p>', AJOUTER_COPIE_ATTESTATION = 'F', MAIL_ATTESTATION_FISCALE = '<p>attestation</p>'"));
        stocke = Ligne();
    }

    // Reads the columns one by one into a map, which lets a test compare the whole row in a single
    // check.
    std::map<QString, QString> Ligne()
    {
        std::map<QString, QString> ligne;
        for (const QString& colonne : ColonnesModeles)
            ligne[colonne] = valeur(QStringLiteral("SELECT %1 FROM MODELES_MAIL").arg(colonne)).toString();
        return ligne;
    }

    bool Ouvrir(const std::function<void(TFrmModeleMail&)>& Action)
    {
        return ComplementFixture::Ouvrir<TFrmModeleMail>(QStringLiteral("FrmModeleMail"), Action);
    }

    std::map<QString, QString> stocke;
};

TEST_F(ModeleMail, SavingATemplateWritesItsBodyAndFlagAndLeavesTheTwelveOthers)
{
    struct Cas {
        const char* configurer;
        const char* switchCopie;
        const char* corps;
        const char* copie;
        QStringList mots;
    };
    const Cas cas[] = {
        {"BtnConfigurerUrssaf", "CbxCopieMailUrssaf", "MAIL_URSSAF_ERR_MAIL", "AJOUTER_COPIE_URSSAF",
            {"ID_URSSAF", "MAIL_EN_ERREUR", "NOM_NAISSANCE", "NOM_USAGE", "PRENOM", "DATE_NAISSANCE"}},
        {"BtnConfigurerAttestationFiscale", "CbxCopieMailAttestation", "MAIL_ATTESTATION_FISCALE", "AJOUTER_COPIE_ATTESTATION",
            {"CLIENT", "MON_NOM", "MON_PRENOM", "ANNEE", "MONTANT", "MONTANT_CESU_P"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.corps);
        // Brings the row back to what stocke holds, since the previous case saved its own body and
        // flag.
        sql(QStringLiteral("UPDATE MODELES_MAIL SET AJOUTER_COPIE_URSSAF = 'F', AJOUTER_COPIE_ATTESTATION = 'F', "
                           "MAIL_URSSAF_ERR_MAIL = '<p>support</p>', MAIL_ATTESTATION_FISCALE = '<p>attestation</p>'"));
        const bool ouverte = Ouvrir([&](TFrmModeleMail& w) {
            // The flag has just been set to 'F', so one click turns the copy on, and the label
            // next to the switch must become enabled.
            ClickButton(&w, QString::fromLatin1(c.switchCopie));
            EXPECT_TRUE(w.findChild<QWidget*>(QString::fromLatin1(c.switchCopie) == QLatin1String("CbxCopieMailUrssaf")
                                 ? QStringLiteral("LblCopieUrssaf")
                                 : QStringLiteral("LblCopieAttestation"))
                            ->isEnabled());
            ClickButton(&w, QString::fromLatin1(c.configurer));
            EXPECT_EQ(w.Pages->currentIndex(), TFrmModeleMail::PageConfiguration);
            // The same six slots serve both templates; their words change with the template being
            // configured.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(w.Slots[i]->text(), QLatin1Char('"') + c.mots[i] + QLatin1Char('"'));
            EXPECT_EQ(TexteVu(w.EdTexte->toHtml()), TexteVu(stocke[QString::fromLatin1(c.corps)]));
            // TypeText replaces the whole body, so this text and the word inserted by the slot are
            // gone after the next typing, and the saved body comes from that alone.
            TypeText(w.EdTexte, QStringLiteral("Bonjour "));
            w.Slots[0]->click();
            // A word typed by hand is the same placeholder as one inserted from its slot.
            TypeText(w.EdTexte, QStringLiteral("Bonjour ") + c.mots[0] + QStringLiteral(" et ") + c.mots[5]);
            w.ActSauvegarder->trigger();
        });
        EXPECT_TRUE(ouverte) << "saving leaves the window open";
        std::map<QString, QString> attendu = stocke;
        attendu[QString::fromLatin1(c.copie)] = QStringLiteral("T");
        const std::map<QString, QString> ligne = Ligne();
        EXPECT_EQ(TexteVu(ligne.at(QString::fromLatin1(c.corps))), QStringLiteral("Bonjour ") + c.mots[0] + QStringLiteral(" et ") + c.mots[5]);
        // The exact HTML depends on the editor, so once its text has been checked the stored body
        // is copied into the expected row. The comparison then covers the flag and the twelve
        // other columns.
        attendu[QString::fromLatin1(c.corps)] = ligne.at(QString::fromLatin1(c.corps));
        EXPECT_EQ(ligne, attendu);
        // Saving updates the existing row and must not add a second one.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM MODELES_MAIL")).toInt(), 1);
    }
}

TEST_F(ModeleMail, ASlotInsertsItsWordAtTheCaret)
{
    Ouvrir([&](TFrmModeleMail& w) {
        // In the active window, as the user's: a click then moves the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ClickButton(&w, QStringLiteral("BtnConfigurerAttestationFiscale"));
        // Two spaces on purpose: position 5 falls between them, so the inserted word ends up with
        // one space on each side.
        TypeText(w.EdTexte, QStringLiteral("Cher  client"));
        QTextCursor curseur = w.EdTexte->textCursor();
        curseur.setPosition(5);
        w.EdTexte->setTextCursor(curseur);
        ClickButton(&w, QStringLiteral("LblMonNom"));
        EXPECT_EQ(w.EdTexte->toPlainText(), QStringLiteral("Cher MON_NOM client"));
        EXPECT_EQ(w.Modele(), QStringLiteral("AF"));
    });
}

TEST_F(ModeleMail, FermerLosesTheEditAndRetourSavesBeforeTheList)
{
    struct Cas {
        const char* sortie;
        bool enregistre;
    };
    // Both exits follow the same edits, so the only thing that can explain a different result is
    // the way out.
    for (const Cas& c : {Cas{"FERMER", false}, Cas{"Retour", true}}) {
        SCOPED_TRACE(c.sortie);
        sql(QStringLiteral("UPDATE MODELES_MAIL SET AJOUTER_COPIE_URSSAF = 'F', MAIL_URSSAF_ERR_MAIL = '<p>support</p>'"));
        Ouvrir([&](TFrmModeleMail& w) {
            // The switch is changed before the template is opened, so a flag and a body are both
            // waiting when the window is left.
            ClickButton(&w, QStringLiteral("CbxCopieMailUrssaf"));
            ClickButton(&w, QStringLiteral("BtnConfigurerUrssaf"));
            TypeText(w.EdTexte, QStringLiteral("Nouveau texte"));
            if (c.enregistre) {
                ClickButton(&w, QStringLiteral("BtnRetourListe"));
                EXPECT_EQ(w.Pages->currentIndex(), TFrmModeleMail::PageListe);
            } else
                w.ActFermer->trigger();
        });
        // Flag and body share one fate: both are stored by the return to the list, and both are
        // dropped by closing.
        EXPECT_EQ(valeur(QStringLiteral("SELECT AJOUTER_COPIE_URSSAF FROM MODELES_MAIL")).toString(), c.enregistre ? "T" : "F");
        EXPECT_EQ(TexteVu(valeur(QStringLiteral("SELECT MAIL_URSSAF_ERR_MAIL FROM MODELES_MAIL")).toString()),
            c.enregistre ? QStringLiteral("Nouveau texte") : QStringLiteral("support"));
    }
}

TEST_F(ModeleMail, EnterAndEscapeDoNothingAndAnnulerAsksFirst)
{
    const bool ouverte = Ouvrir([&](TFrmModeleMail& w) {
        ClickButton(&w, QStringLiteral("CbxCopieMailAttestation"));
        PressKey(&w, Qt::Key_Escape);
        PressKey(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        // The first answer refuses the cancellation: the window stays and the dataset remains in
        // edit, with the change still pending. The second accepts it.
        messages.answer(false);
        w.ActAnnuler->trigger();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Module->TblModelesMail.State(), dsEdit);
        messages.answer(true);
        w.ActAnnuler->trigger();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(ouverte);
    // One question for each cancellation; Escape and Return asked nothing.
    EXPECT_EQ(messages.calls().size(), 2u);
    // The switch clicked at the start was never written.
    EXPECT_EQ(Ligne(), stocke);
}

TEST_F(ModeleMail, OnAnEmptyTableTheFirstChangeInsertsTheRow)
{
    // With no row to edit, the click on the switch has to start an insertion.
    sql(QStringLiteral("DELETE FROM MODELES_MAIL"));
    Ouvrir([&](TFrmModeleMail& w) {
        ClickButton(&w, QStringLiteral("CbxCopieMailAttestation"));
        w.ActSauvegarder->trigger();
    });
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM MODELES_MAIL")).toInt(), 1);
    // In SQL a null makes the whole concatenation null, so "TFF" also proves that the flags left
    // untouched were stored as 'F'.
    EXPECT_EQ(valeur(QStringLiteral("SELECT AJOUTER_COPIE_ATTESTATION || AJOUTER_COPIE_URSSAF || AJOUTER_COPIE_DV FROM MODELES_MAIL")).toString(),
        QStringLiteral("TFF"));
}

} // namespace
