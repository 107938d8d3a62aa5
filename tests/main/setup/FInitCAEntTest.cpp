// The initial figures per entity, on a real database: the checks of a new row, a change that
// reaches only its own entity, and the deletion of one row.
#include "BaseSetup.h"
#include "FInitCAEnt.h"
#include "MInitCAEnt.h"
#include "ModalDriver.h"
#include "UClassesParam.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Starts from two rows of the same year, 2024: 5 for the entity "Boutique" and 9 for the company
// itself, "Atelier Durand". Sharing the year, they show whether a statement also selects by
// entity.
class InitialisationCAEntites : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (1, '2024-01-01', '2024-12-31')"));
        sql(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES ('Boutique')"));
        sql(QStringLiteral("INSERT INTO INIT_CA (ANNEE, ENTITE_RAISOC, BIENS_02) VALUES (2024, 'Boutique', 5)"));
        sql(QStringLiteral("INSERT INTO INIT_CA (ANNEE, ENTITE_RAISOC, BIENS_02) VALUES (2024, 'Atelier Durand', 9)"));
        // The company's name is set before the module opens, because a new row takes it as its
        // default entity.
        Entreprise->SetEntRaisoc(QStringLiteral("Atelier Durand"));
        md = std::make_unique<TMdInitCAEnt>();
        md->Ouvrir();
    }
    void TearDown() override
    {
        // The module is released before the base fixture takes down the database module.
        md.reset();
        BaseSetup::TearDown();
    }
    // Posts the row through its entry window: true when the window closed on it.
    bool Enregistrer(int Creation, const char* Entite)
    {
        // 1 opens the window for a new row, 0 for a change; the caller has already put the query
        // in the matching state with Append or Edit.
        TFrmAjoutModInitCAEnt saisie(Creation);
        saisie.show();
        // Null leaves the name proposed by the new row, which differs from typing blanks over it.
        if (Entite != nullptr)
            TypeText(&saisie, "EdAideEntite", QLatin1String(Entite), AfterTyping::Leave);
        ClickButton(&saisie, "BtnEnregistrer");
        return saisie.result() == QDialog::Accepted;
    }
    double Biens02(const char* Entite)
    {
        return valeur(
            QStringLiteral("SELECT BIENS_02 FROM INIT_CA WHERE ANNEE = 2024 AND ENTITE_RAISOC = :E"), {{QStringLiteral("E"), QLatin1String(Entite)}})
            .toDouble();
    }

    std::unique_ptr<TMdInitCAEnt> md;
};

} // namespace

TEST_F(InitialisationCAEntites, ANewRowIsCheckedBeforeItIsWritten)
{
    // Null keeps "Atelier Durand" and "Boutique" is typed, and both already have a 2024 row.
    // "Inconnue" is not in ENTITE, and two spaces count as an empty field.
    const struct {
        const char* entite;
        QString message;
    } cas[] = {
        {nullptr, QStringLiteral("Les données pour cette entité et cette année existe déjà, Création impossible")}, // the company's name
        {"Boutique", QStringLiteral("Les données pour cette entité et cette année existe déjà, Création impossible")},
        {"Inconnue", QStringLiteral("L'entité saisie n'existe pas, Veuillez vérifier votre saisie")},
        {"  ", QStringLiteral("Le champ \"<B>ENTITE_RAISOC</B>\" est obligatoire")},
    };
    for (const auto& c : cas) {
        messages.clear();
        md->QrInitCA.Append();
        EXPECT_EQ(md->QrInitCA.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString(), QStringLiteral("Atelier Durand"));
        EXPECT_FALSE(Enregistrer(1, c.entite)) << c.message.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        // Withdraws the refused row, so that the next case can append its own.
        md->QrInitCA.Cancel();
    }
    EXPECT_EQ(Nombre(QStringLiteral("INIT_CA")), 2);

    // Moves the fiscal year to 2025. "Boutique" has no row for that year, so the entry refused
    // above is now accepted and becomes the third row.
    sql(QStringLiteral("UPDATE EXERCICES SET DT_DEB_EX = '2025-01-01', DT_FIN_EX = '2025-12-31'"));
    md->Ouvrir();
    md->QrInitCA.Append();
    EXPECT_TRUE(Enregistrer(1, "Boutique"));
    EXPECT_EQ(Nombre(QStringLiteral("INIT_CA")), 3);
}

TEST_F(InitialisationCAEntites, ChangingAnEntityLeavesTheOthersAlone)
{
    ASSERT_TRUE(md->QrInitCA.Locate(QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")));
    // The row is found and put in edit state before the window is built in change mode.
    md->QrInitCA.Edit();
    TFrmAjoutModInitCAEnt saisie(0);
    saisie.show();
    // The entity cannot be changed here, so the figures stay with the row they belong to.
    EXPECT_FALSE(saisie.EdAideEntite->isEnabled());
    TypeText(&saisie, "Ed02Biens", QStringLiteral("42"), AfterTyping::Leave);
    ClickButton(&saisie, "BtnEnregistrer");
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(Biens02("Boutique"), 42.0);
    // Same year, other entity: a change selected by year alone would have altered this 9 as well.
    EXPECT_EQ(Biens02("Atelier Durand"), 9.0);
}

TEST_F(InitialisationCAEntites, TheDeletionAsksAndRemovesOnlyItsRow)
{
    // The list window works with a module of its own, read through Module(), so the fixture's one
    // is let go first.
    md.reset();
    // Turns on the confirmation of deletions; the answers prepared below are meant for it.
    ParamGeneraux->SetOpeConfSupp(true);
    auto* liste = new TFrmInitCAEnt;
    liste->show();
    TSQuery& q = liste->Module()->QrInitCA;
    ASSERT_TRUE(q.Locate(QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")));
    // Declined first: both rows must still be there.
    messages.answer(false);
    ClickButton(liste, "BtnSupprimer");
    EXPECT_EQ(Nombre(QStringLiteral("INIT_CA")), 2);
    messages.answer(true);
    ClickButton(liste, "BtnSupprimer");
    EXPECT_EQ(Nombre(QStringLiteral("INIT_CA")), 1);
    EXPECT_EQ(Biens02("Atelier Durand"), 9.0);
    // Created without a parent, the window is deleted by hand, before TearDown takes the database
    // module away.
    delete liste;
}
