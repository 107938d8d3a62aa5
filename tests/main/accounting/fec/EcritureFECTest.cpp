/*
 * Runs the FEC writer over small ledgers and compares what it leaves on disk, byte for byte or
 * column by column, with text written out by hand. A test fills TRANSFERT_COMPTA through ligne and
 * vente, builds its parameters with parametres, then calls ecrire for a result or refus for the
 * message of a generation that must fail. The ledger and the output folder belong to the fixture
 * and last for a whole test, so loops over cases delete the rows of the previous case first.
 * ControleFEC serves as a second opinion on whole files, and is itself shown to notice a wrong
 * amount. Two tests without the fixture cover the conversion to ISO-8859-15 and the formatting of
 * amounts.
 */
#include "EcritureFEC.h"
#include "FECFixture.h"
#include "Iso885915.h"

#include <QDir>
#include <QFile>

namespace {

struct EcritureFECTest : FECFixture {
    // The defaults cover the whole of 2025. Format -1 leaves both auxiliary columns blank, so a
    // test that cares about them has to pass 0 to 4.
    TParametresFEC parametres(const QDate& Debut = QDate(2025, 1, 1), const QDate& Fin = QDate(2025, 12, 31), int Format = -1)
    {
        TParametresFEC p;
        p.Siren = QStringLiteral("123456789");
        p.Debut = Debut;
        p.Fin = Fin;
        p.FormatAuxiliaire = Format;
        p.Dossier = dossier();
        return p;
    }
    // Builds a new writer for each call, so nothing a former generation kept in memory can reach
    // the next one; the database and the folder are the state they share.
    TResultatFEC ecrire(const TParametresFEC& p) { return TEcritureFEC(base()).Ecrire(p); }
    // The message of a generation that must not succeed.
    QString refus(const TParametresFEC& p)
    {
        // Catches the writer's own exception alone. Anything else that is thrown goes through to
        // GoogleTest and fails the test, so an error the writer did not turn into EGenerationFEC
        // cannot pass for a refusal.
        try {
            ecrire(p);
        } catch (const EGenerationFEC& e) {
            return e.Message();
        }
        // ADD_FAILURE rather than FAIL, because FAIL returns without a value and would not compile
        // in a function that returns a QString.
        ADD_FAILURE() << "generation succeeded";
        return {};
    }
    // Lists visible files in name order, so the .csv comes before the .txt. Hidden files are not
    // seen here; the tests that look for leftovers of a failed generation add QDir::Hidden
    // themselves.
    QStringList fichiers() const { return QDir(dossier()).entryList({QStringLiteral("*FEC*")}, QDir::Files); }
};

// The 18 column names, without a line end so that tests can add their own. Positions used below
// count from 0: 2 is the entry number, 6 and 7 the auxiliary code and name, 8 the piece, 10 the
// label, 11 the debit and 12 the credit.
const QByteArray Entete = "JournalCode\tJournalLib\tEcritureNum\tEcritureDate\tCompteNum\tCompteLib\tCompAuxNum\tCompAuxLib\tPieceRef\tPieceDate\t"
                          "EcritureLib\tDebit\tCredit\tEcritureLet\tDateLet\tValidDate\tMontantdevise\tIdevise";

} // namespace

TEST_F(EcritureFECTest, WritesTheYearUnderTheNameOfItsLastDayByteForByte)
{
    // The amount is net of tax. 100 gives three lines: 120 debited to the customer, 100 credited
    // to sales and the 20 of VAT. The tab in the label is there to threaten the column count.
    vente(1, QDate(2025, 3, 10), 100, QStringLiteral("Vente\tcafé"));
    // One a second into its last day: still in the year.
    ligne({2, 1, QStringLiteral("BQ"), QDateTime(QDate(2025, 12, 31), QTime(14, 30)), QStringLiteral("5121000000"), 120, 0, QStringLiteral("RG-1"),
        QStringLiteral("Règlement"), QStringLiteral("C00012")});
    // Same entry number 2 with line number 2: the two lines balance at 120 and count as one entry
    // in the result.
    ligne({2, 2, QStringLiteral("BQ"), QDateTime(QDate(2025, 12, 31), QTime(14, 30)), QStringLiteral("4110000000"), 0, 120, QStringLiteral("RG-1"),
        QStringLiteral("Règlement"), QStringLiteral("C00012")});
    const TResultatFEC r = ecrire(parametres());

    EXPECT_EQ(QFileInfo(r.CheminTxt).fileName(), QStringLiteral("123456789FEC20251231.txt"));
    EXPECT_EQ(QFileInfo(r.CheminCsv).fileName(), QStringLiteral("123456789FEC20251231.csv"));
    EXPECT_EQ(r.Ecritures, 2);
    // Three lines of the sale and two of the payment. The header is not counted, which is why six
    // lines are read back below.
    EXPECT_EQ(r.Lignes, 5);
    const QByteArray txt = contenu(r.CheminTxt);
    // Checked on the raw bytes, since the CRLF that ends the header no longer shows once the
    // content is split into lines.
    ASSERT_TRUE(txt.startsWith(Entete + "\r\n"));
    const QByteArrayList l = lignes(r.CheminTxt);
    // ASSERT and not EXPECT, as the lines after this index into the list and would run past its
    // end if lines were missing.
    ASSERT_EQ(l.size(), 6);
    // The é takes one byte, 0xE9, and the tab of the label has become a space. The auxiliary
    // columns are blank because of format -1.
    EXPECT_EQ(l[1],
        QByteArray("70\tJournal des ventes\t1\t20250310\t4110000000\tClients\t\t\tFA-0001\t20250310\tVente caf\xE9\t120,00\t0,00\t\t\t20260115\t\t"));
    EXPECT_EQ(l[2].split('\t')[12], "100,00");
    // The time of 14:30 leaves no trace in either date, and the customer code given for this line
    // does not appear.
    EXPECT_EQ(l[4], QByteArray("BQ\tBanque\t2\t20251231\t5121000000\tBanque\t\t\tRG-1\t20251231\tR\xE8glement\t120,00\t0,00\t\t\t20260115\t\t"));
    // The tab of the label is a space: each line keeps its 18 fields.
    for (const QByteArray& ligne : l)
        EXPECT_EQ(ligne.split('\t').size(), 18);

    const QByteArrayList c = lignes(r.CheminCsv);
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c[0], QByteArray(Entete).replace('\t', ';'));
    // Swapping tabs for semicolons is enough here because no text of this line holds a semicolon;
    // one inside a text becomes a space in the CSV.
    EXPECT_EQ(c[1], QByteArray(l[1]).replace('\t', ';'));
    // ControleFEC returns the faults it finds, so an empty list means the content passes. It is
    // told the separator and the period, as both files go through the same checks.
    EXPECT_TRUE(ControleFEC(txt, '\t', QDate(2025, 1, 1), QDate(2025, 12, 31)).isEmpty());
    EXPECT_TRUE(ControleFEC(contenu(r.CheminCsv), ';', QDate(2025, 1, 1), QDate(2025, 12, 31)).isEmpty());
}

TEST_F(EcritureFECTest, LeavesOutClosingZeroAndOutOfPeriodLinesAndNumbersTheEntriesWritten)
{
    home.allowFaultyEntries(
        QStringLiteral("lines of no amount, of amounts on both sides or below zero, and out of the year, for the FEC to leave out"));
    // Dated on the first day of the period, which must be included.
    vente(1, QDate(2025, 1, 1), 10);
    // The closing entry of the year, validated.
    ligne({2, 1, QStringLiteral("RP"), QDate(2025, 12, 31).startOfDay(), QStringLiteral("7060000000"), 10, 0, QStringLiteral("CLOTURE")});
    // Balanced, validated and dated inside the year, so neither its amounts nor its date can
    // explain why it is missing from the file.
    ligne({2, 2, QStringLiteral("RP"), QDate(2025, 12, 31).startOfDay(), QStringLiteral("1200000000"), 0, 10, QStringLiteral("CLOTURE")});
    // An entry of nothing but zeros, and a zero line inside an entry.
    ligne({3, 1, QStringLiteral("OD"), QDate(2025, 6, 1).startOfDay(), QStringLiteral("4110000000"), 0, 0, QStringLiteral("OD-3")});
    // The debits of entry 4 are 1234.5 and 1000000, its one other credit 1001234.5. It balances
    // only if the line with amounts on both sides keeps both of them, and dropping the zero line
    // changes nothing.
    ligne({4, 1, QStringLiteral("OD"), QDate(2025, 6, 2).startOfDay(), QStringLiteral("4110000000"), 1234.5, 0, QStringLiteral("OD-4")});
    ligne({4, 2, QStringLiteral("OD"), QDate(2025, 6, 2).startOfDay(), QStringLiteral("4457110000"), 0, 0, QStringLiteral("OD-4")});
    ligne({4, 3, QStringLiteral("OD"), QDate(2025, 6, 2).startOfDay(), QStringLiteral("7060000000"), 1000000, 1001234.5, QStringLiteral("OD-4")});
    // Negative amounts stay on their side: -12.3 in debit is not turned into 12.3 in credit. Both
    // totals are -12.30, so the entry balances.
    ligne({5, 1, QStringLiteral("OD"), QDate(2025, 6, 3).startOfDay(), QStringLiteral("4110000000"), -12.3, 0, QStringLiteral("OD-5")});
    ligne({5, 2, QStringLiteral("OD"), QDate(2025, 6, 3).startOfDay(), QStringLiteral("7060000000"), 0, -12.3, QStringLiteral("OD-5")});
    // The first day after the period, not validated: neither written nor refused.
    ligne({6, 1, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("4110000000"), 5, 0, QStringLiteral("OD-6"),
        QStringLiteral("Vente"), {}, {}, false});
    // These lines are also unvalidated. A check for validation that looked beyond the end of the
    // period would refuse the whole generation.
    ligne({6, 2, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("7060000000"), 0, 5, QStringLiteral("OD-6"),
        QStringLiteral("Vente"), {}, {}, false});
    const TResultatFEC r = ecrire(parametres());

    const QByteArrayList l = lignes(r.CheminTxt);
    QByteArrayList numeros, pieces, debits, credits;
    // Starts at 1 to skip the header.
    for (int i = 1; i < l.size(); ++i) {
        const QByteArrayList f = l[i].split('\t');
        numeros << f[2];
        pieces << f[8];
        debits << f[11];
        credits << f[12];
    }
    // OD-3, all zeros, is gone, and OD-4 has two lines left of its three.
    EXPECT_EQ(pieces, QByteArrayList({"FA-0001", "FA-0001", "FA-0001", "OD-4", "OD-4", "OD-5", "OD-5"}));
    // Entries 1, 4 and 5 of the ledger become 1, 2 and 3: the numbers in the file are given to the
    // entries written, so those left out make no gap.
    EXPECT_EQ(numeros, QByteArrayList({"1", "1", "1", "2", "2", "3", "3"}));
    // mid(3) skips the three lines of the sale.
    EXPECT_EQ(debits.mid(3), QByteArrayList({"1234,50", "1000000,00", "-12,30", "0,00"}));
    EXPECT_EQ(credits.mid(3), QByteArrayList({"0,00", "1001234,50", "0,00", "-12,30"}));
}

TEST_F(EcritureFECTest, AYearsOpeningEntryIsTheFirstOfItsFileWhateverItsNumber)
{
    // On the same day as the opening entry below and with a lower number, so sorting by date and
    // then by number would put the sale first.
    vente(1, QDate(2025, 1, 1), 10);
    vente(2, QDate(2025, 2, 1), 20);
    // Written after the year's first entries, as when the year before is closed late.
    ligne({3, 1, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("5121000000"), 700, 0, QStringLiteral("A-NOUVEAUX")});
    // Credits the 700 debited by the line before, so that the entry can be accepted.
    ligne({3, 2, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("1200000000"), 0, 700, QStringLiteral("A-NOUVEAUX")});
    vente(4, QDate(2025, 3, 1), 30);
    const TResultatFEC r = ecrire(parametres());

    QByteArrayList journaux, numeros, pieces;
    const QByteArrayList l = lignes(r.CheminTxt);
    for (int i = 1; i < l.size(); ++i) {
        const QByteArrayList f = l[i].split('\t');
        journaux << f[0];
        numeros << f[2];
        pieces << f[8];
    }
    // Two opening lines, then three sales of three lines.
    EXPECT_EQ(journaux, QByteArrayList({"AN", "AN", "70", "70", "70", "70", "70", "70", "70", "70", "70"}));
    // The opening entry is 3 in the ledger and takes number 1 in the file; sales 1, 2 and 4 follow
    // as 2, 3 and 4.
    EXPECT_EQ(numeros, QByteArrayList({"1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4"}));
    EXPECT_EQ(pieces.mid(0, 3), QByteArrayList({"A-NOUVEAUX", "A-NOUVEAUX", "FA-0001"}));
    // Compared with an empty list rather than tested with isEmpty, so that a failure prints the
    // faults found.
    EXPECT_EQ(ControleFEC(contenu(r.CheminTxt), '\t', QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList());
}

TEST_F(EcritureFECTest, AnOpeningEntryOfAnyPieceIsFirstAndItsFaultIsTheOneTold)
{
    home.allowFaultyEntries(QStringLiteral("an opening entry and a sale that are not balanced, for the FEC to refuse the first in the file"));
    vente(1, QDate(2025, 1, 1), 10);
    // An opening entry keyed in by hand after the year's first sale, then the closing's.
    ligne({2, 1, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("5121000000"), 300, 0, QStringLiteral("REPRISE")});
    // Shares its journal and its date with the closing's entry but not its piece, so recognising
    // openings by the piece A-NOUVEAUX would leave this one behind the sale.
    ligne({2, 2, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("1200000000"), 0, 300, QStringLiteral("REPRISE")});
    ligne({3, 1, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("5121000000"), 700, 0, QStringLiteral("A-NOUVEAUX")});
    ligne({3, 2, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("1200000000"), 0, 700, QStringLiteral("A-NOUVEAUX")});
    vente(4, QDate(2025, 3, 1), 30);
    QByteArrayList pieces;
    const QByteArrayList l = lignes(ecrire(parametres()).CheminTxt);
    for (int i = 1; i < l.size(); ++i)
        pieces << l[i].split('\t')[8];
    // Both openings come before the sales and keep their own order, 2 before 3.
    EXPECT_EQ(
        pieces, QByteArrayList({"REPRISE", "REPRISE", "A-NOUVEAUX", "A-NOUVEAUX", "FA-0001", "FA-0001", "FA-0001", "FA-0004", "FA-0004", "FA-0004"}));

    // Both the sale before it and the opening entry do not hold together: the opening entry comes
    // first in the file, and so does its fault, whichever of the two the lines' order meets first.
    for (const QString& piece : {QStringLiteral("REPRISE"), QStringLiteral("A-NOUVEAUX")}) {
        // Clears the way for the inserts below, which use numbers 2 and 3 again: in the first pass
        // it removes the two openings above, in the second the rows of the first pass.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE ID IN (2, 3)"));
        // Breaks the sale of 10: its credits were 10 and 2 against a debit of 12, and are now 1
        // and 2. Running it again in the second pass changes nothing.
        sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET MONTANT_CREDIT = 1 WHERE ID = 1 AND ORDER_ID = 2"));
        // A sound sale with a number between the two faulty entries.
        vente(2, QDate(2025, 2, 1), 20);
        ligne({3, 1, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("5121000000"), 700, 0, piece});
        ligne({3, 2, QStringLiteral("AN"), QDate(2025, 1, 1).startOfDay(), QStringLiteral("1200000000"), 0, 699, piece});
        // The message gives the ledger's number, 3, and not the 1 that the opening entry would
        // have had in the file, so that the user can find it.
        EXPECT_EQ(refus(parametres()),
            EchecGenerationFEC
                + QStringLiteral("l'écriture 3 de l'exercice 1 (pièce %1) n'est pas équilibrée (débit 700,00, crédit 699,00)").arg(piece));
    }
}

TEST_F(EcritureFECTest, APeriodWithoutAnyEntryWritesNoFile)
{
    home.allowFaultyEntries(QStringLiteral("lines of no amount and out of the year, for the FEC to find nothing to write"));
    struct Cas {
        const char* Nom;
        std::vector<LigneCompta> Lignes;
    };
    const QDateTime juin = QDate(2025, 6, 1).startOfDay();
    // Each case leaves nothing to write for a different reason: no row at all, a closing alone, no
    // amount, or a date after the period.
    const Cas cas[] = {
        {"aucune ligne", {}},
        {"clôture seule",
            {{1, 1, QStringLiteral("RP"), QDate(2025, 12, 31).startOfDay(), QStringLiteral("7060000000"), 10, 0, QStringLiteral("CLOTURE")},
                {1, 2, QStringLiteral("RP"), QDate(2025, 12, 31).startOfDay(), QStringLiteral("1200000000"), 0, 10, QStringLiteral("CLOTURE")}}},
        {"montants nuls", {{1, 1, QStringLiteral("OD"), juin, QStringLiteral("4110000000"), 0, 0, QStringLiteral("OD-1")}}},
        {"hors période",
            {{1, 1, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("4110000000"), 5, 0, QStringLiteral("OD-1")},
                {1, 2, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("7060000000"), 0, 5, QStringLiteral("OD-1")}}},
    };
    for (const Cas& c : cas) {
        // Each case starts from an empty table, both to stand alone and because the cases use
        // entry number 1 again.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        for (const LigneCompta& l : c.Lignes)
            ligne(l);
        // This message comes bare, without the EchecGenerationFEC prefix that precedes the faults
        // of an entry.
        EXPECT_EQ(refus(parametres()), PeriodeVide) << c.Nom;
        // Hidden files are included, so a working file left under a hidden name would show too.
        // The folder is not emptied between cases, so a leftover fails the following cases as
        // well.
        EXPECT_TRUE(QDir(dossier()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("FEC")).isEmpty()) << c.Nom;
    }
}

TEST_F(EcritureFECTest, GivesTheAuxiliaryAccountsInTheChosenFormat)
{
    vente(1, QDate(2025, 3, 10), 100);
    // Both lines of the purchase carry the supplier code, though only account 4010000000 can show
    // it.
    ligne({2, 1, QStringLiteral("60"), QDate(2025, 3, 11).startOfDay(), QStringLiteral("6064000000"), 50, 0, QStringLiteral("AC-1"),
        QStringLiteral("Achat"), {}, QStringLiteral("F00003")});
    ligne({2, 2, QStringLiteral("60"), QDate(2025, 3, 11).startOfDay(), QStringLiteral("4010000000"), 0, 50, QStringLiteral("AC-1"),
        QStringLiteral("Achat"), {}, QStringLiteral("F00003")});
    struct Cas {
        int Format;
        QByteArray Client, NomClient, Fournisseur, NomFournisseur;
    };
    // The prefix goes before the code and before the name alike. Format 0 adds none, 1 adds the
    // start of the account (411 or 401), 2 a letter, 3 the digit 0 for customers and 9 for
    // suppliers, and 4 the same two digits the other way round.
    const Cas cas[] = {
        {-1, "", "", "", ""},
        {0, "C00012", "Dupont", "F00003", "Martin & fils"},
        {1, "411C00012", "411Dupont", "401F00003", "401Martin & fils"},
        {2, "CC00012", "CDupont", "FF00003", "FMartin & fils"},
        {3, "0C00012", "0Dupont", "9F00003", "9Martin & fils"},
        {4, "9C00012", "9Dupont", "0F00003", "0Martin & fils"},
    };
    // The period does not change, so every pass writes under the same file name; the content is
    // read before the next pass replaces it.
    for (const Cas& c : cas) {
        const QByteArrayList l = lignes(ecrire(parametres(QDate(2025, 1, 1), QDate(2025, 12, 31), c.Format)).CheminTxt);
        ASSERT_EQ(l.size(), 6);
        const QByteArrayList client = l[1].split('\t'), vente = l[2].split('\t'), fournisseur = l[5].split('\t');
        EXPECT_EQ(client[6], c.Client) << c.Format;
        EXPECT_EQ(client[7], c.NomClient) << c.Format;
        EXPECT_EQ(fournisseur[6], c.Fournisseur) << c.Format;
        EXPECT_EQ(fournisseur[7], c.NomFournisseur) << c.Format;
        // Only the customer and supplier accounts have one.
        EXPECT_EQ(vente[6] + vente[7], "") << c.Format;
    }
}

TEST_F(EcritureFECTest, WritesTextsInIso885915WithoutTheirSeparators)
{
    // One label with each kind of trouble: letters and signs that ISO-8859-15 has at other places
    // than Latin-1, typographic signs with a plain equivalent, a semicolon, a line break, and two
    // characters it cannot hold.
    vente(1, QDate(2025, 3, 10), 100, QStringLiteral("Œuvre “d’art” – 5 € ; ligne\r\nsuite… ¤ 日"));
    const TResultatFEC r = ecrire(parametres());
    // The CR and the LF give a space each, and the ellipsis gives three dots. Byte 0xA4 is the
    // euro sign in ISO-8859-15, which leaves no place for ¤: it becomes a question mark, like 日.
    const QByteArray attendu = "\xBCuvre \"d'art\" - 5 \xA4 ; ligne  suite... ? ?";
    EXPECT_EQ(lignes(r.CheminTxt)[1].split('\t')[10], attendu);
    // The semicolon stays in the tab-separated file and becomes a space in the CSV, where it would
    // open a new column.
    EXPECT_EQ(lignes(r.CheminCsv)[1].split(';')[10], QByteArray(attendu).replace(';', ' '));
    EXPECT_EQ(lignes(r.CheminCsv)[1].split(';').size(), 18);
    // The eight places where ISO-8859-15 differs from ISO-8859-1, and é as a letter that both hold
    // at the same place.
    EXPECT_EQ(DepuisIso885915("\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE\xE9"), QStringLiteral("€ŠšŽžŒœŸé"));
    EXPECT_EQ(VersIso885915(QStringLiteral("€ŠšŽžŒœŸé")), QByteArray("\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE\xE9"));
}

TEST_F(EcritureFECTest, RefusesWithoutSirenOrWithUnvalidatedLinesAndKeepsTheEarlierFiles)
{
    vente(1, QDate(2025, 3, 10), 100);
    // A generation that succeeds, so that the refusals below have files they could damage.
    const TResultatFEC premier = ecrire(parametres());
    const QByteArray avant = contenu(premier.CheminTxt);

    TParametresFEC sansSiren = parametres();
    // Spaces alone count as no SIREN.
    sansSiren.Siren = QStringLiteral("   ");
    EXPECT_EQ(refus(sansSiren), SirenManquant);

    ligne({2, 1, QStringLiteral("OD"), QDate(2025, 12, 30).startOfDay(), QStringLiteral("4110000000"), 5, 0, QStringLiteral("OD-2"),
        QStringLiteral("Vente"), {}, {}, false});
    // The last argument marks the line as not validated. The entry balances and falls within the
    // year, so nothing else can cause the refusal.
    ligne({2, 2, QStringLiteral("OD"), QDate(2025, 12, 30).startOfDay(), QStringLiteral("7060000000"), 0, 5, QStringLiteral("OD-2"),
        QStringLiteral("Vente"), {}, {}, false});
    EXPECT_EQ(refus(parametres()), PeriodeNonValidee);
    // The refused generation had the same file name as the first one, so writing straight into the
    // target would have changed this content.
    EXPECT_EQ(contenu(premier.CheminTxt), avant);
    // Neither a third file nor a lost one: the pair of the first generation is all there is.
    EXPECT_EQ(fichiers(), QStringList({QStringLiteral("123456789FEC20251231.csv"), QStringLiteral("123456789FEC20251231.txt")}));
    // A period that ends before them is written.
    EXPECT_EQ(ecrire(parametres(QDate(2025, 1, 1), QDate(2025, 12, 29))).Lignes, 3);
}

TEST_F(EcritureFECTest, StopsAtAnEntryThatDoesNotHoldTogetherAndLeavesNoPartialFile)
{
    home.allowFaultyEntries(QStringLiteral("entries that do not hold together, for the FEC to refuse"));
    // Seconde is the second line of entry 2, whose first line is the same in every case: journal
    // OD, account 4110000000, debit 10, piece OD-2.
    struct Cas {
        const char* Nom;
        LigneCompta Seconde;
        const char* Raison;
    };
    const QDateTime jour = QDate(2025, 7, 1).startOfDay();
    // A sound second line would be OD, the same day, 7060000000, credit 10 and OD-2. Each case
    // departs from it in one value, so that its message can have one cause only.
    const Cas cas[] = {
        {"déséquilibrée", {2, 2, QStringLiteral("OD"), jour, QStringLiteral("7060000000"), 0, 9.99, QStringLiteral("OD-2")},
            "l'écriture 2 de l'exercice 1 (pièce OD-2) n'est pas équilibrée (débit 10,00, crédit 9,99)"},
        {"deux journaux", {2, 2, QStringLiteral("BQ"), jour, QStringLiteral("7060000000"), 0, 10, QStringLiteral("OD-2")},
            "l'écriture 2 de l'exercice 1 (pièce OD-2) est passée dans plusieurs journaux"},
        {"deux dates", {2, 2, QStringLiteral("OD"), jour.addDays(1), QStringLiteral("7060000000"), 0, 10, QStringLiteral("OD-2")},
            "l'écriture 2 de l'exercice 1 (pièce OD-2) porte plusieurs dates"},
        {"deux pièces", {2, 2, QStringLiteral("OD"), jour, QStringLiteral("7060000000"), 0, 10, QStringLiteral("OD-3")},
            "l'écriture 2 de l'exercice 1 (pièce OD-2) porte plusieurs numéros de pièce"},
        {"compte inconnu", {2, 2, QStringLiteral("OD"), jour, QStringLiteral("7999999999"), 0, 10, QStringLiteral("OD-2")},
            "le compte 7999999999 de l'écriture 2 de l'exercice 1 (pièce OD-2) n'existe pas dans le plan comptable"},
        {"journal inconnu", {2, 2, QStringLiteral("ZZ"), jour, QStringLiteral("7060000000"), 0, 10, QStringLiteral("OD-2")},
            "le journal ZZ de l'écriture 2 de l'exercice 1 (pièce OD-2) n'existe pas"},
    };
    // A sound entry dated before the faulty one and numbered lower, so the fault is not in the
    // first entry of the ledger.
    vente(1, QDate(2025, 3, 10), 100);
    for (const Cas& c : cas) {
        // Both lines of entry 2 go, and both are inserted again for the case at hand.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE ID = 2"));
        ligne({2, 1, QStringLiteral("OD"), jour, QStringLiteral("4110000000"), 10, 0, QStringLiteral("OD-2")});
        ligne(c.Seconde);
        // The expected reasons are plain char strings with accents in UTF-8, hence the explicit
        // decoding.
        EXPECT_EQ(refus(parametres()), EchecGenerationFEC + QString::fromUtf8(c.Raison)) << c.Nom;
        EXPECT_TRUE(QDir(dossier()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("FEC")).isEmpty()) << c.Nom;
    }
    // DF_NUM holds the piece number. It is emptied on all the lines of the sale, so that the entry
    // is not seen as having several pieces.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET DF_NUM = '' WHERE ID = 1"));
    // Removes the entry of the last case, whose unknown journal would be a second fault.
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE ID = 2"));
    EXPECT_EQ(refus(parametres()), EchecGenerationFEC + QStringLiteral("l'écriture 1 de l'exercice 1 n'a pas de numéro de pièce"));
}

TEST_F(EcritureFECTest, ReportsAFolderThatCannotBeWrittenOrALostDatabase)
{
    vente(1, QDate(2025, 3, 10), 100);
    // An ordinary file stands where a parent folder is needed. No folder can be created beneath it
    // whatever the user's rights, which removing write permission would not ensure.
    QFile bouchon(dossier() + QStringLiteral("bouchon"));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    TParametresFEC p = parametres();
    p.Dossier = bouchon.fileName() + QStringLiteral("/FEC");
    // Compares the beginning only, as what follows may depend on the folder of the run.
    EXPECT_TRUE(refus(p).startsWith(EchecGenerationFEC + QStringLiteral("impossible de créer le répertoire")));

    // The writer must turn the database's own error into EGenerationFEC, or refus would let it
    // through and fail the test.
    base().Close();
    EXPECT_EQ(refus(parametres()), EchecGenerationFEC + QStringLiteral("La base de données n'est pas connectée"));
    // The connection belongs to the fixture, so it is given back open.
    base().Open();
    EXPECT_TRUE(fichiers().isEmpty());
}

// The sign of MONTANT gives the side, positive for debit and negative for credit. The net amount
// varies in cents: on day 3 it is 100 + 3 + 3 × 0.33 = 103.99. The supplier's total adds the two
// parts once rounded, 34.66 + 6.93 = 41.59; rounding 103.99 × 0.4 in one go would give 41.60 and
// put the expense out of balance by a cent.
TEST_F(EcritureFECTest, AYearOfPostingsPassesTheChecksOfTheAdministration)
{
    // A year posted by the one routine that writes entries: a sale, its payment and an expense a
    // day, then validated as the closing does.
    sql(QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE I INTEGER = 0; DECLARE B BIGINT; DECLARE J TIMESTAMP; DECLARE EX INTEGER; DECLARE ID INTEGER; DECLARE HT DOUBLE PRECISION; "
        "BEGIN "
        "  WHILE (I < 365) DO BEGIN "
        "    J = DATEADD(I DAY TO CAST('2025-01-01' AS TIMESTAMP)); HT = 100 + I + (MOD(I, 7) * 0.33); "
        "    B = NEXT VALUE FOR GEN_ECRITURE_LIGNE; "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, CLI_CODE, DATE_ECHEANCE) "
        "      VALUES (:B, 1, 1, '4110000000', 'Facture Dupont n° ' || :I, :HT * 1.2, 'C00012', DATEADD(30 DAY TO :J)); "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, DATE_ECHEANCE) "
        "      VALUES (:B, 2, 1, '7060000000', 'Prestation réalisée', -:HT, :J); "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, DF_TYPE_TVA) "
        "      VALUES (:B, 3, 1, '4457110000', 'TVA collectée 20 %', -:HT * 0.2, '03'); "
        "    EXECUTE PROCEDURE ECRIRE_ECRITURE (:B, '70', :J, 'FA-2025-' || LPAD(:I, 4, '0'), 'A', 'AUCUN', NULL, NULL, NULL, NULL, NULL) "
        "      RETURNING_VALUES :EX, :ID; "
        "    B = NEXT VALUE FOR GEN_ECRITURE_LIGNE; "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, CLI_CODE) "
        "      VALUES (:B, 1, 1, '5121000000', 'Règlement Dupont', :HT * 1.2, 'C00012'); "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, CLI_CODE) "
        "      VALUES (:B, 2, 1, '4110000000', 'Règlement Dupont', -:HT * 1.2, 'C00012'); "
        "    EXECUTE PROCEDURE ECRIRE_ECRITURE (:B, 'BQ', :J, 'RG-2025-' || LPAD(:I, 4, '0'), 'A', 'AUCUN', NULL, NULL, NULL, NULL, NULL) "
        "      RETURNING_VALUES :EX, :ID; "
        "    B = NEXT VALUE FOR GEN_ECRITURE_LIGNE; "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT) "
        "      VALUES (:B, 1, 1, '6064000000', 'Fournitures ; papier', :HT / 3); "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT) "
        "      VALUES (:B, 1, 2, '4456610000', 'TVA déductible', :HT / 15); "
        "    INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, FOU_CODE) "
        "      VALUES (:B, 2, 1, '4010000000', 'Martin & fils', -(ROUND(:HT / 3, 2) + ROUND(:HT / 15, 2)), 'F00003'); "
        "    EXECUTE PROCEDURE ECRIRE_ECRITURE (:B, '60', :J, 'AC-2025-' || LPAD(:I, 4, '0'), 'A', 'AUCUN', NULL, NULL, NULL, NULL, NULL) "
        "      RETURNING_VALUES :EX, :ID; "
        "    I = I + 1; "
        "  END "
        "END"));
    // Has to come before the generation, which refuses a period that still holds unvalidated
    // lines.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION ('2025-01-01', '2025-12-31', '2026-01-10')"));
    // Each day gives 3 lines of sale, 2 of payment and 3 of expense. Stopping here tells a failure
    // of the posting from one of the writer.
    ASSERT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 365 * 8);

    // Format 2 fills the auxiliary columns, so the checks see them in use over a whole year.
    const TResultatFEC r = ecrire(parametres(QDate(2025, 1, 1), QDate(2025, 12, 31), 2));
    EXPECT_EQ(r.Ecritures, 365 * 3);
    EXPECT_EQ(r.Lignes, 365 * 8);
    EXPECT_EQ(ControleFEC(contenu(r.CheminTxt), '\t', QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList());
    EXPECT_EQ(ControleFEC(contenu(r.CheminCsv), ';', QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList());
    // The checker itself finds a fault put in.
    QByteArray faux = contenu(r.CheminTxt);
    // On day 0 the net amount is 100, so the customer is debited 120,00. Changed to 120,01, that
    // sale no longer balances with its credits of 100,00 and 20,00. The tabs around the amount
    // keep the replacement to whole fields.
    faux.replace("\t120,00\t", "\t120,01\t");
    EXPECT_FALSE(ControleFEC(faux, '\t', QDate(2025, 1, 1), QDate(2025, 12, 31)).isEmpty());
}

// AjouterUtf8Iso885915 converts from the UTF-8 bytes, and must give what decoding into a QString
// and then VersIso885915 gives, malformed input included. Some of the literals are cut in two
// after a hexadecimal escape, which would otherwise take the a or b that follows as one more
// digit.
TEST(Iso885915, TheBytesOfAUtf8TextGoAsTheText)
{
    // Well formed, then malformed: cut short, overlong, a surrogate, beyond the range, stray.
    const QByteArray cas[] = {"", "plain ; text", "caf\xC3\xA9 \xE2\x82\xAC \xC2\xA4 \xC5\x92", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\xA6 \xE2\x80\x93",
        "\xF0\x9F\x98\x80 \xE6\x97\xA5 \xC2\x85 \x7F", "\xC3",
        "a\xC0\xAF"
        "b",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80z",
        "\xC3\xA9\xFF"
        "a"};
    for (const QByteArray& utf8 : cas) {
        // Starts with a byte already in place, to show that the function appends and does not
        // overwrite.
        QByteArray octets = "x";
        AjouterUtf8Iso885915(octets, utf8);
        // A failure prints the input in hexadecimal, since malformed bytes could not be read as
        // text.
        EXPECT_EQ(octets, "x" + VersIso885915(QString::fromUtf8(utf8))) << utf8.toHex().toStdString();
    }
}

TEST(MontantFEC, WritesCentsWithADecimalCommaRoundedHalfAwayFromZero)
{
    // 2.675 and 1.005 are stored slightly below what is written, so rounding the exact binary
    // value would give 2,67 and 1,00. -0.05 must keep its sign although its whole part is zero,
    // 99999999.995 carries through all its digits, and -1e13 has more cents than 32 bits can
    // count.
    const std::pair<double, const char*> cas[]
        = {{1234.5, "1234,50"}, {1000000, "1000000,00"}, {-12.3, "-12,30"}, {0, "0,00"}, {0.1 + 0.2, "0,30"}, {2.675, "2,68"}, {-2.675, "-2,68"},
            {1.005, "1,01"}, {0.004, "0,00"}, {99999999.995, "100000000,00"}, {-0.05, "-0,05"}, {-1e13, "-10000000000000,00"}};
    for (const auto& [montant, texte] : cas)
        EXPECT_EQ(MontantFEC(montant), QByteArray(texte)) << montant;
}

namespace {

// A year of every kind of value the files take, and the bytes that both files must hold for it:
// those of the writer when it still built each column as a text.
struct OctetsFECTest : EcritureFECTest {
    void SetUp() override
    {
        // Comes first, as the rows below need the database that the fixture prepares.
        EcritureFECTest::SetUp();
        home.allowFaultyEntries(QStringLiteral("negative and zero amounts, for the FEC to write them as they are"));
        // The journal, account, customer and supplier labels hold semicolons, tabs, typographic
        // quotes or accents, because these columns need the same conversion as the label of the
        // line.
        inserer(QStringLiteral("JOURNAUX"),
            {{QStringLiteral("JOURNAL"), QStringLiteral("DIV")}, {QStringLiteral("TYPE_JOURNAL"), 3},
                {QStringLiteral("LIBELLE_JOURNAL"), QStringLiteral("Opérations « diverses » ; n°1 € \"x\"")}});
        inserer(QStringLiteral("PLAN_COMPTABLE"),
            {{QStringLiteral("NUMERO"), QStringLiteral("7069990000")},
                {QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("Ventes – “spéciales” ; ‘test’ Ž\tš")}});
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("Cé099")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Café “Zoé” ; 5 €\tbis")}});
        inserer(QStringLiteral("FOURNISSEUR"),
            {{QStringLiteral("FOU_CODE"), QStringLiteral("F0099")}, {QStringLiteral("FOU_RAISOC"), QStringLiteral("Œuvres ; Ÿ & Cie")}});
        const QDateTime fevrier(QDate(2025, 2, 28), QTime(14, 30));
        const QString piece = QStringLiteral("FA/é“1”");
        // The last characters test the edges: ¤, 日, the emoji and the control character U+0085
        // give one question mark each, although the emoji takes two UTF-16 units. DEL becomes a
        // space, and the no-break space is kept as 0xA0.
        const QString nature = QStringLiteral("Vente\tcafé ; « 5 € » \"guillemets\" 'apos' Œuvre\r\nsuite… ¤ 日 😀 \u0085 \x7F\u00A0fin");
        // 1234.50 in debit against 1028.75 and 205.75 in credit. The fourth line, of zero, must be
        // left out without upsetting that balance.
        ligne({1, 1, QStringLiteral("DIV"), fevrier, QStringLiteral("4110000000"), 1234.5, 0, piece, nature, QStringLiteral("Cé099")});
        ligne({1, 2, QStringLiteral("DIV"), fevrier, QStringLiteral("7069990000"), 0, 1028.75, piece, QStringLiteral("Ventes ; spéciales")});
        ligne({1, 3, QStringLiteral("DIV"), fevrier, QStringLiteral("4457110000"), 0, 205.75, piece, QStringLiteral("TVA 20 %")});
        ligne({1, 4, QStringLiteral("DIV"), fevrier, QStringLiteral("4457110000"), 0, 0, piece, QStringLiteral("Rien")});
        // The last second of the period, still inside it.
        const QDateTime dernier(QDate(2025, 12, 31), QTime(23, 59, 59));
        // The supplier code is given on the expense account too, where the auxiliary columns must
        // stay blank.
        ligne({2, 1, QStringLiteral("60"), dernier, QStringLiteral("6064000000"), -12.3, 0, QStringLiteral("AC-1"), QStringLiteral("Avoir reçu"), {},
            QStringLiteral("F0099")});
        ligne({2, 2, QStringLiteral("60"), dernier, QStringLiteral("4010000000"), 0, -12.3, QStringLiteral("AC-1"), QStringLiteral("Avoir reçu"), {},
            QStringLiteral("F0099")});
        // Numbered 3 in the ledger, yet expected at the head of both files.
        const QDateTime premier = QDate(2025, 1, 1).startOfDay();
        ligne(
            {3, 1, QStringLiteral("AN"), premier, QStringLiteral("5121000000"), 1000000, 0, QStringLiteral("A-NOUVEAUX"), QStringLiteral("Report")});
        ligne(
            {3, 2, QStringLiteral("AN"), premier, QStringLiteral("1200000000"), 0, 1000000, QStringLiteral("A-NOUVEAUX"), QStringLiteral("Report")});
        const QDateTime mars(QDate(2025, 3, 9), QTime(0, 0, 1));
        // A customer account without a customer: the auxiliary columns are blank, with no lone
        // prefix. 0.1 + 0.2 is slightly over 0.3 in binary and must still give 0,30, and balance
        // with the 1 below against 1.3.
        ligne({4, 1, QStringLiteral("70"), mars, QStringLiteral("4110000000"), 0.1 + 0.2, 0, QStringLiteral("FA-4"), QStringLiteral("Sans client")});
        // No customer has the code ZZ999. The line is written all the same, with 411ZZ999 as the
        // code and the bare prefix 411 as the name.
        ligne({4, 2, QStringLiteral("70"), mars, QStringLiteral("4110000000"), 1, 0, QStringLiteral("FA-4"), QStringLiteral("Client perdu"),
            QStringLiteral("ZZ999")});
        ligne({4, 3, QStringLiteral("70"), mars, QStringLiteral("7060000000"), 0, 1.3, QStringLiteral("FA-4"), QStringLiteral("Vente")});
        const QDateTime juin(QDate(2025, 6, 15), QTime(9, 0));
        // Half a cent on both sides: each is written as 2,68, so the entry still balances once
        // rounded.
        ligne({5, 1, QStringLiteral("BQ"), juin, QStringLiteral("5121000000"), 2.675, 0, QStringLiteral("RG-é ; «1»"), QStringLiteral("Règlement")});
        ligne({5, 2, QStringLiteral("BQ"), juin, QStringLiteral("4110000000"), 0, 2.675, QStringLiteral("RG-é ; «1»"), QStringLiteral("Règlement"),
            QStringLiteral("C00012")});
        // Neither the closing nor the day after the year.
        ligne({6, 1, QStringLiteral("RP"), dernier, QStringLiteral("7060000000"), 10, 0, QStringLiteral("CLOTURE")});
        ligne({6, 2, QStringLiteral("RP"), dernier, QStringLiteral("1200000000"), 0, 10, QStringLiteral("CLOTURE")});
        ligne({7, 1, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("4110000000"), 5, 0, QStringLiteral("OD-7")});
        ligne({7, 2, QStringLiteral("OD"), QDate(2026, 1, 1).startOfDay(), QStringLiteral("7060000000"), 0, 5, QStringLiteral("OD-7")});
    }
};

} // namespace

TEST_F(OctetsFECTest, WritesEveryKindOfValueToTheSameBytes)
{
    // After the opening entry, the others follow their number in the ledger and not their date: 31
    // December, entry 2, comes before 9 March, entry 4. The literals are cut wherever a letter or
    // digit after an escape such as \xE9 would be read as part of it.
    const QByteArray txt
        = "JournalCode\tJournalLib\tEcritureNum\tEcritureDate\tCompteNum\tCompteLib\tCompAuxNum\tCompAuxLib\tPieceRef\tPieceDate\tEcritureLib\tDebit"
          "\tCredit\tEcritureLet\tDateLet\tValidDate\tMontantdevise\tIdevise\r\n"
          "AN\tA nouveaux\t1\t20250101\t5121000000\tBanque\t\t\tA-NOUVEAUX\t20250101\tReport\t1000000,00\t0,00\t\t\t20260115\t\t\r\n"
          "AN\tA nouveaux\t1\t20250101\t1200000000\tR\xE9sultat de l'exercice (b\xE9n\xE9"
          "fice)\t\t\tA-NOUVEAUX\t20250101\tReport\t0,00\t1000000,00\t\t\t20260115\t\t\r\n"
          "DIV\tOp\xE9rations \xAB diverses \xBB ; n\xB0"
          "1 \xA4 \"x\"\t2\t20250228\t4110000000\tClients\t411C\xE9"
          "099\t411Caf\xE9 \"Zo\xE9\" ; 5 \xA4 bis\tFA/\xE9\"1\"\t20250228\tVente caf\xE9 ; \xAB 5 \xA4 \xBB \"guillemets\" 'apos' \xBCuvre  "
          "suite... ? ? ? ?  \xA0"
          "fin\t1234,50\t0,00\t\t\t20260115\t\t\r\n"
          "DIV\tOp\xE9rations \xAB diverses \xBB ; n\xB0"
          "1 \xA4 \"x\"\t2\t20250228\t7069990000\tVentes - \"sp\xE9"
          "ciales\" ; 'test' \xB4 \xA8\t\t\tFA/\xE9\"1\"\t20250228\tVentes ; sp\xE9"
          "ciales\t0,00\t1028,75\t\t\t20260115\t\t\r\n"
          "DIV\tOp\xE9rations \xAB diverses \xBB ; n\xB0"
          "1 \xA4 \"x\"\t2\t20250228\t4457110000\tTVA collect\xE9"
          "e 20 %\t\t\tFA/\xE9\"1\"\t20250228\tTVA 20 %\t0,00\t205,75\t\t\t20260115\t\t\r\n"
          "60\tJournal des achats\t3\t20251231\t6064000000\tFournitures administratives\t\t\tAC-1\t20251231\tAvoir "
          "re\xE7u\t-12,30\t0,00\t\t\t20260115\t\t\r\n"
          "60\tJournal des achats\t3\t20251231\t4010000000\tFournisseurs\t401F0099\t401\xBCuvres ; \xBE & Cie\tAC-1\t20251231\tAvoir "
          "re\xE7u\t0,00\t-12,30\t\t\t20260115\t\t\r\n"
          "70\tJournal des ventes\t4\t20250309\t4110000000\tClients\t\t\tFA-4\t20250309\tSans client\t0,30\t0,00\t\t\t20260115\t\t\r\n"
          "70\tJournal des ventes\t4\t20250309\t4110000000\tClients\t411ZZ999\t411\tFA-4\t20250309\tClient perdu\t1,00\t0,00\t\t\t20260115\t\t\r\n"
          "70\tJournal des ventes\t4\t20250309\t7060000000\tPrestations de services exon\xE9r\xE9"
          "es\t\t\tFA-4\t20250309\tVente\t0,00\t1,30\t\t\t20260115\t\t\r\n"
          "BQ\tBanque\t5\t20250615\t5121000000\tBanque\t\t\tRG-\xE9 ; \xAB"
          "1\xBB\t20250615\tR\xE8glement\t2,68\t0,00\t\t\t20260115\t\t\r\n"
          "BQ\tBanque\t5\t20250615\t4110000000\tClients\t411C00012\t411Dupont\tRG-\xE9 ; \xAB"
          "1\xBB\t20250615\tR\xE8glement\t0,00\t2,68\t\t\t20260115\t\t\r\n";
    // Written out in full rather than derived from the text above: there the tabs would become
    // semicolons, but the semicolons inside the texts must become spaces.
    const QByteArray csv
        = "JournalCode;JournalLib;EcritureNum;EcritureDate;CompteNum;CompteLib;CompAuxNum;CompAuxLib;PieceRef;PieceDate;EcritureLib;Debit;Credit;"
          "EcritureLet;DateLet;ValidDate;Montantdevise;Idevise\r\n"
          "AN;A nouveaux;1;20250101;5121000000;Banque;;;A-NOUVEAUX;20250101;Report;1000000,00;0,00;;;20260115;;\r\n"
          "AN;A nouveaux;1;20250101;1200000000;R\xE9sultat de l'exercice (b\xE9n\xE9"
          "fice);;;A-NOUVEAUX;20250101;Report;0,00;1000000,00;;;20260115;;\r\n"
          "DIV;Op\xE9rations \xAB diverses \xBB   n\xB0"
          "1 \xA4 \"x\";2;20250228;4110000000;Clients;411C\xE9"
          "099;411Caf\xE9 \"Zo\xE9\"   5 \xA4 bis;FA/\xE9\"1\";20250228;Vente caf\xE9   \xAB 5 \xA4 \xBB \"guillemets\" 'apos' \xBCuvre  suite... ? "
          "? ? ?  \xA0"
          "fin;1234,50;0,00;;;20260115;;\r\n"
          "DIV;Op\xE9rations \xAB diverses \xBB   n\xB0"
          "1 \xA4 \"x\";2;20250228;7069990000;Ventes - \"sp\xE9"
          "ciales\"   'test' \xB4 \xA8;;;FA/\xE9\"1\";20250228;Ventes   sp\xE9"
          "ciales;0,00;1028,75;;;20260115;;\r\n"
          "DIV;Op\xE9rations \xAB diverses \xBB   n\xB0"
          "1 \xA4 \"x\";2;20250228;4457110000;TVA collect\xE9"
          "e 20 %;;;FA/\xE9\"1\";20250228;TVA 20 %;0,00;205,75;;;20260115;;\r\n"
          "60;Journal des achats;3;20251231;6064000000;Fournitures administratives;;;AC-1;20251231;Avoir re\xE7u;-12,30;0,00;;;20260115;;\r\n"
          "60;Journal des achats;3;20251231;4010000000;Fournisseurs;401F0099;401\xBCuvres   \xBE & Cie;AC-1;20251231;Avoir "
          "re\xE7u;0,00;-12,30;;;20260115;;\r\n"
          "70;Journal des ventes;4;20250309;4110000000;Clients;;;FA-4;20250309;Sans client;0,30;0,00;;;20260115;;\r\n"
          "70;Journal des ventes;4;20250309;4110000000;Clients;411ZZ999;411;FA-4;20250309;Client perdu;1,00;0,00;;;20260115;;\r\n"
          "70;Journal des ventes;4;20250309;7060000000;Prestations de services exon\xE9r\xE9"
          "es;;;FA-4;20250309;Vente;0,00;1,30;;;20260115;;\r\n"
          "BQ;Banque;5;20250615;5121000000;Banque;;;RG-\xE9   \xAB"
          "1\xBB;20250615;R\xE8glement;2,68;0,00;;;20260115;;\r\n"
          "BQ;Banque;5;20250615;4110000000;Clients;411C00012;411Dupont;RG-\xE9   \xAB"
          "1\xBB;20250615;R\xE8glement;0,00;2,68;;;20260115;;\r\n";
    // Format 1 puts 411 or 401 before the codes and names in the auxiliary columns.
    const TResultatFEC r = ecrire(parametres(QDate(2025, 1, 1), QDate(2025, 12, 31), 1));
    EXPECT_EQ(contenu(r.CheminTxt), txt);
    EXPECT_EQ(contenu(r.CheminCsv), csv);
    // Five of the seven entries: the closing and the one dated 2026 are left out.
    EXPECT_EQ(r.Ecritures, 5);
    // 2 + 3 + 2 + 3 + 2 lines in the order of the file, the zero line of the DIV entry not
    // counted.
    EXPECT_EQ(r.Lignes, 12);
}
