// The VAT-exemption thresholds: the official amounts of a year in the entry window, the copy of
// the latest year, the checks of a save, the deletion's refusal and the grid of the activity.
#include "CodesTVAFixture.h"
#include "DataSetModel.h"
#include "FSeuilsTVA.h"
#include "Globales.h"
#include "Grille.h"
#include "MSeuilsTVA.h"
#include "MTableAnnuelle.h"
#include "ModalDriver.h"
#include "RafraichissementPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace {

using Kind = ScriptedMessages::Kind;

// Rounds instead of truncating, because an amount such as 84999.99 has no exact binary form: times
// 100 it may fall just under 8499999, and a plain cast would lose a cent.
long long Centimes(double Valeur)
{
    return std::llround(Valeur * 100);
}

// Compared in cents.
struct Montants {
    double Biens, Services, TolBiens, TolServices;
    bool operator==(const Montants& Autre) const
    {
        return Centimes(Biens) == Centimes(Autre.Biens) && Centimes(Services) == Centimes(Autre.Services)
            && Centimes(TolBiens) == Centimes(Autre.TolBiens) && Centimes(TolServices) == Centimes(Autre.TolServices);
    }
};

// Lets a failed comparison print the four amounts, in the order of the fields, instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Montants& m)
{
    return os << m.Biens << " / " << m.Services << " / " << m.TolBiens << " / " << m.TolServices;
}

struct ListeSeuilsTVA : CodesTVA {
    // Becomes null by itself if the window is destroyed, so TearDown can test it whether or not
    // the test has already closed the list.
    QPointer<TFrmSeuilsTVA> liste;

    void TearDown() override
    {
        if (liste)
            liste->close();
        // The refresh test stores a lambda here that refers to one of its local variables. It must
        // not outlive the test.
        OuvertureExercicePrincipale = nullptr;
        CodesTVA::TearDown();
    }
    // Writes the row straight into the table, past the checks of the entry window. The rates count
    // as not forced unless "T" is given.
    void ligne(int Annee, const Montants& M, const char* Forcer = "F")
    {
        inserer(QStringLiteral("SEUILS_TVA"),
            {{QStringLiteral("ANNEE"), Annee}, {QStringLiteral("SEUILS_TVA_BIENS"), M.Biens}, {QStringLiteral("SEUILS_TVA_SERVICES"), M.Services},
                {QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"), M.TolBiens}, {QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES"), M.TolServices},
                {QStringLiteral("FORCER_TAUX"), QString::fromLatin1(Forcer)}});
    }
    // Opens the list and, for a year other than 0, moves the module's dataset to that year, which
    // is the row "Modifier" and "Supprimer" then act on. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    TFrmSeuilsTVA* ouvrir(int Annee = 0)
    {
        liste = new TFrmSeuilsTVA;
        liste->show();
        if (Annee != 0) {
            EXPECT_TRUE(MdSeuilsTVA->QrSeuilsTVA.Locate(QStringLiteral("ANNEE"), Annee));
        }
        return liste;
    }
    // The amounts of the row the entry window is on.
    static Montants enSaisie()
    {
        // Reads the module's current record and not the edit boxes, so a value counts only once it
        // has reached the dataset, even before it is saved.
        const auto champ = [](const char* Nom) { return MdSeuilsTVA->QrSeuilsTVA.FieldByName(QString::fromLatin1(Nom)).AsFloat(); };
        return {champ("SEUILS_TVA_BIENS"), champ("SEUILS_TVA_SERVICES"), champ("SEUILS_TVA_TOLERANCE_BIENS"), champ("SEUILS_TVA_TOLERANCE_SERVICES")};
    }
    // Reads the database, unlike enSaisie, so it shows what a save really wrote. A missing row
    // gives four zeros, as a null value converts to 0.
    Montants stockes(int Annee)
    {
        return {seuil(Annee, "SEUILS_TVA_BIENS").toDouble(), seuil(Annee, "SEUILS_TVA_SERVICES").toDouble(),
            seuil(Annee, "SEUILS_TVA_TOLERANCE_BIENS").toDouble(), seuil(Annee, "SEUILS_TVA_TOLERANCE_SERVICES").toDouble()};
    }
    static void typer(QWidget* Fiche, const Montants& M)
    {
        // Types with two decimals and a comma, so 84999.99 goes in as "84999,99", then leaves the
        // box so that the entry is taken over before the next step.
        const auto taper = [Fiche](const char* Nom, double Valeur) {
            TypeText(
                Fiche, QString::fromLatin1(Nom), QString::number(Valeur, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), AfterTyping::Leave);
        };
        taper("EdSeuilTVABiens", M.Biens);
        taper("EdSeuilTVAServices", M.Services);
        taper("EdSeuilTVATolBiens", M.TolBiens);
        taper("EdSeuilTVATolServices", M.TolServices);
    }
    QStringList titres()
    {
        // The trailing underscore keeps this local from hiding the window pointer liste, which the
        // next line needs.
        QStringList liste_;
        const QAbstractItemModel* modele = liste->DbgListe->model();
        for (int c = 0; c < modele->columnCount(); ++c)
            liste_ << modele->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return liste_;
    }
};

const Montants Officiels2025{85000, 37500, 93500, 41250};

TEST_F(ListeSeuilsTVA, ClearingForcedRatesTakesTheOfficialAmountsOfTheYear)
{
    // Year 2018 comes twice to show that the place counts: 82800 for goods in the first case,
    // 100000 overseas. The years 2025 and 2026 share the same amounts, in and out of the overseas
    // case.
    const struct {
        int Annee;
        bool OutreMer;
        Montants Attendus;
    } cas[] = {
        {2013, false, {81500, 32600, 89600, 34600}},
        {2015, true, {82200, 32900, 90300, 34900}},
        {2018, false, {82800, 33200, 91000, 35200}},
        {2018, true, {100000, 50000, 110000, 60000}},
        {2021, false, {85800, 34400, 94300, 36500}},
        {2022, true, {100000, 50000, 110000, 60000}},
        {2023, true, {91900, 36800, 101000, 39100}},
        {2025, false, Officiels2025},
        {2026, true, Officiels2025},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Annee);
        // The company is changed before the list opens, so the window works from the place of this
        // case.
        societe(1, c.OutreMer);
        ouvrir();
        OnNextModal(QStringLiteral("FrmAjoutModSeuilsTVABS"), [&](QWidget* fiche) {
            TypeText(fiche, QStringLiteral("EdAnnee"), QString::number(c.Annee), AfterTyping::Leave);
            // The first click forces the rates and the second clears the forcing. It is the
            // clearing that fills in the official amounts, so both clicks are needed on a new row.
            ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
            ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
            // Checked while the row is still being entered. The same amounts are looked for in the
            // database after the save.
            EXPECT_EQ(enSaisie(), c.Attendus);
            EXPECT_FALSE(Control<QLineEdit>(fiche, QStringLiteral("EdSeuilTVABiens"))->isEnabled());
            ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        });
        liste->ActCreer->trigger();
        EXPECT_EQ(stockes(c.Annee), c.Attendus);
        EXPECT_EQ(seuil(c.Annee, "FORCER_TAUX").toString(), QStringLiteral("F"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{});
        liste->close();
        // Emptying the table lets 2018 be created a second time, and spares the next case the
        // question about copying the previous year, which is not asked on an empty table.
        sql(QStringLiteral("DELETE FROM SEUILS_TVA"));
    }
}

TEST_F(ListeSeuilsTVA, AYearWithoutOfficialAmountsKeepsWhatWasTyped)
{
    // Four different amounts, so a column swapped with another would show. Each tolerance is above
    // its threshold.
    const Montants tapes{1000, 2000, 1500, 2500};
    ouvrir();
    OnNextModal([&](QWidget* fiche) {
        TypeText(fiche, QStringLiteral("EdAnnee"), QStringLiteral("2027"), AfterTyping::Leave);
        // The boxes must be unlocked by forcing the rates before anything can be typed in them.
        // The second click, after the typing, is the one that looks for official amounts and finds
        // none for 2027.
        ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
        typer(fiche, tapes);
        ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Les taux sont inconnus pour l'année saisie")});
        EXPECT_EQ(enSaisie(), tapes);
        ClickButton(fiche, QStringLiteral("BtnFermer"));
    });
    liste->ActCreer->trigger();
    // Closing with BtnFermer stores nothing, so the year has no row.
    EXPECT_TRUE(seuil(2027, "ANNEE").isNull());
}

TEST_F(ListeSeuilsTVA, CreatingAfterTheLastYearWithTheCopyTakesItsAmountsUnforced)
{
    // The copied row is forced on purpose: the "F" expected for 2027 then shows that the amounts
    // are copied and the forcing is not.
    ligne(2026, Officiels2025, "T");
    ouvrir();
    // The answer is prepared before the action is triggered, because the question comes up while
    // it runs.
    messages.answer(true);
    OnNextModal([&](QWidget* fiche) {
        // The year offered is the last one stored plus one: 2026 gives 2027.
        EXPECT_EQ(Control<QLineEdit>(fiche, QStringLiteral("EdAnnee"))->text(), QStringLiteral("2027"));
        EXPECT_EQ(fiche->focusWidget(), Control<QLineEdit>(fiche, QStringLiteral("EdAnnee")));
        EXPECT_FALSE(Control<QCheckBox>(fiche, QStringLiteral("CbxForcerTaux"))->isChecked());
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActCreer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous récupérer les données de l'année précédente ?")});
    EXPECT_EQ(stockes(2027), Officiels2025);
    EXPECT_EQ(seuil(2027, "FORCER_TAUX").toString(), QStringLiteral("F"));
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(ListeSeuilsTVA, AnEmptyTableAsksNoQuestionAndAStoredYearIsRefusedInCreation)
{
    ouvrir();
    OnNextModal([&](QWidget* fiche) {
        // With no earlier year to start from, the new row has year 0 and zero amounts.
        EXPECT_EQ(MdSeuilsTVA->Annee(), 0);
        EXPECT_EQ(enSaisie(), (Montants{0, 0, 0, 0}));
        ClickButton(fiche, QStringLiteral("BtnFermer"));
    });
    liste->ActCreer->trigger();
    EXPECT_TRUE(messages.calls().empty());

    // The table is no longer empty, so the copy question is now asked. Answering no leaves the
    // amounts to be typed by the test.
    ligne(2026, Officiels2025);
    messages.answer(false);
    OnNextModal([&](QWidget* fiche) {
        TypeText(fiche, QStringLiteral("EdAnnee"), QStringLiteral("2026"), AfterTyping::Leave);
        ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
        typer(fiche, Officiels2025);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        // The refused save leaves the window open with the focus on the year, the field to
        // correct.
        EXPECT_TRUE(fiche->isVisible());
        EXPECT_EQ(fiche->focusWidget(), Control<QLineEdit>(fiche, QStringLiteral("EdAnnee")));
        ClickButton(fiche, QStringLiteral("BtnFermer"));
    });
    liste->ActCreer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("L'année saisie existe déjà, pour modifier le paramétrage d'une année existante, cliquer sur le bouton "
                                   "\"Modifier\" de la page précédente")});
}

TEST_F(ListeSeuilsTVA, AToleranceMayEqualItsThresholdButNotFallACentBelow)
{
    const QString biens = QStringLiteral("Le seuil de tolérance de la franchise en base (biens) ne peut être inférieur au seuil de tolérance, "
                                         "veuillez vérifier votre saisie");
    const QString services = QStringLiteral("Le seuil de tolérance de la franchise en base (services) ne peut être inférieur au seuil de "
                                            "tolérance, veuillez vérifier votre saisie");
    // Equal tolerances, 85000 and 37500, pass. One cent less, 84999.99 for goods or 37499.99 for
    // services, is refused with the message and the focus of its own field. A null Focus marks the
    // accepted case.
    const struct {
        Montants Tapes;
        QString Refus;
        const char* Focus;
    } cas[] = {
        {{85000, 37500, 85000, 37500}, QString(), nullptr},
        {{85000, 37500, 84999.99, 41250}, biens, "EdSeuilTVATolBiens"},
        {{85000, 37500, 93500, 37499.99}, services, "EdSeuilTVATolServices"},
    };
    ligne(2026, Officiels2025);
    ouvrir(2026);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Tapes.TolBiens);
        messages.clear();
        OnNextModal([&](QWidget* fiche) {
            EXPECT_FALSE(Control<QLineEdit>(fiche, QStringLiteral("EdAnnee"))->isEnabled());
            // The first case saves the row as forced, so the box is already ticked in the next
            // ones. A blind click would clear it and lock the amounts.
            if (!Control<QCheckBox>(fiche, QStringLiteral("CbxForcerTaux"))->isChecked())
                ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
            typer(fiche, c.Tapes);
            ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
            EXPECT_EQ(fiche->isVisible(), c.Focus != nullptr);
            if (c.Focus) {
                EXPECT_EQ(fiche->focusWidget(), Control<QLineEdit>(fiche, QString::fromLatin1(c.Focus)));
                ClickButton(fiche, QStringLiteral("BtnFermer"));
            }
        });
        liste->ActModifier->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Refus.isEmpty() ? QStringList{} : QStringList{c.Refus});
    }
    // The accepted case comes first, so finding its amounts here also shows that the two refused
    // saves changed nothing.
    EXPECT_EQ(stockes(2026), cas[0].Tapes);
    EXPECT_EQ(seuil(2026, "FORCER_TAUX").toString(), QStringLiteral("T"));
}

TEST_F(ListeSeuilsTVA, AYearWithDocumentsIsKeptOnlyWhenItHasARateSet)
{
    ligne(2024, {91900, 36800, 101000, 39100});
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("DV-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("DV")},
            {QStringLiteral("DF_DATE"), QDate(2024, 3, 1)}});
    // Rows the company may already have for 2024 are removed first, so the one inserted next is
    // the only period of that year.
    sql(QStringLiteral("DELETE FROM PERIODES WHERE ANNEE = 2024"));
    inserer(QStringLiteral("PERIODES"), {{QStringLiteral("ANNEE"), 2024}});
    ouvrir(2024);
    liste->ActSupprimer->trigger();
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Il existe des factures ou devis pour l'année, <B>suppression impossible</B> !")});
    // The message alone would not prove that the row was kept.
    EXPECT_EQ(seuil(2024, "ANNEE").toInt(), 2024);

    // Only the period goes and the quote of 2024 stays, yet the deletion is now accepted: the
    // refusal needs both.
    sql(QStringLiteral("DELETE FROM PERIODES WHERE ANNEE = 2024"));
    messages.clear();
    // SetUp turned the confirmation off. It is turned on again here to check its wording, and the
    // answer must be ready before the action runs.
    ParamGeneraux->SetOpeConfSupp(true);
    messages.answer(true);
    liste->ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de ces seuils de TVA pour l'année 2024 ?")});
    EXPECT_TRUE(seuil(2024, "ANNEE").isNull());
}

TEST_F(ListeSeuilsTVA, TheGridShowsWhatTheActivitySells)
{
    // Activity 0 shows goods only, 1 shows goods and then services, 3 shows services only. The
    // wording of the titles differs slightly between the one-kind grids and the full one.
    const struct {
        int Activite;
        QStringList Titres;
    } cas[] = {
        {0, {QStringLiteral("Année"), QStringLiteral("Seuil de TVA (Biens)"), QStringLiteral("Seuils de tolérance TVA (Biens)")}},
        {1,
            {QStringLiteral("Année"), QStringLiteral("Seuil TVA (Biens)"), QStringLiteral("Seuil de tolérance TVA (Biens)"),
                QStringLiteral("Seuil TVA (Services)"), QStringLiteral("Seuil de tolérance TVA (Services)")}},
        {3, {QStringLiteral("Année"), QStringLiteral("Seuil de TVA (Services)"), QStringLiteral("Seuils de tolérance (Services)")}},
    };
    ligne(2026, Officiels2025);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Activite);
        societe(c.Activite, false);
        ouvrir();
        EXPECT_EQ(titres(), c.Titres);
        // Column 1 is the first amount after the year: the goods threshold, 85 000,00, for
        // activities 0 and 1, and the services threshold, 37 500,00, for 3.
        EXPECT_EQ(
            liste->DbgListe->model()->index(0, 1).data().toString(), c.Activite == 3 ? QStringLiteral("37 500,00") : QStringLiteral("85 000,00"));
        liste->close();
    }
}

TEST_F(ListeSeuilsTVA, ClosingAfterAChangeRefreshesTheMainWindowOnlyWhenTheSettingsComputeAutomatically)
{
    int rafraichissements = 0;
    OuvertureExercicePrincipale = [&] { ++rafraichissements; };
    ligne(2026, Officiels2025);
    // The counter is not reset between the two passes. It must stay at 0 after the first and reach
    // 1 after the second, which also shows that one closing refreshes only once.
    for (const bool automatique : {false, true}) {
        ParamGeneraux->SetCalculAuto(automatique);
        ouvrir(2026);
        OnNextModal([&](QWidget* fiche) {
            // Toggling the box gives the save a real change: the row goes from "F" to "T" in the
            // first pass and back in the second.
            ClickButton(fiche, QStringLiteral("CbxForcerTaux"));
            ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        });
        liste->ActModifier->trigger();
        liste->close();
        EXPECT_EQ(rafraichissements, automatique ? 1 : 0);
    }
}

} // namespace
