/*
 * Exports documents through the preview window's PDF button and checks the file written, the
 * message shown and the printer used. A test enters a document with the fixture, opens it for
 * printing, previews its report and reads the file back from the folder set in the settings. The
 * answer to the preview window is registered before the preview starts, since the call comes back
 * once that window is closed. A second fixture adds a stand-alone program that plays the system's
 * printer list, with the settings that name a PDF printer.
 */
#include "AppSettings.h"
#include "AttenteEnregistree.h"
#include "EditionFixture.h"
#include "FEFacturesAE2_TVA.h"
#include "FEdition.h"
#include "Globales.h"
#include "ImpressionQt.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"
#include "ProgrammeFactice.h"
#include "RapportSimple.h"
#include "RoutePDFVente.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

struct RoutePDF : Edition {
    static inline const QString Septieme = QStringLiteral("FA-2024-0007");

    void SetUp() override
    {
        Edition::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this test the
        // lines below would use settings that may not exist.
        if (HasFatalFailure())
            return;
        // Both folders end in a slash because the expected paths are plain concatenations, such as
        // dossier + Septieme + ".pdf".
        dossier = home.path() + QStringLiteral("/Vuvovuda/");
        resultats = home.path() + QStringLiteral("/Résultats/");
        Chemins->SetChemFacture(dossier);
        Chemins->SetChemResultat(resultats);
    }
    void TearDown() override
    {
        // One test redirects the current printer to a file; the default comes back here so that
        // later tests don't print into it.
        RetablirImprimanteParDefaut();
        Edition::TearDown();
    }

    // The invoice of that date, open for printing as the print button leaves it.
    void septieme(const QDate& Date = QDate(2024, 3, 15))
    {
        // A valid date with an invalid QTime gives midnight, so DF_DATE carries the day alone.
        facture(Septieme, QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("DF_DATE"), QDateTime(Date, QTime())}});
        ouvrirPourImpression(Septieme);
    }

    // The report previewed; the user clicks "Exporter au format PDF" (when it is enabled) and
    // closes the window. Whether the button was enabled.
    bool exporter(const TQuickRep& Rapport)
    {
        bool actif = false;
        // The handler writes to a local by reference, which holds because it runs inside
        // Previsualiser below.
        OnNextModal([&](QWidget* fenetre) {
            actif = Control<QWidget>(fenetre, QStringLiteral("BtnPdf"))->isEnabled();
            if (actif)
                ClickButton(fenetre, QStringLiteral("BtnPdf"));
            // Escape is sent whether or not the button was enabled; otherwise a disabled button
            // would leave the preview open and the test waiting.
            PressKey(fenetre, Qt::Key_Escape);
        });
        Previsualiser(const_cast<TQuickRep&>(Rapport));
        return actif;
    }
    bool exporterDocument()
    {
        auto e = membre<TFrmEFactureAE2_TVA>();
        return exporter(e->QRFactDev);
    }

    void fichier(const QString& Chemin, const QByteArray& Contenu = "ancien")
    {
        // The parent folders are created first, since opening a file for writing doesn't create
        // them. The default content is a marker that shows later whether the file was overwritten.
        QDir().mkpath(QFileInfo(Chemin).path());
        QFile f(Chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
    }
    static QByteArray contenu(const QString& Chemin)
    {
        QFile f(Chemin);
        // A file that is absent or can't be opened gives an empty array, so comparing with
        // "ancien" also proves that the file is still there.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList infos() const { return messages.textsOf(ScriptedMessages::Kind::Info); }
    static QString genere(const QString& Chemin) { return QStringLiteral("La génération du fichier ") + Chemin + QStringLiteral(" a été effectué"); }

    QString dossier, resultats;
};

TEST_F(RoutePDF, ANewFileTakesTheFirstFreeNameUnlessOverwritingIsOn)
{
    // The plain name and (1) are taken, so the export must settle on FA-2024-0007(2).pdf and leave
    // the plain file with its old content.
    septieme();
    fichier(dossier + Septieme + QStringLiteral(".pdf"));
    fichier(dossier + Septieme + QStringLiteral("(1).pdf"));
    ParamGeneraux->SetReplaceFichier(false);
    ASSERT_TRUE(exporterDocument());
    const QString deuxieme = dossier + Septieme + QStringLiteral("(2).pdf");
    EXPECT_EQ(infos(), QStringList{genere(deuxieme)});
    EXPECT_TRUE(PdfTexte(PdfVerifie(deuxieme)).contains(Septieme));
    EXPECT_EQ(contenu(dossier + Septieme + QStringLiteral(".pdf")), "ancien");

    messages.clear();
    // With overwriting on, the plain name is reused although three files now exist, and no (3)
    // appears.
    ParamGeneraux->SetReplaceFichier(true);
    ASSERT_TRUE(exporterDocument());
    EXPECT_EQ(infos(), QStringList{genere(dossier + Septieme + QStringLiteral(".pdf"))});
    EXPECT_TRUE(PdfTexte(PdfVerifie(dossier + Septieme + QStringLiteral(".pdf"))).contains(Septieme));
    EXPECT_FALSE(QFile::exists(dossier + Septieme + QStringLiteral("(3).pdf")));
}

TEST_F(RoutePDF, TheVatMemberStartsOnTheDayTheCompanyBecameLiable)
{
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2024, 7, 1), QTime()));
    const struct {
        const char* numero;
        // The company is liable from 1 July 2024: an invoice of 30 June falls outside and one of 1
        // July inside, so the first day counts.
        QDate date;
        bool avecTVA;
    } cas[] = {{"FA-2024-0007", QDate(2024, 6, 30), false}, {"FA-2024-0008", QDate(2024, 7, 1), true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        const QString numero = QLatin1String(c.numero);
        facture(numero, QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("DF_DATE"), QDateTime(c.date, QTime())}});
        ouvrirPourImpression(numero);
        ASSERT_TRUE(exporterDocument());
        // Only the VAT member prints the customer's intra-community VAT number.
        EXPECT_EQ(PdfTexte(PdfVerifie(dossier + numero + QStringLiteral(".pdf"))).contains(QStringLiteral("FR12345678901")), c.avecTVA);
    }
}

TEST_F(RoutePDF, GroupedActivitiesExportThroughTheGroupedLayouts)
{
    septieme();
    // The three exports share one path. Without overwriting, the second would go to a numbered
    // name and the check would read the first file again.
    ParamGeneraux->SetReplaceFichier(true);
    ParamGeneraux->SetSousTotFact(true);
    const QString fichier = dossier + Septieme + QStringLiteral(".pdf");
    // Sub-totals are switched on for the three activities, so the difference between 5 and the
    // pair 6 and 66 comes from the activity alone.
    for (const auto& [activite, regroupe] : {std::pair{5, false}, std::pair{6, true}, std::pair{66, true}}) {
        SCOPED_TRACE(activite);
        Entreprise->SetActivite(activite);
        ASSERT_TRUE(exporterDocument());
        // Only the grouped layouts close a group of lines on its sub-total.
        EXPECT_EQ(PdfTexte(PdfVerifie(fichier)).contains(QStringLiteral("Sous-Total prestations de services")), regroupe);
    }
}

TEST_F(RoutePDF, ACreditNoteIsExportedIntoItsFolderByItsOwnLayout)
{
    const QString avoirs = home.path() + QStringLiteral("/Avoirs/");
    // The credit note's folder differs from the invoice folder set by the fixture, so finding the
    // file here shows that the document kind chose the folder.
    Chemins->SetChemAvoir(avoirs);
    facture(QStringLiteral("AV-2024-0001"), QStringLiteral("AV"), {{1, 100, 120}});
    ouvrirPourImpression(QStringLiteral("AV-2024-0001"), QStringLiteral("AV"));
    ASSERT_TRUE(exporterDocument());
    EXPECT_TRUE(PdfTexte(PdfVerifie(avoirs + QStringLiteral("AV-2024-0001.pdf"))).contains(QStringLiteral("AV-2024-0001")));
}

TEST_F(RoutePDF, AReportTheRouteDoesNotKnowIsExportedAsShownUnderItsTitle)
{
    septieme();
    // Three ways to miss the sales route: a kind it doesn't file, an invoice kind with a title
    // that isn't the open document's number, and no sales module at all.
    const struct {
        const char* type;
        const char* titre;
        bool moduleVentes;
    } cas[] = {{"CO", "CO-2024-0001", true}, {"FA", "CA par article 2024/03", true}, {"FA", "CA par article", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        TypeDFCourant = QLatin1String(c.type);
        // The constructor ends with the pass counter at 0, so the count checked below covers the
        // preview and the export only.
        RapportSimple r(QString::fromUtf8(c.titre));
        messages.clear();
        MdFactures = c.moduleVentes ? md.get() : nullptr;
        ASSERT_TRUE(exporter(r.Rapport));
        // A slash in the title would read as a folder separator, so "CA par article 2024/03" is
        // expected as "CA par article 2024-03.pdf".
        const QString attendu = resultats + QString::fromUtf8(c.titre).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf");
        EXPECT_EQ(infos(), QStringList{genere(attendu)});
        EXPECT_TRUE(PdfTexte(PdfVerifie(attendu)).contains(QStringLiteral("Chiffre d'affaires par article")));
        // The pages shown, not a new pass.
        EXPECT_EQ(r.Passes, 2);
    }
    // The last case left the module pointer null; it is set again for what runs after the loop.
    MdFactures = md.get();
}

TEST_F(RoutePDF, OnlyTheFiledSalesKindsTakeTheirModulesDocument)
{
    // The callback supplies no document, and it is the same for both loops, so the kind alone
    // decides the result.
    const TDocumentCourant aucun = [] { return std::optional<TDocumentVente>(); };
    for (const char* type : {"FA", "DV", "BC", "AV", "AC", "AA"})
        EXPECT_TRUE(DefinirDocumentVente(QLatin1String(type), aucun)) << type;
    for (const char* type : {"CO", "XX", ""})
        EXPECT_FALSE(DefinirDocumentVente(QLatin1String(type), aucun)) << type;
}

TEST_F(RoutePDF, AFailedWriteIsReportedWithThePathAndLeavesNoFile)
{
    septieme();
    // A plain file stands where the folder should be, so nothing can be created below it and the
    // write must fail.
    fichier(home.path() + QStringLiteral("/occupe"));
    Chemins->SetChemFacture(home.path() + QStringLiteral("/occupe/"));
    // True here only means that the button was enabled; the failure shows in the messages.
    ASSERT_TRUE(exporterDocument());
    EXPECT_TRUE(infos().isEmpty());
    const QStringList erreurs = messages.textsOf(ScriptedMessages::Kind::Erreur);
    // The size is asserted before the first element is read. Only the start of the text is
    // compared, because the reason after the colon comes from the system.
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].startsWith(
        QStringLiteral("La génération du fichier ") + home.path() + QStringLiteral("/occupe/") + Septieme + QStringLiteral(".pdf a échoué : ")))
        << erreurs[0].toStdString();
    EXPECT_EQ(contenu(home.path() + QStringLiteral("/occupe")), "ancien");
}

struct ImprimantePDF : RoutePDF {
    void SetUp() override
    {
        RoutePDF::SetUp();
        // The setting holds the path of the program that lists the printers, so the tests decide
        // which ones are installed.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeListeImprimantes"), lpstat.chemin());
        ParamEdt->SetImprimantePDF(QStringLiteral("PDF Brenvo"));
        ParamEdt->SetUtilImpPDF(true);
    }
    // The doubled backslash reaches the shell as \n, so printf writes one printer name per line.
    ProgrammeFactice lpstat{QStringLiteral("printf 'Bureau\\npdf brenvo\\n'")};
};

TEST_F(ImprimantePDF, APrinterNamedInAnotherCaseIsNotThePdfPrinter)
{
    septieme();
    ASSERT_TRUE(exporterDocument());
    // The list was really asked, so the ordinary export below comes from the comparison of names,
    // not from a skipped search.
    EXPECT_TRUE(lpstat.lance());
    EXPECT_EQ(infos(), QStringList{genere(dossier + Septieme + QStringLiteral(".pdf"))});
}

TEST_F(ImprimantePDF, TheInstalledPdfPrinterPrintsTheDocumentItself)
{
    const ProgrammeFactice exacte(QStringLiteral("printf 'Bureau\\nPDF Brenvo\\n'"));
    // This replaces the program set by the fixture and must precede the export, which looks the
    // printers up.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeListeImprimantes"), exacte.chemin());
    septieme();
    // Without a print system here, the current printer writes the file as the driver would.
    const QString pilote = home.path() + QStringLiteral("/pilote.pdf");
    ImprimanteCourante().setOutputFileName(pilote);
    AttenteEnregistree attente;
    auto e = membre<TFrmEFactureAE2_TVA>();
    OnNextModal([&](QWidget* fenetre) {
        ClickButton(fenetre, QStringLiteral("BtnPdf"));
        PressKey(fenetre, Qt::Key_Escape);
    });
    Previsualiser(e->QRFactDev);
    // No message and no file in the invoice folder: the export left the writing to the printer.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(QFile::exists(dossier + Septieme + QStringLiteral(".pdf")));
    EXPECT_TRUE(attente.textes.contains(QStringLiteral("Veuillez patienter quelques instants... impression du fichier PDF ")));
    EXPECT_TRUE(PdfTexte(PdfVerifie(pilote)).contains(Septieme));
}

TEST_F(ImprimantePDF, WithoutUsingAPdfPrinterThePrinterListIsNotAsked)
{
    ParamEdt->SetUtilImpPDF(false);
    // The name now matches the listed one exactly, so only the switched-off setting can explain
    // that the PDF printer isn't used.
    ParamEdt->SetImprimantePDF(QStringLiteral("pdf brenvo"));
    septieme();
    ASSERT_TRUE(exporterDocument());
    EXPECT_FALSE(lpstat.lance());
    EXPECT_EQ(infos(), QStringList{genere(dossier + Septieme + QStringLiteral(".pdf"))});
}

} // namespace
