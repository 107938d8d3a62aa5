// The PDF exports of documents and books, checked through the files they leave and what those
// files hold, and the hand-off of a message to the mail program.
#include "UClassesPDF.h"

#include "AppSettings.h"
#include "ContenuFichier.h"
#include "DialogueFichierPDF.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "RegistreFenetres.h"
#include "UClasses.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// A layout of one line of text a page.
TRapport Mise(const QStringList& pages)
{
    // The list is captured by value because the returned layout is run after this function has
    // ended.
    return [pages](QPagedPaintDevice& page) {
        // The page is set up before the painter opens, so the first page has this layout too.
        page.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&page);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // A new page is started between texts only: the device opens with its first page, and
            // a call after the last text would add a blank one.
            if (i > 0)
                page.newPage();
            p.drawText(QPointF(800, 1500), pages[i]);
        }
    };
}

// The text of each page, as a reader of the file gets it.
QStringList Pages(const QString& chemin)
{
    QProcess pdftotext;
    // The "-" sends the text to standard output, so no second file is left beside the PDF.
    pdftotext.start(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
    pdftotext.waitForFinished();
    // pdftotext ends each page with a form feed, so two pages split into three parts with an empty
    // last one, dropped below. Just one part is dropped, so a blank final page still counts. If
    // the tool can't run, the list is empty and the comparison fails.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // The writer sets "fi" and its kin as ligatures; the reader gives them back as one character.
    for (QString& page : pages)
        page = page.normalized(QString::NormalizationForm_KC).trimmed();
    return pages;
}

// The cross-reference table sits exactly where the file says: a copy that changed line ends would
// have moved it.
bool TableIntacte(const QByteArray& pdf)
{
    // The last mark is the one that counts, as a PDF that was added to can hold several.
    const qsizetype marque = pdf.lastIndexOf("startxref");
    if (marque < 0)
        return false;
    // The 9 skips the word "startxref"; the byte offset stands on the line after it. In
    // "startxref", "1234", "%%EOF" the result is 1234.
    const qsizetype position = pdf.mid(marque + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
    // An offset that can't be read becomes 0, where the file has its "%PDF" header, so the answer
    // is then false.
    return pdf.mid(position, 4) == "xref";
}

// A program of the system played by a shell script of this test, which records its arguments.
class Factice {
public:
    // "suite" holds the shell commands to run once the arguments are recorded; its last exit code
    // is the program's. When it is empty the program succeeds.
    explicit Factice(const QString& suite = QString())
        : chemin_(dossier_.path() + QStringLiteral("/programme"))
    {
        QFile script(chemin_);
        script.open(QIODevice::WriteOnly);
        // Each argument is followed by a NUL, the one byte an argument can't hold, so spaces and
        // line breaks inside arguments survive. Both places are filled in one arg() call, so a
        // "%1" inside "suite" would be left alone.
        script.write(QStringLiteral("#!/bin/bash\nprintf '%s\\0' \"$@\" > '%1/arguments'\n%2\n").arg(dossier_.path(), suite).toUtf8());
        // The script must be closed before it is run: its text has to be on disk, and Linux
        // refuses to execute a file still open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString chemin() const { return chemin_; }
    QString fichier(const QString& nom) const { return dossier_.path() + QLatin1Char('/') + nom; }
    QStringList arguments() const
    {
        QByteArray octets = ContenuFichier(fichier(QStringLiteral("arguments")));
        // The NUL after the last argument is removed, or split() would add an empty entry. A run
        // without arguments still reads as one empty entry, since printf then writes a lone NUL.
        octets.chop(1);
        QStringList liste;
        for (const QByteArray& a : octets.split('\0'))
            liste << QString::fromUtf8(a);
        return liste;
    }

private:
    // Declared before chemin_, because members are built in this order and chemin_ is made from
    // the folder's path.
    QTemporaryDir dossier_;
    QString chemin_;
};

// What the driver saw when the file dialog first appeared. The test reads it after the export has
// returned.
struct DialogueVu {
    // Stays false if no file dialog came up; the other fields then mean nothing.
    bool ouvert = false;
    QString titre;
    QString dossier;
    // Whether the user had been told about the PDF before the dialog opened.
    bool informationAvant = false;
    // Whether the fake printer had already made its copy when the dialog opened, which shows that
    // the export waits for the print.
    bool impressionAvant = false;
};

struct ExportPDF : ParametersFixture {
    // The file dialog of the PDF printer is the window these tests drive.
    void SetUp() override
    {
        ParametersFixture::SetUp();
        Fenetres::SelectionnerFichierPDF = ::SelectionnerFichierPDF;
    }
    void TearDown() override
    {
        // The dialog hook set in SetUp is global, so it is dropped before the base fixture takes
        // down the rest.
        Fenetres::Vider();
        ParametersFixture::TearDown();
    }

    QString docs() const { return home.path() + QStringLiteral("/docs/"); }

    // The document folders of the settings, read by the folders object at start.
    void lignesDeDepart() override
    {
        // Some folders end with a slash and some do not, on purpose for the path checks: both
        // "Factures/" and "Devis" must give one slash before the file name.
        const std::pair<const char*, const char*> dossiers[] = {
            {"Vuvovuda", "Factures/"},
            {"Rarod", "Devis"},
            {"Acomptes", "Acomptes/"},
            {"Avoirs", "Avoirs"},
            {"Avoirs Acomptes", "Avoirs d'acomptes/"},
            {"Bons de commandes", "Commandes"},
            {"Commandes Fournisseurs", "Commandes fournisseurs/"},
            {"Contrats", "Contrats"},
            {"Résultats", "Résultats/"},
        };
        const auto registre = OuvrirRegistre();
        for (const auto& [valeur, dossier] : dossiers)
            registre->setValue(QStringLiteral("Chemins/") + QString::fromUtf8(valeur), docs() + QString::fromUtf8(dossier));
    }

    static void Regler(const char* nom, const QString& programme)
    {
        // Tests use this to put a fake in the place of a system program, or a path where none
        // exists.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/") + QLatin1String(nom), programme);
    }

    // Answers the file dialog of the PDF printer once it shows: picks the file, or cancels. The
    // pick is confirmed once the dialog holds it; whatever is still open after a while is
    // cancelled, so that a fault fails and never hangs.
    void RepondreDialogue(DialogueVu& vu, const QString& choix, const Factice& lp)
    {
        // "vu" and "lp" are captured by reference, so they must live until the export returns; the
        // choice is copied. Returning false leaves the window for a later look, and true ends the
        // driver's work.
        OnModalReady([this, &vu, choix, &lp](QWidget* modale) {
            auto* dialogue = qobject_cast<QFileDialog*>(modale);
            if (dialogue == nullptr) {
                // A warning of the dialog over it (a file it can't find): closed, the pick goes on.
                if (auto* boite = qobject_cast<QDialog*>(modale))
                    boite->reject();
                return false;
            }
            // Recorded at the first look only. Later looks come while the pick is settling and
            // must not change what was true at the opening.
            if (!vu.ouvert) {
                vu.ouvert = true;
                vu.titre = dialogue->windowTitle();
                vu.dossier = dialogue->directory().absolutePath();
                vu.informationAvant = !messages.textsOf(Kind::Info).isEmpty();
                vu.impressionAvant = QFile::exists(lp.fichier(QStringLiteral("imprime.pdf")));
                // Typed in the name box, as a user would; the dialog ignores selectFile() while
                // that box has the focus.
                if (auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); nom != nullptr && !choix.isEmpty())
                    nom->setText(choix);
            }
            // An empty choice stands for a user who cancels.
            if (choix.isEmpty()) {
                dialogue->reject();
                return true;
            }
            // The typed name reaches the dialog's selection with a delay; accepting earlier could
            // confirm another file or none.
            if (dialogue->selectedFiles() != QStringList{choix})
                return false;
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialogue, "accept");
            return true;
        });
    }
};

} // namespace

TEST_F(ExportPDF, AnInvoiceGoesToTheInvoicesFolderAsItsNumber)
{
    QString premier, second;
    // The same number is exported twice. The last argument receives the path actually written,
    // which callers need because it can differ from the number.
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture FA0012")}), premier);
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture FA0012 bis")}), second);
    EXPECT_EQ(premier, docs() + QStringLiteral("Factures/FA0012.pdf"));
    // A taken name gets a counter before the extension and the earlier file is left as it was.
    EXPECT_EQ(second, docs() + QStringLiteral("Factures/FA0012(1).pdf"));
    EXPECT_EQ(Pages(premier), QStringList{QStringLiteral("Facture FA0012")});
    EXPECT_EQ(Pages(second), QStringList{QStringLiteral("Facture FA0012 bis")});

    // With replacement on, the third export writes over FA0012.pdf and does not move on to "(2)".
    ParamGeneraux->SetReplaceFichier(true);
    QString troisieme;
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture remplacée")}), troisieme);
    EXPECT_EQ(troisieme, premier);
    EXPECT_EQ(Pages(premier), QStringList{QStringLiteral("Facture remplacée")});
    // Two files only: the replaced invoice and its numbered copy, with no working file left
    // behind.
    EXPECT_EQ(QDir(docs() + QStringLiteral("Factures")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ExportPDF, ThePdfIsWrittenAsTheWriterMadeIt)
{
    QString fichier;
    ExportPDFDocument(
        QStringLiteral("DV"), QStringLiteral("DV0003"), Mise({QStringLiteral("Devis DV0003"), QStringLiteral("Conditions générales")}), fichier);
    const QByteArray pdf = ContenuFichier(fichier);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The table is found by byte offset, so one byte added or lost before it would show here.
    EXPECT_TRUE(TableIntacte(pdf));
    // This sequence is the trace of a conversion that turns each line feed into CR LF where a
    // carriage return already stood.
    EXPECT_FALSE(pdf.contains("\r\r\n"));
    EXPECT_EQ(Pages(fichier), (QStringList{QStringLiteral("Devis DV0003"), QStringLiteral("Conditions générales")}));
}

TEST_F(ExportPDF, EachKindGoesToItsOwnFolder)
{
    const std::pair<const char*, const char*> cas[] = {
        {"FA", "Factures"},
        {"DV", "Devis"},
        {"AC", "Acomptes"},
        {"AV", "Avoirs"},
        {"AA", "Avoirs d'acomptes"},
        {"BC", "Commandes"},
        {"CF", "Commandes fournisseurs"},
        {"CO", "Contrats"},
    };
    // Kind and number are joined, as in "FA0001", and the same text is printed in the page, so
    // both the place and the content of each file are checked.
    for (const auto& [genre, dossier] : cas) {
        const QString numero = QString::fromLatin1(genre) + QStringLiteral("0001");
        QString fichier;
        ExportPDFDocument(QString::fromLatin1(genre), numero, Mise({numero}), fichier);
        EXPECT_EQ(fichier, docs() + QString::fromUtf8(dossier) + QLatin1Char('/') + numero + QStringLiteral(".pdf")) << genre;
        EXPECT_EQ(Pages(fichier), QStringList{numero}) << genre;
    }
}

TEST_F(ExportPDF, WithoutAFolderTheDataFolderTakesTheFile)
{
    OuvrirRegistre()->remove(QStringLiteral("Chemins/Vuvovuda"));
    // The folders were read at the start, so removing the setting has no effect until the settings
    // are read again.
    relireParametres();
    // Two ways to have no folder: "FA" has just lost its setting, and "ZZ" is a kind with none.
    for (const char* genre : {"FA", "ZZ"}) {
        QString fichier;
        ExportPDFDocument(QString::fromLatin1(genre), QStringLiteral("X0001"), Mise({QStringLiteral("X0001")}), fichier);
        EXPECT_EQ(fichier, DossierDonnees() + QStringLiteral("X0001.pdf")) << genre;
        EXPECT_TRUE(QFile::exists(fichier));
        // Both rounds use the same name; if the file stayed, the second would come out as
        // "X0001(1).pdf".
        QFile::remove(fichier);
    }
}

TEST_F(ExportPDF, BooksAndSheetsGoToTheResultsFolderUnderTheirNames)
{
    const QDate debut(2024, 1, 1);
    const QDate fin(2024, 12, 31);
    // Shared by the exports that give back a path; their lambdas write into it.
    QString rendu;
    struct Cas {
        std::function<void(const TRapport&)> exporter;
        QString nom;
        // False for the books, whose functions have no path argument: for them only the file on
        // disk is checked.
        bool rendChemin;
    } cas[] = {
        {[&](const TRapport& r) { ExportPDFSuivi(42, QStringLiteral("Dupont"), r, rendu); }, QStringLiteral("Suivi-Dupont-42.pdf"), true},
        {[&](const TRapport& r) { ExportPDFAttestationFiscale(2024, QStringLiteral("Dupont"), r, rendu); },
            QStringLiteral("Attestation fiscale-Dupont-2024.pdf"), true},
        {[&](const TRapport& r) { ExportPDFLivreTresorerie(r, debut, fin); }, QStringLiteral("Livre de trésorerie du 01-01-2024 au 31-12-2024.pdf"),
            false},
        {[&](const TRapport& r) { ExportPDFRecettesAchats(true, r, debut, fin); }, QStringLiteral("Recette du 01-01-2024 au 31-12-2024.pdf"), false},
        {[&](const TRapport& r) { ExportPDFRecettesAchats(false, r, debut, fin); }, QStringLiteral("Achats du 01-01-2024 au 31-12-2024.pdf"), false},
    };
    const QString resultats = docs() + QStringLiteral("Résultats/");
    for (const Cas& c : cas) {
        // Emptied so that a path left by the previous case can't pass for this one.
        rendu.clear();
        // The page holds the file's own name, so finding it there proves that the file comes from
        // this export.
        c.exporter(Mise({c.nom}));
        EXPECT_EQ(Pages(resultats + c.nom), QStringList{c.nom});
        if (c.rendChemin) {
            EXPECT_EQ(rendu, resultats + c.nom);
        }
        c.exporter(Mise({c.nom + QStringLiteral(" 2")}));
        // The last four characters are ".pdf": "Suivi-Dupont-42.pdf" becomes
        // "Suivi-Dupont-42(1).pdf".
        const QString numerote = c.nom.left(c.nom.size() - 4) + QStringLiteral("(1).pdf");
        EXPECT_EQ(Pages(resultats + numerote), QStringList{c.nom + QStringLiteral(" 2")});
        if (c.rendChemin) {
            EXPECT_EQ(rendu, resultats + numerote);
        }
    }
}

TEST_F(ExportPDF, NamesFromTheDataNeverLeaveTheirFolder)
{
    QString suivi, document;
    ExportPDFSuivi(3, QStringLiteral("../../../tmp/piege"), Mise({QStringLiteral("Suivi")}), suivi);
    // Each ".." shrinks to one dot and each slash becomes a dash, so "../../../tmp/piege" turns
    // into ".-.-.-tmp-piege", one plain name inside the results folder.
    EXPECT_EQ(suivi, docs() + QStringLiteral("Résultats/Suivi-.-.-.-tmp-piege-3.pdf"));
    EXPECT_TRUE(QFile::exists(suivi));
    // The slashes become dashes and the line break leaves no trace: "FA", "2024" and "12" are
    // joined by single dashes.
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA/2024\n/12"), Mise({QStringLiteral("Facture")}), document);
    EXPECT_EQ(document, docs() + QStringLiteral("Factures/FA-2024-12.pdf"));
    EXPECT_TRUE(QFile::exists(document));
}

TEST_F(ExportPDF, AReportIsSavedUnderTheNameItIsGiven)
{
    const QString dossier = home.path() + QStringLiteral("/Scans/");
    EnregistrerRapportPDF(Mise({QStringLiteral("Numérisation")}), dossier, QStringLiteral("scan.pdf"));
    EXPECT_EQ(Pages(dossier + QStringLiteral("scan.pdf")), QStringList{QStringLiteral("Numérisation")});
    // Saving again under the same name overwrites the file, although this test never turns on the
    // replacement setting. No "(1)" copy appears, unlike with the document exports.
    EnregistrerRapportPDF(Mise({QStringLiteral("Deuxième numérisation")}), dossier, QStringLiteral("scan.pdf"));
    EXPECT_EQ(Pages(dossier + QStringLiteral("scan.pdf")), QStringList{QStringLiteral("Deuxième numérisation")});
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{QStringLiteral("scan.pdf")});

    // One level only is created: below a missing folder the write fails and says so.
    const QString profond = home.path() + QStringLiteral("/absent/Scans/");
    EXPECT_THROW(EnregistrerRapportPDF(Mise({QStringLiteral("x")}), profond, QStringLiteral("scan.pdf")), ErreurEntreeSortie);
    EXPECT_FALSE(QFile::exists(profond + QStringLiteral("scan.pdf")));
}

TEST_F(ExportPDF, AFailingLayoutReachesTheCallerAndLeavesThePreviousFile)
{
    // With replacement on, the next exports aim at the existing invoice, the case where a failure
    // could cost the user a good file.
    ParamGeneraux->SetReplaceFichier(true);
    QString fichier;
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture d'origine")}), fichier);
    // It draws before it throws, so the failure comes when part of a page has already been
    // produced.
    const TRapport enPanne = [](QPagedPaintDevice& page) {
        QPainter p(&page);
        p.drawText(QPointF(800, 1500), QStringLiteral("moitié"));
        throw std::runtime_error("mise en page impossible");
    };
    // A layout that never paints produces no document; the export must report it and not deliver
    // an empty file.
    const TRapport vide = [](QPagedPaintDevice&) {};
    QString autre;
    EXPECT_THROW(ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), enPanne, autre), std::runtime_error);
    EXPECT_THROW(ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), vide, autre), std::runtime_error);
    EXPECT_EQ(Pages(fichier), QStringList{QStringLiteral("Facture d'origine")});
    // The folder holds the first invoice alone: neither failure left a partial or numbered file.
    EXPECT_EQ(QDir(docs() + QStringLiteral("Factures")).entryList(QDir::Files), QStringList{QStringLiteral("FA0012.pdf")});
}

TEST_F(ExportPDF, APdfPrinterThatIsNotInstalledLeavesTheBuiltInRoute)
{
    // The list offers "PDF" while the settings ask for "PDF Virtuel": a name that matches only in
    // part does not count as installed.
    const Factice lpstat(QStringLiteral("printf 'Bureau\\nPDF\\n'"));
    const Factice lp;
    Regler("ProgrammeImpression", lp.chemin());
    ParamEdt->SetImprimantePDF(QStringLiteral("PDF Virtuel"));
    // The second round has no list program to run at all. That is treated like a missing printer:
    // the export writes the file itself and shows no message.
    for (const QString& liste : {lpstat.chemin(), QStringLiteral("/nulle/part/lpstat")}) {
        Regler("ProgrammeListeImprimantes", liste);
        QString fichier;
        ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture")}), fichier);
        EXPECT_TRUE(QFile::exists(fichier)) << liste.toStdString();
        QFile::remove(fichier);
    }
    EXPECT_TRUE(messages.calls().empty());
    // The fake records its arguments at each run, so the absence of that file proves that nothing
    // was sent to print.
    EXPECT_FALSE(QFile::exists(lp.fichier(QStringLiteral("arguments"))));
}

TEST_F(ExportPDF, APdfPrinterPrintsThenTheUserPicksTheFile)
{
    // The printer's name contains a space and fills a whole line, so the list must be read line by
    // line and not word by word.
    const Factice lpstat(QStringLiteral("printf 'Bureau\\nPDF Virtuel\\n'"));
    // The last argument is the file to print. It is copied next to the script because the export
    // deletes its own file afterwards, as checked below. "${@: -1}" is bash syntax, which is why
    // the fake runs under bash.
    const Factice lp(QStringLiteral("cp -- \"${@: -1}\" \"$(dirname \"$0\")/imprime.pdf\""));
    Regler("ProgrammeListeImprimantes", lpstat.chemin());
    Regler("ProgrammeImpression", lp.chemin());
    ParamEdt->SetImprimantePDF(QStringLiteral("PDF Virtuel"));
    const QString ecrit = home.path() + QStringLiteral("/PDF/FA0012.pdf");
    QDir().mkpath(home.path() + QStringLiteral("/PDF"));
    // The dialog picks among existing files and the fake printer creates none there, so an empty
    // one is put in place. The temporary QFile closes it at once.
    QFile(ecrit).open(QIODevice::WriteOnly);

    DialogueVu vu;
    // This must come before the export, which blocks in the dialog until the driver answers.
    RepondreDialogue(vu, ecrit, lp);
    // Filled beforehand to show that the export replaces the value with the user's pick.
    QString fichier = QStringLiteral("ancien");
    ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("Facture FA0012")}), fichier);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Vous allez générer le fichier PDF de la facture FA0012")});
    ASSERT_TRUE(vu.ouvert);
    EXPECT_TRUE(vu.informationAvant);
    EXPECT_TRUE(vu.impressionAvant);
    EXPECT_EQ(vu.titre, QStringLiteral("Sélectionner la facture à joindre à votre e-mail"));
    EXPECT_EQ(vu.dossier, QDir(DossierDonnees()).absolutePath());
    EXPECT_EQ(fichier, ecrit);
    const QStringList arguments = lp.arguments();
    ASSERT_EQ(arguments.size(), 4);
    // The "--" ends the options, so a file path that starts with a dash would not be read as one.
    EXPECT_EQ(arguments.mid(0, 3), (QStringList{QStringLiteral("-d"), QStringLiteral("PDF Virtuel"), QStringLiteral("--")}));
    EXPECT_EQ(Pages(lp.fichier(QStringLiteral("imprime.pdf"))), QStringList{QStringLiteral("Facture FA0012")});
    // The fourth argument is the working file handed to the printer; it is gone once the export
    // returns.
    EXPECT_FALSE(QFile::exists(arguments[3]));
    // The printer route takes the place of the built-in one: nothing is written to the invoices
    // folder.
    EXPECT_FALSE(QFile::exists(docs() + QStringLiteral("Factures/FA0012.pdf")));
}

TEST_F(ExportPDF, CancellingThePrintersFileLeavesNothingToAttach)
{
    const Factice lpstat(QStringLiteral("echo 'PDF Virtuel'"));
    const Factice lp;
    Regler("ProgrammeListeImprimantes", lpstat.chemin());
    Regler("ProgrammeImpression", lp.chemin());
    ParamEdt->SetImprimantePDF(QStringLiteral("PDF Virtuel"));
    struct Cas {
        const char* genre;
        // Empty for a kind the program has no wording for: no announcement is made, and the dialog
        // then has the general title.
        QStringList informations;
        QString titre;
    } cas[] = {
        {"AA", {QStringLiteral("Vous allez générer le fichier PDF de l'avoir d'acompte AA0001")},
            QStringLiteral("Sélectionner l'avoir d'acompte à joindre à votre e-mail")},
        {"CF", {QStringLiteral("Vous allez générer le fichier PDF du bon de commande fournisseur CF0001")},
            QStringLiteral("Sélectionner le bon de commande fournisseur à joindre à votre e-mail")},
        {"ZZ", {}, QStringLiteral("Sélectionner le fichier PDF à joindre à votre e-mail")},
    };
    for (const Cas& c : cas) {
        // The messages add up from one round to the next, so they are cleared to compare this
        // kind's alone.
        messages.clear();
        DialogueVu vu;
        RepondreDialogue(vu, QString(), lp);
        // The old value must be emptied on cancel, or the caller would attach a file of an earlier
        // export.
        QString fichier = QStringLiteral("ancien");
        ExportPDFDocument(QString::fromLatin1(c.genre), QString::fromLatin1(c.genre) + QStringLiteral("0001"), Mise({QStringLiteral("x")}), fichier);
        EXPECT_TRUE(fichier.isEmpty()) << c.genre;
        EXPECT_EQ(messages.textsOf(Kind::Info), c.informations) << c.genre;
        EXPECT_TRUE(vu.ouvert) << c.genre;
        EXPECT_EQ(vu.titre, c.titre) << c.genre;
    }
}

TEST_F(ExportPDF, AFailedPrintReachesTheCaller)
{
    const Factice lpstat(QStringLiteral("echo 'PDF Virtuel'"));
    // The fake still records its arguments, then fails. No answer to a dialog is prepared, since
    // the export has to stop before opening one.
    const Factice lp(QStringLiteral("exit 1"));
    Regler("ProgrammeListeImprimantes", lpstat.chemin());
    Regler("ProgrammeImpression", lp.chemin());
    ParamEdt->SetImprimantePDF(QStringLiteral("PDF Virtuel"));
    QString fichier = QStringLiteral("ancien");
    // A try block in place of EXPECT_THROW, because the text is checked too: it names the program
    // and its exit code.
    try {
        ExportPDFDocument(QStringLiteral("FA"), QStringLiteral("FA0012"), Mise({QStringLiteral("x")}), fichier);
        ADD_FAILURE() << "the failed print passed for a success";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Le programme \"%1\" a échoué (code 1).").arg(lp.chemin()));
    }
    // The output is emptied even when the export throws, so a caller that catches the error holds
    // no stale path.
    EXPECT_TRUE(fichier.isEmpty());
}

TEST_F(ExportPDF, TheMailProgramGetsTheAttachmentsInTheirOrder)
{
    const Factice xdgEmail;
    Regler("ProgrammeMail", xdgEmail.chemin());
    const QStringList pieces{QStringLiteral("/docs/FA0012.pdf"), QStringLiteral("/docs/FA0013.pdf"), QStringLiteral("/docs/CGV.pdf")};
    // The recipients come as one text separated by ";" and must reach the program as separate
    // arguments, after the options. The empty body adds no option, and the sender's address does
    // not appear among the arguments.
    EXPECT_TRUE(EnvoyerMailMAPI(QStringLiteral("[Société] - Facture N°FA0012"), QString(), QStringLiteral("moi@societe.fr"),
        QStringLiteral("moi@societe.fr"), QStringLiteral("client@exemple.fr;compta@exemple.fr"), QString(), pieces, 1));
    // Each attachment has its own "--attach", in the order given. The comparison covers the whole
    // list, so an extra argument fails as well as a missing one.
    EXPECT_EQ(xdgEmail.arguments(),
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[Société] - Facture N°FA0012"),
            QStringLiteral("--attach"), pieces[0], QStringLiteral("--attach"), pieces[1], QStringLiteral("--attach"), pieces[2],
            QStringLiteral("client@exemple.fr"), QStringLiteral("compta@exemple.fr")}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ExportPDF, AMailProgramThatCannotStartIsReportedNotPassedForASuccess)
{
    Regler("ProgrammeMail", QStringLiteral("/nulle/part/xdg-email"));
    // A program that can't be started gives false and one error message; nothing is thrown, unlike
    // with a failed print.
    EXPECT_FALSE(EnvoyerMailMAPI(QStringLiteral("Contact"), QString(), QString(), QString(), QStringLiteral("support@exemple.fr"), QString(), {}, 1));
    // The message is shown as rich text, so the quotes around the program's path are written as
    // character entities.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le message n'a pas pu être transmis à votre logiciel de messagerie.<br>Le programme "
                                   "&quot;/nulle/part/xdg-email&quot; ne peut pas être lancé : il est introuvable sur ce poste "
                                   "ou n'est pas exécutable.")});
}
