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

const TauxVente Taux[] = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"13", "7061300000", 0.085},
    {"14", "7061400000", 0.021}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

const QDate DebutT2(2025, 4, 1);
const QDate FinT2(2025, 6, 30);

class DetailCA3 : public DeclaTVACA3Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DeclaTVACA3Fixture::SetUp();
        parametres_ = std::make_unique<TMdParamComp>();
        MdParamComp = parametres_.get();
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        gestion(QString::fromLatin1(GetParam()));
    }
    void TearDown() override
    {
        parametres_.reset();
        DeclaTVACA3Fixture::TearDown();
    }

    // Two quarters of sales at every rate, exempt and exported, with a credit note refunded,
    // their receipts in part in the second quarter, expenses, an asset and an intra-community
    // purchase; the first quarter left undeclared, so that the second's earlier columns fill.
    void generer()
    {
        int numero = 0;
        for (const QDate& debut : {DebutT1, DebutT2}) {
            for (const TauxVente& v : Taux) {
                const double ht = 400 + 100 * numero;
                const QString fa = QStringLiteral("FA-%1").arg(++numero);
                operations_.Document(fa, "FA", debut.addDays(9), v.Code, v.Compte, v.Taux, ht);
                operations_.Recette(fa, "FA", debut.addDays(20), v.Taux, ht / 2);
                operations_.Recette(fa, "FA", DebutT2.addDays(50), v.Taux, ht / 2);
                const QString av = QStringLiteral("AV-%1").arg(numero);
                operations_.Document(av, "AV", debut.addDays(40), v.Code, v.Compte, v.Taux, 120);
                operations_.Recette(av, "AV", debut.addDays(45), v.Taux, -120);
            }
            operations_.Depense(debut.addDays(15), "6064000000", "03", 0.2, 300, false);
            operations_.Depense(debut.addDays(16), "2183000000", "23", 0.2, 1000, false);
            operations_.Depense(debut.addDays(17), "6064000000", "43", 0.2, 500, true);
        }
        CalculComptabilite();
        messages.clear();
    }

    std::unique_ptr<TMdParamComp> parametres_;
    TOperationsTVA operations_{*this};
};

TEST_P(DetailCA3, EveryAmountThatExplainsItselfListsLinesThatSumToIt)
{
    generer();
    preparer(1, DebutT2, FinT2);
    const bool encaissement = QString::fromLatin1(GetParam()) == QStringLiteral("E");
    int listes = 0;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        for (const TLigneCA3& ligne : LignesCA3()) {
            if (ligne.Clic != TClicCase::Detail || (ligne.Code == QStringLiteral("7B") && !encaissement))
                continue;
            for (const QString& colonne : {QString(), QStringLiteral("J")}) {
                const QString nom = ligne.Champ(colonne);
                SCOPED_TRACE(nom.toStdString());
                const double montant = champ(nom.toLatin1().constData());
                if (arrondi(montant, 2) == 0) {
                    // Nothing behind it, or lines that cancel out.
                    TClientDataSet lignes;
                    const auto detail = DetaillerCase(*md, lignes, ligne.Code, !colonne.isEmpty(), DebutT2, FinT2);
                    ASSERT_TRUE(detail.has_value());
                    EXPECT_EQ(arrondi(detail->Total, 2), 0);
                    continue;
                }
                TSDBText* cible = nullptr;
                for (TSDBText* texte : fenetre->findChildren<TSDBText*>())
                    if (texte->DataField() == nom)
                        cible = texte;
                ASSERT_NE(cible, nullptr);
                QString lu;
                OnNextModal([&](QWidget* detail) {
                    lu = Control<QLabel>(detail, QStringLiteral("LblSolde"))->text();
                    ++listes;
                    detail->close();
                });
                QTest::mouseClick(cible, Qt::LeftButton);
                EXPECT_EQ(lu, TexteMontant(montant));
            }
        }
        fenetre->close();
    });
    PreparerDeclaTVACA3(nullptr, *md);
    EXPECT_GT(listes, 15);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_P(DetailCA3, EachKindOfAmountOpensItsWindowAndBox7BHasNoneOnDebits)
{
    generer();
    preparer(1, DebutT2, FinT2);
    const bool encaissement = QString::fromLatin1(GetParam()) == QStringLiteral("E");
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
    std::map<std::string, int> lignes;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.Montant);
            messages.clear();
            QString ouverte;
            if (c.Fenetre)
                OnNextModal([&](QWidget* detail) {
                    ouverte = detail->objectName();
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
    EXPECT_EQ(lignes["SDBText14"], lignes["SDBText15"]);
}

// The receipts basis only.
class DetailCA3Encaissement : public DetailCA3 { };

TEST_P(DetailCA3Encaissement, ACreditNoteRefundShowsAsADebitOfItsAmount)
{
    generer();
    preparer(1, DebutT2, FinT2);
    int avoirs = 0;
    TFrmDeclaTVACA3* ouverte = nullptr;
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        ouverte = qobject_cast<TFrmDeclaTVACA3*>(fenetre);
        OnNextModal(QStringLiteral("FrmDetailDeclaTVA_01E"), [&](QWidget* detail) {
            TDataSet& lignes = ouverte->CdsDetailRubrique;
            for (lignes.First(); !lignes.Eof(); lignes.Next())
                if (Champ(lignes, "DF_NUM").AsString().startsWith(QStringLiteral("AV-"))) {
                    ++avoirs;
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
INSTANTIATE_TEST_SUITE_P(Recettes, DetailCA3Encaissement, ::testing::Values("E"));

} // namespace
