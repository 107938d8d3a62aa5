// Two workstations validating invoices of the same articles at once, one invoice at a time and in
// batch: each writes its movements after the other's, so every balance shown is the sum of the
// movements, and an invoice validated meanwhile is refused instead of moved twice. The test
// program starts itself again as the other workstations.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "FValider.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "RafraichissementPrincipal.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using Kind = ScriptedMessages::Kind;

const QStringList Articles = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
constexpr double StockDeDepart = 1000;

struct PostesStock : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        ParamGeneraux->SetCalculAuto(true);
        OuvertureExercicePrincipale = [] {};
    }
    void TearDown() override
    {
        OuvertureExercicePrincipale = nullptr;
        Factures::TearDown();
    }

    static QString numero(int i) { return QStringLiteral("FA-2026-%1").arg(i, 5, 10, QLatin1Char('0')); }
    // The lines of invoice i: three of the articles, each invoice in another order, 1 to 3 of each.
    static std::vector<std::pair<QString, int>> lignesFacture(int i)
    {
        return {{Articles[i % 5], 1}, {Articles[(i + 2) % 5], 2}, {Articles[(i + 1) % 5], 3}};
    }
    // The articles with their stock, and the draft invoices 1 to n of their lines.
    void preparer(int n)
    {
        for (const QString& code : Articles) {
            article(code, QStringLiteral("Biens"), {{10, 12}}, {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}});
            inserer(QStringLiteral("STOCK"),
                {{QStringLiteral("ART_CODE"), code}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")},
                    {QStringLiteral("STOCK_QTE"), StockDeDepart}, {QStringLiteral("SUIVI_STOCK"), StockDeDepart}});
        }
        for (int i = 1; i <= n; ++i) {
            const auto lignes = lignesFacture(i);
            std::vector<TLigneStockee> stockees;
            for (const auto& l : lignes)
                stockees.push_back({double(l.second), 10, 12});
            document(numero(i), QStringLiteral("FA"), stockees, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
            for (int l = 0; l < int(lignes.size()); ++l)
                sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = :A, TYPE_ART = 'Biens' WHERE DF_NUM = :N AND DF_LIG = :L"),
                    {{QStringLiteral("A"), lignes[l].first}, {QStringLiteral("N"), numero(i)}, {QStringLiteral("L"), l + 1}});
        }
    }
    static QStringList numeros(int Premier, int Dernier)
    {
        QStringList n;
        for (int i = Premier; i <= Dernier; ++i)
            n << numero(i);
        return n;
    }
    std::unique_ptr<QProcess> poste(const QString& Mode, const QStringList& Numeros)
    {
        return DemarrerAutrePoste(base().Location, "AutrePosteStock.Works", QStringList{Mode} + Numeros);
    }

    // What every workstation must find once they are through with invoices 1 to n, all validated:
    // each invoice validated with its one set of movements, every movement's balance the sum of
    // the movements up to it, and each article's balance, as the pickers and the stock alert read
    // it, its stock less what the invoices took.
    void verifier(int n)
    {
        std::map<QString, double> sorties;
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(numero(i).toStdString());
            QStringList attendus;
            for (const auto& [code, quantite] : lignesFacture(i)) {
                attendus << QStringLiteral("%1 Sortie %2").arg(code).arg(quantite);
                sorties[code] += quantite;
            }
            attendus.sort();
            EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), numero(i)}}).toString(),
                QStringLiteral("T"));
            EXPECT_EQ(lignes(QStringLiteral("SELECT ART_CODE, TYPE_STOCK, CAST(STOCK_QTE AS INTEGER) FROM STOCK WHERE DF_NUM = :N ORDER BY 1"),
                          {{QStringLiteral("N"), numero(i)}}),
                attendus);
        }
        EXPECT_EQ(lignes(QStringLiteral("SELECT S.ID, S.ART_CODE, S.SUIVI_STOCK FROM STOCK S WHERE S.SUIVI_STOCK IS DISTINCT FROM "
                                        "(SELECT SUM(IIF(T.TYPE_STOCK = 'Sortie', -T.STOCK_QTE, T.STOCK_QTE)) FROM STOCK T "
                                        "WHERE T.ART_CODE = S.ART_CODE AND T.ID <= S.ID)")),
            QStringList{});
        sql(QStringLiteral("UPDATE ARTICLES SET ART_ALERTE_STOCK = 'T', ART_STOCK_LIMITE = :L"), {{QStringLiteral("L"), StockDeDepart}});
        TSQuery& alerte = MdBaseFactDev->QrAlerteStock;
        alerte.Close();
        alerte.Open();
        std::map<QString, double> alertes;
        for (alerte.First(); !alerte.Eof(); alerte.Next())
            alertes[alerte.FieldByName(QStringLiteral("ART_CODE")).AsString()] = alerte.FieldByName(QStringLiteral("SUIVI_STOCK")).AsFloat();
        for (const QString& code : Articles) {
            SCOPED_TRACE(code.toStdString());
            const double attendu = StockDeDepart - sorties[code];
            EXPECT_EQ(cents(stockArticle(code)), cents(attendu));
            EXPECT_EQ(cents(alertes[code]), cents(attendu));
        }
    }
};

struct AutrePosteStock : PostesStock { };

// Allowed to the other workstation: an invoice the other one validated first, or holds.
bool RefusVrai(const QString& Numero, const QString& Texte)
{
    return Texte == QStringLiteral("La facture N° ") + Numero + QStringLiteral(" n'est plus à valider")
        || Texte == QStringLiteral("Enregistrement verrouillé par un autre poste");
}

} // namespace

// The other workstation, only when a test starts it: validates the invoices given one at a time
// ("unitaire", any of them possibly validated by the other one meanwhile) or two by two in batch
// ("lot", none of them refused).
TEST_F(AutrePosteStock, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    const QStringList factures = tache.mid(1);
    messages.setDefaultQuestion(true);
    if (tache[0] == QStringLiteral("unitaire")) {
        for (const QString& num : factures) {
            nouveauModule();
            ouvrirDocument(num, QStringLiteral("FA"));
            messages.clear();
            dateValidation(Jour);
            const bool valide = ExecuterCommande([&] { md->ValiderDocument(); });
            const QStringList erreurs = messages.textsOf(Kind::Erreur);
            if (valide)
                EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(QLatin1Char('\n')).toStdString();
            else {
                ASSERT_EQ(erreurs.size(), 1) << num.toStdString();
                EXPECT_TRUE(RefusVrai(num, erreurs.front())) << erreurs.front().toStdString();
            }
        }
        return;
    }
    ASSERT_EQ(tache[0], QStringLiteral("lot"));
    for (int i = 0; i < factures.size(); i += 2) {
        const QStringList paire = factures.mid(i, 2);
        messages.clear();
        ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
        TFrmValider fiche;
        fiche.setAttribute(Qt::WA_DeleteOnClose, false);
        fiche.show();
        for (const QString& num : paire) {
            ASSERT_TRUE(MdBaseFactDev->CdsFactValid.Locate(QStringLiteral("DF_NUM"), num)) << num.toStdString();
            ClickButton(&fiche, QStringLiteral("BtnSelUn"));
        }
        TypeText(&fiche, QStringLiteral("EdDateDebut"), Jour.toString(QStringLiteral("dd/MM/yyyy")));
        ClickButton(&fiche, QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{});
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("%1 factures ont été validées").arg(paire.size())});
    }
}

TEST_F(PostesStock, OneValidatingInvoicesOneByOneAndOneInBatchKeepEveryBalanceTheSumOfItsMovements)
{
    constexpr int Factures = 16;
    preparer(2 * Factures);
    auto unitaire = poste(QStringLiteral("unitaire"), numeros(1, Factures));
    auto lot = poste(QStringLiteral("lot"), numeros(Factures + 1, 2 * Factures));
    AttendreAutrePoste(*unitaire);
    AttendreAutrePoste(*lot);
    verifier(2 * Factures);
}

TEST_F(PostesStock, TwoValidatingTheSameInvoicesMoveEachOnceAndTheOtherIsRefused)
{
    constexpr int Factures = 16;
    preparer(Factures);
    auto a = poste(QStringLiteral("unitaire"), numeros(1, Factures));
    auto b = poste(QStringLiteral("unitaire"), numeros(1, Factures));
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);
    verifier(Factures);
}
