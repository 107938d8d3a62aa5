// The article list of many articles, read by packets as its grid shows them: its order by
// article and tariff, its search and state, its selection and the prices at the rates in force,
// through the rows past the first packet, on a company opened by the program's opening routine.
#include "FAjoutModArticles_2.h"
#include "FArticles.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "MArticles.h"
#include "ModalDriver.h"
#include "OpenedCompanyFixture.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <utility>

namespace {

constexpr int nombreArticles = 150;

// Article n: its code, two tariffs but one in ten without any, every seventh inactive.
QString codePaquets(int n)
{
    return QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0'));
}
bool sansTarif(int n)
{
    return n % 10 == 5;
}
bool inactif(int n)
{
    return n % 7 == 0;
}

using Ligne = std::pair<QString, int>; // code, tariff (0 for none)

struct ListeArticlesPaquets : OpenedCompanyFixture {
    TFrmArticles* liste = nullptr;

    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES "
                           "(1, '2026-01-01', '2026-12-31', 'F', 'T')"));
        taux(10);
        // Written from the last code to the first, each article's tariffs from the last: the
        // list's order is that of the keys, not of the writing.
        for (int n = nombreArticles; n >= 1; --n) {
            sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                               "VALUES (:C, :L, :L, 'Biens', :A, 50)"),
                {{QStringLiteral("C"), codePaquets(n)}, {QStringLiteral("L"), QStringLiteral("Article %1").arg(n)},
                    {QStringLiteral("A"), inactif(n) ? QStringLiteral("F") : QStringLiteral("T")}});
            if (sansTarif(n))
                continue;
            for (int t = 2; t >= 1; --t)
                sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                                   "VALUES (:C, :T, :L, 50, :B, 0)"),
                    {{QStringLiteral("C"), codePaquets(n)}, {QStringLiteral("T"), t}, {QStringLiteral("L"), QStringLiteral("Tarif %1").arg(t)},
                        {QStringLiteral("B"), 100.0 * t}});
        }
    }
    void SetUp() override
    {
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 6, 1), QTime(9, 0)); };
        OpenedCompanyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ParamGeneraux->SetArtPuUnique(false);
        ParamGeneraux->SetParamGeneAppli3Dec(false);
    }
    void TearDown() override
    {
        delete liste;
        HorlogeProgramme = nullptr;
        OpenedCompanyFixture::TearDown();
    }
    // The contribution rate of goods and services of the year, in percent; no training, no fees.
    void taux(double Cotisations)
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_COTIS, SERV_COTIS, TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS, "
                           "BIENS_IMPOTS, SERV_IMPOTS, DATE_CHGT_TAUX, FORCER_TAUX) VALUES (2026, :C, :C, 0, 0, 0, 0, 0, NULL, 'F') "
                           "MATCHING (ANNEE)"),
            {{QStringLiteral("C"), Cotisations}});
        sql(QStringLiteral("UPDATE OR INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM) VALUES (2026, 0) MATCHING (ANNEE)"));
    }
    void ouvrirListe()
    {
        delete liste;
        liste = new TFrmArticles;
        liste->show();
        QApplication::processEvents();
    }
    TSQuery& lignes() { return MdArticles->QrListeArticles; }
    // The user scrolls the grid down to its last row.
    void defilerJusquAuBout()
    {
        QScrollBar* barre = liste->DbgArticle->verticalScrollBar();
        for (int tour = 0; tour < 100 && lignes().CanFetchMore(); ++tour) {
            barre->setValue(barre->maximum());
            QApplication::processEvents();
        }
        ASSERT_FALSE(lignes().CanFetchMore());
    }
    // The rows read so far, in the list's order.
    std::vector<Ligne> lues()
    {
        std::vector<Ligne> resultat;
        TSQuery& l = lignes();
        for (int i = 0; i < l.FetchedCount(); ++i)
            l.WithRecord(i, [&] {
                resultat.emplace_back(l.FieldByName(QStringLiteral("ART_CODE")).AsString(), l.FieldByName(QStringLiteral("ART_TAR_ID")).AsInteger());
            });
        return resultat;
    }
    // The rows the list should show for the articles n keeps, in the order of their keys.
    template <class Garde> static std::vector<Ligne> attendues(Garde garde)
    {
        std::vector<Ligne> resultat;
        for (int n = 1; n <= nombreArticles; ++n) {
            if (!garde(n))
                continue;
            if (sansTarif(n))
                resultat.emplace_back(codePaquets(n), 0);
            else
                for (int t = 1; t <= 2; ++t)
                    resultat.emplace_back(codePaquets(n), t);
        }
        return resultat;
    }
    static long long centimes(TDataSet& D, const char* Nom) { return std::llround(D.FieldByName(QString::fromLatin1(Nom)).AsFloat() * 100); }
};

TEST_F(ListeArticlesPaquets, TheGridReadsTheRowsItShowsThenTheRestAsItScrollsInTheOrderOfTheKeys)
{
    ouvrirListe();
    const auto actifs = attendues([](int n) { return !inactif(n); });
    const int ouverture = lignes().FetchedCount();
    EXPECT_GT(ouverture, 0);
    EXPECT_LT(ouverture, int(actifs.size()));
    EXPECT_EQ(liste->DbgArticle->model()->rowCount(), ouverture);
    EXPECT_EQ(lues(), std::vector<Ligne>(actifs.begin(), actifs.begin() + ouverture));

    defilerJusquAuBout();
    EXPECT_EQ(lues(), actifs);
    EXPECT_EQ(liste->DbgArticle->model()->rowCount(), int(actifs.size()));
}

TEST_F(ListeArticlesPaquets, SearchAndStateFindTheirRowsPastTheFirstPacket)
{
    ouvrirListe();
    TypeText(liste->EdRechArticle, QStringLiteral("p14"), AfterTyping::Enter);
    defilerJusquAuBout();
    EXPECT_EQ(lues(), attendues([](int n) { return n >= 140 && n <= 149 && !inactif(n); }));

    liste->EdRechArticle->clear();
    liste->ChoixActifs->button(2)->click();
    defilerJusquAuBout();
    EXPECT_EQ(lues(), attendues(inactif));

    liste->ChoixActifs->button(0)->click();
    defilerJusquAuBout();
    EXPECT_EQ(lues(), attendues([](int) { return true; }));
}

TEST_F(ListeArticlesPaquets, TheRowSelectedPastTheFirstPacketIsTheOneTheCardOpensAndStaysSelected)
{
    ouvrirListe();
    defilerJusquAuBout();
    const int derniere = liste->DbgArticle->model()->rowCount() - 1;
    liste->DbgArticle->selectRow(derniere);
    QApplication::processEvents();
    const QString code = codePaquets(nombreArticles);
    ASSERT_EQ(lignes().FieldByName(QStringLiteral("ART_CODE")).AsString(), code);

    QString carte;
    OnNextModal([&](QWidget* fenetre) {
        auto* fiche = static_cast<TFrmAjoutModArticles_2*>(fenetre);
        carte = fiche->EdArtCode->text();
        fiche->BtnAnnuler->click();
    });
    liste->BtnModifier->click();
    EXPECT_EQ(carte, code);
    // The list read again after the card stands on that article, far past its first packet.
    EXPECT_EQ(lignes().FieldByName(QStringLiteral("ART_CODE")).AsString(), code);
    EXPECT_EQ(liste->DbgArticle->currentIndex().row(), lignes().RecNo() - 1);
}

TEST_F(ListeArticlesPaquets, AfterAChangeOfRatesTheListShowsTheNewPricesDownToItsLastRow)
{
    // The last article's second tariff: 200 gross, goods at 10 % then 25 %.
    ouvrirListe();
    defilerJusquAuBout();
    lignes().Last();
    ASSERT_EQ(lignes().FieldByName(QStringLiteral("ART_CODE")).AsString(), codePaquets(nombreArticles));
    ASSERT_EQ(lignes().FieldByName(QStringLiteral("ART_TAR_ID")).AsInteger(), 2);
    EXPECT_EQ(centimes(lignes(), "MNT_CHARGES"), 2000);
    EXPECT_EQ(centimes(lignes(), "ART_PRIX_VENTE"), 18000);

    taux(25);
    ouvrirListe();
    defilerJusquAuBout();
    lignes().Last();
    EXPECT_EQ(centimes(lignes(), "MNT_CHARGES"), 5000);
    EXPECT_EQ(centimes(lignes(), "ART_PRIX_VENTE"), 15000);
    // And the first row, read with the first packet: the first article's first tariff, 100 gross.
    lignes().First();
    EXPECT_EQ(centimes(lignes(), "MNT_CHARGES"), 2500);
    EXPECT_EQ(centimes(lignes(), "ART_PRIX_VENTE"), 7500);
}

} // namespace
