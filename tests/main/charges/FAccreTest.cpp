// The ACRE reduced rates by year, both schemes: the defaults of the company, its periods and their
// end, the checks and the deletions.
#include "EcransTauxFixture.h"
#include "FAccre.h"
#include "Grille.h"
#include "MAccre.h"
#include "ModalDriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// Table and column names cannot be bound, so they are put into the text. A year without a row
// gives a null value, which the deletion test relies on.
QVariant Colonne(BaseFixture& f, const char* Table, int Annee, const char* Nom)
{
    return f.valeur(QStringLiteral("SELECT %1 FROM %2 WHERE ANNEE = :ANNEE").arg(QString::fromLatin1(Nom), QString::fromLatin1(Table)),
        {{QStringLiteral("ANNEE"), Annee}});
}

struct ListeAccre : ListeOuverte<TFrmListeAccre> {
    // Hides the inherited ouvrir, which can only build its one template class, while here the
    // window depends on the scheme.
    TFrmListeAccre* ouvrir(const TSchemaAccre& Schema, int Annee = 0)
    {
        // The scheme is recognised by its address, so the global object itself must be passed and
        // not a copy. The cast gives the two branches of the conditional a common pointer type.
        liste = &Schema == &SchemaAccre ? static_cast<TFrmListeAccre*>(new TFrmAccre) : new TFrmACCRE_2020;
        liste->show();
        allerA(Annee);
        return liste;
    }
};

TEST_F(ListeAccre, TheMenuOpensTheSchemeOfTheActivityStartWithItsPeriodsAndTheirEnd)
{
    struct Cas {
        QDate Debut;
        QDate Jour;
        const char* Fenetre;
        QStringList Periodes;
        QString Expiration;
    };
    const QString plein = QStringLiteral(" , vous êtes désormais soumis au taux plein");
    // The cases stand on both sides of two limits. A start on 1 April 2020 opens the 2020 window
    // with one period, and a start one day earlier opens the other with three. For a start on 3
    // June 2025 the period ends on 31 March 2026: nothing is said on that day, and the expiry is
    // announced on 1 April.
    const Cas cas[] = {
        {QDate(2025, 6, 3), QDate(2026, 3, 31), "FrmACCRE_2020", {QStringLiteral("Du 03/06/2025 au 31/03/2026")}, {}},
        {QDate(2025, 6, 3), QDate(2026, 4, 1), "FrmACCRE_2020", {QStringLiteral("Du 03/06/2025 au 31/03/2026")},
            QStringLiteral("Votre droit au bénéfice de l'ACCRE a expiré au 31/03/2026") + plein},
        {QDate(2020, 4, 1), QDate(2020, 6, 1), "FrmACCRE_2020", {QStringLiteral("Du 01/04/2020 au 31/03/2021")}, {}},
        {QDate(2020, 3, 31), QDate(2020, 6, 1), "FrmAccre",
            {QStringLiteral("Du 31/03/2020 au 31/12/2020"), QStringLiteral("Du 01/01/2021 au 31/12/2021"),
                QStringLiteral("Du 01/01/2022 au 31/12/2022")},
            {}},
        {QDate(2018, 5, 15), QDate(2021, 4, 1), "FrmAccre",
            {QStringLiteral("Du 15/05/2018 au 31/03/2019"), QStringLiteral("Du 01/04/2019 au 31/03/2020"),
                QStringLiteral("Du 01/04/2020 au 31/03/2021")},
            QStringLiteral("Votre droit au bénéfice de l'ACRE a expiré au 31/03/2021") + plein},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Debut.toString(Qt::ISODate).toStdString() + " " + c.Jour.toString(Qt::ISODate).toStdString());
        entreprise(7, QStringLiteral("C"), c.Debut);
        horloge(c.Jour);
        // Cleared on each pass, so that the expiry message of one case is not counted in the next.
        messages.clear();
        QString fenetre;
        QStringList periodes;
        // Registered before the call that opens the list, since a modal window holds that call
        // until it is closed; the click on BtnQuitter is what lets OuvrirAccre return.
        OnNextModal([&](QWidget* liste) {
            fenetre = liste->objectName();
            // A window with fewer periods lacks some of these labels, so absent ones are skipped
            // and the length of the list is the number of periods shown.
            for (int i = 1; i <= 3; ++i)
                if (auto* periode = liste->findChild<QLabel*>(QStringLiteral("LblPeriode%1").arg(i)))
                    periodes << periode->text();
            ClickButton(liste, QStringLiteral("BtnQuitter"));
        });
        OuvrirAccre();
        EXPECT_EQ(fenetre, QString::fromLatin1(c.Fenetre));
        EXPECT_EQ(periodes, c.Periodes);
        // With no expiry expected there must be no information box at all, not one with an empty
        // text.
        EXPECT_EQ(messages.textsOf(Kind::Info), c.Expiration.isEmpty() ? QStringList() : QStringList{c.Expiration});
    }
}

TEST_F(ListeAccre, AnEmptyTableTakesTheCompanysDefaultsAndTheFormShowsTheInYearChange)
{
    entreprise(7, QStringLiteral("C"), QDate(2025, 6, 3));
    ouvrir(SchemaAccre2020, 2026);
    // The test inserts no rate itself, so the values read here were put in the table by the
    // opening of the list.
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE_2020", 2025, "SERV_TX_COT_1").toDouble(), 12.3);
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE_2020", 2026, "SERV_TX_COT_1").toDouble(), 12.8);
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE_2020", 2026, "SERV_TX_COT_CHGT").toDouble(), 19.2);
    const QAbstractItemModel* modele = liste->DbgListe->model();
    // The latest year is on the first row, and the rate 12.8 is shown with a decimal comma and two
    // places.
    EXPECT_EQ(modele->data(modele->index(0, 0)).toString(), QStringLiteral("2026"));
    EXPECT_EQ(modele->data(modele->index(0, 3)).toString(), QStringLiteral("12,80"));
    EXPECT_EQ(modele->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Marchandises\nTx. Cotis."));
    // A year of the program's own settings stays.
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());

    // The clock is in 2026, where the rate changes within the year: the form has to show 12,80 in
    // its edit and announce 19,20 from 1 July.
    OnNextModal([&](QWidget* saisie) {
        EXPECT_EQ(saisie->objectName(), QStringLiteral("FrmAjoutModAccre_2020"));
        EXPECT_FALSE(Control<QLineEdit>(saisie, QStringLiteral("EdAnnee"))->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdServTxCot1"))->text(), QStringLiteral("12,80"));
        EXPECT_EQ(Control<QLabel>(saisie, QStringLiteral("LblDateChgtServ"))->text(), QStringLiteral("à partir du 01/07/2026"));
        EXPECT_EQ(Control<QLabel>(saisie, QStringLiteral("LblTauxChgtServ"))->text(), QStringLiteral("19,20"));
        // The button for the defaults is absent from this form, while the next test uses it on the
        // form of the other scheme.
        EXPECT_EQ(saisie->findChild<QPushButton*>(QStringLiteral("BtnValDefaut")), nullptr);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActModifier->trigger();
    // Saved unchanged, and the list back on the latest year.
    EXPECT_TRUE(DonneesModifiees);
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE_2020", 2026, "SERV_TX_COT_1").toDouble(), 12.8);
    EXPECT_EQ(MdAccre_2020->Annee(), 2026);
}

TEST_F(ListeAccre, TheDefaultsOfTheYearReplaceWhatTheFormHolds)
{
    entreprise(20, QStringLiteral("T"), QDate(2018, 5, 15));
    horloge(QDate(2019, 1, 10));
    ouvrir(SchemaAccre, 2019);
    // The 5 typed over 3,20 has to be replaced by the default, and the 1,5 typed after the button
    // has to survive the save. The table must then hold 3.2 and 1.5, which shows that the defaults
    // act once and do not come back at saving.
    OnNextModal([&](QWidget* saisie) {
        auto* taux = Control<QLineEdit>(saisie, QStringLiteral("EdBiensTxCot1"));
        EXPECT_EQ(taux->text(), QStringLiteral("3,20"));
        TypeText(taux, QStringLiteral("5"), AfterTyping::Leave);
        ClickButton(saisie, QStringLiteral("BtnValDefaut"));
        EXPECT_EQ(taux->text(), QStringLiteral("3,20"));
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdBiensTxCot3"))->text(), QStringLiteral("9,60"));
        TypeText(Control<QLineEdit>(saisie, QStringLiteral("EdBiensTxImp2")), QStringLiteral("1,5"), AfterTyping::Leave);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActModifier->trigger();
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE", 2019, "BIENS_TX_COT_1").toDouble(), 3.2);
    EXPECT_DOUBLE_EQ(Colonne(*this, "ACCRE", 2019, "BIENS_TX_IMP_2").toDouble(), 1.5);
}

TEST_F(ListeAccre, ProtectedYearsAndYearsWithDocumentsCannotBeDeleted)
{
    entreprise(21, QStringLiteral("T"), QDate(2018, 5, 15));
    horloge(QDate(2019, 1, 10));
    for (const TSchemaAccre* schema : {&SchemaAccre, &SchemaAccre2020}) {
        const char* table = schema->Table;
        SCOPED_TRACE(table);
        ouvrir(*schema);
        TMdAccre* md = liste->findChild<TMdAccre*>();
        sql(QStringLiteral("INSERT INTO %1 (ANNEE, SUPP_POSSIBLE) VALUES (2030, 'T')").arg(QString::fromLatin1(table)));
        // The year 2030 was inserted by SQL behind the module, so the rows are read again before
        // it can be located.
        md->Ouvrir();
        ASSERT_TRUE(md->QrAccre.Locate(QStringLiteral("ANNEE"), 2022));
        messages.clear();
        // The module is called directly, so its refusal is checked whatever the state of the
        // button. It leaves the first of the two messages compared below.
        EXPECT_FALSE(md->Supprimer());
        ASSERT_TRUE(md->QrAccre.Locate(QStringLiteral("ANNEE"), 2030));
        EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
        // A quote of 2 January 2030 puts a document in a year that is otherwise free to be
        // deleted, so the second refusal has no other cause.
        devis(QDate(2030, 1, 2));
        liste->ActSupprimer->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            (QStringList{QString::fromUtf8(schema->TexteProtege),
                QStringLiteral("Il existe des factures ou devis pour l'année, <B>suppression impossible</B> !")}));
        // With the quote gone, the same action on the same row has to succeed, while 2022 must
        // still be there at the end.
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        liste->ActSupprimer->trigger();
        EXPECT_TRUE(Colonne(*this, table, 2030, "ANNEE").isNull());
        EXPECT_EQ(Colonne(*this, table, 2022, "ANNEE").toInt(), 2022);
        // The next pass puts another window in liste, and TearDown closes only the one it finds
        // there, so each list is closed in its own pass.
        liste->close();
    }
}

// The data module of a scheme, for the checks of a row.
struct ModuleAccre : EcransTaux {
    void TearDown() override
    {
        // The module holds queries on the test database, so it goes before the base takes that
        // database down.
        md.reset();
        EcransTaux::TearDown();
    }
    std::unique_ptr<TMdAccre> md;
};

TEST_F(ModuleAccre, TheActivityDecidesWhichRatesAreRequired)
{
    // Boite is the error expected at saving; left empty, it means that the row has to be accepted.
    struct Cas {
        const TSchemaAccre* Schema;
        int Activite;
        bool Creation;
        const char* Zero; // the one rate left at 0, if any
        QString Boite;
    };
    const QString existe = QStringLiteral(
        "L'année saisie existe déjà, pour modifier le paramétrage d'une année existant, cliquer sur le bouton \"Modifier\" de la page précédente");
    // A goods rate at 0 passes for activity 3 and a services rate at 0 for activity 0, while
    // activity 1 is refused for a services rate. The last case leaves no rate at 0, so the year
    // already present is the only reason for its refusal.
    const Cas cas[] = {
        {&SchemaAccre2020, 3, false, "BIENS_TX_COT_1", {}},
        {&SchemaAccre2020, 0, false, "SERV_TX_IMP_1", {}},
        {&SchemaAccre2020, 2, false, "BIENS_TX_COT_1", {}},
        {&SchemaAccre2020, 1, false, "SERV_TX_COT_1",
            QStringLiteral("Le champ \"<B>Taux de cotisations sociales première période (Services)</B>\" est obligatoire")},
        {&SchemaAccre, 21, false, "BIENS_TX_IMP_2",
            QStringLiteral("Le champ \"<B>Taux d'imposition de la seconde période (Biens/Marchandises)</B>\" est obligatoire")},
        {&SchemaAccre, 22, false, "SERV_TX_COT_3",
            QStringLiteral("Le champ \"<B>Taux de cotisations sociales troisième période (Services)</B>\" est obligatoire")},
        {&SchemaAccre, 0, true, nullptr, existe},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Schema->Table << " " << c.Activite);
        // Only the parameter object changes here; no company row is written, so the checks must
        // take the activity from that object.
        Entreprise->SetActivite(c.Activite);
        // The year is made afresh for each case, so that rates saved by the previous one cannot
        // pass for those of this one.
        sql(QStringLiteral("DELETE FROM %1 WHERE ANNEE = 2024").arg(QString::fromLatin1(c.Schema->Table)));
        sql(QStringLiteral("INSERT INTO %1 (ANNEE, SUPP_POSSIBLE) VALUES (2024, 'T')").arg(QString::fromLatin1(c.Schema->Table)));
        md = std::make_unique<TMdAccre>(*c.Schema);
        md->Ouvrir();
        md->Ajout = c.Creation;
        // For a creation the row just inserted stays in the table and a second one for 2024 is
        // appended, which makes the duplicate that the module must refuse.
        if (c.Creation) {
            md->QrAccre.Append();
        } else {
            ASSERT_TRUE(md->QrAccre.Locate(QStringLiteral("ANNEE"), 2024));
            md->QrAccre.Edit();
        }
        md->QrAccre.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(2024);
        // Every rate gets 4.5 except the one named by Zero. A null Zero becomes an empty string,
        // which matches no column, so all the rates are then filled.
        for (int periode = 1; periode <= c.Schema->Periodes; ++periode)
            for (const QString& colonne : TMdAccre::ColonnesPeriode(periode))
                md->QrAccre.FieldByName(colonne).SetAsFloat(colonne == QLatin1String(c.Zero) ? 0 : 4.5);
        messages.clear();
        // A refused row ends in EAbort once its message is shown. Cancel then drops the pending
        // entry, so the module is not destroyed in the middle of an edit.
        try {
            md->QrAccre.Post();
        } catch (const EAbort&) {
            md->QrAccre.Cancel();
        }
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Boite.isEmpty() ? QStringList() : QStringList{c.Boite});
        // The column read is not one that a case of the same scheme leaves at 0, so 4.5 there
        // means that the row was saved. It must be so exactly when no error was expected.
        const double stocke = Colonne(*this, c.Schema->Table, 2024, c.Schema->Periodes == 1 ? "BIENS_TX_IMP_1" : "SERV_TX_IMP_1").toDouble();
        EXPECT_EQ(stocke == 4.5, c.Boite.isEmpty());
        md.reset();
    }
}

} // namespace
