// The payment schedules on a real database: the import of their due instalments into the expense
// book with its log in the data folder, and the checks of the schedule module.
#include "Abort.h"
#include "Horloge.h"
#include "ImportEcheances.h"
#include "MEcheancePai.h"
#include "ParametersFixture.h"
#include "Windows1252.h"
#include "AppSettings.h"

#include <QDir>
#include <QFile>

namespace {

using Kind = ScriptedMessages::Kind;

// Second text of the question asked when instalments could not be inserted; the test compares it
// together with the count that precedes it.
const QString Voir = QStringLiteral("Cliquez sur \"OUI\" pour visualiser le fichier résultat du traitement");

// Runs the import against a real database with the clock stopped on 15 April 2025, one open fiscal
// year (2025), one bank and one expense account. Tests write schedules straight into the table
// with echeancier(), call GenererEcheances() or ImportEcheances(), then read the result back with
// depenses(), single-value queries and the log file. The stopped clock decides both which
// instalments are due and what the log is called, so the expected dates and file names hold
// together only with that moment.
struct Echeancier : ParametersFixture {
    QString compte;

    void SetUp() override
    {
        ParametersFixture::SetUp();
        // An instalment dated after 15 April is not due. The time also ends up in the log name,
        // where second 9 is padded with a space and not a zero: "1030 9". A second of one digit is
        // what makes that padding show.
        HorlogeProgramme = [] { return QDateTime(QDate(2025, 4, 15), QTime(10, 30, 9)); };
        // Without confirmation, Supprimer() deletes at once and needs no prepared answer.
        // DeletionAsksWhenTheSettingSaysSo turns the setting back on.
        ParamGeneraux->SetOpeConfSupp(false);
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (1, '2025-01-01', '2025-12-31', 'F')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        // The account is read from the chart of accounts already in the database instead of being
        // written here, so the schedules and the detail line of the hand-made expense refer to a
        // number that exists.
        compte = valeur(QStringLiteral("SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' ORDER BY NUMERO")).toString();
    }
    void TearDown() override
    {
        // The clock function is shared by the whole program, not held by the fixture, so it must
        // be cleared here or the following tests would still run on 15 April 2025.
        HorlogeProgramme = nullptr;
        ParametersFixture::TearDown();
    }
    // A schedule of 120 paid, 100 excluding VAT at 20 %, from its start; its ID.
    int echeancier(const char* Periode, const QDate& Debut, const QVariant& Derniere = {}, const QVariant& Fin = {})
    {
        // A Derniere or Fin left out goes in as a null: nothing imported yet, and no end. Debut is
        // the date of the first instalment as long as Derniere is null.
        inserer(QStringLiteral("ECHEANCIER"),
            {{QStringLiteral("PERIODE"), QString::fromLatin1(Periode)}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()},
                {QStringLiteral("DATE_FIN"), Fin}, {QStringLiteral("DATE_DERN_ECHEANCE"), Derniere},
                {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("LOYER")}, {QStringLiteral("AC_REF"), QStringLiteral("Loyer")},
                {QStringLiteral("AC_NATURE"), QStringLiteral("Loyer du local")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("AC_PAIEMENT"), QStringLiteral("VIR")}, {QStringLiteral("AC_MONTANT"), 120.0},
                {QStringLiteral("AC_MONTANT_HT"), 100.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")},
                {QStringLiteral("TVA_RECUP"), QStringLiteral("T")}, {QStringLiteral("TAUX_RECUP_TVA"), 100.0}, {QStringLiteral("COMPTE"), compte},
                {QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("Loyers")}, {QStringLiteral("LIEU_OPER"), QStringLiteral("France")}});
        // The insert gives no ID, so the one the database assigned is read back as the highest.
        // This holds because nothing else inserts schedules meanwhile.
        return valeur(QStringLiteral("SELECT MAX(ID) FROM ECHEANCIER")).toInt();
    }
    // The expenses of the book: piece reference, paid, VAT, posted flag, one per row.
    QStringList depenses()
    {
        QStringList lignes;
        const int n = valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt();
        // valeur() returns one value, so each row costs a query: ROWS 1 TO 1, then ROWS 2 TO 2,
        // and so on, in date order. Two expenses of the same date would have no fixed order
        // between these queries, so the tests that use it keep the dates distinct. An empty book
        // gives an empty list.
        for (int i = 0; i < n; ++i)
            lignes << valeur(QStringLiteral("SELECT AC_NUM_PIECE || '|' || CAST(AC_MONTANT AS NUMERIC(18, 2)) || '|' || CAST(AC_MONTANT_TVA AS "
                                            "NUMERIC(18, 2)) || '|' || BASCULE_COMPTA FROM ACHAT "
                                            "ORDER BY AC_DATE ROWS %1 TO %1")
                                 .arg(i + 1))
                          .toString();
        return lignes;
    }
    // The lines of the log as the user reads them.
    static QStringList lire(const QString& Fichier)
    {
        QFile f(Fichier);
        // A file that cannot be opened gives an empty list, so a missing log shows up as a failed
        // contains() and not as a crash. The bytes are converted from Windows-1252 before the
        // split on CRLF, otherwise the accents and the euro sign would not match.
        return f.open(QIODevice::ReadOnly) ? DepuisAnsi(f.readAll()).split(QStringLiteral("\r\n")) : QStringList();
    }
};

TEST_F(Echeancier, MonthlyFromEndOfJanuaryCreatesThreeClampedInstalmentsAllPosted)
{
    // Each date is reckoned from the one before it, not from the start: 31/01 is clamped to 28/02,
    // and the month after gives 28/03 and not 31/03. The next would be 28/04, after the stopped
    // clock, hence three instalments.
    const int id = echeancier("04", QDate(2025, 1, 31));
    const TBilanEcheances bilan = GenererEcheances();
    EXPECT_EQ(bilan.Inserees, 3);
    EXPECT_EQ(bilan.EnErreur, 0);
    // The last field is the posted flag: the same run that creates the expenses also posts them,
    // so it reads T on each row. The VAT of 20.00 is the 120 paid less the 100 excluding VAT.
    EXPECT_EQ(depenses(),
        (QStringList{QStringLiteral("Ech. du 31/01/2025|120.00|20.00|T"), QStringLiteral("Ech. du 28/02/2025|120.00|20.00|T"),
            QStringLiteral("Ech. du 28/03/2025|120.00|20.00|T")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER_DETAIL WHERE ECHEANCE_ID = :I AND PERIODE = '04'"), {{QStringLiteral("I"), id}})
                  .toInt(),
        3);
    // One expense may give several posting lines, so the distinct pairs of year and expense ID are
    // counted, not the lines.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID_EXERCICE || '-' || ID) FROM TRANSFERT_COMPTA WHERE JOURNAL = '60'")).toInt(), 3);
    // The schedule remembers its last instalment, and this is the point from which the next run
    // goes on. It is what keeps the second call below from creating the same expenses again.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DATE_DERN_ECHEANCE FROM ECHEANCIER")).toDateTime().date(), QDate(2025, 3, 28));
    EXPECT_EQ(bilan.Log, DossierDonnees() + QStringLiteral("log_import_echeance-20250415-1030 9.log"));
    const QStringList log = lire(bilan.Log);
    EXPECT_TRUE(log.contains(QStringLiteral("Insertion de l'échéance Mensuelle \"Loyer\" en date du 28/02/2025 pour un montant de  120,00 €")));
    EXPECT_TRUE(log.contains(QStringLiteral("Nombre d'échéances créées dans le livre des dépenses : 3")));
    // Three instalments of 120 make 360.
    EXPECT_TRUE(log.contains(QStringLiteral("Montant total des échéances insérées                 :  360,00 €")));

    // The next run of the same day starts after 28/03 and finds nothing due.
    EXPECT_EQ(GenererEcheances().Traitees, 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 3);
}

TEST_F(Echeancier, InstalmentsOutsideAnOpenYearOrInADeclaredPeriodAreLoggedAndTheLogKept)
{
    echeancier("04", QDate(2025, 1, 31));
    // Moving the start of the year to 1 February leaves the instalment of 31/01 outside any open
    // year. The VAT period declared next covers 28/02, so of the three due dates only 28/03 can be
    // written.
    sql(QStringLiteral("UPDATE EXERCICES SET DT_DEB_EX = '2025-02-01'"));
    sql(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT) VALUES (1, '2025-02-01', '2025-02-28', 'Déclarée')"));
    // The answer must be in place before the import, which asks its question while it runs. With a
    // refusal the callback is not called, so montre stays empty, and the log is still on disk
    // afterwards.
    messages.answer(false);
    QString montre;
    ImportEcheances([&montre](const QString& Log) { montre = Log; });
    EXPECT_TRUE(montre.isEmpty());
    const auto questions = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(questions.size(), 1u);
    // Only the first two texts of the question are compared; whatever follows them is left
    // unchecked.
    EXPECT_EQ(questions[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("<B>2 échéances de paiement </B> n'ont pas pu être insérées dans le livre de dépenses"), Voir}));
    // A refused instalment does not stop the schedule: the run logs it and goes on to the next
    // date.
    EXPECT_EQ(depenses(), QStringList{QStringLiteral("Ech. du 28/03/2025|120.00|20.00|T")});

    const QString log = DossierDonnees() + QStringLiteral("log_import_echeance-20250415-1030 9.log");
    ASSERT_TRUE(QFile::exists(log));
    const QStringList lignes = lire(log);
    EXPECT_TRUE(lignes.contains(QStringLiteral(
        "Insertion impossible de l'échéance Mensuelle \"Loyer\" : La date de l'échéance 31/01/2025 n'est pas comprise dans un exercice ouvert")));
    EXPECT_TRUE(lignes.contains(QStringLiteral(
        "Insertion impossible de l'échéance Mensuelle \"Loyer\" : La date de l'échéance 28/02/2025 est comprise dans une période de TVA déclarée")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Nombre d'échéances en erreur                         : 2")));
    // Refused instalments count as handled too: 1 inserted and 2 in error make 3.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Nombre total d'échéances traitées                    : 3")));
}

TEST_F(Echeancier, ASuccessfulRunOffersItsLogThenDeletesIt)
{
    // Weekly, last imported on 01/04: the count of the weeks from the 8th to today lets one through,
    // the 15th comes with the next run.
    echeancier("02", QDate(2025, 3, 4), QDate(2025, 4, 1).startOfDay());
    messages.answer(true);
    QString montre;
    bool present = false;
    // The presence of the file has to be noted inside the callback, because the import deletes the
    // log once the callback has returned. Checking afterwards could not tell a deleted log from
    // one that was never written.
    ImportEcheances([&](const QString& Log) {
        montre = Log;
        present = QFile::exists(Log);
    });
    EXPECT_EQ(
        messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("<B>1 échéances de paiement </B> ont été insérées dans le livre de dépenses")});
    EXPECT_TRUE(present);
    EXPECT_FALSE(QFile::exists(montre));
    EXPECT_EQ(depenses(), QStringList{QStringLiteral("Ech. du 08/04/2025|120.00|20.00|T")});
    // The first run moved the last instalment to 08/04, so the second one, at the same stopped
    // time, picks up 15/04. An instalment falling on the day itself is thus due.
    EXPECT_EQ(GenererEcheances().Inserees, 1);
    EXPECT_EQ(depenses().last(), QStringLiteral("Ech. du 15/04/2025|120.00|20.00|T"));
}

TEST_F(Echeancier, EndDatesAndUnknownCodesLimitTheRun)
{
    // Ended before its last instalment, a code outside the periodicities, a monthly one ended on 10/03.
    echeancier("04", QDate(2025, 1, 5), QDate(2025, 3, 5).startOfDay(), QDate(2025, 2, 1).startOfDay());
    // The end date is included: with an end on 10/03 the instalments of 10/01, 10/02 and 10/03 are
    // all created, and 10/04 is not, though it lies before today. The schedule above yields
    // nothing because its end, 01/02, precedes its last instalment, 05/03.
    echeancier("04", QDate(2025, 1, 10), QVariant(), QDate(2025, 3, 10).startOfDay());
    // The code exists in the table of periodicities, but the import has no step for it and passes
    // over the schedule without creating anything.
    sql(QStringLiteral("INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('99', 'Inconnue')"));
    echeancier("99", QDate(2025, 1, 1));
    const TBilanEcheances bilan = GenererEcheances();
    EXPECT_EQ(bilan.Inserees, 3);
    // LIST joins the rows of the inner query into one value, and that query sorts them by date, so
    // a single comparison covers the number of instalments, their days and their order.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(EXTRACT(DAY FROM AC_DATE) || '/' || EXTRACT(MONTH FROM AC_DATE), ' ') FROM "
                                    "(SELECT AC_DATE FROM ACHAT ORDER BY AC_DATE)"))
                  .toString(),
        QStringLiteral("10/1 10/2 10/3"));
}

TEST_F(Echeancier, SchedulesWithNothingDueWriteNoLog)
{
    struct Cas {
        const char* nom;
        const char* periode;
        QDate debut;
        QVariant derniere;
        QVariant fin;
    };
    // Each case has a different reason for having nothing due. In the second, the next date would
    // be 10/04, already past on 15 April, so the end date of 10/03 alone holds it back. In the
    // third, the start is long past but the periodicity leads beyond today.
    const Cas cas[] = {
        {"starting after today", "04", QDate(2025, 5, 1), {}, {}},
        {"ended on its last instalment", "04", QDate(2025, 1, 10), QDate(2025, 3, 10).startOfDay(), QDate(2025, 3, 10).startOfDay()},
        {"next instalment after today", "08", QDate(2024, 6, 1), QDate(2024, 6, 1).startOfDay(), {}},
        {"a code outside the periodicities", "99", QDate(2025, 1, 1), {}, {}},
    };
    sql(QStringLiteral("INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('99', 'Inconnue')"));
    const QDir donnees(DossierDonnees());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The schedule of the previous case must go, or it would take part in this run and blur
        // which case failed. The messages are cleared for the same reason.
        sql(QStringLiteral("DELETE FROM ECHEANCIER"));
        echeancier(c.periode, c.debut, c.derniere, c.fin);
        messages.clear();
        // Both entry points are tried on the same schedule: ImportEcheances() must stay silent,
        // then GenererEcheances() gives the figures. The second call sees the same state because
        // the first one wrote nothing.
        ImportEcheances([](const QString&) { ADD_FAILURE() << "log offered"; });
        EXPECT_TRUE(messages.calls().empty());
        const TBilanEcheances bilan = GenererEcheances();
        EXPECT_EQ(bilan.Traitees, 0);
        EXPECT_TRUE(bilan.Log.isEmpty());
        // The folder is searched by pattern, so a log left by either call is found whatever time
        // its name carries.
        const QStringList logs = donnees.entryList({QStringLiteral("log_import_echeance*")}, QDir::Files);
        EXPECT_TRUE(logs.isEmpty()) << logs.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 0);
    }
}

TEST_F(Echeancier, UnpostedExpensesArePostedEvenWithoutSchedule)
{
    // The expense is entered by hand with the posted flag at F, and no schedule exists at all.
    // Posting therefore cannot depend on an instalment having been created.
    sql(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_MONTANT, AC_DATE, RBA_NOM, BASCULE_COMPTA) "
                       "VALUES (1, 1, 1, 50, '2025-03-01', 'BANQUE', 'F')"));
    sql(QStringLiteral("INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, MONTANT_HT, DF_TYPE_TVA, MONTANT_TVA, MONTANT_TTC) "
                       "VALUES (1, 1, 1, :C, 50, '00', 0, 50)"),
        {{QStringLiteral("C"), compte}});
    // With no instalment handled there is no log, yet the expense is posted by the same call.
    EXPECT_TRUE(GenererEcheances().Log.isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT")).toString(), QStringLiteral("T"));
}

TEST_F(Echeancier, AScheduleWhoseLastInstalmentFailsWritesNoneOfItsInstalments)
{
    // Read by descending ID: the schedule of April comes first and is imported whole.
    echeancier("04", QDate(2025, 1, 31));
    const int avril = echeancier("04", QDate(2025, 4, 1));
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_ECHEANCE 'Echéance refusée'"));
    // The trigger refuses the third instalment only, so those of 31/01 and 28/02 have already been
    // inserted when the error comes. This is what shows that a schedule is undone as a whole.
    sql(QStringLiteral("CREATE TRIGGER TEST_ECHEANCE FOR ACHAT BEFORE INSERT AS BEGIN "
                       "IF (NEW.AC_NUM_PIECE = 'Ech. du 28/03/2025') THEN EXCEPTION E_TEST_ECHEANCE; END"));
    // The error leaves the function, so there is no result to read the log name from; it is
    // rebuilt below from the stopped clock.
    EXPECT_ANY_THROW(GenererEcheances());
    // The schedule of April was stored before the failure and survives it. Its flag is still F
    // because the error ended the run before the posting.
    EXPECT_EQ(depenses(), QStringList{QStringLiteral("Ech. du 01/04/2025|120.00|20.00|F")});
    // With a single row, LIST gives just that ID. Were rows of the other schedule left, the joined
    // text would not convert to the ID of April and the comparison would fail.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ECHEANCE_ID) FROM ECHEANCIER_DETAIL")).toInt(), avril);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER WHERE DATE_DERN_ECHEANCE IS NOT NULL")).toInt(), 1);
    // The log kept on disk tells only what was stored.
    const QStringList log = lire(DossierDonnees() + QStringLiteral("log_import_echeance-20250415-1030 9.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("Insertion de l'échéance Mensuelle \"Loyer\" en date du 01/04/2025 pour un montant de  120,00 €")));
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("31/01/2025"))) << log.join(QLatin1Char('\n')).toStdString();

    // Once the cause is gone, the next run writes the three instalments from the first.
    sql(QStringLiteral("DROP TRIGGER TEST_ECHEANCE"));
    // The failed schedule kept its last instalment null, so the run begins again at 31/01. The
    // schedule of April adds nothing, its next date being 01/05.
    EXPECT_EQ(GenererEcheances().Inserees, 3);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE AC_DATE < '2025-04-01'")).toInt(), 3);
}

// Adds the data module of the schedules to the same database. The module is created once the base
// fixture is ready and released before it is taken down, since its datasets work on that database.
// Fields are set through the dataset, unlike echeancier(), so the defaults, the computed amounts
// and the checks made on Post() come into play.
struct ModuleEcheancier : Echeancier {
    std::unique_ptr<TMdEcheancePai> md;
    void SetUp() override
    {
        Echeancier::SetUp();
        md = std::make_unique<TMdEcheancePai>();
    }
    void TearDown() override
    {
        md.reset();
        Echeancier::TearDown();
    }
    TDataSet& table() { return md->TblEcheancier; }
    // The table must be inserting or editing. Setting a field may change others, since the amounts
    // follow the VAT type and each other, so the order of the calls matters.
    void champ(const char* Nom, const QVariant& Valeur) { table().FieldByName(QString::fromLatin1(Nom)).SetValue(Valeur); }
    double montant(const char* Nom) { return table().FieldByName(QString::fromLatin1(Nom)).AsFloat(); }
    // A new schedule, complete but for what a test leaves out.
    void nouveau()
    {
        md->Ouvrir();
        table().Append();
        champ("PERIODE", QStringLiteral("04"));
        champ("DATE_DEBUT", QDate(2025, 5, 1).startOfDay());
        champ("NOM_A_AFFICHER", QStringLiteral("Loyers"));
        // The first element names std::pair so that the type of the list can be deduced; the
        // others can then be bare braces.
        for (const auto& [nom, v] : {std::pair{"AC_TYPE_DEP", "LOYER"}, {"AC_REF", "Assurance"}, {"AC_NATURE", "Assurance du local"},
                 {"RBA_NOM", "BANQUE"}, {"AC_PAIEMENT", "VIR"}, {"DF_TYPE_TVA", "03"}})
            champ(nom, QString::fromLatin1(v));
    }
};

TEST_F(ModuleEcheancier, NewScheduleDefaultsAndAmountsFollowTheRate)
{
    md->Ouvrir();
    table().Append();
    EXPECT_EQ(table().FieldByName(QStringLiteral("LIEU_OPER")).AsString(), QStringLiteral("France"));
    EXPECT_EQ(table().FieldByName(QStringLiteral("TVA_RECUP")).AsString(), QStringLiteral("F"));
    EXPECT_EQ(table().FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString(), Entreprise->WEntRaisoc());
    EXPECT_TRUE(table().FieldByName(QStringLiteral("ID")).IsNull());
    champ("DF_TYPE_TVA", QStringLiteral("03"));
    champ("AC_MONTANT_HT", 50.0);
    // Amounts are compared in whole cents to stay clear of floating-point remainders. Here 50
    // excluding VAT at 20 % gives 60, and typing 60 paid just below gives 50 back.
    EXPECT_EQ(qRound(montant("AC_MONTANT") * 100), 6000);
    champ("AC_MONTANT", 60.0);
    EXPECT_EQ(qRound(montant("AC_MONTANT_HT") * 100), 5000);
    champ("DF_TYPE_TVA", QStringLiteral("01"));
    // A change of VAT type keeps the amount excluding VAT and recomputes the amount paid: 50 at
    // 5.5 % gives 52.75.
    EXPECT_EQ(qRound(montant("AC_MONTANT") * 100), 5275);
}

TEST_F(ModuleEcheancier, RefusedSchedulesAreNotWritten)
{
    // Each case spoils one thing in the otherwise complete schedule made by nouveau(). The second
    // changes nothing, because nouveau() leaves the amount out.
    const struct {
        std::function<void(ModuleEcheancier&)> change;
        QString message;
    } cas[] = {
        {[](ModuleEcheancier& t) { t.champ("LIEU_OPER", QStringLiteral("UE")); },
            QStringLiteral("Le lieu de l'opération et le type de TVA sont incompatibles, veuillez vérifier votre saisie")},
        {[](ModuleEcheancier&) {}, QStringLiteral("Le champ \"<B>Montant</B>\" est obligatoire")},
        {[](ModuleEcheancier& t) { t.champ("PERIODE", QString()); }, QStringLiteral("Le champ \"<B>Périodicité</B>\" est obligatoire")},
        {[](ModuleEcheancier& t) { t.champ("DATE_DEBUT", QVariant()); }, QStringLiteral("Le champ \"<B>Date début</B>\" est obligatoire")},
    };
    for (const auto& c : cas) {
        nouveau();
        // The amount is filled in for each case except the one that expects it to be missing;
        // otherwise the wrong message could come first.
        if (c.message.contains(QStringLiteral("incompatibles")) || !c.message.contains(QStringLiteral("Montant")))
            champ("AC_MONTANT_HT", 100.0);
        c.change(*this);
        messages.clear();
        EXPECT_THROW(table().Post(), EAbort) << c.message.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        // A refused Post() leaves the new record pending, so it is dropped before the next case
        // appends its own.
        table().Cancel();
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER")).toInt(), 0);

    nouveau();
    champ("LIEU_OPER", QStringLiteral("UE"));
    champ("DF_TYPE_TVA", QStringLiteral("43"));
    champ("AC_MONTANT_HT", 100.0);
    table().Post();
    // The test sets the displayed category "Loyers", not the account. The stored COMPTE must be
    // the lowest-numbered expense account of that name, so the module looked it up when posting.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIEU_OPER || '|' || DF_TYPE_TVA || '|' || COMPTE FROM ECHEANCIER WHERE ID IS NOT NULL")).toString(),
        QStringLiteral("UE|43|")
            + valeur(QStringLiteral("SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' AND "
                                    "NOM_A_AFFICHER = 'Loyers' ORDER BY NUMERO"))
                  .toString());
}

TEST_F(ModuleEcheancier, AScheduleWithInstalmentsCannotBeDeleted)
{
    echeancier("04", QDate(2025, 1, 31));
    echeancier("04", QDate(2025, 12, 1));
    GenererEcheances();
    md->Ouvrir(); // the newest first: the schedule of December, which has none
    md->Supprimer();
    ASSERT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER")).toInt(), 1);
    // Opening again puts the module on the one schedule left, that of January, whose three
    // instalments forbid the deletion.
    md->Ouvrir();
    EXPECT_THROW(md->Supprimer(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Des échéances automatiques ont été générées, pour mettre fin à cette "
                                   "échéance, vous devez renseigner la date de fin, Suppression Impossible")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER")).toInt(), 1);
}
TEST_F(ModuleEcheancier, DeletionAsksWhenTheSettingSaysSo)
{
    echeancier("04", QDate(2025, 12, 1));
    ParamGeneraux->SetOpeConfSupp(true);
    md->Ouvrir();
    messages.answer(false);
    md->Supprimer();
    // Checked before the second deletion, which asks the same question again and would add to the
    // recorded texts.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de cette échéance ?")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER")).toInt(), 1);
    messages.answer(true);
    md->Supprimer();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECHEANCIER")).toInt(), 0);
}

TEST_F(ModuleEcheancier, TheDetailKeepsToTheExpensesOfTheScheduleInTheirOwnYear)
{
    echeancier("04", QDate(2025, 1, 31));
    GenererEcheances();
    // Expense 1 of the next year, generated by another schedule.
    sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (2, '2026-01-01', '2026-12-31', 'F')"));
    sql(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_REF, AC_DATE, AC_MONTANT) VALUES (2, 1, 1, 'Autre', '2026-01-05', 10)"));
    // Expense IDs start again in each fiscal year, so a detail joined on the ID alone would mix
    // this expense of 2026 with expense 1 of 2025. Year and ID must both match.
    sql(QStringLiteral("INSERT INTO ECHEANCIER_DETAIL (EXERCICE, AC_ID, ECHEANCE_ID, PERIODE) VALUES (2, 1, 99, '04')"));
    md->Ouvrir();
    // The detail is opened for the current schedule, so Ouvrir() has to come first to place the
    // module on one.
    md->OuvrirDetail();
    QStringList lignes;
    for (md->QrDetailEcheance.First(); !md->QrDetailEcheance.Eof(); md->QrDetailEcheance.Next())
        lignes << md->QrDetailEcheance.FieldByName(QStringLiteral("AC_DATE")).AsDateTime().date().toString(Qt::ISODate) + QLatin1Char('|')
                + md->QrDetailEcheance.FieldByName(QStringLiteral("AC_REF")).AsString();
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("2025-03-28|Loyer"), QStringLiteral("2025-02-28|Loyer"), QStringLiteral("2025-01-31|Loyer")}));
}
} // namespace
