// The sales-journal file of lines posted by the real procedures: its name and folder, its bytes
// (header, CR LF, Windows-1252, amounts), the options of JOURNAL_VT_OPT, the subsidiary accounts
// by prefix format, and a failure that leaves no file.
#include "AppSettings.h"
#include "EtatsFixture.h"
#include "FJournalVentes.h"
#include "MJournalVentes.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace donnees;

namespace {

// Writes the sales journal to a file and checks it byte by byte. The module is used in a fixed
// order: OuvrirEntete, DefinirDates, then Generer, which returns the path. generer runs these
// steps for March 2026 and returns the lines, header first, and avec keeps those of one account by
// its prefix. A test that changes options, names or lines does so in the database before it
// generates. The remaining tests drive the module to a failure, open the form, and call the date
// and file name functions directly.
struct JournalVentes : EtatsFixture {
    // The file of March 2026 written by the module, its lines without their CR LF.
    QByteArrayList generer(int Format = -1, const QString& Dossier = {})
    {
        // An empty folder means the data folder. Format -1 leaves the subsidiary account columns
        // empty, while 2 puts a letter before the code and the name.
        TMdJournalVentes m;
        m.OuvrirEntete();
        m.DefinirDates(QDate(2026, 3, 1), QDate(2026, 3, 31));
        const QString chemin = m.Generer(Dossier.isEmpty() ? DossierDonnees() : Dossier, Format);
        QFile f(chemin);
        // Opened without text mode, so that no line end is translated and the CR LF pairs can be
        // checked.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
        const QByteArray octets = f.readAll();
        EXPECT_TRUE(octets.endsWith("\r\n"));
        // Splitting on LF leaves an empty item after the last line end, which is dropped, and a CR
        // at the end of each line, which is checked and then cut: "a CR LF b CR LF" gives two
        // lines.
        QByteArrayList lignes = octets.split('\n');
        lignes.removeLast();
        for (QByteArray& l : lignes) {
            EXPECT_TRUE(l.endsWith('\r'));
            l.chop(1);
        }
        return lignes;
    }
    static QByteArrayList avec(const QByteArrayList& Lignes, const QByteArray& Compte)
    {
        QByteArrayList r;
        // Column 3 is the account. value() gives an empty text for a line that is too short, and
        // the header holds CompteNum there, so a numeric prefix does not match it.
        for (const QByteArray& l : Lignes)
            if (l.split(';').value(3).startsWith(Compte))
                r << l;
        return r;
    }
    // A line of the sales journal written by hand: what no posting writes.
    void ligne70(int Id, const char* Compte, double Debit, const QVariant& Echeance, const char* Fournisseur = nullptr)
    {
        // The piece is dated 28 March, inside the month generated. Without a supplier code the
        // column is NULL, not an empty text.
        inserer(S("TRANSFERT_COMPTA"),
            {{S("ID_EXERCICE"), 2}, {S("ID"), Id}, {S("ORDER_ID"), 1}, {S("JOURNAL"), S("70")}, {S("DATE_PIECE"), QDate(2026, 3, 28).startOfDay()},
                {S("DATE_ECHEANCE"), Echeance}, {S("CODE_COMPTE"), S(Compte)}, {S("DF_NUM"), S("M-%1").arg(Id)}, {S("NATURE"), S("Main")},
                {S("MONTANT_DEBIT"), Debit}, {S("MONTANT_CREDIT"), 0.0}, {S("FOU_CODE"), Fournisseur ? QVariant(S(Fournisseur)) : QVariant()},
                {S("PROVENANCE"), S("E")}});
    }
};

TEST_F(JournalVentes, TheFileOfMarchHoldsTheSalesJournalInWindows1252)
{
    sql(S("UPDATE PLAN_COMPTABLE SET NOM_A_AFFICHER = 'Prestations réalisées' WHERE NUMERO = '7060300000'"));
    const QByteArrayList lignes = generer();
    ASSERT_FALSE(lignes.isEmpty());
    EXPECT_EQ(lignes[0], "EcritureDate;JournalCode;JournalLib;CompteNum;EcritureLib;PieceDate;PieceRef;Debit;Credit;lDevise;CompAuxNum;LibCompAux");
    EXPECT_TRUE(QFile::exists(QDir(DossierDonnees()).filePath(S("732829320-Journal-Ventes-du-01-03-2026-au-31-03-2026.csv"))));
    // One line is taken off for the header. The count leaves out lines with neither debit nor
    // credit, as the file does.
    EXPECT_EQ(lignes.size() - 1,
        valeur(S("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE JOURNAL = '70' AND DATE_PIECE BETWEEN '2026-03-01' AND '2026-03-31 23:59:59' "
                 "AND (MONTANT_DEBIT <> 0 OR MONTANT_CREDIT <> 0)"))
            .toInt());
    const QByteArrayList client = avec(lignes, "411");
    ASSERT_EQ(client.size(), 1);
    EXPECT_EQ(client[0].split(';').mid(0, 3), (QByteArrayList{"10/03/2026", "70", "VENTES"}));
    EXPECT_EQ(client[0].split(';')[7], "1234,50");
    EXPECT_EQ(client[0].split(';')[9], "EUR");
    for (const QByteArray& l : lignes.mid(1)) {
        // Eleven separators make twelve columns, so a text holding a semicolon of its own would
        // show here.
        EXPECT_EQ(l.count(';'), 11) << l.toStdString();
        EXPECT_EQ(l.split(';')[10], "") << l.toStdString();
    }
    // Accented texts in the code page: no byte of UTF-8's.
    const QByteArray tout = lignes.join('\n');
    // The literal is cut after each \xE9 because a hexadecimal escape takes in the hex digits that
    // follow it: the a and the e of the next letters would become part of the number.
    EXPECT_TRUE(tout.contains(";Prestations r\xE9"
                              "alis\xE9"
                              "es;"))
        << tout.toStdString();
    // In UTF-8 an é is the two bytes C3 A9, so a C3 would show that the text was not converted.
    EXPECT_FALSE(tout.contains("\xC3"));
}

TEST_F(JournalVentes, TheOptionsCutTheAccountsAndThePrefixFormatNamesTheSubsidiaryAccounts)
{
    // Six characters are kept of each account, so 4110000000 becomes 411000.
    sql(S("UPDATE JOURNAL_VT_OPT SET NB_CAR_CPT = 6, CODE_JOURNAL = 'VT', FORMAT_DATE = 'yyyymmdd'"));
    // A semicolon in a name would open an extra column; the file is expected to hold a space in
    // its place.
    sql(S("UPDATE CLIENT SET CLI_RAISOC = 'Durand;SARL'"));
    ligne70(900, "4010000000", 5, QDate(2026, 4, 15).startOfDay(), "F00003");
    ligne70(901, "4110000000", 7, QVariant());
    home.allowFaultyEntries(S("lines of the sales journal on a supplier, which no posting writes"));
    const QByteArrayList lignes = generer(2);
    for (const QByteArray& l : avec(lignes, "411")) {
        const QByteArrayList c = l.split(';');
        EXPECT_EQ(c[3], "411000");
        EXPECT_EQ(c[1], "VT");
        // The line written by hand has no customer, so only its date is checked; the posted sale
        // is the one that must show the subsidiary account.
        if (c[6] == "M-901") {
            EXPECT_EQ(c[5], "20260328"); // no due date: the piece's
        } else {
            EXPECT_EQ(c[10], "CC00012");
            EXPECT_EQ(c[11], "CDurand SARL");
        }
    }
    const QByteArrayList fournisseur = avec(lignes, "401");
    ASSERT_EQ(fournisseur.size(), 1);
    EXPECT_EQ(fournisseur[0].split(';').mid(5, 2), (QByteArrayList{"20260415", "M-900"}));
    // The letter is added even when the code already starts with it: F00003 becomes FF00003.
    EXPECT_EQ(fournisseur[0].split(';').mid(10), (QByteArrayList{"FF00003", "FMartin & fils"}));
    for (const QByteArray& l : avec(lignes, "706"))
        EXPECT_EQ(l.split(';').mid(10), (QByteArrayList{"", ""}));
}

TEST_F(JournalVentes, AFolderThatCannotBeWrittenGetsTheErrorAndNoFile)
{
    // A file stands where the folder should be made.
    QFile bouchon(home.path() + S("/bouchon"));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    // The path runs through a file, so the folder cannot be created, whatever the rights of the
    // user.
    const QString dossier = bouchon.fileName() + S("/journal");
    TMdJournalVentes m;
    m.OuvrirEntete();
    m.DefinirDates(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // ADD_FAILURE is reached only when Generer returns normally; another type of exception would
    // not be caught here and would fail the test as well.
    try {
        m.Generer(dossier, -1);
        ADD_FAILURE() << "no failure";
    } catch (const EGenerationJournal& e) {
        EXPECT_TRUE(e.Message().startsWith(S("La génération du fichier ") + dossier)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(S(" a échoué : "))) << e.Message().toStdString();
    }
    // Neither the folder nor any content in the blocking file may be left behind by the attempt.
    EXPECT_FALSE(QFileInfo::exists(dossier));
    EXPECT_EQ(QFileInfo(bouchon.fileName()).size(), 0);
}

TEST_F(JournalVentes, OpeningTheFormWritesLastMonthsFileAndTheButtonSaysWhere)
{
    OnNextModal(S("FrmJournalVentes"), [&](QWidget* w) {
        // Checked before any click: the file is already there when the form shows, and no message
        // has appeared. The button then reports the folder.
        EXPECT_TRUE(QFile::exists(QDir(DossierDonnees()).filePath(S("732829320-Journal-Ventes-du-01-03-2026-au-31-03-2026.csv"))));
        EXPECT_TRUE(messages.calls().empty());
        ClickButton(w, S("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Info),
            QStringList{S("Votre fichier a été généré dans le répertoire ") + QDir::toNativeSeparators(DossierDonnees())});
        PressKey(w, Qt::Key_Escape);
    });
    AfficherJournalVentes(nullptr);
    ExpectModalStepsDone();
}

TEST(FormatDelphi, DatePatternsReadMmAsTheMonth)
{
    const QDate jour(2026, 3, 7);
    // Qt reads mm as minutes, so the patterns cannot be handed to it unchanged. Upper and lower
    // case mean the same here, and a single d or m gives no leading zero: 7.3.2026.
    const std::pair<const char*, const char*> cas[] = {{"dd/mm/yyyy", "07/03/2026"}, {"yyyymmdd", "20260307"}, {"dd/mm/yy", "07/03/26"},
        {"d.m.yyyy", "7.3.2026"}, {"yyyy-mm-dd", "2026-03-07"}, {"DDMMYYYY", "07032026"}};
    for (const auto& [motif, attendu] : cas)
        EXPECT_EQ(DateFormatDelphi(jour, S(motif)), S(attendu)) << motif;
    // The spaces of the company number are removed in the file name.
    EXPECT_EQ(NomFichierJournalVentes(S("732 829 320"), QDate(2026, 3, 1), QDate(2026, 3, 31)),
        S("732829320-Journal-Ventes-du-01-03-2026-au-31-03-2026.csv"));
}

} // namespace
