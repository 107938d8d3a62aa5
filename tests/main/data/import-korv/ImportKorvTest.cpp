// The import of a Brio database, on the real engine at both ends: a Brio file made from the
// script of its tables, the current database of the fixture, the purge and the procedures real.

#include "Sauvegardes.h"
#include "SourceBrio.h"

#include "AppSettings.h"
#include "FAttenteImportKORV.h"
#include "Globales.h"
#include "ImportKorv.h"
#include "MBaseFactDev.h"
#include "ProtectionSecret.h"
#include "UClassesParam.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

using Kind = ScriptedMessages::Kind;

// Imports a source file built for each case into the fixture's database and checks what arrives,
// what is refused and what the user is told. A test fills the file through source() and inserer,
// importer() connects it and runs ImporterDonneesKorv, and valeur then reads the target. A refused
// row is told and skipped, a source that fails the first checks stops the run before any change,
// and a break after the purge brings the backup back. Tests that import several times close
// DbDIVAR before source() makes the next file at the same path. Two classes extend
// ScriptedMessages to act, or to look at the wait window, at the moment a box shows.
const QString Succes = QStringLiteral("Traitement terminé, vos données ont été importées avec succès");

// The tests reach the company and the import through the globals Entreprise and MdImportKORV, so
// the fixture fills both before each test and sets them back to null after it. source_ keeps the
// current source until the next call of source() or the end of the test.
class ImportBrio : public BaseSauvegarde {
protected:
    // The base class goes first: module must exist before its two connections, the current
    // database and the source, are handed to the import object.
    void SetUp() override
    {
        BaseSauvegarde::SetUp();
        Entreprise = new TEntreprise;
        import_ = std::make_unique<TMdImportKORV>(module->VaDovuzADO, module->DbDIVAR);
        // The global only borrows the object; import_ owns it and must outlive each run.
        MdImportKORV = import_.get();
    }
    // Works back from SetUp: the source connection is closed, the global is cleared before its
    // object is destroyed, and the base class ends last because module is still used here.
    void TearDown() override
    {
        module->DbDIVAR.Close();
        MdImportKORV = nullptr;
        import_.reset();
        delete Entreprise;
        Entreprise = nullptr;
        BaseSauvegarde::TearDown();
    }

    // Makes a new source, complete and in UTF8 unless told otherwise. The reference returned holds
    // until the next call, which destroys the object behind it, so a loop has to take a new one on
    // each turn.
    SourceBrio& source(VarianteBrio Variante = VarianteBrio::Complete, const QString& JeuCaracteres = QStringLiteral("UTF8"))
    {
        source_ = std::make_unique<SourceBrio>(home.path() + QStringLiteral("/divar.gdb"), Variante, JeuCaracteres);
        return *source_;
    }
    // Connects the Brio file as the two commands do, then runs the import.
    bool importer()
    {
        // source() must have been called first, as source_ is empty until then. The connection is
        // still open on return, and a test that imports again closes it itself.
        module->DbDIVAR.Location = source_->chemin();
        module->DbDIVAR.Open();
        return ImporterDonneesKorv();
    }
    QStringList erreurs() const { return messages.textsOf(Kind::Erreur); }

    std::unique_ptr<SourceBrio> source_;
    std::unique_ptr<TMdImportKORV> import_;
};

} // namespace

// An older Brio has no ENT_MGR to give, so the value is worked out from ENT_DOM and the postcode
// together: T with 97100 gives T, while T with 97300 and F with 97100 both give F. A complete Brio
// keeps its own T, even with 75011 and ENT_DOM at F.
TEST_F(ImportBrio, TheCompanyAndItsFallbacksArriveFromAnOlderBrio)
{
    struct Cas {
        const char* nom;
        VarianteBrio variante;
        const char* dom;
        const char* cp;
        const char* mgr; // the source's own, in a complete Brio
        const char* attendu;
        const char* autres; // ENT_ADR_F, SSI, PROF_REGLEMENTEE and ANNEE_SSI: fallbacks, or the source's nulls as blanks
    };
    const Cas cas[] = {
        {"overseas 971", VarianteBrio::Ancienne, "T", "97100", nullptr, "T", "FFF0"},
        {"overseas 973", VarianteBrio::Ancienne, "T", "97300", nullptr, "F", "FFF0"},
        {"mainland postcode of 971", VarianteBrio::Ancienne, "F", "97100", nullptr, "F", "FFF0"},
        {"complete keeps its own", VarianteBrio::Complete, "F", "75011", "T", "T", "   0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each turn starts without a company, so the single row counted afterwards comes from this
        // import.
        executer(QStringLiteral("DELETE FROM ENTREPRISE"));
        ParametresSql colonnes{{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")},
            {QStringLiteral("ENT_DOM"), QString::fromLatin1(c.dom)}, {QStringLiteral("ENT_CP"), QString::fromLatin1(c.cp)},
            {QStringLiteral("INFO_TVA"), QStringLiteral("x")}};
        // Given only where the case has a value; the older cases leave it out and rely on the
        // fallback.
        if (c.mgr)
            colonnes.push_back({QStringLiteral("ENT_MGR"), QString::fromLatin1(c.mgr)});
        source(c.variante).inserer(QStringLiteral("ENTREPRISE"), colonnes);
        // When the run fails, the error boxes are printed with the assertion, since the boolean
        // alone does not tell which step refused.
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();

        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ENTREPRISE")).toInt(), 1);
        EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_MGR FROM ENTREPRISE")).toString(), QString::fromLatin1(c.attendu));
        EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(), QStringLiteral("Atelier Dupré"));
        // The run has to change the name held in memory as well as the table; the two are separate
        // copies.
        EXPECT_EQ(Entreprise->WEntRaisoc(), QStringLiteral("Atelier Dupré"));
        // The source gave x: this column is not carried over.
        EXPECT_TRUE(valeur(QStringLiteral("SELECT INFO_TVA FROM ENTREPRISE")).isNull());
        // In SQL a concatenation is null as soon as one part is, so this also shows that none of
        // the four columns is null. FFF0 is three fallbacks F and the year 0; the complete source
        // left the columns unset and gives three blanks and 0.
        EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_ADR_F || SSI || PROF_REGLEMENTEE || ANNEE_SSI FROM ENTREPRISE")).toString(),
            QString::fromLatin1(c.autres));
    }
}

// A source without a company is still a complete source. The old row goes, nothing replaces it,
// the name in memory is emptied too, and the run ends as a success with RelanceRequise set.
TEST_F(ImportBrio, AnEmptyCompanyWritesNothingAndLeavesTheNameEmpty)
{
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Ancienne')"));
    // executer writes to the database only, so the name in memory is set by hand; if it were empty
    // from the start, the check after the import would prove nothing.
    Entreprise->SetEntRaisoc(QStringLiteral("Ancienne"));
    source();
    ASSERT_TRUE(importer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ENTREPRISE")).toInt(), 0);
    EXPECT_EQ(Entreprise->WEntRaisoc(), QString());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Succes));
    EXPECT_TRUE(RelanceRequise);
    EXPECT_TRUE(QDir(DossierDonnees()).exists());
}

// The source's parameters are split in two. MULTI_ENTITES, the IK columns and the two dates of
// last backup and restore are replaced, while the password columns, the number of days and the
// chart type are copied as they are.
TEST_F(ImportBrio, GeneralParametersArriveWithThisEditionsOwnChoices)
{
    // The replaced columns are given values other than those expected later, T against F, 2
    // against 0, 0.5 against 0 and dates against null, so a plain copy would be seen.
    source().inserer(QStringLiteral("PARAM_GENE_APPLI"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), QStringLiteral("T")}, {QStringLiteral("PWD"), QStringLiteral("secret")},
            {QStringLiteral("MULTI_ENTITES"), QStringLiteral("T")}, {QStringLiteral("PARAM_IK"), QStringLiteral("T")},
            {QStringLiteral("METHODE_PARAM_IK"), 2}, {QStringLiteral("MONTANT_IK_KM"), 0.5}, {QStringLiteral("IK_AR"), QStringLiteral("T")},
            {QStringLiteral("SVG_DATE_DERN_SVG"), QDateTime(QDate(2020, 1, 2), QTime(10, 0))},
            {QStringLiteral("SVG_DATE_DERN_REST"), QDateTime(QDate(2020, 1, 3), QTime(10, 0))}, {QStringLiteral("SVG_AUTO_NB_JOURS"), 7},
            {QStringLiteral("CHARTTYPE"), QStringLiteral("CtBar")}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    // Fatal, because the reads below have no condition and suppose a single row.
    ASSERT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI")).toInt(), 1);
    // T, T, 2 and T become F, F, 0 and F. IK_INTER, which the source row does not give, has to be
    // F as well: a null there would make the whole text null.
    EXPECT_EQ(valeur(QStringLiteral("SELECT MULTI_ENTITES || PARAM_IK || METHODE_PARAM_IK || IK_AR || IK_INTER FROM PARAM_GENE_APPLI")).toString(),
        QStringLiteral("FF0FF"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_IK_KM FROM PARAM_GENE_APPLI")).toDouble(), 0.0);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT SVG_DATE_DERN_SVG FROM PARAM_GENE_APPLI")).isNull());
    EXPECT_TRUE(valeur(QStringLiteral("SELECT SVG_DATE_DERN_REST FROM PARAM_GENE_APPLI")).isNull());
    EXPECT_EQ(valeur(QStringLiteral("SELECT APP_MDP || PWD FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("Tsecret"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT SVG_AUTO_NB_JOURS FROM PARAM_GENE_APPLI")).toInt(), 7);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CHARTTYPE FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("CtBar"));
}

// The current row 9 goes and the source's rows keep 4 and 7, without being numbered again. Both
// source rows leave DT_FIN_EX unset, which is what the zero date is checked on.
TEST_F(ImportBrio, RowsKeepTheirKeysAndANullDateArrivesAsTheZeroDate)
{
    executer(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (9, '2019-01-01', '2019-12-31')"));
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 4}, {QStringLiteral("DT_DEB_EX"), QDateTime(QDate(2021, 1, 1), QTime(0, 0))},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}});
    brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 7}, {QStringLiteral("DT_DEB_EX"), QDateTime(QDate(2022, 1, 1), QTime(0, 0))}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    // The inner query sorts the keys because LIST by itself promises no order.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM EXERCICES ORDER BY ID)")).toString(), QStringLiteral("4,7"));
    // A null DT_FIN_EX is written as 30 December 1899. In imported years an unset end therefore
    // cannot be found with IS NULL.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DT_FIN_EX FROM EXERCICES WHERE ID = 4")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 4")).toString(), QStringLiteral("T"));
}

// The source takes longer codes than this edition does. The row that does not fit gives one error
// box and is skipped, the next one is copied, and the run still ends in success. The two tables
// differ by their label, whose spacing before the dash is part of the text compared.
TEST_F(ImportBrio, ARefusedRowIsToldAndTheNextOneCopied)
{
    struct Cas {
        const char* table;
        const char* resteDuTexte; // the label, then the dash as the step writes it
    };
    const Cas cas[] = {
        {"COMMISSION_BQE", "Table COMMISSIONS BANCAIRES - message d'erreur : "},
        {"COMMISSION_BQE_VAR", "Table COMMISSIONS BANCAIRES VARIABLES- message d'erreur : "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        messages.clear();
        const QString table = QString::fromLatin1(c.table);
        SourceBrio& brio = source();
        // The bad row goes in first: if the step stopped at its first error, CB would be missing
        // from the table.
        brio.inserer(table, {{QStringLiteral("CODE"), QStringLiteral("CODE-BIEN-TROP-LONG")}});
        brio.inserer(table, {{QStringLiteral("CODE"), QStringLiteral("CB")}});
        ASSERT_TRUE(importer());
        module->DbDIVAR.Close();

        const QStringList textes = erreurs();
        ASSERT_EQ(textes.size(), 1) << textes.join(QLatin1Char('\n')).toStdString();
        const QString debut = QStringLiteral("Une erreur s'est produite lors de l'importation, ") + QString::fromUtf8(c.resteDuTexte);
        EXPECT_TRUE(textes.front().startsWith(debut)) << textes.front().toStdString();
        EXPECT_GT(textes.front().size(), debut.size()); // the engine's own message follows
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE) FROM ") + table).toString(), QStringLiteral("CB"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Succes));
    }
}

// Tables and columns are checked before the run touches the current data, and the text names the
// first thing found absent. The cases take a table, a required column, a table of the personal
// services and a column of the accounts, so the check has to cover the parts copied late as well
// as the first ones.
TEST_F(ImportBrio, AnIncompleteSourceIsRefusedBeforeAnythingChanges)
{
    struct Cas {
        const char* nom;
        const char* instruction;
        const char* absent;
    };
    const Cas cas[] = {
        {"table", "DROP TABLE EXERCICES", "(table EXERCICES absente)"},
        {"required column", "ALTER TABLE COMMISSION_BQE DROP FOU_CODE", "(colonne COMMISSION_BQE.FOU_CODE absente)"},
        {"personal-services table", "DROP TABLE CLI_SAP", "(table CLI_SAP absente)"},
        {"accounting column", "ALTER TABLE ACHAT DROP AC_MONTANT", "(colonne ACHAT.AC_MONTANT absente)"},
    };
    // Inserted once for the four cases: the same row has to survive each refused run.
    executer(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (9, '2019-01-01', '2019-12-31')"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // source() makes a complete file again on each turn, so the instruction of this case is
        // the only thing removed from it.
        source().executer(QString::fromLatin1(c.instruction));
        EXPECT_FALSE(importer());
        module->DbDIVAR.Close();

        EXPECT_EQ(erreurs(),
            QStringList(QStringLiteral("Le fichier sélectionné n'est pas une base de données Brio complète ") + QString::fromLatin1(c.absent)
                + QStringLiteral(", importation impossible")));
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 1);
        // No backup file either: the refusal comes before the backup is taken, and not only before
        // the purge.
        EXPECT_TRUE(fichiersSauvegarde().isEmpty());
        EXPECT_FALSE(RelanceRequise);
    }
}

// The name must come out the same whatever character set the source file was made in. WIN1252 has
// the œ that ISO 8859-1 lacks, hence the shorter name in the second case. In the NONE case the
// byte E9 has to be read as the é of Windows text.
TEST_F(ImportBrio, SourcesInTheCharacterSetsAnOlderWindowsProgramLeftArriveWhole)
{
    struct Cas {
        const char* jeu;
        QVariant raisonSociale; // as the older program wrote it
    };
    const Cas cas[] = {
        {"WIN1252", QStringLiteral("Atelier Dupré & Cœur")},
        {"ISO8859_1", QStringLiteral("Atelier Dupré")},
        // Text columns without a character set hold the Windows program's bytes as they were.
        {"NONE", QByteArray("Atelier Dupr\xE9")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.jeu);
        messages.clear();
        executer(QStringLiteral("DELETE FROM ENTREPRISE"));
        const QString jeu = QString::fromLatin1(c.jeu);
        SourceBrio& brio = source(VarianteBrio::Complete, jeu);
        // The byte E9 at the end of the name is not valid UTF-8, so the NONE case passes its own
        // set with the row; the other two give Unicode text with UTF8.
        brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), c.raisonSociale}}, jeu == QLatin1String("NONE") ? jeu : QStringLiteral("UTF8"));
        brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}});
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();

        // In the NONE case the source value is a byte array, so the expected text is written out
        // with its é; elsewhere the value given is the value expected.
        const QString attendu = c.raisonSociale.typeId() == QMetaType::QByteArray ? QStringLiteral("Atelier Dupré") : c.raisonSociale.toString();
        EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(), attendu);
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID) FROM EXERCICES")).toString(), QStringLiteral("4"));
        EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('\n')).toStdString();
    }
}

// The structure is complete here, so only reading the rows can show the fault. All the source has
// to be read before the purge: found while ACHAT was being copied, the error would come after the
// company and the years had been replaced.
TEST_F(ImportBrio, ASourceRowThatCannotBeReadIsRefusedBeforeAnythingChanges)
{
    executer(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (9, '2019-01-01', '2019-12-31')"));
    SourceBrio& brio = source(VarianteBrio::Complete, QStringLiteral("WIN1252"));
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    // A row of a table the run copies near its end that the engine cannot give: one of its
    // columns fails to be worked out for that row.
    brio.executer(QStringLiteral("ALTER TABLE ACHAT ADD ILLISIBLE COMPUTED BY (CAST(AC_DETAIL AS INTEGER))"));
    // Frais cannot be cast to an integer, so the engine raises an error when ILLISIBLE is read for
    // this row, while the insert itself goes through.
    brio.inserer(QStringLiteral("ACHAT"), {{QStringLiteral("ID"), 1}, {QStringLiteral("AC_DETAIL"), QStringLiteral("Frais")}});
    EXPECT_FALSE(importer());

    const QStringList textes = erreurs();
    ASSERT_EQ(textes.size(), 1) << textes.join(QLatin1Char('\n')).toStdString();
    // Only the two ends of the text are fixed: the engine's own message stands between them.
    EXPECT_TRUE(textes.front().startsWith(QStringLiteral("Le fichier sélectionné ne peut pas être lu en entier (table ACHAT : ")))
        << textes.front().toStdString();
    EXPECT_TRUE(textes.front().endsWith(QStringLiteral("), importation impossible : vos données actuelles n'ont pas été modifiées")))
        << textes.front().toStdString();
    // Year 9 alone is left: the run stopped before the purge, and nothing of the source came in.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID) FROM EXERCICES")).toString(), QStringLiteral("9"));
    EXPECT_TRUE(fichiersSauvegarde().isEmpty());
    EXPECT_FALSE(RelanceRequise);
}

namespace {

// Runs an action at the first error box of the run: what fails the run half-way.
class PanneAuPremierRefus : public ScriptedMessages {
public:
    explicit PanneAuPremierRefus(std::function<void()> Panne)
        : panne_(std::move(Panne))
    {
    }
    // The action runs before the box is recorded. exchange empties panne_ before the call, so the
    // action runs once only, even if it led to another error box itself.
    bool MessageDlgErreur(const QString& Messages) override
    {
        if (panne_)
            std::exchange(panne_, nullptr)();
        return ScriptedMessages::MessageDlgErreur(Messages);
    }

private:
    std::function<void()> panne_;
};

} // namespace

// Follows the way back from a run broken in the middle. Year 4 is copied, its double is refused,
// the box of that refusal drops a procedure, and the customers' step then fails for want of it.
// Two error boxes are therefore expected: the refused row, then the failure with the name of the
// backup put back.
TEST_F(ImportBrio, AFailureAfterThePurgePutsTheBackupBackAndSaysSo)
{
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Ancienne')"));
    Entreprise->SetEntRaisoc(QStringLiteral("Ancienne"));
    executer(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (9, '2019-01-01', '2019-12-31')"));
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    // The second year takes the key of the first: its refusal is where the run breaks, the
    // company copied and the backup taken, the customers' step losing its procedure.
    brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}});
    // Both rows fit in the source, which takes the repeated key; the refusal comes from the
    // current database.
    brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}});
    // While it lives, this object receives the boxes in place of the fixture's messages, so the
    // texts are read from boites and not through erreurs().
    PanneAuPremierRefus boites([this] { executer(QStringLiteral("DROP PROCEDURE IMPORT_CLIENT_KORV")); });
    EXPECT_FALSE(importer());

    const QStringList fichiers = fichiersSauvegarde();
    ASSERT_EQ(fichiers.size(), 1);
    const QStringList textes = boites.textsOf(Kind::Erreur);
    ASSERT_EQ(textes.size(), 2) << textes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(textes.back().startsWith(QStringLiteral("Une erreur s'est produite lors de l'importation : "))) << textes.back().toStdString();
    // The path is built from the one file found in the backup folder, so the text has to name the
    // very file that was used.
    EXPECT_TRUE(textes.back().endsWith(QStringLiteral(", vos données d'avant l'import ont été remises en place depuis la sauvegarde ")
        + QDir(dossierSauvegarde()).filePath(fichiers.front())))
        << textes.back().toStdString();
    // LIST over the whole table shows the old company alone: Atelier Dupré had already been copied
    // and must be gone.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ENT_RAISOC) FROM ENTREPRISE")).toString(), QStringLiteral("Ancienne"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID) FROM EXERCICES")).toString(), QStringLiteral("9"));
    // The procedure dropped during the run is there again, which shows that the whole database was
    // put back and not its rows only.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'IMPORT_CLIENT_KORV'")).toInt(), 1);
    // The backup just taken stays in the list, and the program goes on on the data put back.
    EXPECT_EQ(valeur(QStringLiteral("SELECT NOM_FIC FROM SAUVEGARDE")).toString(), fichiers.front());
    ASSERT_TRUE(module->VaDovuzADO.Connected());
    // Closed and opened again so that the rows come from the restored database and not from what
    // the dataset held before.
    module->QrEntreprise.Close();
    module->QrEntreprise.Open();
    EXPECT_EQ(module->QrEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString(), QStringLiteral("Ancienne"));
    // The name in memory had followed the copied company, so it has to be set back along with the
    // data.
    EXPECT_EQ(Entreprise->WEntRaisoc(), QStringLiteral("Ancienne"));
    EXPECT_TRUE(boites.textsOf(Kind::Info).isEmpty());
    EXPECT_FALSE(RelanceRequise);
}

// Both ways are blocked: the years' step fails without its procedure, and the backup, made from
// the same database, lacks it too and is not accepted. A single box must tell the failure, that
// the data were not put back, and which file to restore.
TEST_F(ImportBrio, ABackupThatCannotBePutBackIsNamedForTheUserToRestore)
{
    // The database lacks a procedure before the run: its backup is refused as incomplete.
    executer(QStringLiteral("DROP PROCEDURE IMPORT_EXERCICES_KORV"));
    // Gives the years' step a row to copy while its procedure is gone.
    source().inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}});
    EXPECT_FALSE(importer());

    const QStringList fichiers = fichiersSauvegarde();
    ASSERT_EQ(fichiers.size(), 1);
    const QStringList textes = erreurs();
    ASSERT_EQ(textes.size(), 1);
    EXPECT_TRUE(textes.front().startsWith(QStringLiteral("Une erreur s'est produite lors de l'importation : "))) << textes.front().toStdString();
    EXPECT_TRUE(textes.front().endsWith(QStringLiteral(", vos données d'avant l'import n'ont pas pu être remises en place : restaurez la sauvegarde ")
        + QDir(dossierSauvegarde()).filePath(fichiers.front()) + QStringLiteral(" depuis le menu de restauration")))
        << textes.front().toStdString();
    // The connection must be open at the end of the run even when nothing could be put back.
    EXPECT_TRUE(module->VaDovuzADO.Connected());
    EXPECT_FALSE(RelanceRequise);
}

namespace {

// Reads the wait window each time a box shows: the bars, marks and counter the user sees then.
class FenetreObservee : public ScriptedMessages {
public:
    // One snapshot for each box. The defaults stay when a box shows without a wait window: param
    // at -1 and no bar at all.
    struct Vue {
        int param = -1;
        bool marqueParam = false;
        QString enCours, nbEnreg;
        std::map<QString, int> barres; // every group's, by name
    };
    std::vector<Vue> vues;

    // The window is read first, then the base class records and answers the box. As the error
    // boxes do the same, the entries of vues follow the order of the boxes, both kinds together.
    bool MessageDlgInfo(const QString& Messages) override
    {
        lire();
        return ScriptedMessages::MessageDlgInfo(Messages);
    }
    bool MessageDlgErreur(const QString& Messages) override
    {
        lire();
        return ScriptedMessages::MessageDlgErreur(Messages);
    }

private:
    // Adds an entry even when the global window is null, so that the size of vues counts the boxes
    // shown and not the windows found.
    void lire()
    {
        Vue vue;
        if (TFrmAttenteImportKORV* fenetre = FrmAttenteImportKORV) {
            // findChild gives null for a name it does not find, so PBParam and ImageParamOK have
            // to keep their object names in the window.
            vue.param = fenetre->findChild<QProgressBar*>(QStringLiteral("PBParam"))->value();
            // isHidden looks at the mark's own state; isVisible would also depend on its parents
            // being shown.
            vue.marqueParam = !fenetre->findChild<QLabel*>(QStringLiteral("ImageParamOK"))->isHidden();
            vue.enCours = fenetre->LblImportEnCours->text();
            vue.nbEnreg = fenetre->LblNbEnreg->text();
            for (const QProgressBar* barre : fenetre->findChildren<QProgressBar*>())
                vue.barres[barre->objectName()] = barre->value();
        }
        vues.push_back(vue);
    }
};

} // namespace

// Two boxes give two views of the same bar: the refusal in the third step, with the group's mark
// still hidden, then the final success, with the bar full and the mark shown.
TEST_F(ImportBrio, TheSettingsBarAdvancesStepByStepAndAnEmptyTableShowsNoRows)
{
    FenetreObservee fenetre;
    SourceBrio& brio = source();
    // The third step's second row takes the key of its first: refused.
    brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}});
    brio.inserer(QStringLiteral("EXERCICES"), {{QStringLiteral("ID"), 4}});
    ASSERT_TRUE(importer());

    // Fatal, as both views are used by index below. Their order is that of the run: the refusal
    // first, the success last.
    ASSERT_EQ(fenetre.vues.size(), 2u);
    const FenetreObservee::Vue& refus = fenetre.vues[0];
    EXPECT_EQ(refus.enCours, QStringLiteral("Exercices"));
    // One row done out of two: the refused row is not yet counted when its box shows.
    EXPECT_EQ(refus.nbEnreg, QStringLiteral("1/2"));
    EXPECT_EQ(refus.param, 8); // two of the group's steps done
    EXPECT_FALSE(refus.marqueParam);
    const FenetreObservee::Vue& fin = fenetre.vues[1];
    // A full bar in this view also shows that the wait window still exists when the success box
    // opens; without it, param would be -1.
    EXPECT_EQ(fin.param, 100);
    EXPECT_TRUE(fin.marqueParam);
    EXPECT_EQ(fin.nbEnreg, QStringLiteral("0/0")); // the group's last table is empty
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 1);
    // The run clears the global once its window is gone, so nothing can reach the window
    // afterwards.
    EXPECT_EQ(FrmAttenteImportKORV, nullptr);
}

// The window is shown by itself, without an import, to check that its user cannot close it: no
// close button in the frame, no button inside, and no effect of Escape.
TEST_F(ImportBrio, TheWaitWindowOffersNoWayOut)
{
    TFrmAttenteImportKORV fenetre;
    fenetre.show();
    EXPECT_FALSE(fenetre.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(fenetre.findChildren<QAbstractButton*>().isEmpty());
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Import des données - Veuillez patienter quelques instants"));
    EXPECT_EQ(fenetre.size(), QSize(594, 381));
    // Only the texts that start with Import are kept. findChildren follows the tree of objects, so
    // the comparison also fixes the order in which the window holds its labels.
    QStringList libelles;
    for (const QLabel* libelle : fenetre.findChildren<QLabel*>())
        if (libelle->text().startsWith(QLatin1String("Import")))
            libelles << libelle->text();
    // Eight texts: one for each of the seven groups, in the order of the window, then the line
    // that names the current table.
    EXPECT_EQ(libelles,
        QStringList({QStringLiteral("Import \"Paramétrage\""), QStringLiteral("Import des données \"Articles/Prestations\""),
            QStringLiteral("Import des données \"Clients\""), QStringLiteral("Import des données \"Fournisseurs\""),
            QStringLiteral("Import des données \"Rarod/BdC/Vuvovuda...\""), QStringLiteral("Import des données \"DOzevezu\""),
            QStringLiteral("Import des données \"Comptables\""), QStringLiteral("Import en cours : ")}));
}

// Two changes are made on the way in. The three secrets lie in clear in the source and must be
// stored in another form, and the INIT_CA row, which gives no ENTITE_RAISOC, takes the name of the
// company imported in the same run.
TEST_F(ImportBrio, SecretsArriveProtectedAndEntityRowsTakeTheCompanysName)
{
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    brio.inserer(QStringLiteral("PARAM_MAIL"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("PASSWORD_SMTP"), QStringLiteral("smtp-clair")},
            {QStringLiteral("PASSWORD_POP3"), QStringLiteral("pop-clair")}});
    brio.inserer(QStringLiteral("SERV_PERS"), {{QStringLiteral("ID"), 1}, {QStringLiteral("CLIENT_SECRET"), QStringLiteral("secret-urssaf")}});
    brio.inserer(QStringLiteral("INIT_CA"), {{QStringLiteral("ANNEE"), 2019}, {QStringLiteral("BIENS_01"), 120.5}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    const std::pair<const char*, const char*> secrets[] = {
        {"SELECT PASSWORD_SMTP FROM PARAM_MAIL", "smtp-clair"},
        {"SELECT PASSWORD_POP3 FROM PARAM_MAIL", "pop-clair"},
        {"SELECT CLIENT_SECRET FROM SERV_PERS", "secret-urssaf"},
    };
    for (const auto& [requete, clair] : secrets) {
        SCOPED_TRACE(requete);
        const QString stocke = valeur(QString::fromLatin1(requete)).toString();
        // The two checks complete each other: this one catches a secret stored in clear, the next
        // one a stored value that can no longer be turned back.
        EXPECT_NE(stocke, QString::fromLatin1(clair));
        EXPECT_EQ(DeprotegerSecret(stocke), QString::fromLatin1(clair));
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT ENTITE_RAISOC FROM INIT_CA")).toString(), QStringLiteral("Atelier Dupré"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT BIENS_01 FROM INIT_CA")).toDouble(), 120.5);
}

// The older source has no IMP_INIT_CA to give and the import writes T. The complete source says F,
// so a run that always wrote T would fail on the first case.
TEST_F(ImportBrio, ThePrintOfTheInitialTurnoverIsOnWhereBrioDidNotHaveIt)
{
    struct Cas {
        VarianteBrio variante;
        const char* attendu;
    };
    for (const Cas& c : {Cas{VarianteBrio::Complete, "F"}, Cas{VarianteBrio::Ancienne, "T"}}) {
        SCOPED_TRACE(c.attendu);
        ParametresSql colonnes{{QStringLiteral("ID"), 1}, {QStringLiteral("TOP_MARGIN"), 1.5}};
        if (c.variante == VarianteBrio::Complete)
            colonnes.push_back({QStringLiteral("IMP_INIT_CA"), QStringLiteral("F")});
        source(c.variante).inserer(QStringLiteral("PARAM_EDT"), colonnes);
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();
        EXPECT_EQ(valeur(QStringLiteral("SELECT IMP_INIT_CA FROM PARAM_EDT")).toString(), QString::fromLatin1(c.attendu));
        // The margin is copied in both cases: the fallback concerns the missing column and not the
        // whole row.
        EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT TOP_MARGIN FROM PARAM_EDT")).toDouble(), 1.5);
    }
}

// ADR_SIEGE keeps the source's text with a complete Brio and is empty with an older one. The
// footer must come through unchanged in both cases.
TEST_F(ImportBrio, LanguagesKeepTheirFootersAndAnOlderBrioGetsEmptyAddressTitles)
{
    // Has accents and a line break, so a footer cut at its first line or badly converted would
    // show.
    const QString pied = QStringLiteral("Pénalités de retard : trois fois le taux légal.\nMerci de votre confiance.");
    struct Cas {
        VarianteBrio variante;
        const char* siege; // what ADR_SIEGE holds after the import
    };
    for (const Cas& c : {Cas{VarianteBrio::Complete, "Siège"}, Cas{VarianteBrio::Ancienne, ""}}) {
        SCOPED_TRACE(c.siege);
        ParametresSql colonnes{{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("LIBELLE_LANG"), QStringLiteral("Anglais")},
            {QStringLiteral("ML_PIED_FACT"), pied}, {QStringLiteral("DOC_HEIGHT_FACT"), QStringLiteral("12")}};
        if (c.variante == VarianteBrio::Complete)
            colonnes.push_back({QStringLiteral("ADR_SIEGE"), QStringLiteral("Siège")});
        source(c.variante).inserer(QStringLiteral("LANGUAGE"), colonnes);
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();

        EXPECT_EQ(valeur(QStringLiteral("SELECT ML_PIED_FACT FROM LANGUAGE WHERE CODE_LANG = 'EN'")).toString(), pied);
        // toString gives an empty string for null as well, so this check does not tell an empty
        // title from a null one; the next check does so on ADR_FACTURATION, which neither source
        // row sets.
        EXPECT_EQ(valeur(QStringLiteral("SELECT ADR_SIEGE FROM LANGUAGE WHERE CODE_LANG = 'EN'")).toString(), QString::fromUtf8(c.siege));
        EXPECT_FALSE(valeur(QStringLiteral("SELECT ADR_FACTURATION FROM LANGUAGE WHERE CODE_LANG = 'EN'")).isNull());
        // Given as the text 12 in the source and read here as a number.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DOC_HEIGHT_FACT FROM LANGUAGE WHERE CODE_LANG = 'EN'")).toInt(), 12);
    }
}

// The first prefix fits and the second is refused. Only the first may remain, and no transaction
// may be left open, which would keep the refused row's work pending for what runs next.
TEST_F(ImportBrio, PrefixesGoInRowByRowAndARefusedRowLeavesNothingBehind)
{
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("PREFIXE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("PREF_FACT"), QStringLiteral("FA-AAAA-")},
            {QStringLiteral("PIED_FACT"), QStringLiteral("Pied de facture")}, {QStringLiteral("PREF_CONTRAT"), QStringLiteral("CT")}});
    // Longer than this edition's client prefix: refused.
    brio.inserer(QStringLiteral("PREFIXE"), {{QStringLiteral("ID"), 2}, {QStringLiteral("PREF_CLI"), QStringLiteral("CLIENT-")}});
    ASSERT_TRUE(importer());

    const QStringList textes = erreurs();
    ASSERT_EQ(textes.size(), 1);
    EXPECT_TRUE(textes.front().startsWith(QStringLiteral("Une erreur s'est produite lors de l'importation, Table PREFIXE - message d'erreur : ")))
        << textes.front().toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID) FROM PREFIXE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT PREF_FACT FROM PREFIXE")).toString(), QStringLiteral("FA-AAAA-"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT PIED_FACT FROM PREFIXE")).toString(), QStringLiteral("Pied de facture"));
    // The source gave CT: this column is not carried over and stays null.
    EXPECT_TRUE(valeur(QStringLiteral("SELECT PREF_CONTRAT FROM PREFIXE")).isNull());
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
}

// The sales account depends on TYPE_ART: Services gives 7060000000, while Biens and a kind outside
// the two, such as Divers, give 7010000000. The other columns checked show which values are kept,
// replaced or supplied when the source lacks them.
TEST_F(ImportBrio, ArticlesTakeTheSalesAccountOfTheirKindAndNeutralServiceValues)
{
    struct Cas {
        const char* nom;
        VarianteBrio variante;
        const char* sansColonne; // a column dropped from the source besides the variant's
        const char* typeArt;
        const char* description; // the source's SP_DESCRIPTION_SAP
        const char* compte;
        const char* nature; // SAP_CODE_NATURE written
        const char* tiers; // SAP_API_TIERS written
        int heures; // NB_HEURES_FORFAIT written
        QVariant descriptionEcrite;
    };
    // The fallback for the hours depends on what else is missing: 1 for the older Brio, which
    // lacks the service columns, but 0 when NB_HEURES_FORFAIT alone is absent. In that last case
    // N1 and T still come from the source.
    const Cas cas[] = {
        {"services", VarianteBrio::Complete, nullptr, "Services", "T", "7060000000", "N1", "T", 3, QStringLiteral("T")},
        {"goods, empty description", VarianteBrio::Complete, nullptr, "Biens", "", "7010000000", "N1", "T", 3, QStringLiteral("F")},
        {"any other kind", VarianteBrio::Complete, nullptr, "Divers", "T", "7010000000", "N1", "T", 3, QStringLiteral("T")},
        {"older Brio", VarianteBrio::Ancienne, nullptr, "Services", nullptr, "7060000000", "", "F", 1, QVariant()},
        {"lacking the hours only", VarianteBrio::Complete, "NB_HEURES_FORFAIT", "Biens", "T", "7010000000", "N1", "T", 0, QStringLiteral("T")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SourceBrio& brio = source(c.variante);
        // The column goes before the row is inserted, so the row built below has to leave it out
        // too.
        if (c.sansColonne)
            brio.executer(QStringLiteral("ALTER TABLE ARTICLES DROP ") + QString::fromLatin1(c.sansColonne));
        ParametresSql colonnes{{QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Tonte")},
            {QStringLiteral("TYPE_ART"), QString::fromLatin1(c.typeArt)}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("20")},
            {QStringLiteral("ART_PRIX_ACHAT"), 12.5}, {QStringLiteral("CODE_COMPTA_ACHAT"), QStringLiteral("6070000000")}};
        if (c.variante == VarianteBrio::Complete) {
            colonnes.push_back({QStringLiteral("SAP_CODE_NATURE"), QStringLiteral("N1")});
            colonnes.push_back({QStringLiteral("SAP_API_TIERS"), QStringLiteral("T")});
            colonnes.push_back({QStringLiteral("SP_DESCRIPTION_SAP"), QString::fromLatin1(c.description)});
            if (!c.sansColonne)
                colonnes.push_back({QStringLiteral("NB_HEURES_FORFAIT"), 3});
        }
        brio.inserer(QStringLiteral("ARTICLES"), colonnes);
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();

        const QString article = QStringLiteral(" FROM ARTICLES WHERE ART_CODE = 'A1'");
        EXPECT_EQ(valeur(QStringLiteral("SELECT CODE_COMPTA_VENTE") + article).toString(), QString::fromLatin1(c.compte));
        // The source's rate code 20 is not kept: in each case the sales code becomes 00 and the
        // purchase code 03.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE_TVA || '/' || DF_TYPE_TVA_ACHAT") + article).toString(), QStringLiteral("00/03"));
        // The source gave 6070000000 as purchase account, and it must come out empty, unlike the
        // purchase price, which is copied.
        EXPECT_EQ(valeur(QStringLiteral("SELECT CODE_COMPTA_ACHAT") + article).toString(), QString());
        EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PRIX_ACHAT") + article).toDouble(), 12.5);
        EXPECT_EQ(valeur(QStringLiteral("SELECT SAP_CODE_NATURE") + article).toString(), QString::fromLatin1(c.nature));
        EXPECT_EQ(valeur(QStringLiteral("SELECT SAP_API_TIERS") + article).toString(), QString::fromLatin1(c.tiers));
        EXPECT_EQ(valeur(QStringLiteral("SELECT NB_HEURES_FORFAIT") + article).toInt(), c.heures);
        // An empty description in a complete source becomes F and T stays T. The value is compared
        // as a variant and not as text, for the older Brio, where nothing is written.
        EXPECT_EQ(valeur(QStringLiteral("SELECT SP_DESCRIPTION_SAP") + article), c.descriptionEcrite);
        // The kind of goods stays null even for an article of the kind Biens.
        EXPECT_TRUE(valeur(QStringLiteral("SELECT TYPE_BIENS") + article).isNull());
    }
}

// The movement keeps its key 50. The import must also bring the table's key counter past it, or
// rows added later could fall before the imported ones and in time meet their keys.
TEST_F(ImportBrio, StockMovementsKeepTheirKeysAndLaterOnesComeAfter)
{
    SourceBrio& brio = source();
    brio.inserer(
        QStringLiteral("ARTICLES"), {{QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Biens")}});
    brio.inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ID"), 50}, {QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")},
            {QStringLiteral("STOCK_QTE"), 4.0}});
    brio.inserer(QStringLiteral("ART_TARIF"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("ART_TAR_ID"), 1}, {QStringLiteral("ART_PRIX_VENTE"), 30.0}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID) FROM STOCK")).toString(), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PRIX_VENTE FROM ART_TARIF WHERE ART_CODE = 'A1'")).toDouble(), 30.0);
    // No ID is given, so the database draws one as it does for a movement entered in the program.
    executer(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE) VALUES ('A1', 'Sortie', 1)"));
    // The maximum would still be 50 if the new row had taken a lower key, so a greater one shows
    // that it comes after.
    EXPECT_GT(valeur(QStringLiteral("SELECT MAX(ID) FROM STOCK")).toInt(), 50);
}

// The source is empty, so a row counted afterwards is one the purge missed. Rows are placed in
// main tables and in those that hang on them, such as the notes and follow-ups of customer C9.
TEST_F(ImportBrio, TheCurrentDataGoWholeBeforeTheCopy)
{
    // The family goes in before the article that names it by its code F1.
    executer(QStringLiteral("INSERT INTO FAMILLE (CODE_FAMILLE, LIB_FAM) VALUES ('F1', 'Jardin')"));
    executer(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_DESIGNATION, FAMILLE) VALUES ('A9', 'Ancien', 'F1')"));
    executer(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('C9', 'Ancien client')"));
    executer(QStringLiteral("INSERT INTO CLI_NOTES (CLI_CODE, CLI_COMMENTAIRE) VALUES ('C9', 'note')"));
    executer(QStringLiteral("INSERT INTO CLI_SUIV (CLI_CODE, CLI_RESUME) VALUES ('C9', 'suivi')"));
    // The stored goods share of a document of the current data.
    executer(QStringLiteral("INSERT INTO PARTS_BIENS_DOCUMENTS (DF_NUM, DF_TYPE, PART_BIENS) VALUES ('FA9', 'FA', 0.25)"));
    source();
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
    // A table added here needs a row inserted above as well, or its count of zero would prove
    // nothing.
    for (const char* table : {"FAMILLE", "ARTICLES", "CLIENT", "CLI_NOTES", "CLI_SUIV", "PARTS_BIENS_DOCUMENTS"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(), 0);
    }
}

// Both variants go into the same database one after the other. The second run purges the customers
// of the first, and so C1 can come in again under the same code.
TEST_F(ImportBrio, CustomersAndTheirSatellitesArriveAndARefusedCustomerIsTold)
{
    for (const VarianteBrio variante : {VarianteBrio::Complete, VarianteBrio::Ancienne}) {
        const bool complete = variante == VarianteBrio::Complete;
        SCOPED_TRACE(complete ? "complete" : "older");
        messages.clear();
        SourceBrio& brio = source(variante);
        ParametresSql client{{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Martin")},
            {QStringLiteral("CLI_REMISE"), 5.5}};
        // Only the complete source gives an invoice address number, 2, which must be copied; with
        // the older one the expected value is 0.
        if (complete)
            client.push_back({QStringLiteral("CLI_ADR_FACT"), 2});
        brio.inserer(QStringLiteral("CLIENT"), client);
        // Too long for this edition's customer code. It stands after C1 and has no rows in the
        // other tables, so its refusal gives one box and no more.
        brio.inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CODE-TROP-LONG")}});
        brio.inserer(QStringLiteral("CLI_SUIV"),
            {{QStringLiteral("ID"), 40}, {QStringLiteral("CLI_CODE"), QStringLiteral("C1")},
                {QStringLiteral("CLI_RESUME"), QStringLiteral("Appel")}});
        brio.inserer(QStringLiteral("CLI_NOTES"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("PRIORITE"), 2}});
        brio.inserer(QStringLiteral("CLI_TEL"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("CLI_TEL_FIXE"), QStringLiteral("0102030405")}});
        ASSERT_TRUE(importer());
        module->DbDIVAR.Close();

        const QStringList textes = erreurs();
        // One box only: it also shows that the follow-up, note and telephone rows of C1 were
        // accepted.
        ASSERT_EQ(textes.size(), 1) << textes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(
            textes.front().startsWith(QStringLiteral("Une erreur s'est produite lors de l'importation, Table CLIENTS - message d'erreur : ")));
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_CODE) FROM CLIENT")).toString(), QStringLiteral("C1"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ADR_FACT FROM CLIENT")).toInt(), complete ? 2 : 0);
        EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT CLI_REMISE FROM CLIENT")).toDouble(), 5.5);
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RESUME FROM CLI_SUIV WHERE CLI_CODE = 'C1'")).toString(), QStringLiteral("Appel"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT PRIORITE FROM CLI_NOTES WHERE CLI_CODE = 'C1'")).toInt(), 2);
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_TEL_FIXE FROM CLI_TEL WHERE CLI_CODE = 'C1'")).toString(), QStringLiteral("0102030405"));
    }
}

// The last table of each group gets one row that is refused, so the error box shows while the
// group's last step is running and its bar can be read one step short of the end. The final box
// then shows all the bars full.
TEST_F(ImportBrio, EachGroupsBarReachesFullAtItsLastStepAndLabelsNameTheTable)
{
    struct Cas {
        const char* barre;
        const char* table; // the group's last table: one row of it is refused
        const char* colonne; // too long for this edition
        const char* libelle;
        int avantDerniere; // the bar while its last step runs
    };
    // avantDerniere depends on the number of steps in the group. A step added to or removed from a
    // group changes its figure, and a new last table changes the row, as the refusal has to fall
    // in the last step.
    const Cas cas[] = {
        {"PBClients", "SAP_INSCLI_RETOUR", "CLI_CODE", "Table DOZ INSCRIPTION CLIENT (RETOUR)- message d'erreur : ", 94},
        {"PBFournisseurs", "BDC_LIV", "DF_NUM", "Table BDC LIVRAISON - message d'erreur : ", 83},
        {"PBFactures", "RELANCE", "DF_NUM", "Table RELANCE - message d'erreur : ", 89},
        {"PBDOzevezu", "DOZEVEZU_PAYMENTS", "INVOICE_ID", "Table PAIEMENTS DOZEVEZU - message d'erreur : ", 80},
        {"PBCompta", "VIREMENT", "RBA_NOM_DEB", "Table VIREMENT - message d'erreur : ", 88},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        // A new observer on each turn, so vues and the recorded texts hold this run only.
        FenetreObservee fenetre;
        // Sixty letters are too many for each of these columns in this edition, while the source
        // takes them.
        source().inserer(QString::fromLatin1(c.table), {{QString::fromLatin1(c.colonne), QString(60, QLatin1Char('X'))}});
        ASSERT_TRUE(importer());
        module->DbDIVAR.Close();

        ASSERT_EQ(fenetre.vues.size(), 2u);
        const FenetreObservee::Vue& refus = fenetre.vues[0];
        EXPECT_EQ(refus.barres.at(QString::fromLatin1(c.barre)), c.avantDerniere);
        EXPECT_EQ(refus.nbEnreg, QStringLiteral("0/1")); // the refused row is not counted done yet
        const QStringList textes = fenetre.textsOf(Kind::Erreur);
        ASSERT_EQ(textes.size(), 1);
        EXPECT_TRUE(textes.front().startsWith(QStringLiteral("Une erreur s'est produite lors de l'importation, ") + QString::fromUtf8(c.libelle)))
            << textes.front().toStdString();
        const FenetreObservee::Vue& fin = fenetre.vues[1];
        // Groups whose tables had no rows must reach 100 too: the bars follow the steps and not
        // the rows.
        for (const auto& [barre, valeurBarre] : fin.barres)
            EXPECT_EQ(valeurBarre, 100) << barre.toStdString();
        // Guards the loop above, which would pass unnoticed over a missing bar.
        EXPECT_EQ(fin.barres.size(), 7u);
        EXPECT_EQ(fenetre.textsOf(Kind::Info), QStringList(Succes));
    }
}

// Puts one row in each of eight tables and imports them all in one run, then reads each back by
// one expression that joins the columns of interest into a text. A null among the joined columns
// would make the whole text null and fail the comparison.
TEST_F(ImportBrio, SuppliersDocumentsAndOnlinePaymentsArriveAsBrioKeptThem)
{
    struct Cas {
        const char* table; // source and target
        ParametresSql colonnes;
        const char* lecture; // what the target holds of that row
        const char* attendu;
    };
    // Most values come back as given, and some rows show a change. LIGNE_CF gives the code 20 and
    // gets 00, so BC1 and 00 read BC100. DATE_PRESTA arrives in DATE_PRESTA_DEBUT with
    // SP_FACTURATION_MENS at F. SAP_DDE_PAIEMENT gives no VAT amount and gets 0, hence 80/0.
    const Cas cas[] = {
        {"MAIL", {{QStringLiteral("ID_MAIL"), 7}, {QStringLiteral("OBJECT_MAIL"), QStringLiteral("Relance")}}, "ID_MAIL || OBJECT_MAIL", "7Relance"},
        {"FOURNISSEUR", {{QStringLiteral("FOU_CODE"), QStringLiteral("F1")}, {QStringLiteral("NUM_CLIENT"), QStringLiteral("CL-778")}},
            "FOU_CODE || NUM_CLIENT", "F1CL-778"},
        {"FOU_BDC", {{QStringLiteral("DF_NUM"), QStringLiteral("BC1")}, {QStringLiteral("FOU_RAISOC"), QStringLiteral("Grossiste")}},
            "DF_NUM || FOU_RAISOC", "BC1Grossiste"},
        {"LIGNE_CF",
            {{QStringLiteral("DF_NUM"), QStringLiteral("BC1")}, {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("20")}},
            "DF_NUM || DF_TYPE_TVA", "BC100"},
        {"INTERVENTIONS",
            {{QStringLiteral("DF_NUM"), QStringLiteral("FA1")}, {QStringLiteral("DATE_PRESTA"), QDateTime(QDate(2021, 3, 4), QTime(9, 0))}},
            "CAST(DATE_PRESTA_DEBUT AS DATE) || SP_FACTURATION_MENS", "2021-03-04F"},
        {"PARAM_DOZEVEZU", {{QStringLiteral("COMPANY_ID"), QStringLiteral("C-1")}, {QStringLiteral("NAME"), QStringLiteral("Atelier")}},
            "COMPANY_ID || NAME", "C-1Atelier"},
        {"DOZEVEZU_INVOICE", {{QStringLiteral("INVOICE_ID"), QStringLiteral("I-9")}, {QStringLiteral("AMOUNT"), 12.5}},
            "INVOICE_ID || CAST(AMOUNT AS NUMERIC(9,2))", "I-912.50"},
        {"SAP_DDE_PAIEMENT", {{QStringLiteral("ID"), 3}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("MNTFACTURETTC"), 80.0}},
            "CAST(MNTFACTURETTC AS INTEGER) || '/' || CAST(MNTFACTURETVA AS INTEGER)", "80/0"},
    };
    // One source holds the rows of all the cases. Each table has a single row, which is why the
    // reads below need no condition.
    SourceBrio& brio = source();
    for (const Cas& c : cas)
        brio.inserer(QString::fromLatin1(c.table), c.colonnes);
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT ") + QString::fromLatin1(c.lecture) + QStringLiteral(" FROM ") + QString::fromLatin1(c.table)).toString(),
            QString::fromLatin1(c.attendu));
    }
}

// The source's amounts are taken as free of VAT: 120 is both the amount and the total of the
// invoice, with a tax of 0. A line takes ID_EXERCICE from the document with its number, so FA1's
// line gets 3.
TEST_F(ImportBrio, DocumentsArriveWithoutVatAndLinesTakeTheirDocumentsYear)
{
    const QDateTime jour(QDate(2021, 5, 3), QTime(0, 0));
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    brio.inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), jour},
            {QStringLiteral("DF_MONTANT"), 120.0}, {QStringLiteral("ID_EXERCICE"), 3}});
    brio.inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_MONTANT"), 50.0}, {QStringLiteral("DF_DATE_ACT"), jour}});
    brio.inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
            {QStringLiteral("ART_PU"), 60.0}, {QStringLiteral("DF_MNT_LIG"), 120.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("20")},
            {QStringLiteral("CODE_NATURE"), QStringLiteral("N1")}, {QStringLiteral("SP_TYPE_FACT"), QStringLiteral("M")}});
    // No document FA9 exists in the source, so this line is copied with no year to take.
    brio.inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA9")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    const QString facture = QStringLiteral(" FROM FACTDEV WHERE DF_NUM = 'FA1'");
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT") + facture).toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT_TVA") + facture).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT_TTC") + facture).toDouble(), 120.0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT FACTURER_TTC || AUTO_LIQUIDATION || TRANSFERT_COMPTA") + facture).toString(), QStringLiteral("FFF"));
    // The source row has no validation date; the document's own date is used in its place, and
    // DF_DATE_ACT for the deposit further down.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_DATE_VALID") + facture).toDateTime(), jour);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ENTITE_RAISOC") + facture).toString(), QStringLiteral("Atelier Dupré"));

    const QString acompte = QStringLiteral(" FROM FACTACT WHERE DF_NUM = 'AC1'");
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT_HT") + acompte).toDouble(), 50.0);
    // The deposit of 50 counts whole as not subject to VAT, with nothing in the taxed part or the
    // tax.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT_NON_SOUMIS_TVA") + acompte).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MONTANT_SOUMIS_TVA + DF_MONTANT_TVA") + acompte).toDouble(), 0.0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE_TVA || TRANSFERT_COMPTA") + acompte).toString(), QStringLiteral("00F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_DATE_VALID") + acompte).toDateTime(), jour);

    const QString ligne = QStringLiteral(" FROM LIGNE_DF WHERE DF_NUM = 'FA1'");
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_EXERCICE") + ligne).toInt(), 3);
    // The line's 20 becomes 00, and the two account codes are empty texts, which leaves the
    // slashes alone. They cannot be null, or the whole text would be.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE_TVA || '/' || CODE_COMPTA || '/' || COMPTE_TVA") + ligne).toString(), QStringLiteral("00//"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PU_HT") + ligne).toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT DF_MNT_LIG_HT") + ligne).toDouble(), 120.0);
    // The service columns of the line are copied as given, unlike its VAT code.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CODE_NATURE || SP_TYPE_FACT") + ligne).toString(), QStringLiteral("N1M"));
    EXPECT_TRUE(valeur(QStringLiteral("SELECT ID_EXERCICE FROM LIGNE_DF WHERE DF_NUM = 'FA9'")).isNull());
}

// Each missing column has its own fallback. The older Brio gets an empty CODE_NATURE and D, while
// a source that lacks only SP_TYPE_FACT keeps its N1 and gets D for the other.
TEST_F(ImportBrio, LinesOfAnOlderBrioGetNoServiceCodesAndAreBilledAsUsual)
{
    struct Cas {
        const char* nom;
        VarianteBrio variante;
        const char* sansColonne;
        const char* attendu; // CODE_NATURE, a slash, SP_TYPE_FACT
    };
    const Cas cas[] = {
        {"older Brio", VarianteBrio::Ancienne, nullptr, "/D"},
        {"lacking the billing kind only", VarianteBrio::Complete, "SP_TYPE_FACT", "N1/D"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SourceBrio& brio = source(c.variante);
        if (c.sansColonne)
            brio.executer(QStringLiteral("ALTER TABLE LIGNE_DF DROP ") + QString::fromLatin1(c.sansColonne));
        ParametresSql colonnes{
            {QStringLiteral("DF_NUM"), QStringLiteral("FA1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1}};
        if (c.variante == VarianteBrio::Complete)
            colonnes.push_back({QStringLiteral("CODE_NATURE"), QStringLiteral("N1")});
        brio.inserer(QStringLiteral("LIGNE_DF"), colonnes);
        ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
        module->DbDIVAR.Close();
        // The slash shows which side is empty, so /D cannot be taken for a nature code D with no
        // billing kind.
        EXPECT_EQ(valeur(QStringLiteral("SELECT CODE_NATURE || '/' || SP_TYPE_FACT FROM LIGNE_DF")).toString(), QString::fromLatin1(c.attendu));
    }
}

// Both dates are left out of the same source row, yet they end differently: DATE_DP stays null,
// while DATENAISSANCE takes the zero date of the other copied dates. A general rule for null dates
// would break one of the two.
TEST_F(ImportBrio, AnUnsetRegistrationDateStaysUnsetAndOtherNullDatesAreTheZeroDate)
{
    source().inserer(
        QStringLiteral("CLI_SAP"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("STATUT_DP"), QStringLiteral("OK")}});
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(valeur(QStringLiteral("SELECT DATE_DP FROM CLI_SAP")).isNull());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DATENAISSANCE FROM CLI_SAP")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(valeur(QStringLiteral("SELECT STATUT_DP FROM CLI_SAP")).toString(), QStringLiteral("OK"));
}

// Expenses of the kind RBT are added back to the receipt of the document they refund: 100 + 20 +
// 10 gives 130 for FA1, and the expenses stay. Those of the kind AVOIR leave the expenses and
// become receipts. An expense without a kind is copied as it is.
TEST_F(ImportBrio, ReceiptsTakeBackTheirRefundsAndExpenseCreditNotesBecomeReceipts)
{
    const QDateTime jour(QDate(2020, 3, 2), QTime(0, 0));
    SourceBrio& brio = source();
    // A closed year of the Brio database takes its rows too.
    brio.inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
            {QStringLiteral("DT_FIN_EX"), QDateTime(QDate(2020, 12, 31), QTime(0, 0))}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}});
    // Writes a receipt of year 1; the document's number is what a refund is matched on.
    const auto recette = [&](int Id, const char* Document, double Montant) {
        brio.inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("DF_NUM"), QString::fromLatin1(Document)}, {QStringLiteral("RC_MONTANT"), Montant},
                {QStringLiteral("RC_DATE"), jour}});
    };
    recette(1, "FA1", 100.0);
    // A receipt without a document number. Expenses 3 to 6 have an empty DF_NUM_RBT too, and none
    // of their amounts may be added to it: it must stay at 50.
    recette(2, "", 50.0);
    // The kind is passed as a variant so that one call can give a null. Each reference carries the
    // expense's key, which lets a receipt made from an expense be traced back to it.
    const auto achat = [&](int Id, const QVariant& Type, const char* Avoir, const char* Rembourse, double Montant) {
        brio.inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("AC_TYPE_DEP"), Type},
                {QStringLiteral("DF_NUM_AV"), QString::fromLatin1(Avoir)}, {QStringLiteral("DF_NUM_RBT"), QString::fromLatin1(Rembourse)},
                {QStringLiteral("AC_MONTANT"), Montant}, {QStringLiteral("AC_DATE"), jour},
                {QStringLiteral("AC_REF"), QStringLiteral("ref-%1").arg(Id)}});
    };
    achat(1, QStringLiteral("RBT"), "", "FA1", 20.0);
    achat(2, QStringLiteral("RBT"), "", "FA1", 10.0);
    achat(3, QVariant(), "", "", 7.0); // no kind: an expense
    achat(4, QStringLiteral("AVOIR"), "AA0001", "", 15.0);
    achat(5, QStringLiteral("AVOIR"), "AV0002", "", 16.0);
    // A credit note without a number of its own; it must still become a receipt, of the type AV.
    achat(6, QStringLiteral("AVOIR"), "", "", 17.0);
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT RC_MONTANT FROM RECETTE WHERE ID = 1")).toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT RC_MONTANT FROM RECETTE WHERE ID = 2")).toDouble(), 50.0);
    // Refunds 1 and 2 and the plain expense 3 remain; 4, 5 and 6 have moved to the receipts.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM ACHAT ORDER BY ID)")).toString(), QStringLiteral("1,2,3"));
    // Keys above 2 are those of the converted receipts, sorted by amount because their keys are
    // not known beforehand. AA0001 gives the type AA, AV0002 and the empty number give AV, and
    // AC_REF arrives in RC_REF.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(TYPE_DF || ':' || CAST(RC_MONTANT AS INTEGER) || ':' || RC_REF, ',') FROM "
                                    "(SELECT TYPE_DF, RC_MONTANT, RC_REF FROM RECETTE WHERE ID > 2 ORDER BY RC_MONTANT)"))
                  .toString(),
        QStringLiteral("AA:15:ref-4,AV:16:ref-5,AV:17:ref-6"));
    // Two receipts copied and three converted: five different keys show that the new rows took
    // none already in use.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM RECETTE")).toInt(), 5);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM_AV FROM RECETTE WHERE RC_MONTANT = 15")).toString(), QStringLiteral("AA0001"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 1")).toString(), QStringLiteral("T"));
}

// Checks for three tables that the keys drawn after an import start beyond the imported ones. Key
// 40 is high enough for a counter left at its start to draw a lower number and be noticed.
TEST_F(ImportBrio, LaterRowsTakeKeysAfterTheImportedOnes)
{
    struct Cas {
        const char* table;
        const char* cle;
        ParametresSql colonnes; // the imported row, its key 40
        const char* ajout; // a row of this edition, its key drawn
    };
    const Cas cas[] = {
        {"MAIL_CLIENT", "MESSAGE_ID", {{QStringLiteral("MESSAGE_ID"), 40}, {QStringLiteral("CLI_CODE"), QStringLiteral("C1")}},
            "INSERT INTO MAIL_CLIENT (CLI_CODE) VALUES ('C1')"},
        {"ECHEANCIER", "ID", {{QStringLiteral("ID"), 40}, {QStringLiteral("PERIODE"), QStringLiteral("M")}},
            "INSERT INTO ECHEANCIER (PERIODE) VALUES ('M')"},
        {"RGLT_CHARGES", "ID", {{QStringLiteral("ID"), 40}, {QStringLiteral("MNT_CHARGES"), 300.0}},
            "INSERT INTO RGLT_CHARGES (MNT_CHARGES) VALUES (1)"},
    };
    SourceBrio& brio = source();
    for (const Cas& c : cas)
        brio.inserer(QString::fromLatin1(c.table), c.colonnes);
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        // Added after the import and without a key, so the database draws it.
        executer(QString::fromLatin1(c.ajout));
        // Each %1 is replaced by the key column and %2 by the table. The sort is on the column
        // itself, so the keys come in the order of their numbers and not of their text.
        const QString cles = QStringLiteral("SELECT LIST(%1, ',') FROM (SELECT %1 FROM %2 ORDER BY %1)")
                                 .arg(QString::fromLatin1(c.cle), QString::fromLatin1(c.table));
        const QStringList lues = valeur(cles).toString().split(QLatin1Char(','));
        // Fatal, as both keys are read by index below.
        ASSERT_EQ(lues.size(), 2);
        EXPECT_EQ(lues[0], QStringLiteral("40"));
        // The list is in rising order, so the second entry is the new key; one below 40 would have
        // come first and failed the line above.
        EXPECT_GT(lues[1].toInt(), 40);
    }
}

// The source has no transfers, and the closing procedure must run all the same. It fills ENTITE
// from what the run has just copied: the name from the company and the colour from the general
// parameters.
TEST_F(ImportBrio, TheClosingProcedureRunsOnceAfterAnEmptyTransferTable)
{
    SourceBrio& brio = source();
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    brio.inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ID_COULEUR_FACT"), 3}});
    // A row of the current data, so that the list read later also shows that the old entity is
    // gone.
    executer(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES ('Ancienne')"));
    ASSERT_TRUE(importer()) << erreurs().join(QLatin1Char('\n')).toStdString();

    // LIST joins the names of all the rows, so one name alone means a single entity: neither the
    // old one nor a second copy is there.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ENTITE_RAISOC) FROM ENTITE")).toString(), QStringLiteral("Atelier Dupré"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_COULEUR_FACT FROM ENTITE")).toInt(), 3);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Succes));
}

// A failure of the closing procedure is told like a refused row and does not break the run:
// nothing is put back from the backup, and the success box follows. The loss of the customers' or
// the years' procedure, in the tests above, ends the run in failure.
TEST_F(ImportBrio, AFailingClosingProcedureIsToldOnceAndTheRunStillSucceeds)
{
    executer(QStringLiteral("DROP PROCEDURE IMPORT_NEW_TABLE"));
    // Gives the accounting group's last table a row, whose presence afterwards shows that the
    // copied data were kept.
    source().inserer(QStringLiteral("VIREMENT"), {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID_VIREMENT"), 5}});
    ASSERT_TRUE(importer());

    const QStringList textes = erreurs();
    ASSERT_EQ(textes.size(), 1);
    const QString debut = QStringLiteral("Une erreur s'est produite lors de l'importation, Nouvelles tables - message d'erreur : ");
    EXPECT_TRUE(textes.front().startsWith(debut)) << textes.front().toStdString();
    // The text has to be longer than its fixed start, which means that the engine's message was
    // added to it.
    EXPECT_GT(textes.front().size(), debut.size());
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID_VIREMENT) FROM VIREMENT")).toString(), QStringLiteral("5"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Succes));
    EXPECT_TRUE(RelanceRequise);
}
