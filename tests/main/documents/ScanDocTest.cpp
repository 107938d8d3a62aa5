// The scanner window on SANE's test backend: the name of the PDF, the page it writes, the row it
// files for its owner, the question on an existing file, and the window before a scanner is chosen.
#include "DocumentsFixture.h"
#include "FScanDoc.h"
#include "MScanDoc.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "SaneTest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

struct ScanDoc : DocumentsFixture {
    TSaneTest sane;
    std::unique_ptr<TFrmScanDoc> fenetre;

    void SetUp() override
    {
        DocumentsFixture::SetUp();
        typeDocument(QStringLiteral("Contrats"));
        // These are the settings the window starts from: the tests find 50 in SpinDPI and grey in
        // CbxIntent.
        sql(QStringLiteral("INSERT INTO PARAM_SCAN (DPI, INTENT, SCAN_AREA) VALUES (50, 1, 0)"));
    }
    void TearDown() override
    {
        // The window is destroyed before the company closes and before the sane member goes.
        fenetre.reset();
        DocumentsFixture::TearDown();
    }
    void ouvrir(const TProprietaireDocument& Proprietaire)
    {
        // A second call in the same test replaces the window, and the former one is destroyed once
        // the new one is built.
        fenetre = std::make_unique<TFrmScanDoc>(nullptr, QString(), Proprietaire);
        fenetre->show();
    }
    // The scanner, the type, the name, the file name typed and the folder chosen.
    void remplir(const QString& Fichier, const QString& Dossier)
    {
        // The scanner comes first, because the other controls stay disabled until one is chosen.
        fenetre->CbxScanner->setCurrentIndex(fenetre->CbxScanner->findText(QStringLiteral("test:0")));
        ChooseText(fenetre->CbxTypeDoc, QStringLiteral("Contrats"));
        TypeText(fenetre->EdLibelle, QStringLiteral("Contrat signé"), AfterTyping::Leave);
        TypeText(fenetre->EdFichier, Fichier, AfterTyping::Leave);
        // The dialog picks a folder, so the folder is both the place shown and the item selected.
        // It must exist at that moment.
        OnNextModal([Dossier](QWidget* f) {
            auto* d = qobject_cast<QFileDialog*>(f);
            ASSERT_NE(d, nullptr);
            d->setDirectory(Dossier);
            d->selectFile(Dossier);
            static_cast<QDialog*>(d)->accept();
        });
        QTest::mouseClick(fenetre->BtnRepertoire, Qt::LeftButton);
        ExpectModalStepsDone();
    }
    void numeriser() { QTest::mouseClick(fenetre->BtnNumeriser, Qt::LeftButton); }
};

} // namespace

TEST(NomFichierPDF, EndsWithPdfUnlessItHoldsItAndStaysInItsFolder)
{
    // The extension is looked for in lower case and anywhere in the name: "contrat.PDF" gets a
    // second one, while "a.pdf.old" is left as it is. Slashes and backslashes become dashes, so
    // the name cannot lead to another folder.
    const struct {
        const char* saisi;
        const char* nom;
    } cas[] = {
        {"contrat", "contrat.pdf"},
        {"contrat.PDF", "contrat.PDF.pdf"},
        {"a.pdf.old", "a.pdf.old"},
        {"../../etc/passwd", "_.-.-etc-passwd.pdf"},
        {"sous\\dossier", "sous-dossier.pdf"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMdScanDoc::NomFichierPDF(QString::fromUtf8(c.saisi)), QString::fromUtf8(c.nom)) << c.saisi;
}

TEST_F(ScanDoc, NothingCanBeFilledBeforeAScannerIsChosen)
{
    ouvrir(ClientDupont());
    EXPECT_EQ(fenetre->CbxScanner->currentIndex(), -1);
    // The test backend offers two devices, and none is chosen on opening even so.
    EXPECT_EQ(fenetre->CbxScanner->count(), 2);
    EXPECT_EQ(fenetre->SpinDPI->value(), 50);
    EXPECT_EQ(fenetre->CbxIntent->currentText(), QStringLiteral("Niveau de gris"));
    // Reads the six controls afresh at each call, so the same check serves before the choice,
    // after it and after the refresh.
    const auto actifs = [this] {
        QList<bool> etats;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 fenetre->BtnNumeriser, fenetre->CbxTypeDoc, fenetre->EdLibelle, fenetre->EdFichier, fenetre->BtnRepertoire, fenetre->BtnAjoutType})
            etats << w->isEnabled();
        return etats;
    };
    EXPECT_EQ(actifs(), QList<bool>(6, false));
    fenetre->CbxScanner->setCurrentIndex(0);
    EXPECT_EQ(actifs(), QList<bool>(6, true));
    // Choosing a scanner does not enable this button, as there is no scan to abandon yet.
    EXPECT_FALSE(fenetre->BtnAbandonner->isEnabled());
    EXPECT_EQ(fenetre->LblResolution->text(), QStringLiteral("1200 x 1200"));
    // Refreshing the list drops the choice, and the controls must be locked again with it.
    QTest::mouseClick(fenetre->BtnRafraichir, Qt::LeftButton);
    EXPECT_EQ(fenetre->CbxScanner->currentIndex(), -1);
    EXPECT_EQ(actifs(), QList<bool>(6, false));
}

TEST_F(ScanDoc, APageIsWrittenAsAnA4PdfAndFiledForItsOwner)
{
    TProprietaireDocument facture = ClientDupont();
    facture.DfType = GenreProprietaire::Facture;
    facture.DfNum = QStringLiteral("FA0001");
    ouvrir(facture);
    // A folder gone since it was chosen, under one that is still there.
    const QString nouveau = dossier() + QStringLiteral("scans");
    // The folder has to exist for the dialog to take it. It is removed afterwards, so the scan can
    // succeed only by creating it again.
    ASSERT_TRUE(QDir().mkdir(nouveau));
    remplir(QStringLiteral("contrat"), nouveau);
    ASSERT_TRUE(QDir().rmdir(nouveau));
    EXPECT_TRUE(fenetre->BtnAbandonner->isEnabled() == false);
    numeriser();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre document a été numérisé")});
    const QString pdf = nouveau + QDir::separator() + QStringLiteral("contrat.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << PdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    // The whole glass of the test backend at 50 dpi, in one picture.
    const std::vector<QSize> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    // The label gives the size as "width x height" in pixels, which is compared with the picture
    // inside the PDF.
    const QStringList taille = fenetre->LblResolution->text().split(QStringLiteral(" x "));
    ASSERT_EQ(taille.size(), 2);
    EXPECT_EQ(images[0], QSize(taille[0].toInt(), taille[1].toInt()));
    // The glass is 200 mm wide and an inch is 25.4 mm, so 50 dpi gives about 393.7 pixels. The
    // margin of 3 allows for rounding to whole pixels.
    EXPECT_NEAR(images[0].width(), 50 * 200 / 25.4, 3);
    // The 3 at the head of the expected text is the kind Facture as it is stored, and the folder
    // is stored with its separator at the end.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE || '|' || CLI_CODE || '|' || CLI_RAISOC || '|' || DF_NUM || '|' || CHEMIN || '|' || FICHIER "
                                    "|| '|' || LIBELLE || '|' || TYPE_DOC FROM DOCUMENTS"))
                  .toString(),
        QStringLiteral("3|CL1|DUPONT|FA0001|") + nouveau + QDir::separator() + QStringLiteral("|contrat.pdf|Contrat signé|Contrats"));
    // A scan that is filed closes the window, unlike one that the database refuses.
    EXPECT_TRUE(fenetre->isHidden());
}

TEST_F(ScanDoc, AFreshBaseWithoutScanSettingsScansInColourAt300Dpi)
{
    // Removes the row that SetUp added, before the window is built.
    sql(QStringLiteral("DELETE FROM PARAM_SCAN"));
    ouvrir(ClientDupont());
    EXPECT_EQ(fenetre->SpinDPI->value(), 300);
    EXPECT_EQ(fenetre->CbxIntent->currentText(), QStringLiteral("Couleur"));
    remplir(QStringLiteral("contrat"), QDir::cleanPath(fichiers.path()));
    numeriser();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre document a été numérisé")});
    const std::vector<QSize> images = PdfImages(dossier() + QStringLiteral("contrat.pdf"));
    ASSERT_EQ(images.size(), 1u);
    // The same width at 300 dpi is about 2362 pixels, so the default reaches the scanner and not
    // just the spin box.
    EXPECT_NEAR(images[0].width(), 300 * 200 / 25.4, 3);
}

TEST_F(ScanDoc, AnExistingFileIsReplacedOnYesAndNumberedOnNo)
{
    // Both names are taken, so a numbered copy has to go past (1) to (2).
    fichier(QStringLiteral("scan.pdf"));
    fichier(QStringLiteral("scan(1).pdf"));
    const QString repertoire = QDir::cleanPath(fichiers.path());
    const struct {
        bool ecraser;
        const char* fichier;
    } cas[] = {{false, "scan(2).pdf"}, {true, "scan.pdf"}};
    // The no comes first and leaves scan.pdf in place, so the question comes up again in the
    // second pass.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        messages.clear();
        ouvrir(TProprietaireDocument{});
        remplir(QStringLiteral("scan"), repertoire);
        // The answer is given just before the scan, which is what asks the question.
        messages.answer(c.ecraser);
        numeriser();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Le fichier existe")});
        EXPECT_EQ(valeur(QStringLiteral("SELECT FICHIER FROM DOCUMENTS WHERE ID = (SELECT MAX(ID) FROM DOCUMENTS)")).toString(),
            QString::fromUtf8(c.fichier));
        // The fixture's files hold plain text, so reading one page from scan.pdf proves that it
        // was really replaced.
        EXPECT_EQ(PdfInfo(dossier() + QString::fromUtf8(c.fichier), QStringLiteral("Pages")), QStringLiteral("1"));
    }
    // A scan with no owner: kind 0 and no keys.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTS WHERE DF_TYPE = 0 AND CLI_CODE = '' AND DF_NUM = '' AND ID_EXERCICE = 0")), 2);
}

TEST_F(ScanDoc, AFilingRefusedByTheDatabaseKeepsThePdfAndSaysWhereItIs)
{
    // The label refused is the one remplir types. The insertion therefore fails when the PDF is
    // already written.
    sql(QStringLiteral("ALTER TABLE DOCUMENTS ADD CONSTRAINT CK_DOCUMENTS_ESSAI CHECK (LIBELLE <> 'Contrat signé')"));
    ouvrir(ClientDupont());
    remplir(QStringLiteral("refus"), QDir::cleanPath(fichiers.path()));
    numeriser();
    const QString pdf = dossier() + QStringLiteral("refus.pdf");
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // The start of the message is the database's own and is not compared, only the path added at
    // its end.
    EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral("\r\nFichier : ") + pdf)) << erreurs[0].toStdString();
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTS")), 0);
    // The window stays open after the refusal, with no success message.
    EXPECT_TRUE(fenetre->isVisible());
}

TEST_F(ScanDoc, TheChecksComeInOrderAndAbandonningSaysSo)
{
    ouvrir(ClientDupont());
    fenetre->CbxScanner->setCurrentIndex(0);
    // Three scans are tried with one more field filled each time: nothing gives the label's error,
    // a label gives the type's, and both give the folder's.
    numeriser();
    TypeText(fenetre->EdLibelle, QStringLiteral("Devis"), AfterTyping::Leave);
    numeriser();
    ChooseText(fenetre->CbxTypeDoc, QStringLiteral("Contrats"));
    numeriser();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("La zone \"LIBELLE\" n'a pas été renseignée"), QStringLiteral("La zone \"TYPE_DOC\" n'a pas été renseignée"),
            QStringLiteral("La zone \"CHEMIN\" n'a pas été renseignée")}));
    // No scan is running, so the button is enabled by hand. A disabled one would ignore the click.
    fenetre->BtnAbandonner->setEnabled(true);
    QTest::mouseClick(fenetre->BtnAbandonner, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Scan du document abandonné")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTS")), 0);
}
