// The customer import from workbooks written by other programs than ours (xlwt for .xls, openpyxl
// for .xlsx), run through its window on an opened company: the mapping refusals, the row checks
// and their log lines, what IMPORT_CLIENTS writes, a second run, and a row the engine refuses.

#include "Classeur.h"
#include "FClients.h"
#include "FImpData_2.h"
#include "Horloge.h"
#include "ImportClients.h"
#include "LectureClasseur.h"
#include "MClient.h"
#include "MImpData.h"
#include "ModalDriver.h"
#include "OpenedCompanyFixture.h"
#include "Windows1252.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using Kind = ScriptedMessages::Kind;

// Run by python3 with two arguments, the workbook to write and the JSON file holding the rows.
// xlwt counts rows and columns from 0 and openpyxl from 1, hence the two ways of enumerating. A
// null value writes no cell, so the import meets an absent cell there and not an empty text.
const char* const EcrivainClasseur = R"(
import json, sys
fichier, lignes = sys.argv[1], json.load(open(sys.argv[2]))
if fichier.endswith('.xls'):
    import xlwt
    classeur = xlwt.Workbook()
    feuille = classeur.add_sheet('Clients')
    for l, ligne in enumerate(lignes):
        for c, valeur in enumerate(ligne):
            if valeur is not None:
                feuille.write(l, c, valeur)
else:
    import openpyxl
    classeur = openpyxl.Workbook()
    feuille = classeur.active
    for l, ligne in enumerate(lignes, 1):
        for c, valeur in enumerate(ligne, 1):
            if valeur is not None:
                feuille.cell(row=l, column=c, value=valeur)
classeur.save(fichier)
)";

// The rows written by Debian's python3 in the format the name's extension says.
void EcrireClasseur(const QString& Fichier, const QJsonArray& Lignes)
{
    // Lives until the function returns, after Python has finished, so the JSON file is still there
    // when the script opens it.
    QTemporaryDir dossier;
    QFile json(dossier.filePath(QStringLiteral("lignes.json")));
    // The ASSERT_ macros return from the function they stand in, so a helper that uses them has to
    // return void.
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(Lignes).toJson());
    // Closing flushes the buffered text to disk; Python could otherwise read a truncated file.
    json.close();
    // Searches /usr/bin alone, ahead of whatever the PATH would give. If nothing is there, the
    // bare name is handed to QProcess.
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    QProcess python;
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete,
        {QStringLiteral("-c"), QString::fromUtf8(EcrivainClasseur), Fichier, json.fileName()});
    // -1 waits without a time limit. A process that could not start makes waitForFinished return
    // false, and the script's own error text goes into the failure message.
    ASSERT_TRUE(python.waitForFinished(-1) && python.exitCode() == 0) << python.readAllStandardError().toStdString();
}

using TColonnes = std::map<QString, int>;

// Runs the import on an open company under a clock the tests control. importer() drives the
// window, Logs() and its two readers fetch what the run reported, and champ() and clients() read
// what reached the database. The tests compare the two sides, since a row can be logged and still
// leave nothing behind.
struct ImportClients : OpenedCompanyFixture {
    QTemporaryDir dossier;
    // Held by pointer so that it can be created once the company is open and destroyed before the
    // company is closed.
    std::unique_ptr<TMdClient> md;
    // Each run a second after the one before, so that each has its own log.
    QDateTime maintenant{QDate(2026, 3, 2), QTime(9, 30, 0)};

    // Order matters here: the clock is in place before the company opens, and the customer module
    // is created after.
    void SetUp() override
    {
        // Reads the member at each call, so moving maintenant forward moves the program's time as
        // well. It captures this, which is why TearDown has to remove it.
        HorlogeProgramme = [this] { return maintenant; };
        OpenedCompanyFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this test
        // the next lines would run with no company open.
        if (HasFatalFailure())
            return;
        // With these settings the generated customer codes are CL001, CL002 and so on: prefix CL,
        // numbers from 1, five characters in all. The tests that map no code column expect exactly
        // these.
        ParamGeneraux->SetPrefCLI(true);
        ParamGeneraux->SetPrefCLIVal(QStringLiteral("CL"));
        ParamGeneraux->SetPrefCLINb(5);
        ParamGeneraux->SetNumDepCLI(1);
        md = std::make_unique<TMdClient>();
    }
    // The year comes from the test clock, 2026, so the result does not depend on the day the tests
    // are run.
    void lignesDeDepart() override { exercice(1, maintenant.date().year()); }
    void TearDown() override
    {
        // Released while the company is still open. The clock goes last, so that closing the
        // company still reads the test's time.
        md.reset();
        OpenedCompanyFixture::TearDown();
        HorlogeProgramme = nullptr;
    }

    // Imports the rows written in that format with those column numbers through the window;
    // the first row is a header unless told otherwise.
    void importer(const QJsonArray& Lignes, const TColonnes& Colonnes, const QString& Extension = QStringLiteral("xlsx"), bool Entete = true)
    {
        // Moves before the run, so the first import of a test takes place at 09:30:01.
        maintenant = maintenant.addSecs(1);
        const QString fichier = dossier.filePath(QStringLiteral("clients.") + Extension);
        EcrireClasseur(fichier, Lignes);
        TFrmImpData_2 fenetre(fichier);
        fenetre.show();
        fenetre.CbEntete->setChecked(Entete);
        for (const auto& [nom, numero] : Colonnes) {
            // Stops on a field name the window does not know, rather than calling setValue on a
            // null pointer.
            ASSERT_NE(fenetre.Colonne(nom), nullptr) << nom.toStdString();
            fenetre.Colonne(nom)->setValue(numero);
        }
        // click() runs the handler before it returns, message boxes included, so the database and
        // the log can be read straight after.
        fenetre.BtnImporter->click();
    }

    // The logs of the data folder, oldest first.
    static QStringList Logs()
    {
        QDir donnees(DossierDonnees());
        QStringList logs;
        // The sort is by file name; "oldest first" therefore rests on names that sort in the order
        // of their times.
        for (const QString& nom : donnees.entryList({QStringLiteral("log_import_client-*.log")}, QDir::Files, QDir::Name))
            logs << donnees.filePath(nom);
        return logs;
    }
    static QStringList LignesLog()
    {
        const QStringList logs = Logs();
        // last() may not be called on an empty list. With no log the callers get an empty list,
        // and their checks fail in the ordinary way.
        if (logs.isEmpty())
            return {};
        QFile f(logs.last());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The log is read as Windows-1252 text with CRLF line ends. If the file ends with a line
        // break, the split gives one more, empty, element, which counts in positions taken from
        // the end.
        return DepuisAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    }
    // The log's lines about the sheet's rows, in order.
    static QStringList LignesDeLignes()
    {
        // Leaves out the banner and the totals, so that a test can compare the whole list and
        // notice an extra line as well as a missing one.
        QStringList lignes;
        for (const QString& l : LignesLog())
            if (l.startsWith(QStringLiteral("Erreur ligne")) || l.startsWith(QStringLiteral("Information ligne"))
                || l.startsWith(QStringLiteral("Une erreur")))
                lignes << l;
        return lignes;
    }
    QVariant champ(const QString& Table, const QString& Colonne, const QString& Code)
    {
        // Table and Colonne go into the text of the query, since names cannot be bound; Colonne
        // may therefore be any SQL expression, such as several fields joined by ||. The code is
        // bound. Tests for an absent customer expect an invalid QVariant back.
        return valeur(QStringLiteral("SELECT %1 FROM %2 WHERE CLI_CODE = :C").arg(Colonne, Table), {{QStringLiteral("C"), Code}});
    }
    int clients() { return valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT")).toInt(); }
};

// The positions here must match the numbers in ColonnesCompletes and the order of the cells in
// LignesClients; inserting a column means changing all three.
const QJsonArray Entete = {"Code", "Civilité", "Raison sociale", "Nom", "Prénom", "SIRET", "Téléphone", "Adresse", "CP", "Ville", "Civ. contact",
    "Contact", "Mail", "Origine", "Pays"};

// Column numbers start at 1; 0 means that the sheet has no such column. The address fields mapped
// here are those of the billing address alone.
const TColonnes ColonnesCompletes
    = {{"SpCode", 1}, {"SpCivilite", 2}, {"SpRaisonSociale", 3}, {"SpNom", 4}, {"SpPrenom", 5}, {"SpSiret", 6}, {"SpTel", 7}, {"SpAdr1Fact", 8},
        {"SpCPFact", 9}, {"SpVilleFact", 10}, {"SpCivCont1", 11}, {"SpIntCont1", 12}, {"SpMailCont1", 13}, {"SpProspect", 14}, {"SpPaysFact", 15}};

// Six customers: two created with information lines, one whose country comes from its commune,
// a code too long, an unknown civility, and an origin longer than its table holds.
const QJsonArray LignesClients = {
    Entete,
    QJsonArray{"C0001", " Mme ", "", "DURAND", "Paul", 73282932000074.0, "01.23.45.67.89", "1 rue A", "44000", "Nantes", "M.", "Jean Martin",
        "jean@exemple.fr", "Salon", QJsonValue()},
    QJsonArray{"C0002", "ME", "Boulangerie du port", "", "", 73282932000075.0, "+33 1 23 45 67 89", "2 rue B", "44000", "SAINT-NULLEPART",
        "Mademoiselle", "Anne Roux", "pas-un-mail", "", "Allemagne"},
    QJsonArray{"C0003", "M.", "Garage", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "3 rue C", "69001", "LYON"},
    QJsonArray{"ABCDEFGH", "MLLE", "Trop long", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "4 rue D", "44000", "NANTES"},
    QJsonArray{"C0005", "Dr", "Cabinet", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "5 rue E", "44000", "NANTES"},
    QJsonArray{"C0006", "M", "Origine longue", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "6 rue F", "44000", "NANTES", QJsonValue(),
        QJsonValue(), QJsonValue(), "Une origine de vingt-cinq"},
};

// In the log this list comes before the refused value, hence the space at its end: "La civilité "
// + list + "Dr - Aucune civilité...". The comparison is exact, so the uneven spacing after the
// commas counts.
const QString Civilites = QStringLiteral(
    "est inconnue dans l'application, les valeurs autorisées sont : MONSIEUR, M, M., MR, MR.,MADEMOISELLE, MLE, MLE., MLLE, MADAME, MME, ME.,ME ");

} // namespace

// The same rows go through both formats and must meet one set of expectations, which shows that
// the result does not depend on how a format stores its cells.
TEST_F(ImportClients, EachFormatOfTheSameSheetGivesTheSameCustomersAndLog)
{
    for (const QString& extension : {QStringLiteral("xls"), QStringLiteral("xlsx")}) {
        SCOPED_TRACE(extension.toStdString());
        // Without this cleaning the second format would find the customers of the first, count
        // four updates and no creation, and say nothing of creating the origin Salon. The
        // dependent tables are emptied before CLIENT.
        sql(QStringLiteral("DELETE FROM CONTACT_CLIENT"));
        sql(QStringLiteral("DELETE FROM PROSPECT"));
        for (const char* table : {"CLI_TEL", "CLI_ADR", "CLI_ADR_FACT", "CLI_ADR_SIEGE", "CLIENT"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Drops the end message of the previous format, which would otherwise be found again by
        // textsOf below.
        messages.clear();
        importer(LignesClients, ColonnesCompletes, extension);

        EXPECT_EQ(LignesDeLignes(),
            QStringList({
                QStringLiteral("Information ligne : 2 Le prospect pour le client Salon n'existe pas dans l'application - Celui-ci a été créé lors de "
                               "l'importation"),
                QStringLiteral(
                    "Information ligne : 3 Le N° de SIRET 73282932000075 est invalide - le N° de SIRET ne sera pas importée pour ce client "),
                QStringLiteral("Information ligne : 3 La longeur pour le téléphone du client +33 1 23 45 67 89 est supérieure à 10 caractères - La "
                               "valeur de cette colonne ne sera pas importée pour ce client"),
                QStringLiteral(
                    "Information ligne : 3 Le couple code postal / ville (Adresse de facturation) n'est pas référencé dans l'application  - "
                    "La ligne est importée avec un forçage sur le code postal, pensez à vérifier votre fichier client"),
                QStringLiteral("Information ligne : 3 L' \"e-mail\" du contact #1 client est incorrect, celui-ci ne sera pas importée "),
                QStringLiteral("Erreur ligne : 5 La longeur du code client ABCDEFGH ne peut être supérieure à 7 caractères - Importation de cette "
                               "ligne impossible"),
                QStringLiteral("Information ligne : 6 La civilité ") + Civilites + QStringLiteral("Dr - Aucune civilité positionnée pour ce client"),
                QStringLiteral(
                    "Information ligne : 7 Le prospect pour le client Une origine de vingt-cinq n'existe pas dans l'application - Celui-ci a "
                    "été créé lors de l'importation"),
                QStringLiteral("Une erreur s'est produite sur la ligne 7"),
            }));
        const QStringList log = LignesLog();
        // The header is not counted. Six rows give four customers (C0001, C0002, C0003, C0005) and
        // two errors, the code of eight characters and C0006. Information lines do not count as
        // errors.
        EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients dans le fichier : 6")));
        EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients créés           : 4")));
        EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients mis à jour      : 0")));
        EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients en erreur       : 2")));
        EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients traités         : 6")));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(QStringLiteral("Traitement Terminé - 2 erreurs détectées")));

        EXPECT_EQ(clients(), 4);
        // The company name cell is empty, so name and first name are joined by a space.
        EXPECT_EQ(champ("CLIENT", "CLI_RAISOC", "C0001").toString(), QStringLiteral("DURAND Paul"));
        // The cell holds " Mme ": surrounding spaces and case do not count.
        EXPECT_EQ(champ("CLIENT", "CIVILITE", "C0001").toInt(), 2);
        // The sheet holds this SIRET as a number; it must come back as its 14 digits, without
        // decimals or exponent.
        EXPECT_EQ(champ("CLIENT", "SIRET", "C0001").toString(), QStringLiteral("73282932000074"));
        EXPECT_EQ(champ("CLIENT", "CODE_PROSPECT", "C0001").toString(), QStringLiteral("Salon"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PROSPECT WHERE LIBELLE = 'Salon'")).toInt(), 1);
        // The dots of 01.23.45.67.89 are dropped before the length is judged, which leaves the ten
        // characters allowed.
        EXPECT_EQ(champ("CLI_TEL", "CLI_TEL_FIXE", "C0001").toString(), QStringLiteral("0123456789"));
        EXPECT_EQ(champ("CLI_ADR_FACT", "CLI_VILLE_FACT", "C0001").toString(), QStringLiteral("NANTES"));
        EXPECT_EQ(champ("CLI_ADR_FACT", "CLI_PAYS_FACT", "C0001").toString(), QStringLiteral("France"));
        // F because 44000 and Nantes are a known pair; the sheet's "Nantes" was also stored as
        // NANTES. C0002 below shows the other case.
        EXPECT_EQ(champ("CLI_ADR_FACT", "ADR_FORCEE", "C0001").toString(), QStringLiteral("F"));
        // Joining the fields checks them in one query, and one null among them would make the
        // whole result null. The contact's "M." gives 2, on a scale of its own: for a customer 2
        // stands for Mme.
        EXPECT_EQ(champ("CONTACT_CLIENT", "CLI_INTERLOCUTEUR || '/' || CLI_CIVILITE || '/' || CLI_MAIL || '/' || ENVOI_FACT", "C0001").toString(),
            QStringLiteral("Jean Martin/2/jean@exemple.fr/T"));

        EXPECT_EQ(champ("CLIENT", "CIVILITE", "C0002").toInt(), 2);
        // A refused SIRET or telephone is left blank, and the customer is created all the same.
        EXPECT_TRUE(champ("CLIENT", "SIRET", "C0002").toString().isEmpty());
        EXPECT_TRUE(champ("CLI_TEL", "CLI_TEL_FIXE", "C0002").toString().isEmpty());
        // An unknown postcode and city pair is kept as typed and marked T, and the country is the
        // one the sheet gives.
        EXPECT_EQ(champ("CLI_ADR_FACT", "CLI_VILLE_FACT || '/' || ADR_FORCEE || '/' || CLI_PAYS_FACT", "C0002").toString(),
            QStringLiteral("SAINT-NULLEPART/T/Allemagne"));
        // COALESCE is needed because the refused address is not stored, and a null would blank the
        // whole text. Without a valid e-mail ENVOI_FACT is F, where C0001 has T.
        EXPECT_EQ(champ("CONTACT_CLIENT", "CLI_CIVILITE || '/' || COALESCE(CLI_MAIL, '') || '/' || ENVOI_FACT", "C0002").toString(),
            QStringLiteral("0//F"));

        EXPECT_EQ(champ("CLIENT", "CIVILITE", "C0003").toInt(), 3);
        EXPECT_EQ(champ("CLIENT", "COD_CIV", "C0003").toString(), QStringLiteral("IMP"));
        // No head office column is mapped, so this address was filled from the billing one.
        EXPECT_EQ(champ("CLI_ADR_SIEGE", "CLI_ADR1 || '/' || CLI_CP || '/' || CLI_VILLE", "C0003").toString(), QStringLiteral("3 rue C/69001/LYON"));
        // An unknown civility is stored as 0 and does not stop the row.
        EXPECT_EQ(champ("CLIENT", "CIVILITE", "C0005").toInt(), 0);
        // The row the engine refused left nothing behind, its new origin included.
        for (const char* table : {"CLIENT", "CLI_TEL", "CLI_ADR", "CLI_ADR_FACT", "CLI_ADR_SIEGE"})
            EXPECT_FALSE(champ(QLatin1String(table), QStringLiteral("CLI_CODE"), QStringLiteral("C0006")).isValid()) << table;
        // Compares the beginning of the label, so that a shortened copy of the origin would be
        // found too.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PROSPECT WHERE LIBELLE STARTING WITH 'Une origine'")).toInt(), 0);
    }
}

// Rows are matched on their code: the four customers already there are updated, none is added, and
// the two faulty rows fail again.
TEST_F(ImportClients, ASecondRunOfTheSameSheetUpdatesAndTheLogIsShownOnRequest)
{
    importer(LignesClients, ColonnesCompletes);
    // Clears the first run's messages, so that call 0 below belongs to the second run. The
    // scripted yes then asks to see the log.
    messages.clear();
    messages.answer(true);
    struct {
        QString titre, texte;
    } vu;
    // Returns false for a modal that has no AdvMemo, and true once the log window has been read
    // and closed. The texts are copied before close(), as the widgets need not outlive it. vu is
    // captured by reference and stays valid, since importer() returns after the modal has closed.
    OnModalReady([&vu](QWidget* modal) {
        auto* memo = modal->findChild<QPlainTextEdit*>(QStringLiteral("AdvMemo"));
        if (memo == nullptr)
            return false;
        vu.titre = modal->windowTitle();
        vu.texte = memo->toPlainText();
        modal->close();
        return true;
    });
    importer(LignesClients, ColonnesCompletes);
    EXPECT_EQ(clients(), 4);
    const QStringList log = LignesLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients créés           : 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients mis à jour      : 4")));
    EXPECT_EQ(vu.titre, QStringLiteral("Résultat de l'importation des clients"));
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Nombre de clients mis à jour      : 4")));
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QString(75, QLatin1Char('-')));
    // The line begins with the time of the run, so its end alone is compared.
    EXPECT_TRUE(log.value(1).endsWith(QStringLiteral(" DEBUT DU TRAITEMENT D'IMPORT DES CLIENTS")));
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).at(0).texts.mid(0, 2),
        QStringList({QStringLiteral("Traitement Terminé - 2 erreurs détectées"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement")}));
}

// Customers and contacts are coded on separate scales. For a customer MLLE gives 1, Mme and ME 2,
// M. 3; for a contact mme gives 1, M. and MONSIEUR 2. An unknown word gives 0 on both.
TEST_F(ImportClients, CivilitiesOfCustomersAndOfContactsFollowTheirGroups)
{
    const struct {
        const char* civilite;
        int client;
        const char* contact;
        int codeContact;
    } cas[] = {
        {" Mme ", 2, "M.", 2},
        {"ME", 2, "mme", 1},
        {"M.", 3, "Mademoiselle", 0},
        {"MLLE", 1, "Docteur", 0},
        {"Dr", 0, "MONSIEUR", 2},
    };
    QJsonArray lignes{QJsonArray{"Code", "Civ", "Nom", "Adresse", "CP", "Ville", "Civ. contact", "Contact"}};
    int n = 0;
    for (const auto& c : cas)
        lignes.append(QJsonArray{QStringLiteral("K%1").arg(++n), c.civilite, "Client", "1 rue", "44000", "NANTES", c.contact, "Untel"});
    importer(lignes,
        {{"SpCode", 1}, {"SpCivilite", 2}, {"SpRaisonSociale", 3}, {"SpAdr1Fact", 4}, {"SpCPFact", 5}, {"SpVilleFact", 6}, {"SpCivCont1", 7},
            {"SpIntCont1", 8}});
    // Starts again from 0 so that the same order of cases gives back the codes K1 to K5.
    n = 0;
    for (const auto& c : cas) {
        const QString code = QStringLiteral("K%1").arg(++n);
        SCOPED_TRACE(c.civilite);
        EXPECT_EQ(champ("CLIENT", "CIVILITE", code).toInt(), c.client);
        EXPECT_EQ(champ("CONTACT_CLIENT", "CLI_CIVILITE", code).toInt(), c.codeContact);
    }
    // Two lines for three codes of 0: Mademoiselle is in the list of accepted words, so a contact
    // given that civility gets 0 without being reported. Docteur and Dr are not in the list.
    EXPECT_EQ(LignesDeLignes(),
        QStringList({QStringLiteral("Information ligne : 5 La civilité pour le contact #1 ") + Civilites
                + QStringLiteral("Docteur - Aucune civilité positionnée pour ce contact"),
            QStringLiteral("Information ligne : 6 La civilité ") + Civilites + QStringLiteral("Dr - Aucune civilité positionnée pour ce client")}));
}

TEST_F(ImportClients, NamesAndCommunesWithoutTheirColumns)
{
    // No company-name column: the name and first name make it, unless too long as stored.
    messages.answer(true);
    // The stored name is last name, space, first name, with 60 characters at most: 40 + 1 + 25 =
    // 66 is refused, 30 + 1 + 29 = 60 just fits, 30 + 1 + 30 = 61 is refused. There is no header,
    // so line numbers start at 1 with DURAND.
    importer({QJsonArray{"DURAND", "Paul", "1 rue", "44000", "NANTES"},
                 QJsonArray{QString(40, QLatin1Char('N')), QString(25, QLatin1Char('P')), "1 rue", "44000", "NANTES"},
                 QJsonArray{QString(30, QLatin1Char('N')), QString(29, QLatin1Char('P')), "1 rue", "44000", "NANTES"},
                 QJsonArray{QString(30, QLatin1Char('M')), QString(30, QLatin1Char('P')), "1 rue", "44000", "NANTES"}},
        {{"SpCode", 0}, {"SpNom", 1}, {"SpPrenom", 2}, {"SpAdr1Fact", 3}, {"SpCPFact", 4}, {"SpVilleFact", 5}}, QStringLiteral("xls"), false);
    // first(), because the message that ends the run is of the same kind and follows the question.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).first(),
        QStringLiteral("Vous n'avez pas sélectionné de numéro de colonne dans votre fichier pour le code client"));
    EXPECT_EQ(champ("CLIENT", "CLI_RAISOC", "CL001").toString(), QStringLiteral("DURAND Paul"));
    // The second row was refused without using up a number, so the third one receives CL002.
    EXPECT_EQ(champ("CLIENT", "CHAR_LENGTH(CLI_RAISOC)", "CL002").toInt(), 60);
    // 30 and 30 characters are 61 once joined by their space: more than the company name holds.
    const QString fin = QStringLiteral(" ne peut être supérieure à 60 caractères - Importation de cette ligne impossible");
    // The message quotes the last name alone, although the length was judged on the joined text.
    EXPECT_EQ(LignesDeLignes(),
        QStringList({QStringLiteral("Erreur ligne : 2 La longeur du nom & prénom du client ") + QString(40, QLatin1Char('N')) + fin,
            QStringLiteral("Erreur ligne : 4 La longeur du nom & prénom du client ") + QString(30, QLatin1Char('M')) + fin}));
    EXPECT_TRUE(LignesLog().contains(QStringLiteral("Nombre de clients dans le fichier : 4")));

    // Neither name column nor city column: the name is unknown, and a postcode alone finds no
    // commune.
    messages.clear();
    // With no code column the window asks whether to generate the codes, and the run needs a yes
    // to go on.
    messages.answer(true);
    importer({QJsonArray{"Nom", "Adresse", "CP"}, QJsonArray{"Client", "1 rue", "75001"}},
        {{"SpRaisonSociale", 1}, {"SpAdr1Fact", 2}, {"SpCPFact", 3}, {"SpCode", 0}});
    EXPECT_EQ(LignesDeLignes(),
        QStringList(QStringLiteral("Erreur ligne : 2 Aucune ville trouvée pour le code postal (plusieurs communes pour le code postal renseigné) - "
                                   "Adresse de facturation 75001 - Importation de cette ligne impossible")));
    // The two customers are those of the first import; the refused row added none.
    EXPECT_EQ(clients(), 2);

    // An empty company name without name columns: the customer is still named.
    messages.answer(true);
    // The inner QJsonValue keeps the row nested. With a bare QJsonArray in the braces, the
    // compiler may take the expression for a copy, and the cells would become rows.
    importer(QJsonArray{QJsonValue(QJsonArray{"", "1 rue", "44000", "NANTES"})},
        {{"SpRaisonSociale", 1}, {"SpAdr1Fact", 2}, {"SpCPFact", 3}, {"SpVilleFact", 4}}, QStringLiteral("xlsx"), false);
    // This default applies when no name column is mapped. When they are mapped and empty as well,
    // the row is refused, as the next test shows.
    EXPECT_EQ(champ("CLIENT", "CLI_RAISOC", "CL003").toString(), QStringLiteral("Non renseigné"));
}

// Here the three name columns are mapped, so a row that leaves them all empty is an error rather
// than a customer with a default name.
TEST_F(ImportClients, ARowWithoutCompanyNameNameOrFirstNameIsRefusedAndLogged)
{
    messages.answer(true);
    importer({QJsonArray{"", "", "", "1 rue", "44000", "NANTES"}, QJsonArray{"", "DURAND", "Paul", "2 rue", "44000", "NANTES"}},
        {{"SpCode", 0}, {"SpRaisonSociale", 1}, {"SpNom", 2}, {"SpPrenom", 3}, {"SpAdr1Fact", 4}, {"SpCPFact", 5}, {"SpVilleFact", 6}},
        QStringLiteral("xlsx"), false);
    EXPECT_EQ(LignesDeLignes(),
        QStringList(QStringLiteral("Erreur ligne : 1 Le client n'a ni raison sociale, ni nom, ni prénom - Importation de cette ligne impossible")));
    EXPECT_EQ(clients(), 1);
    // The refused first row took no code, so the second row gets CL001; its empty company name is
    // made from DURAND and Paul.
    EXPECT_EQ(champ("CLIENT", "CLI_RAISOC", "CL001").toString(), QStringLiteral("DURAND Paul"));
}

// A file that cannot be read, or is too large, gives one message, a disabled import button and an
// empty preview.
TEST_F(ImportClients, AHostileFileIsRefusedInABoxAndNothingIsWritten)
{
    const int avant = clients();
    for (const ClasseurHostile& c : ClasseursHostiles(dossier.path())) {
        SCOPED_TRACE(c.cas);
        messages.clear();
        TFrmImpData_2 fenetre(c.fichier);
        fenetre.show();
        // The full mapping is set so that no mapping refusal can be the reason why nothing is
        // imported.
        for (const auto& [nom, numero] : ColonnesCompletes)
            fenetre.Colonne(nom)->setValue(numero);
        fenetre.BtnImporter->click();
        // One message is expected for opening the window and clicking together, so the click must
        // not bring a second one. A file that is too large has its own text; the others share the
        // one about an unreadable workbook.
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList(c.tropGrand ? TexteClasseurTropGrand(c.fichier)
                                    : QStringLiteral("Le fichier ") + QFileInfo(c.fichier).fileName()
                        + QStringLiteral(" ne peut pas être lu : ce n'est pas un classeur Excel (.xls ou .xlsx) lisible")));
        EXPECT_FALSE(fenetre.BtnImporter->isEnabled());
        EXPECT_EQ(fenetre.AdvListeProd->model(), nullptr);
    }
    EXPECT_EQ(clients(), avant);
    // A refused file does not even start a log.
    EXPECT_TRUE(Logs().isEmpty());
}

// The preview stops at LignesApercuClasseur rows, while the import must read the whole sheet: 151
// rows, header included.
TEST_F(ImportClients, ThePreviewShowsTheFirstRowsAsWideAsTheirValuesAndTheRunImportsThemAll)
{
    QJsonArray lignes{QJsonArray{"Raison sociale", "Adresse", "CP", "Ville"}};
    for (int n = 1; n <= 150; ++n)
        lignes.append(QJsonArray{QStringLiteral("Client %1").arg(n), "1 rue", "44000", "NANTES"});
    const QString fichier = dossier.filePath(QStringLiteral("clients.xlsx"));
    EcrireClasseur(fichier, lignes);
    TFrmImpData_2 fenetre(fichier);
    fenetre.show();
    EXPECT_EQ(fenetre.AdvListeProd->model()->rowCount(), LignesApercuClasseur);
    EXPECT_EQ(fenetre.AdvListeProd->model()->columnCount(), 4);
    // Model rows count from 0 and the header is shown as row 0, so the first customer is in row 1.
    EXPECT_EQ(fenetre.AdvListeProd->model()->index(1, 0).data().toString(), QStringLiteral("Client 1"));
    fenetre.CbEntete->setChecked(true);
    for (const auto& [nom, numero] : TColonnes{{"SpCode", 0}, {"SpRaisonSociale", 1}, {"SpAdr1Fact", 2}, {"SpCPFact", 3}, {"SpVilleFact", 4}})
        fenetre.Colonne(nom)->setValue(numero);
    // Column 0 for SpCode brings up the question about generated codes.
    messages.answer(true);
    fenetre.BtnImporter->click();
    // All the data rows are imported, those beyond the preview included, and the header is left
    // out.
    EXPECT_EQ(clients(), 150);
}

// Each refusal shows one error and puts the focus on the field concerned.
TEST_F(ImportClients, TheMappingIsRefusedBeforeAnythingIsWritten)
{
    const QString civiliteContact = QStringLiteral(
        "Vous devez renseigner un numéro de colonne pour la civilité dès lors qu'un numéro de colonne est affecté à la colonne \"Interlocuteur\"");
    // Each case passes the checks of the cases before it, so the message shows which check stopped
    // it. A first name alone is enough as a name, and a "Lieu dit" as an address. Two fields may
    // share a column, as 3 does in the last two cases, and the city may be left out.
    const struct {
        TColonnes colonnes;
        QString message;
        QString focus;
    } cas[] = {
        {{{"SpCode", 1}, {"SpAdr1Fact", 2}, {"SpCPFact", 3}},
            QStringLiteral(
                "Vous devez renseigner un numéro de colonne pour la raison sociale ou le Nom/Prénom de vos clients, importation impossible"),
            QStringLiteral("SpRaisonSociale")},
        {{{"SpCode", 1}, {"SpPrenom", 2}, {"SpCPFact", 3}},
            QStringLiteral("Vous devez renseigner un numéro de colonne pour l'adresse du client, au moins la colonne \"Adresse Ligne 1\", \"Adresse "
                           "Ligne 2\" ou \"Lieu dit\""),
            QStringLiteral("SpAdr1Fact")},
        {{{"SpCode", 1}, {"SpNom", 2}, {"SpLieuDitFact", 3}},
            QStringLiteral("Vous devez renseigner un numéro de colonne pour le code postal du client"), QStringLiteral("SpCPFact")},
        {{{"SpCode", 1}, {"SpNom", 2}, {"SpAdr1Fact", 3}, {"SpCPFact", 3}, {"SpIntCont3", 1}}, civiliteContact, QStringLiteral("SpCivCont3")},
        {{{"SpCode", 1}, {"SpNom", 2}, {"SpAdr1Fact", 3}, {"SpCPFact", 3}, {"SpCivCont2", 1}},
            QStringLiteral(
                "Vous devez renseigner un numéro de colonne pour l'interlocuteur dès lors qu'un numéro de colonne est affecté à la colonne "
                "\"Civilité\""),
            QStringLiteral("SpCivCont2")},
    };
    const QString fichier = dossier.filePath(QStringLiteral("clients.xlsx"));
    EcrireClasseur(fichier, QJsonArray{QJsonValue(QJsonArray{"C1", "Nom", "1 rue", "44000"})});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        TFrmImpData_2 fenetre(fichier);
        fenetre.show();
        for (const auto& [nom, numero] : c.colonnes)
            fenetre.Colonne(nom)->setValue(numero);
        fenetre.BtnImporter->click();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(c.message));
        // focusWidget() gives the field that last took the focus within this window, so the check
        // holds even if the window is not the active one.
        EXPECT_EQ(fenetre.focusWidget(), fenetre.Colonne(c.focus));
    }
    // A code left to the program is a question: "Non" stops without a word more.
    messages.clear();
    messages.answer(false);
    TFrmImpData_2 fenetre(fichier);
    fenetre.show();
    // Neither address nor postcode is mapped, yet the question on the codes is the one message
    // shown: it comes before those checks.
    fenetre.Colonne(QStringLiteral("SpNom"))->setValue(2);
    fenetre.BtnImporter->click();
    // Fatal, since calls()[0] is read next.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].texts.mid(0, 2),
        QStringList({QStringLiteral("Vous n'avez pas sélectionné de numéro de colonne dans votre fichier pour le code client"),
            QStringLiteral("Confirmez-vous une génération automatique du code client par rapport au paramétrage de Ombrix Zozuv-Oridurud TVA ?")}));
    EXPECT_EQ(clients(), 0);
    EXPECT_TRUE(Logs().isEmpty());
}

TEST_F(ImportClients, ANegativeColumnNumberIsRefusedAndReset)
{
    const QString fichier = dossier.filePath(QStringLiteral("clients.xls"));
    EcrireClasseur(fichier, QJsonArray{QJsonValue(QJsonArray{"C1"})});
    TFrmImpData_2 fenetre(fichier);
    fenetre.show();
    // The check answers the change of value itself, without a click on the import button. Putting
    // the field back to 0 must not bring up a second message.
    fenetre.Colonne(QStringLiteral("SpPortCont4"))->setValue(-2);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(QStringLiteral("La valeur ne peut être inférieure à 0, veuillez vérifier votre saisie.")));
    EXPECT_EQ(fenetre.Colonne(QStringLiteral("SpPortCont4"))->value(), 0);
}

// Two ways of having fewer rows to import: a sheet with nothing under its header, and a first line
// set by the user.
TEST_F(ImportClients, AHeaderAloneIsNothingToImportAndTheFirstLineSettingSkipsRows)
{
    importer(QJsonArray{QJsonValue(Entete)}, ColonnesCompletes);
    // A run with nothing to import still writes its log with totals of 0, and ends with the
    // message of success.
    const QStringList log = LignesLog();
    for (const char* ligne :
        {"Nombre de clients dans le fichier : 0", "Nombre de clients créés           : 0", "Nombre de clients traités         : 0"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(ligne))) << ligne;
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(QStringLiteral("Traitement Terminé avec succès ")));

    // A copy, because the shared mapping is const and serves the other tests.
    TColonnes colonnes = ColonnesCompletes;
    // The first line is a numeric field like the columns and is reached through the same lookup by
    // name.
    colonnes[QStringLiteral("SpPremiereLigne")] = 3;
    importer(LignesClients, colonnes);
    // Grid row 3 is the sheet's fourth line: C0003 and the rows after it.
    EXPECT_FALSE(champ("CLIENT", "CLI_CODE", "C0002").isValid());
    EXPECT_TRUE(champ("CLIENT", "CLI_CODE", "C0003").isValid());
    // Refused rows count as handled: C0003, ABCDEFGH, C0005 and C0006 make four.
    EXPECT_TRUE(LignesLog().contains(QStringLiteral("Nombre de clients traités         : 4")));
}

// Zero has a wording of its own, one stays in the singular, and 1234 is written with its thousands
// apart. The function needs no company, hence a plain TEST.
TEST(TexteFinImportClients, TheErrorCountIsGroupedAndAgreed)
{
    EXPECT_EQ(TexteFinImportClients(0), QStringLiteral("Traitement Terminé avec succès "));
    EXPECT_EQ(TexteFinImportClients(1), QStringLiteral("Traitement Terminé - 1 erreur détectée"));
    EXPECT_EQ(TexteFinImportClients(1234), QStringLiteral("Traitement Terminé - 1 234 erreurs détectées"));
}

// One click opens two modals in turn, the file dialog and then the import window, so their
// handlers are nested.
TEST_F(ImportClients, TheListsImportButtonAsksForAWorkbookThenListsTheImportedCustomers)
{
    const QString fichier = dossier.filePath(QStringLiteral("clients.xls"));
    EcrireClasseur(fichier, LignesClients);
    TFrmClients f;
    f.show();
    EXPECT_TRUE(f.BtnImporter->isEnabled());
    EXPECT_EQ(f.Module->TblClient.RecordCount(), 0);
    struct {
        QString titre, bouton;
        QStringList filtres;
    } vu;
    OnNextModal([&](QWidget* dialogue) {
        auto* d = qobject_cast<QFileDialog*>(dialogue);
        ASSERT_NE(d, nullptr);
        vu.titre = d->windowTitle();
        vu.bouton = d->labelText(QFileDialog::Accept);
        vu.filtres = d->nameFilters();
        // Set before the dialog is accepted, because the import window opens as a result and needs
        // its handler ready.
        OnNextModal([&](QWidget* import) {
            auto* fenetre = qobject_cast<TFrmImpData_2*>(import);
            ASSERT_NE(fenetre, nullptr);
            fenetre->CbEntete->setChecked(true);
            for (const auto& [nom, numero] : ColonnesCompletes)
                fenetre->Colonne(nom)->setValue(numero);
            fenetre->BtnImporter->click();
            // The import window stays open after a run; until it is closed the click on the list's
            // button does not return.
            fenetre->BtnFermer->click();
        });
        d->selectFile(fichier);
        // accept() is protected in QFileDialog, but as a slot it can be called by name through the
        // meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    f.BtnImporter->click();
    EXPECT_EQ(vu.titre, QStringLiteral("Sélection du fichier"));
    EXPECT_EQ(vu.bouton, QStringLiteral("Importer"));
    EXPECT_EQ(vu.filtres, QStringList(QStringLiteral("Excel (*.xls *.xlsx)")));
    // The list showed 0 records before the click, so the 4 also prove that it was reloaded after
    // the import.
    EXPECT_EQ(f.Module->TblClient.RecordCount(), 4);
}

// Calls the import without its window, to be able to throw from the progress callback. Customers
// sent before the exception stay, and the log is still closed with its totals.
TEST_F(ImportClients, ARunStoppedByAFailureKeepsTheRowsSentAndItsSummary)
{
    const QString fichier = dossier.filePath(QStringLiteral("clients.xlsx"));
    EcrireClasseur(fichier, LignesClients);
    const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(fichier);
    // Fatal, because the sheet is dereferenced below.
    ASSERT_TRUE(feuille);
    // The name columns are not mapped. C0001, whose company name is empty, is still created with
    // the default name, so it counts among the two customers below.
    TColonnesClients colonnes;
    colonnes.Entete = true;
    colonnes.Code = 1;
    colonnes.RaisonSociale = 3;
    colonnes.Facturation.Ligne1 = 8;
    colonnes.Facturation.CodePostal = 9;
    colonnes.Facturation.Ville = 10;
    TMdImpData recherches;
    // Passed by reference, so that the totals and the log's name can still be read after the
    // exception.
    TBilanImportClients bilan;
    int lignes = 0;
    EXPECT_THROW(ImporterClients(*feuille, colonnes, recherches, md->SpImportClient, bilan,
                     [&lignes](const TBilanImportClients&, int) {
                         // The second call comes once C0002 has been sent and before C0003 is,
                         // which is where the import stops.
                         if (++lignes == 2)
                             throw std::runtime_error("coupure");
                     }),
        std::runtime_error);
    EXPECT_EQ(bilan.Crees, 2);
    EXPECT_TRUE(champ("CLIENT", "CLI_CODE", "C0002").isValid());
    EXPECT_FALSE(champ("CLIENT", "CLI_CODE", "C0003").isValid());
    EXPECT_EQ(Logs(), QStringList(bilan.Log));
    const QStringList log = LignesLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Nombre de clients traités         : 2")));
    // Third from the end: the empty element left by the last line break counts as one of the
    // positions.
    EXPECT_TRUE(log.value(log.size() - 3).endsWith(QStringLiteral(" FIN DU TRAITEMENT D'IMPORT DES CLIENTS")));
}
