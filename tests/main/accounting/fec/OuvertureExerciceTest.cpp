// A year of sales, receipts, expenses and a manual entry, posted by their procedures and closed by
// the closing run: the next year opens with one entry of journal AN holding the closed year's
// balance-sheet accounts, and its FEC starts with that entry and passes the administration's checks.
#include "DeclarationModule.h"
#include "EcritureFEC.h"
#include "FECFixture.h"
#include "Horloge.h"
#include "MCloture.h"

namespace {

// Stores business documents and has the database's own procedures turn them into accounting lines,
// unlike FECFixture::vente, which writes finished lines. Year 1 is 2025 and year 2 is 2026. A test
// posts with the helpers, closes through TMdCloture, validates the new year's lines, writes the
// FEC and compares it with balances read by lignesLues.
struct OuvertureExercice : FECFixture {
    void lignesDeDepart() override { sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA) VALUES (1, 'D', 'F')")); }
    void SetUp() override
    {
        FECFixture::SetUp();
        // Makes Aujourdhui() 10 February 2026, the validation date the opening lines are later
        // checked for.
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 2, 10), QTime(9, 0)); };
        Entreprise->SetAssujettiTVA(true);
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2026, 1, 1).startOfDay()},
                {QStringLiteral("DT_FIN_EX"), QDate(2026, 12, 31).startOfDay()}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")},
                {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    }
    void TearDown() override
    {
        // The clock is global and would keep its fixed date for the tests that run after this one.
        HorlogeProgramme = nullptr;
        FECFixture::TearDown();
    }

    // The text of the failure of a posting, empty when it posted.
    QString poster(const QString& Appel)
    {
        // The exception becomes text so that the helpers can compare it with an empty string, and
        // a failed posting shows the database's message in the test's output.
        try {
            sql(Appel);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // A validated service of 20 % VAT sold to Dupont, posted.
    void vendre(const QString& Num, const QDate& Date, double HT)
    {
        // The totals follow the single line stored below: HT 1000 gives VAT 200 and 1200 in all.
        // TRANSFERT_COMPTA is F, as the document has not been posted when it is stored.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), Date},
                {QStringLiteral("CLI_CODE"), QStringLiteral("C00012")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont")},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_MONTANT"), HT},
                {QStringLiteral("DF_MONTANT_TVA"), HT * 0.2}, {QStringLiteral("DF_MONTANT_TTC"), HT * 1.2},
                {QStringLiteral("DF_DATE_ECHEANCE"), Date}});
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), HT},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("CODE_COMPTA"), QStringLiteral("7060300000")}});
        ASSERT_EQ(poster(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'C00012', '%1', 'FA', 0, 0, 'F')").arg(Num)), QString());
    }
    void encaisser(int Id, const QString& Num, const QDate& Date, double Montant)
    {
        // A cheque received from Dupont for invoice Num. The procedure is the one that posts the
        // sale, here called with the receipt's Id and with 1 and 'T' as last arguments, so Id must
        // match in the row and in the call.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("C00012")},
                {QStringLiteral("RC_MONTANT"), Montant}, {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), Date},
                {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("DF_NUM"), Num},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        ASSERT_EQ(
            poster(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'C00012', '%1', 'FA', %2, 1, 'T')").arg(Num).arg(Id)), QString());
    }
    // Supplies of HT and their VAT bought from Martin & fils, paid by cheque, posted.
    void acheter(int Exercice, int Id, const QDate& Date, double HT)
    {
        // The purchase has one detail line whose VAT is fully recoverable: HT 300 gives 60 of VAT
        // and 360 paid. The reference F-1, made from Id, is the piece the FEC shows later.
        // Exercice says which year is posted, so Date must lie in that year.
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_REF"), QStringLiteral("F-%1").arg(Id)}, {QStringLiteral("AC_FOU_CODE"), QStringLiteral("F00003")},
                {QStringLiteral("AC_NATURE"), QStringLiteral("Fournitures")}, {QStringLiteral("AC_MONTANT"), HT * 1.2},
                {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("AC_DATE"), Date},
                {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")}});
        inserer(QStringLiteral("ACHAT_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("COMPTE"), QStringLiteral("6064000000")}, {QStringLiteral("MONTANT_HT"), HT},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MONTANT_TVA"), HT * 0.2},
                {QStringLiteral("MONTANT_TTC"), HT * 1.2}, {QStringLiteral("RECUP_TVA"), QStringLiteral("T")},
                {QStringLiteral("TAUX_RECUP_TVA"), 100.0}});
        ASSERT_EQ(poster(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE(%1, %2, 1)").arg(Exercice).arg(Id)), QString());
    }
    // Fixed assets bought on the bank account, as the journal-entry window stores it, posted.
    void immobiliser(const QDate& Date, double Montant)
    {
        inserer(QStringLiteral("ECRITURE_JOURNAL"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("NUM_PIECE"), QStringLiteral("E-1")},
                {QStringLiteral("REFERENCE"), QStringLiteral("Ordinateur")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
                {QStringLiteral("DATE_PIECE"), Date}});
        // Two lines of the same amount, one debit and one credit, keep the entry balanced. Its ID
        // is fixed at 1, so a second call in a test would store the same entry again.
        for (const auto& [ordre, compte, debit, credit] : {std::tuple{1, "2183000000", Montant, 0.0}, std::tuple{2, "5121000000", 0.0, Montant}})
            inserer(QStringLiteral("ECRITURES_DETAIL"),
                {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), ordre},
                    {QStringLiteral("COMPTE"), QString::fromLatin1(compte)}, {QStringLiteral("REFERENCE"), QStringLiteral("Ordinateur")},
                    {QStringLiteral("DEBIT"), debit}, {QStringLiteral("CREDIT"), credit}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        ASSERT_EQ(poster(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(1)")), QString());
    }

    // The FEC of a whole calendar year, with the company's SIREN, into the test's folder.
    TParametresFEC parametres(int Annee)
    {
        TParametresFEC p;
        p.Siren = QStringLiteral("123456789");
        p.Debut = QDate(Annee, 1, 1);
        p.Fin = QDate(Annee, 12, 31);
        p.FormatAuxiliaire = 0;
        p.Dossier = dossier();
        return p;
    }

    // The rows of a select, their columns joined by a blank, amounts to the cent.
    QStringList lignesLues(const QString& Select)
    {
        // The select needs a text in its first column and a number in its second. Two decimals
        // turn amounts into text that compares exactly, such as 5121000000 40.00, where raw
        // doubles could differ in their last digits. No row gives an empty list.
        TSQuery q;
        DeclarerLecture(q, QStringLiteral("Lignes"), Select);
        q.Open();
        QStringList resultat;
        for (q.First(); !q.Eof(); q.Next())
            resultat << q.Fields(0).AsString() + QLatin1Char(' ') + QString::number(q.Fields(1).AsFloat(), 'f', 2);
        return resultat;
    }
};

} // namespace

TEST_F(OuvertureExercice, TheNextYearOpensWithTheClosingBalancesAndItsFECStartsWithThem)
{
    // Dupont is billed 1200 and 300 and pays 1200, so owes 300. The bank takes in 1200 and gives
    // out 360 for the supplies and 800 for the computer, which leaves 40.
    vendre(QStringLiteral("FA-1"), QDate(2025, 3, 10), 1000);
    vendre(QStringLiteral("FA-2"), QDate(2025, 11, 5), 250);
    encaisser(1, QStringLiteral("FA-1"), QDate(2025, 4, 2), 1200);
    acheter(1, 1, QDate(2025, 6, 20), 300);
    immobiliser(QDate(2025, 9, 1), 800);
    // The next year has posted already when the year is closed.
    acheter(2, 1, QDate(2026, 1, 20), 50);
    // Two sales, a receipt, a purchase and a journal entry make one entry each. The purchase of
    // 2026 belongs to year 2 and is not counted.
    ASSERT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1")).toInt(), 5);

    TMdCloture cloture;
    ASSERT_TRUE(cloture.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Aujourdhui()))
        << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();

    // Account by account, the opening entry is what the closed year leaves on classes 1 to 5.
    const QString soldes = QStringLiteral("SELECT CODE_COMPTE, SUM(MONTANT_DEBIT - MONTANT_CREDIT) FROM TRANSFERT_COMPTA WHERE %1 "
                                          "GROUP BY CODE_COMPTE HAVING ABS(SUM(MONTANT_DEBIT - MONTANT_CREDIT)) >= 0.005 ORDER BY CODE_COMPTE");
    // Debit less credit makes a credit balance negative, and accounts below half a cent are left
    // out as settled. Codes compare as text, so from '1' up to but not including '6' takes classes
    // 1 to 5. It is read after the closing, which is what puts the result on 1200000000.
    const QStringList bilan = lignesLues(soldes.arg(QStringLiteral("ID_EXERCICE = 1 AND CODE_COMPTE >= '1' AND CODE_COMPTE < '6'")));
    // The profit of 1250 sold less 300 bought, the computer, what Dupont owes, the VAT and the bank.
    for (const char* solde : {"1200000000 -950.00", "2183000000 800.00", "4110000000 300.00", "4456610000 60.00", "5121000000 40.00"})
        EXPECT_TRUE(bilan.contains(QString::fromLatin1(solde))) << solde << " " << bilan.join(QLatin1Char(',')).toStdString();
    // The AN filter keeps the new year's own purchase out of the comparison. The five balances
    // above add up to 250; the VAT collected on the sales, 200 + 50 in credit, brings the whole
    // back to zero.
    EXPECT_EQ(lignesLues(soldes.arg(QStringLiteral("ID_EXERCICE = 2 AND JOURNAL = 'AN'"))), bilan);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND JOURNAL = 'AN'")).toInt(), 1);
    // Taken with the comparison above, an equal count means one line per account, dated on the
    // first day of the year and validated on the day of the closing.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND JOURNAL = 'AN' AND DATE_PIECE = '2026-01-01' "
                                    "AND VALIDDATE = '2026-02-10'"))
                  .toInt(),
        bilan.size());

    // The January purchase was posted without a validation date, and ValidDate is one of the
    // fields ControleFEC requires.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION('2026-01-01', '2026-12-31', '2026-02-10')"));
    const TParametresFEC p = parametres(2026);
    const TResultatFEC r = TEcritureFEC(base()).Ecrire(p);
    EXPECT_EQ(r.Ecritures, 2);
    const QByteArrayList fichier = lignes(r.CheminTxt);
    // The header, the opening lines and the three lines of the purchase: supplies, VAT and bank.
    ASSERT_EQ(fichier.size(), 1 + bilan.size() + 3);
    for (int i = 1; i <= int(bilan.size()); ++i) {
        const QByteArrayList f = fichier[i].split('\t');
        EXPECT_EQ(f[0] + ' ' + f[2] + ' ' + f[3] + ' ' + f[8], "AN 1 20260101 A-NOUVEAUX") << i;
    }
    EXPECT_TRUE(fichier[1 + bilan.size()].startsWith("60\t")) << fichier[1 + bilan.size()].toStdString();
    EXPECT_EQ(ControleFEC(contenu(r.CheminTxt), '\t', p.Debut, p.Fin), QStringList());
    EXPECT_EQ(ControleFEC(contenu(r.CheminCsv), ';', p.Debut, p.Fin), QStringList());
}

namespace {

// The lines of a FEC file after its header: journal, entry date and piece of each.
QByteArrayList EcrituresFEC(const QByteArrayList& Fichier)
{
    // One item per line, not per entry, so an entry of three lines gives three equal items. The
    // lines come without their CR and need at least nine fields.
    QByteArrayList ecritures;
    for (qsizetype i = 1; i < Fichier.size(); ++i) {
        const QByteArrayList f = Fichier[i].split('\t');
        ecritures << f[0] + ' ' + f[3] + ' ' + f[8];
    }
    return ecritures;
}

} // namespace

TEST_F(OuvertureExercice, AfterTheClosingTheFirstDayOfTheNextYearTakesItsOwnPostingsAndTheirCorrections)
{
    vendre(QStringLiteral("FA-1"), QDate(2025, 3, 10), 1000);
    encaisser(1, QStringLiteral("FA-1"), QDate(2025, 4, 2), 1200);
    TMdCloture cloture;
    ASSERT_TRUE(cloture.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Aujourdhui()))
        << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();

    // The rent of 1 January, posted, then corrected from 500 to 550 and posted again.
    acheter(2, 1, QDate(2026, 1, 1), 500);
    // The source rows are changed in place and posted under the same key, 550 + 110 = 660. A
    // second posting that added to the first would leave 1050 on 6064000000 instead of 550.
    sql(QStringLiteral("UPDATE ACHAT SET AC_MONTANT = 660 WHERE ID_EXERCICE = 2 AND ID = 1"));
    sql(QStringLiteral("UPDATE ACHAT_DETAIL SET MONTANT_HT = 550, MONTANT_TVA = 110, MONTANT_TTC = 660 WHERE ID_EXERCICE = 2 AND ID = 1"));
    EXPECT_EQ(poster(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE(2, 1, 1)")), QString());
    EXPECT_EQ(lignesLues(QStringLiteral("SELECT CODE_COMPTE, SUM(MONTANT_DEBIT - MONTANT_CREDIT) FROM TRANSFERT_COMPTA "
                                        "WHERE ID_EXERCICE = 2 AND JOURNAL = '60' GROUP BY CODE_COMPTE ORDER BY CODE_COMPTE")),
        (QStringList{"4456610000 110.00", "5121000000 -660.00", "6064000000 550.00"}));

    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION('2026-01-01', '2026-12-31', '2026-02-10')"));
    const TParametresFEC p = parametres(2026);
    const TResultatFEC r = TEcritureFEC(base()).Ecrire(p);
    const QByteArrayList ecritures = EcrituresFEC(lignes(r.CheminTxt));
    ASSERT_FALSE(ecritures.isEmpty());
    // The number of opening lines is taken from the file, then as many are cut from its front:
    // they match only if the opening comes first, ahead of a purchase with the same date. What
    // remains is one posting of F-1, three lines, with no trace of the earlier one.
    const qsizetype ouverture = ecritures.count("AN 20260101 A-NOUVEAUX");
    EXPECT_GT(ouverture, 0);
    EXPECT_EQ(ecritures.mid(0, ouverture), QByteArrayList(ouverture, "AN 20260101 A-NOUVEAUX"));
    EXPECT_EQ(ecritures.mid(ouverture), QByteArrayList(3, "60 20260101 F-1"));
    EXPECT_EQ(ControleFEC(contenu(r.CheminTxt), '\t', p.Debut, p.Fin), QStringList());
}

TEST_F(OuvertureExercice, AYearClosesOnlyAfterTheEarlierOnesAndItsOpeningHoldsTheMoneyOfAllYears)
{
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 3}, {QStringLiteral("DT_DEB_EX"), QDate(2027, 1, 1).startOfDay()},
            {QStringLiteral("DT_FIN_EX"), QDate(2027, 12, 31).startOfDay()}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")},
            {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    vendre(QStringLiteral("FA-1"), QDate(2025, 3, 10), 1000);
    encaisser(1, QStringLiteral("FA-1"), QDate(2025, 4, 2), 1200);
    acheter(1, 1, QDate(2025, 6, 20), 300);
    acheter(2, 1, QDate(2026, 5, 4), 100);
    // A closing day after the end of both years, passed by hand because the fixture's clock stands
    // in February 2026.
    const QDate lendemain(2027, 1, 15);
    TMdCloture cloture;

    // 2026 before 2025: refused, nothing written.
    EXPECT_FALSE(cloture.Cloturer(2, QDate(2026, 1, 1), QDate(2026, 12, 31), lendemain));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Une erreur s'est produite lors de la clôture de l'exercice, message : "
                                   "L'exercice précédent doit être clôturé avant celui-ci")});
    // What a closing leaves behind is looked for after the refusal: the closed flag, validation
    // dates and lines in journals RP and AN.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES WHERE EX_CLOTURE = 'T'")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE VALIDDATE IS NOT NULL OR JOURNAL IN ('RP', 'AN')")).toInt(), 0);

    // In their order, both close and 2027 opens with the money of both years.
    messages.clear();
    ASSERT_TRUE(cloture.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), lendemain));
    ASSERT_TRUE(cloture.Cloturer(2, QDate(2026, 1, 1), QDate(2026, 12, 31), lendemain));
    const QString banque = QStringLiteral("SELECT '5121000000', SUM(MONTANT_DEBIT - MONTANT_CREDIT) FROM TRANSFERT_COMPTA "
                                          "WHERE CODE_COMPTE = '5121000000' AND %1");
    // Opening lines repeat money already counted: 2026 opens with 1200 - 360 = 840, so AN is left
    // out of the sum. The movements alone give 1200 - 360 - 120 = 720, which is what 2027 must
    // open with.
    const QStringList argent = lignesLues(banque.arg(QStringLiteral("JOURNAL <> 'AN'")));
    EXPECT_EQ(argent, QStringList{QStringLiteral("5121000000 720.00")});
    EXPECT_EQ(lignesLues(banque.arg(QStringLiteral("ID_EXERCICE = 3 AND JOURNAL = 'AN'"))), argent);

    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION('2027-01-01', '2027-12-31', '2027-01-15')"));
    const TParametresFEC p = parametres(2027);
    const TResultatFEC r = TEcritureFEC(base()).Ecrire(p);
    const QByteArrayList ecritures = EcrituresFEC(lignes(r.CheminTxt));
    ASSERT_FALSE(ecritures.isEmpty());
    // Nothing was posted in 2027, so the file holds the opening entry alone; the check above keeps
    // a file without lines from passing.
    EXPECT_EQ(ecritures, QByteArrayList(ecritures.size(), "AN 20270101 A-NOUVEAUX"));
    EXPECT_EQ(ControleFEC(contenu(r.CheminTxt), '\t', p.Debut, p.Fin), QStringList());
}
