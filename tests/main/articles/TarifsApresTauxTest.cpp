// The charges, net price and margins of the article list, the card's tariffs and the list's print
// after the rates change: a forced year, the rates rewritten for a new activity, and a new fiscal
// year taken by the opening routine, on a company opened by that routine.
#include "ChargesTarifs.h"
#include "EditionsArticlesPDF.h"
#include "FArticles.h"
#include "Globales.h"
#include "Horloge.h"
#include "ImprimanteCourante.h"
#include "MBaseFactDev.h"
#include "MArticles.h"
#include "ModalDriver.h"
#include "OpenedCompanyFixture.h"
#include "Poppler.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"
#include "UOuvertureDossier.h"

#include <QDate>
#include <QPrinter>

#include <cmath>

namespace {

// Checks that the article list, the tariffs of its card and its print take their figures from the
// rates in force when the list opens. The fixture fixes the clock, seeds two fiscal years, their
// rates and two articles, and leaves the opening of the company to its base. A test then changes
// rates, settings or fiscal year, calls ouvrirListe for a new list, and reads MdArticles through
// chiffres or directly; a change is looked for only in a list opened after it. The last test sets
// ARTICLES_TARIFS and the list against CalculerChargesTarif, row by row.
struct TarifsApresTaux : OpenedCompanyFixture {
    TFrmArticles* liste = nullptr;

    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES "
                           "(1, '2026-01-01', '2026-12-31', 'F', 'T')"));
        // Year 2 and its rates exist from the start without being the default, so the figures of
        // 2026 also show that the rates are picked by year, and the later change of year only has
        // to move the default.
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES "
                           "(2, '2027-01-01', '2027-12-31', 'F', 'F')"));
        taux(2026, 12.3, 21.2);
        taux(2027, 14, 24);
        // Goods bought 500 and sold 1000; a service of no cost sold 300.
        sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                           "VALUES ('BIEN', 'Bien', 'Bien', 'Biens', 'T', 500)"));
        sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                           "VALUES ('PREST', 'Prestation', 'Prestation', 'Services', 'T', 0)"));
        // The stored gross margin agrees with the prices: (1000 - 500) / 500 is 100 %. BIEN and
        // PREST have a single tariff each, which lets chiffres read the first row without
        // searching for it.
        sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                           "VALUES ('BIEN', 1, 'Public', 500, 1000, 100)"));
        sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                           "VALUES ('PREST', 1, 'Public', 0, 300, 0)"));
    }
    void SetUp() override
    {
        // Set before the base SetUp, because the company is opened in there and the opening has to
        // find a date inside 2026, the default year.
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 6, 1), QTime(9, 0)); };
        OpenedCompanyFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is tested here before
        // ParamGeneraux is used.
        if (HasFatalFailure())
            return;
        ParamGeneraux->SetArtPuUnique(false);
        ParamGeneraux->SetParamGeneAppli3Dec(false);
        ParamGeneraux->SetOpeConfSupp(false);
    }
    void TearDown() override
    {
        // The list goes while the company it was opened on is still there. When no list was opened
        // the pointer is null and the delete does nothing.
        delete liste;
        HorlogeProgramme = nullptr;
        OpenedCompanyFixture::TearDown();
    }
    // A year's rates of goods and services, forced or as the recomputation writes them; training
    // 0.1 %, chamber fees 0.015 % and 0.044 %.
    void taux(int Annee, double Biens, double Services, bool Force = false)
    {
        // MATCHING (ANNEE) keeps one row a year: a later call for 2026 replaces the rates and
        // FORCER_TAUX together, so a call without Force also lifts an earlier forcing. The
        // training rate goes into CONT_FORM_PRO as well, with the same 0.1.
        sql(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_COTIS, SERV_COTIS, TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS, "
                           "BIENS_IMPOTS, SERV_IMPOTS, DATE_CHGT_TAUX, FORCER_TAUX) VALUES (:ANNEE, :B, :S, 0.1, 0.015, 0.044, 0, 0, NULL, :F) "
                           "MATCHING (ANNEE)"),
            {{QStringLiteral("ANNEE"), Annee}, {QStringLiteral("B"), Biens}, {QStringLiteral("S"), Services},
                {QStringLiteral("F"), Force ? QStringLiteral("T") : QStringLiteral("F")}});
        sql(QStringLiteral("UPDATE OR INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM) VALUES (:ANNEE, 0.1) MATCHING (ANNEE)"),
            {{QStringLiteral("ANNEE"), Annee}});
    }
    void ouvrirListe()
    {
        delete liste;
        liste = new TFrmArticles;
        liste->show();
    }

    // What a row shows, in cents: charges, net price, gross margin; and, on the card's tariffs,
    // contributions, net margin in percent and in euros.
    struct TChiffres {
        // The order of the fields is the order of the braces in chiffres and in the expected
        // constants; since all are long long, a swap would compile unnoticed.
        long long Charges, Net, MargeBrute, Cotisations, MargeNette, MargeEuros;
        bool operator==(const TChiffres&) const = default;
    };
    // Whole cents compare exactly where doubles would not. A figure kept to three decimals is
    // rounded here: 235.968 becomes 23597.
    static long long c(double v) { return std::llround(v * 100); }
    static double f(TDataSet& D, const char* Nom) { return D.FieldByName(QString::fromLatin1(Nom)).AsFloat(); }

    TChiffres chiffres(const QString& Code)
    {
        TSQuery& l = MdArticles->QrListeArticles;
        // EXPECT and not ASSERT, which needs a function returning void. If the article is missing
        // the method goes on and reads the row the list is on.
        EXPECT_TRUE(l.Locate(QStringLiteral("ART_CODE"), Code)) << Code.toStdString();
        TQuery& t = MdArticles->TblArtTarif;
        // The query is closed and reopened around the parameter, so that the tariffs read are
        // those of Code under the present rates.
        t.Close();
        t.ParamByName(QStringLiteral("ART_CODE")).SetAsString(Code);
        t.Open();
        return {c(f(l, "MNT_CHARGES")), c(f(l, "ART_PRIX_VENTE")), c(f(l, "ART_MARGE_BRUT")), c(f(t, "MNT_CHARGES_SOC")), c(f(t, "MARGE_NETTE")),
            c(f(t, "MARGE_NET_EUROS"))};
    }

    // The print of the whole list, straight to a PDF file, as its text.
    QString imprimerListe()
    {
        const TRegistreRempli registre;
        DefinirEditionsArticlesPDF();
        const QString papier = home.path() + QStringLiteral("/liste.pdf");
        messages.answer(false);
        // Registered before the click, which returns only once the print dialog is closed. The
        // output file is named inside the handler, ahead of BtnValider, so that the print already
        // goes to papier.
        OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* choix) {
            ImprimanteCourante().setOutputFileName(papier);
            ClickButton(choix, QStringLiteral("RgChoixImpression0"));
            ClickButton(choix, QStringLiteral("BtnValider"));
        });
        liste->BtnImprimer->click();
        // The current printer is shared, so it is put back to the default and later prints do not
        // land in this file.
        RetablirImprimanteParDefaut();
        return PdfTexte(PdfVerifie(papier));
    }
};

} // namespace

TEST_F(TarifsApresTaux, TheListTheCardAndThePrintShowTheFiguresOfTheRatesInForce)
{
    // Goods at 12.3 %: contributions 123, training 1, chamber fees 0.15 (none once rounded), so
    // charges 124 and a net price of 1000 - 123 - 1 - 0.15. The service at 21.2 %: 63.6, 0.3 and
    // 0.132; no cost, so no net margin in percent.
    const TChiffres bien2026{12400, 87585, 10000, 12300, 7517, 37585};
    const TChiffres prest2026{6400, 23597, 0, 6400, 0, 23597};
    // Forced at 20 % and 25 %.
    const TChiffres bienForce{20100, 79885, 10000, 20000, 5977, 29885};
    const TChiffres prestForce{7500, 22457, 0, 7500, 0, 22457};
    // Rewritten at 10.5 % and 15.5 % for another activity.
    const TChiffres bienActivite{10600, 89385, 10000, 10500, 7877, 39385};
    // 15.5 % of 300 is 46.5, shown as 47 in whole euros, while the net price takes off the
    // unrounded amounts: 300 - 46.5 - 0.3 - 0.132 is 253.068, or 253.07.
    const TChiffres prestActivite{4700, 25307, 0, 4700, 0, 25307};
    // The fiscal year of 2027 at 14 % and 24 %.
    const TChiffres bien2027{14100, 85885, 10000, 14000, 7177, 35885};
    const TChiffres prest2027{7200, 22757, 0, 7200, 0, 22757};

    ouvrirListe();
    EXPECT_EQ(chiffres(QStringLiteral("BIEN")), bien2026);
    EXPECT_EQ(chiffres(QStringLiteral("PREST")), prest2026);

    taux(2026, 20, 25, true);
    ouvrirListe();
    EXPECT_EQ(chiffres(QStringLiteral("BIEN")), bienForce);
    EXPECT_EQ(chiffres(QStringLiteral("PREST")), prestForce);

    // Force is left at false, so this both changes the rates and ends the forcing of the step
    // before.
    taux(2026, 10.5, 15.5);
    ouvrirListe();
    EXPECT_EQ(chiffres(QStringLiteral("BIEN")), bienActivite);
    EXPECT_EQ(chiffres(QStringLiteral("PREST")), prestActivite);
    // Printed while the rates of the other activity are in force: the charges and net price of
    // BIEN, then those of PREST, must be in the text with a decimal comma.
    const QString texte = imprimerListe();
    for (const char* montant : {"106,00", "893,85", "47,00", "253,07"})
        EXPECT_TRUE(texte.contains(QString::fromLatin1(montant))) << montant << "\n" << texte.toStdString();

    // The clock and the default year move before the opening routine runs, since it is the routine
    // that has to take up the new year.
    HorlogeProgramme = [] { return QDateTime(QDate(2027, 2, 1), QTime(9, 0)); };
    sql(QStringLiteral("UPDATE EXERCICES SET EX_DEFAULT = IIF(ID = 2, 'T', 'F')"));
    OuvertureDossierEntreprise();
    ASSERT_EQ(IdExerciceCourant, 2);
    ouvrirListe();
    EXPECT_EQ(chiffres(QStringLiteral("BIEN")), bien2027);
    EXPECT_EQ(chiffres(QStringLiteral("PREST")), prest2027);
}

TEST_F(TarifsApresTaux, ThreeDecimalsAndTheCostOfTheArticleAreTakenAsTheListOpens)
{
    ouvrirListe();
    ParamGeneraux->SetParamGeneAppli3Dec(true);
    ParamGeneraux->SetArtPuUnique(true);
    // The tariff row keeps its cost of 500, so a cost of 400 in the list can only come from the
    // article. The margin becomes (1000 - 400) / 400, or 150 %.
    sql(QStringLiteral("UPDATE ARTICLES SET ART_PRIX_ACHAT = 400 WHERE ART_CODE = 'BIEN'"));
    ouvrirListe();
    // The service's net price to the thousandth; the goods' cost is now the article's 400.
    TSQuery& l = MdArticles->QrListeArticles;
    ASSERT_TRUE(l.Locate(QStringLiteral("ART_CODE"), QStringLiteral("PREST")));
    EXPECT_EQ(std::llround(f(l, "ART_PRIX_VENTE") * 1000), 235968);
    ASSERT_TRUE(l.Locate(QStringLiteral("ART_CODE"), QStringLiteral("BIEN")));
    EXPECT_EQ(c(f(l, "PRIX_REVIENT")), 40000);
    EXPECT_EQ(c(f(l, "ART_MARGE_BRUT")), 15000);
}

TEST_F(TarifsApresTaux, TheFiguresComputedAsTheListReadsMatchTheRecomputationToTheCent)
{
    // Prices that fall on every cent and half cent, goods and services, with and without an
    // eco-participation; in two and three decimals, the cost of the tariff or of the article.
    sql(QStringLiteral("INSERT INTO ECO_PART (CODE, LIBELLE, MONTANT) VALUES ('D3E', 'D3E', 0.35)"));
    // Article 3, for example, is a service with the eco-participation, bought 5.1, with a tariff
    // cost of 7.5 and a gross price of 0.015 + 9.3 = 9.315. The codes start with A, which keeps
    // BIEN and PREST out of the query below.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= 600) DO BEGIN "
                       "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT, ECO_PART) "
                       "VALUES ('A' || :I, 'A', 'A', IIF(MOD(:I, 2) = 0, 'Biens', 'Services'), 'T', MOD(:I, 13) * 1.7, "
                       "IIF(MOD(:I, 3) = 0, 'D3E', NULL)); "
                       "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                       "VALUES ('A' || :I, 1, 'Public', MOD(:I, 7) * 2.5, :I * 0.005 + MOD(:I, 11) * 3.1, 10); "
                       "I = :I + 1; END END"));
    struct Cas {
        bool troisDecimales, prixUnique;
    };
    for (const Cas& cas : {Cas{false, false}, Cas{true, true}}) {
        SCOPED_TRACE(cas.troisDecimales ? "three decimals, cost of the article" : "two decimals, cost of the tariff");
        ParamGeneraux->SetParamGeneAppli3Dec(cas.troisDecimales);
        ParamGeneraux->SetArtPuUnique(cas.prixUnique);
        ouvrirListe();
        // Read after the settings of the case are in place. The local name hides the fixture's
        // taux method in this loop.
        const TTauxTarifs taux = LireTauxTarifs(MdBaseFactDev->VaDovuzADO);
        ASSERT_TRUE(taux.Connus);
        TQuery vue;
        vue.SetDatabase(&MdBaseFactDev->VaDovuzADO);
        vue.SetSQL(
            QStringLiteral("SELECT V.*, COALESCE(E.MONTANT, 0) AS MONTANT_ECO FROM ARTICLES_TARIFS V LEFT JOIN ECO_PART E ON E.CODE = V.ECO_PART "
                           "WHERE V.ART_CODE STARTING WITH 'A'"));
        vue.Open();
        int lignes = 0;
        for (vue.First(); !vue.Eof(); vue.Next(), ++lignes) {
            const QString code = vue.FieldByName(QStringLiteral("ART_CODE")).AsString();
            TPrixTarif prix;
            prix.Biens = vue.FieldByName(QStringLiteral("TYPE_ART")).AsString().trimmed() == QStringLiteral("Biens");
            prix.EcoPart = f(vue, "MONTANT_ECO");
            prix.PrixBrut = f(vue, "ART_PRIX_BRUT");
            // The same choice of cost as the setting asks for; article 3 is computed on 7.5 in the
            // first case and on 5.1 in the second.
            prix.Cout = cas.prixUnique ? f(vue, "ART_PRIX_ACHAT") : f(vue, "PRIX_REVIENT");
            const TChargesTarif calcule = CalculerChargesTarif(taux, prix);
            const std::pair<const char*, double> attendus[] = {{"ART_PRIX_VENTE", calcule.PrixVente}, {"MNT_CHARGES_SOC", calcule.Cotisations},
                {"MNT_CONT_FORM", calcule.Formation}, {"MNT_FRAIS_CHAMBRE", calcule.Chambre}, {"MNT_CHARGES", calcule.Charges},
                {"MARGE_NET_EUROS", calcule.MargeEuros}, {"MARGE_NETTE", calcule.MargeNette}};
            for (const auto& [nom, valeur] : attendus)
                ASSERT_EQ(std::llround(valeur * 1000), std::llround(f(vue, nom) * 1000)) << code.toStdString() << " " << nom;
            TSQuery& l = MdArticles->QrListeArticles;
            ASSERT_TRUE(l.Locate(QStringLiteral("ART_CODE"), code));
            EXPECT_EQ(std::llround(f(l, "ART_PRIX_VENTE") * 1000), std::llround(calcule.PrixVente * 1000)) << code.toStdString();
            EXPECT_EQ(c(f(l, "MNT_CHARGES")), c(calcule.Charges)) << code.toStdString();
        }
        // Without this count an empty result would pass, as the loop would check nothing.
        EXPECT_EQ(lignes, 600);
    }
}
