// The detail behind the amounts of the CA3 window, on books posted by the program's own
// postings: on either basis every amount that explains itself lists lines whose total is the
// amount, in the window of its kind.

#include "CalculComptabilite.h"
#include "FormatNombre.h"
#include "ClientDataSet.h"
#include "DeclaTVACA3Fixture.h"
#include "FDeclaTVACA3.h"
#include "DetailCasesCA3.h"
#include "LignesCA3.h"
#include "MParamComp.h"
#include "ModalDriver.h"
#include "OperationsTVA.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"
#include "VclDerivControles.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

using donnees::Champ;
using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

struct TauxVente {
    const char* Code;
    const char* Compte;
    double Taux;
};

// Five taxed rates and two codes at zero. Zero-rate sales yield no VAT, which is why the refund
// test further down counts five credit notes and not seven.
const TauxVente Taux[] = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"13", "7061300000", 0.085},
    {"14", "7061400000", 0.021}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

const QDate DebutT2(2025, 4, 1);
const QDate FinT2(2025, 6, 30);

// The test parameter is the VAT basis, "D" for debits or "E" for receipts, so each test of this
// suite runs once on either.
class DetailCA3 : public DeclaTVACA3Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DeclaTVACA3Fixture::SetUp();
        parametres_ = std::make_unique<TMdParamComp>();
        // The global pointer is lent the fixture's own object, which has to live as long as the
        // postings use it.
        MdParamComp = parametres_.get();
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        // Comes after the base SetUp, whose starting rows set the basis to debits.
        gestion(QString::fromLatin1(GetParam()));
    }
    void TearDown() override
    {
        // Released before the base closes the company, the reverse of the order in SetUp.
        parametres_.reset();
        DeclaTVACA3Fixture::TearDown();
    }

    // Two quarters of sales at every rate, exempt and exported, with a credit note refunded,
    // their receipts in part in the second quarter, expenses, an asset and an intra-community
    // purchase; the first quarter left undeclared, so that the second's earlier columns fill.
    void generer()
    {
        // Runs on over both quarters, so that the fourteen invoices have distinct numbers and
        // amounts: FA-1 for 400 up to FA-14 for 1700, with the second quarter starting at FA-8 for
        // 1100.
        int numero = 0;
        for (const QDate& debut : {DebutT1, DebutT2}) {
            for (const TauxVente& v : Taux) {
                // Read before the increment on the next line, so the first invoice is worth 400
                // and not 500.
                const double ht = 400 + 100 * numero;
                const QString fa = QStringLiteral("FA-%1").arg(++numero);
                operations_.Document(fa, "FA", debut.addDays(9), v.Code, v.Compte, v.Taux, ht);
                // Half of each invoice is received 20 days into its own quarter and the other half
                // on 21 May. An invoice of January is thus split between the two quarters, which
                // on receipts gives the second one tax on earlier sales.
                operations_.Recette(fa, "FA", debut.addDays(20), v.Taux, ht / 2);
                operations_.Recette(fa, "FA", DebutT2.addDays(50), v.Taux, ht / 2);
                const QString av = QStringLiteral("AV-%1").arg(numero);
                // The credit note is refunded five days later, in the same quarter: 10 and 15
                // February, then 11 and 16 May. The refund is entered as a negative receipt.
                operations_.Document(av, "AV", debut.addDays(40), v.Code, v.Compte, v.Taux, 120);
                operations_.Recette(av, "AV", debut.addDays(45), v.Taux, -120);
            }
            operations_.Depense(debut.addDays(15), "6064000000", "03", 0.2, 300, false);
            operations_.Depense(debut.addDays(16), "2183000000", "23", 0.2, 1000, false);
            operations_.Depense(debut.addDays(17), "6064000000", "43", 0.2, 500, true);
        }
        // Runs once all operations are entered, since the accounting is built from them. The
        // messages are cleared after it because the first test expects none from the window.
        CalculComptabilite();
        messages.clear();
    }

    std::unique_ptr<TMdParamComp> parametres_;
    // Works through this fixture, so it can be used only once SetUp has opened the company.
    TOperationsTVA operations_{*this};
};

TEST_P(DetailCA3, EveryAmountThatExplainsItselfListsLinesThatSumToIt)
{
    generer();
    preparer(1, DebutT2, FinT2);
    const bool encaissement = QString::fromLatin1(GetParam()) == QStringLiteral("E");
    int listes = 0;
    // The handler is registered before the window is opened, and runs while PreparerDeclaTVACA3
    // below is waiting for it to close.
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        for (const TLigneCA3& ligne : LignesCA3()) {
            // Box 7B is left out on debits, where it has no detail; the next test checks its
            // message.
            if (ligne.Clic != TClicCase::Detail || (ligne.Code == QStringLiteral("7B") && !encaissement))
                continue;
            // Each box is checked in its plain column and in its "J" column, the one for earlier
            // periods.
            for (const QString& colonne : {QString(), QStringLiteral("J")}) {
                const QString nom = ligne.Champ(colonne);
                SCOPED_TRACE(nom.toStdString());
                const double montant = champ(nom.toLatin1().constData());
                // A zero amount is checked without a click: the detail is computed directly and
                // must exist with a total of zero, whether its list is empty or its lines cancel,
                // such as 100 and −100.
                if (arrondi(montant, 2) == 0) {
                    // Nothing behind it, or lines that cancel out.
                    TClientDataSet lignes;
                    const auto detail = DetaillerCase(*md, lignes, ligne.Code, !colonne.isEmpty(), DebutT2, FinT2);
                    ASSERT_TRUE(detail.has_value());
                    EXPECT_EQ(arrondi(detail->Total, 2), 0);
                    continue;
                }
                TSDBText* cible = nullptr;
                // The control is found by the field it shows, because names such as SDBText14 do
                // not tell the box.
                for (TSDBText* texte : fenetre->findChildren<TSDBText*>())
                    if (texte->DataField() == nom)
                        cible = texte;
                ASSERT_NE(cible, nullptr);
                QString lu;
                // The inner handler must be in place before the click, which returns only once the
                // detail window is closed.
                OnNextModal([&](QWidget* detail) {
                    lu = Control<QLabel>(detail, QStringLiteral("LblSolde"))->text();
                    ++listes;
                    detail->close();
                });
                QTest::mouseClick(cible, Qt::LeftButton);
                // Compared after the click, outside the handler: if no window opened, the text
                // read is still empty and the case fails.
                EXPECT_EQ(lu, TexteMontant(montant));
            }
        }
        fenetre->close();
    });
    PreparerDeclaTVACA3(nullptr, *md);
    // Guards against a test that passes for want of amounts: were the boxes zero, the loop would
    // open no list and compare nothing.
    EXPECT_GT(listes, 15);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_P(DetailCA3, EachKindOfAmountOpensItsWindowAndBox7BHasNoneOnDebits)
{
    generer();
    preparer(1, DebutT2, FinT2);
    const bool encaissement = QString::fromLatin1(GetParam()) == QStringLiteral("E");
    // Either Fenetre names the window that the click must open, or it is null and Message is the
    // information expected instead.
    struct Cas {
        const char* Montant;
        const char* Fenetre; // none: Message
        QString Message;
    };
    // No deposit was made: box 7B has nothing behind it, and on debits it never has.
    const QString rien = encaissement ? S("Aucune donnée pour cette rubrique") : S("Aucune données pour cette rubrique");
    std::vector<Cas> cas{{"SDBText14", "FrmDetailDeclaTVA_Base", {}}, {"SDBText15", "FrmDetailDeclaTVA_TVA", {}},
        {"SDBText8", "FrmDetailDeclaTVA", {}}, {"SDBText30", "FrmDetailDeclaTVA_TVA", {}}, {"EdCase01", "FrmDetailDeclaTVA_01E", {}},
        {"SDBText13", nullptr, rien}, {"SDBText95", nullptr, rien}};
    // The earlier sales on debits are plain lines.
    if (!encaissement)
        cas.push_back({"SDBText28", "FrmDetailDeclaTVA", {}});
    // Filled inside the handlers and read once the CA3 window is closed, to compare the lists of
    // two amounts.
    std::map<std::string, int> lignes;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.Montant);
            // Each case must see only the message of its own click, since the list is compared
            // whole.
            messages.clear();
            QString ouverte;
            // A handler is registered only where a window is expected; one left waiting would
            // answer a later window in place of its own.
            if (c.Fenetre)
                OnNextModal([&](QWidget* detail) {
                    ouverte = detail->objectName();
                    // The rows are counted while the detail is still open, before its close.
                    lignes[c.Montant] = Control<QTableView>(detail, QStringLiteral("DbgRubrique"))->model()->rowCount();
                    detail->close();
                });
            QTest::mouseClick(Control<QWidget>(fenetre, QString::fromLatin1(c.Montant)), Qt::LeftButton);
            if (c.Fenetre)
                EXPECT_EQ(ouverte, QString::fromLatin1(c.Fenetre));
            else
                EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{c.Message});
        }
        fenetre->close();
    });
    PreparerDeclaTVACA3(nullptr, *md);
    // The base and the tax of a rate list the same lines.
    EXPECT_GT(lignes["SDBText14"], 0);
    // Equal counts alone would also hold for two empty lists, hence the check above that there is
    // a line at all.
    EXPECT_EQ(lignes["SDBText14"], lignes["SDBText15"]);
}

// The receipts basis only.
class DetailCA3Encaissement : public DetailCA3 { };

TEST_P(DetailCA3Encaissement, ACreditNoteRefundShowsAsADebitOfItsAmount)
{
    generer();
    preparer(1, DebutT2, FinT2);
    int avoirs = 0;
    // Set by the outer handler and used by the inner one, because the detail lines are read from
    // the dataset of the CA3 window and not from the grid.
    TFrmDeclaTVACA3* ouverte = nullptr;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        ouverte = qobject_cast<TFrmDeclaTVACA3*>(fenetre);
        OnNextModal(QStringLiteral("FrmDetailDeclaTVA_01E"), [&](QWidget* detail) {
            TDataSet& lignes = ouverte->CdsDetailRubrique;
            // Invoices are in the same list, so the refunds are picked out by the AV- prefix that
            // generer gives its credit notes.
            for (lignes.First(); !lignes.Eof(); lignes.Next())
                if (Champ(lignes, "DF_NUM").AsString().startsWith(QStringLiteral("AV-"))) {
                    ++avoirs;
                    // The receipt was entered as −120; the detail must show it as 120 on the debit
                    // side, not as a negative credit.
                    EXPECT_DOUBLE_EQ(Champ(lignes, "MONTANT_DEBIT").AsFloat(), 120);
                    EXPECT_DOUBLE_EQ(Champ(lignes, "MONTANT_CREDIT").AsFloat(), 0);
                }
            detail->close();
        });
        QTest::mouseClick(Control<QWidget>(fenetre, QStringLiteral("EdCase01")), Qt::LeftButton);
        fenetre->close();
    });
    PreparerDeclaTVACA3(nullptr, *md);
    // One refund of each rate's credit note of the period.
    EXPECT_EQ(avoirs, 5);
}

INSTANTIATE_TEST_SUITE_P(Bases, DetailCA3, ::testing::Values("D", "E"));
// The derived class makes a suite of its own, so the receipts-only test runs on "E" alone without
// repeating the tests of the base suite.
INSTANTIATE_TEST_SUITE_P(Recettes, DetailCA3Encaissement, ::testing::Values("E"));

} // namespace

namespace {

// The receipts basis on lines written by hand: an invoice at 10 % whose deposit, of code "02",
// was settled and taxed at its receipt before the period.
struct DetailAcompte : DeclaTVACA3Fixture {
    void SetUp() override
    {
        DeclaTVACA3Fixture::SetUp();
        // The deposit dates from 2024, so that year must exist; as year 2 it matches the
        // ID_EXERCICE that ecrire and recu choose for a date outside 2025.
        exercice(2, 2024);
        gestion(QStringLiteral("E"));
    }
    // A line and the customer's side that balances it, as an entry of the year of its day.
    void ecrire(
        int Id, const char* Piece, const char* Compte, double Credit, double Base, const QDate& Date, const QDate& Echeance, const char* Nature)
    {
        // Row 1 is the line with its VAT code and base; row 2 puts the same amount on the debit of
        // the customers' account, without code or base. A due date that is not valid is stored as
        // null.
        for (int ordre : {1, 2}) {
            const bool ligne = ordre == 1;
            inserer(QStringLiteral("TRANSFERT_COMPTA"),
                {{QStringLiteral("ID_EXERCICE"), Date.year() == 2025 ? 1 : 2}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), ordre},
                    {QStringLiteral("JOURNAL"), QStringLiteral("70")}, {QStringLiteral("DATE_PIECE"), Date.startOfDay()},
                    {QStringLiteral("DATE_ECHEANCE"), Echeance.isValid() ? QVariant(Echeance.startOfDay()) : QVariant()},
                    {QStringLiteral("CODE_COMPTE"), ligne ? QString::fromLatin1(Compte) : QStringLiteral("4110000000")},
                    {QStringLiteral("DF_NUM"), QString::fromLatin1(Piece)}, {QStringLiteral("NATURE"), S(Nature)},
                    {QStringLiteral("MONTANT_DEBIT"), ligne ? 0.0 : Credit}, {QStringLiteral("MONTANT_CREDIT"), ligne ? Credit : 0.0},
                    {QStringLiteral("BASE_HT"), ligne ? Base : 0.0}, {QStringLiteral("DF_TYPE_TVA"), ligne ? QStringLiteral("02") : QString()},
                    {QStringLiteral("ACHAT_ID"), 0}, {QStringLiteral("PROVENANCE"), QStringLiteral("A")}, {QStringLiteral("PER_DECLA_TVA"), 0}});
        }
    }
    // A receipt is written with its tax apart from its net amount, and in the year of its day,
    // like the entries.
    void recu(int Id, const char* Piece, const char* Type, const QDate& Jour, double Ht, double Tva)
    {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), Jour.year() == 2025 ? 1 : 2}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("DF_NUM"), QString::fromLatin1(Piece)},
                {QStringLiteral("RC_DATE"), Jour.startOfDay()}, {QStringLiteral("RC_MONTANT_HT"), Ht}, {QStringLiteral("RC_MONTANT_TVA"), Tva}});
    }
};

TEST_F(DetailAcompte, ADepositOfCode02TaxedEarlierIsReversedInBox9BOnly)
{
    const QDate echeance(2025, 2, 10);
    // The invoice is 1000 and 100 of tax at 10 %, posted as two entries; only the tax line carries
    // the base. 600 and 60 of it are received on the same day.
    ecrire(1, "FA1", "7010200000", 1000, 0, echeance, echeance, "Prestation");
    ecrire(2, "FA1", "4457120000", 100, 1000, echeance, echeance, "TVA collectée 10 %");
    recu(1, "FA1", "FA", echeance, 600, 60);
    // DF_FACT_ASS ties the deposit AC1 to the invoice FA1. It was settled on 20 November 2024,
    // before the quarter being prepared.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA1")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDate(2024, 11, 20)},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("02")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_DATE_VALID"), QDate(2024, 11, 15)}});
    ecrire(3, "AC1", "4457120000", 50, 500, QDate(2024, 11, 15), QDate(), "TVA collectée 10 %");
    recu(2, "AC1", "AC", QDate(2024, 11, 20), 500, 50);
    preparer(1);
    // What remains of the invoice once the deposit is taken off: 100 − 50 = 50 of tax and 1000 −
    // 500 = 500 of base. With other amounts the lists below would mean nothing, so the test stops
    // here.
    ASSERT_DOUBLE_EQ(champ("CASE_9BT"), 50);
    ASSERT_DOUBLE_EQ(champ("CASE_9B"), 500);
    struct Cas {
        const char* Montant;
        const char* Solde;
    };
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        // The typed window gives access to the dataset behind the detail it opens.
        auto* ca3 = qobject_cast<TFrmDeclaTVACA3*>(fenetre);
        for (const Cas& c : {Cas{"SDBText18", "500,00"}, Cas{"SDBText19", "50,00"}}) {
            SCOPED_TRACE(c.Montant);
            OnNextModal([&](QWidget* detail) {
                EXPECT_EQ(Control<QLabel>(detail, QStringLiteral("LblSolde"))->text(), S(c.Solde));
                TDataSet& lignes = ca3->CdsDetailRubrique;
                EXPECT_EQ(lignes.RecordCount(), 2);
                // Without this flag a list lacking the reversal would pass, since the check on its
                // debit would simply never run.
                bool retournee = false;
                for (lignes.First(); !lignes.Eof(); lignes.Next())
                    if (Champ(lignes, "BASE_HT").AsFloat() == -500) {
                        retournee = true;
                        // The deposit's tax and base taken off, in both lists the same line.
                        EXPECT_DOUBLE_EQ(Champ(lignes, "MONTANT_DEBIT").AsFloat(), 50);
                    }
                EXPECT_TRUE(retournee);
                detail->close();
            });
            QTest::mouseClick(Control<QWidget>(fenetre, QString::fromLatin1(c.Montant)), Qt::LeftButton);
        }
        messages.clear();
        // The same click on SDBText15 must find no line, which shows that neither the invoice nor
        // the reversal reaches that amount.
        QTest::mouseClick(Control<QWidget>(fenetre, QStringLiteral("SDBText15")), Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune donnée pour cette rubrique")});
        fenetre->close();
    });
    PreparerDeclaTVACA3(nullptr, *md);
}

} // namespace
