// The rate sets by year: the list, the entry form of each company profile, the defaults of a year,
// the checks of what a profile needs, and what is stored.
#include "EcransTauxFixture.h"
#include "FSaisieTaux.h"
#include "FTaux.h"
#include "Grille.h"
#include "MTaux.h"
#include "ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// The expected error quotes the column name itself, so the tests can name a missing value by its
// column.
QString Obligatoire(const char* Colonne)
{
    return QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire").arg(QString::fromLatin1(Colonne));
}

struct ListeTaux : ListeOuverte<TFrmTaux> {
    // The text comes through the model's display role, so the tests compare the formatted value,
    // such as "203 100,00 €", and not the stored number.
    QString cellule(int Ligne, int Colonne) const
    {
        const QAbstractItemModel* modele = liste->DbgListe->model();
        return modele->data(modele->index(Ligne, Colonne), Qt::DisplayRole).toString();
    }
};

// A data module of its own, for the rules that need no window.
struct ModuleTaux : EcransTaux {
    void SetUp() override
    {
        // The base fixture is set up first, and the module is created and opened on top of it.
        EcransTaux::SetUp();
        md = std::make_unique<TMdTaux>();
        // The global points at the module that md owns, so code that goes through MdTaux and a
        // test that goes through md work on the same dataset.
        MdTaux = md.get();
        md->Ouvrir();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the module goes while what the base fixture prepared is
        // still there.
        md.reset();
        EcransTaux::TearDown();
    }
    // The field belongs to the dataset's current row, so what champ() reads changes with each
    // Append, Locate or Cancel.
    TField& champ(const char* Nom) { return md->QrPeriode.FieldByName(QString::fromLatin1(Nom)); }

    std::unique_ptr<TMdTaux> md;
};

TEST_F(ListeTaux, EachProfileOpensItsOwnFormAndAProfileWithoutOneCancels)
{
    struct Cas {
        bool Dom;
        int Activite;
        int Annee; // 0: "Créer"
        const char* Fenetre; // empty: no form
    };
    // The choice depends on the overseas flag, the activity code and, overseas, the year. Code 10
    // opens FrmAjoutModTauxDOMBiens for 2020 and the _2021 form for 2021; code 55 goes from the
    // CIPAVBiens form in 2020 to that same _2021 form in 2023. Code 10 without the overseas flag
    // has no form, nor has code -1.
    const Cas cas[] = {
        {false, 0, 0, "FrmAjoutModTauxBiens"},
        {false, 6, 2024, "FrmAjoutModTaux"},
        {false, 67, 2024, "FrmAjoutModTauxServices"},
        {true, 10, 2020, "FrmAjoutModTauxDOMBiens"},
        {true, 10, 2021, "FrmAjoutModTauxDOMBiens_2021"},
        {true, 31, 0, "FrmAjoutModTauxDOM"},
        {true, 12, 2022, "FrmAjoutModTauxDom_2021"},
        {true, 33, 2019, "FrmAjoutModTauxDOMServices"},
        {true, 34, 2024, "FrmAjoutModTauxDOMServices_2021"},
        {true, 55, 2020, "FrmAjoutModTauxDOM_CIPAVBiens"},
        {true, 55, 2023, "FrmAjoutModTauxDOMBiens_2021"},
        {true, 16, 2018, "FrmAjoutModTauxDOM_CIPAV"},
        {true, 56, 2021, "FrmAjoutModTauxDom_2021"},
        {true, 17, 2020, "FrmAjoutModTauxDOM_CIPAVServices"},
        {true, 57, 2024, "FrmAjoutModTauxDOMServices_2021"},
        {false, 10, 2024, ""},
        {false, -1, 0, ""},
    };
    const int lignes = valeur(QStringLiteral("SELECT COUNT(*) FROM PERIODES")).toInt();
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Activite << (c.Dom ? " outre-mer " : " ") << c.Annee);
        // The company is set before the list opens, because the grid and the form are both picked
        // from its activity.
        Entreprise->SetActivite(c.Activite);
        Entreprise->SetEntDom(c.Dom);
        ouvrir(c.Annee);
        // The errors are compared as a whole list, so those of the case before must not be left in
        // it.
        messages.clear();
        // It stays empty when no window opens, which is what a case with an empty Fenetre expects.
        // Such a case sets no script, as there is no form to close.
        QString ouverte;
        if (*c.Fenetre)
            OnNextModal([&](QWidget* saisie) {
                ouverte = saisie->objectName();
                ClickButton(saisie, QStringLiteral("BtnFermer"));
            });
        (c.Annee == 0 ? liste->ActCreer : liste->ActModifier)->trigger();
        EXPECT_EQ(ouverte, QString::fromLatin1(c.Fenetre));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            *c.Fenetre ? QStringList() : QStringList{QStringLiteral("Vous n'avez pas précisé votre activité, veuillez vérifier votre saisie")});
        // Both ways out must leave nothing half done: a form closed without saving, and a creation
        // or change given up because the profile has no form. An entry still in progress would
        // also carry over into the next case.
        EXPECT_EQ(MdTaux->QrPeriode.State(), dsBrowse);
        EXPECT_FALSE(MdTaux->QrPeriode.UpdatesPending());
        liste->close();
    }
    // Some cases go through "Créer", so an unchanged count shows that none of them stored a new
    // year.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PERIODES")).toInt(), lignes);
}

TEST_F(ListeTaux, ANewYearCopiesTheLatestAndTakesTheRatesOfTheYearItTakesAfter)
{
    // Code 1 sells both goods and services, so the form has the edits of both kinds to check.
    entreprise(1, QStringLiteral("A"));
    ouvrir();
    messages.answer(true);
    OnNextModal([&](QWidget* saisie) {
        auto* annee = Control<QLineEdit>(saisie, QStringLiteral("EdAnnee"));
        EXPECT_TRUE(annee->isEnabled());
        EXPECT_EQ(saisie->focusWidget(), annee);
        // The latest stored year is 2026, and the form proposes the one after it.
        EXPECT_EQ(annee->text(), QStringLiteral("2027"));
        // No official rate for 2027: those of 2026 are shown, and the edits wait for "Forcer les taux ".
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdTxCSBiens"))->text(), QStringLiteral("12,30"));
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdTxCSServ"))->text(), QStringLiteral("21,20"));
        EXPECT_FALSE(Control<QLineEdit>(saisie, QStringLiteral("EdTxCSServ"))->isEnabled());
        // Saving without forcing still stores the rates on display, together with the year they
        // came from.
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActCreer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous récupérer les données de l'année précédente ?")});
    EXPECT_DOUBLE_EQ(periode(2027, "BIENS_COTIS").toDouble(), 12.3);
    // The services ceiling is stored as well, although the test touched nothing but the save
    // button.
    EXPECT_DOUBLE_EQ(periode(2027, "SERV_SEUIL").toDouble(), 83600);
    EXPECT_EQ(periode(2027, "ANNEE_REPRISE").toInt(), 2026);
    EXPECT_EQ(periode(2027, "VALEUR_CA").toInt(), 2);
    EXPECT_EQ(periode(2027, "FORCER_TAUX").toString(), QStringLiteral("F"));
    EXPECT_TRUE(DonneesModifiees);
    // The newest year heads the list, with the year whose rates it took.
    EXPECT_EQ(cellule(0, 0), QStringLiteral("2027"));
    EXPECT_EQ(cellule(0, 1), QStringLiteral("203 100,00 €"));
    EXPECT_EQ(cellule(0, 3), QStringLiteral("2026"));
    // The second row is 2026, which has figures of its own, so its last column is blank.
    EXPECT_EQ(cellule(1, 3), QString());
}

TEST_F(ListeTaux, TheListShowsTheCeilingsOfWhatTheCompanySells)
{
    struct Cas {
        int Activite;
        const char* Grille;
        QStringList Titres;
        const char* SecondeColonne;
    };
    // The grid follows the activity: goods alone, services alone, or both. The first ceiling
    // column is therefore not the same figure everywhere: 203 100,00 € of goods for code 20, but
    // 83 600,00 € of services for code 57.
    const Cas cas[] = {
        {20, "DbgTauxBiens", {QStringLiteral("Année"), QStringLiteral("Seuil Biens"), QStringLiteral("Taux repris de")}, "203 100,00 €"},
        {1, "DbgTaux", {QStringLiteral("Année"), QStringLiteral("Seuil Biens"), QStringLiteral("Seuil Services"), QStringLiteral("Taux repris de")},
            "203 100,00 €"},
        {57, "DbgTauxServ", {QStringLiteral("Année"), QStringLiteral("Seuil Services"), QStringLiteral("Taux repris de")}, "83 600,00 €"},
        // No activity: the grid as designed.
        {-1, "DbgTaux", {QStringLiteral("Année"), QStringLiteral("Seuil Biens"), QStringLiteral("Seuil Services"), QStringLiteral("Taux repris de")},
            "203 100,00 €"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Activite);
        Entreprise->SetActivite(c.Activite);
        ouvrir();
        EXPECT_EQ(liste->DbgListe->objectName(), QString::fromLatin1(c.Grille));
        QStringList titres;
        // The titles are read from the model in column order, so a missing, extra or misplaced
        // column makes the comparison fail.
        for (int i = 0; i < liste->DbgListe->model()->columnCount(); ++i)
            titres << liste->DbgListe->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(titres, c.Titres);
        EXPECT_EQ(cellule(0, 0), QStringLiteral("2026"));
        EXPECT_EQ(cellule(0, 1), QString::fromUtf8(c.SecondeColonne));
        // The next case changes the activity and needs a list opened afresh to get its own grid.
        liste->close();
    }
}

TEST_F(ModuleTaux, ANewRowStartsFromTheLatestYearOnlyWhenAskedTo)
{
    sql(QStringLiteral("DELETE FROM PERIODES"));
    // The dataset was opened before the DELETE and has to be reopened to see the empty table.
    md->Ouvrir();
    md->Ajout = true;
    md->QrPeriode.Append();
    // With no stored year there is nothing to copy, so the question is not asked and the year
    // starts at 0.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_EQ(champ("ANNEE").AsInteger(), 0);
    EXPECT_EQ(champ("VALEUR_CA").AsInteger(), 2);
    // A year of 0 counts as missing: Post() shows the error and then throws EAbort, which leaves
    // the row in entry until the Cancel() below.
    EXPECT_THROW(md->QrPeriode.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Obligatoire("ANNEE")});
    md->QrPeriode.Cancel();

    // The values that must not be copied differ from those a new row starts with: fees of 0.22
    // against null, 1 against 2 in VALEUR_CA, and "T" against "F" in FORCER_TAUX. A copy that took
    // too much would show.
    inserer(QStringLiteral("PERIODES"),
        {{QStringLiteral("ANNEE"), 2022}, {QStringLiteral("BIENS_COTIS"), 8.6}, {QStringLiteral("SERV_SEUIL"), 72500}, {QStringLiteral("NB_EXO"), 24},
            {QStringLiteral("TAUX_SERV_3_DOM"), 14.7}, {QStringLiteral("DATE_1_DOM"), QDate(2021, 3, 31)}, {QStringLiteral("TFC_BIENS_COTIS"), 0.22},
            {QStringLiteral("VALEUR_CA"), 1}, {QStringLiteral("FORCER_TAUX"), QStringLiteral("T")}});
    md->Ouvrir();
    // After a yes the row takes the year after the source, 2022 + 1 = 2023, with its rates. After
    // a no the year and the rates stay at 0. Each pass ends in a Cancel(), so 2022 is still the
    // latest year for the second one.
    for (bool copie : {true, false}) {
        SCOPED_TRACE(copie);
        messages.answer(copie);
        md->QrPeriode.Append();
        EXPECT_EQ(champ("ANNEE").AsInteger(), copie ? 2023 : 0);
        EXPECT_DOUBLE_EQ(champ("BIENS_COTIS").AsFloat(), copie ? 8.6 : 0);
        EXPECT_DOUBLE_EQ(champ("SERV_SEUIL").AsFloat(), copie ? 72500 : 0);
        EXPECT_EQ(champ("NB_EXO").AsInteger(), copie ? 24 : 0);
        EXPECT_DOUBLE_EQ(champ("TAUX_SERV_3_DOM").AsFloat(), copie ? 14.7 : 0);
        // The chamber fees and the turnover answer are the new year's own.
        EXPECT_TRUE(champ("TFC_BIENS_COTIS").IsNull());
        EXPECT_EQ(champ("VALEUR_CA").AsInteger(), 2);
        EXPECT_EQ(champ("FORCER_TAUX").AsString(), QStringLiteral("F"));
        if (copie) {
            // The date is compared as the field shows it, day first, and is checked after a yes
            // alone, since a no copies none.
            EXPECT_EQ(champ("DATE_1_DOM").DisplayText(), QStringLiteral("31/03/2021"));
        }
        md->QrPeriode.Cancel();
    }
}

TEST_F(ModuleTaux, TheDefaultsOfAYearComeFromTheFiguresOfThatYear)
{
    struct Cas {
        bool Dom;
        int Activite;
        int Annee;
        const char* Colonne;
        double Taux;
        double SeuilBiens;
        double SeuilServices;
        const char* Changement; // "à partir du" that day, with the rate after
        double TauxChangement;
        int Reprise; // 0: official figures
    };
    // The years sit around changes in the figures. Goods go from 12.0 in 2012 to 14.0 in 2013 with
    // the same ceilings. Codes 7 and 67 differ by a tenth in 2024, 21.1 against 21.2, and both
    // gain 2 points on 1 July. The last two rows take an earlier year: 2027 from 2026, and
    // overseas 2025 from 2024.
    const Cas cas[] = {
        {false, 20, 2009, "BIENS_COTIS", 12.0, 82000, 32000, "", 0, 0},
        {false, 20, 2012, "BIENS_COTIS", 12.0, 81500, 32600, "", 0, 0},
        {false, 20, 2013, "BIENS_COTIS", 14.0, 81500, 32600, "", 0, 0},
        {false, 7, 2024, "SERV_COTIS", 21.1, 188700, 77700, "01/07/2024", 23.1, 0},
        {false, 67, 2024, "SERV_COTIS", 21.2, 188700, 77700, "01/07/2024", 23.2, 0},
        {false, 7, 2026, "SERV_COTIS", 25.6, 203100, 83600, "", 0, 0},
        {false, 20, 2027, "BIENS_COTIS", 12.3, 203100, 83600, "", 0, 2026},
        {true, 10, 2025, "BIENS_COTIS", 8.2, 188700, 77700, "", 0, 2024},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Activite << " " << c.Annee);
        Entreprise->SetActivite(c.Activite);
        Entreprise->SetEntDom(c.Dom);
        md->QrPeriode.Append();
        // The year has to be in the row before the load, which takes it from there to find the
        // figures.
        champ("ANNEE").SetAsInteger(c.Annee);
        md->ChargerTauxDefaut();
        EXPECT_DOUBLE_EQ(champ(c.Colonne).AsFloat(), c.Taux);
        EXPECT_DOUBLE_EQ(champ("BIENS_SEUIL").AsFloat(), c.SeuilBiens);
        EXPECT_DOUBLE_EQ(champ("SERV_SEUIL").AsFloat(), c.SeuilServices);
        EXPECT_EQ(champ("DATE_CHGT_TAUX").DisplayText(), QString::fromLatin1(c.Changement));
        // DATE_CHGT_TAUX is compared in every case and is blank when the rate holds all year; a
        // rate after the change is then not looked at.
        if (*c.Changement) {
            EXPECT_DOUBLE_EQ(champ("SERV_COTIS_CHGT").AsFloat(), c.TauxChangement);
        }
        EXPECT_EQ(champ("ANNEE_REPRISE").AsInteger(), c.Reprise);
        EXPECT_EQ(champ("VALEUR_CA").AsInteger(), 2);
        // Nothing is posted, so each case starts from the same stored years.
        md->QrPeriode.Cancel();
    }
    // A row whose year is still to be typed has no figures: nothing loads and nothing is said.
    md->QrPeriode.Append();
    // Append() may have asked whether to copy the latest year. Clearing the messages here makes
    // the empty check below speak for the load alone.
    messages.clear();
    md->ChargerTauxDefaut();
    EXPECT_DOUBLE_EQ(champ("BIENS_SEUIL").AsFloat(), 0);
    EXPECT_TRUE(messages.calls().empty());
    md->QrPeriode.Cancel();
}

TEST_F(ModuleTaux, TheSecondSubPeriodStartsTheDayAfterTheFirstEnds)
{
    // The column is filled for 2022 and expected to give 1 April from 31 March. The 2023 row has
    // no first end date, so its DATE_DOM_4 has to stay blank instead of showing a day counted from
    // nothing.
    sql(QStringLiteral("UPDATE PERIODES SET DATE_1_DOM = '2022-03-31' WHERE ANNEE = 2022"));
    md->Ouvrir();
    for (int annee : {2022, 2023}) {
        ASSERT_TRUE(md->QrPeriode.Locate(QStringLiteral("ANNEE"), annee));
        EXPECT_EQ(champ("DATE_DOM_4").DisplayText(), annee == 2022 ? QStringLiteral("01/04/2022") : QString());
    }
}

TEST_F(ModuleTaux, AProfileRequiresItsValuesAndOverseasSubPeriodRatesOnlyWarn)
{
    // Boites is the full list of error boxes in the order they appear, and Enregistre says whether
    // the row is stored all the same. The two are separate because some missing rates are reported
    // without stopping the save.
    struct Cas {
        int Activite;
        int Annee;
        bool Creation;
        std::vector<std::pair<const char*, double>> Valeurs;
        QStringList Boites;
        bool Enregistre;
    };
    // Gives each listed column 5, except those named in zeros, which get 0 and so count as
    // missing. The names are compared through string_view, by their characters; comparing the bare
    // pointers would depend on where the literals are stored.
    const auto complet = [](std::initializer_list<const char*> zeros) {
        std::vector<std::pair<const char*, double>> valeurs;
        for (const char* nom : {"BIENS_SEUIL", "BIENS_COTIS", "BIENS_IMPOTS", "SERV_SEUIL", "SERV_COTIS", "SERV_IMPOTS", "NB_EXO", "NB_TRIM_PREM_PER",
                 "TX_COT_SERV_PER1", "TX_IMP_SERV_PER1", "TX_COT_SERV_PER2", "TX_IMP_SERV_PER2", "TAUX_BIENS_1_DOM", "TAUX_BIENS_2_DOM",
                 "TAUX_BIENS_3_DOM", "TAUX_SERV_1_DOM", "TAUX_SERV_2_DOM", "TAUX_SERV_3_DOM"})
            valeurs.emplace_back(nom, std::find(zeros.begin(), zeros.end(), std::string_view(nom)) == zeros.end() ? 5.0 : 0.0);
        return valeurs;
    };
    // The order of the cases matters, because a stored row keeps its mark for the rest of the
    // test. The refused cases on 2022 come before the saved one, and the refused creation of 2024
    // comes before the saved change of 2024. Swapped, the mark would already be there and the
    // refused case would fail.
    const Cas cas[] = {
        // The goods are checked first, and the services wait for them.
        {1, 2020, false, complet({"BIENS_IMPOTS", "SERV_SEUIL"}), {Obligatoire("BIENS_IMPOTS")}, false},
        {3, 2020, false, complet({"BIENS_SEUIL", "SERV_IMPOTS"}), {Obligatoire("SERV_IMPOTS")}, false},
        {10, 2022, false, complet({"NB_EXO", "BIENS_COTIS"}), {Obligatoire("NB_EXO")}, false},
        {10, 2020, false, complet({"BIENS_COTIS"}), {Obligatoire("BIENS_COTIS")}, false},
        {16, 2019, false, complet({"TX_COT_SERV_PER2"}), {Obligatoire("TX_COT_SERV_PER2")}, false},
        {11, 2022, false,
            complet({"TAUX_BIENS_1_DOM", "TAUX_BIENS_2_DOM", "TAUX_BIENS_3_DOM", "TAUX_SERV_1_DOM", "TAUX_SERV_2_DOM", "TAUX_SERV_3_DOM"}),
            {Obligatoire("TAUX_BIENS_1_DOM"), Obligatoire("TAUX_BIENS_2_DOM"), Obligatoire("TAUX_BIENS_3_DOM"), Obligatoire("TAUX_SERV_1_DOM"),
                Obligatoire("TAUX_SERV_2_DOM"), Obligatoire("TAUX_SERV_3_DOM")},
            true},
        // The 2021 services form of codes 17 and 57 has its rates checked too.
        {57, 2023, false, complet({"TAUX_SERV_2_DOM", "NB_EXO"}), {Obligatoire("TAUX_SERV_2_DOM")}, true},
        {-1, 2025, false, complet({"BIENS_SEUIL", "SERV_SEUIL", "NB_EXO"}), {}, true},
        {0, 2024, true, complet({}),
            {QStringLiteral(
                "L'année saisie existe déjà, pour modifier le paramétrage d'une année existante, cliquer sur le bouton \"Modifier\" de la "
                "page précédente")},
            false},
        {0, 2024, false, complet({"SERV_SEUIL"}), {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Activite << " " << c.Annee << (c.Creation ? " création" : ""));
        Entreprise->SetActivite(c.Activite);
        // Creating and changing are told apart by this flag: with it set, a year that already
        // exists is refused.
        md->Ajout = c.Creation;
        md->Ouvrir();
        if (c.Creation) {
            md->QrPeriode.Append();
            champ("ANNEE").SetAsInteger(c.Annee);
        } else {
            // Without the right row under the cursor, the values below would go into another year,
            // so the test stops here.
            ASSERT_TRUE(md->QrPeriode.Locate(QStringLiteral("ANNEE"), c.Annee));
            md->QrPeriode.Edit();
        }
        for (const auto& [nom, v] : c.Valeurs)
            champ(nom).SetAsFloat(v);
        // The mark that tells a saved row.
        champ("TX_CONT_FP").SetAsFloat(9.75);
        // A creation may have asked its question in Append(); what counts from here is what Post()
        // says.
        messages.clear();
        // A refused Post() throws EAbort and leaves the row in entry. Cancel() drops it, so that
        // the next case can reopen the module with nothing pending.
        try {
            md->QrPeriode.Post();
        } catch (const EAbort&) {
            md->QrPeriode.Cancel();
        }
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Boites);
        // The comparison with == is exact on purpose: 9.75 is 9 + 3/4, which a binary double holds
        // without rounding. The result must match Enregistre either way, so a row stored by
        // mistake fails as surely as one that was lost.
        EXPECT_EQ(periode(c.Annee, "TX_CONT_FP").toDouble() == 9.75, c.Enregistre);
    }
}

TEST_F(ListeTaux, AFormLoadsTheDefaultsOfAnUnforcedYearAsItsVariantSays)
{
    struct Cas {
        bool Dom;
        int Activite;
        int Annee;
        const char* Forcer;
        const char* Ouverture; // what EdTxCSBiens shows as the form opens
        const char* Decoche; // and once "Forcer les taux " is cleared
    };
    // The stored rate is 15 in each case, so 12,30 or 8,60 on opening means that the defaults were
    // loaded over it. Code 1 loads them at once for an unforced year, whereas code 20 shows the
    // stored 15,00 and loads 12,30 when the box is cleared.
    const Cas cas[] = {
        {false, 1, 2025, "F", "12,30", "12,30"},
        {false, 20, 2025, "F", "15,00", "12,30"},
        {false, 20, 2025, "T", "15,00", "12,30"},
        {true, 16, 2019, "F", "8,60", "8,60"},
        // Clearing the box of this form only locks the values it holds.
        {true, 16, 2019, "T", "15,00", "15,00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Activite << " " << c.Forcer);
        entreprise(c.Activite, QStringLiteral("A"), QDate(2015, 1, 1), c.Dom);
        // A rate of 15 is not the official one for these years, which makes the stored value and
        // the default easy to tell apart on screen.
        sql(QStringLiteral("UPDATE PERIODES SET BIENS_COTIS = 15, FORCER_TAUX = :F WHERE ANNEE = :ANNEE"),
            {{QStringLiteral("F"), QString::fromLatin1(c.Forcer)}, {QStringLiteral("ANNEE"), c.Annee}});
        ouvrir(c.Annee);
        OnNextModal([&](QWidget* saisie) {
            auto* taux = Control<QLineEdit>(saisie, QStringLiteral("EdTxCSBiens"));
            const bool force = *c.Forcer == 'T';
            EXPECT_FALSE(Control<QLineEdit>(saisie, QStringLiteral("EdAnnee"))->isEnabled());
            if (force) {
                EXPECT_EQ(saisie->focusWidget(), Control<QLineEdit>(saisie, QStringLiteral("EdSeuilCABiens")));
            }
            EXPECT_EQ(taux->text(), QString::fromLatin1(c.Ouverture));
            EXPECT_EQ(taux->isEnabled(), force);
            // An unforced year opens with the box clear, so it is ticked first. From here both
            // kinds of case have it ticked, and the next click clears it.
            if (!force) {
                ClickButton(saisie, QStringLiteral("CbxForcerTaux"));
                EXPECT_TRUE(taux->isEnabled());
            }
            ClickButton(saisie, QStringLiteral("CbxForcerTaux"));
            EXPECT_FALSE(taux->isEnabled());
            EXPECT_EQ(taux->text(), QString::fromLatin1(c.Decoche));
            ClickButton(saisie, QStringLiteral("BtnFermer"));
        });
        liste->ActModifier->trigger();
        // Closed without saving: the stored row is as it was.
        EXPECT_DOUBLE_EQ(periode(c.Annee, "BIENS_COTIS").toDouble(), 15);
        EXPECT_EQ(periode(c.Annee, "FORCER_TAUX").toString(), QString::fromLatin1(c.Forcer));
        liste->close();
    }
}

// Ticked without the mouse (the keyboard's space, an accessibility tool): the edits follow the box.
TEST_F(ListeTaux, ABoxTickedWithoutAClickUnlocksTheRates)
{
    entreprise(20, QStringLiteral("T"));
    ouvrir(2025);
    // The check is shared with the training rate form and is given the name of the edit that the
    // box has to unlock.
    OnNextModal([](QWidget* saisie) { VerifierForcageSansClic(saisie, QStringLiteral("EdTxCSBiens")); });
    liste->ActModifier->trigger();
}

TEST_F(ListeTaux, AnInYearChangeIsShownAndAForcedYearHoldsItsRatesAllYear)
{
    entreprise(6, QStringLiteral("C"), QDate(2015, 1, 1));
    ouvrir(2024);
    // The order counts: the first pass saves the year unforced and keeps its change of July, which
    // the second pass needs to see on opening before it ticks the box.
    for (bool forcer : {false, true}) {
        SCOPED_TRACE(forcer);
        OnNextModal([&](QWidget* saisie) {
            auto* date = Control<QLabel>(saisie, QStringLiteral("LblDateChgtServ"));
            EXPECT_TRUE(date->isVisible());
            EXPECT_EQ(date->text(), QStringLiteral("à partir du 01/07/2024"));
            EXPECT_EQ(Control<QLabel>(saisie, QStringLiteral("LblTauxChgtServ"))->text(), QStringLiteral("23,10"));
            EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdTxCSServ"))->text(), QStringLiteral("21,10"));
            // The goods rate of 2024 holds all year.
            EXPECT_FALSE(Control<QLabel>(saisie, QStringLiteral("LblDateChgtBiens"))->isVisible());
            if (forcer) {
                ClickButton(saisie, QStringLiteral("CbxForcerTaux"));
                // A forced year has one rate from January to December, so the line about the
                // change must go as soon as the box is ticked.
                EXPECT_FALSE(date->isVisible());
            }
            ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        });
        liste->ActModifier->trigger();
        EXPECT_EQ(periode(2024, "FORCER_TAUX").toString(), forcer ? QStringLiteral("T") : QStringLiteral("F"));
        EXPECT_DOUBLE_EQ(periode(2024, "SERV_COTIS").toDouble(), 21.1);
        // Forcing empties both the date and the rate after the change, while SERV_COTIS keeps the
        // 21.1 of the start of the year. If either were left, the row would still describe a
        // change that no longer applies.
        EXPECT_EQ(periode(2024, "DATE_CHGT_TAUX").isNull(), forcer);
        EXPECT_EQ(periode(2024, "SERV_COTIS_CHGT").isNull(), forcer);
        // The second pass changes the current row again, so the cursor is put back on 2024 after
        // the save.
        ASSERT_TRUE(MdTaux->QrPeriode.Locate(QStringLiteral("ANNEE"), 2024));
    }
}

TEST_F(ListeTaux, CancellingAsksWhenTheSettingsSaySoAndTheCloseBoxDropsTheEntry)
{
    entreprise(20, QStringLiteral("T"));
    ParamGeneraux->SetConfAnnulation(true);
    ouvrir(2025);
    OnNextModal([&](QWidget* saisie) {
        ClickButton(saisie, QStringLiteral("CbxForcerTaux"));
        TypeText(saisie, QStringLiteral("EdTxCSBiens"), QStringLiteral("15"), AfterTyping::Leave);
        // The button and the Escape key have to ask the same question, and each no must keep both
        // the form and the 15 typed in it.
        messages.answer(false);
        ClickButton(saisie, QStringLiteral("BtnAnnuler"));
        messages.answer(false);
        PressKey(saisie, Qt::Key_Escape);
        EXPECT_TRUE(saisie->isVisible());
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdTxCSBiens"))->text(), QStringLiteral("15,00"));
        // Closing the window itself asks nothing: the list of questions below still holds two. The
        // entry is dropped, so the row stays unforced.
        saisie->close();
    });
    liste->ActModifier->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"),
            QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")}));
    EXPECT_EQ(periode(2025, "FORCER_TAUX").toString(), QStringLiteral("F"));
    // The column was null before the form opened, so null here shows that neither the typed 15 nor
    // a loaded default was stored.
    EXPECT_TRUE(periode(2025, "BIENS_COTIS").isNull());
    EXPECT_FALSE(MdTaux->QrPeriode.UpdatesPending());
}

TEST_F(ListeTaux, AYearWithSalesDocumentsCannotBeDeleted)
{
    entreprise(20, QStringLiteral("T"));
    // One quote dated within the year is enough to block the deletion of that year. No
    // confirmation is needed for it, as the error ends the matter.
    devis(QDate(2024, 11, 30));
    ouvrir(2024);
    liste->ActSupprimer->trigger();
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Il existe des factures ou devis pour l'année, <B>suppression impossible</B> !")});
    EXPECT_EQ(periode(2024, "ANNEE").toInt(), 2024);
    EXPECT_FALSE(DonneesModifiees);

    ParamGeneraux->SetOpeConfSupp(true);
    // The no comes first because the yes removes the row: in the other order the second pass would
    // not find 2023.
    for (bool oui : {false, true}) {
        ASSERT_TRUE(MdTaux->QrPeriode.Locate(QStringLiteral("ANNEE"), 2023));
        messages.answer(oui);
        liste->ActSupprimer->trigger();
        EXPECT_EQ(periode(2023, "ANNEE").isNull(), oui);
    }
    // The question is asked in both passes with the same words, so looking at the first is enough.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).first(),
        QStringLiteral("Confirmez-vous la suppression des taux de cotisations et d'impostions pour l'année 2023 ?"));
    EXPECT_TRUE(DonneesModifiees);
}

} // namespace
