// The printed deposit notice from the list's "Rapport récapitulatif": the print choice, the
// preview and its PDF "Déclaration Acompte TVA.pdf", read as a user's PDF tools read it.

#include "FenetresAcompteFixture.h"
#include "ImpressionDeclaTVA_ACPT.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>

using donnees::S;

namespace {

// Prints a deposit notice through the windows and checks the text of the resulting PDF. The setup
// selects the PDF edition once the base fixture is ready. The helper enters and declares a
// deposit, sets its box 04, goes through the print choice and the preview, and returns the path of
// the checked file. The tests stop on an empty path before extracting any text.
struct ImpressionAcompte : FenetresAcompteFixture {
    void SetUp() override
    {
        FenetresAcompteFixture::SetUp();
        DefinirEditionCA12APDF();
    }
    // A July 2025 deposit of 1 000 declared, its box 04 as given, printed to the preview's PDF.
    QString imprimer(bool Suspension)
    {
        messages.answer(true);
        QString chemin;
        liste([&](QWidget* Liste) {
            preparer(Liste, QStringLiteral("07/2025"), [](QWidget* Saisie) {
                TypeText(Saisie, QStringLiteral("EdCase01"), QStringLiteral("1000"), AfterTyping::Leave);
                declarer(Saisie, QStringLiteral("10/07/2025"));
            });
            // Box 04 is set in the table after the declaration, because ticking it in the entry
            // window would reset box 01 to 0 and the notice could no longer show 1 000,00 beside
            // the mark. The update has no condition: there is one deposit.
            sql(QStringLiteral("UPDATE DECLARATION_TVA_CA12_A SET CASE_04 = :C"), {{QStringLiteral("C"), Suspension ? "T" : "F"}});
            chemin = Chemins->WChemResultat() + S("Déclaration Acompte TVA.pdf");
            // Removes a file left by an earlier print, which could otherwise pass for this one.
            QFile::remove(chemin);
            // The two modal steps are set up in the order the windows appear, the print choice
            // first and then the preview.
            OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* Choix) {
                ClickButton(Choix, QStringLiteral("RgChoixImpression1"));
                Control<QCheckBox>(Choix, QStringLiteral("CbxNoirEtBlanc"))->setChecked(true);
                ClickButton(Choix, QStringLiteral("BtnValider"));
            });
            OnNextModal([](QWidget* Apercu) {
                ClickButton(Apercu, QStringLiteral("BtnPdf"));
                PressKey(Apercu, Qt::Key_Escape);
            });
            ClickButton(Liste, QStringLiteral("BtnRecapitulatif"));
        });
        return PdfVerifie(chemin);
    }
};

TEST_F(ImpressionAcompte, TheNoticeShowsItsTitleItsPeriodItsBoxesAndTheSuspensionMark)
{
    const QString pdf = imprimer(true);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texte = PdfTexte(pdf);
    for (const char* attendu :
        {"DECLARATION D'AVIS D'ACOMPTE DE TVA", "Acompte du mois de juillet 2025 pour la période du 1 janvier 2025 au 30 juin 2025", "Atelier Durand",
            "Régime de TVA : débit", "NOTICE", "LIGNE 05 et 06"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu << "\n" << texte.toStdString();
    // The label and its amount sit in separate columns, so the extracted text may hold any run of
    // blanks between them.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Case 01 - Indiquer le montant de l’acompte attendu ou modulé\\s+1 000,00"))));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Case 04 - Je demande la suspension de l’acompte restant à courir\\s+X"))));
    // The multiline option lets the end anchor match at the end of the page number's line instead
    // of only at the end of the text.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Page n°\\s+1\\s+/ ?1\\s*$"), QRegularExpression::MultilineOption)));
}

TEST_F(ImpressionAcompte, AnUnsuspendedDepositPrintsNoMarkForBox04)
{
    const QString pdf = imprimer(false);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(PdfTexte(pdf).contains(QRegularExpression(S("restant à courir\\s+X"))));
}

} // namespace
