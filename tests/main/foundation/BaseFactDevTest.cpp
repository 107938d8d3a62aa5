/*
 * Checks the base data module against real database files, from startup to the saving of rows. The
 * startup tests build their own home folder and module, then look at what DataModuleCreate opens,
 * creates or refuses; the others work on the module and recorded messages they get from the
 * fixture. Saved rows are read back through a second connection, which sees only what was
 * committed. WErreur is global, so the tests that expect a failure clear it before and after.
 */
#include "AppSettings.h"
#include "AttenteEnregistree.h"
#include "BaseFixture.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ScratchDatabase.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"
#include "UStdCom1.h"
#include "ValeurSql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// The base module with a second connection to its database, as another workstation has.
struct BaseModule : BaseFixture {
    // Resolves the path through the same alias lookup as the application and returns an open
    // connection owned by the caller. It has its own transactions, so it can hold a row against
    // the module or confirm a commit.
    std::unique_ptr<TDatabase> secondConnection() const
    {
        QString path;
        RechCheminBaseAlias(path);
        auto db = std::make_unique<TDatabase>();
        db->DatabaseName = QStringLiteral("second");
        db->Location = path;
        db->Open();
        return db;
    }
};

// Compared character for character, no-break spaces included. The tests append MailSupport(), and
// for a missing file also a line break and its path.
const QString texteConnexionImpossible
    = QStringLiteral("Impossible d'accéder à\u00A0l'application, redémarrez votre ordinateur, si le problème persiste contactez la Ombrix à ");

} // namespace

TEST(BaseFactDev, FirstStartCreatesTheDatabaseInTheDataFolderBehindTheWaitWindow)
{
    // With no alias, or with one that names the default place itself.
    for (const bool alias : {false, true}) {
        // A new home on each pass, because the second pass expects a creation too and a database
        // left by the first would prevent it.
        TestHome home;
        ScriptedMessages messages;
        AttenteEnregistree attente;
        const QString chemin = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
        if (alias)
            OuvrirRegistre()->setValue(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"), chemin);
        {
            // The inner scope destroys this module before the checks below, so the later start is
            // a separate one on an existing file.
            TMdBaseFactDev module;
            ASSERT_TRUE(module.DataModuleCreate()) << alias;
            EXPECT_TRUE(module.VaDovuzADO.Connected());
            // RDB$RELATIONS is Firebird's table of tables, with one row per name, so a count of 4
            // means that all four exist.
            EXPECT_EQ(
                ValeurSql(module.VaDovuzADO,
                    QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('FACTDEV', 'FACTACT', 'RECETTE', 'SAUVEGARDE')"))
                    .toInt(),
                4);
        }
        EXPECT_TRUE(QFileInfo::exists(chemin));
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(attente.textes, QStringList{QStringLiteral("Création de la base de données, veuillez patienter...")});
        // The copy of the template tells its steps, one after the other up to the last.
        const int total = int(attente.etapes.size());
        // Without this check an empty list of steps would pass the loop below unnoticed.
        ASSERT_GT(total, 1);
        // With three steps the expected pairs are (1, 3), (2, 3) and (3, 3): the total stays fixed
        // and no step is skipped or repeated.
        for (int i = 0; i < total; ++i)
            EXPECT_EQ(attente.etapes[i], qMakePair(i + 1, total));
        EXPECT_FALSE(attente.visible);

        // The next start opens it without a wait window.
        TMdBaseFactDev suivant;
        EXPECT_TRUE(suivant.DataModuleCreate());
        // The same recorder is still listening, so a second creation would have raised the count
        // to 2.
        EXPECT_EQ(attente.textes.size(), 1);
    }
}

TEST(BaseFactDev, AMissingDatabaseIsAConnectionFailureNamingItNeverANewOne)
{
    // Both cases end with no file at the expected path; they differ in whether the default folder
    // once held a database or an alias points elsewhere.
    const struct {
        const char* cas;
        bool baseAvant; // the data folder held the database before
        const char* alias; // under HOME; none when null
    } cas[] = {
        {"file gone from the data folder", true, nullptr},
        {"the alias names a file that is not there", false, "/ailleurs/RAVOZEZU.GDB"},
    };
    for (const auto& c : cas) {
        TestHome home;
        ScriptedMessages messages;
        const QString parDefaut = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
        // A complete first start, then only the file is taken away. The next start must therefore
        // tell this from a first start by something other than the file's presence.
        if (c.baseAvant) {
            TMdBaseFactDev premier;
            ASSERT_TRUE(premier.DataModuleCreate()) << c.cas;
            // Closed first so that this connection no longer holds the file when it is removed.
            premier.VaDovuzADO.Close();
            ASSERT_TRUE(QFile::remove(parDefaut)) << c.cas;
        }
        // The path the message must name: the alias target when there is one, otherwise the
        // default place.
        const QString chemin = c.alias ? home.path() + QString::fromLatin1(c.alias) : parDefaut;
        if (c.alias)
            OuvrirRegistre()->setValue(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"), chemin);

        WErreur = false;
        // Created after the preliminary start, whose own creation text would otherwise break the
        // check that no wait window appeared.
        AttenteEnregistree attente;
        TMdBaseFactDev module;
        EXPECT_FALSE(module.DataModuleCreate()) << c.cas;
        EXPECT_TRUE(WErreur) << c.cas;
        EXPECT_FALSE(module.VaDovuzADO.Connected()) << c.cas;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{texteConnexionImpossible + MailSupport() + QStringLiteral("<br>") + chemin}) << c.cas;
        EXPECT_FALSE(QFileInfo::exists(chemin)) << c.cas;
        // Matters for the alias case, where the two paths differ: no database may appear in the
        // default folder as a substitute.
        EXPECT_FALSE(QFileInfo::exists(parDefaut)) << c.cas;
        EXPECT_TRUE(attente.textes.isEmpty()) << c.cas;
        // Reset so that the expected failure does not leak into the next case or test.
        WErreur = false;
    }
}

TEST(BaseFactDev, ConnectionFailureShowsTheSupportMessageAndStops)
{
    TestHome home;
    ScriptedMessages messages;
    // A location that is not a database file.
    QFile bad(home.path() + QStringLiteral("/pas-une-base.gdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("ceci n'est pas une base");
    // Closing flushes the text to disk, so the module finds a file that exists but has invalid
    // content.
    bad.close();
    OuvrirRegistre()->setValue(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"), bad.fileName());

    WErreur = false;
    TMdBaseFactDev module;
    EXPECT_FALSE(module.DataModuleCreate());
    EXPECT_TRUE(WErreur);
    EXPECT_FALSE(module.VaDovuzADO.Connected());
    // The file exists here, so the message ends after the support address and names no path.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{texteConnexionImpossible + MailSupport()});
    WErreur = false;
}

TEST(BaseFactDev, TheWaitForARowHeldElsewhereIsTheUsersSettingOrTenSeconds)
{
    // Whole numbers from 0 to 600 are kept, surrounding spaces ignored. Anything else gives 10:
    // 601 is not capped to 600, and 2.5 is not rounded.
    const struct {
        const char* reglage; // nullptr: no setting
        int attente;
    } cas[] = {{nullptr, 10}, {"3", 3}, {" 25 ", 25}, {"0", 0}, {"600", 600}, {"601", 10}, {"-1", 10}, {"abc", 10}, {"2.5", 10}, {"", 10}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage ? c.reglage : "absent");
        TestHome home;
        if (c.reglage)
            OuvrirRegistre()->setValue(QStringLiteral("Installation/AttenteVerrou"), QString::fromLatin1(c.reglage));
        // DataModuleCreate is not called: the setting is read during construction, so it has to be
        // written before this line.
        TMdBaseFactDev module;
        EXPECT_EQ(module.VaDovuzADO.AttenteVerrou, c.attente);
    }
}

TEST_F(BaseModule, RefundAboveWhatRemainsIsRefused)
{
    TClientDataSet& avoir = module->CdsAvoir;
    avoir.CreateDataSet();
    avoir.Append();
    // 80 credited less 40 already refunded leaves 40. The first attempt of 50 is below the credit
    // but above the remainder, so it is refused; exactly 40 is accepted.
    avoir.FieldByName(QStringLiteral("MNT_AVOIR")).SetAsFloat(80.00);
    avoir.FieldByName(QStringLiteral("MNT_RBT")).SetAsFloat(40.00);
    avoir.FieldByName(QStringLiteral("MNT_A_REGLER")).SetAsFloat(50.00);
    EXPECT_THROW(avoir.Post(), EAbort);
    // The refused row stays in insertion, so the amount can be corrected and posted again without
    // starting over.
    EXPECT_EQ(avoir.State(), dsInsert);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous ne pouvez pas saisir un montant à\u00A0rembourser supérieur au montant restant à\u00A0rembourser")});
    avoir.FieldByName(QStringLiteral("MNT_A_REGLER")).SetAsFloat(40.00);
    avoir.Post();
    EXPECT_EQ(avoir.RecordCount(), 1);
    EXPECT_EQ(messages.calls().size(), 1u);
}

TEST_F(BaseModule, PrintTablesOfTheAttestationAndOfTheNotesHoldTheirRows)
{
    // A name of 54 characters must come back whole from the print table, without being cut.
    const QString nom = QString(54, QChar('N'));
    const QString note = QStringLiteral("<p>Rappeler <b>lundi</b></p>");
    const QDate echeance(2024, 5, 6);
    TClientDataSet& notes = module->CdsImpSelNote;
    notes.CreateDataSet();
    notes.Append();
    notes.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
    notes.FieldByName(QStringLiteral("RAISOC")).SetAsString(nom);
    notes.FieldByName(QStringLiteral("CLI_COMMENTAIRE")).SetAsString(note);
    notes.FieldByName(QStringLiteral("CLI_NOTE_RAPPEL")).SetAsString(QStringLiteral("T"));
    notes.FieldByName(QStringLiteral("CLI_NOTE_DATE_ECHEANCE")).SetValue(echeance);
    notes.Post();
    EXPECT_EQ(notes.FieldByName(QStringLiteral("RAISOC")).AsString(), nom);
    EXPECT_EQ(notes.FieldByName(QStringLiteral("CLI_COMMENTAIRE")).AsString(), note);
    EXPECT_EQ(notes.FieldByName(QStringLiteral("CLI_NOTE_DATE_ECHEANCE")).AsDateTime().date(), echeance);

    TClientDataSet& attestation = module->CdsClientAttestation;
    attestation.CreateDataSet();
    // The count and the two end positions pin the field order for access by index, which runs from
    // 0 to 24.
    EXPECT_EQ(attestation.FieldCount(), 25);
    EXPECT_EQ(attestation.Fields(0).FieldName(), QStringLiteral("CLI_CODE"));
    EXPECT_EQ(attestation.Fields(24).FieldName(), QStringLiteral("MNT_AICI"));
    attestation.Append();
    attestation.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(2);
    attestation.FieldByName(QStringLiteral("TX_HORAIRE")).SetAsFloat(21.125);
    attestation.FieldByName(QStringLiteral("TEXTE")).SetAsString(note);
    attestation.Post();
    EXPECT_EQ(attestation.RecordCount(), 1);
    EXPECT_EQ(attestation.FieldByName(QStringLiteral("CLI_CIVILITE")).AsInteger(), 2);
    EXPECT_EQ(attestation.FieldByName(QStringLiteral("TEXTE")).AsString(), note);
}

TEST_F(BaseModule, ReceiptKindTextAndEntryButtons)
{
    TClientDataSet& rglt = module->CdsRgltRecette;
    rglt.CreateDataSet();
    // Plain objects are enough as buttons, since the result is read from their "enabled" property.
    QObject save, cancel;
    TMdBaseFactDev::MajBoutonsSaisie(&module->DsRgltRecette, &save, &cancel);
    EXPECT_FALSE(save.property("enabled").toBool());
    QStringList shown;
    // AC and FA have a display text; AV shows an empty one. Each pass also checks that both
    // buttons are enabled while the row is being inserted.
    for (const char* type : {"AC", "FA", "AV"}) {
        rglt.Append();
        rglt.FieldByName(QStringLiteral("TYPE_DF")).SetAsString(QString::fromLatin1(type));
        TMdBaseFactDev::MajBoutonsSaisie(&module->DsRgltRecette, &save, &cancel);
        EXPECT_TRUE(save.property("enabled").toBool());
        EXPECT_TRUE(cancel.property("enabled").toBool());
        rglt.Post();
        shown << rglt.FieldByName(QStringLiteral("TYPE_DF")).DisplayText();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Acompte"), QStringLiteral("Facture"), QString()}));
    // The last Post ended the entry, so the save button must be disabled again.
    TMdBaseFactDev::MajBoutonsSaisie(&module->DsRgltRecette, &save, &cancel);
    EXPECT_FALSE(save.property("enabled").toBool());
}

TEST_F(BaseModule, NewDepositInvoiceStartsNeutralAndIsSaved)
{
    TSQuery& ac = module->QrFactureAC;
    ac.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("AC0001"));
    ac.Open();
    ac.Append();
    // Appending fills the new row before anything is typed: flag F, amounts and identifiers at
    // zero, texts empty, dates NULL.
    EXPECT_EQ(ac.FieldByName(QStringLiteral("DF_REGLEE")).AsString(), QStringLiteral("F"));
    EXPECT_EQ(ac.FieldByName(QStringLiteral("DF_MONTANT_TVA")).Value(), QVariant(0.0));
    EXPECT_EQ(ac.FieldByName(QStringLiteral("RECETTE_ID")).Value(), QVariant(0));
    EXPECT_TRUE(ac.FieldByName(QStringLiteral("DF_DATE_ACT")).IsNull());
    EXPECT_EQ(ac.FieldByName(QStringLiteral("CLI_CODE")).Value(), QVariant(QString()));
    ac.FieldByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("AC0001"));
    ac.FieldByName(QStringLiteral("DF_MONTANT")).SetAsFloat(120);
    ac.Post();
    // Writes the posted row and commits it; the second connection could not see it otherwise.
    EXPECT_TRUE(ValiderMisesAJour(module->VaDovuzADO, {&ac}));
    auto other = secondConnection();
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT DF_MONTANT FROM FACTACT WHERE DF_NUM = 'AC0001'")).toDouble(), 120.0);
    // The values never typed were written as neutral values, the dates stay NULL.
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT CIVILITE FROM FACTACT WHERE DF_NUM = 'AC0001'")).toInt(), 0);
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT DESCRIPTION FROM FACTACT WHERE DF_NUM = 'AC0001'")), QVariant(QString()));
    EXPECT_TRUE(ValeurSql(*other, QStringLiteral("SELECT DF_DATE_VALID FROM FACTACT WHERE DF_NUM = 'AC0001'")).isNull());
}

TEST_F(BaseModule, DocumentHeaderSavedAtOnceOrReportedAndKeptPending)
{
    module->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_REF) VALUES ('FA0001', 'FA', 'avant')"));
    TSQuery& fa = module->QrFacture;
    fa.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA0001"));
    fa.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
    fa.Open();
    fa.Edit();
    fa.FieldByName(QStringLiteral("DF_REF")).SetAsString(QStringLiteral("premier"));
    // For this dataset Post itself saves and commits, which is why the other connection reads the
    // new value with no call to ValiderMisesAJour.
    fa.Post();
    auto other = secondConnection();
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT DF_REF FROM FACTDEV WHERE DF_NUM = 'FA0001'")).toString(), QStringLiteral("premier"));
    EXPECT_FALSE(fa.UpdatesPending());

    // Another workstation holds the row past the wait: the save waits for it, then fails, says so,
    // and nothing is lost.
    other->StartTransaction();
    // Touches another column than the module does: the conflict is on the whole row, and the open
    // transaction keeps it locked until the rollback.
    other->ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_ACOMPTE = 1 WHERE DF_NUM = 'FA0001'"));
    fa.Edit();
    fa.FieldByName(QStringLiteral("DF_REF")).SetAsString(QStringLiteral("second"));
    QElapsedTimer timer;
    timer.start();
    fa.Post();
    // One second of tolerance under the setting: with a wait of 10, at least 9000 ms must have
    // passed.
    EXPECT_GE(timer.elapsed(), 1000 * (module->VaDovuzADO.AttenteVerrou - 1));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    EXPECT_TRUE(fa.UpdatesPending());
    // The failed save must leave no transaction open, or the retry below could not start its own.
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    other->Rollback();

    // Once the row is free the pending change lands with the next save.
    EXPECT_TRUE(ValiderMisesAJour(module->VaDovuzADO, {&fa}));
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT DF_REF FROM FACTDEV WHERE DF_NUM = 'FA0001'")).toString(), QStringLiteral("second"));
}

TEST_F(BaseModule, SeveralDatasetsLandTogetherOrNotAtAll)
{
    module->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM, FORCER_TAUX) VALUES (2030, 0.1, 'F')"));
    TSQuery& ac = module->QrFactureAC2;
    ac.Open();
    ac.Append();
    ac.FieldByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("AC0002"));
    ac.Post();
    // Its row for 2030 repeats a year already in the table, which makes the second half of the
    // joint save fail.
    TQuery& cfp = module->QrContFormPro;
    cfp.AfterPost = nullptr; // applied below with the deposit, in one unit of work
    cfp.Open();
    cfp.Append();
    cfp.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(2030); // already there: refused
    cfp.Post();
    EXPECT_THROW(ValiderMisesAJour(module->VaDovuzADO, {&ac, &cfp}), fb::Error);
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    auto other = secondConnection();
    // The deposit row was valid by itself, yet none of it remains: the refusal of the other
    // dataset undid the whole unit.
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(), 0);
    EXPECT_TRUE(ac.UpdatesPending());
    EXPECT_TRUE(cfp.UpdatesPending());
    // Corrected, the same unit of work is written whole.
    cfp.Edit();
    cfp.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(2031);
    cfp.Post();
    EXPECT_TRUE(ValiderMisesAJour(module->VaDovuzADO, {&ac, &cfp}));
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(), 1);
    // Two rows: the 2030 one inserted at the start and the corrected 2031 one. The bound leaves
    // out any earlier years.
    EXPECT_EQ(ValeurSql(*other, QStringLiteral("SELECT COUNT(*) FROM CONT_FORM_PRO WHERE ANNEE >= 2030")).toInt(), 2);
}

TEST_F(BaseModule, ContributionYearFailureIsRaisedAgain)
{
    module->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM, FORCER_TAUX) VALUES (2030, 0.1, 'F')"));
    TQuery& cfp = module->QrContFormPro;
    cfp.Open();
    cfp.Append();
    cfp.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(2030);
    // With its AfterPost handler in place the save runs inside Post, so the duplicate year reaches
    // the caller as an exception, while the change stays pending and the transaction is closed.
    EXPECT_THROW(cfp.Post(), fb::Error);
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    EXPECT_TRUE(cfp.UpdatesPending());
}
