// The initial turnover and expenses of a company without entities, on a real database: the row
// created for the first fiscal year, the months and columns that take an entry, and a save that
// touches only the company's own row.
#include "BaseSetup.h"
#include "FInitCA.h"
#include "InitCA.h"
#include "ModalDriver.h"
#include "UClassesParam.h"

#include <QLineEdit>
#include <QPointer>

namespace {

using Kind = ScriptedMessages::Kind;

// Provides the fiscal year 2024, which gives the window its year, and keeps one window at a time.
class InitialisationCA : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (1, '2024-01-01', '2024-12-31')"));
        // A global flag that typing an amount sets; cleared so that a test sees the change made by
        // its own entry.
        MajCANecessaire = false;
    }
    void TearDown() override
    {
        // The window holds a query, so it goes before the database module does.
        delete fenetre.data();
        BaseSetup::TearDown();
    }
    // Also opens the expenses window, whose type must convert to TFrmInitCA for the pointer to
    // hold it. The previous window is deleted first, so the new one reads the company as it is set
    // at that moment.
    template <class T> void Ouvrir()
    {
        delete fenetre.data();
        fenetre = new T;
        fenetre->show();
    }
    bool Actif(const char* Nom) { return Control<QLineEdit>(fenetre, Nom)->isEnabled(); }

    QPointer<TFrmInitCA> fenetre;
};

} // namespace

TEST_F(InitialisationCA, TheFirstOpeningCreatesTheRowOfTheYearOfTheFirstFiscalYear)
{
    Ouvrir<TFrmInitCA>();
    // The row exists only as an insert in progress; cancelling leaves the table empty.
    EXPECT_EQ(fenetre->QrInitCA.State(), dsInsert);
    ClickButton(fenetre, "BtnAnnuler");
    EXPECT_EQ(Nombre(QStringLiteral("INIT_CA")), 0);

    Ouvrir<TFrmInitCA>();
    ClickButton(fenetre, "BtnEnregistrer");
    ASSERT_EQ(Nombre(QStringLiteral("INIT_CA")), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ANNEE FROM INIT_CA")).toInt(), 2024);
    // BIENS, SERV and DEP have two columns a month and FACT has one: 7 columns over 12 months make
    // 84. The empty text put in for FACT is removed before the count.
    QStringList somme;
    for (int mois = 1; mois <= 12; ++mois)
        for (const char* p : {"BIENS", "SERV", "FACT", "DEP"})
            somme << ColonneMois(p, mois) << (QLatin1String(p) == QLatin1String("FACT") ? QString() : ColonneMois(p, mois, true));
    somme.removeAll(QString());
    ASSERT_EQ(somme.size(), 84);
    // The join puts " = 0 AND " between the names and the last " = 0" closes the condition. A null
    // column would not satisfy it, so a count of 1 means that zeros were written.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COUNT(*) FROM INIT_CA WHERE ") + somme.join(QStringLiteral(" = 0 AND ")) + QStringLiteral(" = 0")).toInt(), 1);
}

TEST_F(InitialisationCA, ATypedAmountIsSavedOnTheOnlyRowOfTheCompany)
{
    // A row of an entity of the same year must stay as it is.
    sql(QStringLiteral("INSERT INTO INIT_CA (ANNEE, ENTITE_RAISOC, BIENS_03) VALUES (2024, 'Boutique', 7)"));
    sql(QStringLiteral("INSERT INTO INIT_CA (ANNEE, BIENS_03) VALUES (2024, 1)"));
    Ouvrir<TFrmInitCA>();
    // Typed with a decimal comma, stored as 1250.5.
    TypeText(fenetre, "Ed03Biens", QStringLiteral("1250,5"), AfterTyping::Leave);
    // The flag is raised by the entry itself, before the save.
    EXPECT_TRUE(MajCANecessaire);
    ClickButton(fenetre, "BtnEnregistrer");
    EXPECT_EQ(valeur(QStringLiteral("SELECT BIENS_03 FROM INIT_CA WHERE ENTITE_RAISOC = ''")).toDouble(), 1250.5);
    EXPECT_EQ(valeur(QStringLiteral("SELECT BIENS_03 FROM INIT_CA WHERE ENTITE_RAISOC = 'Boutique'")).toDouble(), 7.0);
}

TEST_F(InitialisationCA, TheColumnsFollowTheActivityAndTheStartOfVAT)
{
    Entreprise->SetAssujettiTVA(true);
    // A start on 15 April opens the VAT column for the whole of April, while March stays closed.
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2024, 4, 15), QTime(0, 0)));
    Entreprise->SetActivite(3); // services only
    Ouvrir<TFrmInitCA>();
    EXPECT_FALSE(Actif("Ed05Biens"));
    EXPECT_FALSE(Actif("Ed05BiensTVA"));
    EXPECT_TRUE(Actif("ED05Services"));
    EXPECT_FALSE(Actif("ED03ServicesTVA"));
    EXPECT_TRUE(Actif("ED04ServicesTVA"));
    EXPECT_TRUE(Actif("Edfact06"));

    // No longer liable: even December, which was after the start date, has no VAT entry for
    // services.
    Entreprise->SetAssujettiTVA(false);
    Ouvrir<TFrmInitCA>();
    EXPECT_FALSE(Actif("ED12ServicesTVA"));
    Ouvrir<TFrmInitCADep>();
    EXPECT_TRUE(Actif("Ed01DepTVA")); // expenses take VAT whatever the company's status

    Entreprise->SetAssujettiTVA(true);
    // A start in 2025 comes after all the months of 2024, so the expenses window closes the VAT
    // column even for December.
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    Ouvrir<TFrmInitCADep>();
    EXPECT_FALSE(Actif("Ed12DepTVA"));
    // The company is still set to services only, yet the goods field is open here: the expenses
    // window does not follow that rule.
    EXPECT_TRUE(Actif("Ed12Biens"));
}
