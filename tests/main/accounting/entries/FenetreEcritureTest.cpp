// The journal-entry window: its lines shown, added, removed and reset, the closing-entry presets,
// the save that writes the entry in one transaction and posts it, and a stored entry shown.
#include "EcrituresFixture.h"

#include "FSelection.h"
#include "ModalDriver.h"
#include "SaisieEcriture.h"
#include "UClassesParam.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using FenetreEcriture = EcrituresFixture;

// The lines whose controls are shown.
QList<int> lignesVisibles(const TFrmEcritureJournal& Fenetre)
{
    // A widget counts as visible only if its window is shown too, so the list is empty once the
    // window is closed. The account list of a line stands for its whole row of controls.
    QList<int> visibles;
    for (int n = 1; n <= NbLignesEcriture; ++n)
        if (Fenetre.Lignes[n - 1].CbxCategorie->isVisible())
            visibles.append(n);
    return visibles;
}

// Goes to both limits on the line count. At two lines a removal is refused, and at fourteen an
// addition is, with one error and no change in the number of lines.
TEST_F(FenetreEcriture, ANewEntryShowsTwoLinesAndKeepsBetweenTwoAndFourteen)
{
    ouvrir();
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2}));
    // Opening the window is enough to put the header in insertion, with its year and its F mark
    // already filled in, before anything is typed.
    EXPECT_EQ(md->TblEcritureJournal.State(), dsInsert);
    EXPECT_EQ(md->Entete("ID_EXERCICE").AsInteger(), 1);
    EXPECT_EQ(md->Entete("CONTREPASSEE").AsString(), QStringLiteral("F"));
    ClickButton(fenetre.get(), QStringLiteral("BtnDeleteLigne"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous ne pouvez pas supprimer les 2ières lignes")});
    // Twelve additions to the first two lines reach the maximum of fourteen without an error.
    for (int i = 0; i < 12; ++i)
        ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    EXPECT_EQ(lignesVisibles(*fenetre).size(), 14);
    // The field CONTROLE_DATA_ holds T for a line in use and F for one out of use. The tests below
    // rely on it to tell an emptied line from a removed one.
    EXPECT_EQ(ligne("CONTROLE_DATA_", 14).AsString(), QStringLiteral("T"));
    messages.clear();
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le maximum de lignes (14) est atteint, vous ne pouvez pas ajouter de ligne supplémentaire")});
    EXPECT_EQ(fenetre->NbLignes(), 14);
}

TEST_F(FenetreEcriture, SupprimerLigneEmptiesTheLastLineAndItsVatLine)
{
    ouvrir();
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    saisir(3, Fournitures, QStringLiteral("100"), {}, Achat20);
    ASSERT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("20,00"));
    ClickButton(fenetre.get(), QStringLiteral("BtnDeleteLigne"));
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2}));
    EXPECT_EQ(ligne("CONTROLE_DATA_", 3).AsString(), QStringLiteral("F"));
    EXPECT_TRUE(ligne("CATEGORIE_", 3).AsString().isEmpty());
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("0,00"));
    // The line is added back to show that it was emptied and not merely hidden: its debit is 0,00
    // and not the former 100.
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    EXPECT_EQ(fenetre->Lignes[2].EdMntDebit->text(), QStringLiteral("0,00"));
}

// The lines below the one removed move up one place with all their fields, and their VAT lines are
// renumbered with them. The place left free at the end is emptied and goes out of use.
TEST_F(FenetreEcriture, RemovingLineTwoOfFiveMovesTheNextLinesUpWithTheirVatLines)
{
    ouvrir();
    for (int i = 0; i < 3; ++i)
        ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    // The five lines differ in description and amount so that each can be recognised after the
    // move. They do not balance, which is no matter as the entry is never saved.
    saisir(1, Banque, {}, QStringLiteral("1"), {}, QStringLiteral("L1"));
    saisir(2, Fournitures, QStringLiteral("10"), {}, Achat20, QStringLiteral("L2"));
    saisir(3, Fournitures, QStringLiteral("30"), {}, Achat55, QStringLiteral("L3"));
    saisir(4, Banque, {}, QStringLiteral("40"), {}, QStringLiteral("L4"));
    saisir(5, Fournitures, {}, QStringLiteral("50"), Vente20, QStringLiteral("L5"));
    // The due date and the payment mode are set on the last line, which moves from 5 to 4, to
    // check that these columns move as well.
    TypeText(fenetre->Lignes[4].EdDateEcheance, QStringLiteral("15/04/2025"), AfterTyping::Leave);
    ChooseText(fenetre->Lignes[4].EdModePai, QStringLiteral("CHQ"));

    ClickButton(fenetre.get(), QStringLiteral("BtnSupprimerLigne2"));

    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(fenetre->NbLignes(), 4);
    const QString descriptions[] = {QStringLiteral("L1"), QStringLiteral("L3"), QStringLiteral("L4"), QStringLiteral("L5")};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(fenetre->Lignes[n - 1].EdDescription->text(), descriptions[n - 1]) << n;
    EXPECT_EQ(ligne("MNT_DEBIT_", 2).AsFloat(), 30);
    // The code in the field carries the side of the label chosen, a for purchases and v for sales.
    // Both the type and the side must survive the move.
    EXPECT_EQ(ligne("DF_TYPE_TVA_", 2).AsString(), QStringLiteral("01a"));
    EXPECT_EQ(ligne("MNT_CREDIT_", 4).AsFloat(), 50);
    EXPECT_EQ(ligne("DF_TYPE_TVA_", 4).AsString(), QStringLiteral("03v"));
    EXPECT_EQ(fenetre->Lignes[3].EdDateEcheance->text(), QStringLiteral("15/04/2025"));
    EXPECT_EQ(ligne("MODE_PAI_", 4).AsString(), QStringLiteral("CHQ"));
    EXPECT_EQ(ligneTVA(2).Debit, 165);
    EXPECT_EQ(ligneTVA(4).Credit, 1000);
    EXPECT_EQ(ligneTVA(4).Compte, QStringLiteral("4457110000"));
    EXPECT_TRUE(ligneTVA(3).Compte.isEmpty());
    EXPECT_TRUE(ligneTVA(5).Compte.isEmpty());
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 2);
    EXPECT_EQ(ligne("CONTROLE_DATA_", 5).AsString(), QStringLiteral("F"));
    EXPECT_TRUE(ligne("DESCRIPTION_", 5).AsString().isEmpty());
    EXPECT_TRUE(ligne("DATE_ECHEANCE_", 5).IsNull());
    // The removed line takes its 2,00 of VAT with it: the debit VAT goes from 3,65 to 1,65, and
    // the credit VAT stays at 10,00.
    EXPECT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("1,65"));
    EXPECT_EQ(total("LblSsTotCreditTVA"), QStringLiteral("10,00"));

    // The fifth line comes back into use empty, without the description L5 it showed before the
    // move.
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    EXPECT_EQ(lignesVisibles(*fenetre).size(), 5);
    EXPECT_TRUE(fenetre->Lignes[4].EdDescription->text().isEmpty());
}

TEST_F(FenetreEcriture, RemovingLineOneOfTwoKeepsTwoLinesInUse)
{
    ouvrir();
    saisir(1, Banque, {}, QStringLiteral("1"), {}, QStringLiteral("L1"));
    saisir(2, Fournitures, QStringLiteral("10"), {}, Achat20, QStringLiteral("L2"));
    ClickButton(fenetre.get(), QStringLiteral("BtnSupprimerLigne1"));
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2}));
    EXPECT_EQ(fenetre->Lignes[0].EdDescription->text(), QStringLiteral("L2"));
    // 20 % of 10 is 2.00, so 200 cents, now found under number 1.
    EXPECT_EQ(ligneTVA(1).Debit, 200);
    EXPECT_EQ(ligne("CONTROLE_DATA_", 2).AsString(), QStringLiteral("T"));
    EXPECT_TRUE(ligne("DESCRIPTION_", 2).AsString().isEmpty());
}

TEST_F(FenetreEcriture, RemovingLineFourteenEmptiesItAloneWithItsVatLine)
{
    ouvrir();
    for (int i = 0; i < 12; ++i)
        ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    saisir(13, Banque, {}, QStringLiteral("10"), {}, QStringLiteral("L13"));
    saisir(14, Fournitures, QStringLiteral("10"), {}, Achat20, QStringLiteral("L14"));
    // The due date and payment mode are filled in so that the checks below can show them cleared
    // with the rest of the line.
    TypeText(fenetre->Lignes[13].EdDateEcheance, QStringLiteral("15/04/2025"), AfterTyping::Leave);
    ChooseText(fenetre->Lignes[13].EdModePai, QStringLiteral("CHQ"));
    ClickButton(fenetre.get(), QStringLiteral("BtnSupprimerLigne14"));
    EXPECT_EQ(lignesVisibles(*fenetre).size(), 13);
    EXPECT_EQ(ligne("DESCRIPTION_", 13).AsString(), QStringLiteral("L13"));
    EXPECT_EQ(ligne("CONTROLE_DATA_", 14).AsString(), QStringLiteral("F"));
    EXPECT_TRUE(ligne("DATE_ECHEANCE_", 14).IsNull());
    EXPECT_TRUE(ligne("MODE_PAI_", 14).AsString().isEmpty());
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("0,00"));
}

TEST_F(FenetreEcriture, RemiseAZeroLeavesTwoEmptyLinesAndZeroTotals)
{
    ouvrir();
    for (int i = 0; i < 3; ++i)
        ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    // The five lines make debits of 50 and VAT of 10 before the reset, so the debit totals are not
    // already zero.
    for (int n = 1; n <= 5; ++n)
        saisir(n, Fournitures, QStringLiteral("10"), {}, Achat20);
    ClickButton(fenetre.get(), QStringLiteral("BtnRAZ"));
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2}));
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    for (const char* label : {"LblSsTotDebit", "LblSsTotCredit", "LblSsTotDebitTVA", "LblSsTotCreditTVA", "LblMntTotalDebit", "LblMntTotalCredit"})
        EXPECT_EQ(total(label), QStringLiteral("0,00")) << label;
    EXPECT_TRUE(fenetre->Lignes[0].EdDescription->text().isEmpty());
    // The next line added is the third, which shows that the count of lines went back to two along
    // with the display.
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2, 3}));
}

TEST_F(FenetreEcriture, TheClosingPresetsDateTheEntryOnTheYearsLastDay)
{
    // Presets 2, 3 and 4 set no journal and leave the choice to the user, while 0, 1 and 5 set OD.
    // The six cases share one module, so preset 2 also checks that the OD of preset 1 does not
    // remain.
    const struct {
        int Type;
        const char* Journal;
        const char* Reference;
    } cas[] = {
        {0, "OD", "Saisie écriture inventaire"},
        {1, "OD", "Saisie écriture amortissement"},
        {2, "", "Comptabilisation facture fournisseur non parvenues"},
        {3, "", "Comptabilisation factures non envoyées"},
        {4, "", "Comptabilisation charges constatées d'avance"},
        {5, "OD", "Comptabilisation produits constatés d'avance"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Type);
        ouvrir(true, c.Type);
        EXPECT_EQ(fenetre->EdDateJournal->text(), QStringLiteral("31/12/2025"));
        EXPECT_EQ(md->Entete("JOURNAL").AsString(), QString::fromUtf8(c.Journal));
        EXPECT_EQ(fenetre->EdReference->text(), QString::fromUtf8(c.Reference));
        // The piece number is left to the user in the six presets, so a preset entry cannot be
        // saved as it opens.
        EXPECT_TRUE(fenetre->EdNumPiece->text().isEmpty());
        EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    }
}

TEST_F(FenetreEcriture, APresetWithoutJournalIsRefusedUntilOneIsChosen)
{
    ouvrir(true, 2);
    // The preset leaves the piece number empty. It is typed here so that the journal is the only
    // required header field still missing.
    TypeText(fenetre->EdNumPiece, QStringLiteral("FNP"), AfterTyping::Leave);
    saisir(1, Fournitures, QStringLiteral("100"));
    saisir(2, Banque, {}, QStringLiteral("100"));
    ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>JOURNAL</B>\" est obligatoire")});
    ChooseText(fenetre->EdJournal, QStringLiteral("Opérations diverses"));
    // The same window is saved again once the journal is chosen. The lines and the date of the
    // preset, 31/12/2025, are written without being typed again.
    ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL WHERE DATE_PIECE = '2025-12-31' AND JOURNAL = 'OD'")), 1);
}

// Follows one entry from the window to its four destinations: the header row, the two lines, the
// VAT line and the posted rows.
TEST_F(FenetreEcriture, ASavedEntryIsWrittenWholeAndPostedOnce)
{
    ouvrir();
    entete();
    saisir(1, Fournitures, QStringLiteral("100"), {}, Achat20);
    saisir(2, Banque, {}, QStringLiteral("120"), {}, QStringLiteral("Paiement"));
    TypeText(fenetre->Lignes[1].EdDateEcheance, QStringLiteral("20/03/2025"), AfterTyping::Leave);
    ChooseText(fenetre->Lignes[1].EdModePai, QStringLiteral("CHQ"));
    // The identifier is read before the save, while the header is still the current record, and
    // serves as the key of the queries below.
    const int id = md->Entete("ID").AsInteger();
    ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));

    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre écriture a été enregistrée")});
    EXPECT_FALSE(fenetre->isVisible());
    const ParametresSql cle{{QStringLiteral("ID"), id}};
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = 1 AND ID = :ID AND NUM_PIECE = 'P-17' "
                                    "AND REFERENCE = 'Facture papeterie' AND JOURNAL = 'OD' AND DATE_PIECE = '2025-03-10' AND CONTREPASSEE = 'F'"),
                  cle),
        1);
    // The due date was not typed on this line, so it takes the date of the entry. The code is
    // stored as 03, without the letter for its side.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE ID = :ID AND ORDER_ID = 1 AND COMPTE = '6064000000' "
                                    "AND DEBIT = 100 AND CREDIT = 0 AND DF_TYPE_TVA = '03' AND DATE_ECHEANCE = '2025-03-10' "
                                    "AND REFERENCE = 'Achat de papier'"),
                  cle),
        1);
    // A line without a VAT code is stored with an empty text and not with NULL, which this
    // comparison would not match.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE ID = :ID AND ORDER_ID = 2 AND COMPTE = '5121000000' "
                                    "AND CREDIT = 120 AND DATE_ECHEANCE = '2025-03-20' AND MODE_PAI = 'CHQ' AND DF_TYPE_TVA = ''"),
                  cle),
        1);
    // The VAT row carries the order number of the line it belongs to.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL_TVA WHERE ID = :ID AND ORDER_ID = 1 AND COMPTE = '4456610000' "
                                    "AND DEBIT = 20 AND CREDIT = 0"),
                  cle),
        1);
    // Posted: one accounting entry, balanced, and every row marked as posted.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_ECRITURE_ECR_COMPTA WHERE ID_EXERCICE = 1 AND ID = :ID"), cle), 1);
    // The distinct count of identifiers shows that the posted rows form a single accounting entry.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT T.ID) FROM TRANSFERT_COMPTA T JOIN LIEN_ECRITURE_ECR_COMPTA L "
                                    "ON L.ID_EXERCICE = T.ID_EXERCICE AND L.ID_COMPTA = T.ID WHERE L.ID = :ID"),
                  cle),
        1);
    // The sum is turned into cents because compte() reads a whole number: 100 plus 20 of VAT gives
    // 12000. The credit side is not summed here.
    EXPECT_EQ(compte(QStringLiteral("SELECT CAST(SUM(T.MONTANT_DEBIT) * 100 AS INTEGER) FROM TRANSFERT_COMPTA T JOIN LIEN_ECRITURE_ECR_COMPTA L "
                                    "ON L.ID_EXERCICE = T.ID_EXERCICE AND L.ID_COMPTA = T.ID WHERE L.ID = :ID"),
                  cle),
        12000);
    // These counts cover the whole tables, which hold only this entry's rows.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE TRANSFERT_COMPTA <> 'T'")), 0);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL_TVA WHERE TRANSFERT_COMPTA <> 'T'")), 0);
}

TEST_F(FenetreEcriture, ThePostedVatBaseIsSignedAsTheOperation)
{
    // A purchase and a sale are positive, the same on the other side (a credit note) negative.
    struct Cas {
        const char* Piece;
        bool Debit;
        const QString& Code;
        qint64 Base; // cents
    };
    // The side that is normal for the code gives a plus, debit for a purchase and credit for a
    // sale. The opposite side gives a minus, so a purchase credited with 100 has a base of -10000
    // cents.
    const Cas cas[] = {
        {"ACH-1", true, Achat20, 10000},
        {"ACH-AV", false, Achat20, -10000},
        {"VTE-1", false, Vente20, 10000},
        {"VTE-AV", true, Vente20, -10000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Piece);
        ouvrir();
        entete(QStringLiteral("10/03/2025"), QLatin1String(c.Piece));
        const QString cent = QStringLiteral("100");
        const QString tvaComprise = QStringLiteral("120");
        saisir(1, Fournitures, c.Debit ? cent : QString(), c.Debit ? QString() : cent, c.Code);
        // The bank line balances the entry on the opposite side with the VAT included, 100 + 20 =
        // 120.
        saisir(2, Banque, c.Debit ? QString() : tvaComprise, c.Debit ? tvaComprise : QString(), {}, QStringLiteral("Paiement"));
        ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        // The piece number differs in each case, so the query sees only the entry just saved. The
        // sum keeps to the rows that have a base, and is rounded to whole cents before the
        // conversion.
        EXPECT_EQ(compte(QStringLiteral("SELECT CAST(ROUND(SUM(BASE_HT) * 100) AS INTEGER) FROM TRANSFERT_COMPTA WHERE DF_NUM = :P "
                                        "AND BASE_HT IS NOT NULL"),
                      {{QStringLiteral("P"), QLatin1String(c.Piece)}}),
            c.Base);
        // The window and the messages are dropped before the next case, whose first check expects
        // no error at all.
        fenetre.reset();
        messages.clear();
    }
}

// Makes the database refuse the VAT row and checks that nothing of the entry remains, neither
// header, lines nor posting. The same window must then be able to save the same entry.
TEST_F(FenetreEcriture, AFailedWriteWritesNothingAndTheEntryCanBeSavedAgain)
{
    // The exception is created first because the trigger names it.
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_ECRITURE 'Ecriture refusée'"));
    sql(QStringLiteral("CREATE TRIGGER T_TEST_ECRITURE FOR ECRITURES_DETAIL_TVA BEFORE INSERT AS BEGIN EXCEPTION E_TEST_ECRITURE; END"));
    ouvrir();
    entete();
    // The VAT code matters here: without a VAT line nothing would be inserted into the table that
    // has the trigger, and the save would succeed.
    saisir(1, Fournitures, QStringLiteral("100"), {}, Achat20);
    saisir(2, Banque, {}, QStringLiteral("120"));
    ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_TRUE(fenetre->isVisible());
    // A row left in one of these tables would mean that part of the entry had been committed apart
    // from the rest.
    for (const char* table : {"ECRITURE_JOURNAL", "ECRITURES_DETAIL", "ECRITURES_DETAIL_TVA", "TRANSFERT_COMPTA"})
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;

    sql(QStringLiteral("DROP TRIGGER T_TEST_ECRITURE"));
    messages.clear();
    // Nothing is typed again, so the failed save must have kept the header, the two lines and the
    // VAT line in the module. The counts below would be higher if the first attempt had left rows.
    ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre écriture a été enregistrée")});
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL")), 2);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL_TVA")), 1);
}

// Loads an entry written straight into the tables and checks what the window makes of it: a gap in
// the line numbers, stored codes without their side, and controls that can no longer be used.
TEST_F(FenetreEcriture, AStoredEntryIsShownReadOnly)
{
    inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 7}, {QStringLiteral("NUM_PIECE"), QStringLiteral("P-7")},
            {QStringLiteral("REFERENCE"), QStringLiteral("Vente comptoir")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
            {QStringLiteral("DATE_PIECE"), QDate(2025, 5, 2).startOfDay()}, {QStringLiteral("CONTREPASSEE"), QStringLiteral("F")}});
    // Writes one stored line. Its description goes into the REFERENCE column, and the code is the
    // bare type, with no letter for the side.
    const auto detail = [this](int Ordre, const char* Compte, double Debit, double Credit, const char* Code) {
        inserer(QStringLiteral("ECRITURES_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 7}, {QStringLiteral("ORDER_ID"), Ordre},
                {QStringLiteral("COMPTE"), QLatin1String(Compte)}, {QStringLiteral("REFERENCE"), QStringLiteral("Ligne %1").arg(Ordre)},
                {QStringLiteral("DEBIT"), Debit}, {QStringLiteral("CREDIT"), Credit}, {QStringLiteral("DF_TYPE_TVA"), QLatin1String(Code)},
                {QStringLiteral("DATE_ECHEANCE"), QDate(2025, 5, 2).startOfDay()}});
    };
    const auto tva = [this](int Ordre, const char* Compte, double Debit, double Credit) {
        inserer(QStringLiteral("ECRITURES_DETAIL_TVA"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 7}, {QStringLiteral("ORDER_ID"), Ordre},
                {QStringLiteral("COMPTE"), QLatin1String(Compte)}, {QStringLiteral("DEBIT"), Debit}, {QStringLiteral("CREDIT"), Credit}});
    };
    detail(1, "5121000000", 240, 0, "");
    detail(3, "4110000000", 0, 100, "03");
    detail(4, "6064000000", 0, 100, "03");
    detail(5, "6064000000", 0, 0, "03");
    tva(3, "4457110000", 0, 20);
    tva(4, "4456610000", 0, 20);
    md->TblEcritureJournal.Open();
    // The window opened with false shows the current header, so the cursor must be on the entry
    // first.
    ASSERT_TRUE(md->TblEcritureJournal.Locate(QStringLiteral("ID"), 7));

    ouvrir(false);
    EXPECT_EQ(fenetre->EdNumPiece->text(), QStringLiteral("P-7"));
    EXPECT_EQ(fenetre->EdDateJournal->text(), QStringLiteral("02/05/2025"));
    EXPECT_EQ(lignesVisibles(*fenetre), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fenetre->Lignes[0].CbxCategorie->currentText(), QStringLiteral("Banque"));
    EXPECT_EQ(fenetre->Lignes[2].CbxCategorie->currentText(), QStringLiteral("Clients"));
    EXPECT_EQ(ligne("DF_TYPE_TVA_", 3).AsString(), QStringLiteral("03v"));
    EXPECT_EQ(ligne("DF_TYPE_TVA_", 4).AsString(), QStringLiteral("03a"));
    EXPECT_TRUE(ligne("DF_TYPE_TVA_", 5).AsString().isEmpty());
    EXPECT_TRUE(ligne("DESCRIPTION_", 2).AsString().isEmpty());
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("240,00"));
    // The credits are 100 + 100 on the lines and 20 + 20 of VAT, which equal the debit of 240.
    EXPECT_EQ(total("LblMntTotalCredit"), QStringLiteral("240,00"));
    // Goes through all the widgets below the window, hidden lines included. The text inputs, lists
    // and buttons must be disabled, with the close button as the only exception.
    for (QWidget* controle : fenetre->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(controle) || qobject_cast<QComboBox*>(controle) || qobject_cast<QPushButton*>(controle)) {
            EXPECT_EQ(controle->isEnabled(), controle == fenetre->BtnFermer) << controle->objectName().toStdString();
        }
    }
    ClickButton(fenetre.get(), QStringLiteral("BtnFermer"));
    EXPECT_FALSE(fenetre->isVisible());
    // Closing the window must leave the module on the entry that was shown.
    EXPECT_EQ(md->TblEcritureJournal.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
}

TEST_F(FenetreEcriture, TheReferenceIsCopiedIntoTheDescriptionThatHasTheFocus)
{
    ouvrir();
    TypeText(fenetre->EdReference, QStringLiteral("Facture 2025-44"), AfterTyping::Leave);
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    fenetre->Lignes[2].EdDescription->setFocus();
    // The action is triggered directly, without its menu, so the description keeps the focus that
    // tells the action where to copy.
    fenetre->Recopierlarfrencedelapice1->trigger();
    EXPECT_EQ(ligne("DESCRIPTION_", 3).AsString(), QStringLiteral("Facture 2025-44"));
    EXPECT_EQ(fenetre->Lignes[2].EdDescription->text(), QStringLiteral("Facture 2025-44"));
    EXPECT_TRUE(ligne("DESCRIPTION_", 1).AsString().isEmpty());
    EXPECT_TRUE(ligne("DESCRIPTION_", 2).AsString().isEmpty());
}

TEST_F(FenetreEcriture, AnnulerAsksWhenTheSettingSaysSoAndEscapeNever)
{
    // The fixture turned this question off, and it is turned on again before the window opens.
    ParamGeneraux->SetConfAnnulation(true);
    ouvrir();
    // The answer is no, given in advance of the click that brings up the question. The window must
    // then stay open.
    messages.answer(false);
    ClickButton(fenetre.get(), QStringLiteral("BtnAnnuler"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous l'annulation  de cette saisie ?")});
    EXPECT_TRUE(fenetre->isVisible());
    // The first question is removed from the record, so an empty list after Escape proves that the
    // key closed the window without asking, although the setting is still on.
    messages.clear();
    PressKey(fenetre.get(), Qt::Key_Escape);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")), 0);
}

TEST_F(FenetreEcriture, TheInputsTakeWhatTheirColumnsHold)
{
    ouvrir();
    // Fourteen letters are typed and the first ten are kept: the input cuts the rest off without
    // refusing the whole text.
    TypeText(fenetre->EdNumPiece, QStringLiteral("ABCDEFGHIJKLMN"), AfterTyping::Leave);
    EXPECT_EQ(md->Entete("NUM_PIECE").AsString(), QStringLiteral("ABCDEFGHIJ"));
    // Sixty characters must pass whole into both the reference and the line description.
    const QString longue(60, QLatin1Char('r'));
    TypeText(fenetre->EdReference, longue, AfterTyping::Leave);
    TypeText(fenetre->Lignes[0].EdDescription, longue, AfterTyping::Leave);
    EXPECT_EQ(md->Entete("REFERENCE").AsString(), longue);
    EXPECT_EQ(ligne("DESCRIPTION_", 1).AsString(), longue);
}

TEST_F(FenetreEcriture, EachEntryDrawsAnIdentifierOfItsOwn)
{
    ouvrir();
    const int premiere = md->Entete("ID").AsInteger();
    // The second entry opens on the same module without the first having been saved. Its
    // identifier must still be a new one.
    ouvrir(true, 0);
    const int preset = md->Entete("ID").AsInteger();
    EXPECT_NE(premiere, preset);
    // Two draws in a row differ although no entry is written between them, so the number cannot
    // come from the stored entries alone.
    EXPECT_NE(md->IdEcriture(1), md->IdEcriture(1));
    // Past the highest entry of the year, whatever wrote it.
    sql(QStringLiteral("INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID) VALUES (1, 5000)"));
    // The row with 5000 was inserted without drawing a number. The next draw must go beyond it, or
    // the new entry could meet an identifier already used.
    EXPECT_GT(md->IdEcriture(1), 5000);
}

TEST_F(FenetreEcriture, TheMenuOpensANewEntryInItsOwnModule)
{
    // The handler is set before the call below, which returns only when the modal window has
    // closed. Its parameter hides the fixture's window, which this test never opens.
    OnNextModal(QStringLiteral("FrmEcritureJournal"), [this](QWidget* fenetre) {
        // The cast is not checked at run time: it relies on the window of that name being a
        // TFrmEcritureJournal.
        auto* saisie = static_cast<TFrmEcritureJournal*>(fenetre);
        EXPECT_EQ(saisie->EdDateJournal->text(), QStringLiteral("31/12/2025"));
        EXPECT_EQ(saisie->EdReference->text(), QStringLiteral("Comptabilisation produits constatés d'avance"));
        // The entry opened from the menu works on a module other than the fixture's, so the two
        // cannot disturb each other's current entry.
        EXPECT_NE(MdEcriture, md.get());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    // The second argument is the preset, here 5, whose date and reference are the ones checked in
    // the handler.
    SaisirEcritureJournal(nullptr, 5);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")), 0);
}

TEST_F(FenetreEcriture, AnInvalidDueDateIsRefusedWhereItIsTyped)
{
    ouvrir();
    // Neither the day 32 nor the month 13 exists. The error must come as soon as the input is
    // left, with no save attempted.
    TypeText(fenetre->Lignes[0].EdDateEcheance, QStringLiteral("32/13/2025"), AfterTyping::Leave);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie")});
    // The refused text leaves the field empty rather than set to a nearby valid date.
    EXPECT_TRUE(ligne("DATE_ECHEANCE_", 1).IsNull());
}

} // namespace
