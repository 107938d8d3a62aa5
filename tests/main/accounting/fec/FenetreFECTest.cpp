/*
 * Drives the FEC window and its module against lines stored in the table, and checks the dates,
 * formats, questions and messages they give. Answers to questions and the handler of a modal
 * window are queued before the call that needs them, and the texts shown are read back from
 * messages afterwards. Some tests go through the window, others call TMdFEC directly; the files
 * land in dossier(), and the grid shows their rows with the header as row 0. The SIREN and the
 * period's end give the file name.
 */
#include "FEC.h"
#include "FECFixture.h"
#include "FFEC.h"
#include "FSelection.h"
#include "Horloge.h"
#include "MFEC.h"
#include "ModalDriver.h"
#include "ModeleFichierFEC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableView>

namespace {

using FenetreFECTest = FECFixture;

const QString Succes = QStringLiteral("Votre fichier a été généré dans le répertoire ");

} // namespace

TEST_F(FenetreFECTest, OpensOnTheCurrentYearWithoutWritingAndGeneratesOnDemand)
{
    vente(1, QDate(2025, 3, 10), 100);
    // The handler is queued first, as AfficherFEC opens the window and returns only once it is
    // closed; hence the file and the null FrmFEC are checked after it.
    OnNextModal(QStringLiteral("FrmFEC"), [&](QWidget* fenetre) {
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Génération du Fichier des Ecritures Comptables (FEC)"));
        EXPECT_EQ(Control<QComboBox>(fenetre, QStringLiteral("EdPeriodeTVA"))->currentText(), QStringLiteral("Exercice en cours"));
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdAcDate"))->text(), QStringLiteral("01/01/2025"));
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("DBPlannerDatePicker1"))->text(), QStringLiteral("31/12/2025"));
        EXPECT_TRUE(QDir(dossier()).entryList({QStringLiteral("*FEC*")}).isEmpty());

        auto* format = Control<QComboBox>(fenetre, QStringLiteral("EdCompteAux"));
        EXPECT_FALSE(format->isEnabled());
        EXPECT_EQ(format->currentText(), QStringLiteral("Format : pas de préfixe"));
        ClickButton(fenetre, QStringLiteral("CbxCompteAux"));
        EXPECT_TRUE(format->isEnabled());
        format->setCurrentText(QStringLiteral("Format : C ou F + code"));

        ClickButton(fenetre, QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList({Succes + QDir::toNativeSeparators(dossier())}));
        const QAbstractItemModel* grille = Control<QTableView>(fenetre, QStringLiteral("AdvStringGrid1"))->model();
        // One header row and the three lines of the sale. Column 6 joins the prefix C to the code
        // C00012, column 7 joins it to the name; row 2 is the sales line, whose account label is
        // read in column 5.
        ASSERT_EQ(grille->rowCount(), 4);
        EXPECT_EQ(grille->index(0, 0).data().toString(), QStringLiteral("JournalCode"));
        EXPECT_EQ(grille->index(0, 17).data().toString(), QStringLiteral("Idevise"));
        EXPECT_EQ(grille->index(1, 6).data().toString(), QStringLiteral("CC00012"));
        EXPECT_EQ(grille->index(1, 7).data().toString(), QStringLiteral("CDupont"));
        EXPECT_EQ(grille->index(2, 5).data().toString(), QStringLiteral("Prestations de services exonérées"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    AfficherFEC(nullptr);
    EXPECT_TRUE(QFile::exists(dossier() + QStringLiteral("123456789FEC20251231.txt")));
    EXPECT_EQ(FrmFEC, nullptr);
}

TEST_F(FenetreFECTest, AFormatIsKnownByItsNameWhateverOrderItsRowsAreStoredIn)
{
    // The formats stored again, the last first.
    const QStringList noms = {QStringLiteral("Format : 9 ou 0 + code"), QStringLiteral("Format : 0 ou 9 + code"),
        QStringLiteral("Format : C ou F + code"), QStringLiteral("Format : 411 ou 401 + code"), QStringLiteral("Format : pas de préfixe")};
    // With the rows stored in this order, a prefix chosen by row position instead of by name would
    // come out wrong in the cases below.
    sql(QStringLiteral("DELETE FROM PARAMS WHERE ZON_CODE = 'PER_PREFIXE'"));
    for (const QString& nom : noms)
        inserer(QStringLiteral("PARAMS"), {{QStringLiteral("ZON_CODE"), QStringLiteral("PER_PREFIXE")}, {QStringLiteral("DIF_LIB"), nom}});
    vente(1, QDate(2025, 3, 10), 100);
    // Each generation after the first replaces the files.
    for (int i = 0; i < 4; ++i)
        messages.answer(true);
    // Five cases and one file name, so the first finds nothing to replace and the other four use
    // up the four answers. The sale has a customer only, which takes the first prefix of a name:
    // 411 of 411 ou 401.
    const std::pair<const char*, const char*> cas[] = {{"Format : pas de préfixe", "C00012"}, {"Format : 411 ou 401 + code", "411C00012"},
        {"Format : C ou F + code", "CC00012"}, {"Format : 0 ou 9 + code", "0C00012"}, {"Format : 9 ou 0 + code", "9C00012"}};
    TFrmFEC fenetre;
    QStringList offerts;
    for (int i = 0; i < fenetre.EdCompteAux->count(); ++i)
        offerts << fenetre.EdCompteAux->itemText(i);
    // The list is sorted by name, and the format without prefix is the one selected although it
    // comes last.
    EXPECT_EQ(offerts,
        (QStringList{QStringLiteral("Format : 0 ou 9 + code"), QStringLiteral("Format : 411 ou 401 + code"), QStringLiteral("Format : 9 ou 0 + code"),
            QStringLiteral("Format : C ou F + code"), QStringLiteral("Format : pas de préfixe")}));
    EXPECT_EQ(fenetre.EdCompteAux->currentText(), QStringLiteral("Format : pas de préfixe"));
    fenetre.CbxCompteAux->setChecked(true);
    for (const auto& [nom, numero] : cas) {
        fenetre.EdCompteAux->setCurrentText(QString::fromUtf8(nom));
        fenetre.GenererFichiersFEC();
        EXPECT_EQ(fenetre.Fichier->index(1, 6).data().toString(), QString::fromUtf8(numero)) << nom;
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreFECTest, APresetSetsTheDatesAndABadPeriodIsRefused)
{
    // Set before the window is built and cleared once the preset has read it: from 11 March 2026
    // the last year is 2025. The clock is global, so a value left here would reach later tests.
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 3, 11), QTime(10, 0)); };
    TFrmFEC fenetre;
    fenetre.EdPeriodeTVA->setCurrentText(QStringLiteral("Année dernière"));
    HorlogeProgramme = nullptr;
    EXPECT_EQ(fenetre.EdAcDate->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(fenetre.DBPlannerDatePicker1->text(), QStringLiteral("31/12/2025"));
    fenetre.EdAcDate->setText(QStringLiteral("01/02/2025"));
    fenetre.DBPlannerDatePicker1->setText(QStringLiteral("31/01/2025"));
    fenetre.GenererFichiersFEC();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList({QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie")}));
    EXPECT_TRUE(QDir(dossier()).entryList({QStringLiteral("*FEC*")}).isEmpty());
}

TEST_F(FenetreFECTest, AsksBeforeReplacingAnExistingFile)
{
    vente(1, QDate(2025, 3, 10), 100);
    QDir().mkpath(dossier());
    const QString txt = dossier() + QStringLiteral("123456789FEC20251231.txt");
    QFile ancien(txt);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien");
    ancien.close();

    TMdFEC module;
    // The refusal must leave the old bytes as they were and give no success message; the yes
    // further down then overwrites the same file.
    messages.answer(false);
    EXPECT_FALSE(module.GenererFichiersFEC(QDate(2025, 1, 1), QDate(2025, 12, 31), -1).has_value());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList({QStringLiteral("Le fichier 123456789FEC20251231.txt existe déjà, voulez-vous le remplacer ?")}));
    EXPECT_EQ(contenu(txt), "ancien");
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());

    messages.answer(true);
    const auto resultat = module.GenererFichiersFEC(QDate(2025, 1, 1), QDate(2025, 12, 31), -1);
    ASSERT_TRUE(resultat.has_value());
    EXPECT_TRUE(contenu(txt).startsWith("JournalCode\t"));
    EXPECT_EQ(messages.textsOf(Kind::Info).size(), 1);
}

TEST_F(FenetreFECTest, TellsARefusalOrAFailureInTheErrorBox)
{
    home.allowFaultyEntries(QStringLiteral("an unbalanced entry, for the FEC to refuse"));
    vente(1, QDate(2025, 3, 10), 100);
    TMdFEC module;
    // Two failures in turn: without a SIREN the first call stops, and once it is restored the
    // second gets as far as the entries. Lowering the sales credit from 100 to 99 leaves 99 + 20 =
    // 119 of credit against 120.
    Entreprise->SetEntSIREN(QString());
    EXPECT_FALSE(module.GenererFichiersFEC(QDate(2025, 1, 1), QDate(2025, 12, 31), -1).has_value());
    Entreprise->SetEntSIREN(QStringLiteral("123456789"));
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET MONTANT_CREDIT = 99 WHERE ORDER_ID = 2"));
    EXPECT_FALSE(module.GenererFichiersFEC(QDate(2025, 1, 1), QDate(2025, 12, 31), -1).has_value());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList({SirenManquant,
            EchecGenerationFEC + QStringLiteral("l'écriture 1 de l'exercice 1 (pièce FA-0001) n'est pas équilibrée (débit 120,00, crédit 119,00)")}));
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(FenetreFECTest, TheGridReadsALargeFileAsItScrolls)
{
    sql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 400) DO BEGIN "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, VALIDDATE) SELECT 1, :I, R.N, '70', DATEADD(MOD(:I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)), "
        "IIF(R.N = 1, '4110000000', '7060000000'), 'FA-' || :I, 'Vente', IIF(R.N = 1, 2 * :I, 0), IIF(R.N = 1, 0, :I), "
        "CAST('2026-01-15' AS TIMESTAMP) FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE "
        "UNION ALL SELECT 3 FROM RDB$DATABASE) R; I = I + 1; END END"));
    TMdFEC module;
    const auto resultat = module.GenererFichiersFEC(QDate(2025, 1, 1), QDate(2025, 12, 31), -1);
    ASSERT_TRUE(resultat.has_value());
    TModeleFichierFEC grille;
    grille.Ouvrir(resultat->CheminCsv);
    // Opening loads one packet; the rest comes as a view would ask for it, until canFetchMore says
    // no. The last row, 1200, carries entry number 400.
    EXPECT_EQ(grille.rowCount(), TModeleFichierFEC::Paquet);
    while (grille.canFetchMore({}))
        grille.fetchMore({});
    ASSERT_EQ(grille.rowCount(), 1 + 1200);
    EXPECT_EQ(grille.index(1200, 2).data().toString(), QStringLiteral("400"));
    EXPECT_EQ(grille.index(1200, 0).data().toString(), QStringLiteral("70"));
}
