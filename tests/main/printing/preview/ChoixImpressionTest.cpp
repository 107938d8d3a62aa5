/*
 * Checks the dialog that asks how to print: what the settings preselect, which boxes each entry
 * function shows, and what comes back through the reference arguments. A handler queued with
 * OnNextModal plays the user, then the entry function is called and its answers are compared. Mode
 * 0 is direct printing and mode 1 the preview. The last tests follow the printer chosen in the
 * dialog, which is kept outside it and therefore restored after each test.
 */
#include "FImpAper.h"
#include "ImpressionQt.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "RapportSimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>

namespace {

struct ChoixImpressionTest : ParametersFixture {
    void TearDown() override
    {
        // The printer tests leave the output on a file under the test's own folder, which must not
        // carry over to the next test.
        RetablirImprimanteParDefaut();
        ParametersFixture::TearDown();
    }

    // QAbstractButton is the common base of radio buttons and check boxes, so one helper reads
    // both.
    static bool coche(QWidget* fiche, const char* nom) { return Control<QAbstractButton>(fiche, QLatin1String(nom))->isChecked(); }
    // isHidden() tells whether the control itself was hidden, whereas isVisible() would also
    // depend on its parents being shown.
    static bool montre(QWidget* fiche, const char* nom) { return !Control<QWidget>(fiche, QLatin1String(nom))->isHidden(); }
};

TEST_F(ChoixImpressionTest, EmptySettingsOpenOnThePreviewWithTheBoxesUnchecked)
{
    // The precondition of the test: with no stored row, what the dialog shows can only be its
    // defaults.
    ASSERT_EQ(valeur(QStringLiteral("Select Count(*) From IMPRESSION")).toInt(), 0);
    OnNextModal([](QWidget* fiche) {
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Choix de l'impression"));
        EXPECT_TRUE(coche(fiche, "RgChoixImpression1"));
        EXPECT_FALSE(coche(fiche, "CbxEnvoiMail"));
        EXPECT_FALSE(coche(fiche, "CbxNoirEtBlanc"));
        EXPECT_TRUE(montre(fiche, "CbxEnvoiMail"));
        EXPECT_FALSE(montre(fiche, "CbxDuplicata"));
        ClickButton(fiche, QStringLiteral("BtnValider"));
    });
    // 7 is no mode of the dialog and both flags start opposite to the answer expected, so a call
    // that wrote nothing back would fail.
    int mode = 7;
    bool mail = true, noirEtBlanc = true;
    ASSERT_TRUE(ChoixImpressionMail(mode, mail, noirEtBlanc));
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(mail);
    EXPECT_FALSE(noirEtBlanc);
}

// Every caption of the dialog holding an "&" shows it as written.
TEST_F(ChoixImpressionTest, TheBlackAndWhiteBoxShowsItsAmpersand)
{
    QStringList lus;
    // In a Qt caption a single "&" marks the shortcut letter and is not drawn; it has to be
    // doubled to be seen. The list is filled while the dialog is open and compared after it has
    // closed.
    OnNextModal([&lus](QWidget* fiche) {
        lus = AmpersandsRead(fiche);
        ClickButton(fiche, QStringLiteral("BtnValider"));
    });
    int mode = 0;
    bool mail = false, noirEtBlanc = false;
    ChoixImpressionMail(mode, mail, noirEtBlanc);
    EXPECT_EQ(lus, QStringList{QStringLiteral("Imprimer en noir & blanc")});
}

TEST_F(ChoixImpressionTest, OnlyAnUpperCaseIPreselectsDirectPrinting)
{
    // Lower case, another letter and an empty setting all fall back on the preview, mode 1.
    for (const auto& [valeur, attendu] : {std::pair{"I", 0}, std::pair{"i", 1}, std::pair{"P", 1}, std::pair{"", 1}}) {
        SCOPED_TRACE(valeur);
        ParamImp->SetImpValDef(QLatin1String(valeur));
        // Validates without touching anything, so the mode returned is the one preselected. The
        // handler serves one dialog, hence a new one in each round.
        OnNextModal([](QWidget* fiche) { ClickButton(fiche, QStringLiteral("BtnValider")); });
        int mode = 7;
        bool noirEtBlanc = true;
        ASSERT_TRUE(ChoixImpression(mode, noirEtBlanc));
        EXPECT_EQ(mode, attendu);
    }
}

TEST_F(ChoixImpressionTest, TheAnswersAreTheBoxesAsTheUserLeftThem)
{
    // These two settings check their boxes at opening. The duplicate box has no setting here and
    // starts unchecked.
    ParamImp->SetImpEnvoiMail(true);
    ParamImp->SetImpNoirEtBlanc(true);
    OnNextModal([](QWidget* fiche) {
        EXPECT_TRUE(coche(fiche, "CbxEnvoiMail"));
        EXPECT_TRUE(coche(fiche, "CbxNoirEtBlanc"));
        EXPECT_FALSE(coche(fiche, "CbxDuplicata"));
        for (const char* nom : {"CbxEnvoiMail", "CbxDuplicata", "CbxNoirEtBlanc"})
            EXPECT_TRUE(montre(fiche, nom)) << nom;
        // The clicks choose direct printing, uncheck the mail box and check the duplicate box.
        // Black and white is left alone, so its true answer comes from the setting.
        ClickButton(fiche, QStringLiteral("RgChoixImpression0"));
        ClickButton(fiche, QStringLiteral("CbxEnvoiMail"));
        ClickButton(fiche, QStringLiteral("CbxDuplicata"));
        // Enter validates whichever control has the focus.
        Control<QWidget>(fiche, QStringLiteral("BtnAnnuler"))->setFocus();
        PressKey(fiche, Qt::Key_Return);
    });
    int mode = 7;
    bool mail = true, duplicata = false, noirEtBlanc = false;
    ASSERT_TRUE(ChoixImpressionDuplicata(mode, mail, duplicata, noirEtBlanc));
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(mail);
    EXPECT_TRUE(duplicata);
    EXPECT_TRUE(noirEtBlanc);
}

TEST_F(ChoixImpressionTest, ThePlainChoiceOffersNeitherMailNorDuplicate)
{
    // The mail setting is on, which shows that this entry hides the box whatever the setting says.
    ParamImp->SetImpEnvoiMail(true);
    OnNextModal([](QWidget* fiche) {
        EXPECT_FALSE(montre(fiche, "CbxEnvoiMail"));
        EXPECT_FALSE(montre(fiche, "CbxDuplicata"));
        EXPECT_TRUE(montre(fiche, "CbxNoirEtBlanc"));
        ClickButton(fiche, QStringLiteral("BtnValider"));
    });
    int mode = 7;
    bool noirEtBlanc = true;
    ASSERT_TRUE(ChoixImpression(mode, noirEtBlanc));
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(noirEtBlanc);
}

TEST_F(ChoixImpressionTest, EscapeTheCloseBoxAndCancelLeaveTheCallersValues)
{
    // With these settings the dialog would answer mode 0 and black and white, while the caller
    // holds 7 and false: any value written in spite of the cancel would show.
    ParamImp->SetImpValDef(QStringLiteral("I"));
    ParamImp->SetImpNoirEtBlanc(true);
    const std::pair<const char*, ModalAction> sorties[] = {
        {"Escape", [](QWidget* fiche) { PressKey(fiche, Qt::Key_Escape); }},
        {"close box", [](QWidget* fiche) { fiche->close(); }},
        {"Annuler", [](QWidget* fiche) { ClickButton(fiche, QStringLiteral("BtnAnnuler")); }},
    };
    // The variables are declared inside the loop, so each way out starts from the same values and
    // cannot hide a change made by the one before.
    for (const auto& [nom, sortie] : sorties) {
        SCOPED_TRACE(nom);
        OnNextModal(sortie);
        int mode = 7;
        bool mail = true, duplicata = true, noirEtBlanc = false;
        EXPECT_FALSE(ChoixImpressionDuplicata(mode, mail, duplicata, noirEtBlanc));
        EXPECT_EQ(mode, 7);
        EXPECT_TRUE(mail);
        EXPECT_TRUE(duplicata);
        EXPECT_FALSE(noirEtBlanc);
    }
}

TEST_F(ChoixImpressionTest, OpeningTheDialogPutsTheDefaultPrinterBack)
{
    const QString fichier = home.path() + QStringLiteral("/ailleurs.pdf");
    ImprimanteCourante().setOutputFileName(fichier);
    // While output goes to a file, the path of that file serves as the name of the current
    // printer.
    ASSERT_EQ(NomImprimanteCourante(), fichier);
    OnNextModal([](QWidget* fiche) {
        EXPECT_EQ(Control<QLabel>(fiche, QStringLiteral("Label5"))->text(), QStringLiteral("Imprimante sélectionnée : "));
        EXPECT_EQ(Control<QLabel>(fiche, QStringLiteral("LblImpDefaut"))->text(), NomImprimanteCourante());
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
    });
    int mode = 0;
    bool noirEtBlanc = false;
    ChoixImpression(mode, noirEtBlanc);
    // The dialog was cancelled, yet the file is gone: the reset happens on opening and does not
    // depend on the answer.
    EXPECT_TRUE(ImprimanteCourante().outputFileName().isEmpty());
    // A newly built QPrinter takes the system's default printer, which makes it the reference
    // here.
    EXPECT_EQ(ImprimanteCourante().printerName(), QPrinter().printerName());
}

TEST_F(ChoixImpressionTest, ThePrinterChosenTakesThePrintsUntilTheDialogOpensAgain)
{
    const QString imprimanteB = home.path() + QStringLiteral("/imprimante B.pdf");
    // Three dialogs in all: this handler answers the print choice and, from inside it, queues one
    // handler for each of the two system dialogs its button opens.
    OnNextModal([&](QWidget* fiche) {
        // The system dialog cancelled changes nothing.
        OnNextModal([](QWidget* systeme) { qobject_cast<QDialog*>(systeme)->reject(); });
        ClickButton(fiche, QStringLiteral("BtnChoixImprimante"));
        // After the cancelled system dialog the label must still agree with the current printer.
        const QString defaut = Control<QLabel>(fiche, QStringLiteral("LblImpDefaut"))->text();
        EXPECT_EQ(defaut, NomImprimanteCourante());
        // On Qt's own print dialog, the file name typed becomes the printer's output, and the
        // label then shows that path.
        OnNextModal([&](QWidget* systeme) {
            auto* sortie = Control<QLineEdit>(systeme, QStringLiteral("filename"));
            if (sortie == nullptr)
                return;
            sortie->setText(imprimanteB);
            qobject_cast<QDialog*>(systeme)->accept();
        });
        ClickButton(fiche, QStringLiteral("BtnChoixImprimante"));
        EXPECT_EQ(Control<QLabel>(fiche, QStringLiteral("LblImpDefaut"))->text(), imprimanteB);
        ClickButton(fiche, QStringLiteral("BtnValider"));
    });
    int mode = 1;
    bool noirEtBlanc = false;
    ASSERT_TRUE(ChoixImpression(mode, noirEtBlanc));

    RapportSimple rapport(QStringLiteral("Essai"), QStringLiteral("Imprimé sur B"));
    // The choice must outlast the dialog: this print comes after it has closed and names no
    // printer.
    ImprimerDirect(rapport.Rapport);
    EXPECT_TRUE(PdfTexte(PdfVerifie(imprimanteB)).contains(QStringLiteral("Imprimé sur B")));

    OnNextModal([&](QWidget* fiche) {
        EXPECT_NE(Control<QLabel>(fiche, QStringLiteral("LblImpDefaut"))->text(), imprimanteB);
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
    });
    // Opening the dialog again drops the chosen printer, even though the dialog is then cancelled.
    ChoixImpression(mode, noirEtBlanc);
    EXPECT_NE(NomImprimanteCourante(), imprimanteB);
}

} // namespace
