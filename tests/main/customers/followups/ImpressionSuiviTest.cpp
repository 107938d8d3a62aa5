// The follow-up report from the follow-up entry: its title dialog, the PDF of the preview with the
// customer block and the comment, the name's size by its length, the logo without the letterhead,
// and the mail of its PDF to the contacts who receive the documents.
#include "EditionsAutres.h"
#include "EditionsSuivisPDF.h"
#include "ExportEdition.h"
#include "FAjoutModSuivi.h"
#include "FESuivi.h"
#include "FNomRapport.h"
#include "ImpressionsSuivis.h"
#include "LogosEntreprise.h"
#include "MClient.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "AppSettings.h"
#include "ProgrammeFactice.h"
#include "SuivisFixture.h"
#include "UClassesParam.h"
#include "UClassesPDF.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>

#include <memory>

namespace {

// One customer with one follow-up, read through the customer module md. Tests either drive the
// entry window with imprimer(), which goes through the title and preview dialogs, or prepare the
// data and write the report straight to a file with pdf().
struct ImpressionSuivi : SuivisFixture {
    std::unique_ptr<TMdClient> md;

    void lignesDeDepart() override
    {
        // The base rows go in first, then the company whose name and address make up the
        // letterhead. Its name also opens the subject of the mail.
        SuivisFixture::lignesDeDepart();
        inserer(QStringLiteral("ENTREPRISE"),
            {{QStringLiteral("ENT_RAISOC"), QStringLiteral("ACME")}, {QStringLiteral("ENT_ADR1"), QStringLiteral("12 rue des Artisans")},
                {QStringLiteral("ENT_CP"), QStringLiteral("69003")}, {QStringLiteral("ENT_VILLE"), QStringLiteral("LYON")},
                {QStringLiteral("ENT_TEL"), QStringLiteral("0478000000")}, {QStringLiteral("ENT_MAIL"), QStringLiteral("contact@acme.fr")}});
    }
    void SetUp() override
    {
        SuivisFixture::SetUp();
        if (HasFatalFailure())
            return;
        DefinirEditionsSuivisPDF();
        Chemins->SetChemResultat(home.path() + QStringLiteral("/Résultats/"));
        ParamGeneraux->SetReplaceFichier(true);
        // Letterhead on and logo off is the starting state; the logo test reverses both before it
        // builds its report.
        ParamEdt->SetBlockAdresse(true);
        ParamEdt->SetLogoEntreprise(false);
        client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
        // The updates need no condition because this customer is the only one. The head office and
        // delivery addresses differ so that a test can see which of them is printed.
        sql(QStringLiteral("UPDATE CLIENT SET CIVILITE = 2"));
        sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET CLI_ADR1 = '3 place du Marché', CLI_CP = '74000'"));
        sql(QStringLiteral("UPDATE CLI_ADR SET CLI_ADR1 = 'Livraison quai 4'"));
        inserer(QStringLiteral("SUIVI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("SUIVI"), QStringLiteral("Appel")}});
        // The number 17 comes back in the subject of the mail and in the name of its attachment.
        // The bold tag in the comment checks that the markup is applied and not printed.
        inserer(QStringLiteral("CLI_SUIV"),
            {{QStringLiteral("ID"), 17}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_TYPE_SUIVI"), 1},
                {QStringLiteral("CLI_RESUME"), QStringLiteral("Imprimante bloquée")}, {QStringLiteral("STATUS"), 2},
                {QStringLiteral("CLI_COMMENTAIRE"), QStringLiteral("<p>Rouleau <b>remplacé</b> sur place</p>")},
                {QStringLiteral("CLI_SUIV_DATE_CREAT"), maintenant}});
        // Created after the rows and settings above are in place. The module is then placed on the
        // customer, and the follow-up query is closed and opened again because its customer code
        // is a parameter.
        md = std::make_unique<TMdClient>();
        md->TblClient.Open();
        ASSERT_TRUE(md->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
        md->TblSuiviCli.Close();
        md->TblSuiviCli.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
        md->TblSuiviCli.Open();
    }
    void TearDown() override
    {
        // The module goes first, as its tables work on the database of the company that the base
        // fixture takes down.
        md.reset();
        for (const char* code : {"RI", "NO", "NO2", "N2"})
            DefinirConstructionPDF(QLatin1String(code), {});
        SuivisFixture::TearDown();
    }
    // Only queues the answer to the title dialog. The text is captured by value because the step
    // runs after this function has returned, when a reference to the caller's temporary string
    // would no longer be valid.
    static void titre(const QString& Texte)
    {
        OnNextModal(QStringLiteral("FrmNomRapport"), [Texte](QWidget* w) {
            TypeText(Control<QLineEdit>(w, QStringLiteral("EdTitreRapport")), Texte);
            ClickButton(w, QStringLiteral("BtnValider"));
        });
    }
    // "Imprimer" of the entry in modification, the title typed, the preview asked (with the mail
    // when Mail), its PDF written and the preview closed.
    void imprimer(bool Mail)
    {
        // The record is in edit state before the window is built, so the entry opens in
        // modification.
        md->TblSuiviCli.Edit();
        TFrmAjoutModSuivi saisie(nullptr, 0);
        saisie.show();
        // The steps are queued in the order the windows open: title, choice of the preview,
        // preview. The click on "BtnImprimer" then runs them all before it returns, and
        // ExpectModalStepsDone() reports a window that did not come.
        titre(QStringLiteral("Intervention"));
        OnNextModal(QStringLiteral("FrmImpAper"), [Mail](QWidget* w) {
            ClickButton(w, QStringLiteral("RgChoixImpression1"));
            if (Mail)
                ClickButton(w, QStringLiteral("CbxEnvoiMail"));
            ClickButton(w, QStringLiteral("BtnValider"));
        });
        OnNextModal(QStringLiteral("FrmEditionOther"), [](QWidget* w) {
            ClickButton(w, QStringLiteral("BtnPdf"));
            ClickButton(w, QStringLiteral("BtnQuitter"));
        });
        ClickButton(&saisie, QStringLiteral("BtnImprimer"));
        ExpectModalStepsDone();
    }
    // The report written straight to a PDF file.
    QString pdf(TFrmESuivi& Edition)
    {
        const QString dossier = home.path() + QStringLiteral("/rapports/");
        EnregistrerRapportPDF(RapportAvecTotal(Edition.QrESuivi), dossier, QStringLiteral("suivi.pdf"));
        return dossier + QStringLiteral("suivi.pdf");
    }
};

} // namespace

TEST_F(ImpressionSuivi, TheTitleIsRequiredAndALeftDialogGivesNone)
{
    OnNextModal(QStringLiteral("FrmNomRapport"), [](QWidget* w) {
        // Three blanks count as no title: the error is shown and the dialog stays open for the
        // second entry.
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdTitreRapport")), QStringLiteral("   "));
        ClickButton(w, QStringLiteral("BtnValider"));
        EXPECT_TRUE(w->isVisible());
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdTitreRapport")), QStringLiteral("Visite"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    QString lu;
    EXPECT_TRUE(SaisirTitreRapport(lu));
    EXPECT_EQ(lu, QStringLiteral("Visite"));
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le titre du rapport est <B> obigatoire </B>, veuillez vérifier votre saisie")});

    OnNextModal(QStringLiteral("FrmNomRapport"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    lu = QStringLiteral("avant");
    // A left dialog returns false and does not touch the caller's string, which is why it is given
    // the value "avant" first.
    EXPECT_FALSE(SaisirTitreRapport(lu));
    EXPECT_EQ(lu, QStringLiteral("avant"));
}

TEST_F(ImpressionSuivi, ALeftTitleDialogPrintsAnEmptyTitleAndTheRecordIsPrepared)
{
    md->TblSuiviCli.Edit();
    TFrmAjoutModSuivi saisie(nullptr, 0);
    saisie.show();
    const struct {
        bool Valide;
        const char* Titre;
    } cas[] = {{true, "Intervention"}, {false, ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Titre);
        if (c.Valide)
            titre(QString::fromUtf8(c.Titre));
        else
            OnNextModal(QStringLiteral("FrmNomRapport"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QString lu = QStringLiteral("avant");
        // Unlike SaisirTitreRapport(), which leaves "avant" in place when its dialog is left, this
        // call empties the title and still prepares the record. Printing thus goes on without a
        // title.
        saisie.PreparerImpression(lu);
        ExpectModalStepsDone();
        EXPECT_EQ(lu, QString::fromUtf8(c.Titre));
        // Still 1 on the second pass: the prepared record replaces the former one and is not added
        // to it.
        EXPECT_EQ(md->CdsImpSuivi.RecordCount(), 1);
        EXPECT_EQ(md->CdsImpSuivi.FieldByName(QStringLiteral("CLI_ADR1")).AsString(), QStringLiteral("3 place du Marché"));
    }
}

TEST_F(ImpressionSuivi, ThePreviewsPdfShowsTheCustomerTheSummaryAndTheComment)
{
    imprimer(false);
    // This is the file written by the button of the preview, named after the customer's code; the
    // mailed copy has another name.
    const QString fichier = Chemins->WChemResultat() + QStringLiteral("Fiche Suivi - CL001.pdf");
    ASSERT_TRUE(QFile::exists(fichier));
    const QString texte = PdfTexte(fichier);
    // The comment was stored with a bold tag around one word, and must come out as a single run of
    // text, "Rouleau remplacé sur place".
    for (const char* attendu : {"ACME", "12 rue des Artisans", "Téléphone : 0478000000", "Courriel contact@acme.fr", "Mme", "DUPONT",
             "3 place du Marché", "74000 ANNECY", "Résumé", "Imprimante bloquée", "Rouleau remplacé sur place", "Page n°"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    // The head office prints, not the delivery address.
    EXPECT_FALSE(texte.contains(QStringLiteral("Livraison quai 4")));
    // The file is named by the customer's code, the report titled as the user typed it.
    EXPECT_TRUE(texte.contains(QStringLiteral("Intervention"))) << texte.toStdString();
    // The bold caption of the summary and its text side by side, no text over another.
    EXPECT_EQ(MotsSuperposes(fichier).toStdString(), "");
}

TEST_F(ImpressionSuivi, TheCustomersNameShrinksPastTwentyAndTwentyFiveCharacters)
{
    // Prints the report with the given name and returns the height of that name in the PDF. The
    // customer table is opened again so that the module sees the new name before the print data
    // are prepared. The names hold no blank, so each one is a single word that PdfMot can find.
    const auto hauteurNom = [this](const QString& Nom) {
        sql(QStringLiteral("UPDATE CLIENT SET CLI_RAISOC = :N"), {{QStringLiteral("N"), Nom}});
        md->TblClient.Close();
        md->TblClient.Open();
        md->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001"));
        md->TblSuiviCli.First();
        PreparerImpressionSuivi(*md);
        TFrmESuiviPDF edition(*md, QStringLiteral("Titre"), false);
        return PdfMot(PdfMots(pdf(edition)), Nom).Boite.height();
    };
    // Twenty characters still print at the full 11 points, and this height is the measure for the
    // others. Comparing ratios avoids relying on the exact box of the font.
    const double onze = hauteurNom(QStringLiteral("AAAAAAAAAAAAAAAAAAAA"));
    const struct {
        int Longueur;
        double Points;
    } cas[] = {{25, 9}, {26, 8}, {40, 8}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Longueur);
        // The expected ratios are 9/11, about 0.82, up to 25 characters and 8/11, about 0.73, from
        // 26 on. They lie 0.09 apart, so a tolerance of 0.04 cannot take one size for the other.
        EXPECT_NEAR(hauteurNom(QString(c.Longueur, QLatin1Char('B'))) / onze, c.Points / 11, 0.04);
    }
}

TEST_F(ImpressionSuivi, WithoutTheAddressBlockTheLogoPrintsAlone)
{
    QImage rouge(120, 120, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    // QImage::save() does not create folders, so the logo's folder is made first.
    QDir().mkpath(QFileInfo(FichierLogoEntreprise()).path());
    ASSERT_TRUE(rouge.save(FichierLogoEntreprise(), "JPG"));
    ParamEdt->SetBlockAdresse(false);
    ParamEdt->SetLogoEntreprise(true);
    md->TblSuiviCli.First();
    PreparerImpressionSuivi(*md);
    TFrmESuivi edition(*md, QStringLiteral("Titre"), false);
    const QString fichier = pdf(edition);
    const QString texte = PdfTexte(fichier);
    EXPECT_FALSE(texte.contains(QStringLiteral("ACME")));
    EXPECT_FALSE(texte.contains(QStringLiteral("12 rue des Artisans")));
    EXPECT_TRUE(texte.contains(QStringLiteral("DUPONT")));
    // The logo's frame starts at the top left corner of the printable page.
    const QImage page = PdfImage(fichier, 1);
    // Millimetres become pixels at 96 per inch: the left edge at 10 mm gives 37, and 20 more
    // pixels lead inside the frame. The top edge follows the margin setting in the same way.
    const QColor coin = page.pixelColor(int(10 / 25.4 * 96) + 20, int(ParamEdt->WTopMargin() / 25.4 * 96) + 20);
    // The limits are loose because JPEG alters colours slightly. The green check matters most:
    // white paper is also above 200 in red, but its green is 255.
    EXPECT_GT(coin.red(), 200);
    EXPECT_LT(coin.green(), 80);
}

TEST_F(ImpressionSuivi, TheMailGoesToTheContactsWhoReceiveTheDocumentsWithThePdf)
{
    const ProgrammeFactice programmeMail;
    // The setting must name the fake program before anything is printed with the mail ticked. That
    // program notes whether it was started and with which arguments.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), programmeMail.chemin());

    // No recipient yet: the PDF is written, nothing goes.
    imprimer(true);
    EXPECT_TRUE(
        messages.textsOf(Kind::Erreur).contains(QStringLiteral("Aucun contact de ce client n'a d'adresse e-mail pour l'envoi des documents")));
    EXPECT_FALSE(programmeMail.lance());

    // Berthe has an address but "F" in ENVOI_FACT, so the arguments below must leave her out while
    // keeping the two others.
    const struct {
        const char* Nom;
        const char* Mail;
        const char* Envoi;
    } contacts[] = {{"Albert", "albert@dupont.fr", "T"}, {"Berthe", "berthe@dupont.fr", "F"}, {"Claire", "claire@dupont.fr", "T"}};
    for (const auto& c : contacts)
        inserer(QStringLiteral("CONTACT_CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_INTERLOCUTEUR"), QString::fromLatin1(c.Nom)},
                {QStringLiteral("CLI_MAIL"), QString::fromLatin1(c.Mail)}, {QStringLiteral("ENVOI_FACT"), QString::fromLatin1(c.Envoi)}});
    // Drops the error of the first print; otherwise the check that the second one raises none
    // would fail.
    messages.clear();
    imprimer(true);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    const QStringList args = programmeMail.arguments();
    const QString pdfSuivi = Chemins->WChemResultat() + QStringLiteral("Suivi-CL001-17.pdf");
    // The whole argument list is compared, order included: options first, then the attached file,
    // then one argument for each recipient.
    EXPECT_EQ(args,
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[ACME] - Assistance N°17"), QStringLiteral("--attach"),
            pdfSuivi, QStringLiteral("albert@dupont.fr"), QStringLiteral("claire@dupont.fr")}));
    EXPECT_TRUE(PdfTexte(pdfSuivi).contains(QStringLiteral("Imprimante bloquée")));
}

TEST_F(ImpressionSuivi, ALongCommentGoesOnToTheNextPages)
{
    QString commentaire;
    for (int i = 1; i <= 90; ++i)
        commentaire += QStringLiteral("<p>Étape %1 du contrôle</p>").arg(i);
    sql(QStringLiteral("UPDATE CLI_SUIV SET CLI_COMMENTAIRE = :C"), {{QStringLiteral("C"), commentaire}});
    // The update went straight to the database, so the query is opened again to bring the long
    // comment into the module before the print data are prepared.
    md->TblSuiviCli.Close();
    md->TblSuiviCli.Open();
    PreparerImpressionSuivi(*md);
    TFrmESuiviPDF edition(*md, QStringLiteral("Titre"), false);
    const QString fichier = pdf(edition);
    EXPECT_GE(PdfInfo(fichier, QStringLiteral("Pages")).toInt(), 2);
    const QString texte = PdfTexte(fichier);
    // The first, a middle and the last paragraph must all be found, so text lost at a page break
    // or at the end would show. "Étape 1 du" cannot be mistaken for "Étape 10 du".
    for (const char* etape : {"Étape 1 du contrôle", "Étape 45 du contrôle", "Étape 90 du contrôle"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(etape))) << etape;
}
