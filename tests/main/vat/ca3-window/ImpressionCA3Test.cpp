// The printed CA3 return from the preparation window's "Imprimer": the print choice, the preview
// and its PDF "Rapport récapitulatif TVA.pdf", read as a user's PDF tools read it.

#include "DeclaTVACA3Fixture.h"
#include "FDeclaTVACA3.h"
#include "ImpressionDeclaTVACA3.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "RegistreRempli.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>

using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

struct ImpressionCA3 : DeclaTVACA3Fixture {
    void SetUp() override
    {
        DeclaTVACA3Fixture::SetUp();
        DefinirEditionCA3PDF();
    }
    // A saved return of the first quarter with these boxes.
    void enregistree(const std::vector<std::pair<const char*, double>>& Cases)
    {
        ParametresSql colonnes{
            {QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), DebutT1.startOfDay()}, {QStringLiteral("DATE_FIN"), FinT1.startOfDay()}};
        for (const auto& [champ, montant] : Cases)
            colonnes.push_back({QString::fromLatin1(champ), montant});
        inserer(QStringLiteral("DECLARATION_TVA_CA3"), colonnes);
    }
    // "Imprimer" in the window, the preview chosen (in black and white or not); the PDF the
    // preview wrote, empty when none came.
    QString imprimer(bool NoirEtBlanc, bool Apercu = true)
    {
        // The preview writes its PDF in the colours of the PDF setting.
        ParamImp->SetPDFNoirEtBlanc(NoirEtBlanc);
        const QString chemin = Chemins->WChemResultat() + S("Rapport récapitulatif TVA.pdf");
        QFile::remove(chemin);
        OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
            OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* choix) {
                ClickButton(choix, QStringLiteral("RgChoixImpression1"));
                Control<QCheckBox>(choix, QStringLiteral("CbxNoirEtBlanc"))->setChecked(NoirEtBlanc);
                ClickButton(choix, QStringLiteral("BtnValider"));
            });
            if (Apercu)
                OnNextModal([](QWidget* apercu) {
                    ClickButton(apercu, QStringLiteral("BtnPdf"));
                    PressKey(apercu, Qt::Key_Escape);
                });
            ClickButton(fenetre, QStringLiteral("BtnImprimer"));
            fenetre->close();
        });
        PreparerDeclaTVACA3(nullptr, *md);
        return PdfVerifie(chemin);
    }
    // The pixels of the edition's accent colour, 7160075, on the first page.
    static int pixelsAccent(const QString& Pdf)
    {
        const QImage page = PdfImage(Pdf, 1);
        int pixels = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (std::abs(c.red() - 0x0B) < 6 && std::abs(c.green() - 0x41) < 6 && std::abs(c.blue() - 0x6D) < 6)
                    ++pixels;
            }
        return pixels;
    }
};

TEST_F(ImpressionCA3, ThePrintedReturnShowsItsPeriodItsBasisAndEachBoxInItsColumn)
{
    enregistree({{"CASE_09", 100}, {"CASE_09J", 12.50}, {"CASE_09A", 113}, {"CASE_32A", 1234.5}});
    preparer(1);
    const QString pdf = imprimer(true);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texte = PdfTexte(pdf);
    for (const char* attendu : {"Rapport récapitulatif déclaration TVA - CA3", "Atelier Lumière", "Régime de TVA : débit", "01/01/2025 au 31/03/2025",
             "Case 3B Achats de biens ou de prestations de services réalisés auprès d'un assujetti non étab"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu << "\n" << texte.toStdString();
    // The page total "/ 1": the text tool reads the narrow blank after the slash or not.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Page n°\\s+1\\s+/ ?1\\s*$"), QRegularExpression::MultilineOption)));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Case 09 Base hors taxe taux réduit 5,5%\\s+100,00\\s+12,50\\s+113,00"))));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Case 32 Total à payer \\(lignes 28 \\+ 29 - 30 \\+ 31 – AB\\)\\s+1 234,50"))));
    const std::vector<TMot> mots = PdfMots(pdf);
    const TMot ajustement = PdfMot(mots, QStringLiteral("Ajustement"));
    const TMot montant = PdfMot(mots, QStringLiteral("12,50"));
    EXPECT_NEAR(montant.Boite.right(), ajustement.Boite.right(), 2);
    EXPECT_EQ(pixelsAccent(pdf), 0);
}

TEST_F(ImpressionCA3, InColourTheHeadingsAndColumnHeaderTakeTheAccentAndTheBasisFollowsTheSetting)
{
    gestion(QStringLiteral("E"));
    enregistree({});
    preparer(1);
    const QString pdf = imprimer(false);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(PdfTexte(pdf).contains(S("Régime de TVA : encaissement")));
    EXPECT_GT(pixelsAccent(pdf), 500);
}

TEST_F(ImpressionCA3, AReturnNotSavedYetHasNothingToPrint)
{
    preparer(1);
    EXPECT_TRUE(imprimer(true, false).isEmpty());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune donnée à imprimer")});
}

} // namespace

namespace {

// The returns window reaches the CA3 windows through the registry the program fills at start.
struct RegistreCA3 : ImpressionCA3 {
    const TRegistreRempli registre;
};

TEST_F(RegistreCA3, TheReturnsWindowOpensThePreparationAndPrintsADeclaredReturnThroughTheRegistry)
{
    preparer(1);
    bool ouverte = false;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        ouverte = true;
        fenetre->close();
    });
    Fenetres::PreparerDeclaTVACA3(nullptr, *md);
    EXPECT_TRUE(ouverte);

    // A return with no boxes row has no report to print.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnValider")); });
    Fenetres::ImprimerRecapitulatifCA3(nullptr, *md, 1);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucun rapport de TVA à éditer")});
}

} // namespace
