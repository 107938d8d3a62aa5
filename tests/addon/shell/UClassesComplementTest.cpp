// The add-on's shared routines on a company's database: where its database is, whether a program
// runs, the declaration number of a line, a client's activation date and the VAT-return question.

#include "AppSettings.h"
#include "ComplementFixture.h"
#include "UClassesComplement.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

using RoutinesComplement = ComplementFixture;

// Follows the setting from a folder, to a full file name, to nothing at all.
TEST_F(RoutinesComplement, TheDatabaseFileFromTheInstallationsSetting)
{
    struct Cas {
        const char* data;
        const char* chemin;
    };
    // A folder gets the file name added, with one slash whether or not it ends with one. A value
    // that already names the file is kept as typed, in its own letter case.
    const Cas cas[] = {
        {"/home/marie/Appli", "/home/marie/Appli/RAVOZEZU.GDB"},
        {"/home/marie/Appli/", "/home/marie/Appli/RAVOZEZU.GDB"},
        {"/data/Base/ravozezu.gdb", "/data/Base/ravozezu.gdb"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.data);
        OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QString::fromLatin1(c.data));
        EXPECT_EQ(cheminBDD(), QString::fromLatin1(c.chemin));
    }
    // Not named yet: the main program's default place.
    const QString parDefaut = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
    // Blanks count as no setting. The clear() further down covers the other way of having none,
    // where the key does not exist.
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QStringLiteral("  "));
    EXPECT_EQ(cheminBDD(), parDefaut);
    OuvrirRegistre()->clear();
    EXPECT_EQ(cheminBDD(), parDefaut);
}

TEST_F(RoutinesComplement, ARunningProgramIsFoundByItsNameInAnyCase)
{
    // The test looks for its own executable, the one program certain to be running, so nothing has
    // to be started.
    const QString nom = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(processExists(nom));
    EXPECT_TRUE(processExists(nom.toUpper()));
    // A full path is accepted as well as a bare name, again without regard to case.
    EXPECT_TRUE(processExists(QCoreApplication::applicationFilePath().toLower()));
    EXPECT_FALSE(processExists(QStringLiteral("Brenvo_Gestion_TVA_absent.exe")));
}

// Two invoices serve the modes of NumeroSAP: the first is tied to a cooperative member, the second
// has no member but has workers on its lines. The tests then switch the mode with mode().
struct NumeroDeclaration : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // Stops here if the base could not prepare the database, because returning from its SetUp
        // does not end this one.
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_SIREN) VALUES ('Ménage Plus', '111222333')"));
        // Both flags start at 'F'. This one row is what mode() updates, so it has to exist before
        // a test calls it.
        sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SP_COOPERATIVE_SAP, SP_ASSOCIATION_SAP) VALUES (1, 'F', 'F')"));
        // Member 4 is the number carried by the first invoice; through it the cooperative's SIRET
        // is found.
        sql(QStringLiteral("INSERT INTO COOP_ENTREPRISE (NUM_ADHERENT, SIRET) VALUES (4, '44455566600012')"));
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, NUM_ADHERENT) VALUES ('FA-2024-00001', 'FA', 1, 4)"));
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES ('FA-2024-00002', 'FA', 1)"));
        // INT_SIREN holds 9 characters: blanks around a SIREN typed short.
        intervenant(QStringLiteral("IN00001"), QStringLiteral(" 1234567 "));
        intervenant(QStringLiteral("IN00002"), QStringLiteral("987654321"));
        intervenant(QStringLiteral("IN00003"), QStringLiteral("   "));
        // Line 1: one worker; line 2: two; line 3: none; line 4: a worker without SIREN.
        intervention(1, 1, QStringLiteral("IN00001"));
        intervention(2, 2, QStringLiteral("IN00001"));
        intervention(3, 2, QStringLiteral("IN00002"));
        intervention(4, 4, QStringLiteral("IN00003"));
    }
    void intervenant(const QString& Code, const QString& Siren)
    {
        inserer(QStringLiteral("INTERVENANT"), {{QStringLiteral("INT_CODE"), Code}, {QStringLiteral("INT_SIREN"), Siren}});
    }
    // The interventions all belong to the second invoice and to article MEN, the article that the
    // tests pass to NumeroSAP. Only the line and the worker vary.
    void intervention(int Id, int Ligne, const QString& Code)
    {
        inserer(QStringLiteral("INTERVENTIONS"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00002")},
                {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), Ligne},
                {QStringLiteral("ART_CODE"), QStringLiteral("MEN")}, {QStringLiteral("INT_CODE"), Code}});
    }
    // Sets both flags at once, so that nothing of the previous case's mode remains.
    void mode(const char* Cooperative, const char* Association)
    {
        sql(QStringLiteral("UPDATE SERV_PERS SET SP_COOPERATIVE_SAP = :C, SP_ASSOCIATION_SAP = :A"),
            {{QStringLiteral("C"), QString::fromLatin1(Cooperative)}, {QStringLiteral("A"), QString::fromLatin1(Association)}});
    }
};

// A number is a prefix followed by an identifier, and the mode decides whose: the member's SIRET,
// the company's SIREN or the worker's SIREN.
TEST_F(NumeroDeclaration, TheNumberOfEachMode)
{
    struct Cas {
        const char* cooperative;
        const char* association;
        const char* facture;
        int ligne;
        const char* numero;
    };
    const Cas cas[] = {
        {"T", "F", "FA-2024-00001", 1, "SIR44455566600012"},
        // The cooperative goes first when both are set.
        {"T", "T", "FA-2024-00001", 1, "SIR44455566600012"},
        {"F", "F", "FA-2024-00002", 1, "DOZ111222333"},
        {"F", "T", "FA-2024-00002", 1, "DOZ1234567"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cooperative) + c.association);
        mode(c.cooperative, c.association);
        EXPECT_EQ(NumeroSAP(QString::fromLatin1(c.facture), QStringLiteral("MEN"), QStringLiteral("FA"), c.ligne), QString::fromLatin1(c.numero));
    }
    EXPECT_TRUE(messages.calls().empty());
}

// There is no empty or partial number to test for: the user is told why and EAbort leaves the
// operation.
TEST_F(NumeroDeclaration, WhatMakesNoNumberIsToldAndStopsTheOperation)
{
    struct Cas {
        const char* cooperative;
        const char* association;
        const char* facture;
        int ligne;
        const char* message;
    };
    // In order: an invoice without a member, a line without a worker, a line with two, and a
    // worker whose SIREN is only blanks, which counts as missing.
    const Cas cas[] = {
        {"T", "F", "FA-2024-00002", 1, "Une erreur s'est produite, la facture N°FA-2024-00002 n'a pas de numéro d'adhérent associé"},
        {"F", "T", "FA-2024-00002", 3,
            "Une erreur s'est produite sur la facture N°FA-2024-00002, l'intervenant n'a pas été renseigné sur la facture"},
        {"F", "T", "FA-2024-00002", 2,
            "Une erreur s'est produite sur la facture N°FA-2024-00002, il n'est pas possible d'avoir plus de 1 intervenant pour une même ligne de "
            "facture"},
        {"F", "T", "FA-2024-00002", 4,
            "Une erreur s'est produite sur la facture N°FA-2024-00002, le numéro de SIREN pour l'intervenant n'a pas été renseigné"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        messages.clear();
        mode(c.cooperative, c.association);
        EXPECT_THROW(NumeroSAP(QString::fromLatin1(c.facture), QStringLiteral("MEN"), QStringLiteral("FA"), c.ligne), EAbort);
        // The expected texts hold accents and are stored as UTF-8 bytes, so they are converted
        // with fromUtf8; fromLatin1 would garble them.
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(RoutinesComplement, TheActivationDateOfAClientsAccountInAnyLocale)
{
    // The date is a QVariant so that a client can be given none at all.
    const auto client = [this](const char* Code, const char* Id, const QVariant& Date) {
        inserer(QStringLiteral("CLI_SAP"),
            {{QStringLiteral("CLI_CODE"), QString::fromLatin1(Code)}, {QStringLiteral("ID_CLIENT_URSSAF"), QString::fromLatin1(Id)},
                {QStringLiteral("DATE_DP"), Date}});
    };
    client("C0001", "urssaf-1", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    client("C0002", "urssaf-2", QDateTime(QDate(2024, 3, 6), QTime()));
    client("C0003", "urssaf-3", QVariant());
    // A default QLocale takes the current default, kept here because setDefault acts on the whole
    // process.
    const QLocale avant;
    // The American locale would put the month first, and 5 March would then read as 3 May. The
    // result must be day first in both.
    for (const QLocale& langue : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France)}) {
        SCOPED_TRACE(langue.name().toStdString());
        QLocale::setDefault(langue);
        EXPECT_EQ(RechercherDateActivationCompteClient(QStringLiteral("urssaf-1")), QStringLiteral("05/03/2024 14:07:09"));
        // At midnight the time is left out of the text.
        EXPECT_EQ(RechercherDateActivationCompteClient(QStringLiteral("urssaf-2")), QStringLiteral("06/03/2024"));
        // A client without a date still gives a text, 30/12/1899, whereas an unknown identifier
        // gives an empty one. A caller can tell the two apart.
        EXPECT_EQ(RechercherDateActivationCompteClient(QStringLiteral("urssaf-3")), QStringLiteral("30/12/1899"));
        EXPECT_EQ(RechercherDateActivationCompteClient(QStringLiteral("urssaf-9")), QString());
    }
    QLocale::setDefault(avant);
}

// ConfirmationValTVA returns whether the change may go on, and reports through its second argument
// whether it touches a filed period.
TEST_F(RoutinesComplement, AnInvoiceInAFiledVatPeriodIsChangedOnlyOnceConfirmed)
{
    const auto declaration = [this](int Id, const QDate& Debut, const QDate& Fin, const QString& Etat) {
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
                {QStringLiteral("ETAT"), Etat}});
    };
    // The first two returns overlap in March, so one date can fall in two filed periods. The third
    // covers the next quarter but is still in progress.
    declaration(1, QDate(2024, 1, 1), QDate(2024, 3, 31), QStringLiteral("Déclarée"));
    declaration(2, QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Déclarée et payée"));
    declaration(3, QDate(2024, 4, 1), QDate(2024, 6, 30), QStringLiteral("En cours"));
    struct Cas {
        QDate date;
        bool reponse;
        bool resultat;
        bool ajustement;
        size_t questions;
    };
    // 31 March is the last day of both filed periods: the bound is included and one question is
    // asked, not two. On 15 March the refusal gives false and no adjustment. 2 May lies in the
    // return in progress and 1 July in none, so both go on without a question.
    const Cas cas[] = {
        {QDate(2024, 3, 31), true, true, true, 1},
        {QDate(2024, 3, 15), false, false, false, 1},
        {QDate(2024, 5, 2), true, true, false, 0},
        {QDate(2024, 7, 1), true, true, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.date.toString().toStdString());
        messages.clear();
        // An answer is prepared only when a question is expected.
        if (c.questions > 0)
            messages.answer(c.reponse);
        // Starts at the opposite of the expected value, so the test fails if the function leaves
        // it untouched.
        bool ajustement = !c.ajustement;
        EXPECT_EQ(Complement::ConfirmationValTVA(c.date, ajustement), c.resultat);
        EXPECT_EQ(ajustement, c.ajustement);
        EXPECT_EQ(messages.callsOf(ScriptedMessages::Kind::ConfValidationTVA).size(), c.questions);
    }
}

// Runs the start-up twice: with the database open, then with its connection closed.
TEST_F(RoutinesComplement, TheLastStepOfTheStartUp)
{
    sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Ménage Plus')"));
    // The ratios are taken against 600 by 1024: 900 / 600 and 1536 / 1024 both give 1.5.
    HEcran = 900;
    LEcran = 1536;
    OuvertureApplication();
    EXPECT_DOUBLE_EQ(RatioHEcran, 1.5);
    EXPECT_DOUBLE_EQ(RatioLEcran, 1.5);
    EXPECT_EQ(complement->QrEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString(), QStringLiteral("Ménage Plus"));
    // With the connection closed, the second start-up must show one error and not let an exception
    // out, which would fail the test.
    complement->VaDovuzADO.Close();
    OuvertureApplication();
    EXPECT_EQ(messages.callsOf(ScriptedMessages::Kind::Erreur).size(), 1u);
    // The screen size and the ratios are globals and outlive this test. The reference size brings
    // both ratios back to 1 once RatioEcran() has recomputed them.
    HEcran = 600;
    LEcran = 1024;
    RatioEcran();
}

} // namespace
