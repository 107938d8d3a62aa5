// The edits of a document's lines list that do not open the line dialog: moves, deletion and
// duplication, with the interventions of personal-services lines following their lines.
#include "FacturesFixture.h"

#include "ChargementDocument.h"
#include "Globales.h"

#include <QDateTime>

namespace {

using Kind = ScriptedMessages::Kind;

// Fixture of the line edits. Lines and interventions are two in-memory sets of the module md,
// filled from the database by ouvrir(). The tests call the module's methods on the current line,
// then compare ordre() and rattachements(), which turn both sets into short texts.
struct EditionLignes : Factures {
    TClientDataSet& lignes() { return md->CdsLigFactAff; }
    TClientDataSet& interventions() { return md->CdsInterventions; }

    // A stored invoice of Nombre lines whose unit price is their number, each line a
    // personal-services one with one intervention named after it.
    void facture(int Nombre)
    {
        // Unit price, line number and intervention name share the same number i. After a move the
        // price still tells which line it was and the name which intervention, while the line
        // numbers may have changed.
        std::vector<TLigneStockee> stockees;
        for (int i = 1; i <= Nombre; ++i)
            stockees.push_back({1, double(i), double(i)});
        document(QStringLiteral("FA-0001"), QStringLiteral("FA"), stockees);
        sql(QStringLiteral("UPDATE LIGNE_DF SET SERV_PERS = 'T' WHERE DF_NUM = 'FA-0001'"));
        for (int i = 1; i <= Nombre; ++i)
            inserer(QStringLiteral("INTERVENTIONS"),
                {{QStringLiteral("ID"), i}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-0001")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                    {QStringLiteral("DF_LIG"), i}, {QStringLiteral("INT_CODE"), QStringLiteral("I%1").arg(i)},
                    {QStringLiteral("DATE_PRESTA"), QDateTime(QDate(2026, 3, 1), QTime())}, {QStringLiteral("UNIT_J_H"), 1},
                    {QStringLiteral("INT_DUREE"), 1.0}, {QStringLiteral("SP_FACTURATION_MENS"), QStringLiteral("F")}});
        // Comes last: the interventions have to be in the database before the loading that
        // ouvrir() does, or the sets would open without them.
        ouvrir(QStringLiteral("FA-0001"), QStringLiteral("FA"));
    }
    // The document opened for modification, as the list opens it.
    void ouvrir(const QString& Num, const QString& Type)
    {
        ouvrirListe(Type);
        // The document is made current and put in edit mode before its lines are loaded, since the
        // loading receives nothing but the module. A failed ASSERT leaves this helper only, and
        // the calling test goes on.
        ASSERT_TRUE(md->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        md->TblFactures.Edit();
        ChargerLignesDocument(*md);
    }
    // Positions count from 1 here, whereas WithRecord, used by the two methods below, counts from
    // 0: allerA(2) goes to the record that WithRecord calls 1.
    void allerA(int Position) { lignes().SetRecNo(Position); }
    // The lines in their order, each as "position/line:price", the position and line numbers
    // both shown so that a gap or a parked line shows.
    QStringList ordre()
    {
        // Reads each record through WithRecord, which has to leave the current line where it was:
        // the move test calls ordre() and then checks which line is current.
        QStringList texte;
        for (int r = 0; r < lignes().RecordCount(); ++r)
            lignes().WithRecord(r, [&] {
                texte << QStringLiteral("%1/%2:%3")
                             .arg(lignes().FieldByName(QStringLiteral("DF_NB_LIG")).AsInteger())
                             .arg(lignes().FieldByName(QStringLiteral("DF_LIG")).AsInteger())
                             .arg(lignes().FieldByName(QStringLiteral("ART_PU_HT")).AsFloat());
            });
        return texte;
    }
    // Each intervention's name with the line it belongs to, in name order.
    QStringList rattachements()
    {
        QStringList texte;
        for (int r = 0; r < interventions().RecordCount(); ++r)
            interventions().WithRecord(r, [&] {
                texte << interventions().FieldByName(QStringLiteral("INT_CODE")).AsString() + QLatin1Char('>')
                        + interventions().FieldByName(QStringLiteral("DF_LIG")).AsString();
            });
        // Sorted because the order of the interventions in their set does not matter. The sort is
        // by text, which suits names up to I9.
        texte.sort();
        return texte;
    }
};

TEST_F(EditionLignes, AMoveExchangesTwoLinesWithTheirInterventionsAndStopsAtTheEnds)
{
    struct Cas {
        int position, sens;
        QStringList lignes, interventions;
    };
    const QStringList inchange = {"1/1:1", "2/2:2", "3/3:3", "4/4:4", "5/5:5"};
    const QStringList interventionsInchangees = {"I1>1", "I2>2", "I3>3", "I4>4", "I5>5"};
    const Cas cas[] = {
        {3, -1, {"1/1:1", "2/2:3", "3/3:2", "4/4:4", "5/5:5"}, {"I1>1", "I2>3", "I3>2", "I4>4", "I5>5"}},
        {3, 1, {"1/1:1", "2/2:2", "3/3:4", "4/4:3", "5/5:5"}, {"I1>1", "I2>2", "I3>4", "I4>3", "I5>5"}},
        {1, -1, inchange, interventionsInchangees},
        {5, 1, inchange, interventionsInchangees},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("ligne %1, sens %2").arg(c.position).arg(c.sens).toStdString());
        facture(5);
        allerA(c.position);
        md->DeplacerLigne(c.sens);
        EXPECT_EQ(ordre(), c.lignes);
        EXPECT_EQ(rattachements(), c.interventions);
        // The moved line stays the current one.
        const int attendue = ordre() == inchange ? c.position : c.position + c.sens;
        EXPECT_EQ(lignes().FieldByName(QStringLiteral("DF_NB_LIG")).AsInteger(), attendue);
        // The edit is given up and the tables are emptied because the next case stores FA-0001
        // again with the same line numbers and intervention identifiers.
        md->TblFactures.Cancel();
        for (const char* table : {"INTERVENTIONS", "LIGNE_DF", "FACTOPT", "FACTDEV"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(EditionLignes, TheLastLineOfALongDocumentMovesUp)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {});
    // One server-side block inserts the 1,200 lines, with number, position and price equal to the
    // counter. The document itself was stored without lines just before.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= 1200) DO BEGIN "
                       "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_DESIGNATION, TYPE_ART, ART_QTE, ART_PU_HT, "
                       "ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP, SERV_PERS, MNT_A_ZERO) "
                       "VALUES ('FA-0001', 'FA', :I, :I, 1, 'Ligne', 'Services', 1, :I, :I, :I, :I, 'A', 0, '03', 0, 'F', 'F'); "
                       "I = :I + 1; END END"));
    ouvrir(QStringLiteral("FA-0001"), QStringLiteral("FA"));
    lignes().Last();
    md->DeplacerLigne(-1);
    // The last three of the 1,200 lines: 1198 has not moved, and the prices 1199 and 1200 have
    // changed places under numbers that still follow one another.
    const QStringList fin = ordre().mid(1197);
    EXPECT_EQ(fin, (QStringList{"1198/1198:1198", "1199/1199:1200", "1200/1200:1199"}));
}

TEST_F(EditionLignes, ADeletedLineTakesItsInterventionsAndTheOthersCloseTheGap)
{
    facture(4);
    // Whatever intervention is current, those of the deleted line go.
    interventions().Last();
    allerA(2);
    md->SupprimerLigne();
    EXPECT_EQ(ordre(), (QStringList{"1/1:1", "2/2:3", "3/3:4"}));
    EXPECT_EQ(rattachements(), (QStringList{"I1>1", "I3>2", "I4>3"}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(EditionLignes, TheDefaultDepositFollowsADeletionToTheLastLine)
{
    ParamGeneraux->SetPourcAcompte(30);
    // The stored deposit is the default one: 30 % of a single line of 100 is 30. Once that line is
    // deleted the total is 0, and the deposit has to come down to 0 even though no line is left to
    // start the calculation.
    document(QStringLiteral("DV-0001"), QStringLiteral("DV"), {{1, 100, 100}}, {{QStringLiteral("DF_ACOMPTE"), 30.0}});
    ouvrir(QStringLiteral("DV-0001"), QStringLiteral("DV"));
    md->SupprimerLigne();
    EXPECT_TRUE(lignes().IsEmpty());
    EXPECT_EQ(cents(md->TblFactures.FieldByName(QStringLiteral("DF_ACOMPTE")).AsFloat()), 0);
}

TEST_F(EditionLignes, ADuplicateCopiesTheLineButNotItsInterventions)
{
    nouveauDocument(QStringLiteral("FA"));
    // With no line there is nothing to copy: the method returns false and says why. The document
    // is then cancelled so that the next one can be opened.
    EXPECT_FALSE(md->DupliquerLigne());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez avoir une ligne présente pour pouvoir la dupliquer")});
    md->TblFactures.Cancel();

    facture(2);
    allerA(1);
    ASSERT_TRUE(md->DupliquerLigne());
    // The copy is still being inserted, as a line waiting for its dialog would be. It takes the
    // next free number, 3, and not the 1 of its model. The two interventions stay with their own
    // lines, and cancelling the insertion is enough to undo the copy.
    EXPECT_EQ(lignes().State(), dsInsert);
    EXPECT_EQ(lignes().FieldByName(QStringLiteral("ART_PU_HT")).AsFloat(), 1.0);
    EXPECT_EQ(lignes().FieldByName(QStringLiteral("SERV_PERS")).AsString(), QStringLiteral("T"));
    EXPECT_EQ(lignes().FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 3);
    EXPECT_EQ(interventions().RecordCount(), 2);
    // The dialog cancelled: the list as it was.
    lignes().Cancel();
    EXPECT_EQ(ordre(), (QStringList{"1/1:1", "2/2:2"}));
}

} // namespace
