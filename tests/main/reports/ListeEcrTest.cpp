// The list of entries: its search on posted lines (a contains test on accounts and pieces, the
// numbers checked, typed values bound), and the export of the listed lines with its log, also
// when the workbook cannot be written.
#include "Classeur.h"
#include "EtatsFixture.h"
#include "FListeEcr.h"
#include "Horloge.h"
#include "LectureListe.h"
#include "MListeEcr.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>

using namespace donnees;

namespace {

// Searches the entries through the list's module or its form, then exports the lines found.
// Rechercher fills QrTransfertCompta, and Exporter works on whatever that query holds, so each
// export is preceded by a search. The criteria travel in a TRechercheEcritures, where fields left
// at their default do not filter. The form tests read the same query through the form's module,
// along with the state of its buttons and the texts of its grid. The helper main is an ordinary
// method that adds a balanced entry of two lines.
struct ListeEcr : EtatsFixture {
    // An entry written by hand on an account of the search, missing from the chart.
    void main(int Id, const char* Compte, const char* Piece)
    {
        home.allowFaultyEntries(S("an account missing from the chart, which no posting writes"));
        // Both lines share the number and the piece but not the account: a search by piece finds
        // the two, a search by account can single out the first.
        for (const auto& [ordre, compte, debit, credit] : {std::tuple{1, S(Compte), 15.0, 0.0}, std::tuple{2, S("5121000000"), 0.0, 15.0}})
            inserer(S("TRANSFERT_COMPTA"),
                {{S("ID_EXERCICE"), 2}, {S("ID"), Id}, {S("ORDER_ID"), ordre}, {S("JOURNAL"), S("OD")},
                    {S("DATE_PIECE"), QDate(2026, 3, 30).startOfDay()}, {S("DATE_ECHEANCE"), QDate(2026, 3, 30).startOfDay()},
                    {S("CODE_COMPTE"), compte}, {S("DF_NUM"), S(Piece)}, {S("NATURE"), S("Saisie")}, {S("MONTANT_DEBIT"), debit},
                    {S("MONTANT_CREDIT"), credit}, {S("PROVENANCE"), S("E")}});
    }
    // The accounts of the lines listed, in the list's order.
    static QStringList comptes(TMdListeEcr& m)
    {
        QStringList c;
        // The walk uses the module's own query and leaves its cursor at the end.
        TSQuery& q = m.QrTransfertCompta;
        for (q.First(); !q.Eof(); q.Next())
            c << q.FieldByName(S("CODE_COMPTE")).AsString();
        return c;
    }
    // The final slash is needed, because file names are appended to this text directly.
    QString dossierExport() { return home.path() + S("/exports/"); }
};

TEST_F(ListeEcr, TheSearchFindsTheTypedTextsAnywhereAndTheDatesFromTheirDay)
{
    main(900, "4411000000", "O'Neil 7");
    TMdListeEcr m;
    m.Rechercher();
    // Without criteria, each line with an amount is listed; a line with zero on both sides is not
    // counted.
    EXPECT_EQ(
        m.QrTransfertCompta.RecordCount(), valeur(S("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE MONTANT_DEBIT > 0 OR MONTANT_CREDIT > 0")).toInt());
    TRechercheEcritures r;
    // The spaces around the typed text are ignored, and 411 is found inside 4411000000 as well as
    // at the start of 4110000000.
    r.Compte = S(" 411 ");
    m.Rechercher(r);
    const QStringList trouves = comptes(m);
    EXPECT_TRUE(trouves.contains(S("4411000000")));
    EXPECT_TRUE(trouves.contains(S("4110000000")));
    for (const QString& c : trouves)
        EXPECT_TRUE(c.contains(S("411"))) << c.toStdString();

    // Criteria add up, so the account is cleared before searching by piece; otherwise the bank
    // line of the entry would be filtered out.
    r = {};
    // The apostrophe would end a text pasted into the SQL, so this passes only if the value is
    // bound or escaped. The lower case also shows that case does not count.
    r.Piece = S("o'neil");
    m.Rechercher(r);
    EXPECT_EQ(comptes(m), (QStringList{S("4411000000"), S("5121000000")}));

    r = {};
    // Only a start is given: the day itself is included and later pieces follow without an end.
    r.DatePiece = QDate(2026, 3, 20);
    m.Rechercher(r);
    EXPECT_EQ(m.QrTransfertCompta.RecordCount(),
        valeur(S("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DATE_PIECE >= '2026-03-20' AND (MONTANT_DEBIT > 0 OR MONTANT_CREDIT > 0)")).toInt());
}

TEST_F(ListeEcr, ANumberThatIsNoneStopsTheSearchAndKeepsTheList)
{
    OnNextModal(S("FrmListeEcr"), [&](QWidget* w) {
        auto* liste = static_cast<TFrmListeEcr*>(w);
        const int avant = liste->Module->QrTransfertCompta.RecordCount();
        EXPECT_TRUE(liste->BtnExport->isEnabled());
        // Text that is not a number is refused before the query runs, so the row count stays as it
        // was.
        TypeText(w, S("EdRechExercice"), S("abc"));
        ClickButton(w, S("BtnRechercher"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Le N° de l'exercice doit être un nombre")});
        EXPECT_EQ(liste->Module->QrTransfertCompta.RecordCount(), avant);
        // A valid number that matches no entry does run the search. The list is then empty, and
        // the export is disabled with its label.
        TypeText(w, S("EdRechExercice"), S("7"));
        ClickButton(w, S("BtnRechercher"));
        EXPECT_FALSE(liste->BtnExport->isEnabled());
        EXPECT_FALSE(liste->LblExport->isEnabled());
        PressKey(w, Qt::Key_Escape);
    });
    AfficherListeEcr(nullptr);
    ExpectModalStepsDone();
}

TEST_F(ListeEcr, TheListShowsFrenchAmountsAndLeavesAZeroEmpty)
{
    home.allowFaultyEntries(S("an account missing from the chart, which no posting writes"));
    // Three lines of one entry, where 1234.50 plus 10000.00 in debit equals 11234.50 in credit.
    for (const auto& [ordre, compte, debit, credit] :
        {std::tuple{1, S("4411000000"), 1234.5, 0.0}, std::tuple{2, S("4411000001"), 10000.0, 0.0}, std::tuple{3, S("5121000000"), 0.0, 11234.5}})
        inserer(S("TRANSFERT_COMPTA"),
            {{S("ID_EXERCICE"), 2}, {S("ID"), 902}, {S("ORDER_ID"), ordre}, {S("JOURNAL"), S("OD")}, {S("DATE_PIECE"), QDate(2026, 3, 30).startOfDay()},
                {S("CODE_COMPTE"), compte}, {S("DF_NUM"), S("P-902")}, {S("NATURE"), S("Saisie")}, {S("MONTANT_DEBIT"), debit},
                {S("MONTANT_CREDIT"), credit}, {S("PROVENANCE"), S("E")}});
    OnNextModal(S("FrmListeEcr"), [&](QWidget* w) {
        TypeText(w, S("EdNumPiece"), S("P-902"));
        ClickButton(w, S("BtnRechercher"));
        // Column 8 is the debit and column 9 the credit. Each line has an amount on one side, and
        // the other side must be blank, not 0,00.
        EXPECT_EQ(TextesColonne(w, S("DbgFD"), 8), (QStringList{S("1 234,50"), S("10 000,00"), QString()}));
        EXPECT_EQ(TextesColonne(w, S("DbgFD"), 9), (QStringList{QString(), QString(), S("11 234,50")}));
        PressKey(w, Qt::Key_Escape);
    });
    AfficherListeEcr(nullptr);
    ExpectModalStepsDone();
}

TEST_F(ListeEcr, AnExportOfOneLineWritesItsTitlesTheLineAndTheLog)
{
    main(900, "4411000000", "P-1");
    TMdListeEcr m;
    TRechercheEcritures r;
    // Number and year select both lines of the entry; the account then leaves the one on
    // 4411000000, so that the export has exactly one line.
    r.Exercice = 2;
    r.Ecriture = 900;
    r.Compte = S("4411");
    m.Rechercher(r);
    ASSERT_EQ(m.QrTransfertCompta.RecordCount(), 1);
    QDir().mkpath(dossierExport());
    std::vector<std::pair<int, int>> avancement;
    // The time is passed in, which makes both file names predictable, and the callback receives
    // the lines done and the total: one call, 1 of 1.
    const TResultatExportEcritures e = m.Exporter(dossierExport(), QDateTime(QDate(2026, 4, 10), QTime(9, 5, 7)), [&](int f, int t) {
        avancement.push_back({f, t});
    });
    EXPECT_EQ(e.Erreur, QString());
    EXPECT_EQ(e.Lignes, 1);
    // The seconds are padded with a space and not a zero, so 09:05:07 gives "0905 7". The log's
    // own text below writes them as 07.
    EXPECT_EQ(e.Classeur, dossierExport() + S("export_ecritures-20260410-0905 7.xlsx"));
    EXPECT_EQ(e.Log, dossierExport() + S("log_export_ecritures-20260410-0905 7.log"));
    EXPECT_EQ(avancement, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The workbook is read back by another library, openpyxl, so the check does not depend on the
    // code that wrote it. Two rows are expected, the titles and the line.
    const QJsonArray lignes = LuParOpenpyxl(e.Classeur);
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].toArray().first().toString(), S("N° écriture"));
    EXPECT_EQ(lignes[0].toArray().last().toString(), S("Provenance"));
    const QJsonArray ligne = lignes[1].toArray();
    // Numbers and amounts are read as numbers, while the date is a text in day, month, year order.
    // Origin E is written out as Saisie manuelle.
    EXPECT_EQ(ligne[0].toDouble(), 900);
    EXPECT_EQ(ligne[2].toString(), S("30/03/2026"));
    EXPECT_EQ(ligne[4].toString(), S("4411000000"));
    EXPECT_EQ(ligne[7].toDouble(), 15);
    EXPECT_EQ(ligne[9].toString(), S("Saisie manuelle"));
    QFile log(e.Log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Latin-1, one byte per character; the accented text searched below would
    // not match if it were UTF-8.
    const QString texte = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texte.contains(S("10/04/2026 09:05:07 DEBUT DU TRAITEMENT D'EXPORT DES ECRITURES ")));
    EXPECT_TRUE(texte.contains(S("Nombre d'écritures exportées         : 1"))) << texte.toStdString();
}

TEST_F(ListeEcr, AFailedExportSaysSoInTheLogAndLeavesNoWorkbook)
{
    TMdListeEcr m;
    m.Rechercher();
    // A folder of that name stands where the workbook should go.
    const QString dossier = dossierExport();
    // The inner folder keeps the obstacle from being empty, so it can be neither overwritten as a
    // file nor removed by a plain delete.
    QDir().mkpath(dossier + S("export_ecritures-20260410-0905 7.xlsx/dedans"));
    const TResultatExportEcritures e = m.Exporter(dossier, QDateTime(QDate(2026, 4, 10), QTime(9, 5, 7)));
    EXPECT_NE(e.Erreur, QString());
    EXPECT_EQ(e.Lignes, 0);
    // After a failure the result names no workbook and counts no line, but the log is still
    // written and its path returned.
    EXPECT_EQ(e.Classeur, QString());
    QFile log(e.Log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texte = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texte.contains(S("Nombre d'écritures exportées         : 0"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(S("Erreur : "))) << texte.toStdString();
    // The folder that stood in the way must survive whatever the export does to clear up after its
    // failure.
    EXPECT_TRUE(QFileInfo(dossier + S("export_ecritures-20260410-0905 7.xlsx")).isDir());
}

} // namespace
